// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where a track's bytes come from: a file, standard input, a text in memory.
// The readers take them piece by piece and never hold more than a piece.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kelvas::track {

class ByteSource {
  public:
    virtual ~ByteSource() = default;

    // Reads up to `size` bytes into `buffer` and returns how many: 0 at the
    // end, or when reading failed (Errno() then says why).
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;

    int Errno() const { return errno_; }

    // The descriptor of a regular file, which a reader may read whole, from
    // its start, in blocks on several threads; -1 for other sources.
    virtual int Descriptor() const { return -1; }

  protected:
    int errno_ = 0;
};

// A file by its path. Only a regular file is read, opened without blocking,
// so that a FIFO or a device named in place of a track cannot hang the
// program.
class FileSource : public ByteSource {
  public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // 0 when open, else the error number (core/error_numbers.h) to show.
    int OpenError() const { return openError_; }

    std::size_t Read(char* buffer, std::size_t size) override;
    int Descriptor() const override { return fd_; }

  private:
    int fd_ = -1;
    int openError_ = 0;
};

// A stream: standard input, read to its end.
class StreamSource : public ByteSource {
  public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::size_t Read(char* buffer, std::size_t size) override;

  private:
    std::istream& in_;
};

// A text in memory, in pieces of at most `pieceSize` bytes, so that tests
// can cut a line or an element in two.
class TextSource : public ByteSource {
  public:
    explicit TextSource(std::string_view text, std::size_t pieceSize = 1 << 16)
        : text_(text), pieceSize_(pieceSize) {}
    std::size_t Read(char* buffer, std::size_t size) override;

  private:
    std::string_view text_;
    std::size_t pieceSize_;
};

}  // namespace kelvas::track
