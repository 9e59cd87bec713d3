// SPDX-License-Identifier: Apache-2.0
// Character-level text helpers: counts and cuts by character, case mapping.
#include "core/text.h"

#include <gtest/gtest.h>

namespace kelvas {
namespace {

TEST(Text, CountsAndCutsByCharacterNotByte) {
    const std::string s =
        "a\xC3\xA9\xE2\x82\xAC"
        "b";  // a é € b
    EXPECT_EQ(CharCount(s), 4u);
    EXPECT_EQ(LeftChars(s, 2), "a\xC3\xA9");
    EXPECT_EQ(RightChars(s, 2),
              "\xE2\x82\xAC"
              "b");
    EXPECT_EQ(MidChars(s, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(CharAt(s, 2), "\xE2\x82\xAC");
    EXPECT_EQ(CharAt(s, 9), "");
    EXPECT_EQ(LeftChars("ab", 5), "ab");
    // A stray byte counts as one character and is never split off a neighbour.
    EXPECT_EQ(CharCount("\xC3"
                        "a"),
              2u);
    EXPECT_EQ(CharCount("\xE2\x82"), 2u);
}

// Long runs of ASCII are counted eight bytes at a time: a character on
// either side of a word's edge, and a count that stops at its limit, must
// come out as one by one would.
TEST(Text, CountsOverLongAsciiRunsAndStopsAtTheLimit) {
    for (std::size_t before = 0; before <= 17; ++before) {
        const std::string s = std::string(before, 'a') + "\xE2\x82\xAC" + std::string(9, 'b');
        EXPECT_EQ(CharCount(s), before + 10) << before;
        EXPECT_EQ(CharCount(s + "\xC3"), before + 11) << before;
    }
    struct Case {
        std::string text;
        std::size_t limit, count;
    };
    const Case cases[] = {
        {"abc", 3, 3},
        {"abc", 2, 3},
        {std::string(4400, 'x'), 4, 5},
        {"\xC3\xA9\xE2\x82\xAC", 2, 2},
        {"ab\xC3\xA9\xE2\x82\xAC"
         "cd",
         2, 3},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharCountUpTo(c.text, c.limit), c.count)
            << c.text.substr(0, 12) << " " << c.limit;
    }
}

TEST(Text, CaseMappingCoversLatinLettersOnly) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"jan", "JAN", "jan"},
        {"\xC3\xA9t\xC3\xA9s", "\xC3\x89T\xC3\x89S", "\xC3\xA9t\xC3\xA9s"},  // étés
        {"\xC3\xBF", "\xC5\xB8", "\xC3\xBF"},                                // ÿ / Ÿ
        {"\xC3\xB7\xC3\x97", "\xC3\xB7\xC3\x97", "\xC3\xB7\xC3\x97"},        // ÷ × stay
        {"1234 ,;", "1234 ,;", "1234 ,;"},
        {"a\xFF"
         "b",
         "A\xFF"
         "B",
         "a\xFF"
         "b"},  // stray byte kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(ToLower(c.upper), c.lower) << c.in;
    }
}

TEST(Text, BlanksBreaksAndSignedNumbers) {
    EXPECT_EQ(TrimBlanks("  20 "), "20");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("\t20\t"), "\t20\t");  // only blanks are trimmed
    EXPECT_EQ(TrimBlanksAndTabs(" \t20 1\t "), "20 1");
    EXPECT_EQ(TrimBlanksAndTabs("\t \t"), "");
    EXPECT_EQ(TrimBlanksAndTabs("\n20\r"), "\n20\r");  // line ends are the reader's
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    EXPECT_FALSE(IsBlank(" x "));
    EXPECT_FALSE(IsBlank("\t"));  // a tab is text the user typed
    EXPECT_EQ(LineBreaksToBlanks("a\r\nb\rc\nd\r\n\r\n"), "a b c d  ");
    EXPECT_EQ(SignedNumberText(53), " 53");
    EXPECT_EQ(SignedNumberText(0), " 0");
    EXPECT_EQ(SignedNumberText(-3), "-3");
}

// What reaches a terminal: no byte it would obey as a command, whatever a
// file name or a form's text holds; every character else as it is.
TEST(Text, OneLineShowsControlCharactersEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"TLV\x1b[2JA.OUR", "TLV\\x1b[2JA.OUR"},  // ESC: clears the screen
        {"a\x07z\x7f", "a\\x07z\\x7f"},           // BEL, DEL
        {"tab\there", "tab\\x09here"},
        {"a\r\nb\rc\nd", "a b c d"},          // line breaks: blanks
        {"\xC2\x9B[2J", "\\xc2\\x9b[2J"},     // U+009B, the C1 CSI
        {"\x9B[2J", "\\x9b[2J"},              // the same as one 8-bit byte
        {"\xE0\x80\x9B", "\\xe0\\x80\\x9b"},  // overlong
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate half
        {"\xF8\x88\x80\x80\x80", "\\xf8\\x88\\x80\\x80\\x80"},
        {"caf\xE9", "caf\\xe9"},  // a Latin-1 name
        {"\xC3\xA9\xE2\x82\xAC\xC2\xA0\xF0\x9F\x98\x80",
         "\xC3\xA9\xE2\x82\xAC\xC2\xA0\xF0\x9F\x98\x80"},
        {"back\\slash ~", "back\\slash ~"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OneLine(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace kelvas
