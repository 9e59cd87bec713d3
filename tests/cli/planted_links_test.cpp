// SPDX-License-Identifier: Apache-2.0
// kelvas-cli run by root in a folder anyone may write, where another user
// has planted links and files at the names it writes: the record, the form,
// the exchange file. Root's files elsewhere stay as they were, and what root
// writes is his own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/shared_folder.h"
#include "support/temp_dir.h"
#include "support/test_files.h"
#include "support/unprivileged.h"

namespace kelvas::cli {
namespace {

namespace fs = std::filesystem;
using testing::AsNobody;
using testing::ReadBytes;
using testing::Share;
using testing::Sharing;
using testing::SharingName;
using testing::TempDir;
using testing::WriteBytes;

const std::string kForm = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";
using testing::kCsrSettings;

TEST(PlantedLinks, RootsOutputsReplaceWhatAnotherUserPlantedAndFollowNothing) {
    if (const std::string why = testing::WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* name;
        std::vector<std::string> args;  // {} stands for the shared folder
        const char* written;            // the name in the shared folder
    };
    const Case cases[] = {
        {"csr", {"csr", "{}", "--settings", kCsrSettings}, "TLVAB.xml"},
        {"import", {"import", "{}/in.json", "{}/TLVCD.OUR"}, "TLVCD.OUR"},
        {"convert", {"convert", "{}"}, "DUNVA.INF"},
    };
    for (Sharing sharing : {Sharing::World, Sharing::WorldSticky}) {
        for (const Case& c : cases) {
            for (bool toMissing : {false, true}) {
                SCOPED_TRACE(std::string(SharingName(sharing)) + ", " + c.name +
                             (toMissing ? ", a link to a missing file" : ", a link to a file"));
                TempDir shared{testing::Reach::OtherUsers}, elsewhere;
                ASSERT_TRUE(Share(shared, sharing));
                fs::copy_file(kForm, shared.File("TLVAB.OUR"));
                WriteBytes(shared.File("in.json"), "{}");
                const std::string victim = elsewhere.File(toMissing ? "created" : "shadow");
                if (!toMissing) WriteBytes(victim, "root's own");
                const std::string planted = shared.File(c.written);
                ASSERT_EQ(AsNobody([&] { return ::symlink(victim.c_str(), planted.c_str()); }), 0);

                testing::CliCall call;
                for (const std::string& arg : c.args) {
                    std::string a = arg;
                    if (a.starts_with("{}")) a = shared.Path().string() + a.substr(2);
                    call.args.push_back(a);
                }
                const testing::CliResult run = testing::RunCli(call);
                EXPECT_EQ(run.code, 0) << run.err;
                if (toMissing) {
                    EXPECT_FALSE(fs::exists(victim));
                } else {
                    EXPECT_EQ(ReadBytes(victim), "root's own");
                }
                struct stat st {};
                ASSERT_EQ(::lstat(planted.c_str(), &st), 0);
                EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is replaced, not followed";
                EXPECT_EQ(st.st_uid, 0u);
            }
        }
    }
}

TEST(PlantedLinks, APlantedFileAnyoneMayWriteGivesWayToRootsOwn) {
    if (const std::string why = testing::WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    const mode_t savedMask = ::umask(022);
    for (Sharing sharing : {Sharing::World, Sharing::WorldSticky}) {
        SCOPED_TRACE(SharingName(sharing));
        TempDir shared{testing::Reach::OtherUsers};
        ASSERT_TRUE(Share(shared, sharing));
        fs::copy_file(kForm, shared.File("TLVAB.OUR"));
        for (const char* name : {"TLVAB.xml", "DUNVA.INF"}) {
            const std::string path = shared.File(name);
            ASSERT_EQ(AsNobody([&] {
                          const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0666);
                          return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::close(fd) == 0 ? 0 : 1;
                      }),
                      0);
        }
        const std::string dir = shared.Path().string();
        EXPECT_EQ(testing::RunCli({"csr", dir, "--settings", kCsrSettings}).code, 0);
        EXPECT_EQ(testing::RunCli({"convert", dir}).code, 0);
        for (const char* name : {"TLVAB.xml", "DUNVA.INF"}) {
            SCOPED_TRACE(name);
            struct stat st {};
            ASSERT_EQ(::lstat(shared.File(name).c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 0u);
            EXPECT_EQ(st.st_mode & 07777, 0644u) << "the mode of a new file, not the planted one's";
            EXPECT_GT(st.st_size, 0);
        }
    }
    ::umask(savedMask);
}

}  // namespace
}  // namespace kelvas::cli
