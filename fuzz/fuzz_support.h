// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the fuzz targets share: a check that aborts with a readable message,
// so that libFuzzer keeps the input, and the ways inputs become field texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/cruise_form.h"
#include "core/utf8_codec.h"

namespace kelvas::fuzz {

// Shows a text with its control and non-ASCII bytes escaped, cut to a length
// a terminal can take.
inline std::string Shown(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, 400)) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (text.size() > 400) out += "...";
    return out;
}

[[noreturn]] inline void Fail(const char* property, const std::string& details) {
    std::fprintf(stderr, "\nPROPERTY FAILED: %s\n%s\n", property, details.c_str());
    std::abort();
}

inline void Require(bool holds, const char* property, const std::string& details = {}) {
    if (!holds) Fail(property, details);
}

inline std::string Mismatch(std::string_view expected, std::string_view actual) {
    return "  expected: \"" + Shown(expected) + "\"\n  actual:   \"" + Shown(actual) + "\"";
}

inline bool IsValidUtf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t c = 0;
        std::size_t len = DecodeUtf8(s, pos, c);
        if (len == 0) return false;
        pos += len;
    }
    return true;
}

// The text well-formed, as the program's own texts always are: every byte
// that does not start a well-formed UTF-8 character becomes the character of
// that byte's value (U+0080 to U+00FF).
inline std::string WellFormed(std::string_view s) {
    std::string out;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t c = 0;
        std::size_t len = DecodeUtf8(s, pos, c);
        if (len == 0) {
            AppendUtf8(out, static_cast<unsigned char>(s[pos]));
            ++pos;
        } else {
            out.append(s.substr(pos, len));
            pos += len;
        }
    }
    return out;
}

// Every field's text by record position, cut from the input at each 0xFE
// byte (a byte that never occurs in well-formed UTF-8); fields beyond the
// pieces stay empty.
inline std::array<std::string, kRecordFieldCount> SplitIntoFields(std::string_view input) {
    std::array<std::string, kRecordFieldCount> fields;
    std::size_t n = 0;
    for (char c : input) {
        if (c == '\xFE') {
            if (++n == fields.size()) break;
        } else {
            fields[n] += c;
        }
    }
    return fields;
}

// A form file in the saved layout whose field texts are pieces of the input
// (carriage returns dropped, so that each stays on its line): always
// accepted, so every input reaches the record writer. Windows-1252 bytes.
inline std::string FormFileOfPieces(std::string_view input) {
    const std::array<std::string, kRecordFieldCount> fields = SplitIntoFields(input);
    auto data = [&](FieldRef field) {
        std::string t = " " + std::to_string(RecordTypeOf(field));
        std::string line = t.substr(t.size() - 2) + " ";
        for (char c : fields[RecordPositionOf(field)]) {
            if (c != '\r') line += c;
        }
        return line + "\r\n";
    };
    std::string file = " 0 header\r\n99\r\n";
    for (int n = 0; n < kRecordFieldCount; ++n) {
        const FieldRef field = FieldAtRecordPosition(n);
        file += data(field);
        const std::optional<int> row = ObservationRowOf(field);
        if (row && ObservationRow(*row).description == field) file += "99\r\n";
    }
    return file + "41 End of Form\r\n";
}

inline std::string_view AsView(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kelvas::fuzz
