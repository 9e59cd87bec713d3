// SPDX-License-Identifier: Apache-2.0
// Writing a track into the form.
#include "track/track_form.h"

#include <string>

#include "core/form_schema.h"
#include "location/area_slots.h"
#include "track/utc_time.h"

namespace kelvas::track {
namespace {

// All or nothing: one filled field leaves all three as they are, so a typed date is never mixed
// with one from the track.
void WriteDate(UtcMillis time, FieldRef day, FieldRef month, FieldRef year, CruiseForm& form) {
    if (time == kNoTime || !form.Text(day).empty() || !form.Text(month).empty() ||
        !form.Text(year).empty()) {
        return;
    }
    // Months count from 1 and the name table from 0: month 4 takes entry 3, cut to "Apr".
    const Date date = DateOf(time);
    form.SetText(day, std::to_string(date.day));
    // The month as the General page asks for it: letters, "Jan".
    form.SetText(month,
                 std::string(kMonthNames[static_cast<std::size_t>(date.month - 1)].substr(0, 3)));
    form.SetText(year, std::to_string(date.year));
}

}  // namespace

bool AreaSlotsHoldEntries(const CruiseForm& form) {
    for (const FieldRef& slot : AreaSlots()) {
        if (!form.Text(slot).empty()) return true;
    }
    return false;
}

void WriteTrackIntoForm(const Track& track, CruiseForm& form) {
    const std::vector<FieldRef>& slots = AreaSlots();
    // Runs over the slots rather than the codes, so that entries left from before are cleared:
    // with 5 codes, the slots from index 5 on get "".
    for (std::size_t i = 0; i < slots.size(); ++i) {
        form.SetText(slots[i], i < track.squares.codes.size() ? track.squares.codes[i] : "");
    }
    // For a track without times both values are kNoTime, and WriteDate leaves the dates alone.
    WriteDate(track.summary.firstTime, kStartDay, kStartMonth, kStartYear, form);
    WriteDate(track.summary.lastTime, kEndDay, kEndMonth, kEndYear, form);
}

}  // namespace kelvas::track
