// kelvas-cli when files fail under it, and with hostile names: exit codes,
// the exact stderr line of each failure, and where each command writes.
//
// Which failure each test covers (all in FailuresGiveTheirExitCodeAndOneStderrLine
// unless named):
//   export:  the form file's read fails (I/O error); stdout cannot be written
//   import:  the JSON file's read fails; OUT on a full file system (OUT kept);
//            OUT is a pipe (left alone), a directory, an empty name
//   convert: DUNVA.INF on a full file system (earlier one kept); DIR is a
//            regular file; a form file's read fails (the run stops, exit 1)
//   check:   the form file's read fails; a directory given as FILE; a path
//            through a regular file
//   report:  the form file's read fails; a path through a regular file
//   every command writes only the paths it was given ... EachCommandWritesOnlyWhereItWasTold
//   convert: a form file name holding a line break ...... NameWithALineBreakStaysOnOneStderrLine
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "convert/form_file_builder.h"
#include "core/form_reader.h"
#include "support/fault_injection.h"

namespace kelvas::cli {
namespace {

namespace fs = std::filesystem;
using kelvas::testing::FormFields;
using kelvas::testing::ScratchDir;

struct CliRun {
    int code = -1;
    std::string out, err;
};

CliRun Cli(const Args& args, std::ostream* stdoutStream = nullptr) {
    std::ostringstream out, err;
    CliRun run;
    run.code = RunCli(args, stdoutStream ? *stdoutStream : out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string FormOfId(const std::string& id) {
    FormFields f;
    f[kFormId] = id;
    return kelvas::testing::FormFileBytes(f);
}

// Every path under `root`, files and directories, relative to it.
std::set<std::string> Tree(const fs::path& root) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        paths.insert(fs::relative(entry.path(), root).string());
    }
    return paths;
}

class InDirectory {
  public:
    explicit InDirectory(const fs::path& path) : previous_(fs::current_path()) {
        fs::current_path(path);
    }
    ~InDirectory() { fs::current_path(previous_); }

  private:
    fs::path previous_;
};

TEST(CliFaults, FailuresGiveTheirExitCodeAndOneStderrLine) {
    ASSERT_TRUE(kelvas::testing::PathFailsToRead())
        << kelvas::testing::kPathThatFailsToRead << " reads here";
    ScratchDir dir;
    const std::string io = kelvas::testing::kPathThatFailsToRead;
    const std::string form = dir.PathOf("TLVAA.OUR");
    dir.Write("TLVAA.OUR", FormOfId("AA"));
    dir.Write("in.json", "{}");
    dir.Write("TLVOL.OUR", "the old form\r\n");
    dir.Write("TLVLL.OUR", " 1 AB\r\n 2 " + std::string(kMaxFormLineBytes, 'x') + "\r\n");
    ASSERT_EQ(0, ::mkfifo(dir.PathOf("pipe.OUR").c_str(), 0644));
    fs::create_directory(dir.Path() / "forms");
    for (char c = 'A'; c <= 'Z'; ++c) {
        dir.Write(std::string("forms/TLV") + c + c + ".OUR", FormOfId(std::string(2, c)));
    }
    dir.Write("forms/DUNVA.INF", "earlier run\r\n");
    fs::create_directory(dir.Path() / "some");
    dir.Write("some/TLVAA.OUR", FormOfId("AA"));
    fs::create_symlink(io, dir.Path() / "some" / "TLVIO.OUR");
    const std::string forms = dir.PathOf("forms");

    struct Case {
        const char* name;
        Args args;
        int code;
        std::string err;
        std::string out = "";
        bool fullDisk = false;
        bool failingStdout = false;
    };
    const Case cases[] = {
        {"export: read fails",
         {"export", io},
         1,
         "kelvas-cli export: cannot read '" + io + "': input/output error (error 57)\n"},
        // A pipe would block the read for ever; a file or line beyond the
        // reader's bounds would fill the memory.
        {"export: a pipe",
         {"export", dir.PathOf("pipe.OUR")},
         1,
         "kelvas-cli export: cannot read '" + dir.PathOf("pipe.OUR") +
             "': path/file access error (error 75)\n"},
        {"export: a line beyond the bound",
         {"export", dir.PathOf("TLVLL.OUR")},
         1,
         "kelvas-cli export: cannot read '" + dir.PathOf("TLVLL.OUR") +
             "': path/file access error (error 75)\n"},
        {"export: stdout fails",
         {"export", form},
         1,
         "kelvas-cli export: cannot write the output\n",
         "",
         false,
         true},
        {"import: JSON read fails",
         {"import", io, dir.PathOf("new.OUR")},
         1,
         "kelvas-cli import: cannot read '" + io + "': input/output error (error 57)\n"},
        {"import: full file system",
         {"import", dir.PathOf("in.json"), dir.PathOf("TLVOL.OUR")},
         1,
         "kelvas-cli import: cannot write '" + dir.PathOf("TLVOL.OUR") +
             "': input/output error (error 57)\n",
         "",
         true},
        {"import: OUT is a pipe",
         {"import", dir.PathOf("in.json"), dir.PathOf("pipe.OUR")},
         1,
         "kelvas-cli import: cannot write '" + dir.PathOf("pipe.OUR") +
             "': path/file access error (error 75)\n"},
        {"import: OUT is a directory",
         {"import", dir.PathOf("in.json"), forms},
         1,
         "kelvas-cli import: cannot write '" + forms + "': path/file access error (error 75)\n"},
        {"import: OUT is no name",
         {"import", dir.PathOf("in.json"), ""},
         1,
         "kelvas-cli import: cannot write '': path not found (error 76)\n"},
        {"convert: full file system",
         {"convert", forms},
         1,
         "Output File " + forms +
             "/DUNVA.INF cannot be written: Device I/O error  No forms have "
             "been converted; an earlier file of that name is unchanged.\n",
         "",
         true},
        {"convert: DIR is a file",
         {"convert", form},
         1,
         "kelvas-cli convert: directory " + form + " cannot be read; nothing has been converted\n"},
        // The device failed, not the form: the run stops rather than leave
        // a form out and still claim success.
        {"convert: a form's read fails",
         {"convert", dir.PathOf("some")},
         1,
         "File " + dir.PathOf("some") +
             "/TLVIO.OUR cannot be read: Device I/O error  The conversion has stopped. No forms "
             "have been converted; an earlier Output File " +
             dir.PathOf("some") + "/DUNVA.INF is unchanged.\n"},
        {"check: read fails",
         {"check", io},
         2,
         "kelvas-cli check: " + io + ": cannot be read (Error  57)\n"},
        {"check: a pipe",
         {"check", dir.PathOf("pipe.OUR")},
         2,
         "kelvas-cli check: " + dir.PathOf("pipe.OUR") + ": cannot be read (Error  75)\n"},
        {"check: a directory",
         {"check", forms},
         2,
         "kelvas-cli check: " + forms + ": cannot be read (Error  75)\n"},
        {"check: through a regular file",
         {"check", form + "/TLVAA.OUR"},
         2,
         "kelvas-cli check: " + form + "/TLVAA.OUR: cannot be read (Error  76)\n"},
        {"report: read fails", {"report", io}, 1, "kelvas-cli report: " + io + ": Error  57\n"},
        {"report: a pipe",
         {"report", dir.PathOf("pipe.OUR")},
         1,
         "kelvas-cli report: " + dir.PathOf("pipe.OUR") + ": Error  75\n"},
        {"report: through a regular file",
         {"report", form + "/TLVAA.OUR"},
         1,
         "kelvas-cli report: " + form + "/TLVAA.OUR: Error  76\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kelvas::testing::FullDiskBuf brokenPipe(0);
        std::ostream brokenStdout(&brokenPipe);
        CliRun run;
        {
            std::optional<kelvas::testing::FileSizeCap> cap;
            if (c.fullDisk) cap.emplace(1024);
            run = Cli(c.args, c.failingStdout ? &brokenStdout : nullptr);
        }
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, c.out);
    }
    // What the failures were about is as it was.
    EXPECT_EQ(dir.Read("TLVOL.OUR"), "the old form\r\n");
    EXPECT_EQ(dir.Read("forms/DUNVA.INF"), "earlier run\r\n");
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "pipe.OUR"));
    EXPECT_FALSE(dir.Exists("new.OUR"));
    EXPECT_EQ(27u, Tree(dir.Path() / "forms").size()) << "no temporary left";
}

