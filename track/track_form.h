// SPDX-License-Identifier: Apache-2.0
#pragma once
// A track into the open form: its squares into the area slots, its first and
// last day into the cruise dates. kelvas-cli track --into and Utility >
// Import track write the same fields the same way.

#include "core/cruise_form.h"
#include "track/track.h"

namespace kelvas::track {

// True when some area slot holds anything: squares, IHB areas, typed text.
bool AreaSlotsHoldEntries(const CruiseForm& form);

// Replaces the area slots with the track's squares, in their order, the slots
// beyond them emptied. The start date (day, month, year) becomes the day of
// the first fix, the end date that of the last, in UTC ("4", "Apr", "1996"),
// each only where its three fields are all empty. Every write raises the
// form's change handling, as typing would.
void WriteTrackIntoForm(const Track& track, CruiseForm& form);

}  // namespace kelvas::track
