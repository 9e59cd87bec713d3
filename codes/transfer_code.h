// SPDX-License-Identifier: Apache-2.0
#pragma once
// Placing a picked parameter code into the first empty RP field of page 3
// or 4, as the parameter-code picker does.

#include <optional>
#include <string_view>
#include <vector>

#include "core/cruise_form.h"
#include "core/platform.h"

namespace kelvas {

// Shown when a transfer finds no empty field to write into.
inline constexpr const char* kNoMoreEntries =
    "Sorry, no more entries possible - Please start new form";

// The RP fields of page 3 (the observation rows) or page 4 (the time-series
// rows), row by row; none for any other page.
std::vector<FieldRef> RpFieldsOfPage(int page);

// Writes `code` into the first empty RP field of `callingPage` (3 or 4) and
// returns the field that then gets the focus: that row's No. field on page 3,
// its Enq field on page 4. Filled fields are never touched. When every RP
// field holds text, shows kNoMoreEntries and returns nothing; any other page
// number returns nothing without a message.
std::optional<FieldRef> TransferCode(CruiseForm& form, Platform& platform, int callingPage,
                                     std::string_view code);

}  // namespace kelvas
