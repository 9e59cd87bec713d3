// SPDX-License-Identifier: Apache-2.0
// The form file and the Save and Open commands when the file system fails
// under them, and with hostile form IDs and paths. Every fault is made in a
// way that also holds for root.
//
// Which failure each test covers:
//   SaveOntoAFullFileSystemKeepsTheSavedForm  Save: file system full while writing
//                                             over a saved form
//   SaveWhenTheDirectoryGoesAwayMeanwhile     Save: target directory removed, or
//                                             replaced by a file, after the question
//   SaveOntoAPipeLeavesItAlone                Save: the target is a pipe
//   ProposedNameIsBareForAnyId                Save: form ID with "/", "\", "-", NUL
//   SaveWithAHostileIdWritesWhereTheUserChose Save: form ID with "..", "/", "\", "-"
//   SaveWritesExactlyWhereTheUserChose        Save: chosen path with ".." and a "-"
//   OpenOfAPathThatCannotBeReadChangesNothing Open: the read fails (I/O error); a
//                                             directory chosen
//   OpenOfAFileCutShortWhileReading           Open: file truncated while it is read
//   OpenOfAFileRemovedWhileReading            Open: file removed while it is read
//   ReaderStoppedByAFailingStreamKeepsWhatItRead
//                                             Reader: the stream fails part way
//   WriterOnAFullDiskStopsAndSaysSo           Writer: disk full after N bytes, or at
//                                             the final flush
//   WriterOntoDevFullIsDiskFull               Writer: /dev/full
//   ReplaceLeavesWhatIsNoRegularFileAlone     Atomic replace: a pipe, a link to a pipe
//                                             (/dev/stdout), no name, a directory name
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "core/error_numbers.h"
#include "core/form_commands.h"
#include "core/form_file.h"
#include "core/safe_file.h"
#include "support/fault_injection.h"
#include "support/scripted_platform.h"
#include "support/temp_dir.h"

namespace kelvas {
namespace {

namespace fs = std::filesystem;
using testing::FailingReadBuf;
using testing::FileSizeCap;
using testing::FullDiskBuf;
using testing::ReadBytes;
using testing::ScriptedPlatform;
using testing::TempDir;
using testing::WriteBytes;

const std::string kFileExists = "File Already Exists, OK?";

struct QuietHost : CommandHost {
    int generalShown = 0;
    void SetStatus(const std::string&) override {}
    void ShowGeneralPage() override { ++generalShown; }
    void EndProgram() override {}
};

std::string FormFileBytes(CruiseForm& form) {
    std::ostringstream out;
    EXPECT_EQ(WriteFormFile(out, form), 0);
    return out.str();
}

// A saved form with the given ID and every other field `filler`.
std::string SavedFormBytes(const std::string& id, const std::string& filler) {
    CruiseForm form;
    for (int n = 1; n < kRecordFieldCount; ++n) form.SetText(FieldAtRecordPosition(n), filler);
    form.SetText(kFormId, id);
    return FormFileBytes(form);
}

// Runs `action` while a message with `text` is on screen.
void WhileShowing(ScriptedPlatform& platform, const std::string& text,
                  const std::function<void()>& action) {
    platform.onMessage = [text, action](const Message& m) {
        if (m.text == text) action();
    };
}

class FileFaults : public ::testing::Test {
  protected:
    CruiseForm form;
    ScriptedPlatform platform;
    QuietHost host;
    FormCommands commands{form, platform, host};
    TempDir dir;

