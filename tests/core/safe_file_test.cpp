// Replacing a file atomically, and the existence test Save runs first.
#include "core/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/error_numbers.h"
#include "support/temp_dir.h"

namespace kelvas {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

int WriteText(const std::string& path, const std::string& text) {
    return ReplaceFileAtomically(path, [&](std::ostream& out) {
        out << text;
        return 0;
    });
}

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
        return kErrDiskFull;
    });
    EXPECT_EQ(result, kErrDiskFull);
    EXPECT_EQ(ReadBytes(target), "the saved form\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
}

TEST(ReplaceFileAtomically, ABadDirectoryIsPathNotFoundAndCreatesNothing) {
    TempDir dir;
    WriteBytes(dir.File("plain"), "x");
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
    EXPECT_NE(result, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("TLVAB.OUR")));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"TLVAB.OUR"});
}

TEST(ReplaceFileAtomically, KeepsThePermissionsAndTheSymbolicLinkOfTheTarget) {
    TempDir dir;
    std::string real = dir.File("real.OUR");
    std::string link = dir.File("TLVAB.OUR");
    WriteBytes(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    std::filesystem::create_symlink("real.OUR", link);

    EXPECT_EQ(WriteText(link, "new"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProbeFileForReading, TellsAMissingFileFromAMissingPath) {
    TempDir dir;
    WriteBytes(dir.File("TLVAB.OUR"), "x");
    std::filesystem::create_directory(dir.File("sub"));
    struct Case {
        std::string path;
        int expected;
    };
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
