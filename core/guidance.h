// SPDX-License-Identifier: Apache-2.0
#pragma once
// The three fixed texts of the Guidance menu: information about the cruise
// summary report, hints on using the program, and the About box.

#include <string>

namespace kelvas {

// The About box's title; the other two texts are shown in the guidance box.
inline constexpr const char* kAboutTitle = "ABOUT KELVAS";

// Line breaks inside these texts are CR LF.
std::string InformationText();
std::string HowToText();
std::string AboutText();

}  // namespace kelvas
