// SPDX-License-Identifier: Apache-2.0
// ConvertDirectory over real directories: the questions and messages, which
// files become records, and what happens to DUNVA.INF.
#include "convert/convert_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "convert/convert_messages.h"
#include "convert/form_file_builder.h"
#include "core/error_numbers.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::FormFields;
using testing::ScratchDir;
using testing::ScriptedPlatform;

// Runs the conversion on scratch directories and compares the resulting DUNVA.INF byte for byte. A
// test writes form files, scripts the question and the messages it expects, and then calls
// ConvertDirectory with the file names in the order they are to be read. FormWithId and RecordOfId
// belong together: one makes the input, the other the record it must become. The caller owns the
// FormLines buffer and may use it for several runs. The script must be complete before the call,
// because the answer to the question decides whether anything is written.
const std::string kOur2Inf = "OUR2INF";

// Sets just the two fields that tell one record from another; the rest stay empty and come out as
// "ng". Ids should have at most two characters, since the record keeps only the first two and
// RecordOfId would no longer match.
FormFields FormWithId(const std::string& id) {
    FormFields f;
    f[kFormId] = id;
    f[kShipName] = "Ship " + id;
    return f;
}

// The eleven lines of a form with no rows in use. The id follows a fixed 0 in the first line, so
// "AA" gives "ng^ng^0AA^0^0^0^0", and the ship name is the seventh line.
std::string RecordOfId(const std::string& id) {
    return "ng^ng^0" + id + "^0^0^0^0\r\nng\r\nMSQ\r\nng\r\nng^ng^ng^ng\r\nCR ng\r\nShip " + id +
           "\r\nng\r\nng\r\nng\r\n*\r\n";
}

// The wording does not change with the number: a single form still gives " 1 forms have been
// converted", leading blank included.
std::string Closing(int count, const ScratchDir& dir) {
    return " " + std::to_string(count) + " forms have been converted\r\n\r\nOutput is in File " +
           dir.SourceDir() + "DUNVA.INF";
}

void ExpectOutputQuestion(ScriptedPlatform& platform, const ScratchDir& dir, Answer answer) {
    platform.ExpectQuestion("Output File will be " + dir.SourceDir() + "DUNVA.INF. OK?", answer,
                            kOur2Inf);
}

TEST(ConvertDirectory, WorkedExampleByteForByte) {
    ScratchDir dir;
    dir.Write("TLVAB.OUR", testing::TestData("TLVAB.OUR"));
    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    platform.ExpectMessage(Closing(1, dir));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAB.OUR"}, formLines);
    EXPECT_EQ(testing::TestData("worked_example.inf"), dir.Read("DUNVA.INF"));
}

TEST(ConvertDirectory, Windows1252TextComesOutAsItWentIn) {
    ScratchDir dir;
    FormFields f = FormWithId("AA");
    // The field is given in UTF-8, while the exchange file holds one byte per character: C3 BC
    // becomes FC, E2 82 AC becomes 80 and C2 81 becomes 81.
    f[kShipName] = "M\xC3\xBCller \xE2\x82\xAC \xC2\x81";  // Müller €, and the undefined byte 0x81
    dir.Write("TLVAA.OUR", testing::FormFileBytes(f));
    dir.Write("TLVBB.OUR", testing::FormFileBytes(FormWithId("BB")));
    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    platform.ExpectMessage(Closing(2, dir));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR", "TLVBB.OUR"}, formLines);
    std::string expected = RecordOfId("AA") + RecordOfId("BB");
    // Puts the 10 bytes of the converted name in place of the 7 bytes of "Ship AA" in the first
    // record. The record for BB stays as it was, which shows that the special characters have no
    // effect on the next form.
    expected.replace(expected.find("Ship AA"), 7, "M\xFCller \x80 \x81");
    EXPECT_EQ(expected, dir.Read("DUNVA.INF"));
}

