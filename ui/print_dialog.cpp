// SPDX-License-Identifier: Apache-2.0
// The print dialog on a real desktop, with a PDF file where there is no printer.
#include "ui/print_dialog.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/error_numbers.h"

namespace kelvas::ui {
namespace {

// Without any printer the print dialog would offer nothing to print on, so
// Print asks for a PDF file instead and always yields a report.
int AskForPdfFile(QPrinter& printer, QWidget* parent) {
    QFileDialog dialog(parent, QObject::tr("Print to PDF File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QObject::tr("PDF Files (*.pdf)"));
    dialog.setDefaultSuffix("pdf");
    dialog.selectFile("Cruise Summary Report.pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return kErrDialogCancelled;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dialog.selectedFiles().first());
    return 0;
}

}  // namespace

int ShowQtPrintDialog(QPrinter& printer, QWidget* parent) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return AskForPdfFile(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted ? 0 : kErrDialogCancelled;
}

}  // namespace kelvas::ui
