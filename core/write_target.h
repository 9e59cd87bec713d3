// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where a file the program writes will land: the folder, held open so that
// everything after works relative to it and no path is resolved twice, and
// the name in it, once the symbolic links that may be followed have been.
//
// A link is followed by hand, one hop at a time, and only where it is safe:
// in a folder that other users may write (a shared /tmp, sticky or not),
// a link the user does not own may have been planted there to make him write
// a file of his elsewhere, so it is never followed; the link itself is the
// target, a name to be replaced.

#include <sys/stat.h>

#include <string>

#include "core/io_error.h"
#include "core/unique_fd.h"

namespace kelvas {

enum class AtLink {
    Follow,   // a link leads on, within the rule above
    Replace,  // a link is a name like any other
};

struct WriteTarget {
    UniqueFd folder;
    std::string name;  // in `folder`, never "." or ".." nor holding a '/'
    bool exists = false;
    struct stat entry {};        // of the name itself, when it exists (a link not followed is one)
    struct stat folderEntry {};  // of `folder`
    bool folderOpenToOthers = false;  // other users may write the folder
    bool linkNotFollowed = false;     // `entry` is a link that is not followed

    bool IsRegularFile() const { return exists && S_ISREG(entry.st_mode); }
    bool IsOwnedByUser() const;
};

// Finds where `path` leads for writing. Fails for an empty path, one ending
// in '/', a folder that cannot be opened, links that go round in circles,
// and anything at the end that is no regular file, link or missing name
// (a directory, a pipe, a device): nothing that is not a plain file is
// ever replaced.
IoError FindWriteTarget(const std::string& path, AtLink atLink, WriteTarget& target);

// The folder part and the name part of a path as the program splits it:
// "a/b" gives "a" and "b", "b" gives "." and "b", "/b" gives "/" and "b".
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace kelvas
