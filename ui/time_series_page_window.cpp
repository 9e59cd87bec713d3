// Page 4, Time Series.
#include "ui/time_series_page_window.h"

#include "pages/time_series_page.h"

namespace kelvas::ui {

TimeSeriesPageWindow::TimeSeriesPageWindow(AppContext& context, QWidget* parent)
    : RpPageWindow(context, TimeSeriesPageSpec(), parent) {
    AddPickerMenu(kTimeSeriesPickerMenuName, kTimeSeriesPickerMenuCaption);
}

}  // namespace kelvas::ui
