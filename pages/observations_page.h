// SPDX-License-Identifier: Apache-2.0
#pragma once
// What page 3 has beyond its table: the row of underscores drawn across the
// window between the addresses and the observation rows, and its menu for the
// parameter-code picker.

#include <string>

#include "pages/page_layout.h"

namespace kelvas {

// The separator is drawn as text at the window's left edge, 0.2 H from the top.
inline constexpr Length kSeparatorLeft = Twips(0);
inline constexpr Length kSeparatorTop = FracH(0.2);

// W / 100 underscores, to the nearest whole number, for an outer width W in twips.
int SeparatorCharCount(double windowWidthTwips);
std::string SeparatorText(double windowWidthTwips);

// Opens the parameter-code picker for page 3; follows the page entries.
inline constexpr const char* kObservationsPickerMenuName = "rpcodes";
inline constexpr const char* kObservationsPickerMenuCaption = "Parameter-Codes";

}  // namespace kelvas
