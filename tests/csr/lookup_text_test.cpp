// SPDX-License-Identifier: Apache-2.0
// The look-up key every comparison of names uses, and the vessel prefixes
// a ship's name is found without.
#include "csr/lookup_text.h"

#include <gtest/gtest.h>

namespace kelvas::csr {
namespace {

TEST(LookupText, KeysFoldAccentsCaseAndBlanks) {
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"  TROMSØ\t", "tromso"},
        {"Göteborg", "goteborg"},
        {"Polar  Star", "polar star"},
        {"Polar\nStar\r\n", "polar star"},
        {"\x0b", ""},
        {"\xc2\xa0Kiel\xc2\xa0", "kiel"},
        {"Bénodet\x01", "benodet"},
        {"\u041c\u0418\u0420", "\u041c\u0418\u0420"},  // kept, not folded to "???"
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LookupKey(c.text), c.key);
    }
}

TEST(LookupText, VesselPrefixesAreLeftOut) {
    struct Case {
        const char* name;
        const char* without;
    };
    const Case cases[] = {
        {"RRS Charles Darwin", "charles darwin"},
        {"R/V Meteor", "meteor"},
        {"R.V. Meteor", "meteor"},
        {"rv. Alkor", "alkor"},
        {"FS Polarstern", "polarstern"},
        {"F.S. Poseidon", "poseidon"},
        {"NRV Alliance", "alliance"},
        {"HMS Challenger", "challenger"},
        {"M/V Atlantic Star", "atlantic star"},
        {"MS Stubnitz", "stubnitz"},
        {"Charles Darwin", "charles darwin"},
        {"RV", "rv"},                  // the prefix alone is the name
        {"Rvx Meteor", "rvx meteor"},  // no prefix: a word of its own
        {"Meteor RV", "meteor rv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithoutVesselPrefix(LookupKey(c.name)), c.without);
    }
}

}  // namespace
}  // namespace kelvas::csr
