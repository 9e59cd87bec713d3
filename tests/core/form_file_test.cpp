// SPDX-License-Identifier: Apache-2.0
// The form file: the 276-line layout, reading it back, and the reader's rules
// for files that are not as written.
#include "core/form_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/error_numbers.h"
#include "core/text.h"

namespace kelvas {
namespace {

using Lines = std::vector<std::string>;

// Ends the last line with CR LF too, so SplitCrLf takes the result apart into the same lines. An
// empty list gives zero bytes, which a reading case uses as a file without lines.
std::string Join(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Splits at CR LF; every line, the last one included, must end with it.
Lines SplitCrLf(const std::string& bytes) {
    Lines lines;
    std::size_t start = 0;
    // For "A\r\nB\r\n" start goes 0, 3, 6: the breaks are found at 1 and 4, and the loop ends at
    // 6, the size, without adding an empty line after the last break. Two breaks in a row do give
    // an empty line.
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // The function returns a value, so it cannot use an ASSERT macro. It records the
            // failure and still hands back the unterminated rest, which keeps the caller's line
            // count meaningful.
            ADD_FAILURE() << "last line lacks CR LF";
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Write(CruiseForm& form) {
    std::ostringstream out;
    EXPECT_EQ(WriteFormFile(out, form), 0);
    return out.str();
}

ReadResult Read(const std::string& bytes, CruiseForm& form) {
    return ReadFormBytes(bytes, form);
}

// A different text for every field; page-4 RP fields get three characters so
// that saving keeps them whole.
std::string DistinctText(int n) {
    FieldRef f = FieldAtRecordPosition(n);
    // Rows 0 to 14 give R10 to R24; starting at 10 keeps the number at two digits and the text at
    // three characters. The row alone does not tell which of its fields f is, hence the comparison
    // with rp.
    if (auto row = TimeSeriesRowOf(f); row && TimeSeriesRow(*row).rp == f) {
        return "R" + std::to_string(10 + *row);
    }
    return "text " + std::to_string(n) + " of p" + std::to_string(f.page) + "(" +
           std::to_string(f.index) + ")";
}

// With a prefix such as "old " the page-4 RP texts grow past three characters ("old R10"), so the
// prefixed filling serves forms that are read into, not forms that are saved and compared.
void FillAll(CruiseForm& form, const std::string& prefix = "") {
    for (int n = 0; n < kRecordFieldCount; ++n) {
        form.SetText(FieldAtRecordPosition(n), prefix + DistinctText(n));
    }
}

// Looks at the two type columns only, so a field text holding 99 or 41 does no harm. The closing
// type 41 line is left out here, though the reader counts it as its 228th data line after the 227
// fields.
bool IsDataLine(const std::string& line) {
    return line.substr(0, 2) != " 0" && line.substr(0, 2) != "99" && line.substr(0, 2) != "41";
}

TEST(WriteFormFile, EmptyRecordGives276LinesInTheFixedLayout) {
    CruiseForm form;
    // A new form holds "N" in the track chart field, and this test wants data lines with nothing
    // after the blank.
    form.SetText(kTrackChart, "");
    Lines lines = SplitCrLf(Write(form));
    ASSERT_EQ(lines.size(), 276u);

    struct Expected {
        int lineNumber;
        const char* text;
    };
    // The rows mark the ends of the blocks. An observation cycle takes 5 lines with its separator,
    // so the last of 26 begins at 56 + 25 * 5 = 181; a time-series cycle takes 6, so the last of
    // 15 begins at 186 + 14 * 6 = 270.
    const Expected expected[] = {
        {1, " 0 KELVAS .OUR file No 96/1 - 41 record types - cycles separated by 99"},
        {2, " 0 Type 25 occurs 18 times; 32-35 cycles 26 times; 36-40 cycles 15 times"},
        {3, " 0 Type 0 (this record) 3 times, all others once only"},
        {4, "99"},
        {5, " 1 "},
        {13, " 9 "},
        {14, "10 "},
        {24, "20 "},
        {25, "21 "},
        {28, "24 "},
        {29, "99"},
        {30, "25 "},
        {47, "25 "},
        {48, "99"},
        {49, "26 "},
        {54, "31 "},
        {55, "99"},
        {56, "32 "},
        {59, "35 "},
        {60, "99"},
        {181, "32 "},
        {185, "99"},
        {186, "36 "},
        {190, "40 "},
        {191, "99"},
        {270, "36 "},
        {275, "99"},
        {276, "41 End of Form"},
    };
    for (const Expected& e : expected) EXPECT_EQ(lines[e.lineNumber - 1], e.text) << e.lineNumber;

    int separators = 0, dataLines = 0;
    for (const std::string& line : lines) {
        if (line == "99") ++separators;
        if (IsDataLine(line)) {
            ++dataLines;
            // An empty field still has its line: two type characters and the blank. Dropping it
            // would move the later fields up, since the reader assigns fields by order.
            EXPECT_EQ(line.size(), 3u) << line;
        }
    }
    // Single separators follow the headers, types 1 to 24, the area slots and the addresses; one
    // more closes each cycle. These 45, with 3 headers, 227 fields and the end line, make 276.
    EXPECT_EQ(separators, 4 + 26 + 15);
    EXPECT_EQ(dataLines, kRecordFieldCount);
}

// The record type of each record position, as the file's header lines
// state them: one type per field of pages 1 and 2, type 25 for the 18 area
// slots, one per enquiry address, and 32 to 35 and 36 to 40 repeated for
// each row of pages 3 and 4.
int FormatRecordType(int position) {
    // A stretch of positions, both ends included, over which the type counts up from firstType and
    // starts again after typesPerCycle fields.
    struct Run {
        int firstPosition, lastPosition, firstType, typesPerCycle;
    };
    const Run runs[] = {
        {0, 23, 1, 24},     // Form ID to Fixed Longitude: 1 to 24
        {24, 41, 25, 1},    // the area slots
        {42, 47, 26, 6},    // enquiry addresses A to F: 26 to 31
        {48, 151, 32, 4},   // 26 observation rows
        {152, 226, 36, 5},  // 15 time-series rows
    };
    for (const Run& r : runs) {
        if (position >= r.firstPosition && position <= r.lastPosition) {
            // Position 53 lies in the observation run: 32 + (53 - 48) % 4 = 33. For the area slots
            // the remainder by 1 is 0, which keeps all 18 at type 25.
            return r.firstType + (position - r.firstPosition) % r.typesPerCycle;
        }
    }
    ADD_FAILURE() << "no record position " << position;
    return -1;
}

TEST(WriteFormFile, EveryFieldIsWrittenWithItsRecordTypeAndReadsBack) {
    CruiseForm form;
    FillAll(form);
    std::string bytes = Write(form);

    Lines lines = SplitCrLf(bytes);
    ASSERT_EQ(lines.size(), 276u);
    int n = 0;
    for (const std::string& line : lines) {
        if (!IsDataLine(line)) continue;
        // Stops the test before a position past the last field is looked up, should the writer
        // produce too many data lines.
        ASSERT_LT(n, kRecordFieldCount);
        // The blank in front pads one-digit types: " 7" stays as it is, while " 32" is cut to
        // "32".
        EXPECT_EQ(line,
                  RightChars(" " + std::to_string(FormatRecordType(n)), 2) + " " + DistinctText(n));
        ++n;
    }
    EXPECT_EQ(n, kRecordFieldCount);

    CruiseForm back;
    ReadResult result = Read(bytes, back);
    EXPECT_EQ(result.error, 0);
    EXPECT_FALSE(result.warning);
    EXPECT_EQ(result.fieldsStored, kRecordFieldCount);
    for (int k = 0; k < kRecordFieldCount; ++k) {
        EXPECT_EQ(back.Text(FieldAtRecordPosition(k)), DistinctText(k)) << k;
    }
}

TEST(WriteFormFile, LineBreaksInAFieldBecomeBlanksAndTheFileKeeps276Lines) {
    CruiseForm form;
    // Holds a CR LF pair, a lone CR and a lone LF. Each becomes one blank, the pair included, and
    // the closing pair leaves a blank at the end that reading back keeps.
    form.SetText(kNarrative, "Day one.\r\nDay two.\rDay three.\nEnd\r\n");
    // A break left in the narrative would start a new line, which the reader would take for the
    // next field. These two texts show that other fields stay in their places.
    form.SetText(kArrivalPort, "Bergen");
    form.SetText(kGeographicArea, "North Sea");
    std::string bytes = Write(form);
    Lines lines = SplitCrLf(bytes);
    ASSERT_EQ(lines.size(), 276u);
    EXPECT_EQ(lines[23], "20 Day one. Day two. Day three. End ");
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "no lone LF";

    CruiseForm back;
    ReadResult result = Read(bytes, back);
    EXPECT_FALSE(result.warning);
    EXPECT_EQ(back.Text(kNarrative), "Day one. Day two. Day three. End ");
    EXPECT_EQ(back.Text(kArrivalPort), "Bergen");
    EXPECT_EQ(back.Text(kGeographicArea), "North Sea");
}

TEST(WriteFormFile, TextIsWrittenInWindows1252) {
    CruiseForm form;
    // The accented letters and the euro sign take one byte each in the code page, E9 and 80, so
    // the reader has to convert them back for the comparison below.
    form.SetText(kShipName, "Poseidon \u00E9t\u00E9 \u20AC");
    form.SetText(kChiefScientist, "Dr \u4E2D Smith");  // not in the code page
    std::string bytes = Write(form);
    Lines lines = SplitCrLf(bytes);
    EXPECT_EQ(lines[9], " 6 Poseidon \xE9t\xE9 \x80");
    EXPECT_EQ(lines[13], "10 Dr ? Smith");

    CruiseForm back;
    Read(bytes, back);
    EXPECT_EQ(back.Text(kShipName), "Poseidon \u00E9t\u00E9 \u20AC");
    // The replacement is permanent: the file holds a real question mark, so reading cannot bring
    // the character back.
    EXPECT_EQ(back.Text(kChiefScientist), "Dr ? Smith");
}

// Stands in for the page checks: records what each write left in the field
// and may change it again, as a rejecting code check does.
struct FieldSpy : FieldObserver {
    CruiseForm* form = nullptr;
    // Page 0 matches no field of the record, whose pages run from 1 to 4, so by default nothing is
    // emptied.
    FieldRef emptyThis{0, 0};
    std::vector<std::string> seen;
    void FieldChanged(FieldRef f) override {
        // Logged ahead of the rewrite below, so the cut text precedes the empty one in seen.
        seen.push_back(Logged(f, form->Text(f)));
        // This write comes back into FieldChanged for the same field. The nested call sets the
        // empty text once more, and that repeat must raise no further call, or the recursion would
        // not end.
        if (f == emptyThis) form->SetText(f, "");
    }
    static std::string Logged(FieldRef f, const std::string& text) {
        return std::to_string(f.page) + ":" + std::to_string(f.index) + "=" + text;
    }
};

TEST(CutTimeSeriesCodes, CutsPage4CodesForTheWriterAndLetsThePageCheckThem) {
    CruiseForm form;
    // Page 3 gets the same text as a control: its RP codes must come through uncut.
    form.SetText(ObservationRow(0).rp, "H09,D01");
    form.SetText(TimeSeriesRow(0).rp, "H09,D01");
    form.SetText(TimeSeriesRow(1).rp, "\u00C4\u00D6\u00DC\u00DF");  // cut by characters, not bytes
    form.SetText(TimeSeriesRow(2).rp, "XYZW");
    form.SetText(TimeSeriesRow(3).rp, "H10");
    // The flag is cleared and the spy attached only after the filling, so that both record the
    // cutting alone.
    form.SetChanged(0);
    FieldSpy spy;
    spy.form = &form;
    spy.emptyThis = TimeSeriesRow(2).rp;
    form.SetRules(&spy);

    CutTimeSeriesCodes(form);
    Lines lines = SplitCrLf(Write(form));

    // H10 already has three characters and is absent from the list: a text that fits is not
    // written again and so causes no check.
    EXPECT_EQ(spy.seen, (std::vector<std::string>{
                            FieldSpy::Logged(TimeSeriesRow(0).rp, "H09"),
                            FieldSpy::Logged(TimeSeriesRow(1).rp, "\u00C4\u00D6\u00DC"),
                            FieldSpy::Logged(TimeSeriesRow(2).rp, "XYZ"),
                            FieldSpy::Logged(TimeSeriesRow(2).rp, ""),
                        }));
    EXPECT_EQ(form.Changed(), 1);
    EXPECT_EQ(form.Text(TimeSeriesRow(0).rp), "H09");
    EXPECT_EQ(form.Text(ObservationRow(0).rp), "H09,D01");
    EXPECT_EQ(lines[55], "32 H09,D01");
    // Row r of page 4 begins at index 185 + 6 * r, which gives 185, 191, 197 and 203 for the four
    // rows tested.
    EXPECT_EQ(lines[185], "36 H09");
    EXPECT_EQ(lines[191], "36 \xC4\xD6\xDC");
    EXPECT_EQ(lines[197], "36 ") << "the text the check left is what is written";
    EXPECT_EQ(lines[203], "36 H10");
}

// A buffer that takes `room` bytes and then refuses, as a full disk does.
class FailingBuffer : public std::streambuf {
  public:
    explicit FailingBuffer(std::size_t room) : room_(room) {}
    std::string written;

  protected:
    // No put area is set up, so each character the stream sends comes through here and the limit
    // holds to the byte. Returning eof refuses the character and turns the stream bad, which is
    // what the writer can notice.
    int_type overflow(int_type ch) override {
        if (written.size() >= room_) return traits_type::eof();
        written += traits_type::to_char_type(ch);
        return ch;
    }

  private:
    std::size_t room_;
};

TEST(WriteFormFile, AFailedWriteIsReportedAndEndsTheWriting) {
    CruiseForm form;
    form.SetText(TimeSeriesRow(0).rp, "H09,D01");
    // The three header lines take 72 + 74 + 55 = 201 bytes with their line ends, so the refusal
    // comes at the last byte of the third, well before the page-4 row.
    FailingBuffer buffer(200);
    std::ostream out(&buffer);
    EXPECT_EQ(WriteFormFile(out, form), kErrDeviceIo);
    EXPECT_EQ(buffer.written.size(), 200u);
    EXPECT_EQ(form.Text(TimeSeriesRow(0).rp), "H09,D01")
        << "rows after the failure are not touched";
}

TEST(WriteFormFile, AFullDiskIsReportedAsDiskFull) {
    // On Linux this device opens for writing but fails writes with "no space left". A file stream
    // buffers, so the failure may show only at a flush, which has to happen before WriteFormFile
    // returns.
    std::ofstream out("/dev/full", std::ios::binary);
    if (!out) GTEST_SKIP() << "no /dev/full";
    CruiseForm form;
    EXPECT_EQ(WriteFormFile(out, form), kErrDiskFull);
}

// A full file as written, for the reading cases to alter.
Lines FullFile(CruiseForm& form) {
    return SplitCrLf(Write(form));
}

TEST(ReadFormFile, AnExtraDataLineShiftsFieldsAndWarns) {
    CruiseForm source;
    FillAll(source);
    Lines lines = FullFile(source);
    // The ship name is at index 9. The reader goes by order and not by type number, so the extra
    // line lands in the call sign field and each later text moves one position on.
    lines.insert(lines.begin() + 10, " 7 extra");  // after kShipName, line 11

    CruiseForm form;
    ReadResult result = Read(Join(lines), form);
    EXPECT_EQ(result.error, 0);
    // The line of the last field is now the 228th data line, where type 41 is expected, hence the
    // warning although all 227 fields were filled.
    EXPECT_TRUE(result.warning);
    EXPECT_EQ(result.fieldsStored, kRecordFieldCount);
    const int extra = RecordPositionOf(kCallSign);
    for (int n = 0; n < extra; ++n) {
        EXPECT_EQ(form.Text(FieldAtRecordPosition(n)), DistinctText(n));
    }
    EXPECT_EQ(form.Text(kCallSign), "extra");
    for (int n = extra + 1; n < kRecordFieldCount; ++n) {
        // Position 152, the first page-4 RP field, receives the long text of position 151 whole:
        // reading does not cut codes to three characters.
        EXPECT_EQ(form.Text(FieldAtRecordPosition(n)), DistinctText(n - 1)) << n;
    }
}

// The warning says the file did not end as a form does: after its last
// field, with a line of type 41.
TEST(ReadFormFile, AShortFileFillsTheFirstFieldsAndKeepsTheRest) {
    struct Case {
        const char* name;
        Lines lines;
        int stored;
        bool warning;
    };
    // Lines of type 0 and separators are skipped without being counted, so the first case stores 3
    // fields from 5 lines.
    const Case cases[] = {
        {"ends with a data line", {" 0 head", "99", " 1 AB", " 2 Norway", " 3 ref"}, 3, true},
        {"ends with a separator", {" 0 head", "99", " 1 AB", "99"}, 1, true},
        {"no lines at all", {}, 0, true},
        // The last field's text, once cut, happens to begin with 41.
        {"last text begins with 41", {" 1 AB", " 2 41 degrees"}, 2, false},
        // Unix line ends: the whole file is one line beginning with a header.
        {"LF line ends", {" 0 head\n99\n 1 AB\n 2 Norway"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CruiseForm form;
        // Old texts in all fields tell an untouched field from one that was stored empty.
        FillAll(form, "old ");
        ReadResult result = Read(Join(c.lines), form);
        EXPECT_EQ(result.error, 0);
        EXPECT_EQ(result.warning, c.warning);
        EXPECT_EQ(result.fieldsStored, c.stored);
        for (int n = c.stored; n < kRecordFieldCount; ++n) {
            ASSERT_EQ(form.Text(FieldAtRecordPosition(n)), "old " + DistinctText(n)) << n;
        }
    }
    CruiseForm form;
    Read(Join({" 0 head", "99", " 1 AB", " 2 Norway", " 3 ref"}), form);
    EXPECT_EQ(form.Text(kFormId), "AB");
    EXPECT_EQ(form.Text(kCountry), "Norway");
    EXPECT_EQ(form.Text(kOriginatorsRef), "ref");
}

TEST(ReadFormFile, ALineTooShortToSplitStopsWithError5) {
    for (const char* shortLine : {"", "7"}) {
        SCOPED_TRACE(std::string("line '") + shortLine + "'");
        CruiseForm form;
        FillAll(form, "old ");
        ReadResult result =
            Read(Join({" 0 head", "99", " 1 AB", " 2 Norway", shortLine, " 4 p"}), form);
        EXPECT_EQ(result.error, kErrInvalidArgument);
        EXPECT_FALSE(result.warning);
        // Nothing is rolled back: fields stored before the short line keep their new texts, and
        // the line after it is not read.
        EXPECT_EQ(form.Text(kFormId), "AB");
        EXPECT_EQ(form.Text(kCountry), "Norway");
        EXPECT_EQ(form.Text(kOriginatorsRef), "old " + DistinctText(2));
        EXPECT_EQ(form.Text(kProjectName), "old " + DistinctText(3));
    }
}

// Bytes already read (a form on standard input) go through the same rules
// and bounds as a file.
TEST(ReadFormFile, BytesInMemoryReadAsAFileDoes) {
    CruiseForm form;
    FillAll(form, "old ");
    ReadResult result = ReadFormBytes(Join({" 0 head", " 1 AB", " 2 \xD8ster\xF8y"}), form);
    EXPECT_EQ(result.error, 0);
    EXPECT_TRUE(result.warning);
    EXPECT_EQ(form.Text(kFormId), "AB");
    EXPECT_EQ(form.Text(kCountry), "\u00D8ster\u00F8y");
    EXPECT_EQ(form.Text(kOriginatorsRef), "old " + DistinctText(2));

    // One line three bytes over the limit, since the type and its blank come on top of the x's. It
    // is refused before anything is stored, so the AB of the read above stays.
    result = ReadFormBytes(" 1 " + std::string(kMaxFormLineBytes, 'x'), form);
    EXPECT_EQ(result.error, kErrPathFileAccess);
    EXPECT_EQ(result.file.fault, FileFault::TooLarge);
    EXPECT_EQ(form.Text(kFormId), "AB") << "nothing stored";
}

TEST(ReadFormFile, StopsAtThe228thDataLineWhateverItIs) {
    CruiseForm source;
    FillAll(source);
    Lines lines = FullFile(source);
    struct Case {
        const char* endLine;
        bool warning;
    };
    // An empty 228th line ends reading before its length is looked at.
    const Case cases[] = {{"41 End of Form", false}, {"41", false}, {"", true}, {"40 x", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endLine);
        lines.back() = c.endLine;
        // Neither added line may be reached; an empty line met before the 228th data line would
        // stop the reading with error 5.
        lines.push_back(" 1 never read");
        lines.push_back("");
        CruiseForm form;
        ReadResult result = Read(Join(lines), form);
        EXPECT_EQ(result.error, 0);
        EXPECT_EQ(result.warning, c.warning);
        EXPECT_EQ(form.Text(kFormId), DistinctText(0));
        // Back to 276 lines, so that back() is the end line again in the next case.
        lines.resize(lines.size() - 2);
    }
}

}  // namespace
}  // namespace kelvas
