// SPDX-License-Identifier: Apache-2.0
#pragma once
// Page 3, Observations: the enquiry letters A to F that transfer themselves
// into the first empty Enq field, the separator across the window, and the
// Parameter-Codes menu.

#include "ui/rp_page_window.h"

class QLabel;

namespace kelvas::ui {

class ObservationsPageWindow : public RpPageWindow {
    Q_OBJECT
  public:
    explicit ObservationsPageWindow(AppContext& context, QWidget* parent = nullptr);

    // The row of underscores drawn between the addresses and the rows.
    QLabel* Separator() const { return separator_; }

  protected:
    void EnquiryLetterClicked(int letter) override;

  private:
    QLabel* separator_ = nullptr;
};

// The icon pointer of the letter labels: a small square within a square.
QCursor IconPointer();

}  // namespace kelvas::ui
