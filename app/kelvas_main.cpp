// SPDX-License-Identifier: Apache-2.0
// main() of the windowed program. It reads the command line itself and
// loads the windows (and with them Qt) only when they are to open, so that
// --help, --version and wrong use are answered at once, without a display.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/start_arguments.h"
#include "app/windows_module.h"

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

std::string ProgramDirectory() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    const std::string program(path, static_cast<std::size_t>(n));
    return program.substr(0, program.find_last_of('/'));
}

kelvas::app::WindowsModuleEntry LoadWindows(std::string& problem) {
    const std::string dir = ProgramDirectory();
    for (const std::string& place :
         {dir + "/" + kelvas::app::kWindowsModuleFile,
          dir + "/" KELVAS_MODULE_DIR_FROM_BIN "/" + kelvas::app::kWindowsModuleFile}) {
        if (::access(place.c_str(), F_OK) != 0) continue;
        // Never closed: Qt runs until the process ends.
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            problem = ::dlerror();
            return nullptr;
        }
        if (void* entry = ::dlsym(module, kelvas::app::kWindowsModuleEntry)) {
            return reinterpret_cast<kelvas::app::WindowsModuleEntry>(entry);
        }
        problem = ::dlerror();
        return nullptr;
    }
    problem = std::string(kelvas::app::kWindowsModuleFile) + " is not installed";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const StartRequest request = kelvas::app::ReadStartArguments(
        std::vector<std::string>(argv, argv + argc), KELVAS_VERSION);
    if (request.action != StartRequest::Action::Run) return Answer(request);

    std::string problem;
    const kelvas::app::WindowsModuleEntry runWindows = LoadWindows(problem);
    if (runWindows == nullptr) {
        std::fprintf(stderr, "kelvas: the windows cannot be opened: %s\n", problem.c_str());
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
