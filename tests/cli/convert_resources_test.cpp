// kelvas-cli convert when the machine runs short: a form that cannot be
// opened for want of file descriptors is no bad form, so the run stops, says
// so, exits 1 and leaves the earlier exchange file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "convert/form_file_builder.h"

namespace kelvas::cli {
namespace {

using testing::FormFields;
using testing::ScratchDir;

struct CliRun {
    int exit = -1;
    std::string out, err;
};

// Runs kelvas-cli in a child process that has standard input, output and
// error open and room for one descriptor more: the listing and the output
// file get it, the first form finds none.
CliRun RunWithOneFreeDescriptor(const Args& args, const ScratchDir& results) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close_range(3, ~0U, 0);
        rlimit saved{};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        rlimit low = saved;
        low.rlim_cur = 4;
        if (::setrlimit(RLIMIT_NOFILE, &low) != 0) ::_exit(100);
        std::ostringstream out, err;
        const int code = RunCli(args, out, err);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        std::ofstream(results.PathOf("out"), std::ios::binary) << out.str();
        std::ofstream(results.PathOf("err"), std::ios::binary) << err.str();
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliRun run;
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = results.Read("out");
    run.err = results.Read("err");
    return run;
}

TEST(ConvertResources, TooFewDescriptorsStopTheRunAndKeepTheEarlierFile) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens descriptors of its own while it checks,
    // and takes their lack for a fault of the program.
    GTEST_SKIP() << "no descriptors to spare under the sanitizers";
#endif
    ScratchDir dir, results;
    FormFields f;
    f[kFormId] = "AA";
    dir.Write("TLVAA.OUR", testing::FormFileBytes(f));
    dir.Write("DUNVA.INF", "earlier run\r\n");

    const CliRun run = RunWithOneFreeDescriptor({"convert", dir.Path().string()}, results);

    EXPECT_EQ(kExitFailure, run.exit);
    EXPECT_EQ("", run.out);
    EXPECT_EQ("File " + dir.SourceDir() +
                  "TLVAA.OUR cannot be read: Too many open files  The conversion has stopped. No "
                  "forms have been converted; an earlier Output File " +
                  dir.SourceDir() + "DUNVA.INF is unchanged.\n",
              run.err);
    EXPECT_EQ("earlier run\r\n", dir.Read("DUNVA.INF"));
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(dir.Path()), {}))
        << "no temporary left";
}

}  // namespace
}  // namespace kelvas::cli
