// SPDX-License-Identifier: Apache-2.0
// The settings file: the example reads, and every fault names its key.
#include "csr/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "support/temp_dir.h"

namespace kelvas::csr {
namespace {

// The faulty documents below are made from this text by literal search, so its spacing matters:
// closing up the blank in "edmo": 1234 would leave several cases with nothing to replace. The
// searches include the key because ORVIK stands here twice, as the centre's name and as the
// prefix.
constexpr const char* kGood = R"({
  "centre": {"name": "ORVIK", "edmo": 1234, "country": "DE", "email": "c@orvik.example.org"},
  "local_id_prefix": "ORVIK", "platform_class": "31", "licence": "LS",
  "parties": [{"text": "Marine Institute", "edmo": 2, "email": "data@marine.example.org"}]
})";

// Changes the first occurrence only, and in a copy, so kGood stays as it is for the next case. A
// search for "edmo": 2 meets the party, since the centre's number starts with 1.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    // An expectation and not an assertion: the ASSERT_ macros leave with a bare return, which a
    // function with a result cannot use.
    EXPECT_NE(at, std::string::npos) << from;
    // The test runs on after a failed expectation, and std::string::replace throws
    // std::out_of_range when its position is npos.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(Settings, TheExampleFileReads) {
    CsrSettings s;
    // The loader returns its complaint as text, and an empty text means success. The assertion
    // stops here on a complaint, because the values checked below count only after a successful
    // load.
    ASSERT_EQ(LoadSettings(std::string(KELVAS_SOURCE_DIR) + "/docs/example/csr-settings.json", s),
              "");
    EXPECT_EQ(s.centre.edmo, 1234);
    EXPECT_EQ(s.centre.country, "DE");
    EXPECT_EQ(s.centre.city, "Orvik");
    EXPECT_EQ(s.localIdPrefix, "ORVIK");
    EXPECT_EQ(s.platformClass, "31");
    EXPECT_EQ(s.licence, "LS");
    // Must be an assertion, as the next line takes the address of the first element.
    ASSERT_EQ(s.parties.size(), 1u);
    // Comparing addresses shows that the result points into s.parties and is no copy, so it holds
    // only as long as that vector is neither changed nor destroyed. Case and outer blanks do not
    // count in the search, but the whole text must match: "Marine" alone finds nothing.
    EXPECT_EQ(FindParty(s, " MARINE institute "), &s.parties[0]);
    EXPECT_EQ(FindParty(s, "Marine"), nullptr);
    EXPECT_EQ(FindParty(s, ""), nullptr);
}

// ParseSettings takes the document as text and the name that its messages begin with. The messages
// are compared in full, so a change of wording in the parser has to be made here too.
TEST(Settings, EveryFaultNamesTheFileAndTheKey) {
    struct Case {
        std::string json;
        const char* message;
    };
    // Where a key is taken out, its comma goes with it, so that the text stays valid JSON and the
    // parser gets as far as the key. The repeated party is put in front: the old entry moves to
    // index 1 and is the one reported, and "MARINÉ  Institute" equals it once accent, case and
    // double blank are folded. Turning "parties" into 5 leaves the old list under "ships", where
    // its entry lacks c17; the fault in "parties" has to be reported first.
    const Case cases[] = {
        {Replace(kGood, R"("edmo": 1234, )", ""), "f.json: key \"centre.edmo\" is missing"},
        {Replace(kGood, R"("edmo": 1234)", R"("edmo": "1234")"),
         "f.json: key \"centre.edmo\" must be a whole number above 0 (an EDMO code)"},
        {Replace(kGood, R"("edmo": 1234)", R"("edmo": -4)"),
         "f.json: key \"centre.edmo\" must be a whole number above 0 (an EDMO code)"},
        {Replace(kGood, R"("country": "DE")", R"("country": "Germany")"),
         "f.json: key \"centre.country\" holds \"Germany\", which is no C32 code"},
        {Replace(kGood, R"("name": "ORVIK")", R"("name": "  ")"),
         "f.json: key \"centre.name\" must not be empty"},
        // Blank once made safe: control characters, line feeds, no-break spaces.
        {Replace(kGood, R"("name": "ORVIK")", R"("name": "\u000b\n")"),
         "f.json: key \"centre.name\" must not be empty"},
        {Replace(kGood, R"("email": "c@orvik.example.org")", R"("email": "\u0001\u00a0")"),
         "f.json: key \"centre.email\" must not be empty"},
        {Replace(kGood, R"("text": "Marine Institute")", R"("text": "\t\r\n")"),
         "f.json: key \"parties[0].text\" must not be empty"},
        {Replace(kGood, R"("local_id_prefix": "ORVIK")", R"("local_id_prefix": "--")"),
         "f.json: key \"local_id_prefix\" must hold letters or digits"},
        {Replace(kGood, R"("email": "c@orvik.example.org")", R"("email": 7)"),
         "f.json: key \"centre.email\" must be a text in double quotes"},
        {Replace(kGood, R"("local_id_prefix": "ORVIK", )", ""),
         "f.json: key \"local_id_prefix\" is missing"},
        {Replace(kGood, R"("platform_class": "31")", R"("platform_class": "research vessel")"),
         "f.json: key \"platform_class\" holds \"research vessel\", which is no L06 code"},
        {Replace(kGood, R"("licence": "LS")", R"("licence": "CC-BY")"),
         "f.json: key \"licence\" holds \"CC-BY\", which is no L08 code"},
        {Replace(kGood, R"("edmo": 2, )", ""), "f.json: key \"parties[0].edmo\" is missing"},
        {Replace(kGood, R"([{"text")",
                 R"([{"text": "MARINÉ  Institute", "edmo": 3, "email": "x@y"}, {"text")"),
         "f.json: key \"parties[1].text\" repeats the text \"Marine Institute\" of an earlier "
         "entry"},
        {Replace(kGood, R"("parties": [)", R"("parties": 5, "ships": [)"),
         "f.json: key \"parties\" must be a list [ ... ]"},
        {"[1, 2]", "f.json: must hold one JSON object { ... }"},
    };
    // Each case gets new settings, so nothing read for one can hide a fault in the next, and a
    // failed expectation still lets the remaining cases run.
    for (const Case& c : cases) {
        CsrSettings s;
        EXPECT_EQ(ParseSettings(c.json, "f.json", s), c.message);
    }
}

