// SPDX-License-Identifier: Apache-2.0
// kelvas-cli when the system fails it: each failure in the system's words,
// once; every command's output checked; a PDF that cannot be written; a
// file-size limit; no memory; names that hold line breaks; no display; and
// a program that loads no Qt.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "cli/cli_runner.h"
#include "convert/form_file_builder.h"
#include "support/fault_injection.h"
#include "support/temp_dir.h"
#include "support/test_files.h"

namespace kelvas::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CliFailures, EachSystemFailureIsSaidOnceInTheSystemsWords) {
    TempDir dir;  // mode 0700: nobody may look inside
    const std::string form = dir.File("TLVRP.OUR");
    WriteBytes(form, ReadBytes(kReportForm));
    WriteBytes(dir.File("in.json"), "{}");
    WriteBytes(dir.File("TLVOL.OUR"), "the old form\r\n");
    WriteBytes(dir.File("TLVSH.OUR"), " 1 AB\r\n\r\n");
    ASSERT_EQ(0, ::mkfifo(dir.File("pipe.OUR").c_str(), 0644));
    struct Case {
        const char* failure;
        CliCall call;
        std::string err;
    };
    auto call = [](Args args) {
        CliCall c;
        c.args = std::move(args);
        return c;
    };
    // Root is stopped by nothing but a user of its own: nobody, who may not
    // look into the directory; anyone else by the file's mode.
    const std::string locked = dir.File("TLVLK.OUR");
    WriteBytes(locked, ReadBytes(kReportForm));
    ::chmod(locked.c_str(), 0);
    CliCall asNobody = call({"export", locked});
    asNobody.asNobody = true;
    CliCall fileSize = call({"import", dir.File("in.json"), dir.File("TLVOL.OUR")});
    fileSize.fileSizeLimit = 1024;
    CliCall devFull = call({"square", "1", "1"});
    devFull.stdoutTo = Stdout::DevFull;
    CliCall closedStdout = call({"square", "1", "1"});
    closedStdout.stdoutTo = Stdout::Closed;
    CliCall closedStdin = call({"export", "-"});
    closedStdin.closedStdin = true;

    const Case cases[] = {
        {"ENOENT", call({"export", dir.File("TLVNO.OUR")}),
         "export: " + dir.File("TLVNO.OUR") + ": No such file or directory"},
        {"ENOTDIR", call({"report", form + "/TLVRP.OUR"}),
         "report: " + form + "/TLVRP.OUR: Not a directory"},
        {"EISDIR", call({"export", dir.Path().string()}),
         "export: " + dir.Path().string() + ": Is a directory"},
        {"EACCES", asNobody, "export: " + locked + ": Permission denied"},
        {"ENOSPC", devFull, "square: standard output: No space left on device"},
        {"EBADF on stdout", closedStdout, "square: standard output: Bad file descriptor"},
        {"EBADF on stdin", closedStdin, "export: standard input: Bad file descriptor"},
        {"EFBIG", fileSize, "import: " + dir.File("TLVOL.OUR") + ": File too large"},
        {"not a regular file", call({"import", dir.File("in.json"), dir.File("pipe.OUR")}),
         "import: " + dir.File("pipe.OUR") + ": Not a regular file"},
        {"not a form file", call({"export", dir.File("TLVSH.OUR")}),
         "export: " + dir.File("TLVSH.OUR") +
             ": not a form file: a data line is shorter than 2 characters"},
    };
    // Root is stopped only as nobody, who needs a copy of the program he can
    // reach; without one that case cannot be made.
    const bool canBeStopped = ::geteuid() != 0 || !ProgramForNobody().empty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        if (std::string(c.failure) == "EACCES" && !canBeStopped) continue;
        const CliResult run = RunCli(c.call);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "kelvas-cli: " + c.err + "\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadBytes(dir.File("TLVOL.OUR")), "the old form\r\n");
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "pipe.OUR"));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"TLVLK.OUR", "TLVOL.OUR", "TLVRP.OUR",
                                                             "TLVSH.OUR", "in.json", "pipe.OUR"}))
        << "no temporary left";
}

TEST(CliFailures, AReadThatFailsIsSaidInTheSystemsWords) {
    if (!PathFailsToRead()) GTEST_SKIP() << kPathThatFailsToRead << " reads without error here";
    const CliResult run = RunCli({"export", kPathThatFailsToRead});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, std::string("kelvas-cli: export: ") + kPathThatFailsToRead +
                           ": Input/output error\n");
    EXPECT_EQ(run.out, "");
}

