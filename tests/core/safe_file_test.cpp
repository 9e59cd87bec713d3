// SPDX-License-Identifier: Apache-2.0
// Replacing a file atomically, and the existence test Save runs first.
#include "core/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "core/error_numbers.h"
#include "core/write_text.h"
#include "support/shared_folder.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace kelvas {
namespace {

using testing::AsNobody;
using testing::kNobody;
using testing::kNogroup;
using testing::ReadBytes;
using testing::Share;
using testing::Sharing;
using testing::SharingName;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// Runs file replacement against real files in temporary directories, mostly through WriteText,
// which reduces the outcome to its error number, and ends with a table for ProbeFileForReading. A
// typical test puts something at the target name, saves over it, then checks the content and lists
// the directory, where an extra entry would betray a leftover temporary. Writers that fail, throw
// or raise a signal are passed straight to ReplaceFileAtomically as lambdas. The two tests that
// need a second user skip themselves when WhyNotAsNobody gives a reason; they act as that user
// through AsNobody and otherwise as the user running the tests.
TEST(ReplaceFileAtomically, WritesANewFileAndReplacesAnOldOne) {
    TempDir dir;
    std::string target = dir.File("TLVAB.OUR");
    EXPECT_EQ(WriteText(target, "first\r\n"), 0);
    EXPECT_EQ(ReadBytes(target), "first\r\n");
    EXPECT_EQ(WriteText(target, "second\r\n"), 0);
    EXPECT_EQ(ReadBytes(target), "second\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"}) << "no temporary left";
}

TEST(ReplaceFileAtomically, AWriterFailingMidwayLeavesTheTargetAsItWas) {
    TempDir dir;
    std::string target = dir.File("TLVAB.OUR");
    WriteBytes(target, "the saved form\r\n");
    std::string big(200000, 'x');  // more than any buffer, so part reaches the disk
    int result = ReplaceFileAtomically(target, [&](std::ostream& out) {
                     out << big;
                     // The stream itself is fine here; the writer's own return value must stop the
                     // replacement and come back unchanged as the error number.
                     return kErrDiskFull;
                 }).number;
    EXPECT_EQ(result, kErrDiskFull);
    EXPECT_EQ(ReadBytes(target), "the saved form\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
}

TEST(ReplaceFileAtomically, ABadDirectoryIsPathNotFoundAndCreatesNothing) {
    TempDir dir;
    WriteBytes(dir.File("plain"), "x");
    // The first name uses a regular file as a directory, the second a directory that does not
    // exist. The system reports these differently, yet both must come out as the same error.
    for (const char* name : {"plain/TLVAB.OUR", "missing/TLVAB.OUR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WriteText(dir.File(name), "data"), kErrPathNotFound);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"plain"});
    EXPECT_EQ(ReadBytes(dir.File("plain")), "x");
}

TEST(ReplaceFileAtomically, ADirectoryAtTheTargetIsAnErrorAndStays) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("TLVAB.OUR"));
    int result = WriteText(dir.File("TLVAB.OUR"), "data");
    // Only failure is required, not a particular number. The listing below also shows that nothing
    // was left beside the directory.
    EXPECT_NE(result, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("TLVAB.OUR")));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
}

