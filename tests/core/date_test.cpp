// SPDX-License-Identifier: Apache-2.0
// The day a moment falls on, locally and in UTC, and the platform's two
// readings of its one clock.
#include "core/date.h"

#include <gtest/gtest.h>

#include "support/scripted_platform.h"
#include "support/time_zone.h"

namespace kelvas {
namespace {

using testing::TimeZone;

// Checks the day a moment belongs to in local time and in UTC, which dates exist, and what the
// platform calls today. At builds a moment from UTC parts, which the tests hand to the date
// functions or set as the scripted platform's present. The local functions take no zone argument,
// so a TimeZone object must be in scope before they are called.
Moment At(int year, unsigned month, unsigned day, int hour, int minute) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} +
           hours{hour} + minutes{minute};
}

TEST(DateAt, LocalDayFollowsTheTimeZoneAndUtcDayDoesNot) {
    struct Case {
        const char* zone;
        Moment moment;
        Date local, utc;
    };
    // The sign in a POSIX zone string runs against common usage: XXX-2 is two hours ahead of UTC,
    // so 23:30 on 31 December is 01:30 on 1 January there. In XXX+12, 11:59 on 1 March is 23:59 on
    // 29 February, a minute before the day changes.
    const Case cases[] = {
        {"UTC0", At(2026, 12, 31, 23, 30), {2026, 12, 31}, {2026, 12, 31}},
        {"XXX-2", At(2026, 12, 31, 23, 30), {2027, 1, 1}, {2026, 12, 31}},
        {"XXX+5", At(2027, 1, 1, 3, 0), {2026, 12, 31}, {2027, 1, 1}},
        {"XXX-14", At(2028, 2, 28, 10, 0), {2028, 2, 29}, {2028, 2, 28}},
        {"XXX+12", At(2028, 3, 1, 11, 59), {2028, 2, 29}, {2028, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        TimeZone zone(c.zone);
        EXPECT_EQ(LocalDateAt(c.moment), c.local);
        EXPECT_EQ(UtcDateAt(c.moment), c.utc);
    }
}

TEST(CalendarDay, LeapYearsAndMonthLengthsAsTheGregorianCalendarHasThem) {
    struct Case {
        Date date;
        bool exists;
    };
    const Case cases[] = {
        {{2024, 2, 29}, true}, {{2023, 2, 29}, false}, {{1900, 2, 29}, false},
        {{2000, 2, 29}, true}, {{2023, 2, 28}, true},  {{2024, 4, 31}, false},
        {{2024, 4, 30}, true}, {{2024, 12, 31}, true}, {{2024, 13, 1}, false},
        {{2024, 0, 1}, false}, {{2024, 1, 0}, false},  {{2024, 1, 32}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCalendarDay(c.date), c.exists)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
    EXPECT_EQ(DaysInMonth(1996, 2), 29);
    // 2100 divides by 100 but not by 400, so February keeps 28 days.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2025, 9), 30);
}

TEST(PlatformClock, TodayIsLocalAndTodayUtcIsUtcOfTheSameMoment) {
    TimeZone zone("XXX-3");
    testing::ScriptedPlatform platform;
    platform.now = At(2026, 12, 31, 22, 0);
    // 22:00 UTC is 01:00 the next day in XXX-3. The outer parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(platform.Today(), (Date{2027, 1, 1}));
    EXPECT_EQ(platform.TodayUtc(), (Date{2026, 12, 31}));
}

}  // namespace
}  // namespace kelvas
