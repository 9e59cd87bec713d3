// SPDX-License-Identifier: Apache-2.0
// Reading the form's texts as dates, positions and counts.
#include "csr/field_values.h"

#include <gtest/gtest.h>

namespace kelvas::csr {
namespace {

// Checks the readers that turn typed form texts into values, in tables of input and expected
// result. A reading yields a value or none at all: a coordinate that fails gives an empty
// optional, while a date or count also carries the problem text that explains it. Where a value is
// dereferenced, the loops compare its presence first. Splitting of codes is checked last; it has
// no failing outcome here, just an empty list.
TEST(Coordinates, FormsTheFormsUseAndWhatIsNoPosition) {
    struct Case {
        const char* text;
        // The axis settles which letters fit, the limit in degrees (90 or 180) and how three
        // digits are split: "845N" is 8 degrees 45 minutes, "123W" is 123 degrees.
        Axis axis;
        std::optional<double> degrees;
    };
    // Without signs, a longer run of digits ends in two digits of minutes: "5745.3N" is 57 + 45.3
    // / 60 = 57.755, "01230W" is -(12 + 30 / 60) = -12.5. Two digits before the point are degrees,
    // so "57.5N" stays 57.5. Refused are minutes of 60 or more, degrees past the axis's limit and
    // a letter of the other axis; with signs, a fraction may stand in the last part but not before
    // it.
    const Case cases[] = {
        {"5745.3N", Axis::Latitude, 57.755},
        {"5745.3S", Axis::Latitude, -57.755},
        {"845N", Axis::Latitude, 8.75},
        {"57 45.3N", Axis::Latitude, 57.755},
        {"57.5N", Axis::Latitude, 57.5},
        {"-12.5", Axis::Longitude, -12.5},
        {"01230W", Axis::Longitude, -12.5},
        {"1230E", Axis::Longitude, 12.5},
        {"123W", Axis::Longitude, -123},
        {" 43.7 ", Axis::Latitude, 43.7},
        {"5765N", Axis::Latitude, std::nullopt},
        {"9100N", Axis::Latitude, std::nullopt},
        {"5745.3E", Axis::Latitude, std::nullopt},
        {"12E", Axis::Latitude, std::nullopt},
        {"18100W", Axis::Longitude, std::nullopt},
        {"N", Axis::Latitude, std::nullopt},
        {"", Axis::Latitude, std::nullopt},
        {"57,5N", Axis::Latitude, std::nullopt},
        {"1234567N", Axis::Latitude, std::nullopt},
        // Degrees and minutes (and seconds) with their signs.
        {"54°30'N", Axis::Latitude, 54.5},
        {"54° 30.6' S", Axis::Latitude, -54.51},
        {"54°N", Axis::Latitude, 54},
        {"007°15'30\"W", Axis::Longitude, -7.2583333333333},
        {"7º15′E", Axis::Longitude, 7.25},
        {"7°15’E", Axis::Longitude, 7.25},
        {"-54°30'", Axis::Latitude, -54.5},
        {"5430°N", Axis::Latitude, std::nullopt},  // a sign: no degrees and minutes run together
        {"54°60'N", Axis::Latitude, std::nullopt},
        {"54°30.5'15\"N", Axis::Latitude, std::nullopt},
        {"54°30'15'10\"N", Axis::Latitude, std::nullopt},
        {"91°00'N", Axis::Latitude, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<double> d = ReadCoordinate(c.text, c.axis);
        // Fatal, so that below both optionals hold a value or neither does.
        ASSERT_EQ(d.has_value(), c.degrees.has_value()) << c.text;
        if (d) {
            // Minutes divided by 60 are seldom exact in binary, and the table rounds 7 + 15 / 60 +
            // 30 / 3600.
            EXPECT_NEAR(*d, *c.degrees, 1e-9) << c.text;
        }
    }
}

TEST(Dates, DayMonthAndYearAsTheFormHoldsThemAndNoGuesses) {
    struct Case {
        FormDate date;
        std::optional<CalendarDate> expected;
        const char* problem;
    };
    // A blank day is allowed and read as day 0, a date known to the month; a typed "0" is refused.
    // February 29 passes in 1996 and fails in 1900, a century year not divisible by 400.
    const Case cases[] = {
        {{"6", "May", "1996"}, CalendarDate{1996, 5, 6}, ""},
        {{" 06 ", "MAY", "1996"}, CalendarDate{1996, 5, 6}, ""},
        {{"30", "june", "1996"}, CalendarDate{1996, 6, 30}, ""},
        {{"1", "12", "2001"}, CalendarDate{2001, 12, 1}, ""},
        {{"29", "Feb", "1996"}, CalendarDate{1996, 2, 29}, ""},
        {{"", "May", "1996"}, CalendarDate{1996, 5, 0}, ""},
        {{" ", "05", "1996"}, CalendarDate{1996, 5, 0}, ""},
        {{"29", "Feb", "1900"}, std::nullopt, "\"29\" is no day of 1900-02"},
        {{"29", "Feb", "1997"}, std::nullopt, "\"29\" is no day of 1997-02"},
        {{"31", "Apr", "1996"}, std::nullopt, "\"31\" is no day of 1996-04"},
        {{"0", "May", "1996"}, std::nullopt, "\"0\" is no day of 1996-05"},
        {{"6th", "May", "1996"}, std::nullopt, "\"6th\" is no day of 1996-05"},
        {{"6", "Mai", "1996"},
         std::nullopt,
         "\"Mai\" is no month (its English name, the name's first three letters or its number)"},
        {{"6", "Sept", "1996"},
         std::nullopt,
         "\"Sept\" is no month (its English name, the name's first three letters or its number)"},
        {{"6", "13", "1996"},
         std::nullopt,
         "\"13\" is no month (its English name, the name's first three letters or its number)"},
        {{"6", "May", "96"}, std::nullopt, "the year needs four digits"},
        {{"6", "May", ""}, std::nullopt, "the year needs four digits"},
        {{"6", "May", "0000"}, std::nullopt, "0000 is no year"},
        {{"", "May", "0000"}, std::nullopt, "0000 is no year"},
        {{"6", "May", "0001"}, CalendarDate{1, 5, 6}, ""},
        {{"6", "", "1996"}, std::nullopt, "the month is missing"},
        {{"", "", ""}, std::nullopt, "it is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.day + " " + c.date.month + " " + c.date.year);
        const DateReading read = ReadDate(c.date);
        EXPECT_EQ(read.date, c.expected);
        EXPECT_EQ(read.problem, c.problem);
    }
    EXPECT_EQ(IsoDate({1996, 5, 6}), "1996-05-06");
    // Day 0 drops out of the text instead of being written as "00".
    EXPECT_EQ(IsoDate({1996, 5, 0}), "1996-05");
    EXPECT_EQ(CompactDate({987, 12, 31}), "09871231");
    // A month-only date stands for the whole month: its last day is the 29th here because 1996 is
    // a leap year. The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(LastDay({1996, 2, 0}), (CalendarDate{1996, 2, 29}));
    EXPECT_EQ(FirstDay({1996, 2, 0}), (CalendarDate{1996, 2, 1}));
}

TEST(Counts, ANumberAloneOrWithTheWordsOfOneUnitAndNothingElse) {
    constexpr const char* kNotACount = "is not a count (a number, then what is counted)";
    constexpr const char* kNoUnit = "counts something no L18 unit names";
    struct Case {
        const char* text;
        const char* quantity;  // "": no count
        const char* unit;      // or the problem
    };
    // A bare number counts stations. Words may stand between the number and the unit, as in "12
    // CTD Stations", but not after it: "20 stations approx" names no unit. Three digits after a
    // comma or point could be thousands, so "1.200" is refused while "12.5" is read.
    const Case cases[] = {
        {" 20 ", "20", "CSRU001"},
        {"20 stations", "20", "CSRU001"},
        {"1 station", "1", "CSRU001"},
        {"12 CTD Stations", "12", "CSRU001"},
        {"30 stns.", "30", "CSRU001"},
        {"5 days", "5", "CSRU002"},
        {"2.5 hours", "2.5", "CSRU003"},
        {"36 hrs", "36", "CSRU003"},
        {"4 trawl hauls", "4", "CSRU005"},
        {"40 samples.", "40", "CSRU006"},
        {"40 SAMPLES", "40", "CSRU006"},
        {"3 cores", "3", "CSRU008"},
        {"12.5 GB", "12.5", "CSRU017"},
        {"120 track lines", "120", "CSRU022"},
        {"7 deployments", "7", "CSRU025"},
        {"2 recoveries", "2", "CSRU026"},
        {"20.", "20", "CSRU001"},
        // What the count reader took for something else.
        {"1,200 samples", "", "is not a count: \"1,200\" may hold a thousands separator"},
        {"1.200 samples", "", "is not a count: \"1.200\" may hold a thousands separator"},
        {"20-30 stations", "", kNotACount},
        {"20 - 30 stations", "", kNotACount},
        {"10 stations and 5 cores", "", kNotACount},
        {"2 days 4 hours", "", kNotACount},
        {"approx. 20", "", kNotACount},
        {"ca 20 stations", "", kNotACount},
        {"~20", "", kNotACount},
        {"20+", "", kNotACount},
        {"many", "", kNotACount},
        {"1.2.3", "", "is not a count: \"1.2.3\" may hold a thousands separator"},
        {"120 km", "", kNoUnit},
        {"50 nms", "", kNoUnit},
        {"20 stations approx", "", kNoUnit},
        {"20 CTD", "", kNoUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CountReading r = ReadCount(c.text);
        // An empty quantity marks a row that must fail; its unit field then holds the expected
        // problem.
        if (*c.quantity == '\0') {
            EXPECT_FALSE(r.count);
            EXPECT_EQ(r.problem, c.unit);
            continue;
        }
        ASSERT_TRUE(r.count) << r.problem;
        EXPECT_EQ(r.count->quantity, c.quantity);
        EXPECT_EQ(r.count->unitCode, c.unit);
    }
}

TEST(Codes, SplitAtCommasAndBlanks) {
    EXPECT_EQ(SplitCodes("H09,H10"), (std::vector<std::string>{"H09", "H10"}));
    // Semicolons and slashes separate too, and letters come back in upper case.
    EXPECT_EQ(SplitCodes(" h09 , H10;B28/D01 "),
              (std::vector<std::string>{"H09", "H10", "B28", "D01"}));
    // Separators side by side leave no empty codes between them.
    EXPECT_TRUE(SplitCodes(" , ").empty());
}

}  // namespace
}  // namespace kelvas::csr