TEST(CliFaults, EachCommandWritesOnlyWhereItWasTold) {
    ScratchDir dir;
    fs::create_directories(dir.Path() / "in");
    fs::create_directories(dir.Path() / "out" / "sub");
    fs::create_directories(dir.Path() / "cwd");
    dir.Write("in/TLVAA.OUR", FormOfId("AA"));
    dir.Write("in/TLV...OUR", FormOfId("DD"));  // a form name of dots is still a name
    dir.Write("in/form.json", "{}");
    const std::string in = dir.PathOf("in"), out = dir.PathOf("out");
    SetPdfRenderer([](const Report&, const std::string& path) {
        std::ofstream(path) << "%PDF";
        return std::string();
    });

    struct Case {
        Args args;
        std::set<std::string> created;
    };
    const Case cases[] = {
        {{"convert", in}, {"in/DUNVA.INF"}},
        {{"convert", in, "--output", out + "/x.inf"}, {"out/x.inf"}},
        {{"convert", "--output", out + "/sub/../y.inf", "--", in + "/"}, {"out/y.inf"}},
        {{"import", in + "/form.json", out + "/sub/../TLVBB.OUR"}, {"out/TLVBB.OUR"}},
        {{"import", "--", in + "/form.json", "-TLVCC.OUR"}, {"cwd/-TLVCC.OUR"}},
        {{"export", in + "/TLVAA.OUR"}, {}},
        {{"check", in + "/TLVAA.OUR"}, {}},
        {{"report", in + "/TLVAA.OUR", "--pdf", out + "/r.pdf"}, {"out/r.pdf"}},
    };
    InDirectory cwd(dir.Path() / "cwd");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const std::set<std::string> before = Tree(dir.Path());
        CliRun run = Cli(c.args);
        EXPECT_LE(run.code, 1) << run.err;
        std::set<std::string> created;
        for (const std::string& p : Tree(dir.Path())) {
            if (!before.count(p)) created.insert(p);
        }
        EXPECT_EQ(created, c.created);
        for (const std::string& p : c.created) fs::remove(dir.Path() / p);
    }
    SetPdfRenderer(nullptr);
}

TEST(CliFaults, NameWithALineBreakStaysOnOneStderrLine) {
    ScratchDir dir;
    dir.Write("TLV\nA.OUR", "not a form\r\n");
    dir.Write("TLVBB.OUR", FormOfId("BB"));
    CliRun run = Cli({"convert", dir.Path().string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "File " + dir.SourceDir() + "TLV A.OURhas incompatible format\n");
    EXPECT_TRUE(run.out.starts_with(" 1 forms have been converted\n"));
}

}  // namespace
}  // namespace kelvas::cli
