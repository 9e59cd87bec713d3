// SPDX-License-Identifier: Apache-2.0
// The running program's folder, from /proc/self/exe.
#include "core/program_location.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace kelvas {

// Takes the running executable's path from the kernel's link and cuts it at the last slash;
// BesideProgram resolves relative paths against that folder.
std::string ProgramDirectory() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    // readlink writes no terminating zero, so its return value bounds the text.
    std::string program(path, static_cast<std::size_t>(n));
    return program.substr(0, program.find_last_of('/'));
}

std::string BesideProgram(const std::string& fromProgramDir) {
    return (std::filesystem::path(ProgramDirectory()) / fromProgramDir).lexically_normal().string();
}

}  // namespace kelvas
