// SPDX-License-Identifier: Apache-2.0
#pragma once
// Strict decoding and encoding of single UTF-8 characters, shared by the
// code-page conversion and the JSON reader and writer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kelvas {

// The end of the run of ASCII bytes that begins at `pos`, the same in UTF-8
// and Windows-1252; texts are mostly such runs, so they are passed over
// eight bytes at a time.
inline std::size_t AsciiRunEnd(std::string_view s, std::size_t pos) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    while (pos + 8 <= s.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + pos, sizeof word);
        if ((word & kHighBits) != 0) break;
        pos += 8;
    }
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
    return pos;
}

// Decodes the character at `pos` into `c` and returns its byte length, or 0
// when the bytes there are not well-formed UTF-8 (truncated, overlong, a
// surrogate half, or beyond U+10FFFF).
inline std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& c) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[pos + k]); };
    unsigned char lead = at(0);
    std::size_t len;
    char32_t minimum;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, minimum = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, minimum = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((at(k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (at(k) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return len;
}

// Appends a code point (at most U+10FFFF, no surrogate half) as UTF-8.
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace kelvas
