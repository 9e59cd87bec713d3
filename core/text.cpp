// SPDX-License-Identifier: Apache-2.0
// Character-level helpers for UTF-8 text.
#include "core/text.h"

#include <algorithm>

#include "core/utf8_codec.h"

namespace kelvas {
namespace {

// Byte length of the character at `pos`; a byte that does not start a
// well-formed character counts as one character of its own.
std::size_t CharBytes(std::string_view s, std::size_t pos) {
    char32_t c;
    std::size_t len = DecodeUtf8(s, pos, c);
    // Never 0, so that a walk adding this length always gets past a malformed byte instead of
    // standing still on it.
    return len == 0 ? 1 : len;
}

// Byte offset of character number `n`, or s.size() when there are fewer.
std::size_t OffsetOfChar(std::string_view s, std::size_t n) {
    // Each step passes one whole character, so the offset never falls inside a well-formed one:
    // for "é7" and n = 1 it is 2. It is at most s.size(), which substr accepts as a start.
    std::size_t pos = 0;
    while (n > 0 && pos < s.size()) {
        pos += CharBytes(s, pos);
        --n;
    }
    return pos;
}

// Latin-1 letters: U+00C0..U+00DE upper (but U+00D7), U+00E0..U+00FE lower (but U+00F7).
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // U+00F7 is the division sign, no letter. U+00DF (ß) lies below the range and stays, having no
    // single capital in Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The capital of ÿ lies outside Latin-1, so the fixed distance of 32 does not hold for it.
    if (c == 0xFF) return 0x178;
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}

// Decodes, maps and encodes one character at a time. UpperOf and LowerOf keep the encoded length
// (U+00FF and U+0178 both take two bytes), so the space reserved is enough.
template <typename Map>
std::string MapChars(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t c;
        std::size_t len = DecodeUtf8(s, pos, c);
        if (len == 0) {
            out += s[pos++];  // a stray byte stays as it is
            continue;
        }
        AppendUtf8(out, map(c));
        pos += len;
    }
    return out;
}

}  // namespace

std::size_t CharCount(std::string_view utf8) {
    // A text never has more characters than bytes, so this limit cuts nothing off.
    return CharCountUpTo(utf8, utf8.size());
}

// Takes ASCII runs whole and decodes single characters between them. `limit` + 1 must not wrap, so
// npos is no usable limit.
std::size_t CharCountUpTo(std::string_view utf8, std::size_t limit) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < utf8.size() && count <= limit) {
        // An ASCII byte is a character of its own; only the others are decoded.
        const std::size_t stop = std::min(utf8.size(), pos + (limit + 1 - count));
        // The run is cut where the count would reach `limit` + 1, so a long ASCII text is not
        // scanned to its end: with limit 4, "abcdefgh" is looked at up to byte 5.
        const std::size_t asciiEnd = AsciiRunEnd(utf8.substr(0, stop), pos);
        count += asciiEnd - pos;
        pos = asciiEnd;
        if (pos < utf8.size()) {
            pos += CharBytes(utf8, pos);
            ++count;
        }
    }
    // The step after a run may count one character too many: "abcdefgh" with limit 4 reaches 5,
    // then 6, and gives 5.
    return std::min(count, limit + 1);
}

std::string LeftChars(std::string_view utf8, std::size_t n) {
    return std::string(utf8.substr(0, OffsetOfChar(utf8, n)));
}

std::string RightChars(std::string_view utf8, std::size_t n) {
    std::size_t count = CharCount(utf8);
    // Also keeps count - n from wrapping below zero. "aéb" with n = 2 has count 3, skips one
    // character and gives "éb".
    if (n >= count) return std::string(utf8);
    return std::string(utf8.substr(OffsetOfChar(utf8, count - n)));
}

std::string MidChars(std::string_view utf8, std::size_t start, std::size_t n) {
    std::size_t begin = OffsetOfChar(utf8, start);
    std::string_view rest = utf8.substr(begin);
    // Spares a walk over the whole rest only to find its end.
    if (n == std::string_view::npos) return std::string(rest);
    return std::string(rest.substr(0, OffsetOfChar(rest, n)));
}

std::string CharAt(std::string_view utf8, std::size_t i) {
    return MidChars(utf8, i, 1);
}

std::string ToUpper(std::string_view utf8) {
    return MapChars(utf8, UpperOf);
}
std::string ToLower(std::string_view utf8) {
    return MapChars(utf8, LowerOf);
}

std::string TrimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view TrimBlanksAndTabs(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string LineBreaksToBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += ' ';
            // Skips the LF of a CR LF pair, so "a\r\nb" gives one blank; LF followed by CR gives
            // two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string SignedNumberText(long long value) {
    std::string digits = std::to_string(value);
    // The digits of a negative value already begin with their minus sign; zero gets the blank.
    return value >= 0 ? " " + digits : digits;
}

std::string OneLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Done first, or the line breaks would be escaped below as control characters.
    const std::string line = LineBreaksToBlanks(text);
    std::string out;
    out.reserve(line.size());
    for (std::size_t pos = 0; pos < line.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(line, pos, c);
        // An 8-bit terminal obeys the C1 controls as single bytes, and a
        // UTF-8 one as U+0080 to U+009F: neither reaches it.
        const bool shown = length != 0 && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F);
        if (shown) {
            out.append(line, pos, length);
            pos += length;
            continue;
        }
        // Escapes each byte of a refused character: U+0085 becomes "\xc2\x85". A malformed byte
        // has length 0 and is still shown and passed as one.
        for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k) {
            const auto byte = static_cast<unsigned char>(line[pos + k]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
        pos += std::max<std::size_t>(length, 1);
    }
    return out;
}

}  // namespace kelvas