    void EditForm(const std::string& id) {
        form.SetText(kFormId, id);
        form.SetText(kCountry, "Edited country");
        ASSERT_EQ(form.Changed(), 1);
    }
};

TEST_F(FileFaults, SaveOntoAFullFileSystemKeepsTheSavedForm) {
    const std::string path = dir.File("TLVAB.OUR");
    const std::string saved = SavedFormBytes("AB", "old text");
    WriteBytes(path, saved);
    EditForm("AB");
    platform.ExpectSaveDialog("TLVAB.OUR", path);
    platform.ExpectQuestion(kFileExists, Answer::Yes);
    platform.ExpectMessage("Error  57 encountered");
    {
        FileSizeCap cap(512);  // a whole form is more than 1 500 bytes
        commands.Save();
    }
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(form.Changed(), 1);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"}) << "no temporary file left";

    // The program goes on: with room again the same Save succeeds.
    platform.ExpectSaveDialog("TLVAB.OUR", path);
    platform.ExpectQuestion(kFileExists, Answer::Yes);
    platform.ExpectMessage("Form Saved");
    commands.Save();
    EXPECT_NE(ReadBytes(path).find("\r\n 2 Edited country\r\n"), std::string::npos);
    EXPECT_EQ(form.Changed(), 0);
}

// The codes are cut before anything is written, so a write that fails part
// way leaves every page-4 code cut, never some cut and others not.
TEST_F(FileFaults, SaveThatFailsPartWayHasCutEveryCode) {
    EditForm("AB");
    for (int r = 0; r < kTimeSeriesRowCount; ++r) form.SetText(TimeSeriesRow(r).rp, "H09,D01");
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    platform.ExpectMessage("Error  57 encountered");
    {
        FileSizeCap cap(512);
        commands.Save();
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        EXPECT_EQ(form.Text(TimeSeriesRow(r).rp), "H09") << r;
    }
    EXPECT_EQ(form.Changed(), 1);
}

TEST_F(FileFaults, SaveWhenTheDirectoryGoesAwayMeanwhile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakDirectory;
        bool leavesAFile;
    };
    const Case cases[] = {
        {"removed", [](const fs::path& d) { fs::remove_all(d); }, false},
        {"replaced by a regular file",
         [](const fs::path& d) {
             fs::remove_all(d);
             WriteBytes(d.string(), "a plain file");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path forms = dir.Path() / "forms";
        fs::remove_all(forms);
        fs::create_directory(forms);
        WriteBytes((forms / "TLVAB.OUR").string(), SavedFormBytes("AB", "old"));
        EditForm("AB");
        platform.ExpectSaveDialog("TLVAB.OUR", (forms / "TLVAB.OUR").string());
        platform.ExpectQuestion(kFileExists, Answer::Yes);
        platform.ExpectMessage("Error  76 encountered");
        WhileShowing(platform, kFileExists, [&] { c.breakDirectory(forms); });
        commands.Save();
        platform.onMessage = nullptr;
        EXPECT_EQ(form.Changed(), 1);
        EXPECT_EQ(fs::exists(forms), c.leavesAFile) << "nothing recreated";
        if (c.leavesAFile) {
            EXPECT_EQ(ReadBytes(forms.string()), "a plain file");
        }
    }
}

TEST_F(FileFaults, SaveOntoAPipeLeavesItAlone) {
    const std::string pipe = dir.File("TLVAB.OUR");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EditForm("AB");
    platform.ExpectSaveDialog("TLVAB.OUR", pipe);
    platform.ExpectQuestion(kFileExists, Answer::Yes);  // it opens, so it exists
    platform.ExpectMessage("Error  75 encountered");
    commands.Save();
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(form.Changed(), 1);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
}

TEST_F(FileFaults, ProposedNameIsBareForAnyId) {
    struct Case {
        std::string id, proposed;
    };
    const Case cases[] = {
        {"/.", "TLV_..OUR"},
        {"\\\\", "TLV__.OUR"},
        {"-x", "TLV-x.OUR"},
        {std::string("a\0", 2), "TLVa_.OUR"},
        {"\xC3\xA9/", "TLV\xC3\xA9_.OUR"},
    };
    for (const Case& c : cases) {
        const std::string name = ProposedFileName(c.id);
        EXPECT_EQ(name, c.proposed);
        EXPECT_EQ(fs::path(name).filename().string(), name) << "a bare file name";
    }
}

TEST_F(FileFaults, SaveWithAHostileIdWritesWhereTheUserChose) {
    const fs::path forms = dir.Path() / "forms";
    fs::create_directory(forms);
    for (const std::string id : {"..", "/.", "-x", "\\/"}) {
        SCOPED_TRACE(id);
        EditForm(id);
        const std::string proposed = ProposedFileName(id);
        const std::string chosen = (forms / proposed).string();
        platform.ExpectSaveDialog(proposed, chosen);
        platform.ExpectMessage("Form Saved");
        commands.Save();
        EXPECT_NE(ReadBytes(chosen).find("\r\n 1 " + id + "\r\n"), std::string::npos);
        fs::remove(chosen);
        EXPECT_TRUE(fs::is_empty(forms)) << "nothing beside it";
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"forms"}) << "nothing above it";
    }
}

TEST_F(FileFaults, SaveWritesExactlyWhereTheUserChose) {
    fs::create_directories(dir.Path() / "a" / "b");
    EditForm("AB");
    // The chosen path is used as it is, "..", leading dash and all.
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("a/b/../-TLVAB.OUR"));
    platform.ExpectMessage("Form Saved");
    commands.Save();
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / "a" / "-TLVAB.OUR"));
    EXPECT_TRUE(fs::is_empty(dir.Path() / "a" / "b"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "a"), {}), 2);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a"});
}

