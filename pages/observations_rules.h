// SPDX-License-Identifier: Apache-2.0
#pragma once
// Page 3's enquiry-letter transfer: a click on one of the letters A to F
// beside the addresses writes that letter into the first empty Enq field.

#include <optional>
#include <vector>

#include "core/cruise_form.h"
#include "core/platform.h"

namespace kelvas {

// The letters beside the enquiry addresses, one each.
inline constexpr int kEnquiryLetterCount = kEnquiryAddressCount;

// The Enq fields of page 3, row by row (down the left half, then down the
// right half).
std::vector<FieldRef> EnquiryFields();

// Transfers letter `letter` (0 to 5 for "A" to "F"). Does nothing while its
// address is empty. Otherwise writes the letter into the first empty Enq
// field, whichever row has the focus, and returns that row's Description
// field to move the focus to; when every Enq field holds text, shows the
// "no more entries" message and changes nothing.
std::optional<FieldRef> TransferEnquiryLetter(CruiseForm& form, Platform& platform, int letter);

}  // namespace kelvas
