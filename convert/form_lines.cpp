// The reading loop of the conversion.
#include "convert/form_lines.h"

#include <algorithm>
#include <string_view>

#include "core/cp1252.h"
#include "core/line_reader.h"

namespace kelvas {
namespace {

// Header lines (blank, zero) and separators ("99") carry no field. Windows-1252
// has one byte per character, so the first two bytes are the first two
// characters.
bool IsSkippedLine(std::string_view line) {
    return line.starts_with(" 0") || line.starts_with("99");
}

// Most form text is plain ASCII, which reads the same in both encodings.
void StoreDecoded(std::string_view bytes, std::string& text) {
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            text = Cp1252ToUtf8(bytes);
            return;
        }
    }
    text.assign(bytes);
}

}  // namespace

void FormLines::Clear() {
    for (std::string& t : text) t.clear();
}

FormReadResult ReadFormLines(std::istream& in, FormLines& lines) {
    LineReader reader(in);
    int n = 0;
    bool cutFailed = false;
    while (reader.HasMore()) {
        std::string line = reader.Next();
        if (IsSkippedLine(line)) continue;
        ++n;
        if (n == kEndLinePosition) {
            StoreDecoded(line, lines.text[n]);
            break;
        }
        // A line of one character or none has no record type to drop.
        if (line.size() < 2) {
            cutFailed = true;
            break;
        }
        // A line of exactly two characters is a field whose text is empty.
        StoreDecoded(std::string_view(line).substr(std::min<std::size_t>(3, line.size())),
                     lines.text[n]);
    }
    if (in.bad()) return FormReadResult::Unreadable;
    if (cutFailed || n != kEndLinePosition) return FormReadResult::Incompatible;
    return lines.text[kEndLinePosition].starts_with("41") ? FormReadResult::Compatible
                                                          : FormReadResult::Incompatible;
}

}  // namespace kelvas
