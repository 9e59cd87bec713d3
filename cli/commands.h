// SPDX-License-Identifier: Apache-2.0
#pragma once
// kelvas-cli: batch commands for data centres, over the same code the windows
// run. One table (command_table.cpp) names every command with its operands,
// options and help; one parser (arguments.cpp) reads every command line by
// it; each command is a function that gets the parsed line and the streams.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvas::cli {

using Args = std::vector<std::string>;

// Exit codes shared by all commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The name that stands for standard input or output in place of a file.
inline constexpr const char* kStdStreamName = "-";

// The streams a command reads and writes.
struct Io {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Standard output could not be written, and that has been said.
    bool outputFailureSaid = false;
    // The file the command works on now, as its messages name it, so that
    // a failure nobody foresaw (memory running out, a missing library) can
    // still say which: "kelvas-cli: csr: TLVAB.OUR: ...".
    std::string workingOn;
};

struct CommandSpec;

// A command line as the parser read it.
struct Invocation {
    const CommandSpec* command = nullptr;
    std::vector<std::string> operands;
    std::map<std::string, std::string> options;  // by name without the dashes

    const std::string* Option(const std::string& name) const {
        auto it = options.find(name);
        return it == options.end() ? nullptr : &it->second;
    }
    // Whether a flag (an option without a value) was given.
    bool Flag(const std::string& name) const { return options.contains(name); }
};

// What an operand or an option's value names, so that the shell's completion
// offers just those names (cli/completion.cpp). Every operand and option of
// the table says one; a test holds the table to it.
enum class ValueKind {
    Unset,
    FormFile,             // TLVAB.OUR
    FormFileOrDirectory,  // a form file, or a directory standing for its forms
    Directory,
    JsonFile,
    ExchangeFile,  // DUNVA.INF
    PdfFile,
    VocabularyFile,  // a collection as the vocabulary server publishes it
    CollectionName,  // C17, C38, ...
    Number,          // no names to offer
    TrackFile,       // a ship's navigation file: NMEA 0183, GPX, CSV
};

struct OptionSpec {
    const char* name;   // without the dashes: "output" for --output
    const char* value;  // what its value is, for the usage: "FILE"; nullptr for a flag
    const char* help;
    ValueKind kind = ValueKind::Unset;
};

// One row of the command table.
struct CommandSpec {
    const char* name;      // one word, or two for a command of a group: "vocab import"
    const char* operands;  // the synopsis of the operands: "FILE", "JSON OUT", "FILE..."
    int minOperands;
    int maxOperands;  // -1: any number
    std::vector<OptionSpec> options;
    const char* purpose;      // one line for the list of commands
    const char* description;  // the body of its --help
    const char* exitStatus;   // what its exit codes mean
    int (*run)(const Invocation& call, Io& io);
    // What each operand of the synopsis names, in its order; the last one
    // stands for all that follow when the command takes any number.
    std::vector<ValueKind> operandKinds = {};
};

// The command table.
const std::vector<CommandSpec>& Commands();

// Runs the whole command line (without the program name); returns the exit code.
int RunCli(const Args& argsWithoutProgramName, Io& io);

int RunExport(const Invocation& call, Io& io);
int RunImport(const Invocation& call, Io& io);
int RunCheck(const Invocation& call, Io& io);
int RunSquare(const Invocation& call, Io& io);
int RunConvert(const Invocation& call, Io& io);
int RunReport(const Invocation& call, Io& io);
int RunCsr(const Invocation& call, Io& io);
int RunTrack(const Invocation& call, Io& io);
int RunVocabImport(const Invocation& call, Io& io);
int RunVocabList(const Invocation& call, Io& io);
int RunVocabRemove(const Invocation& call, Io& io);

}  // namespace kelvas::cli
