// SPDX-License-Identifier: Apache-2.0
// kelvas-cli convert when the machine runs short: a form that cannot be
// opened for want of file descriptors is no bad form, so the run stops, says
// so, exits 1 and leaves the earlier exchange file as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_runner.h"
#include "convert/form_file_builder.h"

namespace kelvas::testing {
namespace {

TEST(ConvertResources, TooFewDescriptorsStopTheRunAndKeepTheEarlierFile) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens descriptors of its own while it checks,
    // and takes their lack for a fault of the program.
    GTEST_SKIP() << "no descriptors to spare under the sanitizers";
#endif
    ScratchDir dir;
    FormFields f;
    f[kFormId] = "AA";
    dir.Write("TLVAA.OUR", FormFileBytes(f));
    dir.Write("DUNVA.INF", "earlier run\r\n");

    // The standard streams and two more: the listing, then the output's
    // folder and its temporary get them, the first form finds none.
    CliCall call;
    call.args = {"convert", dir.Path().string()};
    call.openFilesLimit = 5;
    const CliResult run = RunCli(call);

    EXPECT_EQ(1, run.code);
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
}  // namespace kelvas::testing
