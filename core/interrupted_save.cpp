// SPDX-License-Identifier: Apache-2.0
// The copy an interrupted save left (POSIX).
#include "core/interrupted_save.h"

#include <sys/stat.h>

#include <cstdlib>

#include "core/file_bytes.h"
#include "core/safe_file.h"
#include "core/write_target.h"

namespace kelvas {

std::string InterruptedSaveCopyOf(const std::string& path) {
    // Where the save wrote: beside the file itself, not beside a link to it.
    std::string file = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            file = real;
            std::free(real);
        }
    }
    std::string copy = FolderOf(file);
    copy += '/';
    copy += InterruptedSaveCopyName(NameOf(file));
    if (::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    // Written over to its end and then not cleaned up: nothing was lost.
    std::string form, copied;
    if (ReadFileBytes(file, form).Ok() && ReadFileBytes(copy, copied).Ok() && form == copied) {
        return "";
    }
    return copy;
}

std::string InterruptedSaveText(const std::string& path, const std::string& copy) {
    return "WARNING! A save of " + path + " was interrupted before it was complete. " +
           "The form it was saving is in " + copy + ".";
}

}  // namespace kelvas
