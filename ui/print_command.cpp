// SPDX-License-Identifier: Apache-2.0
// File > Print.
#include "ui/print_command.h"

#include <QFile>
#include <QPrinter>

#include "core/error_numbers.h"
#include "core/report.h"
#include "core/text.h"
#include "ui/report_pdf.h"
#include "ui/report_printer.h"
#include "ui/ui_platform.h"
#include "ui/window_hub.h"

namespace kelvas::ui {
namespace {

// A PDF file is written by the program, so that a failed write is known
// and the earlier file kept; a printer gets the job itself.
int Print(QPrinter& printer, const Report& report) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return WriteReportPdf(report, {printer.pageLayout(), printer.resolution()},
                              QFile::encodeName(printer.outputFileName()).toStdString())
            .number;
    }
    return PrintReportOn(printer, report);
}

}  // namespace

void RunPrintCommand(AppContext& ctx) {
    QPrinter printer(QPrinter::HighResolution);
    int error = ctx.platform.ShowPrintDialog(printer);
    if (error == kErrDialogCancelled) return;
    if (error == 0) {
        ctx.platform.SetBusy(true);
        error = Print(printer, BuildReport(ctx.form));
        ctx.platform.SetBusy(false);
    }
    if (error != 0) {
        ctx.platform.ShowMessage(Notice("Error " + SignedNumberText(error)));
        return;
    }
    ctx.platform.ShowMessage(Notice("Print Completed"));
}

}  // namespace kelvas::ui
