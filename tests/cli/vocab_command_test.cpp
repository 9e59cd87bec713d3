// SPDX-License-Identifier: Apache-2.0
// kelvas-cli vocab import, list and remove, run as a data centre would:
// each user's own folder, one line per file, nothing changed by a refusal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "cli/cli_runner.h"
#include "support/temp_dir.h"

namespace kelvas::testing {
namespace {

using namespace std::chrono_literals;

const std::string kVocab = std::string(KELVAS_TEST_DATA) + "/csr/vocab/";
// The README's example collection: six ports, Bergen and Reykjavik among them.
const std::string kPortsRdf = std::string(KELVAS_SOURCE_DIR) + "/docs/example/c38-ports.rdf";

// Runs kelvas-cli vocab ARGS with its data folder in `data`.
CliResult Vocab(const TempDir& data, std::vector<std::string> args,
                const std::string& inputFile = "") {
    CliCall call;
    call.args = {"vocab"};
    call.args.insert(call.args.end(), args.begin(), args.end());
    // The data folder lies inside the TempDir, so runs given the same TempDir share their imports,
    // and the collections of whoever runs the tests are left alone.
    call.env = {{"XDG_DATA_HOME", data.File("data")}};
    call.inputFile = inputFile;
    // One case below reads a pipe without a writer and another an endless device; the limit turns
    // a hang into timedOut.
    call.timeout = 10s;
    return RunCli(call);
}

// The list's line for one collection, without the trailing line break.
std::string ListLine(const std::string& list, const std::string& name) {
    // The line break before the name and the blank after it make it match a whole first column.
    // The header is the first line, so the collections have a break before them. With that break
    // at 10 and the next at 40, the result is the 29 characters from 11 to 39.
    const std::size_t at = list.find("\n" + name + " ");
    if (at == std::string::npos) return "";
    return list.substr(at + 1, list.find('\n', at + 1) - at - 1);
}

TEST(VocabCommand, AnImportedCollectionIsListedUntilItIsRemoved) {
    TempDir data;
    CliResult list = Vocab(data, {"list"});
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')), "NAME  CONCEPTS  DATE        IN USE");
    EXPECT_EQ(ListLine(list.out, "C38"), "C38        528  2019-04-15  compiled-in snapshot");
    EXPECT_EQ(ListLine(list.out, "C77"), "C77         91  -           parameter catalogue");
    EXPECT_EQ(ListLine(list.out, "L18"), "L18         13  -           compiled-in snapshot");

    const std::string rdf = kPortsRdf;
    // One run takes two files in different formats, RDF/XML and JSON-LD, and prints a line for
    // each in the order given.
    CliResult import = Vocab(data, {"import", rdf, kVocab + "c17-platforms.jsonld"});
    EXPECT_EQ(import.code, 0) << import.err;
    EXPECT_EQ(import.out, rdf + ": C38 of 2024-03-01, 6 concepts (1 deprecated), now in use\n" +
                              kVocab +
                              "c17-platforms.jsonld: C17 of 2024-05-02, 4 concepts (1 "
                              "deprecated), now in use\n");
    EXPECT_EQ(import.err, "");
    // The installed file is named after the collection in lower case, whatever the imported file
    // was called.
    EXPECT_TRUE(std::filesystem::exists(data.File("data") + "/kelvas/vocab/c38.json"));

    list = Vocab(data, {"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    // The import takes the place of the 528 compiled-in concepts with its own 6, while C32, which
    // was not imported, keeps its snapshot.
    EXPECT_EQ(ListLine(list.out, "C38"), "C38          6  2024-03-01  imported from " + rdf);
    EXPECT_EQ(ListLine(list.out, "C32"), "C32        281  2012        compiled-in snapshot");

    CliResult remove = Vocab(data, {"remove", "c38"});  // the name in any case
    EXPECT_EQ(remove.code, 0) << remove.err;
    EXPECT_EQ(remove.out + remove.err, "");
    list = Vocab(data, {"list"});
    EXPECT_EQ(ListLine(list.out, "C38"), "C38        528  2019-04-15  compiled-in snapshot");
    // The first 17 characters reach past the count of 4 to the first digit of the date. Removing
    // C38 must not take C17 with it.
    EXPECT_EQ(ListLine(list.out, "C17").substr(0, 17), "C17          4  2");  // still imported

    remove = Vocab(data, {"remove", "C38"});
    EXPECT_EQ(remove.code, 1);
    EXPECT_EQ(remove.err,
              "kelvas-cli: vocab remove: C38: none is imported; the compiled-in snapshot is in "
              "use\n");
}

TEST(VocabCommand, AFileThatIsNoCollectionChangesNothing) {
    TempDir data;
    // A good C38 is installed first, so that a refused import has something it could damage.
    ASSERT_EQ(Vocab(data, {"import", kVocab + "c38-ports.jsonld"}).code, 0);
    const std::string installed = data.File("data") + "/kelvas/vocab/c38.json";
    const std::string before = ReadBytes(installed);

    TempDir dir;
    const std::string broken = dir.File("c38.rdf");
    std::string rdf = ReadBytes(kPortsRdf);
    WriteBytes(broken, rdf.substr(0, rdf.size() / 2));
    const std::string csv = dir.File("ports.csv");
    WriteBytes(csv, "Bergen,BSH9501\n");
    const std::string pipe = dir.File("pipe");
    // Nothing writes to this pipe, and opening it for reading in the ordinary way would wait for a
    // writer. The import has to refuse it by its type, without that wait.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    // /dev/zero has no end, so the size limit must apply while reading, not after.
    const struct {
        std::string file;
        std::string input;  // standard input, for "-"
        std::string message;
    } cases[] = {
        {broken, "", broken + ": is not well-formed XML (line "},
        {csv, "", csv + ": is neither RDF/XML nor JSON-LD; nothing imported"},
        {dir.File("missing.rdf"), "", dir.File("missing.rdf") + ": No such file or directory"},
        {pipe, "", pipe + ": Not a regular file"},
        {"-", "/dev/zero", "standard input: File too large"},
    };
    for (const auto& c : cases) {
        CliResult run = Vocab(data, {"import", c.file}, c.input);
        ASSERT_FALSE(run.timedOut) << c.file;
        EXPECT_EQ(run.code, 1) << c.file;
        // rfind with position 0 matches at the start or not at all, so 0 means that standard error
        // begins with the message. What follows, such as the line number in the XML case, is left
        // open.
        EXPECT_EQ(run.err.rfind("kelvas-cli: vocab import: " + c.message, 0), 0u) << run.err;
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadBytes(installed), before);
}

TEST(VocabCommand, ACollectionComesFromStandardInputToo) {
    TempDir data;
    CliResult run = Vocab(data, {"import", "-"}, kPortsRdf);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "standard input: C38 of 2024-03-01, 6 concepts (1 deprecated), now in use\n");
    CliResult list = Vocab(data, {"list"});
    // The words "standard input" are kept with the collection and shown by a later run, where an
    // import from a file shows its path.
    EXPECT_EQ(ListLine(list.out, "C38"),
              "C38          6  2024-03-01  imported from standard input");
}

// The list shows what the installed file says of its source, which anyone
// who could write the file may have set: its control characters escaped.
TEST(VocabCommand, TheListShowsAnInstalledSourceWithItsControlCharactersEscaped) {
    TempDir data;
    ASSERT_EQ(Vocab(data, {"import", kPortsRdf}).code, 0);
    const std::string before = ListLine(Vocab(data, {"list"}).out, "C38");
    ASSERT_NE(before.find("imported from " + kPortsRdf), std::string::npos) << before;
    const std::string installed = data.File("data") + "/kelvas/vocab/c38.json";
    std::string json = ReadBytes(installed);
    const std::string source = "\"source\": \"";
    const std::size_t at = json.find(source);
    ASSERT_NE(at, std::string::npos) << json.substr(0, 200);
    // The text goes in right after the opening quote of the value, so it lands in front of the
    // path. These are JSON escapes, which parsing turns into the control characters U+001B and
    // U+009B.
    json.insert(at + source.size(), "\\u001b[2J\\u009b1m");
    WriteBytes(installed, json);
    const CliResult list = Vocab(data, {"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    std::string expected = before;
    // Escaping goes byte by byte: U+009B is C2 9B in UTF-8 and comes out as \xc2\x9b, while the
    // printable [2J and 1m stay as they are.
    expected.insert(expected.find(kPortsRdf), "\\x1b[2J\\xc2\\x9b1m");
    EXPECT_EQ(ListLine(list.out, "C38"), expected);
}

TEST(VocabCommand, WrongArgumentsAndAnUnwritableFolder) {
    TempDir data;
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{}, 2, "kelvas-cli: vocab: no command given; kelvas-cli --help lists the commands\n"},
        {{"add", "x"}, 2, "kelvas-cli: vocab: add: unknown command\n"},
        {{"import"}, 2, "kelvas-cli: vocab import: FILE: missing argument\n"},
        {{"list", "C38"}, 2, "kelvas-cli: vocab list: C38: unexpected argument\n"},
        {{"remove", "P01"},
         2,
         "kelvas-cli: vocab remove: P01: is not a collection the records use (C17, C38, C32, "
         "L06, L18, L08 or C77)\n"},
    };
    for (const auto& c : cases) {
        CliResult run = Vocab(data, c.args);
        EXPECT_EQ(run.code, c.code) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(Vocab(data, {"import", "--help"}).code, 0);

    // Where the folder cannot be made, the import says where and why.
    WriteBytes(data.File("data"), "");
    // A plain file now sits where the data folder should be, so kelvas/vocab cannot be made
    // beneath it. Unlike permission bits, this stops root too.
    CliResult run = Vocab(data, {"import", kPortsRdf});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.rfind(
                  "kelvas-cli: vocab import: " + data.File("data") + "/kelvas/vocab/c38.json: ", 0),
              0u)
        << run.err;
}

// The issue's own case: a form whose ports the snapshot lacks gets their
// codes from an imported C38, and warns again once it is removed.
TEST(VocabCommand, CsrWritesTheImportedPortsCodesUntilTheCollectionIsRemoved) {
    TempDir data;
    TempDir forms;
    std::string form = ReadBytes(std::string(KELVAS_TEST_DATA) + "/report/TLVRP.OUR");
    const std::size_t at = form.find("\r\n19 Troms\xF8\r\n");
    ASSERT_NE(at, std::string::npos);
    // The form is in Windows-1252, where F8 is ø. The 13 bytes are two line breaks of 2 each,
    // eight for "19 Troms" and one for the last letter. The breaks are put back, so the
    // neighbouring lines stay whole.
    form.replace(at, 13, "\r\n19 Reykjavik\r\n");
    WriteBytes(forms.File("TLVRP.OUR"), form);
    // Form, settings and output stay the same from call to call, so the runs differ in the state
    // of the data folder alone.
    auto csr = [&]() {
        CliCall call;
        call.args = {"csr",        forms.File("TLVRP.OUR"),
                     "--settings", std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json",
                     "--output",   "-"};
        call.env = {{"XDG_DATA_HOME", data.File("data")}};
        return RunCli(call);
    };
    const std::string bergen = "Port of Departure \"Bergen\" is not in C38";
    const std::string reykjavik = "Port of Arrival \"Reykjavik\" is not in C38";

    CliResult before = csr();
    EXPECT_EQ(before.code, 0) << before.err;
    EXPECT_NE(before.err.find(bergen), std::string::npos) << before.err;
    EXPECT_NE(before.err.find(reykjavik), std::string::npos) << before.err;

    ASSERT_EQ(Vocab(data, {"import", kPortsRdf}).code, 0);
    CliResult after = csr();
    EXPECT_EQ(after.code, 0) << after.err;
    // Both messages contain "Port of", so one search rules out the two.
    EXPECT_EQ(after.err.find("Port of"), std::string::npos) << after.err;
    EXPECT_NE(after.out.find("codeListValue=\"BSH9501\" codeSpace=\"SeaDataNet\">Bergen<"),
              std::string::npos);
    EXPECT_NE(after.out.find("codeListValue=\"BSH9502\" codeSpace=\"SeaDataNet\">Reykjavik<"),
              std::string::npos);

    ASSERT_EQ(Vocab(data, {"remove", "C38"}).code, 0);
    CliResult removed = csr();
    // Comparing whole outputs shows that removal leaves no trace. It also needs two runs over the
    // same input to write the same bytes.
    EXPECT_EQ(removed.err, before.err);
    EXPECT_EQ(removed.out, before.out);

    // An imported file that cannot be read stops the run, naming it.
    WriteBytes(data.File("data") + "/kelvas/vocab/c17.json", "{}");
    // {} is valid JSON, so the file fails for its contents. A damaged import stops the run instead
    // of falling back to the snapshot.
    CliResult damaged = csr();
    EXPECT_EQ(damaged.code, 1);
    EXPECT_EQ(damaged.err, "kelvas-cli: csr: " + data.File("data") +
                               "/kelvas/vocab/c17.json: is not the collection C17; no record "
                               "written\n");
    EXPECT_EQ(damaged.out, "");
}

}  // namespace
}  // namespace kelvas::testing
