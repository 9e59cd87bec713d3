// SPDX-License-Identifier: Apache-2.0
// Bounded, non-blocking reading of whole input files (POSIX).
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/error_numbers.h"
#include "core/safe_file.h"

namespace kelvas {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

FileBytesResult Fault(FileFault fault, int errnoValue, int error) {
    FileBytesResult result;
    result.fault = fault;
    result.errnoValue = errnoValue;
    result.error = error;
    return result;
}

}  // namespace

FileBytesResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that a pipe without a writer opens at once and is
    // then refused as no regular file, instead of hanging the open.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        int saved = errno;
        return Fault(FileFault::System, saved, ErrorNumberForOpenFailure(path, saved));
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        int saved = errno;
        return Fault(FileFault::System, saved, ErrorNumberFromErrno(saved));
    }
    if (!S_ISREG(st.st_mode))
        return Fault(FileFault::NotRegular, S_ISDIR(st.st_mode) ? EISDIR : 0, kErrPathFileAccess);
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > maxBytes) {
        return Fault(FileFault::TooLarge, EFBIG, kErrPathFileAccess);
    }

    // The size is a hint: the file may grow while it is read, and files of
    // pseudo file systems say 0. One byte more than the bound tells too large.
    std::size_t want = std::min(static_cast<std::size_t>(st.st_size), maxBytes) + 1;
    bytes.resize(want);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > maxBytes) {
                bytes.clear();
                return Fault(FileFault::TooLarge, EFBIG, kErrPathFileAccess);
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            bytes.clear();
            return Fault(FileFault::System, saved, ErrorNumberFromErrno(saved));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        // All the size promised, and less than was asked for: that is the end,
        // with no second read to hear it. Files that say 0 read on to the end.
        if (st.st_size > 0 && have == static_cast<std::size_t>(st.st_size) && have < bytes.size()) {
            break;
        }
    }
    if (have > maxBytes) {
        bytes.clear();
        return Fault(FileFault::TooLarge, EFBIG, kErrPathFileAccess);
    }
    bytes.resize(have);
    return {};
}

bool IsResourceFailure(int errnoValue) {
    switch (errnoValue) {
        case EMFILE:
        case ENFILE:
        case ENOMEM:
        case EIO:
        case ENOBUFS:
            return true;
        default:
            return false;
    }
}

}  // namespace kelvas
