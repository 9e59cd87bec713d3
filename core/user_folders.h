// SPDX-License-Identifier: Apache-2.0
#pragma once
// The user's own folders for what the program keeps (the XDG base directory
// rule): the settings under the configuration folder, the imported
// vocabularies under the data folder. A variable that is unset, empty or not
// an absolute path is ignored, as the rule says, and the folder in the home
// directory is used.

#include <string>

namespace kelvas {

// $XDG_CONFIG_HOME, else $HOME/.config.
std::string UserConfigFolder();

// $XDG_DATA_HOME, else $HOME/.local/share.
std::string UserDataFolder();

}  // namespace kelvas