TEST(ConvertDirectory, IncompatibleFileBetweenTwoIsReportedAndSkipped) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", testing::FormFileBytes(FormWithId("AA")));
    std::vector<std::string> broken = testing::FormFileLines(FormWithId("BB"));
    broken.resize(210);  // ends early: no end line in its place
    broken.back() = "41 End of Form";
    dir.Write("TLVBB.OUR", testing::JoinLines(broken));
    dir.Write("TLVCC.OUR", testing::FormFileBytes(FormWithId("CC")));

    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    platform.ExpectMessage("File " + dir.SourceDir() + "TLVBB.OURhas incompatible format");
    // Two of the three listed files count, and CC is still converted after the rejection.
    platform.ExpectMessage(Closing(2, dir));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR", "TLVBB.OUR", "TLVCC.OUR"}, formLines);
    EXPECT_EQ(RecordOfId("AA") + RecordOfId("CC"), dir.Read("DUNVA.INF"));
}

TEST(ConvertDirectory, FileOfTwoHundredDataLinesEndingWith41IsRejected) {
    ScratchDir dir;
    FormFields f = FormWithId("AA");
    std::vector<std::string> lines = {" 0 header", "99"};
    // The types run from 1 to 40 over and over, so none of these lines is a 41. The last has n =
    // 198, which gives type 39; with the end line that makes 200 lines after the first two.
    for (int n = 0; n < 199; ++n) lines.push_back(testing::RecordTypeText(n % 40 + 1) + " x");
    lines.push_back("41 End of Form");
    dir.Write("TLVAA.OUR", testing::JoinLines(lines));

    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    platform.ExpectMessage("File " + dir.SourceDir() + "TLVAA.OURhas incompatible format");
    // A run without a single accepted form still ends with the closing message, with a count of 0
    // and an empty exchange file.
    platform.ExpectMessage(Closing(0, dir));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR"}, formLines);
    EXPECT_EQ("", dir.Read("DUNVA.INF"));
    // A rejected file leaves nothing behind for the next one.
    dir.Write("TLVBB.OUR", testing::FormFileBytes(FormWithId("BB")));
    // Calls the step below ConvertDirectory, which takes the output path directly and asks no
    // question. It gets the formLines of the rejected run on purpose, and any rejection reported
    // here fails the test.
    ConversionOutcome next =
        ConvertFormFiles(dir.SourceDir(), {"TLVBB.OUR"}, dir.PathOf("next.inf"), formLines,
                         [](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_EQ(1, next.formsConverted);
    EXPECT_EQ(RecordOfId("BB"), dir.Read("next.inf"));
}

TEST(ConvertDirectory, SecondRunReplacesTheFirst) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", testing::FormFileBytes(FormWithId("AA")));
    dir.Write("TLVBB.OUR", testing::FormFileBytes(FormWithId("BB")));
    // Shared by both runs, so whatever the first one leaves in the buffer must not reach the
    // second.
    FormLines formLines;
    {
        ScriptedPlatform platform;
        ExpectOutputQuestion(platform, dir, Answer::Yes);
        platform.ExpectMessage(Closing(2, dir));
        ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR", "TLVBB.OUR"}, formLines);
    }
    // A new platform with its own script; the first went out of scope with its block.
    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    platform.ExpectMessage(Closing(1, dir));
    ConvertDirectory(platform, dir.SourceDir(), {"TLVBB.OUR"}, formLines);
    EXPECT_EQ(RecordOfId("BB"), dir.Read("DUNVA.INF"));
    // Only the exchange file and the forms: no temporary file left over.
    EXPECT_EQ(3, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

TEST(ConvertDirectory, AnsweredNoWritesNothing) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", testing::FormFileBytes(FormWithId("AA")));
    // The order matters: the directory is kept between the passes, so the pass without an earlier
    // file has to come first.
    for (bool earlierFile : {false, true}) {
        if (earlierFile) dir.Write("DUNVA.INF", "earlier run\r\n");
        ScriptedPlatform platform;
        ExpectOutputQuestion(platform, dir, Answer::No);
        FormLines formLines;
        ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR"}, formLines);
        // On the first pass the file must not have been created, on the second it must still be
        // there.
        EXPECT_EQ(earlierFile, dir.Exists("DUNVA.INF"));
        if (earlierFile) {
            EXPECT_EQ("earlier run\r\n", dir.Read("DUNVA.INF"));
        }
        EXPECT_EQ(0, formLines.form.FieldCount());  // nothing was read either
    }
}

TEST(ConvertDirectory, UnreadableFilesAreReportedSkippedAndNotCounted) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", testing::FormFileBytes(FormWithId("AA")));
    std::filesystem::create_directory(dir.Path() / "TLVDD.OUR");  // a directory named like a form

    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    // The two files that cannot be read come before the good one in the list, so the run has to go
    // on past both to reach TLVAA.OUR. The count in the closing message is then 1, not 3.
    platform.ExpectMessage("File " + dir.SourceDir() + "TLVDD.OUR cannot be read");
    platform.ExpectMessage("File " + dir.SourceDir() +
                           "TLVGO.OUR cannot be read");  // gone since listed
    platform.ExpectMessage(Closing(1, dir));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVDD.OUR", "TLVGO.OUR", "TLVAA.OUR"}, formLines);
    EXPECT_EQ(RecordOfId("AA"), dir.Read("DUNVA.INF"));
}

TEST(ConvertDirectory, OutputThatCannotBeCreatedIsReported) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", testing::FormFileBytes(FormWithId("AA")));
    // A path through a regular file: nothing can be created there, even as root.
    const std::string throughFile = dir.PathOf("TLVAA.OUR") + "/";
    ScriptedPlatform platform;
    platform.ExpectQuestion("Output File will be " + throughFile + "DUNVA.INF. OK?", Answer::Yes,
                            kOur2Inf);
    platform.ExpectMessage("Output File " + throughFile +
                           "DUNVA.INF cannot be written: No such file or directory\r\n\r\n"
                           "No forms have been converted; an earlier file of that name is "
                           "unchanged.");
    FormLines formLines;
    // TLVXX.OUR does not exist either, yet the script has no message about it: the failure of the
    // output is the one thing reported.
    ConvertDirectory(platform, throughFile, {"TLVXX.OUR"}, formLines);
}

