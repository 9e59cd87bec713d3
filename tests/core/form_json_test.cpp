// SPDX-License-Identifier: Apache-2.0
// The JSON form of the record: escaping both ways and the shape it must have.
#include "core/form_json.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvas {
namespace {

// A JSON array of `count` copies of the JSON string `item` (already quoted).
std::string Array(int count, const std::string& item = "\"\"") {
    std::string out = "[";
    // The comma goes before each item but the first, so a count of 0 gives [] and no trailing
    // comma appears.
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out + "]";
}

TEST(FormJson, EveryFieldRoundTripsThroughTheTextIncludingAwkwardCharacters) {
    CruiseForm form;
    // The fourth text lies on both sides of the refused U+007F: 7E just below and U+0080 just
    // above, and both must pass. The sixth looks like JSON itself and has to stay a string.
    const std::string awkward[] = {
        "plain",
        "quote \" backslash \\ slash /",
        "line\r\nbreak\nand\rmore",
        "\x7E~ \u00A0\u0080",
        "caf\u00E9 \u20AC \U0001F600",
        "{\"p1\": []}",
        "",
    };
    for (int n = 0; n < kRecordFieldCount; ++n) {
        // Seven texts are shared among 227 fields; the appended number makes each one unique, so
        // two swapped fields would show. Position 9 gets the third text with a 9 behind it.
        form.SetText(FieldAtRecordPosition(n), awkward[n % 7] + std::to_string(n));
    }
    std::string json = FormToJson(form, true);
    for (char c : json) {
        // A line feed is allowed as layout between values, while breaks inside strings must be
        // escaped. Without the cast, a signed char would make UTF-8 bytes negative and fail the
        // comparison.
        if (c != '\n') {
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "raw control character";
        }
    }
    FormTexts texts;
    ASSERT_EQ(ParseFormJson(json, texts), "");
    for (int n = 0; n < kRecordFieldCount; ++n) {
        FieldRef f = FieldAtRecordPosition(n);
        EXPECT_EQ(texts.pages[f.page][f.index], form.Text(f)) << n;
    }
}

TEST(FormJson, WritesTheFourArraysAndTheFlag) {
    CruiseForm form;
    form.SetText(kFormId, "A\"\\\n\x01");
    form.SetText(kCountry, "bad \xFF byte");
    std::string json = FormToJson(form, false);
    const std::string head = "{\n  \"p1\": [\"A\\\"\\\\\\n\\u0001\", ";
    EXPECT_EQ(json.substr(0, head.size()), head);
    // EF BF BD is U+FFFD in UTF-8: a byte that is not valid UTF-8 is replaced, which keeps the
    // output readable as JSON.
    EXPECT_NE(json.find("\"bad \xEF\xBF\xBD byte\""), std::string::npos);
    EXPECT_NE(json.find("\n  \"p2\": [\"N\", \"\""), std::string::npos);
    const std::string tail = "],\n  \"warning\": false\n}\n";
    EXPECT_EQ(json.substr(json.size() - tail.size()), tail);
}

// One object a line for a batch, its file named first; the reader takes it
// back as it takes the indented object.
TEST(FormJson, OneLineWithItsFileReadsBackAsTheIndentedObject) {
    CruiseForm form;
    form.SetText(kFormId, "AB");
    form.SetText(kCountry, "line\nbreak");
    const std::string line = FormToJson(form, true, JsonLayout::OneLine, "dir/TLV\"AB\".OUR");
    const std::string head =
        "{\"file\": \"dir/TLV\\\"AB\\\".OUR\", \"p1\": [\"AB\", \"line\\nbreak\", ";
    EXPECT_EQ(line.substr(0, head.size()), head);
    // The first line feed is also the last character, so the break in the country text was escaped
    // and a batch can be split at line ends.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(line.substr(line.size() - 20), "], \"warning\": true}\n");
    FormTexts fromLine, fromIndented;
    ASSERT_EQ(ParseFormJson(line, fromLine), "");
    ASSERT_EQ(ParseFormJson(FormToJson(form, true), fromIndented), "");
    EXPECT_EQ(fromLine.pages, fromIndented.pages);
}

TEST(FormJson, ReadsEscapesAndLeavesMissingPagesEmpty) {
    struct Case {
        const char* escaped;
        std::string text;
    };
    // The surrogate pair D83D DE00 joins, in hexadecimal, to 10000 + (3D << 10) + 200 = 1F600. Hex
    // digits are taken in either case.
    const Case cases[] = {
        {"\\/", "/"},
        {"\\\"\\\\", "\"\\"},
        {"\\n\\r\\u000a\\u000D", "\n\r\n\r"},
        {"\\u00e9\\u20AC", "\u00E9\u20AC"},
        {"\\ud83d\\ude00", "\U0001F600"},
        {"\u00E9 raw", "\u00E9 raw"},
    };
    for (const Case& c : cases) {
        // These 109 strings and the one inserted below make the 110 of page 3. The byte order mark
        // and the white space around the tokens must be accepted.
        std::string json = "\xEF\xBB\xBF { \"p3\" : " + Array(109) + ",\n\t\"warning\":true }";
        json.replace(json.find('[') + 1, 0, "\"" + std::string(c.escaped) + "\",");
        FormTexts texts;
        ASSERT_EQ(ParseFormJson(json, texts), "") << c.escaped;
        EXPECT_EQ(texts.pages[3][0], c.text) << c.escaped;
        EXPECT_EQ(texts.pages[1].size(), 20u);
        EXPECT_EQ(texts.pages[2].size(), 22u);
        EXPECT_EQ(texts.pages[4].size(), 75u);
        EXPECT_EQ(texts.pages[2][0], "") << "a missing page is empty, track chart included";
    }
}

// The form file would hold them as they are: a NUL, an escape character.
TEST(FormJson, ControlCharactersOtherThanLineBreaksAreRefusedRawOrEscaped) {
    struct Case {
        std::string inString;
        const char* says;
    };
    const Case cases[] = {
        {"\\u0000", "U+0000"}, {"\\u001b", "U+001B"}, {"\\u007F", "U+007F"},
        {"\\t", "U+0009"},     {"\\b", "U+0008"},     {"\\f", "U+000C"},
        {"\t", "U+0009"},      {"\x01", "U+0001"},    {"\x7F", "U+007F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        FormTexts texts;
        // Column 12 is where the character or its escape begins: the opening up to the quote fills
        // columns 1 to 9, and ab fills 10 and 11. The array has one string instead of 20, yet the
        // control character is what gets reported.
        EXPECT_EQ(ParseFormJson("{\"p1\": [\"ab" + c.inString + "\"]}", texts),
                  std::string("JSON error at line 1, column 12: control character ") + c.says +
                      " in a string (a form field holds none but line breaks)");
    }
    // What export writes of a form holding one is refused the same way.
    CruiseForm form;
    // The length is passed because a string built from the bare literal would end at the NUL.
    form.SetText(TimeSeriesRow(0).longitude, std::string("nul\0inside", 10));
    FormTexts texts;
    EXPECT_NE(ParseFormJson(FormToJson(form, false), texts).find("control character U+0000"),
              std::string::npos);
}

TEST(FormJson, ApplyingTextsWritesEveryFieldThroughTheRecord) {
    FormTexts texts;
    ASSERT_EQ(ParseFormJson("{\"p1\": " + Array(20, "\"x\"") + "}", texts), "");
    CruiseForm form;
    form.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).description, "old");
    // Applying replaces the record and does not merge: pages 2 to 4 are missing from the JSON, so
    // their empty texts overwrite the track chart's initial N and the old description.
    ApplyFormTexts(texts, form);
    EXPECT_EQ(form.Text(kNarrative), "x");
    EXPECT_EQ(form.Text(kTrackChart), "");
    EXPECT_EQ(form.Text(TimeSeriesRow(kTimeSeriesRowCount - 1).description), "");
}

TEST(FormJson, ErrorsSayWhere) {
    FormTexts texts;
    // Columns count from 1 within the line: two blanks, the key in 3 to 6, the colon in 7, a
    // blank, then the offending 5 in column 9.
    EXPECT_EQ(ParseFormJson("{\n  \"p1\": 5}", texts),
              "JSON error at line 2, column 9: \"p1\" must be an array of 20 strings");
    EXPECT_EQ(ParseFormJson("{\"p1\": [\"a\"", texts),
              "JSON error at end of input: expected ',' or ']'");
}

}  // namespace
}  // namespace kelvas
