#pragma once
// Windows-1252, the 8-bit character set of the form and exchange files.
// Inside the program text is UTF-8; this is the one place where it changes.

#include <string>
#include <string_view>

namespace kelvas {

// Every byte maps to a character; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters
// of the same value, so that any file reads and writes back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character Windows-1252 cannot hold is written as "?". Malformed UTF-8
// bytes are written as "?" too.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace kelvas