TEST(CliFailures, EveryCommandExitsOneWhenItsOutputCannotBeWritten) {
    ScratchDir dir;
    dir.Write("TLVRP.OUR", ReadBytes(kReportForm));
    dir.Write("TLVUP.OUR", " 1 AB\r\n 2 USSR\r\n");  // gives check its messages
    dir.Write("in.json", "{}");
    fs::create_directory(dir.Path() / "forms");
    dir.Write("forms/TLVRP.OUR", ReadBytes(kReportForm));
    std::vector<std::pair<Args, std::string>> calls = {
        {{"export", "TLVRP.OUR"}, "export"},
        {{"import", "in.json", "-"}, "import"},
        {{"check", "TLVUP.OUR"}, "check"},
        {{"square", "43.7", "-12.3"}, "square"},
        {{"convert", "forms"}, "convert"},
        {{"convert", "forms", "--output", "-"}, "convert"},
        {{"report", "TLVRP.OUR"}, "report"},
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"report", "--help"}, "report"},
    };
    if (HavePdfModule()) calls.push_back({{"report", "TLVRP.OUR", "--pdf", "-"}, "report"});
    for (const auto& [args, command] : calls) {
        for (Stdout to : {Stdout::DevFull, Stdout::Closed}) {
            SCOPED_TRACE(::testing::PrintToString(args) +
                         (to == Stdout::Closed ? " >&-" : " >/dev/full"));
            CliCall call;
            call.args = args;
            call.cwd = dir.Path().string();
            call.stdoutTo = to;
            const CliResult run = RunCli(call);
            EXPECT_EQ(run.code, 1);
            const std::string reason =
                to == Stdout::Closed ? "Bad file descriptor" : "No space left on device";
            const std::string prefix =
                command.empty() ? "kelvas-cli: " : "kelvas-cli: " + command + ": ";
            EXPECT_TRUE(
                run.err.ends_with((prefix + "standard output: ").append(reason).append("\n")))
                << run.err;
        }
    }
}

TEST(CliFailures, PdfThatCannotBeWrittenIsExitOneAndKeepsTheEarlierPdf) {
    if (!HavePdfModule()) GTEST_SKIP() << "built without the PDF module";
    ScratchDir dir;
    dir.Write("TLVRP.OUR", ReadBytes(kReportForm));
    dir.Write("out.pdf", "the earlier PDF");
    CliCall call;
    call.args = {"report", "TLVRP.OUR", "--pdf", "out.pdf"};
    call.cwd = dir.Path().string();
    call.fileSizeLimit = 4096;  // the report's PDF is larger
    const CliResult run = RunCli(call);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "kelvas-cli: report: out.pdf: File too large\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(dir.Read("out.pdf"), "the earlier PDF");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"TLVRP.OUR", "out.pdf"}));
}

TEST(CliFailures, AFileSizeLimitIsAWriteErrorNotASilentEnd) {
    ScratchDir dir;
    for (char c = 'A'; c <= 'Z'; ++c) {
        FormFields f;
        f[kFormId] = std::string(2, c);
        dir.Write(std::string("TLV") + c + c + ".OUR", FormFileBytes(f));
    }
    dir.Write("DUNVA.INF", "earlier run\r\n");
    CliCall call;
    call.args = {"convert", dir.Path().string()};
    call.fileSizeLimit = 1024;  // 26 records are more than 2 000 bytes
    const CliResult run = RunCli(call);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "kelvas-cli: convert: " + dir.SourceDir() + "DUNVA.INF: File too large\n");
    EXPECT_EQ(dir.Read("DUNVA.INF"), "earlier run\r\n");
    EXPECT_EQ(Entries(dir.Path()).size(), 27u) << "no temporary left";
}

TEST(CliFailures, RunningOutOfMemoryIsAMessageAndExitOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#else
    const std::string form = ReadBytes(kReportForm);
    // The least address space in which the program reads a form from
    // standard input; a megabyte of input then cannot be held.
    CliCall call;
    call.args = {"export", "-"};
    call.input = form;
    rlim_t limit = 4u << 20;
    for (; limit < (512u << 20); limit += 256u << 10) {
        call.addressSpaceLimit = limit;
        if (RunCli(call).code == 0) break;
    }
    ASSERT_LT(limit, 512u << 20) << "the program did not run in any limit";
    // A megabyte of headroom: the stack and the unwinding still fit, while
    // a megabyte of input, held while its buffer doubles, cannot.
    call.addressSpaceLimit = limit + (1u << 20);
    call.input = std::string(std::size_t{1024} * 1024, 'x');
    const CliResult run = RunCli(call);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "kelvas-cli: export: standard input: Cannot allocate memory\n");
    EXPECT_EQ(run.out, "");
#endif
}

