// SPDX-License-Identifier: Apache-2.0
// Atomic replacement of a file, the removal of its temporary on a fatal
// signal, and the existence test before a save (POSIX).
#include "core/safe_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/error_numbers.h"
#include "core/fd_out_buf.h"

namespace kelvas {
namespace {

std::string DirectoryOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Saving through a symbolic link replaces the file it points to, not the
// link. A dangling link is followed to where its file would be, so that the
// save creates the file there and the link comes alive, as it would have had
// the program opened the link for writing. Returns 0, or the error number
// when the links go round in circles.
int ResolveLink(const std::string& path, std::string& resolved) {
    resolved = path;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        resolved = real;
        std::free(real);
        return 0;
    }
    // The last link of the chain names a file that is not there (yet).
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::vector<char> text(PATH_MAX + 1);
        ssize_t n = ::readlink(resolved.c_str(), text.data(), text.size());
        if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return kErrPathFileAccess;
        std::string next(text.data(), static_cast<std::size_t>(n));
        resolved = next.starts_with('/') ? next : DirectoryOf(resolved).append("/").append(next);
    }
    return kErrPathFileAccess;
}

// The permissions the new file gets: those of the file it replaces, or what
// a plain create would give.
mode_t ModeForNewFile(const struct stat* existing) {
    if (existing && S_ISREG(existing->st_mode)) return existing->st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary files that exist right now, so that a signal that ends the
// program can remove them. Plain fixed slots and lock-free atomics: the
// signal handler may read them at any instant.
constexpr int kTempSlots = 8;
enum SlotState : int { kSlotFree, kSlotFilling, kSlotLive };
static_assert(std::atomic<int>::is_always_lock_free);

struct TempSlot {
    std::atomic<int> state{kSlotFree};
    char path[PATH_MAX];
};
TempSlot gTempSlots[kTempSlots];

constexpr int kCleanupSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Returns the slot that holds `path`, or -1 when none is free or the path is
// too long to keep (then the file is only removed on the ordinary paths).
int RegisterTemp(const char* path) {
    std::size_t length = std::strlen(path);
    if (length >= PATH_MAX) return -1;
    for (int i = 0; i < kTempSlots; ++i) {
        int expected = kSlotFree;
        if (gTempSlots[i].state.compare_exchange_strong(expected, kSlotFilling)) {
            std::memcpy(gTempSlots[i].path, path, length + 1);
            gTempSlots[i].state.store(kSlotLive);
            return i;
        }
    }
    return -1;
}

void UnregisterTemp(int slot) {
    if (slot >= 0) gTempSlots[slot].state.store(kSlotFree);
}

extern "C" void RemoveTempsAndEnd(int signalNumber) {
    for (TempSlot& slot : gTempSlots) {
        if (slot.state.load() == kSlotLive) ::unlink(slot.path);
    }
    // End as the signal would have ended the program without us: the default
    // action, delivered as soon as this handler returns.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    ::raise(signalNumber);
}

// Holds the signals off while a temporary file comes into being and is
// registered, so that none can be left between the two.
class CleanupSignalsBlocked {
  public:
    CleanupSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kCleanupSignals) sigaddset(&set, s);
        ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
    }
    ~CleanupSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
    CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

  private:
    sigset_t saved_;
};

