// SPDX-License-Identifier: Apache-2.0
#pragma once
// A click on a Marsden map: the 10-, 5- or 1-degree square of the current
// square code into the first empty area slot of page 2.

#include <string>

#include "core/cruise_form.h"
#include "core/platform.h"

namespace kelvas {

// Mouse buttons and held keys as the map windows report them.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;

inline constexpr const char* kNoMoreSquaresMessage =
    "Sorry, you cannot Enter any more Marsden Squares";

// The part of the square code a click adds: a plain left click the 5-degree
// square (5 characters), a plain right click the 10-degree square (3), any
// other button or held key the whole 1-degree code.
std::string SquareForClick(int button, int shiftState, const std::string& squareCode);

// Writes SquareForClick of `currentSquareCode` into the first empty area
// slot, or tells the user that all eighteen are taken. An empty code writes
// nothing and raises no message while a slot is free.
void AddMarsdenSquare(int button, int shiftState, const std::string& currentSquareCode,
                      CruiseForm& form, Platform& platform);

}  // namespace kelvas