TEST(ConvertDirectory, AFormWhoseSaveWasInterruptedIsNamedWithItsCopy) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", testing::FormFileBytes(FormWithId("AA")));
    // Cut short by a kill while a save wrote it over in place.
    dir.Write("TLVBB.OUR", testing::FormFileBytes(FormWithId("BB")).substr(0, 100));
    // The copy has the form's full name plus a suffix. It is whole, but it was not listed, so it
    // is named to the user and not converted in place of the broken file.
    dir.Write("TLVBB.OUR.kelvas-new", testing::FormFileBytes(FormWithId("BB")));
    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    const std::string bb = dir.SourceDir() + "TLVBB.OUR";
    // One broken file brings two messages: this warning, which tells where the complete form is,
    // and the rejection that any incompatible file gets.
    platform.ExpectMessage(
        "WARNING! A save of " + bb +
        " was interrupted before it was complete. The form it was saving is in " + bb +
        ".kelvas-new.");
    platform.ExpectMessage("File " + bb + "has incompatible format");
    platform.ExpectMessage(Closing(1, dir));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR", "TLVBB.OUR"}, formLines);
    // BB appears in neither its cut nor its complete state.
    EXPECT_EQ(RecordOfId("AA"), dir.Read("DUNVA.INF"));
}

TEST(ConvertDirectory, OutputThatCannotReplaceTheOldOneLeavesItAlone) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", testing::FormFileBytes(FormWithId("AA")));
    // Would be reported as incompatible if it were read; the script has no such message, in line
    // with the output being refused first.
    dir.Write("TLVBB.OUR", "not a form\r\n");
    // DUNVA.INF is a directory with something in it: it is refused before
    // any form is read, and stays.
    std::filesystem::create_directory(dir.Path() / "DUNVA.INF");
    // The directory has to exist before a file can be written into it. Its content shows
    // afterwards that it was neither emptied nor replaced.
    dir.Write("DUNVA.INF/keep", "kept");
    ScriptedPlatform platform;
    ExpectOutputQuestion(platform, dir, Answer::Yes);
    platform.ExpectMessage(OutputFailureText(dir.SourceDir() + "DUNVA.INF", kErrPathFileAccess));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR", "TLVBB.OUR"}, formLines);
    EXPECT_EQ("kept", dir.Read("DUNVA.INF/keep"));
    // The two forms and the DUNVA.INF directory; the iterator does not descend, so "keep" is not
    // counted.
    EXPECT_EQ(3, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

}  // namespace
}  // namespace kelvas
