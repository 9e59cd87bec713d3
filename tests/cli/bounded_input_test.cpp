// SPDX-License-Identifier: Apache-2.0
// The commands that read a form refuse, at once and in one line, what no
// form can be: a pipe nobody writes to, a device, a file beyond the size
// bound and a line beyond the line bound; and read what lies at the bounds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "cli/cli_runner.h"
#include "support/temp_dir.h"
#include "support/test_files.h"

namespace kelvas::testing {
namespace {

using namespace std::chrono_literals;

// The bounds the program keeps: well above any real form, which is under
// 64 KiB whole.
constexpr std::size_t kSizeBound = std::size_t{1} << 20;
constexpr std::size_t kLineBound = std::size_t{64} << 10;

// What refusing takes is milliseconds; a program that waits for a writer or
// reads a device to its end is still running then.
constexpr auto kPatience = 10s;
// And one that reads a device whole runs out of this long before it could
// take the machine's memory; the program needs a few megabytes.
constexpr rlim_t kAddressSpace = rlim_t{256} << 20;

// The form with a skipped header line of `length` bytes before its own, so
// that its fields are the form's whatever a reader makes of that line.
std::string WithHeaderLine(const std::string& form, std::size_t length) {
    return " 0" + std::string(length - 2, 'x') + "\r\n" + form;
}

// The form padded with separator lines, which hold no field, to `size` bytes.
std::string PaddedTo(const std::string& form, std::size_t size) {
    const std::size_t padding = size - form.size();
    std::string bytes = form;
    for (std::size_t i = 1; i < padding / 4; ++i) bytes += "99\r\n";
    bytes += "99" + std::string(padding % 4, '9') + "\r\n";
    return bytes;
}

struct Command {
    const char* name;
    int unreadableExit;  // as the command's help gives it
};
constexpr Command kCommands[] = {{"export", 1}, {"check", 2}, {"report", 1}};

CliResult RunPatiently(const std::string& command, const std::string& file,
                       const std::string& inputFile = "") {
    CliCall call;
    call.args = {command, file};
    call.inputFile = inputFile;
    call.timeout = kPatience;
#if !defined(__SANITIZE_ADDRESS__)  // which needs more address space than any limit leaves
    call.addressSpaceLimit = kAddressSpace;
#endif
    return RunCli(call);
}

TEST(CliBoundedInput, WhatNoFormCanBeIsRefusedAtOnceInOneLine) {
    const std::string form = ReadBytes(kReportForm);
    ASSERT_FALSE(form.empty());
    TempDir dir;
    const std::string pipe = dir.File("TLVPI.OUR");
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0644));
    const std::string large = dir.File("TLVLG.OUR");
    WriteBytes(large, PaddedTo(form, kSizeBound + 1));
    const std::string longLine = dir.File("TLVLL.OUR");
    WriteBytes(longLine, WithHeaderLine(form, kLineBound + 1));

    struct Case {
        const char* input;
        std::string file;       // the operand
        std::string inputFile;  // standard input, for the operand "-"
        std::string shown;      // the name in the message
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe with no writer", pipe, "", pipe, "Not a regular file"},
        {"a device", "/dev/zero", "", "/dev/zero", "Not a regular file"},
        {"a file over the size bound", large, "", large, "File too large"},
        {"a line over the line bound", longLine, "", longLine, "File too large"},
        {"a device as standard input", "-", "/dev/zero", "standard input", "File too large"},
    };
    for (const Command& command : kCommands) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command.name) + " on " + c.input);
            const CliResult run = RunPatiently(command.name, c.file, c.inputFile);
            ASSERT_FALSE(run.timedOut) << "still running after " << kPatience.count() << " s";
            EXPECT_EQ(run.code, command.unreadableExit);
            EXPECT_EQ(run.err, std::string("kelvas-cli: ") + command.name + ": " + c.shown + ": " +
                                   c.reason + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
    struct stat st;
    ASSERT_EQ(0, ::stat(pipe.c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it was";
}

TEST(CliBoundedInput, AFormAtTheBoundsReadsAsTheFormItself) {
    const std::string form = ReadBytes(kReportForm);
    TempDir dir;
    const std::string full = dir.File("TLVFU.OUR");
    WriteBytes(full, PaddedTo(form, kSizeBound));
    const std::string longLine = dir.File("TLVLL.OUR");
    WriteBytes(longLine, WithHeaderLine(form, kLineBound));
    for (const Command& command : kCommands) {
        const CliResult plain = RunPatiently(command.name, kReportForm);
        ASSERT_EQ(plain.err, "") << command.name;
        for (const std::string& file : {full, longLine}) {
            SCOPED_TRACE(std::string(command.name) + " " + file);
            const CliResult run = RunPatiently(command.name, file);
            EXPECT_EQ(run.code, plain.code);
            EXPECT_EQ(run.err, "");
            // check names the file it read in every line.
            std::string expected = plain.out;
            for (std::size_t at = 0; (at = expected.find(kReportForm, at)) != std::string::npos;
                 at += file.size()) {
                expected.replace(at, kReportForm.size(), file);
            }
            EXPECT_EQ(run.out, expected);
        }
    }
}

}  // namespace
}  // namespace kelvas::testing
