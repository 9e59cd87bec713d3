// SPDX-License-Identifier: Apache-2.0
// Reading a track's bytes (POSIX).
#include "track/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <istream>

#include "core/error_numbers.h"
#include "core/safe_file.h"

namespace kelvas::track {

FileSource::FileSource(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        errno_ = errno;
        openError_ = ErrorNumberForOpenFailure(path, errno_);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        errno_ = errno;
        openError_ = ErrorNumberFromErrno(errno_);
    } else if (!S_ISREG(st.st_mode)) {
        openError_ = NoteSystemErrno(kErrPathFileAccess, S_ISDIR(st.st_mode) ? EISDIR : 0);
    } else {
        // The reader reads the whole file front to back once.
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
        return;
    }
    ::close(fd_);
    fd_ = -1;
}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::string_view FileSource::Next() {
    if (fd_ < 0) return {};
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n >= 0) return {buffer_.data(), static_cast<std::size_t>(n)};
        if (errno != EINTR) {
            errno_ = errno;
            return {};
        }
    }
}

std::string_view StreamSource::Next() {
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    const std::streamsize n = in_.gcount();
    if (n <= 0 && in_.bad()) errno_ = EIO;
    return {buffer_.data(), static_cast<std::size_t>(std::max<std::streamsize>(n, 0))};
}

std::string_view TextSource::Next() {
    const std::string_view piece = text_.substr(0, pieceSize_);
    text_.remove_prefix(piece.size());
    return piece;
}

}  // namespace kelvas::track
