// SPDX-License-Identifier: Apache-2.0
// Reading dates, positions, counts and squares out of the form's texts.
#include "csr/field_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/form_schema.h"
#include "core/text.h"
#include "csr/vocabulary.h"

namespace kelvas::csr {
namespace {

// Reads the form's free texts into dates, coordinates, counts and code lists, and writes dates
// back as text. The date, coordinate and count readers normalise with LookupKey, accept only the
// patterns they know and return an empty optional for the rest; dates and counts add a reason
// worded for a message. Digit checks such as AllDigits, which refuses empty text, come before
// conversion to a number. A day of 0 means the whole month in every date function here, so it must
// never be taken for an error once a date has been returned.
bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Ignores the result of from_chars, so callers check with AllDigits first. Leading zeros do no
// harm: "05" gives 5.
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

// Takes a look-up key and returns 0 for what it cannot read. "5" and "05" both give 5, and "13"
// gives 0 without trying the names. "sep" matches the first three letters of the name at index 8
// and gives 9, but "sept" is neither three letters long nor a full name.
int ReadMonth(const std::string& key) {
    if (AllDigits(key) && key.size() <= 2) {
        int m = ToInt(key);
        return m >= 1 && m <= 12 ? m : 0;
    }
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        const std::string name = ToLower(kMonthNames[i]);  // as the key is
        if (key == name || (key.size() == 3 && name.substr(0, 3) == key)) {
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
    // Digits are required on both sides of a point, so ".5" and "5." are refused. The check also
    // keeps out forms that from_chars would accept by itself, such as "-5" or "1e5".
    if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(fraction))) {
        return false;
    }
    // Counted from the text because the value loses leading zeros: "01230" has five digits here,
    // though its value 1230 has four. ReadCoordinate needs the count to recognise degrees and
    // minutes run together.
    integerDigits = whole.size();
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// One wording of a unit and its code. ReadCount compares the words as a whole, so each plural and
// abbreviation needs a row of its own.
struct CountUnit {
    std::string_view words;  // look-up key, a final full stop left out
    std::string_view code;   // L18
};

// What a count may say it counts, for the L18 codes the program knows.
constexpr std::array<CountUnit, 44> kCountUnits = {{
    {"station", "CSRU001"},
    {"stations", "CSRU001"},
    {"stn", "CSRU001"},
    {"stns", "CSRU001"},
    {"ctd station", "CSRU001"},
    {"ctd stations", "CSRU001"},
    {"day", "CSRU002"},
    {"days", "CSRU002"},
    {"hour", "CSRU003"},
    {"hours", "CSRU003"},
    {"hr", "CSRU003"},
    {"hrs", "CSRU003"},
    {"h", "CSRU003"},
    {"haul", "CSRU005"},
    {"hauls", "CSRU005"},
    {"trawl", "CSRU005"},
    {"trawls", "CSRU005"},
    {"trawl haul", "CSRU005"},
    {"trawl hauls", "CSRU005"},
    {"sample", "CSRU006"},
    {"samples", "CSRU006"},
    {"profile", "CSRU007"},
    {"profiles", "CSRU007"},
    {"core", "CSRU008"},
    {"cores", "CSRU008"},
    {"observation", "CSRU011"},
    {"observations", "CSRU011"},
    {"obs", "CSRU011"},
    {"gb", "CSRU017"},
    {"gigabyte", "CSRU017"},
    {"gigabytes", "CSRU017"},
    {"specimen", "CSRU020"},
    {"specimens", "CSRU020"},
    {"line", "CSRU022"},
    {"lines", "CSRU022"},
    {"track line", "CSRU022"},
    {"track lines", "CSRU022"},
    {"deployment", "CSRU025"},
    {"deployments", "CSRU025"},
    {"recovery", "CSRU026"},
    {"recoveries", "CSRU026"},
    {"mooring deployment", "CSRU025"},
    {"mooring deployments", "CSRU025"},
    {"mooring recoveries", "CSRU026"},
}};

// Degree signs (also the ordinal indicator typed for one), minute and second
// signs, primes and their quotation-mark stand-ins.
constexpr std::array<std::string_view, 6> kPositionMarks = {
    "\xC2\xB0", "\xC2\xBA", "\xE2\x80\xB2", "\xE2\x80\xB3", "'", "\""};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Checks the year, then the month, then the day, because the days allowed depend on the other two.
// The first problem found is the one reported. A blank day is accepted as the whole month, but a
// blank month is refused even when a day is given.
DateReading ReadDate(const FormDate& date) {
    const std::string day = LookupKey(date.day), month = LookupKey(date.month),
                      year = LookupKey(date.year);
    auto problem = [](std::string text) { return DateReading{std::nullopt, std::move(text)}; };
    if (day.empty() && month.empty() && year.empty()) return problem("it is empty");
    if (!AllDigits(year) || year.size() != 4) return problem("the year needs four digits");
    // ISO 8601 and XML Schema's dates have no year 0: a record giving one
    // would be invalid.
    if (year == "0000") return problem("0000 is no year");
    if (month.empty()) return problem("the month is missing");
    CalendarDate d{ToInt(year), ReadMonth(month), 0};
    if (d.month == 0) {
        // The message quotes the text as it was typed, less outer blanks, and not the look-up key.
        return problem("\"" + TrimBlanks(date.month) +
                       "\" is no month (its English name, the name's first three letters or its "
                       "number)");
    }
    if (day.empty()) return {d, ""};
    // A blank day has already returned, so a 0 here comes from text that is unreadable or is
    // itself zero, and IsCalendarDay decides on it.
    d.day = AllDigits(day) && day.size() <= 2 ? ToInt(day) : 0;
    if (!IsCalendarDay(d)) {
        // Day 0 makes IsoDate stop at the month, so day 31 in June 1996 is reported as no day of
        // 1996-06.
        return problem("\"" + TrimBlanks(date.day) + "\" is no day of " +
                       IsoDate({d.year, d.month, 0}));
    }
    return {d, ""};
}

CalendarDate FirstDay(const CalendarDate& date) {
    return {date.year, date.month, date.day == 0 ? 1 : date.day};
}

CalendarDate LastDay(const CalendarDate& date) {
    // The year is passed because February depends on it: 1996-02 ends on the 29th, 1995-02 on the
    // 28th.
    return {date.year, date.month, date.day == 0 ? DaysInMonth(date.year, date.month) : date.day};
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

// Blanks out the position marks, takes off a hemisphere letter or a leading sign, then splits the
// rest at blanks. Several parts are degrees, minutes and perhaps seconds; a single part is decimal
// degrees or, with a letter and enough digits, degrees and minutes run together. The size is
// worked out without its sign, which is applied in the return.
std::optional<double> ReadCoordinate(std::string_view text, Axis axis) {
    // The degree, minute and second signs part the numbers as blanks do.
    std::string marked = ToUpper(LookupKey(text));
    // Remembers that marks were there once they have been replaced. They let "-54°30'" count as
    // degrees and minutes without a letter, and they rule out the run-together reading.
    bool signs = false;
    for (std::string_view mark : kPositionMarks) {
        for (std::size_t at = marked.find(mark); at != std::string::npos; at = marked.find(mark)) {
            // A blank, and not nothing, goes in, or "54°30'" would close up to "5430".
            marked.replace(at, mark.size(), " ");
            signs = true;
        }
    }
    // Replaced marks can leave double blanks, as in "54° 30' N". The split below needs single
    // ones, since an empty part would fail AllDigits.
    std::string t = ToUpper(LookupKey(marked));
    if (t.empty()) return std::nullopt;
    const char positive = axis == Axis::Latitude ? 'N' : 'E';
    const char negative = axis == Axis::Latitude ? 'S' : 'W';
    const double limit = axis == Axis::Latitude ? 90.0 : 180.0;
    const std::size_t degreeDigits = axis == Axis::Latitude ? 2 : 3;

    double sign = 1;
    bool lettered = false;
    // Either a letter or a sign is taken off, never both: "-12.5S" loses its S, keeps the minus
    // and is then refused by ReadDecimal. A lone "N" leaves empty text, which is refused there
    // too.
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
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < t.size();) {
        std::size_t blank = t.find(' ', start);
        if (blank == std::string::npos) blank = t.size();
        parts.push_back(t.substr(start, blank - start));
        start = blank + 1;
    }
    if (parts.size() > 1) {
        // Degrees, minutes and perhaps seconds; only the last may have a
        // fraction, and each below 60.
        if ((!lettered && !signs) || parts.size() > 3 || !AllDigits(parts[0]) ||
            parts[0].size() > degreeDigits) {
            // Bare numbers such as "57 45" or "-57 45" end here, as only a letter or a mark shows
            // them to be degrees and minutes.
            return std::nullopt;
        }
        degrees = ToInt(parts[0]);
        double unit = 1;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            double value = 0;
            const bool last = i + 1 == parts.size();
            if (!(last ? ReadDecimal(parts[i], value, integerDigits) : AllDigits(parts[i]))) {
                return std::nullopt;
            }
            if (!last) value = ToInt(parts[i]);
            if (value >= 60) return std::nullopt;
            // The divisor is 60 for minutes and 3600 for seconds: 7°15'30"W adds up to 7 + 0.25 +
            // 0.00833, about 7.2583, and is returned as -7.2583.
            unit *= 60;
            degrees += value / unit;
        }
    } else {
        double value = 0;
        if (!ReadDecimal(t, value, integerDigits)) return std::nullopt;
        // The digits before the point decide. "57.755N" has two, which fits a latitude's degrees,
        // so it is decimal; "5745.3N" has four, so the last two are minutes. A longitude has three
        // digits of degrees, so "01230W" with five is run together as well.
        if (lettered && !signs && integerDigits > degreeDigits) {
            // Degrees and minutes run together: the two digits before the
            // point (or the end) are the minutes.
            if (integerDigits > degreeDigits + 2) return std::nullopt;
            // For 5745.3 this gives 57 whole degrees and 45.3 minutes, so 57 + 0.755 = 57.755.
            double wholeDegrees = std::floor(value / 100.0);
            double minutes = value - 100.0 * wholeDegrees;
            if (minutes >= 60) return std::nullopt;
            degrees = wholeDegrees + minutes / 60.0;
        } else {
            degrees = value;
        }
    }
    // Tested on the finished sum, so that minutes count: "90 00N" passes and "90 01N" does not.
    if (degrees > limit) return std::nullopt;
    return sign * degrees;
}

// Splits the text into a leading number and the words after it, checks how the two meet, then
// looks the words up in kCountUnits. The number is kept as text, so "2.50" is passed on as
// written.
CountReading ReadCount(std::string_view text) {
    const std::string t = LookupKey(text);
    auto problem = [](std::string why) { return CountReading{std::nullopt, std::move(why)}; };
    constexpr const char* kNotACount = "is not a count (a number, then what is counted)";
    std::size_t end = 0;
    while (end < t.size() && IsDigit(t[end])) ++end;
    if (end == 0) return problem(kNotACount);
    std::size_t fraction = 0;
    // A point joins the number only when a digit follows. In "20." it stays with the unit and is
    // dropped below as a final full stop, leaving a plain 20.
    if (end < t.size() && t[end] == '.' && end + 1 < t.size() && IsDigit(t[end + 1])) {
        ++end;
        while (end < t.size() && IsDigit(t[end])) {
            ++end;
            ++fraction;
        }
    }
    const std::string number = t.substr(0, end);
    std::string unit = t.substr(end);
    const bool separator =
        unit.size() > 1 && (unit[0] == ',' || unit[0] == '.') && IsDigit(unit[1]);
    // "1,200" ends the number at 1 and leaves ",200", which the first test catches. "1.200" is
    // read whole, but its three decimals could be a thousands group, so "2.125 gb" is refused as
    // well.
    if (separator || fraction == 3) {
        return problem("is not a count: \"" + t.substr(0, t.find(' ')) +
                       "\" may hold a thousands separator");
    }
    // A unit may touch the number, as in "5h", or follow a blank. Other characters at this place
    // are refused, such as the hyphen of "20-30".
    if (!unit.empty() && unit != "." && unit[0] != ' ' && !(unit[0] >= 'a' && unit[0] <= 'z')) {
        return problem(kNotACount);
    }
    unit = TrimBlanks(unit);
    if (unit.ends_with('.')) unit.pop_back();
    // Catches a second number, as in "10 stations and 5 cores", before the look-up would blame the
    // unit.
    if (std::any_of(unit.begin(), unit.end(), IsDigit)) return problem(kNotACount);
    if (unit.empty()) return {Count{number, "CSRU001"}, ""};
    for (const CountUnit& u : kCountUnits) {
        if (unit == u.words) return {Count{number, std::string(u.code)}, ""};
    }
    return problem("counts something no L18 unit names");
}

// Runs of separators give no empty codes: "H09 / h10;" yields H09 and H10. Order and repeats are
// kept, and no code is checked against a vocabulary.
std::vector<std::string> SplitCodes(std::string_view text) {
    std::vector<std::string> codes;
    std::string current;
    for (char c : text) {
        // The form's separator, and those a form written by hand or by
        // another program may hold instead: the record takes each code.
        if (c == kParameterCodeSeparator || c == ';' || c == '/' || c == ' ' || c == '\t') {
            if (!current.empty()) codes.push_back(ToUpper(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The last code has no separator after it to push it, so it is added here.
    if (!current.empty()) codes.push_back(ToUpper(current));
    return codes;
}

}  // namespace kelvas::csr
