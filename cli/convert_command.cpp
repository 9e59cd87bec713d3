// kelvas-cli convert: a directory's form files into one exchange file,
// without questions, for scripts and data centres.
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "convert/convert_directory.h"
#include "convert/convert_messages.h"
#include "convert/form_file_list.h"
#include "convert/output_target.h"
#include "core/text.h"

namespace kelvas::cli {
namespace {

constexpr const char* kUsage =
    "usage: kelvas-cli convert DIR [--output FILE]\n"
    "\n"
    "Converts the form files of DIR (names like TLVAB.OUR, in any case, in the\n"
    "order of their names) into one exchange file, DIR's DUNVA.INF unless\n"
    "--output names another file. A file that cannot be converted is reported\n"
    "on stderr and skipped. The output replaces the earlier file only when it\n"
    "has been written in full.\n"
    "\n"
    "Exit status: 0 when the output was written, 1 when it could not be,\n"
    "2 on wrong arguments. Use -- before a DIR that begins with a dash.\n";

struct ConvertArgs {
    std::string directory;
    std::string output;
    bool help = false;
    std::string error;  // why the arguments are wrong, or ""
};

// Only the options named here are options; any other argument, even one that
// begins with a dash, is a name.
ConvertArgs ParseArgs(const Args& args) {
    ConvertArgs parsed;
    bool haveDirectory = false;
    bool haveOutput = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsHelp(arg)) {
            parsed.help = true;
        } else if (!optionsEnded && arg == "--output") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                parsed.error = "--output needs a file name";
                return parsed;
            }
            if (haveOutput) {
                parsed.error = "--output given twice";
                return parsed;
            }
            parsed.output = args[++i];
            haveOutput = true;
        } else if (!haveDirectory) {
            parsed.directory = arg;
            haveDirectory = true;
        } else {
            parsed.error = "unexpected argument '" + arg + "'";
            return parsed;
        }
    }
    if (!parsed.help && (!haveDirectory || parsed.directory.empty())) {
        parsed.error = "a directory is needed";
    }
    return parsed;
}

}  // namespace

int RunConvert(const Args& args, std::ostream& out, std::ostream& err) {
    ConvertArgs parsed = ParseArgs(args);
    if (parsed.help) {
        out << kUsage;
        return kExitOk;
    }
    if (!parsed.error.empty()) {
        err << "kelvas-cli convert: " << parsed.error << "\n" << kUsage;
        return kExitUsage;
    }

    const std::string sourceDir = SourceDirOf(parsed.directory);
    const std::string outputPath =
        parsed.output.empty() ? sourceDir + kExchangeFileName : parsed.output;
    FormFileListing listing = ListFormFiles(parsed.directory);
    if (listing.error != 0) {
        err << "kelvas-cli convert: directory " << parsed.directory
            << " cannot be read; nothing has been converted\n";
        return kExitFailure;
    }

    if (IsOneOfTheForms(outputPath, sourceDir, listing.names)) {
        err << "kelvas-cli convert: output file " << LineBreaksToBlanks(outputPath)
            << " is one of the forms to convert; nothing has been converted\n";
        return kExitFailure;
    }

    FormLines formLines;
    ConversionOutcome outcome = ConvertFormFiles(
        sourceDir, listing.names, outputPath, formLines,
        [&](const std::string& message) { err << LineBreaksToBlanks(message) << "\n"; });
    if (outcome.error != 0) {
        err << LineBreaksToBlanks(OutputFailureText(outputPath, outcome.error)) << "\n";
        return kExitFailure;
    }
    out << ClosingCountLine(outcome.formsConverted) << "\n" << ClosingPathLine(outputPath) << "\n";
    return kExitOk;
}

}  // namespace kelvas::cli
