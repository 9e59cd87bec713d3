// SPDX-License-Identifier: Apache-2.0
#pragma once
// An output buffer on a file descriptor that keeps the errno of a failed
// write, which std::ofstream and std::cout would lose, so that a message can
// say "No space left on device". Large blocks go out in one write.

#include <cstddef>
#include <memory>
#include <streambuf>

namespace kelvas {

class FdOutBuf : public std::streambuf {
  public:
    explicit FdOutBuf(int fd);
    int Errno() const { return errno_; }

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    bool Drain();
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    int errno_ = 0;
    // On the heap: a buffer this large on the stack fails where the stack
    // is small or the address space nearly used up. Left unfilled: a file
    // written in many small pieces paid for clearing it each time.
    static constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
};

}  // namespace kelvas
