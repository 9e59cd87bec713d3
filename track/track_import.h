// SPDX-License-Identifier: Apache-2.0
#pragma once
// Utility > Import track: a navigation file chosen in the open dialog, read,
// and written into the open form as kelvas-cli track --into writes it, with
// its questions and messages through the platform.

#include <memory>
#include <string>

#include "core/cruise_form.h"
#include "core/platform.h"
#include "track/track.h"

namespace kelvas::track {

inline constexpr const char* kTrackOpenFilter =
    "Navigation files (*.nmea *.gpx *.csv *.tsv *.txt *.log)|*.nmea *.gpx *.csv *.tsv *.txt *.log";
inline constexpr const char* kReplaceSlotsQuestion =
    "The area slots hold squares or areas already. Replace them with the squares of the track?";

// Asks for the file (the dialog starts in the directory of `lastFile`, the
// form file last read or written, and offers the track file beside it),
// reads it, asks before replacing filled area slots, writes the squares and
// the empty dates into the form, and shows the summary. Returns the track
// written into the form; none when the user cancelled or said No, or the
// file gave no position (every failure is one message).
std::shared_ptr<const Track> ImportTrack(CruiseForm& form, Platform& platform,
                                         const std::string& lastFile);

// The summary as one message text: the file, the summary lines and the
// warning, if any, one a line.
std::string SummaryMessage(const std::string& path, const Track& track);

}  // namespace kelvas::track
