// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the form file reader on arbitrary bytes, checked against a
// model of the reading rules written from the rules themselves, and the writer, whose file must
// read back as the same fields (line breaks as blanks, text cut to Windows-1252).
#include <cerrno>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "core/cp1252.h"
#include "core/error_numbers.h"
#include "core/form_file.h"
#include "fuzz_support.h"

namespace kelvas::fuzz {
namespace {

// What reading a file into a fresh record gives by the rules.
struct ModelRead {
    std::array<std::string, kRecordFieldCount> fields;
    int error = 0;
    bool warning = false;
    int stored = 0;
};

// Lines end at a carriage return; a line feed right after one belongs to it.
std::vector<std::string> SplitAtCarriageReturns(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            line += bytes[i];
            continue;
        }
        lines.push_back(std::exchange(line, {}));
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool IsSkipped(std::string_view line) {
    return line.substr(0, 2) == " 0" || line.substr(0, 2) == "99";
}

// A data line without its record type and the blank after it.
std::string Cut(std::string_view line) {
    return line.size() <= 3 ? std::string() : std::string(line.substr(3));
}

// The rules stated over the whole list of lines, not as the reader's loop:
// the data lines are those neither header nor separator; the fields are the
// data lines before the first one that has no record position left or is
// too short to cut; the line that decides the warning is that first one, or,
// when the file ran out first, the file's last line as reading left it.
ModelRead ReadAsTheRulesSay(std::string_view bytes) {
    ModelRead m;
    for (const FieldPreset& preset : kFieldPresets) {
        m.fields[RecordPositionOf(preset.field)] = preset.text;
    }
    const std::vector<std::string> lines = SplitAtCarriageReturns(bytes);
    std::vector<std::size_t> data;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsSkipped(lines[i])) data.push_back(i);
    }
    std::size_t k = 0;
    while (k < data.size() && k < kRecordFieldCount && lines[data[k]].size() >= 2) ++k;
    const bool stopped = k < data.size();
    const std::size_t linesRead = stopped ? data[k] + 1 : lines.size();
    for (std::size_t i = 0; i < linesRead; ++i) {
        if (lines[i].size() > kMaxFormLineBytes) {
            m.error = kErrPathFileAccess;
            return m;
        }
    }
    for (std::size_t j = 0; j < k; ++j) m.fields[j] = Cp1252ToUtf8(Cut(lines[data[j]]));
    m.stored = static_cast<int>(k);
    if (stopped && k < kRecordFieldCount) {
        m.error = kErrInvalidArgument;
        return m;
    }
    std::string last;
    if (stopped) {
        last = lines[data[k]];
    } else if (!lines.empty()) {
        last = IsSkipped(lines.back()) ? lines.back() : Cut(lines.back());
    }
    m.warning = last.substr(0, 2) != "41";
    return m;
}

void CheckReader(std::string_view bytes) {
    CruiseForm form;
    ReadResult result = ReadFormBytes(bytes, form);
    ModelRead model = ReadAsTheRulesSay(bytes);
    Require(result.error == model.error, "reader: error number as the rules say",
            "  expected " + std::to_string(model.error) + ", got " + std::to_string(result.error));
    Require(result.fieldsStored == model.stored, "reader: number of fields stored",
            "  expected " + std::to_string(model.stored) + ", got " +
                std::to_string(result.fieldsStored));
    if (result.error == 0) {
        Require(result.warning == model.warning, "reader: format warning as the rules say");
    }
    for (int n = 0; n < kRecordFieldCount; ++n) {
        const std::string& text = form.Text(FieldAtRecordPosition(n));
        Require(text == model.fields[n], "reader: field text as the rules say",
                "  record position " + std::to_string(n) + "\n" + Mismatch(model.fields[n], text));
    }
}

constexpr int kSeparator = -1;

// The record types of the form file's lines in their order, kSeparator for a
// separator: the groups of the record, each closed by a separator line.
std::vector<int> LineTypes() {
    std::vector<int> types = {kHeaderRecordType, kHeaderRecordType, kHeaderRecordType, kSeparator};
    auto add = [&types](FieldRef f) { types.push_back(RecordTypeOf(f)); };
    for (int n = 0; n < RecordPositionOf(AreaSlot(0)); ++n) add(FieldAtRecordPosition(n));
    types.push_back(kSeparator);
    for (int j = 0; j < kAreaSlotCount; ++j) add(AreaSlot(j));
    types.push_back(kSeparator);
    for (int k = 0; k < kEnquiryAddressCount; ++k) add(EnquiryAddress(k));
    types.push_back(kSeparator);
    for (int r = 0; r < kObservationRowCount; ++r) {
        for (FieldRef f : ObservationRow(r).Columns()) add(f);
        types.push_back(kSeparator);
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        for (FieldRef f : TimeSeriesRow(r).Columns()) add(f);
        types.push_back(kSeparator);
    }
    types.push_back(kEndRecordType);
    return types;
}

std::string TypeText(int type) {
    std::string t = " " + std::to_string(type);
    return t.substr(t.size() - 2);
}

bool IsPage4Rp(int position) {
    const FieldRef f = FieldAtRecordPosition(position);
    const std::optional<int> row = TimeSeriesRowOf(f);
    return row && TimeSeriesRow(*row).rp == f;
}

// The code points Windows-1252 holds, as the decoder gives them.
const std::set<char32_t>& Representable() {
    static const std::set<char32_t> chars = [] {
        std::set<char32_t> s;
        for (int b = 0; b < 256; ++b) {
            std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
            char32_t c = 0;
            DecodeUtf8(utf8, 0, c);
            s.insert(c);
        }
        return s;
    }();
    return chars;
}

