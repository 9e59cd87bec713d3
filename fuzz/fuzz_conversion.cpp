// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the conversion's reading and record writer on arbitrary
// bytes. An accepted file must be one Open reads cleanly with the same
// texts, and its record must have 11 to 52 lines, each ending CR LF with no
// other line break, the last "*", one line per filled row.
#include <algorithm>
#include <cstdint>
#include <string>

#include "convert/exchange_record.h"
#include "convert/form_lines.h"
#include "core/cp1252.h"
#include "core/error_numbers.h"
#include "core/form_file.h"
#include "core/text.h"
#include "fuzz_support.h"

namespace kelvas::fuzz {
namespace {

// Runs the conversion on each input twice: first on the raw bytes, then on a form file built from
// them, which must be accepted. For accepted bytes, Check compares the field texts with those
// ReadFormBytes gives, reads the bytes again into used storage, and passes the form to
// CheckRecord, which tests the record's lines against the number of filled rows. Every expectation
// goes through Require. A field counts as filled when its exchange value is not kNotGiven.
bool Filled(const FormFileReader& form, FieldRef field) {
    return ExchangeValue(form.Field(field)) != kNotGiven;
}

// Counts observation and time series rows together. A row adds one however many of its columns are
// filled, and the search within a row stops asking after the first filled field.
int FilledRows(const FormFileReader& form) {
    int rows = 0;
    for (int r = 0; r < kObservationRowCount; ++r) {
        bool filled = false;
        for (FieldRef f : ObservationRow(r).Columns()) filled = filled || Filled(form, f);
        rows += filled;
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        bool filled = false;
        for (FieldRef f : TimeSeriesRow(r).Columns()) filled = filled || Filled(form, f);
        rows += filled;
    }
    return rows;
}

void CheckRecord(const FormFileReader& form) {
    // The buffer starts with 17 bytes of other text because the record is to be appended. Cutting
    // them off afterwards leaves the record alone to be checked.
    std::string bytes = "earlier records\r\n";
    const std::size_t before = bytes.size();
    AppendExchangeRecord(form, bytes);
    bytes.erase(0, before);

    Require(bytes.ends_with("*\r\n"), "record: the last line is \"*\"",
            "  record ends: \"" + Shown(bytes.substr(bytes.size() > 40 ? bytes.size() - 40 : 0)) +
                "\"");
    std::size_t lineCount = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t cr = bytes.find('\r', start);
        Require(cr != std::string::npos && cr + 1 < bytes.size() && bytes[cr + 1] == '\n',
                "record: every line ends with CR LF");
        // The first line feed from `start` must be the one after the CR. In "a\nb\r\n" it is at 1
        // while the CR is at 3, so the check fails.
        Require(bytes.find('\n', start) == cr + 1, "record: no line feed inside a line",
                "  line " + std::to_string(lineCount + 1));
        ++lineCount;
        if (lineCount == 3) {
            // The length leaves out the CR LF, as `cr` is the position of the CR.
            Require(cr - start <= 255, "record: the area line holds at most 255 characters");
        }
        start = cr + 2;
    }
    Require(lineCount >= 11 && lineCount <= 52, "record: 11 to 52 lines",
            "  got " + std::to_string(lineCount));
    // Stricter than the range above: 11 lines are there without any filled row, so 3 filled rows
    // must give exactly 14.
    const std::size_t expected = 11 + static_cast<std::size_t>(FilledRows(form));
    Require(lineCount == expected, "record: one line per filled row",
            "  expected " + std::to_string(expected) + ", got " + std::to_string(lineCount));
}

void Check(std::string_view bytes) {
    FormLines lines;
    FormReadResult result = ReadFormLinesFromBytes(bytes, lines);
    Require(result == FormReadResult::Compatible || result == FormReadResult::Incompatible,
            "reading: bytes in memory are compatible or not, never unreadable");

    CruiseForm form;
    ReadResult read = ReadFormBytes(bytes, form);
    // This holds in one direction only: an incompatible file need not make Open stop with this
    // error.
    if (read.error == kErrInvalidArgument) {
        Require(result == FormReadResult::Incompatible,
                "reading: a file Open stops on with error 5 is incompatible");
    }
    // Rejected bytes have no texts or record to compare, so the checks end here for them.
    if (result != FormReadResult::Compatible) return;

    Require(read.error == 0 && !read.warning && read.fieldsStored == kRecordFieldCount,
            "reading: an accepted file is one Open reads without a warning");
    for (int n = 0; n < kRecordFieldCount; ++n) {
        // The conversion writes a lone line feed as the blank Save writes.
        const std::string opened = LineBreaksToBlanks(form.Text(FieldAtRecordPosition(n)));
        // The conversion keeps its fields in code page 1252, so they are turned into UTF-8 before
        // the comparison.
        const std::string converted = Cp1252ToUtf8(lines.form.FieldAt(n));
        Require(converted == opened, "reading: the texts Open reads",
                "  position " + std::to_string(n) + "\n" + Mismatch(opened, converted));
    }

    // Working storage reused from an earlier file must not leak into this one.
    FormLines reused;
    // This read only fills the storage with leftovers, so its result is not looked at.
    ReadFormLinesFromBytes(std::string(300, '\r') + " 1 earlier file\r\n", reused);
    Require(ReadFormLinesFromBytes(bytes, reused) == FormReadResult::Compatible,
            "reading: the same file in reused storage is compatible too");
    for (int n = 0; n < kRecordFieldCount; ++n) {
        // Both sides come from the same reader, so the stored bytes are compared without
        // conversion.
        Require(reused.form.FieldAt(n) == lines.form.FieldAt(n),
                "reading: an accepted file fills every position anew",
                "  position " + std::to_string(n));
    }
    CheckRecord(lines.form);
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = kelvas::fuzz::AsView(data, size);
    kelvas::fuzz::Check(input);
    // Arbitrary bytes are seldom a valid form, so the same input is also cut into fields and laid
    // out as a saved file.
    const std::string built = kelvas::fuzz::FormFileOfPieces(input);
    kelvas::FormLines lines;
    kelvas::fuzz::Require(
        kelvas::ReadFormLinesFromBytes(built, lines) == kelvas::FormReadResult::Compatible,
        "reading: a form file in the saved layout is accepted");
    const auto pieces = kelvas::fuzz::SplitIntoFields(input);
    for (int n = 0; n < kelvas::kRecordFieldCount; ++n) {
        std::string expected = pieces[n];
        // Carriage returns vanish and line feeds become blanks, so a piece "a\r\nb" is expected as
        // "a b".
        std::erase(expected, '\r');
        std::replace(expected.begin(), expected.end(), '\n', ' ');
        kelvas::fuzz::Require(lines.form.FieldAt(n) == expected, "reading: each field as written",
                              "  position " + std::to_string(n) + "\n" +
                                  kelvas::fuzz::Mismatch(expected, lines.form.FieldAt(n)));
    }
    // The built file was accepted above, so this call goes through to the record checks even when
    // the raw input was rejected.
    kelvas::fuzz::Check(built);
    return 0;
}
