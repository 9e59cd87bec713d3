// SPDX-License-Identifier: Apache-2.0
// Saves that must write a file over in place (it has other hard links), with
// the process killed in the middle of it, two of them at once, and saves on
// a file system without unnamed temporaries.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/error_numbers.h"
#include "core/interrupted_save.h"
#include "core/safe_file.h"
#include "core/temp_registry.h"
#include "core/write_text.h"
#include "support/temp_dir.h"

namespace kelvas {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// Several of the blocks the copy in place is written in.
constexpr std::size_t kFormBytes = std::size_t{300} << 10;

// Runs `body` in a child process; returns how it ended: its exit code, or
// 128 + the signal that ended it.
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) std::_Exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int gKillAfterBlock = 0;

void KillAtTheChosenBlock(std::size_t) {
    if (--gKillAfterBlock == 0) ::raise(SIGKILL);
}

TEST(InPlaceSave, AKillAtAnyBlockLeavesTheTargetWholeOrTheNewFormBesideIt) {
    const std::string oldForm(kFormBytes, 'o'), newForm(kFormBytes, 'n');
    // The last block ends the content: a kill after it finds the new form.
    for (int block = 1; block <= 4; ++block) {
        SCOPED_TRACE(block);
        TempDir dir;
        const std::string target = dir.File("TLVAB.OUR");
        WriteBytes(target, oldForm);
        fs::create_hard_link(target, dir.File("copy.OUR"));

        const int ended = InChild([&] {
            gKillAfterBlock = block;
            TestSeams().afterInPlaceBlock = KillAtTheChosenBlock;
            return WriteText(target, newForm);
        });
        ASSERT_EQ(ended, 128 + SIGKILL);
        // Killed inside the copy, the target is neither form; the new one is
        // beside it, under the name Open and the conversion look for.
        const std::string now = ReadBytes(target);
        EXPECT_TRUE(now != oldForm && now != newForm);
        const std::string copy = dir.File("TLVAB.OUR.kelvas-new");
        EXPECT_TRUE(ReadBytes(copy) == newForm);
        EXPECT_EQ(InterruptedSaveCopyOf(target), copy);

        // The next save puts things right and leaves nothing behind.
        EXPECT_EQ(WriteText(target, newForm), 0);
        EXPECT_TRUE(ReadBytes(target) == newForm);
        EXPECT_TRUE(ReadBytes(dir.File("copy.OUR")) == newForm);
        EXPECT_EQ(dir.Entries().size(), 2u);
    }
}

void TerminateNow(std::size_t) {
    ::raise(SIGTERM);
}

TEST(InPlaceSave, ASignalDuringTheCopyWaitsUntilTheTargetIsWhole) {
    TempDir dir;
    const std::string target = dir.File("TLVAB.OUR");
    WriteBytes(target, "old");
    fs::create_hard_link(target, dir.File("copy.OUR"));
    const std::string newForm(kFormBytes, 'n');
    const int ended = InChild([&] {
        RemoveTemporaryFilesOnSignals();
        TestSeams().afterInPlaceBlock = TerminateNow;
        return WriteText(target, newForm);
    });
    EXPECT_EQ(ended, 128 + SIGTERM);
    EXPECT_TRUE(ReadBytes(target) == newForm);
    EXPECT_EQ(dir.Entries().size(), 2u);
}

TEST(InPlaceSave, ACopyThatIsTheFormItselfIsNotNamed) {
    TempDir dir;
    const std::string target = dir.File("TLVAB.OUR");
    WriteBytes(target, "the form");
    // Killed after the target was whole and before its copy was removed.
    WriteBytes(dir.File("TLVAB.OUR.kelvas-new"), "the form");
    EXPECT_EQ(InterruptedSaveCopyOf(target), "");
    WriteBytes(dir.File("TLVAB.OUR.kelvas-new"), "the form, newer");
    EXPECT_EQ(InterruptedSaveCopyOf(target), dir.File("TLVAB.OUR.kelvas-new"));
    // Beside the file a link leads to, where the save wrote.
    fs::create_directory(dir.File("sub"));
    fs::create_symlink("../TLVAB.OUR", dir.File("sub/TLVAB.OUR"));
    EXPECT_EQ(InterruptedSaveCopyOf(dir.File("sub/TLVAB.OUR")),
              fs::canonical(dir.Path()).string() + "/TLVAB.OUR.kelvas-new");
}