// A track file is read on several threads where there is room for their
// stacks and on this one where there is not: in the address space in which
// the same track reads from standard input (always on one thread), the file
// reads too, with the same squares.
TEST(CliFailures, ATrackFileReadsWhereNoThreadCanStart) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#else
    const std::string track = std::string(KELVAS_SOURCE_DIR) + "/docs/example/cruise.nmea";
    CliCall call;
    call.args = {"track", "-"};
    call.inputFile = track;
    rlim_t limit = 4u << 20;
    CliResult piped;
    for (; limit < (512u << 20); limit += 256u << 10) {
        call.addressSpaceLimit = limit;
        piped = RunCli(call);
        if (piped.code == 0) break;
    }
    ASSERT_LT(limit, 512u << 20) << "the program did not run in any limit";
    ASSERT_NE(piped.out, "");
    // A megabyte more: less than the stack of one thread.
    call.args = {"track", track};
    call.inputFile.clear();
    call.addressSpaceLimit = limit + (1u << 20);
    const CliResult run = RunCli(call);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, piped.out);
#endif
}

// Below the address space a command needs, it fails wherever the space runs
// out: an allocation, or the loading of libxml2 and its libraries for the
// first record. Each time that is one line naming the file, never an abort.
TEST(CliFailures, AtEveryAddressLimitACommandEndsInOneLineNamingItsFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#else
    TempDir dir;
    WriteBytes(dir.File("in.json"), "{}");
    const std::string settings = std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json";
    const std::string example = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";
    const std::string track = std::string(KELVAS_SOURCE_DIR) + "/docs/example/cruise.nmea";
    const std::string ports = std::string(KELVAS_SOURCE_DIR) + "/docs/example/c38-ports.rdf";
    struct Case {
        Args args;
        std::vector<std::string> prefixes;  // of the one line, when the command fails
        rlim_t step;                        // between the limits tried
    };
    const Case cases[] = {
        // The settings are read first, then the XML module loaded (where
        // there is no room to map it or libxml2, the line names the library
        // that could not be mapped), then the form.
        {{"csr", example, "--settings", settings, "--output", "-"},
         {"kelvas-cli: csr: " + settings + ": ",
          "kelvas-cli: csr: XML is not available: ", "kelvas-cli: csr: " + example + ": "},
         256u << 10},
        {{"import", dir.File("in.json"), dir.File("TLVAB.OUR")},
         {"kelvas-cli: import: " + dir.File("in.json") + ": "},
         32u << 10},
        // The form first, then the track.
        {{"track", track, "--into", dir.File("TLVAB.OUR")},
         {"kelvas-cli: track: " + dir.File("TLVAB.OUR") + ": ",
          "kelvas-cli: track: " + track + ": "},
         32u << 10},
        {{"vocab", "import", ports}, {"kelvas-cli: vocab import: " + ports + ": "}, 64u << 10},
    };
    // Where the loader cannot map the program's libraries, or the C++
    // library not even the room for an exception, nothing of the program's
    // own has run yet.
    const char* belowTheProgram[] = {"error while loading shared libraries",
                                     "cannot allocate TLS data structures",
                                     "terminate called without an active exception"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        CliCall call;
        call.args = c.args;
        // An imported collection stays in this test's folder.
        call.env = {{"XDG_DATA_HOME", dir.File("data")}};
        int failures = 0;
        rlim_t limit = 4u << 20;
        for (; limit < (256u << 20); limit += c.step) {
            call.addressSpaceLimit = limit;
            const CliResult run = RunCli(call);
            if (run.code == 0) break;
            if (std::any_of(std::begin(belowTheProgram), std::end(belowTheProgram),
                            [&](const char* m) { return run.err.find(m) != std::string::npos; })) {
                continue;
            }
            SCOPED_TRACE(limit);
            ++failures;
            EXPECT_EQ(run.code, 1) << run.err;
            // Before the command runs, there is no file to name.
            const bool named =
                std::any_of(c.prefixes.begin(), c.prefixes.end(),
                            [&](const std::string& p) { return run.err.starts_with(p); });
            // Loading the XML module is about no file.
            EXPECT_TRUE(named || run.err == "kelvas-cli: Cannot allocate memory\n" ||
                        run.err == "kelvas-cli: " + c.args[0] + ": Cannot allocate memory\n")
                << run.err;
            EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        }
        EXPECT_LT(limit, 256u << 20) << "the program did not run in any limit";
        EXPECT_GT(failures, 0);
    }
#endif
}

