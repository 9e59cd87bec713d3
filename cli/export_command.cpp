// kelvas-cli export: a form file as JSON on standard output.
#include <ostream>

#include "cli/commands.h"
#include "cli/error_text.h"
#include "core/error_numbers.h"
#include "core/form_file.h"
#include "core/form_json.h"

namespace kelvas::cli {
namespace {

constexpr const char* kUsage =
    "usage: kelvas-cli export [--] FILE\n"
    "Reads the form file FILE as File > Open does and prints its fields as JSON:\n"
    "{\"p1\": [20 texts], \"p2\": [22], \"p3\": [110], \"p4\": [75], \"warning\": BOOL}\n"
    "where warning is true when Open would warn that the file is not correctly formatted.\n"
    "Exit status: 0 printed, 1 the file cannot be read, 2 wrong arguments.\n";

}  // namespace

int RunExport(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && IsHelp(args[0])) {
        out << kUsage;
        return kExitOk;
    }
    Args files(args.begin() + (!args.empty() && args[0] == "--" ? 1 : 0), args.end());
    if (files.size() != 1) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& path = files[0];

    // A fresh record as at start-up; no page checks are attached, so nothing
    // but the file decides the texts.
    CruiseForm form;
    ReadResult result = ReadFormFile(path, form);
    if (result.error != 0) {
        err << "kelvas-cli export: cannot read '" << path << "': " << DescribeError(result.error)
            << "\n";
        return kExitFailure;
    }
    out << FormToJson(form, result.warning);
    out.flush();
    if (!out) {
        err << "kelvas-cli export: cannot write the output\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace kelvas::cli
