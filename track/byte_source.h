// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where a track's bytes come from: a file, standard input, a text in memory.
// The readers take them piece by piece and never hold more than a piece.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kelvas::track {

class ByteSource {
  public:
    virtual ~ByteSource() = default;

    // The next piece of the input, valid until the next call; empty at the
    // end, or when reading failed (Errno() then says why).
    virtual std::string_view Next() = 0;

    int Errno() const { return errno_; }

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

    std::string_view Next() override;

  private:
    int fd_ = -1;
    int openError_ = 0;
    std::array<char, std::size_t{1} << 20> buffer_{};
};

// A stream: standard input, read to its end.
class StreamSource : public ByteSource {
  public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::string_view Next() override;

  private:
    std::istream& in_;
    std::array<char, std::size_t{256} * 1024> buffer_{};
};

// A text in memory, in pieces of at most `pieceSize` bytes, so that tests
// can cut a line or an element in two.
class TextSource : public ByteSource {
  public:
    explicit TextSource(std::string_view text, std::size_t pieceSize = 1 << 16)
        : text_(text), pieceSize_(pieceSize) {}
    std::string_view Next() override;

  private:
    std::string_view text_;
    std::size_t pieceSize_;
};

}  // namespace kelvas::track