// What a well-formed text reads back as: a page-4 RP field cut to three
// characters, each line break one blank, a character Windows-1252 lacks "?".
std::string ExpectedAfterRoundTrip(std::string_view text, bool page4Rp) {
    std::vector<char32_t> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        pos += DecodeUtf8(text, pos, c);
        chars.push_back(c);
    }
    if (page4Rp && chars.size() > 3) chars.resize(3);
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
            out += ' ';
        } else if (Representable().count(c)) {
            AppendUtf8(out, c);
        } else {
            out += '?';
        }
    }
    return out;
}

void CheckFileLayout(const std::string& file, const CruiseForm& form) {
    static const std::vector<int> types = LineTypes();
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        std::size_t end = file.find("\r\n", pos);
        Require(end != std::string::npos, "writer: every line ends with CR LF");
        lines.push_back(file.substr(pos, end - pos));
        pos = end + 2;
    }
    Require(lines.size() == types.size(), "writer: one line for each of the layout",
            "  expected " + std::to_string(types.size()) + ", got " + std::to_string(lines.size()));
    int position = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        Require(line.find_first_of("\r\n") == std::string::npos,
                "writer: no CR or LF inside a line", "  line " + std::to_string(i + 1));
        if (types[i] == kSeparator) {
            Require(line == "99", "writer: separator line", "  line " + std::to_string(i + 1));
            continue;
        }
        Require(line.substr(0, 3) == TypeText(types[i]) + " ", "writer: record type of the line",
                "  line " + std::to_string(i + 1) + ": \"" + Shown(line) + "\"");
        if (types[i] == kHeaderRecordType || types[i] == kEndRecordType) continue;
        std::string expected = Utf8ToCp1252(ExpectedAfterRoundTrip(
            form.Text(FieldAtRecordPosition(position)), IsPage4Rp(position)));
        Require(line.substr(3) == expected, "writer: field text of the line",
                "  line " + std::to_string(i + 1) + "\n" + Mismatch(expected, line.substr(3)));
        ++position;
    }
    Require(lines.back() == "41 End of Form", "writer: end line");
}

// Accepts `limit` bytes, then fails as a full disk does.
class FullDiskBuf : public std::streambuf {
  public:
    explicit FullDiskBuf(std::size_t limit) : limit_(limit) {}
    std::string accepted;

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::size_t room = limit_ - accepted.size();
        std::size_t take = std::min<std::size_t>(room, static_cast<std::size_t>(n));
        accepted.append(s, take);
        if (take < static_cast<std::size_t>(n)) errno = ENOSPC;
        return static_cast<std::streamsize>(take);
    }
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }

  private:
    std::size_t limit_;
};

void FillForm(CruiseForm& form, const std::array<std::string, kRecordFieldCount>& texts) {
    for (int n = 0; n < kRecordFieldCount; ++n) form.SetText(FieldAtRecordPosition(n), texts[n]);
}

void CheckRoundTrip(std::string_view input) {
    std::array<std::string, kRecordFieldCount> texts = SplitIntoFields(input);
    for (std::string& t : texts) t = WellFormed(t);

    CruiseForm form;
    FillForm(form, texts);
    CutTimeSeriesCodes(form);  // as Save does before it writes
    std::ostringstream out;
    Require(WriteFormFile(out, form) == 0, "writer: a stream that takes everything succeeds");
    const std::string file = out.str();
    {
        CruiseForm original;
        FillForm(original, texts);
        CheckFileLayout(file, original);
    }
    // The page keeps the cut text as typed, line breaks and all.
    for (int n = 0; n < kRecordFieldCount; ++n) {
        if (!IsPage4Rp(n)) continue;
        const std::string& typed = texts[n];
        std::size_t bytes = 0;
        for (int k = 0; k < 3 && bytes < typed.size(); ++k) {
            char32_t c = 0;
            bytes += DecodeUtf8(typed, bytes, c);
        }
        const std::string& kept = form.Text(FieldAtRecordPosition(n));
        Require(kept == typed.substr(0, bytes), "writer: page-4 RP field cut to three characters",
                Mismatch(typed.substr(0, bytes), kept));
    }

    CruiseForm back;
    ReadResult result = ReadFormBytes(file, back);
    Require(result.error == 0 && !result.warning && result.fieldsStored == kRecordFieldCount,
            "round trip: a written file reads cleanly");
    for (int n = 0; n < kRecordFieldCount; ++n) {
        std::string expected = ExpectedAfterRoundTrip(texts[n], IsPage4Rp(n));
        const std::string& actual = back.Text(FieldAtRecordPosition(n));
        Require(actual == expected, "round trip: field reads back as written",
                "  record position " + std::to_string(n) + "\n" + Mismatch(expected, actual));
    }
    std::ostringstream again;
    Require(WriteFormFile(again, back) == 0 && again.str() == file,
            "round trip: writing what was read gives the same file");

    // The same form onto a disk that fills up part way.
    std::size_t limit = input.empty() ? 0 : static_cast<unsigned char>(input[0]) * 17u;
    if (limit > file.size()) limit = file.size();
    CruiseForm third;
    FillForm(third, texts);
    CutTimeSeriesCodes(third);
    FullDiskBuf full(limit);
    std::ostream fullOut(&full);
    int error = WriteFormFile(fullOut, third);
    Require(error == (limit < file.size() ? kErrDiskFull : 0),
            "writer: a full disk is reported as such, and only then",
            "  limit " + std::to_string(limit) + " of " + std::to_string(file.size()) + ", error " +
                std::to_string(error));
    Require(file.compare(0, full.accepted.size(), full.accepted) == 0,
            "writer: what reached a full disk is the start of the file");
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = kelvas::fuzz::AsView(data, size);
    kelvas::fuzz::CheckReader(input);
    kelvas::fuzz::CheckRoundTrip(input);
    return 0;
}
