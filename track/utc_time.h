// SPDX-License-Identifier: Apache-2.0
#pragma once
// Times of fixes: ISO 8601 text read and written, civil dates to and from
// milliseconds since 1970, all in UTC.

#include <optional>
#include <string>
#include <string_view>

#include "core/date.h"
#include "track/fix.h"

namespace kelvas::track {

// Midnight UTC of a valid date; none for a day that does not exist.
std::optional<UtcMillis> MillisOfDate(int year, int month, int day);

// The day `time` falls on.
Date DateOf(UtcMillis time);

// A date and time of ISO 8601's extended form, as ships' data systems and
// GPX write it: "2024-05-01T12:34:56Z", with a blank for the "T", a
// fraction of the second, an offset ("+02:00", "-0130") or no zone (UTC).
// The basic form "20240501T123456Z" is read too. None for anything else.
std::optional<UtcMillis> ParseIsoTime(std::string_view text);

// "2024-05-01T12:34:56Z": whole seconds, always UTC.
std::string FormatIsoTime(UtcMillis time);

}  // namespace kelvas::track
