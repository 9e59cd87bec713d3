// SPDX-License-Identifier: Apache-2.0
// The guidance texts, kept as the pieces they are built from.
#include "core/guidance.h"

#include <array>

namespace kelvas {
namespace {

// Assembles the fixed guidance texts from constant tables, building a new string on each call. The
// tables hold the wording, and the functions below add the line breaks. Two of the texts are
// running prose, joined from pieces with no break between them unless a piece asks for one; the
// About text is made of lines, with a break between neighbours. Nothing is kept between calls, so
// they may come in any order.
constexpr const char* kLineBreak = "\r\n";

// Pieces are joined directly: each carries its own blanks.
struct GuidancePiece {
    // Has to be a real string, never null, since HowToText appends it up to its terminator.
    const char* text;
    bool emptyLineAfter;  // CR LF CR LF follows the piece
};

// The size is written out and has to match the list: a literal too many does not compile, but one
// too few leaves a null pointer at the end, which InformationText would then append.
constexpr std::array<const char*, 13> kInformationPieces = {
    "The Cruise Summary Report, otherwise known as TALVEN 3,",
    " is the basis of an information/metadata system providing",
    " information to Oceanographic Data Centres concerning observations",
    " collected during research vessel cruises",
    " or other marine observational programmes. It should be ",
    "completed by the chief scientist, or under his supervision. It ",
    " should include all relevant information that to facilitate the use of",
    "  data by third parties.",
    " TALVEN is primarily a data tracking system and the",
    " completion of KELVAS will make a valuable contribution to the ",
    " ORVIK TALVEN database. Currently this database contains details ",
    " of 30000 cruises (1999), and is freely available with supporting",
    " PC software from the ORVIK web site",
};

// The size has to match here too, for the same reason. The last piece has its flag set, so the
// finished text ends in CR LF CR LF.
constexpr std::array<GuidancePiece, 34> kHowToPieces = {{
    {"HINTS ON HOW TO USE KELVAS", true},
    {"At least 3 or 4 Pages of information must be entered ", false},
    {"Of course you need not complete ", false},
    {"every item. You will be informed if something vital is missing. Furthermore ", false},
    {"some fields are checked whilst you type to warn you ", false},
    {"of mistakes. The four pages are:", true},
    {"PAGE 1 - General: Provide general information about the ", false},
    {"the cruise, including platform and dates etc", true},
    {"PAGE 2 - Location: Provide details of the ", false},
    {"geographic location of the cruise. TALVEN quantifies location using ", false},
    {"Marsden Squares. Do not worry if you don't know what these are - the software ", false},
    {"guides you.", true},
    {"PAGE 3 - Observations: Provide details of each data type collected. The information ", false},
    {"should include data types as described in the Talven Parameter List (provided), and also ",
     false},
    {"details of the institute responsible for the data", true},
    {"PAGE 4 - Time Series: This page is not obligatory. It is similar to PAGE 3 ", false},
    {"Its purpose is to record information about time series from moored platforms ", false},
    {"eg current meters from independent buoys", true},
    {"This software is for digitising information ", false},
    {"about individual or multiple cruises. On completion information is ", false},
    {"saved in a file with a .OUR extension which can be read ", false},
    {"by KELVAS. Thus the user may maintain his own register ", false},
    {"of cruises or to use previous cruises as a template for entering ", false},
    {"new cruises, avoiding the need to re-enter repetitive information. ", true},
    {"Context-sensitive Help is provided. When the mouse-pointer is moved ", false},
    {"over captions the pointer changes to an UP ARROW. Click ", false},
    {"to read 'HELP' ", false},
    {"Please use keywords, rather than complete sentences ", false},
    {"Suggestions about improvements to this software, and The Cruise Summary ", false},
    {"Report (TALVEN) are welcome.", true},
    {"UTILITIES: Under utilities you will find OUR2INF. This is a format conversion ", false},
    {"facility which converts the .OUR files one .inf file (DUNVA.INF). ", false},
    {"The .inf file is fully compatible with the ORVIK QUILLAN TALVEN search utility and is the ",
     false},
    {"format used in the ORVIK TALVEN database (Ca 30,000 cruises).", true},
}};

// The version line has to stay first, because AboutText takes entry 0 on its own and sets it apart
// from the rest.
constexpr std::array<const char*, 4> kAboutLines = {
    "  KELVAS Version 1.0",
    "  (c) ORVIK Oceanographic Data Centre 2026",
    "         Written by",
    "  the ORVIK Data Management Group",
};

// The CSR XML records carry vocabulary content whose licence asks that the
// program name its source.
constexpr std::array<const char*, 2> kVocabularyAttribution = {
    "  CSR XML vocabularies: NERC Vocabulary Server",
    "  (vocab.nerc.ac.uk), licensed under CC BY 4.0",
};

}  // namespace

std::string InformationText() {
    // The std::string comes first because two plain character pointers cannot be added.
    std::string text = std::string("GENERAL INFORMATION") + kLineBreak + kLineBreak;
    for (const char* piece : kInformationPieces) text += piece;
    return text;
}

std::string HowToText() {
    std::string text;
    for (const GuidancePiece& piece : kHowToPieces) {
        text += piece.text;
        // The first CR LF ends the paragraph's line, the second makes the empty one.
        if (piece.emptyLineAfter) text += std::string(kLineBreak) + kLineBreak;
    }
    return text;
}

std::string AboutText() {
    // An empty line after the version line and before the attribution.
    std::string text = std::string(kAboutLines[0]) + kLineBreak + kLineBreak;
    // Starts at 1 because entry 0 is already written. The break goes before a line, not after it:
    // entry 1 follows the empty line directly, entries 2 and 3 each put CR LF first, and nothing
    // trails the last line.
    for (std::size_t i = 1; i < kAboutLines.size(); ++i) {
        if (i > 1) text += kLineBreak;
        text += kAboutLines[i];
    }
    // The last line above has no break yet, so the first CR LF ends it and the second makes the
    // empty line. The attribution is taken by index: a line added to that array has to be added
    // here as well.
    text += std::string(kLineBreak) + kLineBreak + kVocabularyAttribution[0] + kLineBreak +
            kVocabularyAttribution[1];
    return text;
}

}  // namespace kelvas
