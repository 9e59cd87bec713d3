// SPDX-License-Identifier: Apache-2.0
// The windowed program's command line.
#include "app/start_arguments.h"

#include <algorithm>
#include <array>

#include "core/text.h"

namespace kelvas::app {
namespace {

// Sorts the words of the command line in one pass into flags, toolkit options and file names, and
// settles on a result only after the last word. The order of the tests after the loop therefore
// decides which answer wins: help, version, the first mistake, more than one file, and only then a
// run. Look-ups use an option's name without its dashes, while the toolkit is handed the word as
// typed. Nothing is printed here; the caller acts on the returned request.
constexpr int kUsageExit = 2;

constexpr std::string_view kHelp =
    "Fill in, print and convert TALVEN cruise summary reports.\n"
    "With FILE, the form file is opened at start-up as File > Open would.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "Arguments:\n"
    "  FILE           A form file (TLVnn.OUR) to open.\n";

// The options the toolkit reads itself (Qt's, and those of its X11
// platform), with one dash or two; the toolkit takes them wherever they
// stand before "--".
struct ToolkitOption {
    // Without dashes, since the look-up is made after they are cut off.
    std::string_view name;
    // When true, the word that follows belongs to the option, whatever it looks like.
    bool takesValue;
};
constexpr std::array kToolkitOptions = {
    ToolkitOption{"platform", true},
    ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true},
    ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true},
    ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true},
    ToolkitOption{"session", true},
    ToolkitOption{"reverse", false},
    ToolkitOption{"display", true},
    ToolkitOption{"geometry", true},
    ToolkitOption{"title", true},
    ToolkitOption{"icon", true},
    ToolkitOption{"name", true},
    ToolkitOption{"visual", true},
    ToolkitOption{"nograb", false},
    ToolkitOption{"dograb", false},
    ToolkitOption{"style", true},
    ToolkitOption{"stylesheet", true},
    ToolkitOption{"widgetcount", false},
    ToolkitOption{"testability", false},
};
// Those the toolkit also takes as "-name=value".
constexpr std::array<std::string_view, 3> kToolkitOptionsWithEquals = {"style", "stylesheet",
                                                                       "qmljsdebugger"};

// Matches the whole name, so "style=x" is not found here and falls to the test for attached
// values. The pointer leads into the constant table and stays valid.
const ToolkitOption* FindToolkitOption(std::string_view name) {
    const auto it = std::find_if(kToolkitOptions.begin(), kToolkitOptions.end(),
                                 [&](const ToolkitOption& o) { return o.name == name; });
    return it == kToolkitOptions.end() ? nullptr : &*it;
}

// Compares what stands before the first '=': "style=a=b" is taken as "style", while "platform=xcb"
// is refused and ends up as an unknown option.
bool IsToolkitOptionWithValueAttached(std::string_view name) {
    const std::size_t equals = name.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view before = name.substr(0, equals);
    return std::find(kToolkitOptionsWithEquals.begin(), kToolkitOptionsWithEquals.end(), before) !=
           kToolkitOptionsWithEquals.end();
}

// Cuts the path after its last slash: in "/usr/bin/kelvas" that is at index 8, so the name starts
// at 9.
std::string ProgramName(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return "kelvas";
    const std::string& path = arguments.front();
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

StartRequest Failure(const std::string& program, const std::string& reason) {
    StartRequest failure;
    failure.action = StartRequest::Action::Fail;
    // The reason may quote a word of the line, which may hold anything.
    failure.text = OneLine(program + ": " + reason) + "\nTry '" + OneLine(program) +
                   " --help' for more information.\n";
    failure.exitCode = kUsageExit;
    return failure;
}

}  // namespace

StartRequest ReadStartArguments(const std::vector<std::string>& arguments,
                                std::string_view version) {
    const std::string program = ProgramName(arguments);
    StartRequest run;
    // The first entry keeps the path as given, not the shortened name, and is filled even when the
    // argument list is empty.
    run.toolkitArguments.push_back(arguments.empty() ? program : arguments.front());
    std::vector<std::string> files;
    bool help = false, showVersion = false, optionsEnded = false;
    // Empty means none so far; later mistakes do not replace the first.
    std::string mistake;

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // The size test comes first so that word[0] and word[1] exist below. It also makes a lone
        // "-" or an empty word a file.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            files.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "-help" and "--help" both give "help", but "---help" gives "-help", which is unknown.
        const std::string_view name = std::string_view(word).substr(word[1] == '-' ? 2 : 1);
        if (name == "h" || name == "help") {
            help = true;
        } else if (name == "v" || name == "version") {
            showVersion = true;
        } else if (const ToolkitOption* option = FindToolkitOption(name)) {
            run.toolkitArguments.push_back(word);
            if (option->takesValue) {
                if (i + 1 == arguments.size()) {
                    if (mistake.empty()) mistake = "Missing value after '" + word + "'.";
                } else {
                    // Stepping i past the value keeps it from being read as an option: "-title
                    // --help" sets a title and asks for no help.
                    run.toolkitArguments.push_back(arguments[++i]);
                }
            }
        } else if (IsToolkitOptionWithValueAttached(name)) {
            run.toolkitArguments.push_back(word);
        } else if (mistake.empty()) {
            mistake = "Unknown option '" + std::string(name) + "'.";
        }
    }

    // As for any Unix tool, asking for help or the version is answered
    // whatever else the line holds.
    if (help) {
        StartRequest print;
        print.action = StartRequest::Action::Print;
        print.text = "Usage: " + program + " [options] [FILE]\n" + std::string(kHelp);
        return print;
    }
    if (showVersion) {
        StartRequest print;
        print.action = StartRequest::Action::Print;
        print.text = "kelvas " + std::string(version) + "\n";
        return print;
    }
    if (!mistake.empty()) return Failure(program, mistake);
    if (files.size() > 1) return Failure(program, "only one form file can be opened");
    // An empty file word leaves formFile empty, the same as naming no form.
    if (!files.empty()) run.formFile = files.front();
    return run;
}

}  // namespace kelvas::app
