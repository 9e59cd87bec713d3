// SPDX-License-Identifier: Apache-2.0
// Folding to ASCII: the accented letters of European names lose their
// accents, and what has no ASCII form is replaced or kept as asked.
#include "core/ascii_fold.h"

#include <gtest/gtest.h>

namespace kelvas {
namespace {

TEST(AsciiFold, EuropeanNamesLoseTheirAccents) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"Tromsø", "Tromso"},
        {"Göteborg", "Goteborg"},
        {"Vår & Höst <2>", "Var & Host <2>"},
        {"A Coruña", "A Coruna"},
        {"Saßnitz", "Sassnitz"},
        {"Ærøskøbing", "AEroskobing"},
        {"Œuvre þorn Ðað", "OEuvre thorn Dad"},
        {"Łeba, Świnoujście, Gdańsk", "Leba, Swinoujscie, Gdansk"},
        {"Constanța, Brăila", "Constanta, Braila"},
        {"İzmir, Şile, Çeşme", "Izmir, Sile, Cesme"},
        {"Ÿ ÿ ŉ ſ", "Y y n s"},
        {"Dr O\u2019Brien \u2013 \u201cRV\u201d", "Dr O'Brien - \"RV\""},
        {"no\u00a0break", "no break"},
        {"plain ASCII: 0-9 {}~", "plain ASCII: 0-9 {}~"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FoldToAscii(c.text), c.folded);
        EXPECT_EQ(FoldLatinToAscii(c.text), c.folded);
    }
}

TEST(AsciiFold, WhatHasNoAsciiFormIsReplacedOrKept) {
    // Signs, other scripts and malformed bytes.
    const std::string text = "5 \u00d7 3 \u20ac \u041c\u0438\u0440 \xff!";
    EXPECT_EQ(FoldToAscii(text), "5 ? 3 ? ??? ?!");
    EXPECT_EQ(FoldToAscii(text, '_'), "5 _ 3 _ ___ _!");
    EXPECT_EQ(FoldToAscii(text, '\0'), "5  3   !");
    EXPECT_EQ(FoldLatinToAscii(text), text);
    EXPECT_EQ(FoldLatinToAscii("\u041c\u0438\u0440 Tromsø"), "\u041c\u0438\u0440 Tromso");
    // A NUL is ASCII and stays.
    EXPECT_EQ(FoldToAscii(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace kelvas
