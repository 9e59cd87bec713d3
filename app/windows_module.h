// SPDX-License-Identifier: Apache-2.0
#pragma once
// The windows are a module of their own (kelvas-windows.so), the part of
// kelvas that needs Qt. The program reads its command line first and loads
// the module only to open the windows, so that --help, --version and wrong
// use are answered before any Qt library is loaded, and without a display.
// It is found beside the program (the build folder) or in the program's
// library folder (an installed program).

namespace kelvas::app {

inline constexpr const char* kWindowsModuleFile = "kelvas-windows.so";
inline constexpr const char* kWindowsModuleEntry = "kelvas_run_windows";

// The module's entry: runs the windows until File > Exit and returns the
// exit status. `argc` and `argv` are the program name and the toolkit's own
// options, and must outlive the call; `formFile` is the form to open at
// start-up, empty for none.
using WindowsModuleEntry = int (*)(int* argc, char** argv, const char* formFile);

}  // namespace kelvas::app
