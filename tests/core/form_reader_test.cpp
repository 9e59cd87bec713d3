// SPDX-License-Identifier: Apache-2.0
// The one reader of form files: where lines end, which lines are skipped,
// where reading stops, and the bounds beyond which a file is refused.
#include "core/form_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/error_numbers.h"
#include "support/temp_dir.h"

namespace kelvas {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// The data lines of a whole form: one per field, then the end line.
std::string WholeForm(const std::string& lineEnd = "\r\n") {
    // The header line and the separator line are there to be skipped, so the fields start at the
    // third line. Field n holds "f" followed by n, from "f0" to "f226", so a test can tell from
    // the text alone which record position it came from. The type "xx" is deliberately no real
    // one.
    std::string bytes = " 0 header" + lineEnd + "99" + lineEnd;
    for (int n = 0; n < kRecordFieldCount; ++n) bytes += "xx f" + std::to_string(n) + lineEnd;
    return bytes + "41 End of Form" + lineEnd;
}

// Each case is a whole file as bytes. A data line gives up its first three characters, two of type
// and one more, and the rest is the field: " 1 AB" becomes "AB", and " 1" alone an empty field.
// Records fill from position 0 in the order of the lines, whatever their type says, so " 2 B"
// after a skipped line still lands right behind "A".
TEST(FormFileReader, LineRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> fields;  // from record position 0 on
        FormFileStop stop;
        std::string lastLine;
    };
    const Case cases[] = {
        {"CR LF ends a line",
         " 1 AB\r\n 2 Norway\r\n",
         {"AB", "Norway"},
         FormFileStop::EndOfFile,
         "Norway"},
        {"a lone CR ends one too",
         " 1 AB\r 2 Norway",
         {"AB", "Norway"},
         FormFileStop::EndOfFile,
         "Norway"},
        {"a lone LF is text", " 1 a\nb\r\n 2 c\n", {"a\nb", "c\n"}, FormFileStop::EndOfFile, "c\n"},
        {"only the first LF after a CR is the line end",
         " 1 a\r\n\n 2 b",
         {"a", " b"},
         FormFileStop::EndOfFile,
         " b"},
        {"headers and separators anywhere",
         "99\r\n 1 A\r\n 0 x\r\n99 y\r\n 2 B\r\n99",
         {"A", "B"},
         FormFileStop::EndOfFile,
         "99"},
        {"zero then blank is data, and the next line moves on",
         "0  Head\r\n 2 Norway",
         {"Head", "Norway"},
         FormFileStop::EndOfFile,
         "Norway"},
        {"the type is not checked", "zz text", {"text"}, FormFileStop::EndOfFile, "text"},
        {"two characters are an empty field",
         " 1\r\n 2 B",
         {"", "B"},
         FormFileStop::EndOfFile,
         "B"},
        {"text is kept as it is",
         " 1   two  \r\n",
         {"  two  "},
         FormFileStop::EndOfFile,
         "  two  "},
        {"an empty line stops", " 1 A\r\n\r\n 3 C", {"A"}, FormFileStop::ShortLine, ""},
        {"one character stops", " 1 A\r\n7\r\n 3 C", {"A"}, FormFileStop::ShortLine, "7"},
        {"nothing at all", "", {}, FormFileStop::EndOfFile, ""},
    };
    FormFileReader reader;  // reused, as the conversion does
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(reader.ReadBytes(c.bytes).Ok());
        // This must end the test on a mismatch, because the loop below uses the reader's count to
        // index the expected fields and would run past their end.
        ASSERT_EQ(reader.FieldCount(), static_cast<int>(c.fields.size()));
        for (int n = 0; n < reader.FieldCount(); ++n) EXPECT_EQ(reader.FieldAt(n), c.fields[n]);
        // The narrative is at position 19 and no case has more than two fields, so this position
        // stays unfilled. Asking for it must give empty text, also when the reader has served
        // earlier cases.
        EXPECT_EQ(reader.Field(kNarrative), "") << "a field the file did not reach";
        EXPECT_EQ(reader.Stop(), c.stop);
        EXPECT_EQ(reader.LastLine(), c.lastLine);
        EXPECT_FALSE(reader.IsWholeForm());
    }
}

