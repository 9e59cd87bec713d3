// SPDX-License-Identifier: Apache-2.0
// The report as PDF, drawn by the same code as File > Print.
#include "ui/report_pdf.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/safe_file.h"
#include "ui/report_printer.h"

namespace kelvas::ui {

// Draws a report as PDF in memory and hands the bytes to the file only once drawing has succeeded.
// RenderReportLinesToPdf calls WriteReportPdf with the default page, which in turn calls
// RenderReportPdf; a failure travels back as a number, then an IoError, then words.
PdfPage DefaultPdfPage() {
    // What a PDF printer is given when nobody chose otherwise.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return {printer.pageLayout(), printer.resolution()};
}

int RenderReportPdf(const Report& report, const PdfPage& page, QByteArray& pdf) {
    pdf.clear();
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) return kErrDeviceIo;
    // Declared after the buffer, so it is destroyed first, while its target still exists.
    QPdfWriter writer(&buffer);
    writer.setResolution(page.resolution);
    writer.setPageLayout(page.layout);
    return PrintReportOn(writer, report);
}

IoError WriteReportPdf(const Report& report, const PdfPage& page, const std::string& path) {
    QByteArray pdf;
    if (int error = RenderReportPdf(report, page, pdf); error != 0) return IoError::Own(error);
    return ReplaceFileAtomically(path, [&pdf](std::ostream& out) {
        out.write(pdf.constData(), pdf.size());
        return 0;
    });
}

std::string RenderReportLinesToPdf(const Report& report, const std::string& path) {
    // An IoError tests true when it holds a failure.
    if (const IoError error = WriteReportPdf(report, DefaultPdfPage(), path)) {
        return ReasonWords(error);
    }
    return {};
}

}  // namespace kelvas::ui
