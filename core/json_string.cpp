// SPDX-License-Identifier: Apache-2.0
// JSON strings from the program's UTF-8 texts.
#include "core/json_string.h"

#include <cstdio>

#include "core/utf8_codec.h"

namespace kelvas {
namespace {

// Turns UTF-8 text into a quoted JSON string, decoding one character at a time and appending it to
// the caller's string either escaped or encoded again. What the string already holds stays in
// front.
constexpr char32_t kReplacementChar = 0xFFFD;

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        std::size_t len = DecodeUtf8(text, pos, c);
        if (len == 0) {
            AppendUtf8(out, kReplacementChar);
            // Moves on by one byte only, so the loop cannot stall and a good character right after
            // a bad byte is still read.
            ++pos;
            continue;
        }
        pos += len;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    // JSON needs no escape from 0x20 up, apart from the quote and backslash
                    // handled above.
                    AppendUtf8(out, c);
                }
        }
    }
    out += '"';
}

}  // namespace kelvas
