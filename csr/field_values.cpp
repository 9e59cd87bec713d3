// SPDX-License-Identifier: Apache-2.0
// Reading dates, positions, counts and squares out of the form's texts.
#include "csr/field_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/text.h"
#include "csr/vocabulary.h"

namespace kelvas::csr {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ToInt(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// A non-negative number with leading zeros to `width` digits.
std::string Digits(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int ReadMonth(const std::string& key) {
    if (AllDigits(key) && key.size() <= 2) {
        int m = ToInt(key);
        return m >= 1 && m <= 12 ? m : 0;
    }
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        if (key == kMonthNames[i] || (key.size() == 3 && kMonthNames[i].substr(0, 3) == key)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// A plain decimal number: digits, optionally a point and more digits.
bool ReadDecimal(std::string_view s, double& value, std::size_t& integerDigits) {
    std::size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : s.substr(point + 1);
    if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(fraction))) {
        return false;
    }
    integerDigits = whole.size();
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

struct UnitWord {
    std::string_view word;
    std::string_view code;
};

// The last word of a count names its unit; these are the words the L18 codes
// the program knows stand for.
constexpr std::array<UnitWord, 27> kUnitWords = {{
    {"station", "CSRU001"},     {"stations", "CSRU001"},    {"stns", "CSRU001"},
    {"day", "CSRU002"},         {"days", "CSRU002"},        {"hour", "CSRU003"},
    {"hours", "CSRU003"},       {"hrs", "CSRU003"},         {"haul", "CSRU005"},
    {"hauls", "CSRU005"},       {"sample", "CSRU006"},      {"samples", "CSRU006"},
    {"profile", "CSRU007"},     {"profiles", "CSRU007"},    {"core", "CSRU008"},
    {"cores", "CSRU008"},       {"observation", "CSRU011"}, {"observations", "CSRU011"},
    {"gb", "CSRU017"},          {"gigabytes", "CSRU017"},   {"specimen", "CSRU020"},
    {"specimens", "CSRU020"},   {"lines", "CSRU022"},       {"deployment", "CSRU025"},
    {"deployments", "CSRU025"}, {"recovery", "CSRU026"},    {"recoveries", "CSRU026"},
}};

}  // namespace

DateReading ReadDate(const FormDate& date) {
    const std::string day = LookupKey(date.day), month = LookupKey(date.month),
                      year = LookupKey(date.year);
    auto problem = [](std::string text) { return DateReading{std::nullopt, std::move(text)}; };
    if (day.empty() && month.empty() && year.empty()) return problem("it is empty");
    if (!AllDigits(year) || year.size() != 4) return problem("the year needs four digits");
    if (month.empty()) return problem("the month is missing");
    CalendarDate d{ToInt(year), ReadMonth(month), 0};
    if (d.month == 0) {
        return problem("\"" + TrimBlanks(date.month) +
                       "\" is no month (its English name, the name's first three letters or its "
                       "number)");
    }
    if (day.empty()) return {d, ""};
    d.day = AllDigits(day) && day.size() <= 2 ? ToInt(day) : 0;
    if (d.day < 1 || d.day > DaysIn(d.year, d.month)) {
        return problem("\"" + TrimBlanks(date.day) + "\" is no day of " +
                       IsoDate({d.year, d.month, 0}));
    }
    return {d, ""};
}

CalendarDate FirstDay(const CalendarDate& date) {
    return {date.year, date.month, date.day == 0 ? 1 : date.day};
}

CalendarDate LastDay(const CalendarDate& date) {
    return {date.year, date.month, date.day == 0 ? DaysIn(date.year, date.month) : date.day};
}

std::string IsoDate(const CalendarDate& date) {
    std::string text = Digits(date.year, 4) + "-" + Digits(date.month, 2);
    if (date.day != 0) text += "-" + Digits(date.day, 2);
    return text;
}

std::string CompactDate(const CalendarDate& date) {
    std::string text = Digits(date.year, 4) + Digits(date.month, 2);
    if (date.day != 0) text += Digits(date.day, 2);
    return text;
}

std::optional<double> ReadCoordinate(std::string_view text, Axis axis) {
    std::string t = ToUpper(LookupKey(text));
    if (t.empty()) return std::nullopt;
    const char positive = axis == Axis::Latitude ? 'N' : 'E';
    const char negative = axis == Axis::Latitude ? 'S' : 'W';
    const double limit = axis == Axis::Latitude ? 90.0 : 180.0;
    const std::size_t degreeDigits = axis == Axis::Latitude ? 2 : 3;

    double sign = 1;
    bool lettered = false;
    if (t.back() == positive || t.back() == negative) {
        sign = t.back() == negative ? -1 : 1;
        lettered = true;
        t = TrimBlanks(t.substr(0, t.size() - 1));
    } else if (t.front() == '-' || t.front() == '+') {
        sign = t.front() == '-' ? -1 : 1;
        t = t.substr(1);
    }

    double degrees = 0;
    std::size_t integerDigits = 0;
    std::size_t blank = t.find(' ');
    if (blank != std::string::npos) {
        std::string_view d = std::string_view(t).substr(0, blank);
        std::string minutesText = TrimBlanks(t.substr(blank + 1));
        double minutes = 0;
        if (!lettered || !AllDigits(d) || d.size() > degreeDigits ||
            !ReadDecimal(minutesText, minutes, integerDigits) || minutes >= 60) {
            return std::nullopt;
        }
        degrees = ToInt(d) + minutes / 60.0;
    } else {
        double value = 0;
        if (!ReadDecimal(t, value, integerDigits)) return std::nullopt;
        if (lettered && integerDigits > degreeDigits) {
            // Degrees and minutes run together: the two digits before the
            // point (or the end) are the minutes.
            if (integerDigits > degreeDigits + 2) return std::nullopt;
            double wholeDegrees = std::floor(value / 100.0);
            double minutes = value - 100.0 * wholeDegrees;
            if (minutes >= 60) return std::nullopt;
            degrees = wholeDegrees + minutes / 60.0;
        } else {
            degrees = value;
        }
    }
    if (degrees > limit) return std::nullopt;
    return sign * degrees;
}

std::optional<Count> ReadCount(std::string_view text) {
    std::string t = LookupKey(text);
    std::size_t end = 0;
    while (end < t.size() && ((t[end] >= '0' && t[end] <= '9') || t[end] == '.')) ++end;
    double value = 0;
    std::size_t digits = 0;
    if (end == 0 || !ReadDecimal(std::string_view(t).substr(0, end), value, digits)) {
        return std::nullopt;
    }
    Count count;
    count.quantity = t.substr(0, end);
    count.words = TrimBlanks(t.substr(end));
    if (count.words.empty()) {
        count.unitCode = "CSRU001";
        return count;
    }
    std::string last = count.words.substr(count.words.find_last_of(' ') + 1);
    while (!last.empty() && (last.back() == '.' || last.back() == ',' || last.back() == ')')) {
        last.pop_back();
    }
    for (const UnitWord& u : kUnitWords) {
        if (last == u.word) count.unitCode = u.code;
    }
    return count;
}

std::vector<std::string> SplitCodes(std::string_view text) {
    std::vector<std::string> codes;
    std::string current;
    for (char c : text) {
        if (c == ',' || c == ';' || c == '/' || c == ' ' || c == '\t') {
            if (!current.empty()) codes.push_back(ToUpper(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) codes.push_back(ToUpper(current));
    return codes;
}

}  // namespace kelvas::csr
