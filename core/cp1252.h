// SPDX-License-Identifier: Apache-2.0
#pragma once
// Windows-1252, the 8-bit character set of the form and exchange files.
// Inside the program text is UTF-8; this is the one place where it changes.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvas {

// Every byte maps to a character; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters
// of the same value, so that any file reads and writes back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character Windows-1252 cannot hold is written as "?". Malformed UTF-8
// bytes are written as "?" too. `replaced`, when given, gets how many "?"
// stand for something else.
std::string Utf8ToCp1252(std::string_view utf8, std::size_t* replaced = nullptr);

// Case mapping of Windows-1252 bytes, the same as ToUpper and ToLower (text.h)
// give for the characters the bytes stand for: the letters A to Z, the
// accented Latin-1 letters, and y with diaeresis, whose capital is 0x9F. Work
// on raw file bytes maps through these without decoding.
using Cp1252CaseTable = std::array<unsigned char, 256>;

inline constexpr Cp1252CaseTable kCp1252Upper = [] {
    Cp1252CaseTable t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b) t[b] = static_cast<unsigned char>(b - 32);
    for (int b = 0xE0; b <= 0xFE; ++b) {
        if (b != 0xF7) t[b] = static_cast<unsigned char>(b - 32);  // but the division sign
    }
    t[0xFF] = 0x9F;
    return t;
}();

inline constexpr Cp1252CaseTable kCp1252Lower = [] {
    Cp1252CaseTable t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b) t[b] = static_cast<unsigned char>(b + 32);
    for (int b = 0xC0; b <= 0xDE; ++b) {
        if (b != 0xD7) t[b] = static_cast<unsigned char>(b + 32);  // but the multiplication sign
    }
    t[0x9F] = 0xFF;
    return t;
}();

}  // namespace kelvas
