// SPDX-License-Identifier: Apache-2.0
// Loading the PDF renderer module.
#include "cli/pdf_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace kelvas::cli {
namespace {

std::string ProgramDirectory() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string program(path, static_cast<std::size_t>(n));
    return program.substr(0, program.find_last_of('/'));
}

PdfModuleEntry LoadEntry(std::string& problem) {
    const std::string dir = ProgramDirectory();
    const std::vector<std::string> places = {
        dir + "/" + kPdfModuleFile,
        dir + "/" + KELVAS_PDF_MODULE_DIR_FROM_BIN + "/" + kPdfModuleFile,
    };
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) != 0) continue;
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            problem = std::string("PDF output is not available: ") + ::dlerror();
            return nullptr;
        }
        // Never closed: Qt keeps running parts of itself until the process ends.
        if (void* entry = ::dlsym(module, kPdfModuleEntry)) {
            return reinterpret_cast<PdfModuleEntry>(entry);
        }
        problem = std::string("PDF output is not available: ") + ::dlerror();
        return nullptr;
    }
    problem = std::string("PDF output is not available: ") + kPdfModuleFile + " is not installed";
    return nullptr;
}

}  // namespace

std::string RenderReportPdf(const Report& report, std::string& pdf) {
    std::string problem;
    static const PdfModuleEntry entry = LoadEntry(problem);
    if (entry == nullptr) {
        return problem.empty() ? "PDF output is not available" : problem;
    }
    if (entry(&report, &pdf, &problem) != 0) return problem;
    return {};
}

}  // namespace kelvas::cli
