// SPDX-License-Identifier: Apache-2.0
#pragma once
// What pages 3 and 4 share beyond every page: the RP form test when an RP
// field really loses the keyboard focus, with the focus given back to a
// rejected field, and their menu that opens the parameter-code picker.

#include <QPointer>

#include "ui/page_window.h"

namespace kelvas::ui {

class RpPageWindow : public PageWindow {
    Q_OBJECT
  public:
    ~RpPageWindow() override;

  protected:
    RpPageWindow(AppContext& context, const PageLayout& layout, QWidget* parent = nullptr);

    // Adds the Parameter-Codes item after the page entries.
    void AddPickerMenu(const char* name, const char* caption);

    void FieldLostFocus(int index) override;
    bool LeaveField(int index) override;

  private:
    void RunFormTest(int index);

    // Set while a form test shows its message or gives the focus back; the
    // focus moves this causes are no loss the user made.
    bool inFormTest_ = false;
};

}  // namespace kelvas::ui
