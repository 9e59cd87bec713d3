#pragma once
// FormLines, the working storage of the conversion, and the reading loop that
// fills it from one form file.

#include <array>
#include <istream>
#include <string>

namespace kelvas {

// Position n (1 to 227) holds the field at record position n - 1, position 228
// the form's end line whole; position 0 is never filled. Texts are UTF-8.
inline constexpr int kFormLineCount = 229;
inline constexpr int kEndLinePosition = 228;

struct FormLines {
    std::array<std::string, kFormLineCount> text;

    void Clear();

    // The text of a field by its page array and index, as the record sees it.
    const std::string& P1(int i) const { return text[1 + i]; }
    const std::string& P2(int i) const { return text[21 + i]; }
    const std::string& P3(int i) const { return text[43 + i]; }
    const std::string& P4(int i) const { return text[153 + i]; }
};

enum class FormReadResult {
    Compatible,
    Incompatible,  // too few data lines, no end line in its place, or a line that cannot be cut
    Unreadable,    // the stream failed while reading
};

// Reads the data lines of a form file (Windows-1252 bytes) into `lines`,
// skipping header and separator lines, and stops at the 228th data line.
// Positions beyond the last line read keep what they held.
FormReadResult ReadFormLines(std::istream& in, FormLines& lines);

}  // namespace kelvas
