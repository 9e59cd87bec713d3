// SPDX-License-Identifier: Apache-2.0
// JSON form of the record: a writer and a strict reader of just that shape.
#include "core/form_json.h"

#include <cstdio>
#include <string>

#include "core/json_string.h"
#include "core/utf8_codec.h"

namespace kelvas {
namespace {

// Turns the record into a JSON object and back. Writing goes straight from the form to a string;
// reading takes two steps, ParseFormJson filling a FormTexts and ApplyFormTexts storing it, so bad
// input is found before the form is touched. A failed parse can leave the texts half filled, so
// they count only when the returned message is empty. The parser's methods share one position and
// one error text: each step that fails sets the error and returns false, and its callers return at
// once. Keys are indexed by page number, which starts at 1, hence the empty first entry.
constexpr const char* kPageKeys[] = {"", "p1", "p2", "p3", "p4"};

// Form fields hold text. Line breaks are written as blanks by the form file;
// any other control character (a NUL, an escape) would go into the file as
// it is, where no form should have it.
bool IsRefusedControl(char32_t c) {
    return (c < 0x20 && c != '\r' && c != '\n') || c == 0x7F;
}

// A reader for exactly the form's shape. It never recurses: a nested value
// where a string or flag belongs is a type error, so no input can drive it
// deep.
class FormJsonParser {
  public:
    // Both arguments are kept by reference or view, so they must outlive the parser.
    FormJsonParser(std::string_view json, FormTexts& texts) : s_(json), texts_(texts) {}

    std::string Run() {
        if (s_.size() > kMaxFormJsonBytes) return FormJsonTooLargeText();
        // Sizing each page up front gives a missing page its empty texts and lets ParsePage store
        // by index.
        for (int page = 1; page <= kPageCount; ++page) {
            texts_.pages[page].assign(kPageFieldCount[page], std::string());
        }
        // A UTF-8 byte order mark is stepped over but still counts in reported columns: the first
        // character after it is column 4.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!ParseObject()) return error_;
        SkipBlanks();
        if (pos_ != s_.size()) {
            Fail("unexpected characters after the JSON object");
            return error_;
        }
        return "";
    }

  private:
    bool ParseObject() {
        SkipBlanks();
        if (!Expect('{', "a JSON object")) return false;
        SkipBlanks();
        // An empty object is accepted and leaves every text empty.
        if (Peek('}')) return Take();
        std::array<bool, kPageCount + 1> seenPage{};
        bool seenWarning = false, seenFile = false;
        while (true) {
            SkipBlanks();
            // Remembered so that a duplicate or unknown key is reported where it starts, not after
            // it.
            std::size_t keyPos = pos_;
            std::string key;
            if (!Peek('"')) return Fail("expected a key in double quotes");
            if (!ParseString(key)) return false;
            SkipBlanks();
            if (!Expect(':', "':' after the key")) return false;
            SkipBlanks();
            int page = PageOfKey(key);
            if (page != 0) {
                if (seenPage[page]) return FailAt(keyPos, "duplicate key \"" + key + "\"");
                seenPage[page] = true;
                if (!ParsePage(page)) return false;
            } else if (key == "warning") {
                if (seenWarning) return FailAt(keyPos, "duplicate key \"warning\"");
                seenWarning = true;
                if (!ParseFlag()) return false;
            } else if (key == "file") {
                if (seenFile) return FailAt(keyPos, "duplicate key \"file\"");
                seenFile = true;
                std::string name;
                if (!Peek('"')) return Fail("\"file\" must be a string");
                if (!ParseString(name)) return false;
            } else {
                std::string shown;
                // The key comes from the input, so it is cut to 40 bytes and quoted as JSON, which
                // keeps the message short and on one line.
                AppendJsonString(shown, key.substr(0, 40));
                return FailAt(
                    keyPos,
                    "unknown key " + shown +
                        " (expected \"p1\", \"p2\", \"p3\", \"p4\", \"warning\" or \"file\")");
            }
            SkipBlanks();
            // After a comma the loop demands another key, so a trailing comma as in {"warning":
            // true,} is an error.
            if (Peek(',')) {
                Take();
                continue;
            }
            return Expect('}', "',' or '}'");
        }
    }