TEST_F(FileFaults, OpenOfAPathThatCannotBeReadChangesNothing) {
    fs::create_directory(dir.Path() / "TLVDI.OUR");
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {dir.File("TLVDI.OUR"), "Error  75"},  // a directory is no form file
        {dir.File("TLVFI.OUR"), "Error  75"},  // nor is a pipe, which would block
        {dir.File("TLVBI.OUR"), "Error  75"},  // beyond the size bound
        {dir.File("TLVLL.OUR"), "Error  75"},  // a line beyond the line bound
    };
    ASSERT_EQ(::mkfifo(dir.File("TLVFI.OUR").c_str(), 0644), 0);
    WriteBytes(dir.File("TLVBI.OUR"), std::string(kMaxInputFileBytes + 1, ' '));
    WriteBytes(dir.File("TLVLL.OUR"), " 1 AB\r\n 2 " + std::string(kMaxFormLineBytes, 'x'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        form.SetText(kFormId, "kept");
        form.SetChanged(0);
        const std::size_t openBefore = testing::OpenFilePaths().size();
        platform.ExpectOpenDialog(c.path);
        platform.ExpectMessage(c.message);
        commands.Open();
        EXPECT_EQ(form.Text(kFormId), "kept");
        EXPECT_EQ(form.Changed(), 0);
        EXPECT_EQ(host.generalShown, 0);
        EXPECT_EQ(testing::OpenFilePaths().size(), openBefore) << "the file was closed";
    }
}

TEST_F(FileFaults, OpenOfAFileWhoseReadFailsChangesNothing) {
    if (!testing::PathFailsToRead()) {
        GTEST_SKIP() << testing::kPathThatFailsToRead << " reads without error on this kernel";
    }
    form.SetText(kFormId, "kept");
    form.SetChanged(0);
    const std::size_t openBefore = testing::OpenFilePaths().size();
    platform.ExpectOpenDialog(testing::kPathThatFailsToRead);
    platform.ExpectMessage("Error  57");  // it opens; then the read fails
    commands.Open();
    EXPECT_EQ(form.Text(kFormId), "kept");
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_EQ(host.generalShown, 0);
    EXPECT_EQ(testing::OpenFilePaths().size(), openBefore) << "the file was closed";
}

// Runs `action` once, when the reader writes the field `trigger`.
struct OnFieldWritten : FieldObserver {
    FieldRef trigger;
    std::function<void()> action;
    void FieldChanged(FieldRef field) override {
        if (field == trigger && action) std::exchange(action, nullptr)();
    }
};

// A form file far larger than any read buffer, so that a change to the file
// while it is read reaches the reader.
std::string LargeFormBytes() {
    CruiseForm big;
    for (int n = 0; n < kRecordFieldCount; ++n) {
        big.SetText(FieldAtRecordPosition(n), std::to_string(n) + std::string(3000, 'x'));
    }
    return FormFileBytes(big);
}

// What Open stores is the file as it was read, whole: cutting it while the
// fields are stored changes nothing of what is shown.
TEST_F(FileFaults, OpenOfAFileCutShortWhileStoringKeepsWhatWasRead) {
    const std::string path = dir.File("TLVCU.OUR");
    WriteBytes(path, LargeFormBytes());
    form.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).description, "kept");
    form.SetChanged(0);
    OnFieldWritten cut;
    cut.trigger = kCountry;
    cut.action = [&] { fs::resize_file(path, 0); };
    form.AddView(&cut);
    platform.ExpectOpenDialog(path);
    commands.Open();
    form.RemoveView(&cut);
    EXPECT_EQ(form.Text(kFormId), "0" + std::string(3000, 'x'));
    EXPECT_EQ(form.Text(kCountry), "1" + std::string(3000, 'x'));
    EXPECT_EQ(form.Text(TimeSeriesRow(kTimeSeriesRowCount - 1).description),
              "226" + std::string(3000, 'x'));
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_EQ(host.generalShown, 1);
    EXPECT_FALSE(testing::IsOpen(path));
}

