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

struct SquareBand {
    bool north = true;
    bool west = true;
    int latitudeStart = 0;   // |latitude| at the equator side
    int longitudeStart = 0;  // |longitude| at the Greenwich side
};

std::optional<SquareBand> BandOf(int s) {
    int row = 0, column = 0;
    SquareBand band;
    if (s >= 1 && s <= 288) {
        row = (s - 1) / 36;
        column = (s - 1) % 36;
    } else if (s >= 901 && s <= 936) {
        row = 8;
        column = s - 901;
    } else if (s >= 300 && s <= 623) {
        band.north = false;
        row = (s - 300) / 36;
        column = (s - 300) % 36;
    } else {
        return std::nullopt;
    }
    band.latitudeStart = 10 * row;
    band.west = column <= 17;
    band.longitudeStart = band.west ? 10 * column : 10 * (35 - column);
    return band;
}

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

std::optional<SquareEntry> ReadSquare(std::string_view slot) {
    std::string t = LookupKey(slot);
    std::string_view ten = std::string_view(t).substr(0, 3);
    if (ten.size() != 3 || !AllDigits(ten)) return std::nullopt;
    std::string_view rest = std::string_view(t).substr(ten.size());
    if (!rest.empty() && rest.front() != ';') return std::nullopt;
    SquareEntry entry;
    entry.tenDegree = ToInt(ten);
    std::optional<SquareBand> band = BandOf(entry.tenDegree);
    if (!band) return std::nullopt;

    // |latitude| and |longitude| ranges, then signed by hemisphere.
    double lat0 = band->latitudeStart, lat1 = lat0 + 10;
    double lon0 = band->longitudeStart, lon1 = lon0 + 10;
    std::string_view finer = rest.empty() ? rest : rest.substr(1);
    if (!finer.empty()) {
        const int quarter = finer[0] - '0';
        const bool latitudeNear = quarter == 1 || quarter == 2;
        const bool longitudeNear = quarter == 1 || quarter == 3;
        bool agree = AllDigits(finer) && (finer.size() == 1 || finer.size() == 3) && quarter >= 1 &&
                     quarter <= 4;
        int u = 0, v = 0;
        if (agree && finer.size() == 3) {
            u = finer[1] - '0';
            v = finer[2] - '0';
            agree = (u < 5) == latitudeNear && (v < 5) == longitudeNear;
        }
        if (!agree) {
            entry.finerDigitsIgnored = true;
        } else if (finer.size() == 1) {
            lat0 += latitudeNear ? 0 : 5;
            lon0 += longitudeNear ? 0 : 5;
            lat1 = lat0 + 5;
            lon1 = lon0 + 5;
        } else {
            lat0 += u;
            lon0 += v;
            lat1 = lat0 + 1;
            lon1 = lon0 + 1;
        }
    }
    entry.box.south = band->north ? lat0 : -lat1;
    entry.box.north = band->north ? lat1 : -lat0;
    entry.box.west = band->west ? -lon1 : lon0;
    entry.box.east = band->west ? -lon0 : lon1;
    return entry;
}

Box BoundingBox(const std::vector<Box>& boxes) {
    Box result = boxes.front();
    std::vector<std::pair<double, double>> spans;
    for (const Box& b : boxes) {
        result.south = std::min(result.south, b.south);
        result.north = std::max(result.north, b.north);
        spans.emplace_back(b.west, b.east);
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    // The box leaves out the widest stretch of longitude no square touches;
    // when that stretch is inside -180..180 the box crosses the antimeridian.
    double wrapGap = merged.front().first + 360.0 - merged.back().second;
    std::size_t widest = merged.size();
    double widestGap = wrapGap;
    for (std::size_t i = 0; i + 1 < merged.size(); ++i) {
        double gap = merged[i + 1].first - merged[i].second;
        if (gap > widestGap) {
            widestGap = gap;
            widest = i;
        }
    }
    if (widest == merged.size()) {
        result.west = merged.front().first;
        result.east = merged.back().second;
    } else {
        result.west = merged[widest + 1].first;
        result.east = merged[widest].second;
    }
    return result;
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
