// SPDX-License-Identifier: Apache-2.0
// main() of the windowed program. It reads the command line itself and
// loads the windows (and with them Qt) only when they are to open, so that
// --help, --version and wrong use are answered at once, without a display.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/start_arguments.h"
#include "app/windows_module.h"
#include "core/private_module.h"
#include "core/text.h"

namespace {

using kelvas::app::StartRequest;

// Prints the usage, the version or the mistake; a full disk or a closed
// descriptor is a failure, not a silent success.
int Answer(const StartRequest& request) {
    const bool print = request.action == StartRequest::Action::Print;
    std::FILE* stream = print ? stdout : stderr;
    const bool written = std::fputs(request.text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    if (print && !written) return 1;
    return print ? 0 : request.exitCode;
}

kelvas::app::WindowsModuleEntry LoadWindows(std::string& problem) {
    return reinterpret_cast<kelvas::app::WindowsModuleEntry>(kelvas::PrivateModuleEntry(
        kelvas::app::kWindowsModuleFile, kelvas::app::kWindowsModuleEntry, problem));
}

}  // namespace

int main(int argc, char** argv) {
    const StartRequest request = kelvas::app::ReadStartArguments(
        std::vector<std::string>(argv, argv + argc), KELVAS_VERSION);
    if (request.action != StartRequest::Action::Run) return Answer(request);

    std::string problem;
    const kelvas::app::WindowsModuleEntry runWindows = LoadWindows(problem);
    if (runWindows == nullptr) {
        std::fprintf(stderr, "kelvas: the windows cannot be opened: %s\n",
                     kelvas::OneLine(problem).c_str());
        return 1;
    }
    // The form named absolutely, byte for byte, so that the file dialogs
    // later start in its directory.
    std::string formFile = request.formFile;
    if (!formFile.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(formFile, error);
        if (!error) formFile = absolute.string();
    }
    // The toolkit keeps its arguments for the whole run.
    static std::vector<std::string> toolkit = request.toolkitArguments;
    static std::vector<char*> toolkitArgv;
    toolkitArgv.reserve(toolkit.size() + 1);
    for (std::string& word : toolkit) toolkitArgv.push_back(word.data());
    toolkitArgv.push_back(nullptr);
    static int toolkitArgc = static_cast<int>(toolkit.size());
    return runWindows(&toolkitArgc, toolkitArgv.data(), formFile.c_str());
}
