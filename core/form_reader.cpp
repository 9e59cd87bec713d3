// SPDX-License-Identifier: Apache-2.0
// Reading form files by their line rules, in bytes.
#include "core/form_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/error_numbers.h"

namespace kelvas {
namespace {

// Header lines (blank, zero) and separators ("99") carry no field. Windows-1252
// has one byte per character, so the first two bytes are the first two
// characters.
bool IsSkippedLine(std::string_view line) {
    return line.starts_with(" 0") || line.starts_with("99");
}

// The record type and the blank after it; a line of two characters is a
// field whose text is empty.
constexpr std::size_t kCutLength = 3;
constexpr std::size_t kShortestDataLine = 2;

FileBytesResult TooLarge() {
    FileBytesResult result;
    result.fault = FileFault::TooLarge;
    result.errnoValue = EFBIG;
    result.error = kErrPathFileAccess;
    return result;
}

}  // namespace

FileBytesResult FormFileReader::ReadPath(const std::string& path) {
    FileBytesResult result = ReadFileBytes(path, bytes_);
    if (!result.Ok()) {
        Forget();
        return result;
    }
    return Split();
}

FileBytesResult FormFileReader::ReadBytes(std::string_view bytes) {
    if (bytes.size() > kMaxInputFileBytes) {
        Forget();
        return TooLarge();
    }
    bytes_.assign(bytes);
    return Split();
}

void FormFileReader::Forget() {
    bytes_.clear();
    fieldCount_ = 0;
    lastLine_ = {};
    readEnd_ = 0;
    stop_ = FormFileStop::EndOfFile;
}

FileBytesResult FormFileReader::Split() {
    fieldCount_ = 0;
    lastLine_ = {};
    readEnd_ = 0;
    stop_ = FormFileStop::EndOfFile;
    const char* const data = bytes_.data();
    const std::size_t size = bytes_.size();
    std::size_t pos = 0;
    while (pos < size) {
        const void* cr = std::memchr(data + pos, '\r', size - pos);
        const std::size_t end =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : size;
        const std::size_t length = end - pos;
        if (length > kMaxFormLineBytes) {
            Forget();
            return TooLarge();
        }
        const Span line = {static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(length)};
        pos = cr ? end + 1 : size;
        if (pos < size && data[pos] == '\n') ++pos;
        readEnd_ = pos;
        lastLine_ = line;

        if (IsSkippedLine(std::string_view(data + line.offset, line.length))) continue;
        if (fieldCount_ == kRecordFieldCount) {
            stop_ = FormFileStop::EndLine;
            break;
        }
        if (length < kShortestDataLine) {
            stop_ = FormFileStop::ShortLine;
            break;
        }
        const std::uint32_t cut = static_cast<std::uint32_t>(std::min(length, kCutLength));
        lastLine_ = {line.offset + cut, line.length - cut};
        fields_[static_cast<std::size_t>(fieldCount_++)] = lastLine_;
    }
    return {};
}

void FormFileReader::LineFeedsToBlanks() {
    char* const data = bytes_.data();
    std::size_t pos = 0;
    while (pos < readEnd_) {
        void* lf = std::memchr(data + pos, '\n', readEnd_ - pos);
        if (!lf) break;
        const std::size_t at = static_cast<std::size_t>(static_cast<char*>(lf) - data);
        // One right after a carriage return is that line's end, not text.
        if (at == 0 || data[at - 1] != '\r') data[at] = ' ';
        pos = at + 1;
    }
}

}  // namespace kelvas
