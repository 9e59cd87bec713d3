// SPDX-License-Identifier: Apache-2.0
// The area slots of page 2.
#include "location/area_slots.h"

namespace kelvas {

// Builds the slot list once, on the first call, and fills a form's slots in that order.
const std::vector<FieldRef>& AreaSlots() {
    static const std::vector<FieldRef> slots = [] {
        std::vector<FieldRef> s;
        s.reserve(kAreaSlotCount);
        for (int j = 0; j < kAreaSlotCount; ++j) s.push_back(AreaSlot(j));
        return s;
    }();
    return slots;
}

// When no slot is empty the entry is dropped, and the empty result is the caller's cue to tell the
// user.
std::optional<FieldRef> FillFirstEmptyAreaSlot(CruiseForm& form, std::string entry) {
    std::optional<FieldRef> slot = FirstEmptyField(form, AreaSlots());
    if (slot) form.SetText(*slot, std::move(entry));
    return slot;
}

}  // namespace kelvas
