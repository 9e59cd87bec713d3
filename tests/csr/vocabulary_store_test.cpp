// SPDX-License-Identifier: Apache-2.0
// The imported collections' files: where they go, that they read back as
// written, and that a damaged one is told rather than half used.
#include "csr/vocabulary_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "core/error_numbers.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvas::csr {
namespace {

using testing::ScopedEnv;

// Puts a collection through its whole life on disk: installed, read back, removed, and refused
// when its text is damaged. Ports() supplies the collection for these tests, with an accented
// letter, quotes, a backslash and a deprecated entry, so the comparisons reach the escaping as
// well as the plain fields. The tests that touch the disk first point XDG_DATA_HOME or HOME into a
// temporary folder, because the store works out its path from the environment. The damage cases
// need no disk: they hand JSON text straight to the parser.
InstalledCollection Ports() {
    ImportedCollection c;
    c.id = "C38";
    c.date = "2024-03-01";
    c.concepts = {
        {"BSH9502", "Reykjavik", {"Reykjav\xC3\xADk", "Port \"Old\" \\ Harbour"}, "Iceland", false},
        {"BSH9504", "Christiania", {}, "Norway", true},
    };
    return {c, "c38-ports.rdf"};
}

TEST(VocabularyStore, ACollectionIsKeptForTheUserAndReadsBackAsWritten) {
    testing::TempDir dir;
    ScopedEnv data("XDG_DATA_HOME", dir.File("data"));
    // The lower-case id gives the path at which the collection with id "C38" is later installed
    // and found.
    EXPECT_EQ(InstalledCollectionPath("c38"), dir.File("data") + "/kelvas/vocab/c38.json");
    EXPECT_FALSE(ReadInstalledCollection("C38").installed);
    // A collection that was never installed is not an error: both the value and the error stay
    // empty.
    EXPECT_FALSE(ReadInstalledCollection("C38").error);

    ASSERT_FALSE(InstallCollection(Ports()));
    // The temporary folder starts without "data", so the install has to make all three levels,
    // each open to its owner alone.
    for (const std::string& folder :
         {dir.File("data"), dir.File("data") + "/kelvas", dir.File("data") + "/kelvas/vocab"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    InstalledRead read = ReadInstalledCollection("C38");
    ASSERT_TRUE(read.installed) << read.problem;
    EXPECT_EQ(read.installed->source, "c38-ports.rdf");
    const ImportedCollection& c = read.installed->collection;
    EXPECT_EQ(c.id, "C38");
    EXPECT_EQ(c.date, "2024-03-01");
    ASSERT_EQ(c.concepts.size(), 2u);
    // These labels hold a UTF-8 letter, quotes and a backslash, which would come back changed if
    // the JSON escaping and its reading disagreed.
    EXPECT_EQ(c.concepts[0].altLabels, Ports().collection.concepts[0].altLabels);
    EXPECT_EQ(c.concepts[0].country, "Iceland");
    EXPECT_FALSE(c.concepts[0].deprecated);
    EXPECT_TRUE(c.concepts[1].deprecated);
    EXPECT_EQ(dir.Entries().size(), 1u);  // no temporary file left

    EXPECT_FALSE(RemoveInstalledCollection("C38"));
    EXPECT_FALSE(ReadInstalledCollection("C38").installed);
    // Unlike reading, removing a collection that is not there does report an error.
    EXPECT_EQ(RemoveInstalledCollection("C38").number, kErrFileNotFound);
}

TEST(VocabularyStore, WithoutAnAbsoluteXdgDataHomeTheFolderIsInHome) {
    ScopedEnv home("HOME", "/home/chief");
    // Unset, relative and empty values all fall back to .local/share below HOME.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("relative/data"),
          std::optional<std::string>("")}) {
        ScopedEnv data("XDG_DATA_HOME", value);
        EXPECT_EQ(VocabularyDirectory(), "/home/chief/.local/share/kelvas/vocab");
    }
}

// The folders below the home directory are made; the home directory never
// is: a system account's HOME=/nonexistent, or one since removed, stays
// missing and the import fails with the system's words.
TEST(VocabularyStore, TheHomeDirectoryIsNeverMade) {
    testing::TempDir dir;
    // With this variable unset, HOME alone decides the folder.
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    {
        // The block ends this override before the second HOME is set below.
        ScopedEnv home("HOME", dir.File("gone"));
        const IoError error = InstallCollection(Ports());
        EXPECT_EQ(error.errnoValue, ENOENT);
        EXPECT_FALSE(std::filesystem::exists(dir.File("gone")));
    }
    std::filesystem::create_directory(dir.File("chief"));
    ScopedEnv home("HOME", dir.File("chief"));
    ASSERT_FALSE(InstallCollection(Ports()));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("chief") +
                                                 "/.local/share/kelvas/vocab/c38.json"));
}

TEST(VocabularyStore, AFolderThatCannotBeMadeIsAnError) {
    testing::TempDir dir;
    // A regular file stands where the data folder should go, so no folder can be made below it.
    testing::WriteBytes(dir.File("data"), "a file, not a folder");
    ScopedEnv data("XDG_DATA_HOME", dir.File("data"));
    EXPECT_TRUE(InstallCollection(Ports()));
    EXPECT_EQ(testing::ReadBytes(dir.File("data")), "a file, not a folder");
}

TEST(VocabularyStore, ADamagedFileIsToldNotUsed) {
    const std::string good = InstalledCollectionJson(Ports());
    // The undamaged text must parse first, or the failures below would prove nothing about the
    // damage.
    ASSERT_TRUE(ParseInstalledCollection(good, "C38").installed);
    // The problem found first is the one told: the third text lacks its date and has an empty list
    // too, yet only the date is named. Entries are counted from 1 in the messages.
    const struct {
        std::string json;
        const char* problem;
    } cases[] = {
        {good.substr(0, good.size() / 2), "is not a JSON object"},
        {good, "is not the collection C17"},  // read as C17
        {R"({"vocabulary": "C38", "entries": []})", "has no date, or a source that is not a text"},
        {R"({"vocabulary": "C38", "snapshot": "2024", "entries": {}})", "has no list of entries"},
        {R"({"vocabulary": "C38", "snapshot": "2024", "entries": []})", "holds no concepts"},
        {R"({"vocabulary": "C38", "snapshot": "2024", "entries": [{"code": "A"}]})",
         "entry 1 is not a concept"},
        {R"({"vocabulary": "C38", "snapshot": "2024", "entries": [{"code": "A", "label": "B",)"
         R"( "deprecated": "yes"}]})",
         "entry 1 is not a concept"},
        {R"({"vocabulary": "C38", "snapshot": "2024", "entries": [{"code": "A", "label": "B"},)"
         R"( {"code": "A", "label": "C"}]})",
         "the code A is given to more than one concept"},
    };
    for (const auto& c : cases) {
        // The expected message also picks the id asked for: only the second case names C17, so the
        // intact C38 text is read as C17. A new case whose message mentions C17 would be read that
        // way too.
        const bool asC17 = std::string(c.problem).find("C17") != std::string::npos;
        InstalledRead read = ParseInstalledCollection(c.json, asC17 ? "C17" : "C38");
        EXPECT_FALSE(read.installed) << c.json;
        EXPECT_EQ(read.problem, c.problem) << c.json;
    }
}

}  // namespace
}  // namespace kelvas::csr
