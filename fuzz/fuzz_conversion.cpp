// Fuzz target: the conversion's reading loop and record writer on arbitrary
// bytes. An accepted file must be one the form reader reads cleanly with the
// same texts, and its record must have 11 to 52 lines, each ending CR LF, the
// last "*", one line per filled row.
#include <cstdint>
#include <sstream>
#include <string>

#include "convert/exchange_record.h"
#include "convert/form_lines.h"
#include "core/cp1252.h"
#include "core/error_numbers.h"
#include "core/form_file.h"
#include "fuzz_support.h"

namespace kelvas::fuzz {
namespace {

FormReadResult ReadInto(std::string_view bytes, FormLines& lines) {
    std::istringstream in{std::string(bytes)};
    return ReadFormLines(in, lines);
}

int FilledRows(const FormLines& f) {
    int rows = 0;
    for (int r = 0; r < 26; ++r) {
        bool filled = false;
        XX1
        rows += filled;
    }
    for (int r = 0; r < 15; ++r) {
        bool filled = false;
        for (int k = 0; k < 5; ++k) filled = filled || f.P4(5 * r + k) != kNotGiven;
        rows += filled;
    }
    return rows;
}

void CheckRecord(const FormLines& lines) {
    std::string record;
    AppendExchangeRecord(lines, record);
    const std::string bytes = Utf8ToCp1252(record);
    Require(Cp1252ToUtf8(bytes) == record, "record: its text goes into the file unchanged");

    Require(bytes.ends_with("*\r\n"), "record: the last line is \"*\"",
            "  record ends: \"" + Shown(bytes.substr(bytes.size() > 40 ? bytes.size() - 40 : 0)) +
                "\"");
    std::size_t lineCount = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t cr = bytes.find('\r', start);
        Require(cr != std::string::npos && cr + 1 < bytes.size() && bytes[cr + 1] == '\n',
                "record: every line ends with CR LF");
        ++lineCount;
        if (lineCount == 3) {
            Require(cr - start <= 255, "record: the area line holds at most 255 characters");
        }
        start = cr + 2;
    }
    Require(lineCount >= 11 && lineCount <= 52, "record: 11 to 52 lines",
            "  got " + std::to_string(lineCount));
    const std::size_t expected = 11 + static_cast<std::size_t>(FilledRows(lines));
    Require(lineCount == expected, "record: one line per filled row",
            "  expected " + std::to_string(expected) + ", got " + std::to_string(lineCount));
}

void Check(std::string_view bytes) {
    FormLines lines;
    FormReadResult result = ReadInto(bytes, lines);
    Require(result != FormReadResult::Unreadable, "reading loop: a string stream never fails");

    CruiseForm form;
    std::istringstream in{std::string(bytes)};
    ReadResult read = ReadFormFile(in, form);
    if (read.error == kErrInvalidArgument) {
        Require(result == FormReadResult::Incompatible,
                "reading loop: a file Open stops on with error 5 is incompatible");
    }
    if (result != FormReadResult::Compatible) return;

    Require(read.error == 0 && !read.warning && read.fieldsStored == kRecordFieldCount,
            "reading loop: an accepted file is one Open reads without a warning");
    for (int n = 1; n < kEndLinePosition; ++n) {
        const std::string& opened = form.Text(FieldAtRecordPosition(n - 1));
        Require(lines.text[n] == opened, "reading loop: the texts Open reads",
                "  position " + std::to_string(n) + "\n" + Mismatch(opened, lines.text[n]));
    }
    Require(lines.text[0].empty(), "reading loop: position 0 is never filled");

    // Working storage reused from an earlier file must not leak into this one.
    FormLines reused;
    for (std::string& t : reused.text) t = "earlier file";
    reused.text[0].clear();
    Require(ReadInto(bytes, reused) == FormReadResult::Compatible && reused.text == lines.text,
            "reading loop: an accepted file fills every position anew");

    NormaliseFormLines(lines);
    for (int n = 1; n < kEndLinePosition; ++n) {
        Require(lines.text[n].find_first_not_of(' ') != std::string::npos,
                "normalisation: no empty or blank-only text is left");
    }
    CheckRecord(lines);
}

// A form file in the saved layout whose field texts are pieces of the input
// (carriage returns dropped, so that each stays on its line): always
// accepted, so every input reaches the record writer.
std::string FormFileOfPieces(std::string_view input) {
    std::array<std::string, kRecordFieldCount> fields = SplitIntoFields(input);
    auto data = [&](int type, int position) {
        std::string t = " " + std::to_string(type);
        std::string line = t.substr(t.size() - 2) + " ";
        for (char c : fields[position]) {
            if (c != '\r') line += c;
        }
        return line + "\r\n";
    };
    std::string file = " 0 header\r\n99\r\n";
    int position = 0;
    for (int i = 0; i < 20; ++i) file += data(i + 1, position++);
    for (int i = 0; i < 22; ++i) file += data(i < 4 ? 21 + i : 25, position++);
    for (int i = 0; i < 6; ++i) file += data(26 + i, position++);
    for (int r = 0; r < 26; ++r) {
        for (int k = 0; k < 4; ++k) file += data(32 + k, position++);
        file += "99\r\n";
    }
    for (int r = 0; r < 15; ++r) {
        for (int k = 0; k < 5; ++k) file += data(36 + k, position++);
    }
    return file + "41 End of Form\r\n";
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = kelvas::fuzz::AsView(data, size);
    kelvas::fuzz::Check(input);
    const std::string built = kelvas::fuzz::FormFileOfPieces(input);
    kelvas::FormLines lines;
    std::istringstream in(built);
    kelvas::fuzz::Require(kelvas::ReadFormLines(in, lines) == kelvas::FormReadResult::Compatible,
                          "reading loop: a form file in the saved layout is accepted");
    const auto pieces = kelvas::fuzz::SplitIntoFields(input);
    for (int n = 1; n < kelvas::kEndLinePosition; ++n) {
        std::string piece = pieces[n - 1];
        std::erase(piece, '\r');
        const std::string expected = kelvas::Cp1252ToUtf8(piece);
        kelvas::fuzz::Require(lines.text[n] == expected, "reading loop: each field as written",
                              "  position " + std::to_string(n) + "\n" +
                                  kelvas::fuzz::Mismatch(expected, lines.text[n]));
    }
    kelvas::fuzz::Check(built);
    return 0;
}
