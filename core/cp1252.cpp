// SPDX-License-Identifier: Apache-2.0
// Windows-1252 conversion, both ways, by our own table.
#include "core/cp1252.h"

#include <array>
#include <cstddef>

#include "core/utf8_codec.h"

namespace kelvas {
namespace {

// Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1. The five
// bytes it leaves undefined keep the C1 control character of their own value.
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t CharOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighBlock[byte - 0x80];
    return byte;
}

// The byte for a code point, or -1 when Windows-1252 has none.
int ByteOfChar(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Form files are mostly ASCII, which is the same in both: a run of it
        // is copied at once, so that a form of a megabyte reads as fast as
        // the disk gives it.
        const std::size_t end = AsciiRunEnd(bytes, pos);
        out.append(bytes.substr(pos, end - pos));
        if (end == bytes.size()) break;
        AppendUtf8(out, CharOfByte(static_cast<unsigned char>(bytes[end])));
        pos = end + 1;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8, std::size_t* replaced) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t lost = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        std::size_t len = DecodeUtf8(utf8, pos, c);
        if (len == 0) {
            // One "?" per malformed byte, as the character counts treat them.
            out += '?';
            ++lost;
            ++pos;
            continue;
        }
        int byte = ByteOfChar(c);
        if (byte < 0) ++lost;
        out += byte < 0 ? '?' : static_cast<char>(byte);
        pos += len;
    }
    if (replaced != nullptr) *replaced = lost;
    return out;
}

}  // namespace kelvas
