// SPDX-License-Identifier: Apache-2.0
// Loading the PDF renderer module.
#include "cli/pdf_module.h"

#include "core/private_module.h"

namespace kelvas::cli {

// Looks up the module's entry on the first call, then hands it the report.
std::string RenderReportPdf(const Report& report, std::string& pdf) {
    // Static like entry, so that the reason for a failed lookup outlives the first call.
    static std::string problem;
    static const auto entry = reinterpret_cast<PdfModuleEntry>(
        PrivateModuleEntry(kPdfModuleFile, kPdfModuleEntry, problem));
    if (entry == nullptr) return "PDF output is not available: " + problem;
    std::string failure;
    if (entry(&report, &pdf, &failure) != 0) return failure;
    return {};
}

}  // namespace kelvas::cli
