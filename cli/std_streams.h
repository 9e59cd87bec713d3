// SPDX-License-Identifier: Apache-2.0
#pragma once
// The standard streams of kelvas-cli on their file descriptors, keeping the
// errno of a failed read or write (std::cout and std::cin keep none), so that
// "No space left on device" on a full standard output can be said.

#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>

#include "core/fd_out_buf.h"

namespace kelvas::cli {

class FdInBuf : public std::streambuf {
  public:
    explicit FdInBuf(int fd);
    int Errno() const { return errno_; }

  protected:
    int_type underflow() override;

  private:
    int fd_;
    int errno_ = 0;
    std::vector<char> buffer_ = std::vector<char>(std::size_t{64} * 1024);  // on the heap
};

// The errno that made `stream` fail, when it runs on one of the buffers
// above; EIO for any other stream, whose reason is lost.
int StreamErrno(const std::ios& stream);

// A descriptor 0, 1 or 2 that is closed at start-up gets /dev/null opened
// the wrong way round onto it, so that reading or writing it fails (EBADF)
// as the closed descriptor would, and no file the program opens later can
// take its number and receive what was meant for the terminal.
void GuardStandardDescriptors();

// The process's three streams.
class StandardStreams {
    FdInBuf inBuf_{0};
    FdOutBuf outBuf_{1};
    FdOutBuf errBuf_{2};

  public:
    StandardStreams();
    std::istream in{&inBuf_};
    std::ostream out{&outBuf_};
    std::ostream err{&errBuf_};
};

}  // namespace kelvas::cli
