// SPDX-License-Identifier: Apache-2.0
// The windowed program's command line: a file to open, the toolkit's options
// handed on, help, version and wrong use; and the program itself answering
// them without a display and before any Qt library is loaded.
#include "app/start_arguments.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

// Checks the command line in two ways. The first tests call ReadStartArguments directly and
// compare the returned request with a table of expected answers. The last one starts the built
// program through RunProgram, which strips the display variables from the environment, collects
// both output streams and returns them with the exit code. The dynamic loader's listing arrives on
// standard error together with the program's own messages, so that test searches the stream for
// text and does not compare it whole.
extern char** environ;

namespace kelvas::app {
namespace {

using Action = StartRequest::Action;
using Words = std::vector<std::string>;

TEST(StartArgumentsTest, EachCommandLineGivesItsAnswer) {
    struct Case {
        Words arguments;
        Action action;
        int exitCode;
        std::string formFile;
        // Only the start of the text is compared, so a case can stop before the wording that does
        // not matter to it. Left empty, it demands that the text be empty too.
        std::string textStart;
        Words toolkit;  // after the program name
    };
    const Case cases[] = {
        {{"kelvas"}, Action::Run, 0, "", "", {}},
        {{"/usr/bin/kelvas", "TLVAB.OUR"}, Action::Run, 0, "TLVAB.OUR", "", {}},
        {{"kelvas", "--", "-odd.our"}, Action::Run, 0, "-odd.our", "", {}},
        {{"kelvas", "-"}, Action::Run, 0, "-", "", {}},
        {{"/usr/bin/kelvas", "--help"},
         Action::Print,
         0,
         "",
         "Usage: kelvas [options] [FILE]\n",
         {}},
        {{"kelvas", "TLVAB.OUR", "-h"}, Action::Print, 0, "", "Usage: kelvas", {}},
        {{"kelvas", "--bogus", "--help"}, Action::Print, 0, "", "Usage: kelvas", {}},
        {{"kelvas", "--version"}, Action::Print, 0, "", "kelvas 1.2.3\n", {}},
        {{"kelvas", "-v"}, Action::Print, 0, "", "kelvas 1.2.3\n", {}},
        // The toolkit's options go to the toolkit, wherever they stand, with
        // their values; the toolkit's options that hold an "h" or a "v" are
        // no help or version.
        {{"kelvas", "-platform", "xcb", "TLVAB.OUR", "--display", ":1"},
         Action::Run,
         0,
         "TLVAB.OUR",
         "",
         {"-platform", "xcb", "--display", ":1"}},
        {{"kelvas", "-reverse", "-stylesheet", "look.qss", "-style=fusion", "-visual", "x"},
         Action::Run,
         0,
         "",
         "",
         {"-reverse", "-stylesheet", "look.qss", "-style=fusion", "-visual", "x"}},
        // After "--" everything is a file, even a toolkit option's name.
        {{"kelvas", "--", "-reverse"}, Action::Run, 0, "-reverse", "", {}},
        {{"kelvas", "--bogus"},
         Action::Fail,
         2,
         "",
         "kelvas: Unknown option 'bogus'.\nTry 'kelvas --help' for more information.\n",
         {}},
        {{"kelvas", "-platform=xcb"},
         Action::Fail,
         2,
         "",
         "kelvas: Unknown option 'platform=xcb'.",
         {}},
        // A word of the line is quoted as the terminal may show it: its
        // control characters escaped, on the one line.
        {{"kelvas", "--\x1b[2J\nx"},
         Action::Fail,
         2,
         "",
         "kelvas: Unknown option '\\x1b[2J x'.\nTry 'kelvas --help'",
         {}},
        {{"kelvas", "TLVAB.OUR", "-platform"},
         Action::Fail,
         2,
         "",
         "kelvas: Missing value after '-platform'.\n",
         {}},
        {{"kelvas", "a.our", "b.our"},
         Action::Fail,
         2,
         "",
         "kelvas: only one form file can be opened\n",
         {}},
    };
    for (const Case& c : cases) {
        std::string line;
        // The joined command line goes into the trace, so a failure shows which case it belongs
        // to.
        for (const std::string& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        const StartRequest got = ReadStartArguments(c.arguments, "1.2.3");
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.exitCode, c.exitCode);
        EXPECT_EQ(got.formFile, c.formFile);
        EXPECT_EQ(got.text.substr(0, c.textStart.size()), c.textStart);
        if (c.textStart.empty()) {
            EXPECT_TRUE(got.text.empty());
        }
        // The toolkit's arguments are compared only when the program is to run. The list must
        // begin with the program name as it was called, "/usr/bin/kelvas" included.
        if (c.action == Action::Run) {
            Words toolkit = {c.arguments.front()};
            toolkit.insert(toolkit.end(), c.toolkit.begin(), c.toolkit.end());
            EXPECT_EQ(got.toolkitArguments, toolkit);
        }
    }
}

TEST(StartArgumentsTest, HelpNamesTheFileAndEveryOption) {
    const std::string help = ReadStartArguments({"kelvas", "--help"}, "1.2.3").text;
    for (const char* part : {"FILE", "-h, --help", "-v, --version", "File > Open"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

struct ProgramRun {
    // Stays -1 when the pipes or the process could not be made, a value that no case expects.
    int exitCode = -1;
    std::string out, err;
};

// The program itself, with no display to reach and the dynamic loader
// listing every library it loads.
ProgramRun RunProgram(const Words& arguments) {
    std::array<int, 2> out{}, err{};
    // Close-on-exec keeps the pipes' own descriptors out of the program. The copies made by dup2
    // as 1 and 2 do not inherit the flag and stay open there.
    if (pipe2(out.data(), O_CLOEXEC) != 0 || pipe2(err.data(), O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    const auto removed = [](const std::string& entry) {
        for (const char* gone : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LD_DEBUG="}) {
            // rfind with position 0 tests for a prefix only. The "=" in each name keeps longer
            // variable names that merely begin the same way.
            if (entry.rfind(gone, 0) == 0) return true;
        }
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (!removed(*e)) env.emplace_back(*e);
    }
    // Makes the loader report its library searches on standard error. An inherited LD_DEBUG was
    // dropped above, so this is the single entry.
    env.emplace_back("LD_DEBUG=libs");
    std::vector<char*> envp, argv;
    // Pointers are taken only once env has its final size. Growing the vector afterwards could
    // move the strings and leave the pointers dangling; the same holds for words below.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    Words words = arguments;
    // The program's path is put first because it serves both as argv[0] and as the file to start;
    // posix_spawn does not search PATH.
    words.insert(words.begin(), KELVAS_WINDOWS_PROGRAM);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write ends, or the reads below would never see the end of the
    // output.
    close(out[1]);
    close(err[1]);
    ProgramRun run;
    if (spawned != 0) return run;
    // Both streams are watched together. Reading one to its end first could stall the program once
    // the other pipe is full.
    std::array<pollfd, 2> fds = {pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0}};
    std::array<std::string*, 2> into = {&run.out, &run.err};
    int open = 2;
    // The 10000 ms limit applies to each wait without news, not to the whole run.
    while (open > 0 && poll(fds.data(), fds.size(), 10000) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // POLLHUP counts as well, because a closed pipe with nothing left to read may report
            // only that.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished stream stays in the array without
                // waking the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal is reported the way shells do it: signal 11 gives 128 + 11 = 139.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(WindowProgramTest, AnswersWithoutADisplayAndBeforeQtIsLoaded) {
    struct Case {
        Words arguments;
        int exitCode;
        std::string out, errStart;
    };
    const Case cases[] = {
        {{"--version"}, 0, "kelvas " KELVAS_VERSION "\n", ""},
        {{"--help", "-platform", "xcb"}, 0, "", ""},
        {{"--bogus"}, 2, "", "kelvas: Unknown option 'bogus'.\n"},
        {{"a.our", "b.our"}, 2, "", "kelvas: only one form file can be opened\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // An empty expected output means "not compared", not "must be empty"; the --help case uses
        // this and is checked by its first words below.
        if (!c.out.empty()) {
            EXPECT_EQ(run.out, c.out);
        }
        if (c.arguments.front() == "--help") {
            EXPECT_EQ(run.out.rfind("Usage: kelvas", 0), 0u);
        }
        // The loader's own lines ("file=...") are on standard error too.
        EXPECT_NE(run.err.find(c.errStart), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("libQt6"), std::string::npos) << run.err;
        // Guards the check before it: if the loader had printed nothing, the absence of libQt6
        // would prove nothing.
        EXPECT_NE(run.err.find("libc.so"), std::string::npos) << "the loader listed nothing";
    }
}

}  // namespace
}  // namespace kelvas::app
