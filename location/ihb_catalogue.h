// SPDX-License-Identifier: Apache-2.0
#pragma once
// The built-in catalogue of the 112 IHB sea areas, the list page 2 shows
// them in, and the pick that puts an area into an area slot.

#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "core/platform.h"

namespace kelvas {

inline constexpr int kIhbAreaCount = 112;
// Positions 0 and 1 of the catalogue and the list are the heading and an
// empty line; the areas stand at 2 to 113.
inline constexpr int kIhbFirstAreaPosition = 2;
inline constexpr int kIhbListSize = kIhbFirstAreaPosition + kIhbAreaCount;

inline constexpr const char* kIhbListHeading = "IHB               Description of Area";
inline constexpr const char* kNoMoreIhbAreasMessage = "Sorry, you cannot Enter any more IHB Areas";

// The catalogue, 114 positions: 0 and 1 empty, then "01  Baltic Sea",
// "01a Gulf of Bothnia", ... (a three-character code, a blank, the name).
std::vector<std::string> LoadIhbCatalogue();

// What the list box shows: the heading, an empty line, then the catalogue's
// areas, so that list positions equal catalogue positions.
std::vector<std::string> IhbListEntries(const std::vector<std::string>& catalogue);

enum class IhbPickResult {
    Ignored,  // the heading or the empty line: the list stays open
    Added,
    SlotsFull,
};

// The pick of list position p: "IHB" and the trimmed code (IHB01, IHB01a)
// into the first empty area slot, or the full-slots message. The list is to
// be hidden unless the result is Ignored.
IhbPickResult PickIhbArea(int position, const std::vector<std::string>& catalogue, CruiseForm& form,
                          Platform& platform);

}  // namespace kelvas
