// SPDX-License-Identifier: Apache-2.0
// Finding and loading a private module (POSIX dlopen).
#include "core/private_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

#include "core/program_location.h"

// Where the installed modules lie, seen from the installed programs; the
// build says, from where it installs them.
#ifndef KELVAS_MODULE_DIR_FROM_BIN
#error "KELVAS_MODULE_DIR_FROM_BIN: the module folder relative to the programs'"
#endif

namespace kelvas {

void* PrivateModuleEntry(const std::string& fileName, const char* entryName, std::string& problem) {
    const std::string dir = ProgramDirectory();
    const std::vector<std::string> places = {
        dir + "/" + fileName,
        dir + "/" + KELVAS_MODULE_DIR_FROM_BIN + "/" + fileName,
    };
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) != 0) continue;
        // Never closed: what it loaded may keep running until the process ends.
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            problem = ::dlerror();
            return nullptr;
        }
        if (void* entry = ::dlsym(module, entryName)) return entry;
        problem = ::dlerror();
        return nullptr;
    }
    problem = fileName + " is not installed";
    return nullptr;
}

}  // namespace kelvas
