// SPDX-License-Identifier: Apache-2.0
// Writing a stream's bytes to a file descriptor (POSIX).
#include "core/fd_out_buf.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvas {

FdOutBuf::FdOutBuf(int fd) : fd_(fd) {
    setp(buffer_.get(), buffer_.get() + kBufferBytes);
}

bool FdOutBuf::WriteAll(const char* data, std::size_t size) {
    // The first failure sticks: later writes are refused, and Errno() keeps the original cause.
    if (errno_ != 0) return false;
    while (size > 0) {
        ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            errno_ = errno;
            return false;
        }
        // No progress without an errno; looping on could spin forever, so it counts as an I/O
        // error.
        if (n == 0) {
            errno_ = EIO;
            return false;
        }
        // A write may be partial: if 40000 of 65536 bytes are taken, the next pass offers the
        // other 25536.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FdOutBuf::Drain() {
    const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied even after a failure, so unwritten bytes are dropped.
    setp(buffer_.get(), buffer_.get() + kBufferBytes);
    return written;
}

FdOutBuf::int_type FdOutBuf::overflow(int_type ch) {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

std::streamsize FdOutBuf::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    // A block that exactly fills the free space is still copied; the next character then goes
    // through overflow.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // A large block (a PDF, the exchange records) goes out in one piece.
    if (!Drain() || !WriteAll(s, size)) return 0;
    return n;
}

// The destructor does not drain, so flush the stream before closing the descriptor or relying on
// Errno().
int FdOutBuf::sync() {
    return Drain() ? 0 : -1;
}

}  // namespace kelvas
