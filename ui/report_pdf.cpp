// Renders a report into a PDF file.
#include "ui/report_pdf.h"

namespace kelvas::ui {

std::string RenderReportLinesToPdf(const Report&, const std::string&) {
    return "PDF output is not built yet";
}

}  // namespace kelvas::ui