TEST(ReplaceFileAtomically, KeepsThePermissionsAndTheSymbolicLinkOfTheTarget) {
    TempDir dir;
    std::string real = dir.File("real.OUR");
    std::string link = dir.File("TLVAB.OUR");
    WriteBytes(real, "old");
    // With the common umask of 022 a new file would get 0644, so 0640 afterwards shows that the
    // mode was carried over from the old file.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // The link text is relative, so it resolves against the folder holding the link, not the
    // working directory of the test.
    std::filesystem::create_symlink("real.OUR", link);

    EXPECT_EQ(WriteText(link, "new"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ReplaceFileAtomically, AWriterThatThrowsLeavesNoTemporaryAndTheTargetAsItWas) {
    TempDir dir;
    std::string target = dir.File("TLVAB.OUR");
    WriteBytes(target, "the saved form\r\n");
    std::string big(200000, 'x');
    // The exception has to reach the caller after the cleanup, not be turned into an error number.
    // The lambda spells out its int return type because a body that only throws would deduce void.
    EXPECT_THROW(ReplaceFileAtomically(target,
                                       [&](std::ostream& out) -> int {
                                           out << big;
                                           throw std::bad_alloc();
                                       }),
                 std::bad_alloc);
    EXPECT_EQ(ReadBytes(target), "the saved form\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
}

TEST(ReplaceFileAtomicallyDeathTest, ASignalThatEndsTheProgramRemovesTheTemporaryFirst) {
    // In the fast style the child is a plain fork and goes on with the directory and target made
    // by the parent, so the parent can inspect what the child left. The threadsafe style would run
    // the test body again in the child, making a TempDir of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        TempDir dir;
        std::string target = dir.File("TLVAB.OUR");
        WriteBytes(target, "the saved form\r\n");
        // The statement runs in a child process, so the seam and the signal handlers set there do
        // not touch the parent. KilledBySignal wants a death by that very signal: a handler that
        // cleaned up and then called exit would fail the test.
        EXPECT_EXIT(
            {
                // Only a named temporary has anything to remove.
                TestSeams().namedTemporaries = true;
                RemoveTemporaryFilesOnSignals();
                ReplaceFileAtomically(target, [&](std::ostream& out) {
                    // Written before the signal is raised, so the save is interrupted with output
                    // already produced.
                    out << std::string(200000, 'x');
                    ::raise(signalNumber);
                    // Reached only if the signal did not end the process; the child then exits
                    // with 0, which KilledBySignal rejects.
                    return 0;
                });
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signalNumber), "");
        EXPECT_EQ(ReadBytes(target), "the saved form\r\n");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
    }
    // Under nohup the hang-up stays ignored.
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_IGN);
            RemoveTemporaryFilesOnSignals();
            ::raise(SIGHUP);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

// Follows symbolic links. A failed stat is recorded as a test failure and a zeroed struct is
// returned, so callers carry on; the ASSERT macros cannot be used in a function that returns a
// value.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(ReplaceFileAtomically, AFileTheUserMayNotWriteIsRefusedAndOneHeMayKeepsItsOwner) {
    if (const std::string why = testing::WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    // Owner, group and mode are both the state set up before the save and the state expected after
    // it, whether the save succeeds or is refused.
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool asNobody;
        int error;
    };
    // Replacing a name by rename needs write permission on the folder, not on the file. The first
    // two rows must therefore be refused because of the file's own mode: 0444 denies even its
    // owner, and root's 0644 denies others.
    const Case cases[] = {
        {"his own read-only file", kNobody, kNogroup, 0444, true, kErrPermissionDenied},
        {"another user's file in a shared folder", 0, 0, 0644, true, kErrPermissionDenied},
        // Only writing in place keeps root as the owner of what nobody saved.
        {"another user's file he may write", 0, 0, 0666, true, 0},
        {"his own file", kNobody, kNogroup, 0640, true, 0},
        // Root may write anything; the new file is still the old one's.
        {"another user's read-only file, saved by root", kNobody, kNogroup, 0440, false, 0},
        {"a group-writable file, saved by root", kNobody, kNogroup, 0664, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir{testing::Reach::OtherUsers};
        ASSERT_TRUE(Share(dir, Sharing::Group));
        std::string target = dir.File("TLVAB.OUR");
        WriteBytes(target, "old");
        ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);

        auto save = [&] { return WriteText(target, "new"); };
        // The same save runs either as nobody or as the current user, which has to be root for the
        // last two rows.
        EXPECT_EQ(c.asNobody ? AsNobody(save) : save(), c.error);
        EXPECT_EQ(ReadBytes(target), c.error == 0 ? "new" : "old");
        struct stat st = StatOf(target);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
    }
}

// What another user may have put at the name in a folder anyone may write,
// to make root write a file of root's elsewhere, or keep a hold on what root
// writes. Root's save replaces the name with a file of his own.
TEST(ReplaceFileAtomically, WhatAnotherUserPlantedInAFolderOpenToAllIsReplacedNotFollowed) {
    if (const std::string why = testing::WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    // LinkToFile and OwnLink make the same symbolic link to the same file. They differ only in who
    // creates it, nobody or root, and that decides whether the save follows the link or replaces
    // it.
    enum class Plant { LinkToFile, LinkToMissing, PlainFile, HardLink, OwnLink };
    struct Case {
        const char* name;
        Plant plant;
        bool victimWritten;  // only for a link root placed himself
        mode_t mode;         // of the file saved: a new one's, or root's own file's
    };
    const Case cases[] = {
        {"a link to root's file elsewhere", Plant::LinkToFile, false, 0644},
        {"a link to a file not there", Plant::LinkToMissing, false, 0644},
        {"a plain file anyone may write", Plant::PlainFile, false, 0644},
        // The kernel stops nobody making this one where it protects hard
        // links; root makes it here for a machine where it does not. The
        // file is root's, so the new one keeps its mode, but not its link.
        {"a hard link to root's file", Plant::HardLink, false, 0600},
        {"a link root placed himself", Plant::OwnLink, true, 0600},
    };
    // Fixes the mode of a newly made file: 0666 less 022 gives the 0644 that the table expects.
    // The mask belongs to the whole process, so the old one is put back at the end.
    const mode_t savedMask = ::umask(022);
    // Linux can itself refuse to follow another user's link in a sticky folder open to all. The
    // folder without the sticky bit has no such help, so there the outcome rests on the code under
    // test.
    for (Sharing sharing : {Sharing::World, Sharing::WorldSticky}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(SharingName(sharing)) + ": " + c.name);
            TempDir shared{testing::Reach::OtherUsers}, elsewhere;
            ASSERT_TRUE(Share(shared, sharing));
            const std::string victim = elsewhere.File("passwd");
            const std::string missing = elsewhere.File("created");
            WriteBytes(victim, "root's own");
            ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
            const std::string target = shared.File("TLVAB.OUR");
            int planted = 0;
            switch (c.plant) {
                case Plant::LinkToFile:
                    planted = AsNobody([&] { return ::symlink(victim.c_str(), target.c_str()); });
                    break;
                case Plant::LinkToMissing:
                    planted = AsNobody([&] { return ::symlink(missing.c_str(), target.c_str()); });
                    break;
                case Plant::PlainFile:
                    planted = AsNobody([&] {
                        // The umask cuts the mode given to open down to 0644, so fchmod is needed
                        // to make the file writable by anyone.
                        const int fd = ::open(target.c_str(), O_CREAT | O_WRONLY, 0666);
                        return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::close(fd) == 0 ? 0 : 1;
                    });
                    break;
                case Plant::HardLink:
                    planted = ::link(victim.c_str(), target.c_str());
                    break;
                case Plant::OwnLink:
                    planted = ::symlink(victim.c_str(), target.c_str());
                    break;
            }
            ASSERT_EQ(planted, 0);

            EXPECT_EQ(WriteText(target, "new"), 0);
            // Root's save could write the victim in every row, so its old text shows that the link
            // was not followed, not that permission was lacking.
            EXPECT_EQ(ReadBytes(victim), c.victimWritten ? "new" : "root's own");
            EXPECT_FALSE(std::filesystem::exists(missing));
            struct stat st {};
            // lstat does not follow links, so a planted link still at the target would fail the
            // regular file check. In the row with root's own link the name rightly stays a link,
            // so the file behind it is examined instead.
            ASSERT_EQ(::lstat(c.victimWritten ? victim.c_str() : target.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_uid, 0u);
            // The plain file was planted with 0666 but must end as 0644: a mode chosen by the
            // other user is not taken over. The hard link row keeps 0600 because that file was
            // root's already.
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(ReadBytes(target), "new");
            EXPECT_EQ(shared.Entries(), std::vector<std::string>{"TLVAB.OUR"});
        }
    }
    ::umask(savedMask);
}

TEST(ReplaceFileAtomically, AHardLinkedTargetIsWrittenInPlaceAndKeepsItsLinks) {
    TempDir dir;
    std::string target = dir.File("TLVAB.OUR");
    std::string other = dir.File("copy.OUR");
    // The old text is 37 bytes long, so writing "new" in place without cutting the file would
    // leave "new old form, longer than the new one".
    WriteBytes(target, "the old form, longer than the new one");
    std::filesystem::create_hard_link(target, other);
    // An unchanged inode number shows that the file itself was rewritten and no other file was
    // renamed over it.
    const ino_t inode = StatOf(target).st_ino;

    // The first text shrinks the file and the second makes it grow well past its old size.
    for (const std::string& text : {std::string("new"), std::string(300000, 'y')}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(WriteText(target, text), 0);
        EXPECT_EQ(ReadBytes(target), text);
        EXPECT_EQ(ReadBytes(other), text);
        EXPECT_EQ(StatOf(target).st_ino, inode);
        EXPECT_EQ(StatOf(target).st_nlink, 2u);
    }
    // A writer that fails leaves both names as they were.
    EXPECT_EQ(ReplaceFileAtomically(target,
                                    [](std::ostream& out) {
                                        // Since the target is written in place, this output must
                                        // not reach it before the writer has reported success;
                                        // otherwise both names would show "half".
                                        out << "half";
                                        return kErrDiskFull;
                                    })
                  .number,
              kErrDiskFull);
    EXPECT_EQ(ReadBytes(other), std::string(300000, 'y'));

    // Where the name itself is replaced, the link is broken, never written through.
    EXPECT_EQ(ReplaceFileAtomically(
                  target,
                  [](std::ostream& out) {
                      out << "replaced";
                      return 0;
                  },
                  AtLink::Replace)
                  .number,
              0);
    EXPECT_EQ(ReadBytes(target), "replaced");
    // The other name still holds the text from the last successful save in the loop, as the
    // replaced name now refers to a different file.
    EXPECT_EQ(ReadBytes(other), std::string(300000, 'y'));
    EXPECT_EQ(dir.Entries().size(), 2u);
}

TEST(ReplaceFileAtomically, ADanglingSymbolicLinkIsSavedThroughToItsTarget) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it names
        std::string saved;                                       // the name saved to
        std::string made;  // the file that gets the text, or "" when refused
        int error;
    };
    // Link texts are relative to the folder holding the link. In the chain, TLVAB.OUR leads to mid
    // and mid to sub/real.OUR, so the file is made inside sub. The loop never reaches a file and
    // must end in an error.
    const Case cases[] = {
        {"relative", {{"TLVAB.OUR", "real.OUR"}}, "TLVAB.OUR", "real.OUR", 0},
        {"a chain",
         {{"TLVAB.OUR", "mid"}, {"mid", "sub/real.OUR"}},
         "TLVAB.OUR",
         "sub/real.OUR",
         0},
        {"into a missing directory",
         {{"TLVAB.OUR", "nodir/real.OUR"}},
         "TLVAB.OUR",
         "",
         kErrPathNotFound},
        {"a loop",
         {{"TLVAB.OUR", "mid"}, {"mid", "TLVAB.OUR"}},
         "TLVAB.OUR",
         "",
         kErrPathFileAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.File("sub"));
        // A symbolic link can be made before the thing it names exists, which is what leaves these
        // links dangling.
        for (const auto& [link, to] : c.links) std::filesystem::create_symlink(to, dir.File(link));
        EXPECT_EQ(WriteText(dir.File(c.saved), "new"), c.error);
        // Checked for refused saves too: no link on the way may be replaced by a regular file.
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(dir.File(link))) << link;
        }
        if (!c.made.empty()) {
            EXPECT_EQ(ReadBytes(dir.File(c.made)), "new");
            EXPECT_EQ(ReadBytes(dir.File(c.saved)), "new");
        }
        // Counts the top level only: the links, the folder sub, and real.OUR when it is made
        // beside them. The relative row gives 1 + 1 + 1 = 3; the chain gives 2 + 1 + 0 = 3, its
        // new file being inside sub.
        EXPECT_EQ(dir.Entries().size(), c.links.size() + 1 + (c.made == "real.OUR"));
    }
}

TEST(ProbeFileForReading, TellsAMissingFileFromAMissingPath) {
    TempDir dir;
    WriteBytes(dir.File("TLVAB.OUR"), "x");
    std::filesystem::create_directory(dir.File("sub"));
    struct Case {
        std::string path;
        int expected;
    };
    // The parent decides between the two errors for a missing name: a file missing from an
    // existing directory is file not found, while a parent that is absent or no directory is path
    // not found.
    const Case cases[] = {
        {dir.File("TLVAB.OUR"), 0},
        {dir.File("TLVXY.OUR"), kErrFileNotFound},
        {dir.File("sub/TLVXY.OUR"), kErrFileNotFound},
        {dir.File("nodir/TLVAB.OUR"), kErrPathNotFound},
        {dir.File("TLVAB.OUR/TLVAB.OUR"), kErrPathNotFound},  // a file used as a directory
        {dir.File("sub"), kErrPathFileAccess},                // a directory is no form file
    };
    for (const Case& c : cases) EXPECT_EQ(ProbeFileForReading(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace kelvas
