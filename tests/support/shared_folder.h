// SPDX-License-Identifier: Apache-2.0
#pragma once
// Folders shared with the unprivileged user, the way users share them: a
// group folder, a world-writable one, and a sticky one like /tmp. Needs
// root, and a TempDir of Reach::OtherUsers.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace kelvas::testing {

enum class Sharing {
    Group,        // the group nogroup may write it, others not
    World,        // anyone may write it
    WorldSticky,  // anyone may write it, only an entry's owner remove it
};

inline const char* SharingName(Sharing sharing) {
    switch (sharing) {
        case Sharing::Group:
            return "a group folder";
        case Sharing::World:
            return "a world-writable folder";
        case Sharing::WorldSticky:
            return "a sticky world-writable folder";
    }
    return "";
}

// Makes `dir` shared so; false when that failed.
inline bool Share(const TempDir& dir, Sharing sharing) {
    const char* path = dir.Path().c_str();
    switch (sharing) {
        case Sharing::Group:
            return ::chown(path, 0, kNogroup) == 0 && ::chmod(path, 0770) == 0;
        case Sharing::World:
            return ::chmod(path, 0777) == 0;
        case Sharing::WorldSticky:
            return ::chmod(path, 01777) == 0;
    }
    return false;
}

}  // namespace kelvas::testing
