// SPDX-License-Identifier: Apache-2.0
#pragma once
// What page 4 has beyond its table: its menu for the parameter-code picker.

namespace kelvas {

// Opens the parameter-code picker for page 4; follows the page entries.
inline constexpr const char* kTimeSeriesPickerMenuName = "Pars";
inline constexpr const char* kTimeSeriesPickerMenuCaption = "Parameter-Codes";

}  // namespace kelvas
