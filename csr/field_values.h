// SPDX-License-Identifier: Apache-2.0
#pragma once
// The form's free texts read as the values a record needs: dates, positions
// and observation counts. Each reader says
// "not readable" rather than guess.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "csr/form_fields.h"
#include "location/square_box.h"

namespace kelvas::csr {

// A day, or a whole month when `day` is 0.
using CalendarDate = Date;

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
// minutes apart ("57 45.3N"), with degree and minute signs ("54°30'N",
// "54° 30.5' N", "7°15'30\"W", "-54°30'"), or decimal degrees with a letter
// or a sign ("57.755N", "-12.5"). Minutes and seconds below 60; at most 90 or
// 180 degrees.
enum class Axis { Latitude, Longitude };
std::optional<double> ReadCoordinate(std::string_view text, Axis axis);

// An observation count ("No."): a number of digits with at most one decimal
// point, alone (stations, the form's default) or followed by the words of
// one unit of kCountUnits in the .cpp ("5 days", "12 CTD stations", "3
// hrs."). Nothing else is a count: no range ("20-30"), second number ("10
// stations and 5 cores"), word before the number ("approx. 20"), comma or
// thousands separator ("1,200"; "1.200", whose point may be one).
struct Count {
    std::string quantity;  // the number as written, e.g. "20" or "2.5"
    std::string unitCode;  // an L18 code
};
struct CountReading {
    std::optional<Count> count;
    std::string problem;  // when there is no count: why, ending the sentence "No. "..." ..."
};
CountReading ReadCount(std::string_view text);

// Geographic boxes, Marsden squares and their boxes: location/square_box.h.
using Box = GeoBox;

// Whole-word text of the form's separators: "H09,H10" and "H09 H10" give
// both codes.
std::vector<std::string> SplitCodes(std::string_view text);

}  // namespace kelvas::csr
