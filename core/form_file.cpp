// SPDX-License-Identifier: Apache-2.0
// Reading and writing the form file TLVnn.OUR.
#include "core/form_file.h"

#include <cerrno>
#include <streambuf>
#include <string_view>

#include "core/cp1252.h"
#include "core/error_numbers.h"
#include "core/text.h"

namespace kelvas {
namespace {

// Moves the record between the form and its line-based file. Reading lets a FormFileReader split
// the bytes into fields, which StoreFormFile then puts into the form one by one; writing sends
// each line through LineWriter, which keeps the first error. Both directions rest on one field
// order: the n-th data line WriteFormFile puts out has to be the field that
// FieldAtRecordPosition(n) names. FindFormFileOverflow runs the same writer against a counter, so
// a form can be measured before a real file is touched.
constexpr const char* kHeaderTexts[] = {
    "KELVAS .OUR file No 96/1 - 41 record types - cycles separated by 99",
    "Type 25 occurs 18 times; 32-35 cycles 26 times; 36-40 cycles 15 times",
    "Type 0 (this record) 3 times, all others once only",
};
constexpr const char* kSeparator = "99";
constexpr const char* kEndText = "End of Form";

// Record types as two characters: " 0", " 7", "25".
std::string RecordTypeText(int type) {
    // Keeping the last two characters drops the leading blank of a two-digit number but keeps that
    // of a one-digit one, so the text starts in the same column either way.
    return RightChars(SignedNumberText(type), 2);
}

// A field's text as its line holds it: a line break would start a new line
// and shift every later field, so each becomes one blank.
std::string FieldFileText(std::string_view utf8) {
    return Utf8ToCp1252(LineBreaksToBlanks(utf8));
}

// Writes whole lines and remembers the first failure; nothing more is written
// once one has failed.
class LineWriter {
  public:
    explicit LineWriter(std::ostream& out) : out_(out) {}

    void Raw(std::string_view utf8) {
        if (error_ != 0) return;
        // The CR LF goes on after the conversion, which would otherwise turn it into blanks.
        std::string bytes = FieldFileText(utf8);
        bytes += "\r\n";
        // Cleared first, so that NoteFailure does not pick up an errno left by an earlier call.
        errno = 0;
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out_) NoteFailure();
    }

    void Data(int type, std::string_view text) {
        std::string line = RecordTypeText(type);
        line += ' ';
        line += text;
        Raw(line);
    }

    void Field(const CruiseForm& form, FieldRef field) {
        Data(RecordTypeOf(field), form.Text(field));
    }

    void Separator() { Raw(kSeparator); }

    // A buffered stream may show a failed write only when it is flushed, so the outcome is known
    // only after this call.
    int Finish() {
        if (error_ == 0) {
            errno = 0;
            out_.flush();
            if (!out_) NoteFailure();
        }
        return error_;
    }

  private:
    void NoteFailure() {
        // Streams keep no reason; errno is the best there is, when a system
        // call set it on the way.
        error_ = errno != 0 ? ErrorNumberFromErrno(errno) : kErrDeviceIo;
    }

    std::ostream& out_;
    int error_ = 0;
};

}  // namespace

ReadResult StoreFormFile(const FormFileReader& reader, CruiseForm& form) {
    ReadResult result;
    for (int n = 0; n < reader.FieldCount(); ++n) {
        form.SetText(FieldAtRecordPosition(n), Cp1252ToUtf8(reader.FieldAt(n)));
        ++result.fieldsStored;
    }
    // The fields before the short line are in the form by now; fieldsStored tells how many.
    if (reader.Stop() == FormFileStop::ShortLine) {
        result.error = kErrInvalidArgument;
        return result;
    }
    result.warning = !reader.EndsWithEndLine();
    return result;
}

namespace {

// The file's failure is copied whole, so that ReadResult::Error can give the errno value with the
// number.
ReadResult Stored(const FileBytesResult& file, const FormFileReader& reader, CruiseForm& form) {
    if (!file.Ok()) {
        ReadResult result;
        result.error = file.error;
        result.file = file;
        return result;
    }
    return StoreFormFile(reader, form);
}

}  // namespace

ReadResult ReadFormFile(const std::string& path, CruiseForm& form) {
    FormFileReader reader;
    const FileBytesResult file = reader.ReadPath(path);
    return Stored(file, reader, form);
}

ReadResult ReadFormBytes(std::string_view bytes, CruiseForm& form) {
    FormFileReader reader;
    const FileBytesResult file = reader.ReadBytes(bytes);
    return Stored(file, reader, form);
}

void CutTimeSeriesCodes(CruiseForm& form) {
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        const FieldRef rp = TimeSeriesRow(r).rp;
        form.SetText(rp, LeftChars(form.Text(rp), kParameterCodeChars));
    }
}

namespace {

// Counts what is written and keeps nothing.
class CountingBuf : public std::streambuf {
  public:
    std::size_t count = 0;

  protected:
    // Claims all n characters as written, so the stream stays good while it counts.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += static_cast<std::size_t>(n);
        return n;
    }
    // There is no put area, so single characters arrive here; not_eof keeps the return value from
    // reading as a failure.
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) ++count;
        return traits_type::not_eof(ch);
    }
};

}  // namespace

std::optional<FormFileOverflow> FindFormFileOverflow(const CruiseForm& form) {
    for (int n = 0; n < kRecordFieldCount; ++n) {
        const FieldRef field = FieldAtRecordPosition(n);
        // Measured after the conversion, since the limit is in file bytes: a euro sign takes three
        // bytes in UTF-8 but one in Windows-1252.
        const std::size_t chars = FieldFileText(form.Text(field)).size();
        if (chars > kMaxFieldFileChars) return FormFileOverflow{field, chars, kMaxFieldFileChars};
    }
    CountingBuf counter;
    std::ostream out(&counter);
    WriteFormFile(out, form);
    if (counter.count > kMaxInputFileBytes) {
        return FormFileOverflow{std::nullopt, counter.count, kMaxInputFileBytes};
    }
    return std::nullopt;
}

// The 276 lines are 3 headers, 227 fields (20 + 22 + 110 + 75), 45 separators and 1 end line.
// Reordering fields here without FieldAtRecordPosition would make files read back into the wrong
// fields.
int WriteFormFile(std::ostream& out, const CruiseForm& form) {
    LineWriter w(out);
    for (const char* header : kHeaderTexts) w.Data(kHeaderRecordType, header);
    w.Separator();
    for (int i = 0; i < kGeneralFieldCount; ++i) w.Field(form, p1(i));
    for (FieldRef f : {kTrackChart, kGeographicArea, kFixedLatitude, kFixedLongitude}) {
        w.Field(form, f);
    }
    w.Separator();
    for (int j = 0; j < kAreaSlotCount; ++j) w.Field(form, AreaSlot(j));
    w.Separator();
    for (int k = 0; k < kEnquiryAddressCount; ++k) w.Field(form, EnquiryAddress(k));
    w.Separator();
    for (int r = 0; r < kObservationRowCount; ++r) {
        for (FieldRef f : ObservationRow(r).Columns()) w.Field(form, f);
        w.Separator();
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        for (FieldRef f : TimeSeriesRow(r).Columns()) w.Field(form, f);
        w.Separator();
    }
    w.Data(kEndRecordType, kEndText);
    return w.Finish();
}

}  // namespace kelvas
