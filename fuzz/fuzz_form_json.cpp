// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the JSON reader of kelvas-cli import on arbitrary bytes. What
// it accepts, printed again, parses to the same texts; what it refuses gets a
// one-line message; any record printed as JSON parses back, unless it holds a
// control character other than a line break, which the reader refuses.
#include <cstdint>
#include <string>

#include "core/form_json.h"
#include "fuzz_support.h"

namespace kelvas::fuzz {
namespace {

// A text as the JSON writer keeps it: malformed bytes become U+FFFD.
std::string WithReplacementChars(std::string_view s) {
    std::string out;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t c = 0;
        std::size_t len = DecodeUtf8(s, pos, c);
        // Length 0 marks a malformed byte. Stepping over just that one gives each bad byte its own
        // U+FFFD and keeps the loop moving: "A", FF, FE, "B" becomes "A", two U+FFFD, "B".
        if (len == 0) {
            AppendUtf8(out, 0xFFFD);
            ++pos;
        } else {
            out.append(s.substr(pos, len));
            pos += len;
        }
    }
    return out;
}

// Control characters other than line breaks, which import refuses.
bool HasRefusedControl(const FormTexts& texts) {
    for (int page = 1; page <= kPageCount; ++page) {
        for (const std::string& t : texts.pages[page]) {
            // With a signed char, the bytes of multi-byte characters would be negative and pass
            // for control characters below 0x20.
            for (unsigned char c : t) {
                // A tab, 0x09, counts as refused as well.
                if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F) return true;
            }
        }
    }
    return false;
}

void RequireSameTexts(const FormTexts& a, const FormTexts& b, const char* property) {
    for (int page = 1; page <= kPageCount; ++page) {
        // The sizes are compared before the texts because the loop below indexes both pages up to
        // the expected count.
        Require(a.pages[page].size() == static_cast<std::size_t>(kPageFieldCount[page]) &&
                    b.pages[page].size() == a.pages[page].size(),
                property, "  page " + std::to_string(page) + " has the wrong number of texts");
        for (int i = 0; i < kPageFieldCount[page]; ++i) {
            Require(a.pages[page][i] == b.pages[page][i], property,
                    "  p" + std::to_string(page) + "(" + std::to_string(i) + ")\n" +
                        Mismatch(a.pages[page][i], b.pages[page][i]));
        }
    }
}

void CheckParse(std::string_view json) {
    FormTexts texts;
    const std::string problem = ParseFormJson(json, texts);
    // An empty message means the text was accepted; anything else is the reason for refusal.
    if (!problem.empty()) {
        Require(problem.starts_with("JSON ") && problem.find_first_of("\r\n") == std::string::npos,
                "parse: a refusal is one line saying it is about the JSON", Shown(problem));
        Require(IsValidUtf8(problem), "parse: the message is well-formed UTF-8", Shown(problem));
        return;
    }
    for (int page = 1; page <= kPageCount; ++page) {
        for (const std::string& t : texts.pages[page]) {
            Require(IsValidUtf8(t), "parse: every accepted text is well-formed UTF-8", Shown(t));
        }
    }
    Require(!HasRefusedControl(texts), "parse: no accepted text holds a control character");
    CruiseForm form;
    // The texts pass through a CruiseForm before printing, so a loss while applying them shows up
    // in the comparison as well.
    ApplyFormTexts(texts, form);
    const std::string printed = FormToJson(form, false);
    FormTexts again;
    const std::string reparsed = ParseFormJson(printed, again);
    Require(reparsed.empty(), "round trip: printed JSON parses", reparsed);
    RequireSameTexts(texts, again, "round trip: parse, print, parse gives the same texts");
    CruiseForm second;
    ApplyFormTexts(again, second);
    Require(FormToJson(second, false) == printed, "round trip: printing is stable");
}

void CheckPrint(std::string_view input) {
    // Unlike the form file's round trip, the fields are not made well-formed first, so malformed
    // bytes reach the JSON writer.
    std::array<std::string, kRecordFieldCount> fields = SplitIntoFields(input);
    CruiseForm form;
    FormTexts expected;
    for (int page = 1; page <= kPageCount; ++page)
        expected.pages[page].resize(kPageFieldCount[page]);
    for (int n = 0; n < kRecordFieldCount; ++n) {
        FieldRef f = FieldAtRecordPosition(n);
        form.SetText(f, fields[n]);
        // Read back from the form, not taken from the input, so the expectation starts from the
        // text the form really holds.
        expected.pages[f.page][f.index] = WithReplacementChars(form.Text(f));
    }
    // The lowest bit of the first byte picks the flag, so both values get tried: "a" (0x61) sets
    // it, "b" (0x62) does not. Empty input leaves it false.
    const bool warning = !input.empty() && (input[0] & 1);
    const std::string printed = FormToJson(form, warning);
    FormTexts parsed;
    const std::string problem = ParseFormJson(printed, parsed);
    // Decided on the replaced texts, which is enough: the bytes of U+FFFD are all above 0x7F, so
    // replacement neither adds nor hides a control character.
    if (HasRefusedControl(expected)) {
        Require(problem.find("control character") != std::string::npos,
                "print: a record with a control character is refused on reading", problem);
        return;
    }
    Require(problem.empty(), "print: the JSON of any other record parses", problem);
    RequireSameTexts(expected, parsed, "print: the texts come back, bad bytes as U+FFFD");
    // The search depends on the writer's exact spacing after the colon. A field that contains the
    // same words cannot match, because quotes inside a JSON string are escaped.
    Require(printed.find(warning ? "\"warning\": true" : "\"warning\": false") != std::string::npos,
            "print: the warning flag is written");
}

}  // namespace
}  // namespace kelvas::fuzz

// Each input serves twice, first as JSON text to parse and then as field texts to print, so
// neither check depends on the other's result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = kelvas::fuzz::AsView(data, size);
    kelvas::fuzz::CheckParse(input);
    kelvas::fuzz::CheckPrint(input);
    return 0;
}
