// SPDX-License-Identifier: Apache-2.0
#pragma once
// One position of a ship's track, as the readers hand it on.

#include <cstdint>
#include <limits>

namespace kelvas::track {

// Milliseconds since 1970-01-01T00:00:00Z.
using UtcMillis = std::int64_t;
// A fix whose time is not known: a GPX point without <time>, an NMEA GGA
// before the first RMC has given the date, a table without a time column.
inline constexpr UtcMillis kNoTime = std::numeric_limits<UtcMillis>::min();

struct Fix {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
    UtcMillis time = kNoTime;
};

}  // namespace kelvas::track
