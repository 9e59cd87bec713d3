// SPDX-License-Identifier: Apache-2.0
// The main window's commands, through the scripted platform and real files.
#include "core/form_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "core/error_numbers.h"
#include "core/form_file.h"
#include "support/scripted_platform.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace kelvas {
namespace {

using testing::ReadBytes;
using testing::ScriptedPlatform;
using testing::TempDir;
using testing::WriteBytes;

// Runs the New, Open, Save, Exit and Clear commands against a real form and real files, with the
// user and the window replaced by scripts and records. A test queues the dialogs it expects, with
// their answers, on the ScriptedPlatform before it calls the command that raises them. FakeHost
// records what the commands ask of the main window. The tests then compare the form's fields, its
// changed flag, the host's records and the bytes on disk. The flag links the commands: it decides
// whether New, Open, Exit and the Clear commands ask first and whether Save has anything to do.
struct FakeHost : CommandHost {
    std::vector<std::string> statuses;
    int generalShown = 0;
    int replaced = 0;  // FormReplaced: what belonged to the old form goes
    bool ended = false;
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void ShowGeneralPage() override { ++generalShown; }
    void EndProgram() override { ended = true; }
    void FormReplaced() override { ++replaced; }
    // Gives "" both when no status was set and when the last one was empty, so tests that need to
    // know that none was set look at statuses itself.
    std::string Status() const { return statuses.empty() ? "" : statuses.back(); }
};

class FormCommandsTest : public ::testing::Test {
  protected:
    CruiseForm form;
    ScriptedPlatform platform;
    FakeHost host;
    // Built from the three members above it, so it has to stay declared after them: members are
    // initialised in the order of their declaration.
    FormCommands commands{form, platform, host};
    TempDir dir;

    // Returns the full path, so that a file can be made and named in one expression.
    std::string Write(const std::string& name, const std::string& bytes) {
        WriteBytes(dir.File(name), bytes);
        return dir.File(name);
    }

