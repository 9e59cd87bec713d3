// SPDX-License-Identifier: Apache-2.0
// Finding where a written file lands (POSIX).
#include "core/write_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace kelvas {
namespace {

// As the kernel allows for a chain of links.
constexpr int kMaxLinkHops = 40;

IoError Fail(int errnoValue) {
    return IoError::FromErrno(errnoValue);
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteTarget::IsOwnedByUser() const {
    return exists && entry.st_uid == ::geteuid();
}

IoError FindWriteTarget(const std::string& path, AtLink atLink, WriteTarget& target) {
    target = WriteTarget{};
    // No name at all would land in the working directory.
    if (path.empty()) return Fail(ENOENT);
    // What the path finally names, to refuse a pipe or device at once: a
    // link to /dev/stdout on a pipe ends in no name that could be replaced.
    // Asked only where the answer is not known already: a name that is no
    // link names what the path does.
    bool followedChecked = atLink == AtLink::Replace;
    auto refusedAsFollowed = [&]() {
        if (followedChecked) return false;
        followedChecked = true;
        struct stat followed {};
        return ::stat(path.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode) &&
               !S_ISDIR(followed.st_mode);
    };
    std::string folder = FolderOf(path);
    std::string name = NameOf(path);
    std::vector<char> linkText(PATH_MAX + 1);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (name.empty() || name == "." || name == "..") return Fail(EISDIR);
        target.folder.Reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!target.folder.valid()) {
            const int failed = errno;
            if (refusedAsFollowed()) return IoError::Own(kErrPathFileAccess);
            return Fail(failed);
        }
        if (::fstat(target.folder.get(), &target.folderEntry) != 0) return Fail(errno);
        target.folderOpenToOthers = (target.folderEntry.st_mode & S_IWOTH) != 0;
        target.name = name;
        if (::fstatat(target.folder.get(), name.c_str(), &target.entry, AT_SYMLINK_NOFOLLOW) != 0) {
            const int failed = errno;
            if (failed != ENOENT && refusedAsFollowed()) return IoError::Own(kErrPathFileAccess);
            if (failed != ENOENT) return Fail(failed);
            target.exists = false;
            return {};
        }
        target.exists = true;
        if (S_ISLNK(target.entry.st_mode) && refusedAsFollowed()) {
            return IoError::Own(kErrPathFileAccess);
        }
        // The first name was the path's own; the links after it were
        // followed there.
        followedChecked = true;
        if (!S_ISLNK(target.entry.st_mode)) {
            if (S_ISDIR(target.entry.st_mode)) return Fail(EISDIR);
            if (!S_ISREG(target.entry.st_mode)) return IoError::Own(kErrPathFileAccess);
            return {};
        }
        if (atLink == AtLink::Replace || (target.folderOpenToOthers && !target.IsOwnedByUser())) {
            target.linkNotFollowed = true;
            return {};
        }
        const ssize_t n =
            ::readlinkat(target.folder.get(), name.c_str(), linkText.data(), linkText.size());
        if (n < 0) return Fail(errno);
        if (static_cast<std::size_t>(n) >= linkText.size()) return Fail(ENAMETOOLONG);
        const std::string next(linkText.data(), static_cast<std::size_t>(n));
        if (next.ends_with('/')) return Fail(EISDIR);
        std::string resolved = next;
        if (!next.starts_with('/')) {
            resolved = folder;
            resolved += '/';
            resolved += next;
        }
        folder = FolderOf(resolved);
        name = NameOf(resolved);
    }
    // The loop is the program's finding; the number is that of a path that
    // cannot be used.
    return IoError::Own(kErrPathFileAccess, ELOOP);
}

}  // namespace kelvas
