// Atomic replacement of a file and the existence test before a save (POSIX).
#include "core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <streambuf>
#include <vector>

#include "core/error_numbers.h"

namespace kelvas {
namespace {

// An output buffer on a file descriptor that keeps the errno of a failed
// write, which a std::ofstream would lose.
class FdOutBuf : public std::streambuf {
  public:
    explicit FdOutBuf(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

    int Errno() const { return errno_; }

  protected:
    int_type overflow(int_type ch) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        if (errno_ != 0) return false;
        const char* p = pbase();
        while (p < pptr()) {
            ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
            if (n < 0) {
                if (errno == EINTR) continue;
                errno_ = errno;
                return false;
            }
            if (n == 0) {
                errno_ = EIO;
                return false;
            }
            p += n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }

    int fd_;
    int errno_ = 0;
    std::array<char, std::size_t{64} * 1024> buffer_{};
};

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

// Saving through a symbolic link replaces the file it points to, not the link.
std::string ResolveLink(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// The permissions the new file gets: those of the file it replaces, or what
// a plain create would give.
mode_t ModeForNewFile(const struct stat* existing) {
    if (existing && S_ISREG(existing->st_mode)) return existing->st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

int ReplaceFileAtomically(const std::string& path, const std::function<int(std::ostream&)>& write,
                          AtLink atLink) {
    // No file name at all: the temporary would land in the working directory.
    if (path.empty()) return kErrPathNotFound;
    if (path.back() == '/') return ErrorNumberFromErrno(EISDIR);
    const std::string target = atLink == AtLink::Follow ? ResolveLink(path) : path;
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
    // Keep the temporary name well inside the usual name limit.
    std::string base = BaseNameOf(target).substr(0, 100);
    std::string tmpl = DirectoryOf(target) + "/." + base + ".tmp-XXXXXX";
    std::vector<char> tempName(tmpl.begin(), tmpl.end());
    tempName.push_back('\0');

    int fd = ::mkstemp(tempName.data());
    if (fd < 0) return ErrorNumberFromErrno(errno);

    auto fail = [&](int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempName.data());
        return error;
    };

    ::fchmod(fd, ModeForNewFile(exists ? &existing : nullptr));

    FdOutBuf buffer(fd);
    std::ostream out(&buffer);
    int error = write(out);
    if (error == 0) {
        out.flush();
        if (!out) error = kErrDeviceIo;
    }
    // The buffer knows why a write failed; that beats the stream's guess.
    if (error != 0) return fail(buffer.Errno() != 0 ? ErrorNumberFromErrno(buffer.Errno()) : error);

    if (::fsync(fd) != 0) return fail(ErrorNumberFromErrno(errno));
    int closeResult = ::close(fd);
    fd = -1;
    if (closeResult != 0) return fail(ErrorNumberFromErrno(errno));
    if (::rename(tempName.data(), target.c_str()) != 0) return fail(ErrorNumberFromErrno(errno));

    // Make the rename itself durable; the file is in place whatever this says.
    int dirFd = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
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
