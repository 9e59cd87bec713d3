// SPDX-License-Identifier: Apache-2.0
// The settings file: the example reads, and every fault names its key.
#include "csr/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace kelvas::csr {
namespace {

constexpr const char* kGood = R"({
  "centre": {"name": "ORVIK", "edmo": 1234, "country": "DE", "email": "c@orvik.example.org"},
  "local_id_prefix": "ORVIK", "platform_class": "31", "licence": "LS",
  "parties": [{"text": "Marine Institute", "edmo": 2, "email": "data@marine.example.org"}]
})";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(Settings, TheExampleFileReads) {
    CsrSettings s;
    ASSERT_EQ(LoadSettings(std::string(KELVAS_SOURCE_DIR) + "/docs/example/csr-settings.json", s),
              "");
    EXPECT_EQ(s.centre.edmo, 1234);
    EXPECT_EQ(s.centre.country, "DE");
    EXPECT_EQ(s.centre.city, "Orvik");
    EXPECT_EQ(s.localIdPrefix, "ORVIK");
    EXPECT_EQ(s.platformClass, "31");
    EXPECT_EQ(s.licence, "LS");
    ASSERT_EQ(s.parties.size(), 1u);
    EXPECT_EQ(FindParty(s, " MARINE institute "), &s.parties[0]);
    EXPECT_EQ(FindParty(s, "Marine"), nullptr);
    EXPECT_EQ(FindParty(s, ""), nullptr);
}

TEST(Settings, EveryFaultNamesTheFileAndTheKey) {
    struct Case {
        std::string json;
        const char* message;
    };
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
                 R"([{"text": "Marine Institute", "edmo": 3, "email": "x"}, {"text")"),
         "f.json: key \"parties[1].text\" repeats the text \"Marine Institute\" of an earlier "
         "party"},
        {Replace(kGood, R"("parties": [)", R"("parties": 5, "x": [)"),
         "f.json: key \"parties\" must be a list [ ... ]"},
        {"[1, 2]", "f.json: must hold one JSON object { ... }"},
    };
    for (const Case& c : cases) {
        CsrSettings s;
        EXPECT_EQ(ParseSettings(c.json, "f.json", s), c.message);
    }
}

TEST(Settings, BrokenJsonAndMissingFilesSaySo) {
    CsrSettings s;
    std::string broken = ParseSettings("{\"centre\": {", "f.json", s);
    EXPECT_EQ(broken.rfind("f.json: not valid JSON: ", 0), 0u) << broken;
    testing::TempDir dir;
    EXPECT_EQ(LoadSettings(dir.File("none.json"), s),
              dir.File("none.json") + ": the settings file cannot be opened");
    EXPECT_EQ(LoadSettings(dir.Path().string(), s),
              dir.Path().string() + ": is a directory, not a settings file");
}

TEST(Settings, TheWindowsFileLiesUnderTheXdgConfigFolder) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string config = savedConfig != nullptr ? savedConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-test", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/etc/xdg-test/kelvas/csr-settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    EXPECT_EQ(DefaultSettingsPath(),
              std::string(home != nullptr ? home : "") + "/.config/kelvas/csr-settings.json");
    if (savedConfig != nullptr) {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace kelvas::csr
