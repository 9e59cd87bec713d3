// Reading and writing the form file TLVnn.OUR.
#include "core/form_file.h"

#include <cerrno>
#include <string_view>

#include "core/cp1252.h"
#include "core/error_numbers.h"
#include "core/line_reader.h"
#include "core/text.h"

namespace kelvas {
namespace {

constexpr const char* kHeaderTexts[] = {
    "KELVAS .OUR file No 96/1 - 41 record types - cycles separated by 99",
    "Type 25 occurs 18 times; 32-35 cycles 26 times; 36-40 cycles 15 times",
    "Type 0 (this record) 3 times, all others once only",
};
constexpr const char* kSeparator = "99";
constexpr const char* kEndText = "End of Form";
constexpr int kAreaSlotRecordType = 25;
constexpr int kPage3Rows = 26;
constexpr int kPage4Rows = 15;

// Record types as two characters: " 0", " 7", "25".
std::string RecordTypeText(int type) {
    return RightChars(SignedNumberText(type), 2);
}

bool IsHeaderOrSeparator(std::string_view line) {
    std::string_view firstTwo = line.substr(0, 2);
    return firstTwo == " 0" || firstTwo == kSeparator;
}

// Writes whole lines and remembers the first failure; nothing more is written
// once one has failed.
class LineWriter {
  public:
    explicit LineWriter(std::ostream& out) : out_(out) {}

    void Raw(std::string_view utf8) {
        if (error_ != 0) return;
        // A field's line breaks would start new lines and shift every later
        // field, so each becomes one blank.
        std::string bytes = Utf8ToCp1252(LineBreaksToBlanks(utf8));
        bytes += "\r\n";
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

    bool Failed() const { return error_ != 0; }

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

ReadResult ReadFormFile(std::istream& in, CruiseForm& form) {
    ReadResult result;
    LineReader reader(in);
    std::string lastLine;
    int n = -1;
    while (reader.HasMore()) {
        ++n;
        lastLine = reader.Next();
        if (IsHeaderOrSeparator(lastLine)) {
            --n;
            continue;
        }
        if (n == kRecordFieldCount) break;
        if (lastLine.size() < 2) {
            result.error = kErrInvalidArgument;
            return result;
        }
        if (lastLine.size() == 2) lastLine += ' ';
        lastLine.erase(0, 3);
        form.SetText(FieldAtRecordPosition(n), Cp1252ToUtf8(lastLine));
        ++result.fieldsStored;
    }
    if (in.bad()) {
        result.error = kErrDeviceIo;
        return result;
    }
    result.warning = std::string_view(lastLine).substr(0, 2) != "41";
    return result;
}

int WriteFormFile(std::ostream& out, CruiseForm& form) {
    LineWriter w(out);
    for (const char* header : kHeaderTexts) w.Data(0, header);
    w.Raw(kSeparator);

    for (int i = 0; i < kPageFieldCount[1]; ++i) w.Data(i + 1, form.Text(p1(i)));

    for (int i = 0; i < kPageFieldCount[2]; ++i) {
        if (i == 4) w.Raw(kSeparator);
        w.Data(i < 4 ? 21 + i : kAreaSlotRecordType, form.Text(p2(i)));
    }
    w.Raw(kSeparator);

    for (int i = 0; i < 6; ++i) w.Data(26 + i, form.Text(p3(i)));
    w.Raw(kSeparator);

    for (int r = 0; r < kPage3Rows; ++r) {
        for (int k = 0; k < 4; ++k) w.Data(32 + k, form.Text(p3(6 + 4 * r + k)));
        w.Raw(kSeparator);
    }

    for (int r = 0; r < kPage4Rows && !w.Failed(); ++r) {
        // Only the first code of a page-4 row is kept; the page is told, so
        // its checks see the shortened text and may change it further.
        FieldRef rp = p4(5 * r);
        form.SetText(rp, LeftChars(form.Text(rp), 3));
        for (int k = 0; k < 5; ++k) w.Data(36 + k, form.Text(p4(5 * r + k)));
        w.Raw(kSeparator);
    }

    w.Data(kEndRecordType, kEndText);
    return w.Finish();
}

}  // namespace kelvas
