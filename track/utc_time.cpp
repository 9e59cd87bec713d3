// SPDX-License-Identifier: Apache-2.0
// ISO 8601 times in UTC, on std::chrono's civil calendar.
#include "track/utc_time.h"

#include <chrono>
#include <cstdio>

namespace kelvas::track {
namespace {

// Converts between ISO 8601 text, calendar dates and signed milliseconds since 1970 in UTC. The
// parser walks the text once from left to right, its helpers moving a shared position, then checks
// the ranges and adds the time of day to the date's midnight. The other way, a time is split into
// a day and the milliseconds within it, both rounded towards the past so that times before 1970
// come out right.
constexpr UtcMillis kMillisPerSecond = 1000;
constexpr UtcMillis kMillisPerMinute = 60 * kMillisPerSecond;
constexpr UtcMillis kMillisPerHour = 60 * kMillisPerMinute;
constexpr UtcMillis kMillisPerDay = 24 * kMillisPerHour;

// Reads exactly `count` digits at `pos`, moving past them.
bool Digits(std::string_view text, std::size_t& pos, int count, int& value) {
    // Checking the length first lets the loop index freely. After a failure the position and value
    // may be half advanced, so callers must give up rather than try another form.
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos++];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A mismatch leaves the position alone, so alternatives can be tried in turn with ||.
bool Accept(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::optional<UtcMillis> MillisOfDate(int year, int month, int day) {
    using namespace std::chrono;
    // Checked before the casts to unsigned and the day count, which mean nothing for a day that
    // does not exist.
    if (!IsCalendarDay({year, month, day})) return std::nullopt;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<UtcMillis>(sys_days{date}.time_since_epoch().count()) * kMillisPerDay;
}

Date DateOf(UtcMillis time) {
    using namespace std::chrono;
    UtcMillis days = time / kMillisPerDay;
    // Division truncates towards zero: -1 ms gives day 0 with remainder -1, and must step back to
    // day -1, 1969-12-31.
    if (time % kMillisPerDay < 0) --days;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<UtcMillis> ParseIsoTime(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 4, year)) return std::nullopt;
    // The extended form has its separators throughout, the basic form none.
    const bool extended = Accept(text, pos, '-');
    if (!Digits(text, pos, 2, month)) return std::nullopt;
    if (extended && !Accept(text, pos, '-')) return std::nullopt;
    if (!Digits(text, pos, 2, day)) return std::nullopt;
    if (!Accept(text, pos, 'T') && !Accept(text, pos, 't') &&
        !(extended && Accept(text, pos, ' '))) {
        return std::nullopt;
    }
    if (!Digits(text, pos, 2, hour)) return std::nullopt;
    if (extended && !Accept(text, pos, ':')) return std::nullopt;
    if (!Digits(text, pos, 2, minute)) return std::nullopt;
    // Seconds may be left out ("12:34").
    if ((!extended || Accept(text, pos, ':')) && !Digits(text, pos, 2, second)) {
        return std::nullopt;
    }
    UtcMillis millis = 0;
    if (Accept(text, pos, '.') || Accept(text, pos, ',')) {
        // ".25" gives 2 * 100 + 5 * 10 = 250 ms. From the fourth digit on the scale is 0, so
        // further digits are accepted but add nothing.
        UtcMillis scale = 100;
        const std::size_t first = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            millis += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == first) return std::nullopt;
    }
    UtcMillis offset = 0;
    if (Accept(text, pos, 'Z') || Accept(text, pos, 'z')) {
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool east = text[pos++] == '+';
        int offsetHours = 0, offsetMinutes = 0;
        if (!Digits(text, pos, 2, offsetHours)) return std::nullopt;
        if (pos < text.size()) {
            // The result is ignored because the colon is optional: "+02", "+0200" and "+02:00" all
            // give two hours.
            Accept(text, pos, ':');
            if (!Digits(text, pos, 2, offsetMinutes)) return std::nullopt;
        }
        if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
        offset = offsetHours * kMillisPerHour + offsetMinutes * kMillisPerMinute;
        if (!east) offset = -offset;
    }
    // Anything left over, such as a trailing blank, makes the whole text invalid.
    if (pos != text.size()) return std::nullopt;
    // 24:00:00 ends a day; a leap second's 60 is taken as the next second.
    if (hour > 24 || minute > 59 || second > 60 || (hour == 24 && (minute || second || millis))) {
        return std::nullopt;
    }
    const std::optional<UtcMillis> date = MillisOfDate(year, month, day);
    if (!date) return std::nullopt;
    // Plain addition carries hour 24 or second 60 into the next day or minute. The offset is
    // subtracted, as local time east of Greenwich is ahead: 12:00+02:00 is 10:00 UTC.
    return *date + hour * kMillisPerHour + minute * kMillisPerMinute + second * kMillisPerSecond +
           millis - offset;
}

std::string FormatIsoTime(UtcMillis time) {
    const Date date = DateOf(time);
    UtcMillis ofDay = time % kMillisPerDay;
    // Keeps the time of day in step with DateOf: -1 ms becomes 86399999, giving 23:59:59 on
    // 1969-12-31.
    if (ofDay < 0) ofDay += kMillisPerDay;
    const auto seconds = static_cast<int>(ofDay / kMillisPerSecond);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year, date.month,
                  date.day, seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace kelvas::track