TEST_F(FileFaults, OpenOfAFileRemovedWhileReading) {
    const std::string path = dir.File("TLVRM.OUR");
    WriteBytes(path, LargeFormBytes());
    OnFieldWritten remove;
    remove.trigger = kCountry;
    remove.action = [&] { fs::remove(path); };
    form.AddView(&remove);
    platform.ExpectOpenDialog(path);
    commands.Open();  // what was opened is read to its end
    form.RemoveView(&remove);
    EXPECT_EQ(form.Text(TimeSeriesRow(kTimeSeriesRowCount - 1).description),
              "226" + std::string(3000, 'x'));
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_FALSE(testing::IsOpen(path)) << "closed, not merely removed";
}

// The file is read with one read before anything is stored, so a read that
// fails stores nothing: no record is left half old, half new.
TEST(FormFileFaults, AFailingReadStoresNothingAndSaysWhy) {
    if (!testing::PathFailsToRead()) {
        GTEST_SKIP() << testing::kPathThatFailsToRead << " reads without error on this kernel";
    }
    CruiseForm form;
    form.SetText(kFormId, "before");
    ReadResult result = ReadFormFile(testing::kPathThatFailsToRead, form);
    EXPECT_EQ(result.error, kErrDeviceIo);
    EXPECT_EQ(result.file.errnoValue, EIO);
    EXPECT_EQ(result.fieldsStored, 0);
    EXPECT_EQ(form.Text(kFormId), "before");
}

TEST(FormFileFaults, WriterOnAFullDiskStopsAndSaysSo) {
    CruiseForm form;
    form.SetText(kFormId, "AB");
    const std::string whole = FormFileBytes(form);
    struct Case {
        std::size_t limit;
        bool failOnFlush;
    };
    const Case cases[] = {
        {0, false}, {1, false}, {700, false}, {whole.size() - 1, false}, {whole.size(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        CruiseForm again;
        again.SetText(kFormId, "AB");
        FullDiskBuf buf(c.limit, c.failOnFlush);
        std::ostream out(&buf);
        EXPECT_EQ(WriteFormFile(out, again), kErrDiskFull);
        EXPECT_EQ(buf.accepted, whole.substr(0, buf.accepted.size()));
        EXPECT_EQ(buf.writesAfterFailure, 0) << "writing ends at the failure";
    }
}

TEST(FormFileFaults, WriterOntoDevFullIsDiskFull) {
    std::ofstream out("/dev/full", std::ios::binary);
    if (!out) GTEST_SKIP() << "no /dev/full here";
    CruiseForm form;
    EXPECT_EQ(WriteFormFile(out, form), kErrDiskFull);
}

TEST(SafeFileFaults, ReplaceLeavesWhatIsNoRegularFileAlone) {
    TempDir dir;
    const std::string fifo = dir.File("fifo.OUR");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A link to a pipe the way /dev/stdout is one when output goes to a pipe:
    // the link cannot be resolved to a path.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string toPipe = dir.File("stdout.OUR");
    fs::create_symlink("/proc/self/fd/" + std::to_string(fds[1]), toPipe);
    fs::create_directory(dir.File("sub"));

    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {fifo, kErrPathFileAccess},
        {toPipe, kErrPathFileAccess},
        {"", kErrPathNotFound},
        {dir.File("sub") + "/", kErrPathFileAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        int result = ReplaceFileAtomically(c.path, [&](std::ostream& out) {
                         ++calls;
                         out << "data";
                         return 0;
                     }).number;
        EXPECT_EQ(result, c.error);
        EXPECT_EQ(calls, 0) << "nothing is made for a target that cannot be replaced";
    }
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(toPipe));
    EXPECT_TRUE(fs::is_empty(dir.File("sub")));
    EXPECT_EQ(dir.Entries().size(), 3u);
}

}  // namespace
}  // namespace kelvas
