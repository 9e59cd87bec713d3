// SPDX-License-Identifier: Apache-2.0
// Reading whole input files: only regular files, at once, within the bound.
#include "core/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "core/error_numbers.h"
#include "support/temp_dir.h"

namespace kelvas {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// Checks reading a file whole into a string the caller supplies, and the classing of errno values
// into failures of the machine and of the file. The result carries a fault kind and an error
// number, while the string holds the content on success and is emptied on a refusal, so old
// content cannot pass for the file's. Real files, a pipe, a device and a pseudo file stand for the
// inputs.
TEST(ReadFileBytes, ReadsARegularFileWholeAndReusesTheBuffer) {
    TempDir dir;
    // The length of 19 is given because the text holds a NUL: without it the string would end
    // after "three", at 14 bytes.
    WriteBytes(dir.File("a"), std::string("one\r\ntwo\nthree\0four", 19));
    std::string bytes = "left over from an earlier read";
    FileBytesResult result = ReadFileBytes(dir.File("a"), bytes);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(bytes, std::string("one\r\ntwo\nthree\0four", 19));

    WriteBytes(dir.File("empty"), "");
    EXPECT_TRUE(ReadFileBytes(dir.File("empty"), bytes).Ok());
    EXPECT_EQ(bytes, "");
}

TEST(ReadFileBytes, RefusesWhatIsNoRegularFileAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileFault fault;
        int error;
    } cases[] = {
        {dir.File("fifo"), FileFault::NotRegular, kErrPathFileAccess},  // no writer: would block
        {dir.Path().string(), FileFault::NotRegular, kErrPathFileAccess},
        {"/dev/zero", FileFault::NotRegular, kErrPathFileAccess},  // endless
        {dir.File("missing"), FileFault::System, kErrFileNotFound},
        {dir.File("no/such/dir"), FileFault::System, kErrPathNotFound},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that the empty string expected below shows that a refusal clears
        // the buffer.
        std::string bytes = "stale";
        FileBytesResult result = ReadFileBytes(c.path, bytes);
        EXPECT_EQ(result.fault, c.fault) << c.path;
        EXPECT_EQ(result.error, c.error) << c.path;
        EXPECT_EQ(bytes, "") << c.path;
    }
}

TEST(ReadFileBytes, RefusesAFileBeyondTheBoundWithoutReadingIt) {
    TempDir dir;
    WriteBytes(dir.File("ten"), "0123456789");
    std::string bytes;
    // The bound is inclusive: ten bytes pass a bound of 10 and fail one of 9.
    EXPECT_TRUE(ReadFileBytes(dir.File("ten"), bytes, 10).Ok());
    FileBytesResult result = ReadFileBytes(dir.File("ten"), bytes, 9);
    EXPECT_EQ(result.fault, FileFault::TooLarge);
    EXPECT_EQ(result.error, kErrPathFileAccess);
    EXPECT_EQ(bytes, "");
}

TEST(ReadFileBytes, AFileThatSaysItIsEmptyIsStillReadWithinTheBound) {
    // Pseudo file systems give a size of 0 for files that hold text.
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes("/proc/self/status", bytes).Ok());
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
    // The reported size of 0 would pass a bound of 8, so the bound has to hold for the bytes
    // actually read as well.
    EXPECT_EQ(ReadFileBytes("/proc/self/status", bytes, 8).fault, FileFault::TooLarge);
}

TEST(IsResourceFailure, TellsTheMachineFromTheFile) {
    for (int e : {EMFILE, ENFILE, ENOMEM, EIO}) EXPECT_TRUE(IsResourceFailure(e)) << e;
    // 0, which means no error, counts as no resource failure either.
    for (int e : {ENOENT, EACCES, EISDIR, 0}) EXPECT_FALSE(IsResourceFailure(e)) << e;
}

}  // namespace
}  // namespace kelvas