// No command keeps a large buffer on the stack: they all run on a stack far
// smaller than a thread's usual one.
TEST(CliFailures, EveryCommandRunsOnASmallStack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's frames are larger than the stack this leaves";
#else
    ScratchDir dir;
    dir.Write("TLVRP.OUR", ReadBytes(kReportForm));
    dir.Write("in.json", "{}");
    const std::string settings = std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json";
    const std::string form = dir.PathOf("TLVRP.OUR");
    const Args cases[] = {
        {"export", form},
        {"export", "-"},
        {"import", dir.PathOf("in.json"), dir.PathOf("TLVIM.OUR")},
        {"check", form},
        {"report", form},
        {"convert", dir.Path().string()},
        {"csr", form, "--settings", settings, "--output", "-"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        CliCall call;
        call.args = args;
        call.inputFile = form;
        call.stackLimit = 64u << 10;
        const CliResult run = RunCli(call);
        // 0, or 1 for check's messages; never a signal's end.
        EXPECT_LE(run.code, 1) << run.err;
    }
#endif
}

// A name that holds the terminal's control characters (ESC, a C1 CSI) is
// shown with them escaped, never sent to the terminal.
TEST(CliFailures, ControlCharactersInNamesAreShownEscaped) {
    ScratchDir dir;
    const std::string raw = dir.PathOf(
        "TLV\x1b[2J\xc2\x9b"
        "1mA.OUR");
    const std::string shown = dir.PathOf("TLV\\x1b[2J\\xc2\\x9b1mA.OUR");
    dir.Write(
        "TLV\x1b[2J\xc2\x9b"
        "1mA.OUR",
        " 1 AB\r\n 2 USSR\r\n");
    CliResult run = RunCli({"check", raw});
    EXPECT_EQ(run.out, shown + ": Please do not use UPPERCASE only\n" + shown +
                           ": WARNING! Input File not correctly Formatted\n");
    run = RunCli({"export", raw + "\x07"});
    EXPECT_EQ(run.err, "kelvas-cli: export: " + shown + "\\x07: No such file or directory\n");
    // Text that is no control character stays as it is: "é" and "€".
    run = RunCli({"export", dir.PathOf("\xc3\xa9\xe2\x82\xac")});
    EXPECT_EQ(run.err, "kelvas-cli: export: " + dir.PathOf("\xc3\xa9\xe2\x82\xac") +
                           ": No such file or directory\n");
}

TEST(CliFailures, NamesWithLineBreaksStayOnTheirLine) {
    ScratchDir dir;
    dir.Write("TLV\nA.OUR", " 1 AB\r\n 2 USSR\r\n");
    const std::string raw = dir.PathOf("TLV\nA.OUR");
    const std::string shown = dir.PathOf("TLV A.OUR");
    struct Case {
        Args args;
        std::string out, err;
    };
    const Case cases[] = {
        {{"check", raw},
         shown + ": Please do not use UPPERCASE only\n" + shown +
             ": WARNING! Input File not correctly Formatted\n",
         ""},
        {{"check", raw + "\r\nx"},
         "",
         "kelvas-cli: check: " + shown + " x: No such file or directory\n"},
        {{"export", raw + "x"},
         "",
         "kelvas-cli: export: " + shown + "x: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli(c.args);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    const CliResult report = RunCli({"report", raw});
    EXPECT_EQ(report.err,
              "kelvas-cli: report: " + shown + ": WARNING! Input File not correctly Formatted\n");
}

TEST(CliFailures, PdfNeedsNoDisplay) {
    if (!HavePdfModule()) GTEST_SKIP() << "built without the PDF module";
    ScratchDir dir;
    using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;
    const Env environments[] = {
        {{"DISPLAY", std::nullopt},
         {"WAYLAND_DISPLAY", std::nullopt},
         {"QT_QPA_PLATFORM", std::nullopt}},
        // An X server that is not there.
        {{"DISPLAY", ":97"}, {"QT_QPA_PLATFORM", std::nullopt}},
        {{"DISPLAY", ":97"}, {"QT_QPA_PLATFORM", "xcb"}},
    };
    for (const Env& env : environments) {
        SCOPED_TRACE(env.size());
        CliCall call;
        call.args = {"report", kReportForm, "--pdf", dir.PathOf("out.pdf")};
        call.env = env;
        const CliResult run = RunCli(call);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(dir.Read("out.pdf").starts_with("%PDF-"));
        fs::remove(dir.Path() / "out.pdf");
    }
}

TEST(CliFailures, TheProgramLoadsNoQt) {
    FILE* ldd = ::popen(("ldd " + std::string(kKelvasCli) + " 2>&1").c_str(), "r");
    ASSERT_NE(ldd, nullptr);
    std::string listing;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, ldd)) listing.append(buffer, n);
    ASSERT_EQ(::pclose(ldd), 0) << listing;
    EXPECT_NE(listing.find("libc.so"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("libQt"), std::string::npos) << listing;
}

}  // namespace
}  // namespace kelvas::testing
