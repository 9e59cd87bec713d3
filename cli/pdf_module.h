// SPDX-License-Identifier: Apache-2.0
#pragma once
// The PDF renderer is a module of its own (kelvas-pdf.so), the one part of
// kelvas-cli that needs Qt. It is loaded only by report --pdf, so that no
// other command loads Qt, and found beside the program (the build folder) or
// in the program's library folder (an installed program).

#include <string>

#include "core/report.h"

namespace kelvas::cli {

inline constexpr const char* kPdfModuleFile = "kelvas-pdf.so";
inline constexpr const char* kPdfModuleEntry = "kelvas_render_report_pdf";

// The module's entry: fills `pdf` and returns 0, or returns non-zero with
// the reason in `problem`.
using PdfModuleEntry = int (*)(const Report* report, std::string* pdf, std::string* problem);

// Renders the report as PDF, as File > Print lays it out. Returns "" and the
// bytes in `pdf`, or the reason there is no PDF.
std::string RenderReportPdf(const Report& report, std::string& pdf);

}  // namespace kelvas::cli
