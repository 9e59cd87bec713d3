// SPDX-License-Identifier: Apache-2.0
// Reading a track's bytes (POSIX).
#include "track/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>

#include "core/error_numbers.h"
#include "core/safe_file.h"

namespace kelvas::track {

// Ends in one of two states: a descriptor in fd_ with openError_ 0, or fd_ at -1 with openError_
// set, on which Read returns 0.
FileSource::FileSource(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        // Copied before the next call, which may itself change errno.
        errno_ = errno;
        openError_ = ErrorNumberForOpenFailure(path, errno_);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        errno_ = errno;
        openError_ = ErrorNumberFromErrno(errno_);
    } else if (!S_ISREG(st.st_mode)) {
        // Refused by the program itself: a directory in the system's word.
        errno_ = S_ISDIR(st.st_mode) ? EISDIR : 0;
        openError_ = kErrPathFileAccess;
    } else {
        // The reader reads the whole file front to back once.
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
        // The one way past the close below: the descriptor stays open until the destructor.
        return;
    }
    ::close(fd_);
    fd_ = -1;
}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::Read(char* buffer, std::size_t size) {
    if (fd_ < 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        // A signal that interrupts the read is no failure: the same read is tried again.
        if (errno != EINTR) {
            errno_ = errno;
            return 0;
        }
    }
}

std::size_t StreamSource::Read(char* buffer, std::size_t size) {
    in_.read(buffer, static_cast<std::streamsize>(size));
    const std::streamsize n = in_.gcount();
    // The plain end of a stream sets eof and fail but not bad. Bytes that came before a failure
    // are returned first; the next call gets none and sets the error.
    if (n <= 0 && in_.bad()) errno_ = EIO;
    return static_cast<std::size_t>(std::max<std::streamsize>(n, 0));
}

std::size_t TextSource::Read(char* buffer, std::size_t size) {
    // With ten bytes of text and a pieceSize_ of 4, the calls return 4, 4, 2 and then 0.
    const std::string_view piece = text_.substr(0, std::min(size, pieceSize_));
    std::memcpy(buffer, piece.data(), piece.size());
    text_.remove_prefix(piece.size());
    return piece.size();
}

}  // namespace kelvas::track
