// SPDX-License-Identifier: Apache-2.0
#pragma once
// Page 4, Time Series: the RP tests of its rows and the Parameter-Codes menu.

#include "ui/rp_page_window.h"

namespace kelvas::ui {

class TimeSeriesPageWindow : public RpPageWindow {
    Q_OBJECT
  public:
    explicit TimeSeriesPageWindow(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace kelvas::ui