TEST(FormFileReader, StopsAtTheDataLineAfterTheLastField) {
    FormFileReader reader;
    const std::string whole = WholeForm();
    ASSERT_TRUE(reader.ReadBytes(whole + " 1 never read\r\n").Ok());
    EXPECT_EQ(reader.FieldCount(), kRecordFieldCount);
    EXPECT_EQ(reader.Field(kFormId), "f0");
    // The description of the last time series row is position 226, the last of the 227, so
    // together with "f0" this pins both ends of the record.
    EXPECT_EQ(reader.Field(TimeSeriesRow(kTimeSeriesRowCount - 1).description), "f226");
    EXPECT_EQ(reader.Stop(), FormFileStop::EndLine);
    EXPECT_EQ(reader.LastLine(), "41 End of Form");
    EXPECT_TRUE(reader.IsWholeForm());

    // Its last line needs no line end; with LF line ends the file is one line.
    ASSERT_TRUE(reader.ReadBytes(whole.substr(0, whole.size() - 2)).Ok());
    EXPECT_TRUE(reader.IsWholeForm());
    // Without a CR no line ever ends. The whole file is then one line beginning with " 0 ", which
    // is skipped as a header, so no field remains.
    ASSERT_TRUE(reader.ReadBytes(WholeForm("\n")).Ok());
    EXPECT_EQ(reader.FieldCount(), 0);

    // Whatever the line there is, reading stops at it; only "41" makes it whole.
    std::string other = whole;
    // The search must run from the back, since "41" also occurs earlier, in "f41" and "f141". The
    // last hit is the type of the end line.
    other.replace(other.rfind("41"), 2, "40");
    ASSERT_TRUE(reader.ReadBytes(other).Ok());
    EXPECT_EQ(reader.Stop(), FormFileStop::EndLine);
    EXPECT_FALSE(reader.IsWholeForm());
}

TEST(FormFileReader, RefusesALineOrFileBeyondTheBoundAndHoldsNothing) {
    FormFileReader reader;
    // The three characters of " 1 " count towards the bound, so this line is exactly
    // kMaxFormLineBytes long, its line end not included.
    const std::string longest = " 1 " + std::string(kMaxFormLineBytes - 3, 'a');
    ASSERT_TRUE(reader.ReadBytes(longest + "\r\n 2 b").Ok());
    EXPECT_EQ(reader.FieldCount(), 2);

    // One more "a" puts the line a single byte over the bound. The read before left two fields, so
    // the count of 0 below shows that a refusal also clears what the reader held.
    const FileBytesResult tooLong = reader.ReadBytes(longest + "a\r\n 2 b");
    EXPECT_EQ(tooLong.fault, FileFault::TooLarge);
    EXPECT_EQ(tooLong.error, kErrPathFileAccess);
    EXPECT_EQ(reader.FieldCount(), 0);
    EXPECT_EQ(reader.LastLine(), "");

    // Lines after the stop are never read, so their length does not count.
    EXPECT_TRUE(reader.ReadBytes(WholeForm() + std::string(kMaxFormLineBytes + 1, 'z')).Ok());

    // No line here is long, and the first, being empty, would stop the reading at once without a
    // fault. The refusal can therefore come only from the size of the file, one byte over its
    // bound.
    EXPECT_EQ(reader.ReadBytes(std::string(kMaxInputFileBytes + 1, '\r')).fault,
              FileFault::TooLarge);
    EXPECT_EQ(reader.FieldCount(), 0);
}

TEST(FormFileReader, ReadsAPathOnceAndRefusesWhatIsNoRegularFile) {
    TempDir dir;
    WriteBytes(dir.File("whole"), WholeForm());
    WriteBytes(dir.File("short"), " 1 AB\r\n");
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    FormFileReader reader;
    ASSERT_TRUE(reader.ReadPath(dir.File("whole")).Ok());
    EXPECT_TRUE(reader.IsWholeForm());
    ASSERT_TRUE(reader.ReadPath(dir.File("short")).Ok());
    EXPECT_EQ(reader.FieldCount(), 1) << "nothing of the earlier file is left";
    // The country is position 1, where the whole form read just before had "f1".
    EXPECT_EQ(reader.Field(kCountry), "");

    const FileBytesResult fifo = reader.ReadPath(dir.File("fifo"));  // no writer: would block
    EXPECT_EQ(fifo.fault, FileFault::NotRegular);
    EXPECT_EQ(reader.FieldCount(), 0);
    // The path was never created, so the error must say that the file was not found, unlike the
    // refusal of a path that exists but is no regular file.
    EXPECT_EQ(reader.ReadPath(dir.File("missing")).error, kErrFileNotFound);
}

TEST(FormFileReader, LineFeedsInFieldsBecomeBlanksButLineEndsStay) {
    FormFileReader reader;
    // The first two fields end in an LF that stands before the CR and so is text. The LF after the
    // second line end opens the third line: its first three characters are "\n 3", which leaves "
    // d" as the field.
    ASSERT_TRUE(reader.ReadBytes(" 1 a\nb\n\r\n 2 c\n\r\n\n 3 d").Ok());
    reader.LineFeedsToBlanks();
    ASSERT_EQ(reader.FieldCount(), 3);
    EXPECT_EQ(reader.FieldAt(0), "a b ");
    EXPECT_EQ(reader.FieldAt(1), "c ");
    EXPECT_EQ(reader.FieldAt(2), " d") << "a line may begin with a lone line feed";
}

}  // namespace
}  // namespace kelvas
