// SPDX-License-Identifier: Apache-2.0
// Days from moments. The local day goes through the C library, since the
// compilers we build with have no time-zone database in std::chrono yet.
#include "core/date.h"

#include <ctime>

namespace kelvas {

Date LocalDateAt(Moment moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) return UtcDateAt(moment);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Date UtcDateAt(Moment moment) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(moment)};
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

int DaysInMonth(int year, int month) {
    const std::chrono::year_month_day_last last{
        std::chrono::year{year},
        std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool IsCalendarDay(const Date& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

}  // namespace kelvas
