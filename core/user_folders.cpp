// SPDX-License-Identifier: Apache-2.0
#include "core/user_folders.h"

#include <cstdlib>

namespace kelvas {
namespace {

// Works out the user's base folders from the environment alone, without touching the disk. An
// absolute XDG variable wins, otherwise a fixed tail is added to HOME. UserDataFolderBase repeats
// the test BaseFolder makes on XDG_DATA_HOME, and the two must stay alike, or the base would not
// belong to the folder UserDataFolder returns.
bool IsAbsolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

std::string BaseFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return value;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + belowHome;
}

}  // namespace

std::string UserConfigFolder() {
    return BaseFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserDataFolder() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserDataFolderBase() {
    if (IsAbsolute(std::getenv("XDG_DATA_HOME"))) return "/";
    const char* home = std::getenv("HOME");
    return IsAbsolute(home) ? home : "";
}

}  // namespace kelvas
