// SPDX-License-Identifier: Apache-2.0
#pragma once
// Page 2 (Location) in its window: the shared page behaviour, the IHB
// sea-area list, and the menu that leads to the list and the eight maps.

#include <string>
#include <vector>

#include "ui/page_window.h"

class QListWidget;

namespace kelvas::ui {

class LocationPageWindow : public PageWindow {
    Q_OBJECT
  public:
    explicit LocationPageWindow(AppContext& context, QWidget* parent = nullptr);

    // The list `ihb`: the heading, an empty line and the 112 areas.
    QListWidget* IhbList() const { return ihb_; }

  protected:
    void SurfaceClicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildIhbList();
    void BuildAreasMenu();
    void ShowIhbList();
    void Pick(int position);

    std::vector<std::string> catalogue_;
    QListWidget* ihb_ = nullptr;
    // Whether the user has chosen an entry since the list was shown.
    bool chosen_ = false;
};

}  // namespace kelvas::ui
