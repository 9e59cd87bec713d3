// SPDX-License-Identifier: Apache-2.0
// Which files of a directory the converter takes, and in which order.
#include "convert/form_file_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "convert/form_file_builder.h"
#include "core/error_numbers.h"

namespace kelvas {
namespace {

// The whole name must fit: TLV, exactly two characters, then .OUR. The accented name has three
// bytes between TLV and the dot but only two characters, é and x, so the match must not count
// bytes.
TEST(FormFileList, PatternIgnoresCaseAndWantsTwoCharacters) {
    for (const char* name :
         {"TLVAB.OUR", "tlvab.our", "TlV01.oUr", "TLV  .OUR",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the split ends the hex escape.
          "TLV\xC3\xA9"
          "x.OUR"}) {
        EXPECT_TRUE(MatchesFormFilePattern(name)) << name;
    }
    for (const char* name : {"TLVA.OUR", "TLVABC.OUR", "TLVAB.OURX", "XTLVAB.OUR", "TLVAB.INF",
                             "DUNVA.INF", "TLVAB_OUR", "TLVAB.OU", ""}) {
        EXPECT_FALSE(MatchesFormFilePattern(name)) << name;
    }
}

TEST(FormFileList, ListsMatchingFilesSortedByNameRegardlessOfCase) {
    testing::ScratchDir dir;
    // Two of these names differ only in case, so the test needs a file system that keeps both; on
    // one that ignores case the second write would land in the first file.
    for (const char* name : {"tlvzz.our", "TLVAB.OUR", "TLVab.Our", "tlvBB.our", "TLVABC.OUR",
                             "DUNVA.INF", "notes.txt"}) {
        dir.Write(name, "x");
    }
    // The name fits the pattern, but a directory is no form file and must stay out of the listing.
    std::filesystem::create_directory(dir.Path() / "TLVDD.OUR");
    FormFileListing listing = ListFormFiles(dir.Path().string());
    EXPECT_EQ(0, listing.error);
    std::vector<std::string> expected = {"TLVAB.OUR", "TLVab.Our", "tlvBB.our", "tlvzz.our"};
    EXPECT_EQ(expected, listing.names);
}

TEST(FormFileList, MissingDirectoryIsAnErrorNotACrash) {
    testing::ScratchDir dir;
    FormFileListing listing = ListFormFiles(dir.PathOf("missing"));
    EXPECT_EQ(kErrPathNotFound, listing.error);
    EXPECT_TRUE(listing.names.empty());
}

TEST(FormFileList, SourceDirEndsWithOneSeparator) {
    EXPECT_EQ("/data/forms/", SourceDirOf("/data/forms"));
    EXPECT_EQ("/data/forms/", SourceDirOf("/data/forms/"));
    // The root is already a separator; adding another would give two.
    EXPECT_EQ("/", SourceDirOf("/"));
}

}  // namespace
}  // namespace kelvas
