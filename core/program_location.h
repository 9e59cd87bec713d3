// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where the running program lies, and the installation's files seen from
// there: the programs find their modules and the example settings relative
// to their own folder, so that any installation prefix works and the build
// embeds no path of the machine it ran on.

#include <string>

namespace kelvas {

// The folder of the running program ("." when the system does not say).
std::string ProgramDirectory();

// `fromProgramDir` ("../share/doc/...") joined to the program's folder and
// made plain ("/usr/bin/../share" becomes "/usr/share").
std::string BesideProgram(const std::string& fromProgramDir);

}  // namespace kelvas
