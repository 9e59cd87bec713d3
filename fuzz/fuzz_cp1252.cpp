// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the Windows-1252 conversion both ways and the character
// helpers that work on the decoded text. Decoding then encoding gives the
// same bytes; both directions agree with the C library's own table.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "core/cp1252.h"
#include "core/text.h"
#include "fuzz_support.h"

namespace kelvas::fuzz {
namespace {

// The five bytes Windows-1252 leaves undefined keep the control character of
// their own value, which the C library's table does not know.
bool IsUndefinedByte(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Byte to character as the C library decodes Windows-1252.
const std::array<char32_t, 256>& LibraryTable() {
    // Built on the first call and kept for the life of the process, so later inputs do not open a
    // converter again.
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        // Naming the byte order keeps iconv from putting a byte order mark first, so each
        // character fills exactly the four bytes of the output buffer.
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1252");
        Require(cd != reinterpret_cast<iconv_t>(-1), "set-up: the C library knows WINDOWS-1252");
        for (int b = 0; b < 256; ++b) {
            if (IsUndefinedByte(static_cast<unsigned char>(b))) {
                // iconv would report an error for these bytes and trip the check below, so they
                // are filled in by hand.
                t[b] = static_cast<char32_t>(b);
                continue;
            }
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            // iconv moves the pointers and lowers the counts it is given, so all four must start
            // afresh for each byte.
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1, outLeft = 4;
            Require(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1),
                    "set-up: the C library decodes every defined byte");
            // Put together low byte first, whatever the host's byte order: 0x80 decodes to AC 20
            // 00 00, which gives 0x20AC.
            t[b] = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
        }
        iconv_close(cd);
        return t;
    }();
    return table;
}

// Turns the table round. No entry overwrites another, because the 256 bytes decode to 256
// different characters.
const std::map<char32_t, unsigned char>& LibraryReverse() {
    static const std::map<char32_t, unsigned char> reverse = [] {
        std::map<char32_t, unsigned char> r;
        for (int b = 0; b < 256; ++b) r[LibraryTable()[b]] = static_cast<unsigned char>(b);
        return r;
    }();
    return reverse;
}

void CheckDecoding(std::string_view bytes) {
    const std::string utf8 = Cp1252ToUtf8(bytes);
    Require(IsValidUtf8(utf8), "decode: the text is well-formed UTF-8");
    std::string expected;
    // The loop variable must be unsigned: as a signed char, a byte from 0x80 up would become a
    // negative index.
    for (unsigned char b : bytes) AppendUtf8(expected, LibraryTable()[b]);
    Require(utf8 == expected, "decode: each byte gives the character the C library gives",
            Mismatch(expected, utf8));
    Require(CharCount(utf8) == bytes.size(), "decode: one character per byte");
    const std::string back = Utf8ToCp1252(utf8);
    Require(back == bytes, "decode then encode gives the same bytes", Mismatch(bytes, back));
}

void CheckEncoding(std::string_view input) {
    // Any bytes at all, malformed UTF-8 included.
    const std::string encoded = Utf8ToCp1252(input);
    // Whatever the input was, the encoder's output is a plain byte string, so decoding and
    // encoding it must change nothing. A "?" put in for a lost character stays "?".
    Require(Utf8ToCp1252(Cp1252ToUtf8(encoded)) == encoded, "encode: stable once encoded");

    // The loop below moves on by the length DecodeUtf8 returns, which is 0 for malformed bytes, so
    // it needs well-formed text to come to an end.
    const std::string text = WellFormed(input);
    std::string expected;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        pos += DecodeUtf8(text, pos, c);
        auto it = LibraryReverse().find(c);
        // U+20AC is in the table and gives byte 0x80, while U+0100 is not and gives "?".
        expected += it == LibraryReverse().end() ? '?' : static_cast<char>(it->second);
    }
    const std::string actual = Utf8ToCp1252(text);
    Require(actual == expected, "encode: each character as the C library's table, else \"?\"",
            Mismatch(expected, actual));
}

// The cuts and case mappings the rules use on decoded field texts.
void CheckTextHelpers(std::string_view input) {
    const std::string text = Cp1252ToUtf8(input);
    const std::size_t count = CharCount(text);
    // Ranges from 0 to count + 1, so that a cut past the end is tried too. With 3 characters and a
    // first byte of 9, k is 9 % 5 = 4 and LeftChars must return all 3.
    const std::size_t k = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % (count + 2);
    const std::string left = LeftChars(text, k), rest = MidChars(text, k);
    Require(left + rest == text, "text: the first k characters and the rest make the whole");
    Require(CharCount(left) == std::min(k, count), "text: LeftChars gives k characters");
    const std::string right = RightChars(text, k);
    Require(text.ends_with(right) && CharCount(right) == std::min(k, count),
            "text: RightChars gives the last k characters");
    // The encoder writes "?" for a character Windows-1252 lacks, so a mapping that left the set
    // would raise the number of "?" above that in the input. Mapping the micro sign to U+039C, for
    // example, would add one.
    for (const std::string& mapped : {ToUpper(text), ToLower(text)}) {
        Require(IsValidUtf8(mapped) && CharCount(mapped) == count,
                "text: case mapping keeps every character");
        const std::string bytes = Utf8ToCp1252(mapped);
        Require(std::count(bytes.begin(), bytes.end(), '?') ==
                    std::count(input.begin(), input.end(), '?'),
                "text: case mapping stays within Windows-1252");
    }
    const std::string oneLine = LineBreaksToBlanks(text);
    Require(oneLine.find_first_of("\r\n") == std::string::npos,
            "text: no line break survives LineBreaksToBlanks");
    const std::string trimmed = TrimBlanks(text);
    // The test for empty comes first because front() and back() are undefined on an empty string.
    Require(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '),
            "text: TrimBlanks leaves no blank at either end");
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = kelvas::fuzz::AsView(data, size);
    kelvas::fuzz::CheckDecoding(input);
    kelvas::fuzz::CheckEncoding(input);
    kelvas::fuzz::CheckTextHelpers(input);
    return 0;
}
