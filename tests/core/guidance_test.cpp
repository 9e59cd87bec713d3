// SPDX-License-Identifier: Apache-2.0
// The guidance texts: every piece's blanks and the CR LF breaks between them.
#include "core/guidance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvas {
namespace {

// Counts overlapping matches too, since the search goes on one character after the start of the
// last hit. Three CR LF pairs in a row thus hold "\r\n\r\n" twice. The tests below rely on this:
// the number of single breaks less the number of double ones is the number of places where the
// text breaks.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The length is compared first because the subtraction is unsigned: for a text shorter than the
// end it would wrap to a huge position.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The breaks are CR LF pairs only; a lone CR or LF would show differently.
void ExpectOnlyCrLfBreaks(const std::string& text) {
    // A CR LF pair adds one to each of the counts compared, so they agree only if no CR or LF
    // stands alone. "\r\n\n" would give two LFs against one pair.
    EXPECT_EQ(Count(text, "\r"), Count(text, "\r\n"));
    EXPECT_EQ(Count(text, "\n"), Count(text, "\r\n"));
}

TEST(Guidance, InformationIsTheHeadingAnEmptyLineAndThePiecesJoinedAsTheyAre) {
    const std::string text = InformationText();
    ExpectOnlyCrLfBreaks(text);
    // Both breaks belong to the heading, one ending it and one making the empty line, so the
    // joined pieces themselves contain none.
    EXPECT_EQ(Count(text, "\r\n"), 2u);
    // A backward search from position 0 can match only at the very start, so this tests how the
    // text begins.
    EXPECT_EQ(text.rfind("GENERAL INFORMATION\r\n\r\nThe Cruise Summary Report, otherwise", 0), 0u);
    // Where pieces meet, their own blanks stand side by side.
    const std::vector<std::string> joins = {
        "known as TALVEN 3, is the basis",
        "It should be completed by the chief scientist",
        "supervision. It  should include all relevant information that to facilitate",
        "the use of  data by third parties. TALVEN is primarily",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one piece, split over two lines.
        "contribution to the  ORVIK TALVEN database. Currently this database contains details  of "
        "30000 cruises (1999),",
    };
    for (const std::string& join : joins) EXPECT_NE(text.find(join), std::string::npos) << join;
    EXPECT_TRUE(EndsWith(text, "supporting PC software from the ORVIK web site"));
}

TEST(Guidance, HowToHasAnEmptyLineAfterEachOfItsNineParagraphs) {
    const std::string text = HowToText();
    ExpectOnlyCrLfBreaks(text);
    EXPECT_EQ(Count(text, "\r\n"), 18u);
    // Eighteen breaks with nine doubled ones make nine places of exactly two breaks on average. A
    // paragraph followed by a single break would lower this count.
    EXPECT_EQ(Count(text, "\r\n\r\n"), 9u);
    const std::vector<std::string> joins = {
        "HINTS ON HOW TO USE KELVAS\r\n\r\nAt least 3 or 4 Pages",
        "must be entered Of course you need not complete every item.",
        "warn you of mistakes. The four pages are:\r\n\r\nPAGE 1 - General",
        "information about the the cruise, including platform and dates etc\r\n\r\nPAGE 2",
        "the software guides you.\r\n\r\nPAGE 3",
        "responsible for the data\r\n\r\nPAGE 4 - Time Series",
        "similar to PAGE 3 Its purpose",
        "independent buoys\r\n\r\nThis software",
        "repetitive information. \r\n\r\nContext-sensitive Help",
        "Click to read 'HELP' Please use keywords",
        "are welcome.\r\n\r\nUTILITIES:",
        "(DUNVA.INF). The .inf file is fully compatible",
    };
    for (const std::string& join : joins) EXPECT_NE(text.find(join), std::string::npos) << join;
    // The last paragraph has its empty line as well, so the text ends in two breaks rather than in
    // a word.
    EXPECT_TRUE(
        EndsWith(text, "format used in the ORVIK TALVEN database (Ca 30,000 cruises).\r\n\r\n"));
}

TEST(Guidance, AboutIsFourLinesWithAnEmptyLineAfterTheFirstThenTheVocabularyAttribution) {
    const std::string text = AboutText();
    ExpectOnlyCrLfBreaks(text);
    EXPECT_EQ(std::string(kAboutTitle), "ABOUT KELVAS");
    EXPECT_EQ(text.rfind("  KELVAS Version 1.0\r\n\r\n", 0), 0u);
    // Two breaks follow the first line, one each the second and third, two the fourth, and one
    // parts the two lines of the attribution: 2 + 1 + 1 + 2 + 1 = 7.
    EXPECT_EQ(Count(text, "\r\n"), 7u);
    EXPECT_NE(text.find("\r\n         Written by\r\n"), std::string::npos);
    EXPECT_NE(text.find("ORVIK"), std::string::npos);
    EXPECT_NE(text.find("ORVIK Data Management Group\r\n\r\n  CSR XML vocabularies: NERC "
                        "Vocabulary Server\r\n  (vocab.nerc.ac.uk), licensed under CC BY 4.0"),
              std::string::npos);
    // Nothing follows the attribution, unlike the how-to text, which ends in an empty line.
    EXPECT_FALSE(EndsWith(text, "\r\n"));
}

}  // namespace
}  // namespace kelvas
