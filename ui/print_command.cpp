// File > Print.
#include "ui/print_command.h"

#include <QPrinter>

#include "core/error_numbers.h"
#include "core/report.h"
#include "core/text.h"
#include "ui/report_printer.h"
#include "ui/ui_platform.h"
#include "ui/window_hub.h"

namespace kelvas::ui {

void RunPrintCommand(AppContext& ctx) {
    QPrinter printer(QPrinter::HighResolution);
    int error = ctx.platform.ShowPrintDialog(printer);
    if (error == kErrDialogCancelled) return;
    if (error == 0) {
        ctx.platform.SetBusy(true);
        error = PrintReportOn(printer, BuildReport(ctx.form));
        ctx.platform.SetBusy(false);
    }
    if (error != 0) {
        ctx.platform.ShowMessage(Notice("Error " + SignedNumberText(error)));
        return;
    }
    ctx.platform.ShowMessage(Notice("Print Completed"));
}

}  // namespace kelvas::ui
