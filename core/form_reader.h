// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one reader of form files, for File > Open and for the conversion alike.
//
// A file is read whole, with one read into a buffer the reader keeps for the
// next file, and split into lines where the reading rules say: a line ends at
// a carriage return, and a line feed right after it belongs to the line end
// (a lone line feed is text). Header lines (blank and 0) and separators ("99")
// are skipped; every other line is the next data line, whose first three
// characters (record type and blank) are cut off to give the field at the
// next record position. Reading stops at the data line after the last field,
// which a whole form file has as its end line, or at a data line too short to
// cut. What the reader hands out are each field's raw Windows-1252 bytes;
// Open decodes them, the conversion uses them as they are.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/file_bytes.h"
#include "core/form_schema.h"

namespace kelvas {

// Far beyond any real field (a whole form is under 64 KiB): a longer line is
// refused, like a file over the file bound.
inline constexpr std::size_t kMaxFormLineBytes = std::size_t{64} << 10;

// Why reading stopped.
enum class FormFileStop {
    EndOfFile,  // the file ended before the data line after the last field
    EndLine,    // at the data line after the last field, which LastLine() holds whole
    ShortLine,  // at a data line shorter than two characters, which has nothing to cut
};

class FormFileReader {
  public:
    // Reads the file at `path` once (non-blocking open, regular files only,
    // within kMaxInputFileBytes) and splits it. On a fault nothing was read:
    // FieldCount() is 0.
    FileBytesResult ReadPath(const std::string& path);

    // Splits bytes already read, such as a form on standard input, by the
    // same rules and bounds.
    FileBytesResult ReadBytes(std::string_view bytes);

    FormFileStop Stop() const { return stop_; }

    // The fields read, from record position 0 on.
    int FieldCount() const { return fieldCount_; }

    // The raw bytes of a field; empty for a field the file did not reach.
    std::string_view Field(FieldRef field) const { return FieldAt(RecordPositionOf(field)); }
    std::string_view FieldAt(int position) const {
        if (position < 0 || position >= fieldCount_) return {};
        const Span& s = fields_[static_cast<std::size_t>(position)];
        return std::string_view(bytes_).substr(s.offset, s.length);
    }

    // The last line as the rules leave it: a skipped line whole, a field's
    // text without its record type, or the data line reading stopped at.
    std::string_view LastLine() const {
        return std::string_view(bytes_).substr(lastLine_.offset, lastLine_.length);
    }

    // The last line begins with the end line's record type "41".
    bool EndsWithEndLine() const { return LastLine().starts_with("41"); }

    // A whole form: every field read and the end line in its place.
    bool IsWholeForm() const { return stop_ == FormFileStop::EndLine && EndsWithEndLine(); }

    // Makes every lone line feed inside the fields read a blank, as Save
    // writes one, so that no field can break a line of the output.
    void LineFeedsToBlanks();

  private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    FileBytesResult Split();
    // Leaves nothing read, after a fault.
    void Forget();

    std::string bytes_;
    std::array<Span, kRecordFieldCount> fields_{};
    int fieldCount_ = 0;
    Span lastLine_;
    std::size_t readEnd_ = 0;  // bytes_ beyond this were not read as lines
    FormFileStop stop_ = FormFileStop::EndOfFile;
};

}  // namespace kelvas
