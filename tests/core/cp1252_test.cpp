// SPDX-License-Identifier: Apache-2.0
// Windows-1252 <-> UTF-8, with the 0x80-0x9F block where it differs from Latin-1.
#include "core/cp1252.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"

namespace kelvas {
namespace {

struct Pair {
    unsigned char byte;
    const char* utf8;
};

// Every byte of the differing block, the five undefined ones and the edges
// of the plain Latin-1 ranges.
constexpr Pair kPairs[] = {
    {0x41, "A"},      {0x7F, "\x7F"},   {0x80, "\u20AC"},  // €
    {0x81, "\u0081"}, {0x82, "\u201A"}, {0x83, "\u0192"}, {0x84, "\u201E"}, {0x85, "\u2026"},
    {0x86, "\u2020"}, {0x87, "\u2021"}, {0x88, "\u02C6"}, {0x89, "\u2030"}, {0x8A, "\u0160"},
    {0x8B, "\u2039"}, {0x8C, "\u0152"}, {0x8D, "\u008D"}, {0x8E, "\u017D"}, {0x8F, "\u008F"},
    {0x90, "\u0090"}, {0x91, "\u2018"}, {0x92, "\u2019"}, {0x93, "\u201C"}, {0x94, "\u201D"},
    {0x95, "\u2022"}, {0x96, "\u2013"}, {0x97, "\u2014"}, {0x98, "\u02DC"}, {0x99, "\u2122"},
    {0x9A, "\u0161"}, {0x9B, "\u203A"}, {0x9C, "\u0153"}, {0x9D, "\u009D"}, {0x9E, "\u017E"},
    {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xA3, "\u00A3"}, {0xC4, "\u00C4"}, {0xE9, "\u00E9"},
    {0xFF, "\u00FF"},
};

TEST(Cp1252, EveryTableCaseConvertsBothWays) {
    for (const Pair& p : kPairs) {
        std::string byte(1, static_cast<char>(p.byte));
        EXPECT_EQ(Cp1252ToUtf8(byte), p.utf8) << std::hex << int(p.byte);
        EXPECT_EQ(Utf8ToCp1252(p.utf8), byte) << std::hex << int(p.byte);
    }
}

// The conversion maps the case of raw bytes; it must give what mapping the
// decoded text gives, accented letters included.
TEST(Cp1252, CaseTablesMapAsTheTextHelpersDo) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string text = Cp1252ToUtf8(byte);
        EXPECT_EQ(std::string(1, static_cast<char>(kCp1252Upper[b])), Utf8ToCp1252(ToUpper(text)))
            << b;
        EXPECT_EQ(std::string(1, static_cast<char>(kCp1252Lower[b])), Utf8ToCp1252(ToLower(text)))
            << b;
    }
}

TEST(Cp1252, AllBytesRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

// Runs of ASCII are copied eight bytes at a time; a byte of the high half
// on either side of a word's edge converts as any other.
TEST(Cp1252, HighBytesAmidLongAsciiRuns) {
    for (std::size_t before = 0; before <= 17; ++before) {
        const std::string a(before, 'a'), b(9, 'b');
        std::string in = a, out = a;
        in.append("\x80").append(b).append("\xE9");
        out.append("\xE2\x82\xAC").append(b).append("\xC3\xA9");
        EXPECT_EQ(Cp1252ToUtf8(in), out) << before;
    }
}

TEST(Cp1252, WhatItCannotHoldBecomesQuestionMark) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"caf\u00E9 \u20AC5",
         "caf\xE9 \x80"
         "5"},
        {"\u0080", "?"},               // C1 control whose byte means the euro sign
        {"\u0100", "?"},               // A with macron: beyond the table
        {"a\u4E2Db", "a?b"},           // CJK
        {"\U0001F600", "?"},           // outside the BMP, one character
        {"x\xC3", "x?"},               // truncated sequence
        {"\xC0\xAF", "??"},            // overlong
        {"\xED\xA0\x80", "???"},       // UTF-16 surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFF", "?"},
        {"\xE2\x82", "??"},  // euro sign cut short
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1252, CountsTheQuestionMarksThatStandForSomethingElse) {
    struct Case {
        const char* utf8;
        std::size_t replaced;
    };
    const Case cases[] = {
        {"caf\u00E9 \u20AC5", 0}, {"what?", 0},    {"a\u4E2Db\u4E2D", 2},
        {"\U0001F600?", 1},       {"\xC0\xAF", 2}, {"", 0},
    };
    for (const Case& c : cases) {
        std::size_t replaced = 99;
        Utf8ToCp1252(c.utf8, &replaced);
        EXPECT_EQ(replaced, c.replaced) << c.utf8;
    }
}

}  // namespace
}  // namespace kelvas
