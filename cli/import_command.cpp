// kelvas-cli import: a form file written from JSON.
#include <ostream>

#include "cli/commands.h"
#include "cli/error_text.h"
#include "core/error_numbers.h"
#include "core/file_bytes.h"
#include "core/form_file.h"
#include "core/form_json.h"
#include "core/safe_file.h"

namespace kelvas::cli {
namespace {

constexpr const char* kUsage =
    "usage: kelvas-cli import [--] JSON OUT\n"
    "Writes the form file OUT as File > Save does, from a JSON file shaped like the\n"
    "output of export: {\"p1\": [20 texts], \"p2\": [22], \"p3\": [110], \"p4\": [75]}.\n"
    "A missing array leaves that page's fields empty; \"warning\" is ignored.\n"
    "OUT is replaced only when everything was written.\n"
    "Exit status: 0 written, 1 bad input or the file cannot be written, 2 wrong arguments.\n";

}  // namespace

int RunImport(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && IsHelp(args[0])) {
        out << kUsage;
        return kExitOk;
    }
    Args files(args.begin() + (!args.empty() && args[0] == "--" ? 1 : 0), args.end());
    if (files.size() != 2) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& jsonPath = files[0];
    const std::string& outPath = files[1];

    // Read once, without blocking, only from a regular file and never beyond
    // the bound, so a pipe or /dev/zero is refused at once.
    std::string json;
    FileBytesResult read = ReadFileBytes(jsonPath, json, kMaxFormJsonBytes);
    if (read.fault == FileFault::TooLarge) {
        err << "kelvas-cli import: '" << jsonPath << "': " << FormJsonTooLargeText() << "\n";
        return kExitFailure;
    }
    if (!read.Ok()) {
        err << "kelvas-cli import: cannot read '" << jsonPath << "': " << DescribeError(read.error)
            << "\n";
        return kExitFailure;
    }
    FormTexts texts;
    if (std::string problem = ParseFormJson(json, texts); !problem.empty()) {
        err << "kelvas-cli import: '" << jsonPath << "': " << problem << "\n";
        return kExitFailure;
    }
    CruiseForm form;
    ApplyFormTexts(texts, form);
    int error = ReplaceFileAtomically(
        outPath, [&form](std::ostream& file) { return WriteFormFile(file, form); });
    if (error != 0) {
        err << "kelvas-cli import: cannot write '" << outPath << "': " << DescribeError(error)
            << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace kelvas::cli
