// SPDX-License-Identifier: Apache-2.0
#pragma once
// A day of the calendar, and the day a moment falls on. The program reads the
// clock in one place (Platform::Now) and turns it into a day here: in local
// time for what the user sees and checks, in UTC where a record's standard
// asks for it.

#include <array>
#include <chrono>
#include <string_view>

namespace kelvas {

// The months' English names, as forms write them ("May", or "Jan" for
// short: the first three letters).
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

struct Date {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31; 0 where a whole month is meant
    friend auto operator<=>(const Date&, const Date&) = default;
};

using Moment = std::chrono::system_clock::time_point;

// The day `moment` falls on where the user is (the TZ environment, as the C
// library reads it).
Date LocalDateAt(Moment moment);

// The day `moment` falls on in UTC.
Date UtcDateAt(Moment moment);

// The number of days of a month (1 to 12) of a year, leap years counted as
// the Gregorian calendar counts them.
int DaysInMonth(int year, int month);

// True for a day that exists: a month of 1 to 12 and a day of that month.
bool IsCalendarDay(const Date& date);

}  // namespace kelvas