// The temporary file beside the target: removed on every way out, a thrown
// exception included, unless it was renamed into place.
class TempFile {
  public:
    TempFile(const std::string& directory, const std::string& base) {
        // Keep the temporary name well inside the usual name limit.
        std::string tmpl = directory + "/." + base.substr(0, 100) + ".tmp-XXXXXX";
        name_.assign(tmpl.begin(), tmpl.end());
        name_.push_back('\0');
        CleanupSignalsBlocked blocked;
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        slot_ = RegisterTemp(name_.data());
    }
    ~TempFile() {
        Close();
        if (!renamed_) ::unlink(name_.data());
        UnregisterTemp(slot_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    int OpenErrno() const { return error_; }
    const char* name() const { return name_.data(); }

    // Returns the errno of a failed close, or 0.
    int Close() {
        if (fd_ < 0) return 0;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void Renamed() { renamed_ = true; }

  private:
    std::vector<char> name_;
    int fd_ = -1;
    int error_ = 0;
    int slot_ = -1;
    bool renamed_ = false;
};

// Writes everything of the temporary over the target, in place, so that the
// target keeps its inode: its other hard links, its owner and its group.
// Disk space for the new length is reserved before the first byte of the old
// content is overwritten, so a full disk leaves the old file whole.
int OverwriteInPlace(int tempFd, const std::string& target, const struct stat& existing) {
    struct stat tempStat;
    if (::fstat(tempFd, &tempStat) != 0) return ErrorNumberFromErrno(errno);
    const off_t length = tempStat.st_size;
    int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return ErrorNumberFromErrno(errno);
    auto fail = [&](int errnoValue) {
        ::close(fd);
        return ErrorNumberFromErrno(errnoValue);
    };
    struct stat st;
    if (::fstat(fd, &st) != 0) return fail(errno);
    // Another file was put at the name since it was looked at.
    if (st.st_dev != existing.st_dev || st.st_ino != existing.st_ino) return fail(EEXIST);
    if (length > st.st_size) {
        int reserved = ::posix_fallocate(fd, 0, length);
        if (reserved != 0 && reserved != EINVAL && reserved != EOPNOTSUPP) {
            // A failed reservation may have grown the file; give it back.
            int shrunk = ::ftruncate(fd, st.st_size);
            static_cast<void>(shrunk);
            return fail(reserved);
        }
    }
    std::array<char, std::size_t{64} * 1024> buffer;
    for (off_t offset = 0; offset < length;) {
        ssize_t n = ::pread(tempFd, buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : EIO);
        for (ssize_t done = 0; done < n;) {
            ssize_t w =
                ::pwrite(fd, buffer.data() + done, static_cast<size_t>(n - done), offset + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return fail(w < 0 ? errno : EIO);
            done += w;
        }
        offset += n;
    }
    if (::ftruncate(fd, length) != 0) return fail(errno);
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) return ErrorNumberFromErrno(errno);
    return 0;
}

}  // namespace

int ReplaceFileAtomically(const std::string& path, const std::function<int(std::ostream&)>& write,
                          AtLink atLink) {
    // No file name at all: the temporary would land in the working directory.
    if (path.empty()) return kErrPathNotFound;
    if (path.back() == '/') return ErrorNumberFromErrno(EISDIR);
    std::string target = path;
    if (atLink == AtLink::Follow) {
        // A live link to a pipe (/dev/stdout on a pipe) names no path at all.
        struct stat followed;
        if (::stat(path.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode) &&
            !S_ISDIR(followed.st_mode)) {
            return kErrPathFileAccess;
        }
        if (int error = ResolveLink(path, target); error != 0) return error;
    }
    // Only a regular file (or a link, when the link itself is replaced) is
    // replaced. A device or pipe there (say a link to /dev/null, or
    // /dev/stdout on a pipe) would be swapped for a plain file, with the
    // temporary made beside it in /dev. A directory fails at the rename on
    // its own.
    struct stat existing;
    const bool exists = (atLink == AtLink::Follow ? ::stat(target.c_str(), &existing)
                                                  : ::lstat(target.c_str(), &existing)) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode) &&
        !S_ISLNK(existing.st_mode)) {
        return kErrPathFileAccess;
    }
    const bool replacesFile = exists && S_ISREG(existing.st_mode);
    // The rename would replace a file the user may not write (read-only, or
    // another user's in a shared directory) as long as the directory is his.
    if (replacesFile && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return ErrorNumberFromErrno(errno);
    }

    TempFile temp(DirectoryOf(target), BaseNameOf(target));
    if (temp.fd() < 0) return ErrorNumberFromErrno(temp.OpenErrno());

    // The new file is the old one's in all but content: its owner and group
    // (which only root, or an owner choosing among his own groups, can give
    // a new file) and its mode, set after the owner, which clears set-id bits.
    bool ownerKept = true;
    if (replacesFile) {
        ownerKept = ::fchown(temp.fd(), existing.st_uid, existing.st_gid) == 0;
    }
    ::fchmod(temp.fd(), ModeForNewFile(replacesFile ? &existing : nullptr));

    FdOutBuf buffer(temp.fd());
    std::ostream out(&buffer);
    int error = write(out);
    if (error == 0) {
        out.flush();
        if (!out) error = kErrDeviceIo;
    }
    // The buffer knows why a write failed; that beats the stream's guess.
    if (error != 0) return buffer.Errno() != 0 ? ErrorNumberFromErrno(buffer.Errno()) : error;
    if (::fsync(temp.fd()) != 0) return ErrorNumberFromErrno(errno);

    // A target with other hard links, or one whose owner a new file cannot
    // have, is written over in place once its new content is safe on disk.
    // The directory's own exchange file, whose name is replaced whatever it
    // is, is always renamed over.
    if (replacesFile && atLink == AtLink::Follow && (existing.st_nlink > 1 || !ownerKept)) {
        return OverwriteInPlace(temp.fd(), target, existing);
    }

    if (int closeErrno = temp.Close(); closeErrno != 0) return ErrorNumberFromErrno(closeErrno);
    if (::rename(temp.name(), target.c_str()) != 0) return ErrorNumberFromErrno(errno);
    temp.Renamed();

    // Make the rename itself durable; the file is in place whatever this says.
    int dirFd = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

void RemoveTemporaryFilesOnSignals() {
    for (int s : kCleanupSignals) {
        struct sigaction current {};
        if (::sigaction(s, nullptr, &current) != 0) continue;
        // Leave a signal that is ignored (nohup) or handled by someone else.
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTempsAndEnd;
        sigemptyset(&action.sa_mask);
        for (int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
        ::sigaction(s, &action, nullptr);
    }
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
        std::string dir = DirectoryOf(path);
        bool dirExists = ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        return dirExists ? kErrFileNotFound : kErrPathNotFound;
    }
    // ENOTDIR maps to kErrPathNotFound too, and keeps its errno for the words.
    return ErrorNumberFromErrno(errnoValue);
}

}  // namespace kelvas
