#pragma once
// The eighteen area slots of page 2, p2(4) to p2(21), which the Marsden maps
// and the IHB list fill in index order.

#include <optional>
#include <string>
#include <vector>

#include "core/cruise_form.h"

namespace kelvas {

inline constexpr int kFirstAreaSlot = 4;
inline constexpr int kAreaSlotCount = 18;

// p2(4) to p2(21), in filling order.
const std::vector<FieldRef>& AreaSlots();

// Writes `entry` into the first empty slot and returns that slot; returns
// nothing, and writes nothing, when all are taken.
std::optional<FieldRef> FillFirstEmptyAreaSlot(CruiseForm& form, std::string entry);

}  // namespace kelvas
