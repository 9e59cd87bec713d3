// SPDX-License-Identifier: Apache-2.0
#pragma once
// What reading a track found, in words: the summary kelvas-cli track writes
// on standard error and Utility > Import track shows.

#include <string>
#include <vector>

#include "track/track.h"

namespace kelvas::track {

// One line each: the format; fixes read, kept and dropped; why they were
// dropped; the level of the squares; the first and last time; the box.
std::vector<std::string> SummaryLines(const TrackSummary& summary, const AreaSquares& squares);

// The warning when the area slots cannot take every 10-degree square the
// track passes; "" when they can.
std::string LeftOutWarning(const AreaSquares& squares);

// Why a track gives nothing for the form: "" when it has a kept fix.
std::string NoFixProblem(const TrackSummary& summary);

}  // namespace kelvas::track
