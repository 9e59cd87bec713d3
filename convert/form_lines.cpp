// The reading loop of the conversion.
#include "convert/form_lines.h"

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
            lines.text[n] = Cp1252ToUtf8(line);
            break;
        }
        // A line of one character or none has no record type to drop.
        if (line.size() < 2) {
            cutFailed = true;
            break;
        }
        lines.text[n] =
            line.size() == 2 ? std::string() : Cp1252ToUtf8(std::string_view(line).substr(3));
    }
    if (in.bad()) return FormReadResult::Unreadable;
    if (cutFailed || n != kEndLinePosition) return FormReadResult::Incompatible;
    return lines.text[kEndLinePosition].starts_with("41") ? FormReadResult::Compatible
                                                          : FormReadResult::Incompatible;
}

}  // namespace kelvas
