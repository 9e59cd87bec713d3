// SPDX-License-Identifier: Apache-2.0
// kelvas-cli's standard streams on their descriptors.
#include "cli/std_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kelvas::cli {

FdInBuf::FdInBuf(int fd) : fd_(fd) {
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

FdInBuf::int_type FdInBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (errno_ != 0) throw std::system_error(errno_, std::generic_category(), "read failed");
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The stream takes a throw for a failed read (badbit), an end
            // of file for the end.
            errno_ = errno;
            throw std::system_error(errno_, std::generic_category(), "read failed");
        }
        if (n == 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(*gptr());
    }
}

int StreamErrno(const std::ios& stream) {
    if (auto* out = dynamic_cast<FdOutBuf*>(stream.rdbuf()); out && out->Errno() != 0) {
        return out->Errno();
    }
    if (auto* in = dynamic_cast<FdInBuf*>(stream.rdbuf()); in && in->Errno() != 0) {
        return in->Errno();
    }
    return EIO;
}

void GuardStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int wrongWay = fd == 0 ? O_WRONLY : O_RDONLY;
        const int opened = ::open("/dev/null", wrongWay);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

StandardStreams::StandardStreams() {
    // Every message reaches the terminal when it is written.
    err.setf(std::ios::unitbuf);
}

}  // namespace kelvas::cli
