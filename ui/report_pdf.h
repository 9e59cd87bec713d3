#pragma once
// Renders a report into a PDF file exactly as printing renders it.

#include <string>

#include "core/report.h"

namespace kelvas::ui {

// Returns "" on success, else a message naming what went wrong.
std::string RenderReportLinesToPdf(const Report& report, const std::string& path);

}  // namespace kelvas::ui
