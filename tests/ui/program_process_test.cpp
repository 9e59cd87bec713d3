// SPDX-License-Identifier: Apache-2.0
// The window program as a process: what it leaves behind when a signal ends
// it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace kelvas {
namespace {

namespace fs = std::filesystem;

// Whether the process has its toolkit loaded: then it has done what it
// does at start-up with its temporary folders.
bool ToolkitLoaded(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libQt6Widgets") != std::string::npos) return true;
    }
    return false;
}

TEST(ProgramProcess, ASignalThatEndsItLeavesNoTemporaryFolder) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        testing::TempDir tmp, runtime;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("TMPDIR", tmp.Path().c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(KELVAS_PROGRAM, KELVAS_PROGRAM, static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ASSERT_GT(pid, 0);
        for (int i = 0; i < 200 && !ToolkitLoaded(pid); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The main window is up soon after.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(pid, signalNumber);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber);
        EXPECT_TRUE(tmp.Entries().empty()) << tmp.Entries().front();
    }
}

}  // namespace
}  // namespace kelvas
