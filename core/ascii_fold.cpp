// SPDX-License-Identifier: Apache-2.0
// The ASCII spellings of the Latin letters of Europe's languages and of the
// typographic punctuation word processors put into forms.
#include "core/ascii_fold.h"

#include <array>

#include "core/utf8_codec.h"

namespace kelvas {
namespace {

// U+00C0 to U+00FF; "" for the two signs among them (U+00D7, U+00F7).
constexpr std::array<std::string_view, 64> kLatin1 = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",  // D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // E0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0
};

// U+0100 to U+017F.
constexpr std::array<std::string_view, 128> kLatinExtendedA = {
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",  // 100
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",  // 110
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",  // 120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // 130
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",  // 140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  // 150
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",  // 160
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",  // 170
};

// One character outside the two Latin tables, with its spelling; AsciiSpelling searches these one
// after another.
struct Spelling {
    char32_t c;
    std::string_view ascii;
};

// Other characters seen in names and typed text.
constexpr std::array<Spelling, 22> kOthers = {{
    {0x00A0, " "},  {0x00B4, "'"},   {0x0218, "S"}, {0x0219, "s"}, {0x021A, "T"},  {0x021B, "t"},
    {0x02BC, "'"},  {0x2010, "-"},   {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"},  {0x2014, "-"},
    {0x2015, "-"},  {0x2018, "'"},   {0x2019, "'"}, {0x201A, "'"}, {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""}, {0x2026, "..."}, {0x202F, " "}, {0x2212, "-"},
}};

// Makes a one-character view for each code below 0x80, so entry 65 is "A". The length 128 is given
// outright because the text starts with a NUL, where a view without a length would end. The views
// point into the literal, which lives as long as the program.
constexpr std::array<std::string_view, 128> MakeAscii() {
    std::array<std::string_view, 128> table{};
    constexpr std::string_view kAll(
        "\0\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"
        "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f"
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
        "abcdefghijklmnopqrstuvwxyz{|}~\x7f",
        128);
    // Entry 0 is a view of one NUL character, not an empty view, so a NUL in the text counts as
    // spelt and is kept.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = kAll.substr(i, 1);
    return table;
}

constexpr std::array<std::string_view, 128> kAscii = MakeAscii();

// The loop both public folds share. They differ only in `unmapped`, which receives the output and
// the original bytes of whatever has no spelling and appends what it likes.
template <typename Unmapped>
std::string Fold(std::string_view utf8, Unmapped unmapped) {
    std::string out;
    // Enough for both callers, as no spelling in the tables is longer than the character's UTF-8
    // form: "..." replaces three bytes and "ae" two.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        const std::size_t len = DecodeUtf8(utf8, pos, c);
        // Malformed input moves on by a single byte, so decoding can pick up again at the next
        // well-formed character.
        if (len == 0) {
            unmapped(out, utf8.substr(pos, 1));
            ++pos;
            continue;
        }
        const std::string_view ascii = AsciiSpelling(c);
        if (ascii.empty()) {
            unmapped(out, utf8.substr(pos, len));
        } else {
            out += ascii;
        }
        pos += len;
    }
    return out;
}

}  // namespace

// Each range test guards the index into its table: U+00E5 gives 0xE5 - 0xC0 = 37, which is "a".
// Anything else is looked up in `kOthers`, and an empty result means there is no spelling.
std::string_view AsciiSpelling(char32_t c) {
    if (c < 0x80) return kAscii[c];
    if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F) return kLatinExtendedA[c - 0x100];
    for (const Spelling& s : kOthers) {
        if (s.c == c) return s.ascii;
    }
    return {};
}

// A character without a spelling gives one replacement however many bytes it has: the three bytes
// of a euro sign become one "?", while three stray bytes become three.
std::string FoldToAscii(std::string_view utf8, char replacement) {
    return Fold(utf8, [replacement](std::string& out, std::string_view) {
        if (replacement != '\0') out += replacement;
    });
}

// The result may still hold bytes beyond ASCII, since a euro sign, for example, passes through
// with its three bytes unchanged.
std::string FoldLatinToAscii(std::string_view utf8) {
    return Fold(utf8, [](std::string& out, std::string_view original) { out += original; });
}

}  // namespace kelvas