    // A form file as Save writes it, with the given Form ID and Country.
    std::string SavedForm(const std::string& name, const std::string& id,
                          const std::string& country) {
        // A form of its own, so that making a file leaves the fields and the changed flag of the
        // form under test alone.
        CruiseForm other;
        other.SetText(kFormId, id);
        other.SetText(kCountry, country);
        std::ostringstream out;
        EXPECT_EQ(WriteFormFile(out, other), 0);
        return Write(name, out.str());
    }
};

// New asks two questions when edits are unsaved. The general page is shown once the first is
// answered Yes, so a No to the second leaves the user on that page with the fields as they were.
TEST_F(FormCommandsTest, NewWithUnsavedEditsAsksTwiceAndNoToTheSecondKeepsFieldsAndTheFlag) {
    form.SetText(kCountry, "Germany");
    platform.ExpectQuestion("You have not saved previous form. OK to clear?", Answer::Yes);
    platform.ExpectQuestion("Do you really want to clear all pages?", Answer::No);
    commands.New();
    EXPECT_EQ(form.Text(kCountry), "Germany");
    // The edits are still unsaved, and Exit still asks.
    EXPECT_EQ(form.Changed(), 1);
    EXPECT_EQ(host.generalShown, 1);
    EXPECT_EQ(host.replaced, 0);  // the fields stay: so does what belongs to them
    EXPECT_EQ(host.Status(), "Please wait a moment!");
    platform.ExpectQuestion("You have made changes since last save. Do you really want to exit?",
                            Answer::No);
    commands.Exit();
    EXPECT_FALSE(host.ended);

    // The No above left the flag at 1, so New starts again from its first question.
    platform.ExpectQuestion("You have not saved previous form. OK to clear?", Answer::Yes);
    platform.ExpectQuestion("Do you really want to clear all pages?", Answer::Yes);
    commands.New();
    EXPECT_EQ(form.Text(kCountry), "");
    EXPECT_EQ(form.Changed(), 0);
    commands.Exit();  // nothing unsaved any more: no question
    EXPECT_TRUE(host.ended);
}

// Each question whose Yes throws unsaved edits away has No as its default,
// so that Enter keeps the work.
TEST_F(FormCommandsTest, QuestionsThatCanLoseEditsDefaultToNo) {
    struct Case {
        const char* question;
        std::function<void()> command;
    };
    // A No must end each command before it does anything. That is why "x" can serve as a path:
    // with No as the answer the file is not wanted.
    const Case cases[] = {
        {"You have not saved previous form. OK to clear?", [&] { commands.New(); }},
        {"Changed Forms have not been saved. OK to Proceed?", [&] { commands.OpenFile("x"); }},
        {"You have made changes since last save. Do you really want to exit?",
         [&] { commands.Exit(); }},
        {"Do you really want to clear all pages?", [&] { commands.ClearAllMenuItem(); }},
        {"Do you really want to clear Page 1 (General)?", [&] { commands.ClearPage(1); }},
        {"Do you really want to clear Page 4 (Time Series)?", [&] { commands.ClearPage(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // The text differs from round to round, so what is found afterwards is this round's edit
        // and not one left from the round before.
        form.SetText(kCountry, std::string("edited ") + c.question);
        // Compares the whole message with its title, buttons, icon and default answer, where
        // ExpectQuestion is given just the text. The No inside the braces is the default button;
        // the one after them is the scripted user's reply.
        platform.ExpectExactly({kAppTitle, c.question, Buttons::YesNo, Icon::None, Answer::No},
                               Answer::No);
        c.command();
        EXPECT_EQ(form.Text(kCountry), std::string("edited ") + c.question);
        EXPECT_EQ(form.Changed(), 1);
        EXPECT_FALSE(host.ended);
    }
}

TEST_F(FormCommandsTest, NewAnsweredNoChangesNothing) {
    form.SetText(EnquiryAddress(0), "Marine Institute");
    platform.ExpectQuestion("You have not saved previous form. OK to clear?", Answer::No);
    commands.New();
    EXPECT_EQ(form.Text(EnquiryAddress(0)), "Marine Institute");
    EXPECT_EQ(form.Changed(), 1);
    // A No to the first question stops New before it shows the general page or sets a status,
    // unlike a No to the second.
    EXPECT_EQ(host.generalShown, 0);
    EXPECT_TRUE(host.statuses.empty());
}

TEST_F(FormCommandsTest, NewWithoutEditsClearsEveryPageAndPresetsTrackChart) {
    // The last row is the probe: a clearing loop that stopped one row short would leave "H09"
    // behind.
    form.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).rp, "H09");
    form.SetText(kTrackChart, "Y");
    // With the flag at 0 New clears without asking, so no question is scripted.
    form.SetChanged(0);
    commands.New();
    EXPECT_EQ(form.Text(TimeSeriesRow(kTimeSeriesRowCount - 1).rp), "");
    // A cleared track chart is "N", not empty. The flag is still 0 afterwards, though two fields
    // have just changed: after New there is nothing to save.
    EXPECT_EQ(form.Text(kTrackChart), "N");
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_EQ(host.Status(), "All Pages cleared");
    EXPECT_EQ(host.replaced, 1);
}

// A file missing from a directory that exists has a message in words, while a missing directory
// gives the numbered path error. In neither case is the host told that the form was replaced.
TEST_F(FormCommandsTest, OpenReportsMissingFileAndOtherErrors) {
    platform.ExpectOpenDialog(dir.File("TLVZZ.OUR"));
    platform.ExpectMessage("Input File Not Found");
    commands.Open();
    platform.ExpectOpenDialog(dir.File("no-such-dir/TLVZZ.OUR"));
    platform.ExpectMessage("Error  76");
    commands.Open();
    platform.ExpectOpenDialogCancelled();
    commands.Open();  // cancelled: silent
    EXPECT_EQ(host.generalShown, 0);
    EXPECT_EQ(host.replaced, 0);
    ASSERT_FALSE(platform.dialogRequests.empty());
    EXPECT_EQ(platform.dialogRequests[0].filter, "Talven Files (TLV??.our)|TLV??.our");
    // Open proposes no name, whereas Save presets one made from the form ID.
    EXPECT_EQ(platform.dialogRequests[0].presetName, "");
}

TEST_F(FormCommandsTest, OpenAsksFirstWhenEditsAreUnsaved) {
    form.SetText(kShipName, "Ocean Star");
    platform.ExpectQuestion("Changed Forms have not been saved. OK to Proceed?", Answer::No);
    // No dialog is scripted after the question, as a No ends Open before a file is chosen.
    commands.Open();
    EXPECT_EQ(form.Text(kShipName), "Ocean Star");
    EXPECT_EQ(host.replaced, 0);
}

TEST_F(FormCommandsTest, OpenOfShortFileWarnsKeepsOtherFieldsAndClearsFlag) {
    form.SetText(EnquiryAddress(0), "kept");
    form.SetChanged(0);
    // The file ends after the second field. Fields it does not reach keep their old content, so
    // "kept" survives beside the new ID and country. The open still counts as done: a warning is
    // shown, the flag is cleared and the general page appears.
    std::string path = Write("TLVSH.OUR", " 0 header\r\n99\r\n 1 AB\r\n 2 Germany\r\n");
    platform.ExpectOpenDialog(path);
    platform.ExpectMessage("WARNING! Input File not correctly Formatted");
    commands.Open();
    EXPECT_EQ(form.Text(kFormId), "AB");
    EXPECT_EQ(form.Text(kCountry), "Germany");
    EXPECT_EQ(form.Text(EnquiryAddress(0)), "kept");
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_EQ(host.generalShown, 1);
    EXPECT_EQ(host.replaced, 1);
}

TEST_F(FormCommandsTest, OpenOfFileWithEmptyLineStopsWithError5AndKeepsWhatWasRead) {
    // The empty second line stops the reading: record 1 is already stored, record 3 is never
    // reached. Unlike a file that merely ends early, this leaves the flag at 1 and does not show
    // the general page, since the form now matches no file.
    std::string path = Write("TLVEM.OUR", " 1 AB\r\n\r\n 3 ref\r\n");
    platform.ExpectOpenDialog(path);
    platform.ExpectMessage("Error  5");
    commands.Open();
    EXPECT_EQ(form.Text(kFormId), "AB");
    EXPECT_EQ(form.Text(kOriginatorsRef), "");
    EXPECT_EQ(form.Changed(), 1);
    EXPECT_EQ(host.generalShown, 0);
    EXPECT_EQ(host.replaced, 1);  // part of the file is in the form
}

// A file named at start-up is opened as Open opens a chosen one, without the
// dialog: the same messages, and on failure the empty form is left alone.
TEST_F(FormCommandsTest, OpenFileNamedAtStartUpGivesOpensMessages) {
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> messages;
        std::string formId;  // kFormId afterwards
        int generalShown;
    };
    // An empty name gives the directory itself, which the last case tries to open as a form.
    const std::string dirPath = dir.File("");
    // Killed while it wrote a form over in place: the form is cut short, the
    // whole new one beside it.
    const std::string interrupted = Write("TLVIS.OUR", " 0 header\r\n99\r\n 1 IS\r\n");
    // The suffix ties this file to the form beside it, and its presence is what brings up the
    // warning about an interrupted save. The short form is still the one that is opened, so the
    // format warning follows as the second message.
    SavedForm("TLVIS.OUR.kelvas-new", "IS", "Norway");
    const Case cases[] = {
        {"a saved form", SavedForm("TLVAB.OUR", "AB", "Norway"), {}, "AB", 1},
        {"a short form",
         Write("TLVSH.OUR", " 0 header\r\n99\r\n 1 SH\r\n"),
         {"WARNING! Input File not correctly Formatted"},
         "SH",
         1},
        {"a form whose save was interrupted",
         interrupted,
         {"WARNING! A save of " + interrupted +
              " was interrupted before it was complete. The form it was saving is in " +
              interrupted + ".kelvas-new.",
          "WARNING! Input File not correctly Formatted"},
         "IS",
         1},
        {"a missing file", dir.File("TLVZZ.OUR"), {"Input File Not Found"}, "", 0},
        {"a missing directory", dir.File("gone/TLVZZ.OUR"), {"Error  76"}, "", 0},
        {"a directory", dirPath, {"Error  75"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything is made anew for each case. An ID left by an earlier case would otherwise
        // hide whether a failed open had stored something.
        CruiseForm fresh;
        ScriptedPlatform script;
        FakeHost shown;
        FormCommands start{fresh, script, shown};
        for (const std::string& m : c.messages) script.ExpectMessage(m);
        start.OpenFile(c.path);
        // Messages that never came would go unnoticed without this check, because a scripted
        // expectation is otherwise tested when a message arrives.
        EXPECT_TRUE(script.AllExpectationsUsed());
        EXPECT_TRUE(script.dialogRequests.empty());
        EXPECT_EQ(fresh.Text(kFormId), c.formId);
        // Holds for success and failure alike: a completed open clears the flag, even after a
        // warning, and a failed one here has changed nothing.
        EXPECT_EQ(fresh.Changed(), 0);
        EXPECT_EQ(shown.generalShown, c.generalShown);
    }
}

TEST_F(FormCommandsTest, OpenFileAsksFirstWhenEditsAreUnsaved) {
    const std::string path = SavedForm("TLVAB.OUR", "AB", "Norway");
    form.SetText(kCountry, "Germany");
    platform.ExpectQuestion("Changed Forms have not been saved. OK to Proceed?", Answer::No);
    commands.OpenFile(path);
    EXPECT_EQ(form.Text(kCountry), "Germany");
    // The refusal left the flag at 1, so the same question comes again. Yes lets the file
    // overwrite the edit, and the flag drops to 0.
    platform.ExpectQuestion("Changed Forms have not been saved. OK to Proceed?", Answer::Yes);
    commands.OpenFile(path);
    EXPECT_EQ(form.Text(kCountry), "Norway");
    EXPECT_EQ(form.Changed(), 0);
}

TEST_F(FormCommandsTest, SaveRefusesWhenNothingChangedAndChecksTheId) {
    // The ID is empty here too, yet just this message is expected: whether anything changed is
    // checked before the ID.
    platform.ExpectMessage("Nothing has been changed since last save, so no save!");
    commands.Save();
    for (const char* id : {"", "A", "ABC"}) {
        form.SetText(kFormId, id);
        // Set by hand because the first ID, "", equals what the field already holds and need not
        // count as an edit. With the flag at 0 Save would stop before it looked at the ID.
        form.SetChanged(1);
        platform.ExpectMessage("ID Number (Page 1) illegal - Please Correct");
        commands.Save();
    }
    // An illegal ID ends Save before the dialog, so nothing has been written.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(FormCommandsTest, SaveWritesNewFileProposingItsNameAndClearsFlag) {
    form.SetText(kFormId, "AB");
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    platform.ExpectMessage("Form Saved");
    commands.Save();
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_EQ(platform.dialogRequests.back().filter, "MUST NOT CHANGE|TLVXX.OUR");
    std::string bytes = ReadBytes(dir.File("TLVAB.OUR"));
    // One line for each of the 227 fields, empty ones included, and 49 for the header, separator
    // and end lines.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 276);
    // Save first blanks the status line, which removes what an earlier command left there.
    EXPECT_EQ(host.statuses.front(), "");
}

// A No to overwriting does not end Save. It asks for another ID, proposes the file name that
// belongs to it and saves there, so the ID in the form and the ID in the name stay together. The
// first file must keep its bytes.
TEST_F(FormCommandsTest, SaveOverExistingFileAnsweredNoAsksForNewIdAndProposesItsName) {
    std::string ab = SavedForm("TLVAB.OUR", "AB", "Old");
    std::string before = ReadBytes(ab);
    form.SetText(kFormId, "AB");
    form.SetText(kCountry, "Germany");
    platform.ExpectSaveDialog("TLVAB.OUR", ab);
    platform.ExpectExactly(
        Message{"KELVAS", "File Already Exists, OK?", Buttons::YesNo, Icon::Stop, Answer::No},
        Answer::No);
    platform.ExpectInput("Please supply new ID Number", "XY");
    platform.ExpectSaveDialog("TLVXY.OUR", dir.File("TLVXY.OUR"));
    platform.ExpectMessage("Form Saved");
    commands.Save();
    // The new ID is stored in the form as well, not just used for the name.
    EXPECT_EQ(form.Text(kFormId), "XY");
    EXPECT_EQ(ReadBytes(ab), before);
    EXPECT_NE(ReadBytes(dir.File("TLVXY.OUR")).find("\r\n 2 Germany\r\n"), std::string::npos);
}

// The question about an existing file is put for the new path as for the first one. Answering No
// for AB and then Yes for XY must replace XY alone.
TEST_F(FormCommandsTest, SaveAsksAgainWhenTheNewIdsFileExistsToo) {
    std::string ab = SavedForm("TLVAB.OUR", "AB", "Old AB");
    std::string xy = SavedForm("TLVXY.OUR", "XY", "Old XY");
    form.SetText(kFormId, "AB");
    form.SetText(kCountry, "Germany");
    platform.ExpectSaveDialog("TLVAB.OUR", ab);
    platform.ExpectQuestion("File Already Exists, OK?", Answer::No);
    platform.ExpectInput("Please supply new ID Number", "XY");
    platform.ExpectSaveDialog("TLVXY.OUR", xy);
    platform.ExpectQuestion("File Already Exists, OK?", Answer::Yes);
    platform.ExpectMessage("Form Saved");
    commands.Save();
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_NE(ReadBytes(ab).find("\r\n 2 Old AB\r\n"), std::string::npos);
    // Records 1 and 2 are matched together, which shows that the replaced file holds the new ID
    // along with the edited country.
    EXPECT_NE(ReadBytes(xy).find("\r\n 1 XY\r\n 2 Germany\r\n"), std::string::npos);
}

TEST_F(FormCommandsTest, SaveOverExistingFileWithBadNewIdOrCancelEndsSilently) {
    std::string ab = SavedForm("TLVAB.OUR", "AB", "Old");
    std::string before = ReadBytes(ab);
    // One character, three characters and nothing at all: a reply that is not a two-character ID
    // ends Save with no message. The form keeps "AB" and its unsaved mark, so the user can save
    // again.
    for (const char* reply : {"X", "XYZ", ""}) {
        form.SetText(kFormId, "AB");
        form.SetText(kCountry, std::string("Germany ") + reply);
        platform.ExpectSaveDialog("TLVAB.OUR", ab);
        platform.ExpectQuestion("File Already Exists, OK?", Answer::No);
        platform.ExpectInput("Please supply new ID Number", reply);
        commands.Save();
        EXPECT_EQ(form.Changed(), 1);
        EXPECT_EQ(form.Text(kFormId), "AB");
    }
    EXPECT_EQ(ReadBytes(ab), before);
}

TEST_F(FormCommandsTest, SaveOverExistingFileAnsweredYesReplacesIt) {
    std::string ab = SavedForm("TLVAB.OUR", "AB", "Old");
    form.SetText(kFormId, "AB");
    form.SetText(kCountry, "New");
    platform.ExpectSaveDialog("TLVAB.OUR", ab);
    platform.ExpectQuestion("File Already Exists, OK?", Answer::Yes);
    platform.ExpectMessage("Form Saved");
    commands.Save();
    // The line ends on both sides pin the whole record, so a longer country that merely begins
    // with "New" would not match.
    EXPECT_NE(ReadBytes(ab).find("\r\n 2 New\r\n"), std::string::npos);
}

TEST_F(FormCommandsTest, SaveWhereTheFileCannotBeCreatedReportsAndKeepsFlag) {
    // A regular file stands where the path needs a directory. Nothing can exist below it, so no
    // question about overwriting comes before the path error.
    Write("plain", "not a directory");
    form.SetText(kFormId, "AB");
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("plain/TLVAB.OUR"));
    platform.ExpectMessage("Error  76 encountered");
    commands.Save();
    EXPECT_EQ(form.Changed(), 1);
}

TEST_F(FormCommandsTest, SaveOverAFormTheUserMayNotWriteIsRefusedWithTheAccessError) {
    if (const std::string why = testing::WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    TempDir shared{testing::Reach::OtherUsers};
    // Anyone may create and rename files in this directory, so a rename over the form would
    // succeed whatever the form's own mode is. The refusal therefore has to come from the
    // permissions of the form itself.
    ASSERT_EQ(::chmod(shared.Path().c_str(), 0777), 0);
    const std::string ab = shared.File("TLVAB.OUR");
    WriteBytes(ab, ReadBytes(SavedForm("TLVAB.OUR", "AB", "Old")));
    const std::string before = ReadBytes(ab);
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
    };
    // In the first case the user owns the file but it has no write bit. In the second the owner is
    // root and 0644 gives other users read access alone.
    const Case cases[] = {
        {"his own read-only form", testing::kNobody, 0444},
        {"another user's form in a shared directory", 0, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chown(ab.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(ab.c_str(), c.mode), 0);
        // Root may write any file; the user who may not is someone else.
        int result = testing::AsNobody([&] {
            platform.ExpectSaveDialog("TLVAB.OUR", ab);
            platform.ExpectQuestion("File Already Exists, OK?", Answer::Yes);
            platform.ExpectMessage("Error  70 encountered");
            form.SetText(kFormId, "AB");
            form.SetText(kCountry, "New");
            commands.Save();
            const bool refused = platform.AllExpectationsUsed() && form.Changed() == 1 &&
                                 platform.shown.back().text == "Error  70 encountered";
            // The checks made as the other user come back as one number, 0 when Save was refused
            // as expected, and are judged outside.
            return refused ? 0 : 1;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadBytes(ab), before);
        // One entry means that no temporary file was left beside the form.
        EXPECT_EQ(shared.Entries().size(), 1u);
    }
}

// A directory in the target's place gives the access error, not the path error of a missing
// parent. Save adds " encountered" to the error text, which Open shows bare.
TEST_F(FormCommandsTest, SaveOntoADirectoryLeavesItAndReportsTheError) {
    std::filesystem::create_directory(dir.Path() / "TLVAB.OUR");
    form.SetText(kFormId, "AB");
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    // A directory cannot be opened as a file, so it is no "existing file".
    platform.ExpectMessage(ErrorText(kErrPathFileAccess) + " encountered");
    commands.Save();
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "TLVAB.OUR"));
    EXPECT_EQ(form.Changed(), 1);
}

TEST_F(FormCommandsTest, SaveProposesOnlyABareFileName) {
    EXPECT_EQ(ProposedFileName("AB"), "TLVAB.OUR");
    EXPECT_EQ(ProposedFileName("a/"), "TLVa_.OUR");
    // The dots may stay: with TLV in front the name can no longer mean the parent directory. A
    // slash, as in "a/", would split the path and becomes "_".
    EXPECT_EQ(ProposedFileName(".."), "TLV...OUR");
}

TEST_F(FormCommandsTest, DialogsStartWhereAFileWasLastReadOrWrittenNotWhereASaveFailed) {
    const std::string opened = SavedForm("TLVAB.OUR", "AB", "Germany");
    platform.ExpectOpenDialog(opened);
    commands.Open();
    // Raises the flag so that Save has something to do. Neither failing save lowers it, so one
    // edit serves both rounds.
    form.SetText(kCountry, "France");
    // A pseudo file system takes no new file; nor does a missing directory.
    for (const std::string& failing :
         {std::string("/proc/TLVAB.OUR"), dir.File("gone/TLVAB.OUR")}) {
        platform.ExpectSaveDialog("TLVAB.OUR", failing);
        platform.ExpectMessage("Error  76 encountered");
        commands.Save();
    }
    // Nor does a file the user only typed in the open dialog and is not there.
    platform.ExpectOpenDialog(dir.File("TLVZZ.OUR"));
    platform.ExpectMessage("Input File Not Found");
    // Lowers the flag that the failed saves left at 1; otherwise Open would ask about unsaved
    // edits before showing its dialog.
    form.SetChanged(0);
    commands.Open();

    const std::string saved = dir.File("TLVCD.OUR");
    platform.ExpectSaveDialog("TLVAB.OUR", saved);
    platform.ExpectMessage("Form Saved");
    // A new edit, because Save would refuse with the flag at 0.
    form.SetText(kCountry, "Spain");
    commands.Save();
    platform.ExpectOpenDialogCancelled();
    commands.Open();

    std::vector<std::string> starts;
    for (const FileDialogRequest& r : platform.dialogRequests) starts.push_back(r.lastFile);
    // Six dialogs in order: the first open starts with no file; the two failing saves, the open of
    // a missing file and the good save start at the opened file; the last open starts at the saved
    // one. A path is thus remembered after its file was read or written, not when it is chosen.
    EXPECT_EQ(starts, (std::vector<std::string>{"", opened, opened, opened, opened, saved}));
}

TEST_F(FormCommandsTest, ExitAsksOnlyWithUnsavedEdits) {
    form.SetText(kCountry, "x");
    platform.ExpectQuestion("You have made changes since last save. Do you really want to exit?",
                            Answer::No);
    commands.Exit();
    EXPECT_FALSE(host.ended);
    // Refusing to exit leaves the edits unsaved, so Exit asks the same question again.
    platform.ExpectQuestion("You have made changes since last save. Do you really want to exit?",
                            Answer::Yes);
    commands.Exit();
    EXPECT_TRUE(host.ended);
}

TEST_F(FormCommandsTest, EveryClearRoutineAsksWhenChangedAndSetsItsStatus) {
    struct Case {
        int page;
        const char* question;
        const char* status;
        FieldRef probe;
    };
    // Pages 2 to 4 are probed in their last slot or row, so a clear that stops early is caught.
    const Case cases[] = {
        {1, "Do you really want to clear Page 1 (General)?", "Page 1 cleared", kNarrative},
        {2, "Do you really want to clear Page 2 (Location)?", "Page 2 cleared",
         AreaSlot(kAreaSlotCount - 1)},
        {3, "Do you really want to clear Page 3 (Observations)?", "Page 3 cleared",
         ObservationRow(kObservationRowCount - 1).description},
        {4, "Do you really want to clear Page 4 (Time Series)?", "Page 4 cleared",
         TimeSeriesRow(kTimeSeriesRowCount - 1).description},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Emptied so that the check after the No concerns this round and not the status of the
        // page before.
        host.statuses.clear();
        form.SetText(c.probe, "text");
        platform.ExpectQuestion(c.question, Answer::No);
        commands.ClearPage(c.page);
        EXPECT_EQ(form.Text(c.probe), "text");
        EXPECT_TRUE(host.statuses.empty());
        platform.ExpectQuestion(c.question, Answer::Yes);
        commands.ClearPage(c.page);
        EXPECT_EQ(form.Text(c.probe), "");
        EXPECT_EQ(host.Status(), c.status);
        // Clearing one page is itself an unsaved change, so the flag stays at 1, whereas clearing
        // all pages sets it to 0.
        EXPECT_EQ(form.Changed(), 1);
    }
    EXPECT_EQ(form.Text(kTrackChart), "N");
}

TEST_F(FormCommandsTest, ClearingAfterSaveAsksNothingAndFlagFollowsTheChanges) {
    form.SetText(kCountry, "x");
    form.SetChanged(0);
    // No question is scripted, since the flag is 0. Emptying the country then raises it to 1, as
    // the form no longer matches what was saved.
    commands.ClearPage(1);
    EXPECT_EQ(form.Text(kCountry), "");
    EXPECT_EQ(form.Changed(), 1);
    form.SetChanged(0);
    // Clearing changes the flag through the fields it empties. Page 4 is already blank, so the
    // flag stays at 0.
    commands.ClearPage(4);  // nothing to empty
    EXPECT_EQ(form.Changed(), 0);
}

TEST_F(FormCommandsTest, AllPagesMenuItemAnsweredNoKeepsFieldsAndTheirUnsavedMark) {
    form.SetText(kCountry, "x");
    platform.ExpectQuestion("Do you really want to clear all pages?", Answer::No);
    commands.ClearAllMenuItem();
    EXPECT_EQ(form.Text(kCountry), "x");
    EXPECT_EQ(form.Changed(), 1);
    EXPECT_TRUE(host.statuses.empty());
    // The edits are still unsaved, so Exit still asks.
    platform.ExpectQuestion("You have made changes since last save. Do you really want to exit?",
                            Answer::No);
    commands.Exit();
    EXPECT_FALSE(host.ended);
    platform.ExpectQuestion("Do you really want to clear all pages?", Answer::Yes);
    commands.ClearAllMenuItem();
    EXPECT_EQ(form.Text(kCountry), "");
    // An entirely cleared form counts as having nothing to save, the same as after New.
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_EQ(host.Status(), "All Pages cleared");
    commands.ClearAllMenuItem();  // flag 0 now: no question
    EXPECT_EQ(form.Changed(), 0);
}

}  // namespace
}  // namespace kelvas
