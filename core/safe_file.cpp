// SPDX-License-Identifier: Apache-2.0
// Replacing a file whole, by name or in place, and the existence test before
// a save (POSIX, with Linux's unnamed files where they are there).
#include "core/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "core/error_numbers.h"
#include "core/fd_out_buf.h"

namespace kelvas {
namespace {

constexpr const char* kCopySuffix = ".kelvas-new";
constexpr const char* kTempInfix = ".tmp-";
constexpr const char* kStandingSuffix = ".kelvas-tmp";
constexpr int kTempNameAttempts = 100;
// Blocks of the copy over a file in place: on the heap, not the stack.
constexpr std::size_t kCopyBlockBytes = std::size_t{64} << 10;

// ".NAME.tmp-XXXXXX", the name cut so that the whole stays within one name's
// limit whatever the length of the target's.
std::string TemporaryName(const std::string& name) {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = kTempInfix;
    for (int i = 0; i < 6; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    const std::size_t room = NAME_MAX - 1 - suffix.size();
    return "." + name.substr(0, room) + suffix;
}

// ".NAME.kelvas-tmp", cut to fit one name's limit.
std::string StandingTemporaryName(const std::string& name) {
    const std::string suffix = kStandingSuffix;
    return "." + name.substr(0, NAME_MAX - 1 - suffix.size()) + suffix;
}

// Linking an unnamed file goes through its entry in /proc, which any user
// may use (the other way needs a capability).
bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

mode_t ModeOfNewFile() {
    // Only for a named temporary, made private first: an unnamed one is
    // created with the mode a plain create gives.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the temporary's content over `out` from its start and cuts it to
// that length. Disk space for the new length is reserved before the first
// byte of the old content is overwritten, so a full disk leaves it whole;
// `touched` tells whether any byte of it changed.
IoError CopyOver(int from, int out, const struct stat& outStat, bool& touched) {
    touched = false;
    struct stat fromStat {};
    if (::fstat(from, &fromStat) != 0) return IoError::FromErrno(errno);
    const off_t length = fromStat.st_size;
    if (length > outStat.st_size) {
        const int reserved = ::posix_fallocate(out, 0, length);
        if (reserved != 0 && reserved != EINVAL && reserved != EOPNOTSUPP) {
            // A failed reservation may have grown the file; give it back.
            const int shrunk = ::ftruncate(out, outStat.st_size);
            static_cast<void>(shrunk);
            return IoError::FromErrno(reserved);
        }
    }
    touched = true;
    std::vector<char> block(kCopyBlockBytes);
    for (off_t offset = 0; offset < length;) {
        const ssize_t n = ::pread(from, block.data(), block.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return IoError::FromErrno(n < 0 ? errno : EIO);
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::pwrite(out, block.data() + done, static_cast<size_t>(n - done), offset + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return IoError::FromErrno(w < 0 ? errno : EIO);
            done += w;
        }
        offset += n;
        if (TestSeams().afterInPlaceBlock) {
            TestSeams().afterInPlaceBlock(static_cast<std::size_t>(offset));
        }
    }
    if (::ftruncate(out, length) != 0) return IoError::FromErrno(errno);
    if (::fsync(out) != 0) return IoError::FromErrno(errno);
    return {};
}

}  // namespace

SafeFileTestSeams& TestSeams() {
    static SafeFileTestSeams seams;
    return seams;
}

std::string InterruptedSaveCopyName(const std::string& name) {
    const std::string suffix = kCopySuffix;
    return name.substr(0, NAME_MAX - suffix.size()) + suffix;
}

FileReplacement::FileReplacement(const std::string& path, AtLink atLink) {
    status_ = FindWriteTarget(path, atLink, target_);
    if (status_) return;
    const bool replacesFile = target_.IsRegularFile();
    // A rename would replace a file the user may not write (read-only, or
    // another user's in a shared folder) as long as the folder lets him.
    if (replacesFile &&
        ::faccessat(target_.folder.get(), target_.name.c_str(), W_OK, AT_EACCESS) != 0) {
        status_ = IoError::FromErrno(errno);
        return;
    }
    status_ = CreateTemporary();
    if (status_) return;
    const bool ownerKept = TakeOwnerAndMode();
    // A file with other names keeps them, and one whose owner a new file
    // cannot have (a form shared in a group folder) its owner, only when it
    // is written over. In a folder others may write, a hard link may have
    // been planted to make the user write a file of his elsewhere: there the
    // name is replaced. So is the folder's own exchange file (AtLink::Replace).
    inPlace_ = replacesFile && atLink == AtLink::Follow && !target_.folderOpenToOthers &&
               (target_.entry.st_nlink > 1 || !ownerKept);
}

FileReplacement::~FileReplacement() {
    if (!committed_ && !tempName_.empty()) {
        ::unlinkat(target_.folder.get(), tempName_.c_str(), 0);
    }
}

IoError FileReplacement::CreateTemporary() {
    const int folder = target_.folder.get();
    if (!TestSeams().namedTemporaries && CanNameUnnamedFiles()) {
        // The mode a plain create gives: the umask applies as it would.
        temp_.Reset(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
        if (temp_.valid()) return {};
        // Only a file system without unnamed files goes on to a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return IoError::FromErrno(errno);
        }
    }
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        CleanupSignalsBlocked blocked;
        const std::string name = TemporaryName(target_.name);
        temp_.Reset(::openat(folder, name.c_str(),
                             O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (temp_.valid()) {
            tempName_ = name;
            registered_ = std::make_unique<RegisteredTemp>(folder, name);
            return {};
        }
        if (errno != EEXIST) return IoError::FromErrno(errno);
    }
    return IoError::FromErrno(EEXIST);
}

bool FileReplacement::TakeOwnerAndMode() {
    // A file the user does not own in a folder open to others may be a
    // planted one: the new file is his own, as if it had not been there.
    const bool keepsOwnerAndMode =
        target_.IsRegularFile() && !(target_.folderOpenToOthers && !target_.IsOwnedByUser());
    if (!keepsOwnerAndMode) {
        if (!tempName_.empty()) ::fchmod(temp_.get(), ModeOfNewFile());
        return true;
    }
    // The owner and group first (only root, or an owner choosing among his
    // own groups, can give them), then the mode, which the owner change would
    // have cleared of set-id bits.
    const bool ownerKept = ::fchown(temp_.get(), target_.entry.st_uid, target_.entry.st_gid) == 0;
    ::fchmod(temp_.get(), target_.entry.st_mode & 07777);
    return ownerKept;
}

IoError FileReplacement::Write(const std::function<int(std::ostream&)>& write) {
    if (status_) return status_;
    FdOutBuf buffer(temp_.get());
    std::ostream out(&buffer);
    int error = write(out);
    if (error == 0) {
        out.flush();
        if (!out) error = kErrDeviceIo;
    }
    if (error == 0) return {};
    // The buffer knows why a write failed; that beats the stream's guess.
    if (buffer.Errno() != 0) return IoError::FromErrno(buffer.Errno());
    return IoError::Own(error);
}

IoError FileReplacement::SyncData() {
    if (status_) return status_;
    if (::fsync(temp_.get()) != 0) return IoError::FromErrno(errno);
    synced_ = true;
    return {};
}

IoError FileReplacement::LinkTemporary(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(temp_.get());
    if (::linkat(AT_FDCWD, self.c_str(), target_.folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) !=
        0) {
        return IoError::FromErrno(errno);
    }
    return {};
}

// Gives the unnamed temporary a name of its own, for the instant before it is
// renamed over its target: the target's standing name, where one left by a
// kill in that instant is found, and removed, by the next replacement; a
// name of chance where another user's file holds that one.
IoError FileReplacement::NameTemporary() {
    const int folder = target_.folder.get();
    const std::string standing = StandingTemporaryName(target_.name);
    struct stat left {};
    if (::fstatat(folder, standing.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(left.st_mode) && left.st_uid == ::geteuid() && left.st_nlink == 1) {
        ::unlinkat(folder, standing.c_str(), 0);
    }
    for (int attempt = 0; attempt <= kTempNameAttempts; ++attempt) {
        const std::string candidate = attempt == 0 ? standing : TemporaryName(target_.name);
        // Registered before it has the name, so that no signal can find it
        // named and not registered.
        registered_ = std::make_unique<RegisteredTemp>(folder, candidate);
        const IoError linked = LinkTemporary(candidate);
        if (!linked) {
            tempName_ = candidate;
            return {};
        }
        registered_.reset();
        if (linked.errnoValue != EEXIST) return linked;
    }
    return IoError::FromErrno(EEXIST);
}

// Gives the temporary the name `name` in one step, whatever is there: a name
// of its own first when it has none yet, then a rename over `name`.
IoError FileReplacement::NameTemporaryOver(const std::string& name) {
    const int folder = target_.folder.get();
    // While the temporary has a name of its own, a signal removes it.
    CleanupSignalsBlocked blocked;
    for (int attempt = 0;; ++attempt) {
        if (tempName_.empty()) {
            if (IoError named = NameTemporary()) return named;
        }
        if (::renameat(folder, tempName_.c_str(), folder, name.c_str()) == 0) break;
        const int failed = errno;
        // Another save of the same file took our standing name for a
        // leftover and removed it: the temporary, still open, is named anew.
        if (failed != ENOENT || attempt == 2 || temp_.get() < 0) return IoError::FromErrno(failed);
        registered_.reset();
        tempName_.clear();
    }
    registered_.reset();
    tempName_.clear();
    return {};
}

IoError FileReplacement::PlaceAs(const std::string& name) {
    if (tempName_.empty()) {
        // Where the name is free, the temporary takes it at once and never
        // has a name of its own; only a name taken needs the rename.
        const IoError linked = LinkTemporary(name);
        if (linked.errnoValue != EEXIST) return linked;
    }
    return NameTemporaryOver(name);
}

IoError FileReplacement::CommitByName(FolderSync folderSync) {
    // A name found taken needs the rename; a link to it would only fail.
    if (IoError placed = target_.exists ? NameTemporaryOver(target_.name) : PlaceAs(target_.name)) {
        return placed;
    }
    committed_ = true;
    // The rename itself made durable; the file is in place whatever this says.
    if (folderSync == FolderSync::Now) ::fsync(target_.folder.get());
    return {};
}

IoError FileReplacement::CommitInPlace() {
    const int folder = target_.folder.get();
    if (!synced_) {
        if (IoError synced = SyncData()) return synced;
    }
    UniqueFd out(::openat(folder, target_.name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!out.valid()) return IoError::FromErrno(errno);
    struct stat outStat {};
    if (::fstat(out.get(), &outStat) != 0) return IoError::FromErrno(errno);
    // Another file was put at the name since it was looked at.
    if (!SameFile(outStat, target_.entry)) return IoError::FromErrno(EEXIST);
    // Two saves of one file one after the other, never interleaved.
    while (::flock(out.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return IoError::FromErrno(errno);
    }
    // The complete new content under a name of its own first, durable before
    // the first byte of the target changes.
    const std::string copyName = InterruptedSaveCopyName(target_.name);
    // One an earlier save left may be the only whole form there is.
    struct stat earlier {};
    const bool hadCopy = ::fstatat(folder, copyName.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0;
    if (IoError named = PlaceAs(copyName)) return named;
    ::fsync(folder);
    // A signal waits until the target is whole again.
    CleanupSignalsBlocked blocked;
    bool touched = false;
    const IoError copied = CopyOver(temp_.get(), out.get(), outStat, touched);
    // The copy stays only where it may be the one whole form left.
    if (!copied || (!touched && !hadCopy)) ::unlinkat(folder, copyName.c_str(), 0);
    if (copied) return copied;
    committed_ = true;
    return {};
}

IoError FileReplacement::Commit(FolderSync folderSync) {
    if (status_) return status_;
    if (committed_) return {};
    return inPlace_ ? CommitInPlace() : CommitByName(folderSync);
}

IoError ReplaceFileAtomically(const std::string& path,
                              const std::function<int(std::ostream&)>& write, AtLink atLink) {
    FileReplacement replacement(path, atLink);
    if (IoError failed = replacement.Status()) return failed;
    if (IoError failed = replacement.Write(write)) return failed;
    if (IoError failed = replacement.SyncData()) return failed;
    return replacement.Commit();
}

int ProbeFileForReading(const std::string& path) {
    // Non-blocking, so that a pipe with no writer does not hang the test.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st;
        bool isDirectory = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        ::close(fd);
        // A directory opens on this system but is no file to read or replace.
        return isDirectory ? ErrorNumberFromErrno(EISDIR) : 0;
    }
    return ErrorNumberForOpenFailure(path, errno);
}

int ErrorNumberForOpenFailure(const std::string& path, int errnoValue) {
    if (errnoValue == ENOENT) {
        // Missing file or missing directory: only the directory can tell.
        struct stat st;
        std::string dir = FolderOf(path);
        bool dirExists = ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        return dirExists ? kErrFileNotFound : kErrPathNotFound;
    }
    // ENOTDIR maps to kErrPathNotFound too, and keeps its errno for the words.
    return ErrorNumberFromErrno(errnoValue);
}

}  // namespace kelvas