void SlowBlock(std::size_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(InPlaceSave, TwoSavesOfOneFileAtOnceNeverMix) {
    TempDir dir;
    const std::string target = dir.File("TLVAB.OUR");
    WriteBytes(target, "old");
    fs::create_hard_link(target, dir.File("copy.OUR"));
    const std::string a(kFormBytes, 'a'), b(kFormBytes, 'b');
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // A slow save, and a quick one started while the slow one is at its
        // first blocks: unless it waits, it overtakes, and the slow one's
        // later blocks land on the quick one's form.
        std::vector<pid_t> children;
        for (bool slow : {true, false}) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (slow) {
                    TestSeams().afterInPlaceBlock = SlowBlock;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(15));
                }
                std::_Exit(WriteText(target, slow ? a : b));
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string now = ReadBytes(target);
        EXPECT_TRUE(now == a || now == b) << "a mix of both saves";
        EXPECT_EQ(dir.Entries().size(), 2u);
    }
}

// A kill in the instant between naming the finished temporary and renaming
// it leaves it under the target's standing name; the next save removes it.
TEST(SafeFileLeftovers, TheNextSaveRemovesATemporaryAKillLeftUnderItsStandingName) {
    TempDir dir;
    const std::string target = dir.File("TLVAB.OUR");
    WriteBytes(target, "old");
    WriteBytes(dir.File(".TLVAB.OUR.kelvas-tmp"), "new, left by a kill");
    EXPECT_EQ(WriteText(target, "newer"), 0);
    EXPECT_EQ(ReadBytes(target), "newer");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
    // Something else at that name (here a folder) is no leftover of ours:
    // it stays, and the save takes a name of chance.
    fs::create_directory(dir.File(".TLVAB.OUR.kelvas-tmp"));
    EXPECT_EQ(WriteText(target, "newest"), 0);
    EXPECT_EQ(ReadBytes(target), "newest");
    EXPECT_EQ(dir.Entries().size(), 2u);
}

// Where unnamed temporaries are not to be had, a named one is made beside
// the target; on every way out it is gone.
TEST(NamedTemporaries, EveryReplacementLeavesNothingBehind) {
    TestSeams().namedTemporaries = true;
    TempDir dir;
    const std::string target = dir.File("TLVAB.OUR");
    EXPECT_EQ(WriteText(target, "first"), 0);
    EXPECT_EQ(WriteText(target, "second"), 0);
    EXPECT_EQ(ReadBytes(target), "second");
    EXPECT_EQ(ReplaceFileAtomically(target,
                                    [](std::ostream& out) {
                                        out << std::string(200000, 'x');
                                        return kErrDiskFull;
                                    })
                  .number,
              kErrDiskFull);
    EXPECT_EQ(ReadBytes(target), "second");
    fs::create_hard_link(target, dir.File("copy.OUR"));
    EXPECT_EQ(WriteText(target, "third"), 0);
    EXPECT_EQ(ReadBytes(dir.File("copy.OUR")), "third");
    EXPECT_EQ(dir.Entries().size(), 2u);
    TestSeams().namedTemporaries = false;
}

// A path just short of the system's limit: the temporary's name, beside the
// target, is no longer than the target's own.
TEST(SafeFilePaths, APathNearTheLimitIsSaved) {
    TempDir dir;
    const std::string name(200, 'f');
    const std::size_t folderLength = 4090 - 1 - name.size();
    std::string path = dir.Path().string();
    while (path.size() < folderLength) {
        path += "/" + std::string(std::min<std::size_t>(200, folderLength - path.size() - 1), 'd');
        fs::create_directory(path);
    }
    const std::string target = path + "/" + name;
    ASSERT_EQ(target.size(), 4090u);
    EXPECT_EQ(WriteText(target, "form"), 0);
    EXPECT_EQ(ReadBytes(target), "form");
    EXPECT_EQ(WriteText(target, "form again"), 0);
    EXPECT_EQ(ReadBytes(target), "form again");
    EXPECT_EQ(std::distance(fs::directory_iterator(path), {}), 1);
}

}  // namespace
}  // namespace kelvas