    // The search starts at 1, so an empty key does not match the filler entry; 0 means no page.
    static int PageOfKey(const std::string& key) {
        for (int page = 1; page <= kPageCount; ++page) {
            if (key == kPageKeys[page]) return page;
        }
        return 0;
    }

    bool ParsePage(int page) {
        const std::string name = std::string("\"") + kPageKeys[page] + "\"";
        const std::size_t count = static_cast<std::size_t>(kPageFieldCount[page]);
        const std::string shape =
            name + " must be an array of " + std::to_string(count) + " strings";
        if (!Peek('[')) return Fail(shape);
        Take();
        std::vector<std::string>& texts = texts_.pages[page];
        std::size_t n = 0;
        SkipBlanks();
        if (Peek(']')) {
            Take();
        } else {
            while (true) {
                SkipBlanks();
                // Tested before the element is parsed, as texts has exactly count entries and
                // texts[n] would run past its end.
                if (n == count) return Fail(shape + ", found more");
                if (!Peek('"')) {
                    return Fail(name + " element " + std::to_string(n) + " must be a string");
                }
                if (!ParseString(texts[n])) return false;
                ++n;
                SkipBlanks();
                if (Peek(',')) {
                    Take();
                    continue;
                }
                if (!Expect(']', "',' or ']'")) return false;
                break;
            }
        }
        // Catches short arrays, the empty one included: [] for p1 ends in "found 0".
        if (n != count) return Fail(shape + ", found " + std::to_string(n));
        return true;
    }

    bool ParseFlag() {
        // Only the word itself is matched; in "truex" the x is left for ParseObject, which then
        // fails for want of a comma or brace. The value is not kept.
        for (std::string_view word : {std::string_view("true"), std::string_view("false")}) {
            if (s_.substr(pos_, word.size()) == word) {
                pos_ += word.size();
                return true;
            }
        }
        return Fail("\"warning\" must be true or false");
    }

    // The caller must have seen the opening quote with Peek, as it is skipped unchecked. An
    // unterminated string is reported at that quote rather than at the end of input.
    bool ParseString(std::string& out) {
        std::size_t start = pos_;
        Take();  // the opening quote
        out.clear();
        while (true) {
            if (pos_ >= s_.size()) return FailAt(start, "unterminated string");
            unsigned char c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!ParseEscape(out)) return false;
                continue;
            }
            // A line break inside a field must be written as \n or \r.
            if (c == '\r' || c == '\n') {
                return Fail("control character in a string (write it as an escape)");
            }
            char32_t ch = 0;
            std::size_t len = DecodeUtf8(s_, pos_, ch);
            if (len == 0) return Fail("invalid UTF-8 in a string");
            if (IsRefusedControl(ch)) return FailControl(pos_, ch);
            // The checked bytes are copied as they stand, so nothing is encoded again.
            out.append(s_.substr(pos_, len));
            pos_ += len;
        }
    }

