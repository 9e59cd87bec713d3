// kelvas-cli check: the messages opening each form would show.
#include <ostream>

#include "cli/commands.h"
#include "cli/recording_platform.h"
#include "core/error_numbers.h"
#include "core/form_commands.h"
#include "pages/form_rules.h"

namespace kelvas::cli {
namespace {

constexpr const char* kUsage =
    "usage: kelvas-cli check FILE...\n"
    "Opens each form file as the program's File > Open does and prints every message\n"
    "that opening it would show, one line each as NAME: message.\n"
    "Every argument is a file name; after \"--\" even \"--help\" is.\n"
    "Exit status: 0 no message, 1 some file gave a message, 2 wrong arguments or a\n"
    "file that cannot be read.\n";

}  // namespace

int RunCheck(const Args& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsHelp(arg)) {
            out << kUsage;
            return kExitOk;
        } else {
            // Like the other commands, anything else is a file name, also one
            // that begins with "-".
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        err << kUsage;
        return kExitUsage;
    }

    bool anyMessage = false, anyUnreadable = false;
    for (const std::string& name : files) {
        // A fresh record for every file, as at start-up, with the same checks
        // the page windows run.
        CruiseForm form;
        RecordingPlatform platform;
        FormRules rules(form, platform);
        int error = LoadFormFile(name, form, platform);
        if (error != 0 && error != kErrInvalidArgument) {
            err << "kelvas-cli check: " << name << ": cannot be read ("
                << (error == kErrFileNotFound ? "Input File Not Found" : ErrorText(error)) << ")\n";
            anyUnreadable = true;
            continue;
        }
        // Open reports a short data line after the messages reading gave.
        if (error == kErrInvalidArgument) platform.messages.push_back(Notice(ErrorText(error)));
        for (const Message& m : platform.messages) out << name << ": " << OneLine(m.text) << "\n";
        anyMessage = anyMessage || !platform.messages.empty();
    }
    if (anyUnreadable) return kExitUsage;
    return anyMessage ? kExitFailure : kExitOk;
}

}  // namespace kelvas::cli
