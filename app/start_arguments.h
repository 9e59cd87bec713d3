// SPDX-License-Identifier: Apache-2.0
#pragma once
// The windowed program's command line, read before any toolkit library is
// loaded: a form file to open, the toolkit's own options to hand on, or the
// usage, the version or a mistake printed instead of a window. Plain C++, so
// that --help, --version and wrong use answer at once and without a display.

#include <string>
#include <string_view>
#include <vector>

namespace kelvas::app {

struct StartRequest {
    enum class Action {
        Run,    // open the windows (and `formFile`, when one is named)
        Print,  // print `text` on standard output and end with 0
        Fail,   // print `text` on standard error and end with `exitCode`
    };
    Action action = Action::Run;
    std::string text;
    int exitCode = 0;
    std::string formFile;
    // The program name, then the toolkit's options (-platform NAME,
    // -style=NAME, ...) as they were given, for the toolkit to read; nothing
    // else, so that a file named like one of them stays a file.
    std::vector<std::string> toolkitArguments;
};

// Reads the command line (`arguments` includes the program name).
StartRequest ReadStartArguments(const std::vector<std::string>& arguments,
                                std::string_view version);

}  // namespace kelvas::app
