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

// The folder that must be there before UserDataFolder() is made in it, and
// that the program never makes itself: "/" for $XDG_DATA_HOME (made whole
// where it is missing, as the rule asks), else the home directory, which
// may be a system account's "/nonexistent"; "" when $HOME is unset or not
// absolute, so that there is no folder to make at all.
std::string UserDataFolderBase();

}  // namespace kelvas
