// SPDX-License-Identifier: Apache-2.0
#pragma once
// The form's free texts read as the values a record needs: dates, positions,
// observation counts, Marsden squares and their boxes. Each reader says
// "not readable" rather than guess.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csr/form_fields.h"

namespace kelvas::csr {

// A day, or a whole month when `day` is 0.
struct CalendarDate {
    int year = 0, month = 0, day = 0;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// A day (1 to 31, as the month allows) or none for the whole month; a month
// as its English name or the name's first three letters in any case, or its
// number 1 to 12; and a year of four digits. Nothing else is read as a date:
// "96" might be 1996 or 2096, "Sept" is no month of the list.
struct DateReading {
    std::optional<CalendarDate> date;
    std::string problem;  // when there is no date: why, e.g. "the year needs four digits"
};
DateReading ReadDate(const FormDate& date);

// The first and the last day a date stands for: the day itself, or the first
// and last days of its month.
CalendarDate FirstDay(const CalendarDate& date);
CalendarDate LastDay(const CalendarDate& date);

// "1996-05-06", or "1996-05" for a month.
std::string IsoDate(const CalendarDate& date);

// "19960506", or "199605" for a month.
std::string CompactDate(const CalendarDate& date);

// A latitude or longitude in degrees, north and east positive. Accepted:
// degrees and minutes run together with a hemisphere letter ("5745.3N",
// "01230W": the last two digits before the point are minutes), degrees and
// minutes apart ("57 45.3N"), or decimal degrees with a letter or a sign
// ("57.755N", "-12.5"). Minutes below 60; at most 90 or 180 degrees.
enum class Axis { Latitude, Longitude };
std::optional<double> ReadCoordinate(std::string_view text, Axis axis);

// An observation count: a whole or decimal number, then optionally what is
// counted. The unit comes from the words after the number (see kUnitWords in
// the .cpp); no words means stations, the form's own default.
struct Count {
    std::string quantity;  // the number as written, e.g. "20" or "2.5"
    std::string unitCode;  // an L18 code; empty when the words name no known unit
    std::string words;     // the words after the number, trimmed
};
std::optional<Count> ReadCount(std::string_view text);

// Geographic box in degrees. west > east means it crosses the antimeridian.
struct Box {
    double west = 0, east = 0, south = 0, north = 0;
};

// An area slot holding a Marsden square: "215", "215;4" or "215;236" (the
// 10-degree square, then its 5-degree digit and the two 1-degree digits).
struct SquareEntry {
    int tenDegree = 0;  // 1-288, 300-623, 901-936
    Box box;            // of the finest square the entry names
    // The digits after ";" are no 5-degree digit and two 1-degree digits
    // inside this square that agree with each other; the box is then the
    // 10-degree square's.
    bool finerDigitsIgnored = false;
};
std::optional<SquareEntry> ReadSquare(std::string_view slot);

// The smallest box over all boxes (none crossing the antimeridian), which
// crosses it when that is smaller. Needs at least one box.
Box BoundingBox(const std::vector<Box>& boxes);

// Whole-word text of the form's separators: "H09,H10" and "H09 H10" give
// both codes.
std::vector<std::string> SplitCodes(std::string_view text);

}  // namespace kelvas::csr