TEST(Settings, ShipsPortsAndPartiesNamesAndCountries) {
    constexpr const char* kJson = R"({
  "centre": {"name": "ORVIK", "edmo": 1234, "country": "DE", "email": "c@orvik.example.org"},
  "local_id_prefix": "ORVIK", "platform_class": "31", "licence": "LS",
  "parties": [{"text": "Marine Institute", "edmo": 2, "email": "data@marine.example.org",
               "name": "Marine Institute of Orvik", "country": "NO"}],
  "ships": [{"text": "Meteor", "c17": "06MT"}, {"text": "R/V Alkor", "c17": "06A6"}],
  "ports": [{"text": "Göteborg", "c38": "BSH84"}]
})";
    CsrSettings s;
    ASSERT_EQ(ParseSettings(kJson, "f.json", s), "");
    ASSERT_EQ(s.parties.size(), 1u);
    // With a "name" given, that is the organisation; "text" remains what a form's entry is matched
    // against.
    EXPECT_EQ(s.parties[0].Organisation(), "Marine Institute of Orvik");
    EXPECT_EQ(s.parties[0].country, "NO");
    ASSERT_EQ(s.ships.size(), 2u);
    // Ship names are compared without case, outer blanks or the prefix before the name. The prefix
    // may stand on either side: "FS Meteor" finds the settled "Meteor", and "Alkor" finds the
    // settled "R/V Alkor".
    EXPECT_EQ(FindSettledShip(s, "  METEOR ")->code, "06MT");
    EXPECT_EQ(FindSettledShip(s, "FS Meteor")->code, "06MT");
    EXPECT_EQ(FindSettledShip(s, "Alkor")->code, "06A6");
    // A ship that the settings do not list gives null, not an entry with an empty code.
    EXPECT_EQ(FindSettledShip(s, "Poseidon"), nullptr);
    // The search folds case and the diaeresis, so "GOTEBORG" meets the settled "Göteborg".
    EXPECT_EQ(FindSettledPort(s, "GOTEBORG")->code, "BSH84");
    EXPECT_EQ(FindSettledPort(s, "Gothenburg"), nullptr);  // that is C38's own name
}