    // Errors point at the backslash, even when the fault lies in the second half of a surrogate
    // pair.
    bool ParseEscape(std::string& out) {
        std::size_t escapePos = pos_;
        ++pos_;  // the backslash
        if (pos_ >= s_.size()) return FailAt(escapePos, "unterminated string");
        char e = s_[pos_++];
        switch (e) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                return FailControl(escapePos, '\b');
            case 'f':
                return FailControl(escapePos, '\f');
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                return FailControl(escapePos, '\t');
            case 'u':
                break;
            default:
                return FailAt(escapePos, "invalid escape in a string");
        }
        char32_t unit = 0;
        if (!ParseHex4(escapePos, unit)) return false;
        // A low surrogate is valid only after a high one, whose branch below reads it, so one met
        // here stands alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return FailAt(escapePos, "unpaired surrogate \\u escape");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (s_.substr(pos_, 2) != "\\u")
                return FailAt(escapePos, "unpaired surrogate \\u escape");
            pos_ += 2;
            char32_t low = 0;
            if (!ParseHex4(escapePos, low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) {
                return FailAt(escapePos, "unpaired surrogate \\u escape");
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        if (IsRefusedControl(unit)) return FailControl(escapePos, unit);
        AppendUtf8(out, unit);
        return true;
    }

    // Takes exactly four digits in either case, so "00e9" gives 0xE9 and a fifth digit would be
    // plain text.
    bool ParseHex4(std::size_t escapePos, char32_t& value) {
        value = 0;
        for (int k = 0; k < 4; ++k) {
            if (pos_ >= s_.size()) return FailAt(escapePos, "\\u needs four hex digits");
            char h = s_[pos_++];
            int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
            if (digit < 0) return FailAt(escapePos, "\\u needs four hex digits");
            value = value * 16 + static_cast<char32_t>(digit);
        }
        return true;
    }

    void SkipBlanks() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) {
            ++pos_;
        }
    }

    bool Peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    // Does not check for the end, so call it only after Peek. The constant true lets callers write
    // "return Take()".
    bool Take() {
        ++pos_;
        return true;
    }

    bool Expect(char c, const std::string& what) {
        if (Peek(c)) return Take();
        return Fail("expected " + what);
    }

    bool Fail(const std::string& message) { return FailAt(pos_, message); }

    bool FailControl(std::size_t at, char32_t c) {
        // Callers pass only codes up to 0x7F, so the text is six characters, such as "U+0009", and
        // fits with its terminator.
        char code[8];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return FailAt(at, std::string("control character ") + code +
                              " in a string (a form field holds none but line breaks)");
    }

    bool FailAt(std::size_t at, const std::string& message) {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        if (at >= s_.size()) {
            error_ = "JSON error at end of input: " + message;
        } else {
            error_ = "JSON error at line " + std::to_string(line) + ", column " +
                     std::to_string(column) + ": " + message;
        }
        return false;
    }

    std::string_view s_;
    // Never goes beyond s_.size(); substr would throw if it did.
    std::size_t pos_ = 0;
    FormTexts& texts_;
    std::string error_;
};

}  // namespace

std::string FormToJson(const CruiseForm& form, bool warning, JsonLayout layout,
                       std::string_view file) {
    const bool indented = layout == JsonLayout::Indented;
    // Between the opening brace and a key, and between a value and the next.
    const char* const first = indented ? "{\n  " : "{";
    const char* const next = indented ? ",\n  " : ", ";
    std::string out = first;
    // Written only when given, and ParseFormJson accepts the key, so a batch object reads back
    // too.
    if (!file.empty()) {
        out += "\"file\": ";
        AppendJsonString(out, file);
        out += next;
    }
    for (int page = 1; page <= kPageCount; ++page) {
        out += "\"";
        out += kPageKeys[page];
        out += "\": [";
        for (int i = 0; i < kPageFieldCount[page]; ++i) {
            if (i > 0) out += ", ";
            AppendJsonString(out, form.Text({page, i}));
        }
        out += "]";
        // No check for the last page is needed, since the warning flag always follows.
        out += next;
    }
    out += warning ? "\"warning\": true" : "\"warning\": false";
    out += indented ? "\n}\n" : "}\n";
    return out;
}

std::string FormJsonTooLargeText() {
    return "JSON input too large (more than " + std::to_string(kMaxFormJsonBytes) + " bytes)";
}

std::string ParseFormJson(std::string_view json, FormTexts& texts) {
    return FormJsonParser(json, texts).Run();
}

// Fields without a text are set to empty rather than skipped, so nothing of the former form is
// left out of the overwriting. A FormTexts that was never parsed into therefore passes an empty
// text for every field.
void ApplyFormTexts(const FormTexts& texts, CruiseForm& form) {
    for (int page = 1; page <= kPageCount; ++page) {
        for (int i = 0; i < kPageFieldCount[page]; ++i) {
            const std::vector<std::string>& pageTexts = texts.pages[page];
            form.SetText({page, i}, i < static_cast<int>(pageTexts.size()) ? pageTexts[i] : "");
        }
    }
}

}  // namespace kelvas
