// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs the kelvas-cli program itself, as a shell script would: its
// arguments, what its standard input holds, and where its standard output
// goes; returns the three results, exit code, stdout and stderr. Every CLI
// test goes through here, so that what is tested is the real process with
// its real descriptors, signals and limits.

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace kelvas::testing {

inline const char* kKelvasCli = KELVAS_CLI;

// A private module beside the program (kelvas-xml.so, kelvas-pdf.so).
inline std::string ModulePath(const std::string& file) {
    std::string program = kKelvasCli;
    return program.substr(0, program.find_last_of('/')) + "/" + file;
}
// The PDF module: absent where the build has no Qt.
inline std::string PdfModulePath() {
    return ModulePath("kelvas-pdf.so");
}
inline bool HavePdfModule() {
    return ::access(PdfModulePath().c_str(), F_OK) == 0;
}

// The program as nobody may run it. Where the build folder is private (a
// clone under /root), that is a copy in a folder nobody can reach, with the
// modules it loads (kelvas-*.so) beside it, where it looks for them; ""
// where there is no such folder.
inline const std::string& ProgramForNobody() {
    namespace fs = std::filesystem;
    static const std::string program = []() -> std::string {
        const fs::path built = kKelvasCli;
        if (OthersMayEnter(built.parent_path())) return built.string();
        if (!SharedTempBase()) return "";
        static TempDir copies{Reach::OtherUsers};
        fs::copy_file(built, copies.Path() / built.filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(built.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("kelvas-") && name.ends_with(".so")) {
                fs::copy_file(entry.path(), copies.Path() / name);
            }
        }
        return (copies.Path() / built.filename()).string();
    }();
    return program;
}

enum class Stdout { Captured, DevFull, Closed };

struct CliCall {
    std::vector<std::string> args;
    std::string input;      // standard input, through a pipe
    std::string inputFile;  // or this file as standard input, when set
    bool closedStdin = false;
    Stdout stdoutTo = Stdout::Captured;
    std::string cwd;  // the working directory, when set
    std::optional<rlim_t> fileSizeLimit;
    std::optional<rlim_t> addressSpaceLimit;
    std::optional<rlim_t> stackLimit;
    std::optional<rlim_t> openFilesLimit;  // every descriptor above 2 closed too
    bool asNobody = false;                 // for root: run as nobody, whom permissions stop
    std::string program;                   // another copy of kelvas-cli to run, when set
    // When set, a program still running after this long is killed, so that
    // one that blocks fails its test instead of hanging it.
    std::optional<std::chrono::milliseconds> timeout;
    // Variables set (a value) or removed (nullopt) for the program.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
};

struct CliResult {
    int code = -1;          // the exit code, or 128 + the signal that ended it
    bool timedOut = false;  // killed when its time was up
    std::string out;
    std::string err;
};

namespace cli_runner_detail {

[[noreturn]] inline void ChildFails(const char* what) {
    const std::string text = std::string("kelvas-cli test runner: ") + what + "\n";
    (void)!::write(2, text.data(), text.size());
    ::_exit(127);
}

inline void Pipe(int fds[2]) {
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

// In the child: the descriptors, directory, environment, limits and user
// the call asks for.
inline void SetUpChild(const CliCall& call, int in, int out, int err) {
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    if (call.closedStdin) {
        ::close(0);
    } else if (!call.inputFile.empty()) {
        int fd = ::open(call.inputFile.c_str(), O_RDONLY);
        if (fd < 0 || ::dup2(fd, 0) < 0) ChildFails("cannot open the input file");
    } else if (::dup2(in, 0) < 0) {
        ChildFails("dup2 failed");
    }
    if (call.stdoutTo == Stdout::Captured && ::dup2(out, 1) < 0) ChildFails("dup2 failed");
    if (call.stdoutTo == Stdout::DevFull) {
        int fd = ::open("/dev/full", O_WRONLY);
        if (fd < 0 || ::dup2(fd, 1) < 0) ChildFails("cannot open /dev/full");
    }
    if (call.stdoutTo == Stdout::Closed) ::close(1);
    if (::dup2(err, 2) < 0) ChildFails("dup2 failed");
    if (!call.cwd.empty() && ::chdir(call.cwd.c_str()) != 0) ChildFails("chdir failed");
    for (const auto& [name, value] : call.env) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    if (call.fileSizeLimit) {
        rlimit limit{*call.fileSizeLimit, *call.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFails("setrlimit failed");
    }
    if (call.addressSpaceLimit) {
        rlimit limit{*call.addressSpaceLimit, *call.addressSpaceLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ChildFails("setrlimit failed");
    }
    if (call.stackLimit) {
        rlimit limit{*call.stackLimit, *call.stackLimit};
        if (::setrlimit(RLIMIT_STACK, &limit) != 0) ChildFails("setrlimit failed");
    }
    if (call.openFilesLimit) {
        // Only the three standard streams stay open for the program.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        rlimit limit{*call.openFilesLimit, *call.openFilesLimit};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ChildFails("setrlimit failed");
    }
    if (call.asNobody && ::geteuid() == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ChildFails("setuid failed");
    }
}

}  // namespace cli_runner_detail

inline CliResult RunCli(const CliCall& call) {
    using namespace cli_runner_detail;
    // A program that stops reading its input must not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    // The program's standard error is what the tests read: under the leak
    // sanitizer, its list of the suppressions it used is no part of it (a
    // leak report still is). Made before the fork, which then only sets it.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string childLsan =
        lsan != nullptr ? std::string(lsan) + ":print_suppressions=0" : "";
    int in[2], out[2], err[2];
    Pipe(in);
    Pipe(out);
    Pipe(err);
    const char* program = !call.program.empty()               ? call.program.c_str()
                          : call.asNobody && ::geteuid() == 0 ? ProgramForNobody().c_str()
                                                              : kKelvasCli;
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!childLsan.empty()) ::setenv("LSAN_OPTIONS", childLsan.c_str(), 1);
        SetUpChild(call, in[0], out[1], err[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const std::string& a : call.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ChildFails("exec failed");
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // Feed standard input while reading both outputs, so that no pipe fills.
    CliResult result;
    std::size_t fed = 0;
    int inFd = in[1];
    if (call.input.empty()) {
        ::close(inFd);
        inFd = -1;
    } else {
        ::fcntl(inFd, F_SETFL, O_NONBLOCK);
    }
    int outFd = out[0], errFd = err[0];
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + call.timeout.value_or(std::chrono::milliseconds(0));
    while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
        int wait = -1;
        if (call.timeout && !result.timedOut) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                // The outputs close as it dies; what it wrote so far is kept.
                ::kill(pid, SIGKILL);
                result.timedOut = true;
            } else {
                wait = static_cast<int>(left);
            }
        }
        pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        const int ready = ::poll(fds, 3, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        if (ready == 0) continue;
        if (inFd >= 0 && fds[0].revents != 0) {
            ssize_t n = ::write(inFd, call.input.data() + fed, call.input.size() - fed);
            if (n > 0) fed += static_cast<std::size_t>(n);
            // The program stopped reading: the rest is never wanted.
            if (n < 0 && errno != EAGAIN && errno != EINTR) fed = call.input.size();
            if (fed == call.input.size()) {
                ::close(inFd);
                inFd = -1;
            }
        }
        for (int i : {1, 2}) {
            int& fd = i == 1 ? outFd : errFd;
            if (fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 1 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

inline CliResult RunCli(std::vector<std::string> args) {
    CliCall call;
    call.args = std::move(args);
    return RunCli(call);
}

// True when `text` is exactly one line.
inline bool IsOneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

}  // namespace kelvas::testing