TEST(Settings, UnknownKeysCodesNotInTheirListAndAddressesWithoutAt) {
    struct Case {
        std::string json;
        const char* message;
    };
    // Most of the added lists are hung behind "licence": "LS", which is followed by a comma in
    // kGood, so the document stays well formed. The second Kiel is refused although both entries
    // give BSH104: a repeated text is a fault whatever its code, and the message quotes the later
    // spelling, "KIEL".
    const Case cases[] = {
        {Replace(kGood, R"("country": "DE")", R"("country": "DE", "adress": "Harbour Road 1")"),
         "f.json: key \"centre.adress\" is not a settings key"},
        {Replace(kGood, R"("licence": "LS")", R"("licence": "LS", "licenses": "UN")"),
         "f.json: key \"licenses\" is not a settings key"},
        {Replace(kGood, R"("edmo": 2, )", R"("edmo": 2, "e-mail": "x@y", )"),
         "f.json: key \"parties[0].e-mail\" is not a settings key"},
        {Replace(kGood, R"("email": "c@orvik.example.org")", R"("email": "c.orvik.example.org")"),
         "f.json: key \"centre.email\" holds \"c.orvik.example.org\", which is no e-mail "
         "address"},
        {Replace(kGood, R"("email": "data@marine.example.org")", R"("email": "data")"),
         "f.json: key \"parties[0].email\" holds \"data\", which is no e-mail address"},
        {Replace(kGood, R"("email": "data@marine.example.org")",
                 R"("email": "d@m.org", "country": "Norway")"),
         "f.json: key \"parties[0].country\" holds \"Norway\", which is no C32 code"},
        {Replace(kGood, R"("email": "data@marine.example.org")",
                 R"("email": "d@m.org", "name": 5)"),
         "f.json: key \"parties[0].name\" must be a text in double quotes"},
        {Replace(kGood, R"("licence": "LS")",
                 R"("licence": "LS", "ships": [{"text": "Meteor", "c17": "06XX"}])"),
         "f.json: key \"ships[0].c17\" holds \"06XX\", which is no C17 code"},
        {Replace(kGood, R"("licence": "LS")", R"("licence": "LS", "ships": [{"text": "Meteor"}])"),
         "f.json: key \"ships[0].c17\" is missing"},
        {Replace(
             kGood, R"("licence": "LS")",
             R"("licence": "LS", "ships": [{"text": "Meteor", "c17": "06MT", "c38": "BSH84"}])"),
         "f.json: key \"ships[0].c38\" is not a settings key"},
        {Replace(kGood, R"("licence": "LS")",
                 R"("licence": "LS", "ports": [{"text": "Bergen", "c38": "NO-BGO"}])"),
         "f.json: key \"ports[0].c38\" holds \"NO-BGO\", which is no C38 code"},
        {Replace(
             kGood, R"("licence": "LS")",
             R"("licence": "LS", "ports": [{"text": "Kiel", "c38": "BSH104"}, {"text": "KIEL", "c38": "BSH104"}])"),
         "f.json: key \"ports[1].text\" repeats the text \"KIEL\" of an earlier entry"},
        {Replace(kGood, R"("licence": "LS")", R"("licence": "LS", "ports": {})"),
         "f.json: key \"ports\" must be a list [ ... ]"},
        {Replace(kGood, R"("licence": "LS")",
                 R"("licence": "LS", "ports": [{"text": "\u000b", "c38": "BSH104"}])"),
         "f.json: key \"ports[0].text\" must not be empty"},
    };
    for (const Case& c : cases) {
        CsrSettings s;
        EXPECT_EQ(ParseSettings(c.json, "f.json", s), c.message);
    }
}

TEST(Settings, APipeADeviceOrAHugeFileIsRefusedUnread) {
    testing::TempDir dir;
    const std::string fifo = dir.File("settings.fifo");
    // Mode 0600 lets the owner read the pipe, so the refusal must come from the kind of file and
    // not from its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CsrSettings s;
    // No writer: a blocking open would hang here.
    EXPECT_EQ(LoadSettings(fifo, s),
              fifo + ": is no regular file (a pipe or a device), not a settings file");
    // A device that delivers zeros without end; a loader that read up to the end of the file would
    // not come back.
    EXPECT_EQ(LoadSettings("/dev/zero", s),
              "/dev/zero: is no regular file (a pipe or a device), not a settings file");
    const std::string huge = dir.File("huge.json");
    {
        // The inner block closes the stream, which writes out its buffer before the file is
        // loaded.
        std::ofstream out(huge, std::ios::binary);
        // 12 bytes, then 1,048,576 times x, then 2 bytes: 1,048,590 in all. The text is valid
        // JSON, so a syntax error cannot be what stops the load.
        out << "{\"centre\": \"" << std::string(std::size_t{1} << 20, 'x') << "\"}";
    }
    EXPECT_EQ(LoadSettings(huge, s), huge + ": too large for a settings file");
}

TEST(Settings, BrokenJsonAndMissingFilesSaySo) {
    CsrSettings s;
    // The first text breaks off. The second is complete, but 1e400 is beyond the range of a double
    // (about 1.8e308), which the JSON library reports as another kind of error; both must come out
    // under the same opening words.
    for (const char* text : {"{\"centre\": {", "{\"centre\": {\"edmo\": 1e400}}"}) {
        const std::string broken = ParseSettings(text, "f.json", s);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The rest of the message is left open.
        EXPECT_EQ(broken.rfind("f.json: not valid JSON: ", 0), 0u) << broken;
        // The library's own tag at the head of its exception text must not reach the user.
        EXPECT_EQ(broken.find("[json.exception"), std::string::npos) << broken;
    }
    testing::TempDir dir;
    // The name is only formed here and no such file is written, so opening it fails.
    EXPECT_EQ(LoadSettings(dir.File("none.json"), s),
              dir.File("none.json") + ": the settings file cannot be opened");
    EXPECT_EQ(LoadSettings(dir.Path().string(), s),
              dir.Path().string() + ": is a directory, not a settings file");
}

TEST(Settings, TheWindowsFileLiesUnderTheXdgConfigFolder) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned. After this
    // the pointer serves only to tell "not set" from "set".
    const std::string config = savedConfig != nullptr ? savedConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-test", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/etc/xdg-test/kelvas/csr-settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    // Without HOME the expected path starts at "/.config".
    const char* home = std::getenv("HOME");
    EXPECT_EQ(DefaultSettingsPath(),
              std::string(home != nullptr ? home : "") + "/.config/kelvas/csr-settings.json");
    // The environment belongs to the whole process, so later tests would see a value left behind.
    // An unset variable is removed again, not set to an empty text. The checks above are
    // expectations, so a failure there still reaches this point.
    if (savedConfig != nullptr) {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace kelvas::csr
