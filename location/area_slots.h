// SPDX-License-Identifier: Apache-2.0
#pragma once
// The area slots of page 2 (AreaSlot in form_schema.h), which the Marsden
// maps and the IHB list fill in order.

#include <optional>
#include <string>
#include <vector>

#include "core/cruise_form.h"

namespace kelvas {

// Every area slot, in filling order.
const std::vector<FieldRef>& AreaSlots();

// Writes `entry` into the first empty slot and returns that slot; returns
// nothing, and writes nothing, when all are taken.
std::optional<FieldRef> FillFirstEmptyAreaSlot(CruiseForm& form, std::string entry);

}  // namespace kelvas
