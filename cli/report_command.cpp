// kelvas-cli report: the printed summary report of a form file, as text or PDF.
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/recording_platform.h"
#include "core/error_numbers.h"
#include "core/form_commands.h"
#include "core/form_file.h"
#include "core/report.h"

namespace kelvas::cli {
namespace {

constexpr const char* kUsage =
    "usage: kelvas-cli report FILE [--pdf OUT]\n"
    "\n"
    "Prints the cruise summary report of the form file FILE on standard output,\n"
    "laid out in columns of one character. With --pdf the same report is also\n"
    "written to OUT as a PDF file, laid out as the program prints it.\n"
    "A FILE beginning with '-' may follow '--'.\n";

struct ReportArgs {
    std::string file;
    std::optional<std::string> pdf;
};

// Returns the usage error, or "" when the arguments are sound.
std::string ParseArgs(const Args& args, ReportArgs& parsed) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--pdf") {
            if (i + 1 >= args.size()) return "--pdf needs an output file";
            if (parsed.pdf) return "--pdf given twice";
            parsed.pdf = args[++i];
        } else if (!optionsEnded && arg.rfind("--pdf=", 0) == 0) {
            if (parsed.pdf) return "--pdf given twice";
            parsed.pdf = arg.substr(6);
        } else {
            // Anything else is a file name, even when it begins with '-'.
            files.push_back(arg);
        }
    }
    if (parsed.pdf && parsed.pdf->empty()) return "--pdf needs an output file";
    if (files.empty()) return "a form file is needed";
    if (files.size() > 1) return "only one form file may be given";
    parsed.file = files.front();
    return {};
}

// Reads the form as Open does, into a fresh record with no page checks: the
// report shows what the file holds. The format warning goes to `err`.
// Returns 0 or the error number.
int ReadForm(const std::string& path, CruiseForm& form, std::ostream& err) {
    std::error_code ec;
    // A directory opens for reading here and would only fail on the read.
    if (std::filesystem::is_directory(path, ec)) return kErrPathFileAccess;
    RecordingPlatform platform;
    const int error = LoadFormFile(path, form, platform);
    for (const Message& m : platform.messages) {
        err << "kelvas-cli report: " << path << ": " << OneLine(m.text) << "\n";
    }
    return error;
}

}  // namespace

int RunReport(const Args& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (IsHelp(arg)) {
            out << kUsage;
            return kExitOk;
        }
    }
    ReportArgs parsed;
    if (std::string problem = ParseArgs(args, parsed); !problem.empty()) {
        err << "kelvas-cli report: " << problem << "\n" << kUsage;
        return kExitUsage;
    }

    CruiseForm form;
    if (int error = ReadForm(parsed.file, form, err); error != 0) {
        err << "kelvas-cli report: " << parsed.file << ": ";
        if (error == kErrFileNotFound) {
            err << "Input File Not Found\n";
        } else {
            err << ErrorText(error) << "\n";
        }
        return kExitFailure;
    }

    const Report report = BuildReport(form);
    if (parsed.pdf) {
        const PdfRenderer& render = GetPdfRenderer();
        const std::string problem =
            render ? render(report, *parsed.pdf) : "PDF output is not available in this build";
        if (!problem.empty()) {
            err << "kelvas-cli report: " << *parsed.pdf << ": " << problem << "\n";
            return kExitFailure;
        }
    }
    for (const std::string& line : ReportAsText(report)) out << line << "\n";
    return kExitOk;
}

}  // namespace kelvas::cli
