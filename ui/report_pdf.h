// SPDX-License-Identifier: Apache-2.0
#pragma once
// The report as a PDF file, laid out exactly as printing lays it out. The
// PDF is drawn in memory and written by the program itself, so that a write
// that fails (a full disk, a file-size limit) is known and reported, and an
// earlier file of that name stays as it was.

#include <QByteArray>
#include <QPageLayout>
#include <string>

#include "core/io_error.h"
#include "core/report.h"

namespace kelvas::ui {

// The page layout and resolution of a PDF printer nobody has set up: what
// kelvas-cli's PDF uses.
struct PdfPage {
    QPageLayout layout;
    int resolution = 0;
};
PdfPage DefaultPdfPage();

// Draws the report into `pdf`. Returns 0, or the error number when it
// could not be drawn.
int RenderReportPdf(const Report& report, const PdfPage& page, QByteArray& pdf);

// Draws the report and writes it to `path` through a temporary file beside
// it that is synced and renamed into place only when all went well. Returns
// the failure, if any, with the system's reason.
IoError WriteReportPdf(const Report& report, const PdfPage& page, const std::string& path);

// WriteReportPdf on the default page. Returns "" on success, else a message
// naming what went wrong.
std::string RenderReportLinesToPdf(const Report& report, const std::string& path);

}  // namespace kelvas::ui
