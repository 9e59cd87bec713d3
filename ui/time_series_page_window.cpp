// SPDX-License-Identifier: Apache-2.0
// Page 4, Time Series.
#include "ui/time_series_page_window.h"

#include "pages/time_series_page.h"
#include "ui/page_widgets.h"

namespace kelvas::ui {

TimeSeriesPageWindow::TimeSeriesPageWindow(AppContext& context, QWidget* parent)
    : RpPageWindow(context, TimeSeriesPageLayout(), parent) {
    // Captions stand at the top of their labels, so the taller "Longitude"
    // header lines up with the others.
    for (int c = 0; c < 5; ++c) {
        if (ClickLabel* header = Label("Lab", c))
            header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    AddPickerMenu(kTimeSeriesPickerMenuName, kTimeSeriesPickerMenuCaption);
}

}  // namespace kelvas::ui
