// SPDX-License-Identifier: Apache-2.0
// Reading the form's texts as dates, positions and counts.
#include "csr/field_values.h"

#include <gtest/gtest.h>

namespace kelvas::csr {
namespace {

TEST(Coordinates, FormsTheFormsUseAndWhatIsNoPosition) {
    struct Case {
        const char* text;
        Axis axis;
        std::optional<double> degrees;
    };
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
    };
    for (const Case& c : cases) {
        std::optional<double> d = ReadCoordinate(c.text, c.axis);
        ASSERT_EQ(d.has_value(), c.degrees.has_value()) << c.text;
        if (d) {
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
    EXPECT_EQ(IsoDate({1996, 5, 0}), "1996-05");
    EXPECT_EQ(CompactDate({987, 12, 31}), "09871231");
    EXPECT_EQ(LastDay({1996, 2, 0}), (CalendarDate{1996, 2, 29}));
    EXPECT_EQ(FirstDay({1996, 2, 0}), (CalendarDate{1996, 2, 1}));
}

TEST(Counts, TheNumberAndTheUnitItsLastWordNames) {
    struct Case {
        const char* text;
        bool readable;
        const char* quantity;
        const char* unit;
    };
    const Case cases[] = {
        {" 20 ", true, "20", "CSRU001"},
        {"20 stations", true, "20", "CSRU001"},
        {"12 CTD Stations", true, "12", "CSRU001"},
        {"5 days", true, "5", "CSRU002"},
        {"2.5 hours", true, "2.5", "CSRU003"},
        {"40 samples.", true, "40", "CSRU006"},
        {"3 cores", true, "3", "CSRU008"},
        {"7 deployments", true, "7", "CSRU025"},
        {"120 km", true, "120", ""},
        {"many", false, "", ""},
        {"", false, "", ""},
        {"1.2.3", false, "", ""},
    };
    for (const Case& c : cases) {
        std::optional<Count> count = ReadCount(c.text);
        ASSERT_EQ(count.has_value(), c.readable) << c.text;
        if (!count) continue;
        EXPECT_EQ(count->quantity, c.quantity) << c.text;
        EXPECT_EQ(count->unitCode, c.unit) << c.text;
    }
}

TEST(Codes, SplitAtCommasAndBlanks) {
    EXPECT_EQ(SplitCodes("H09,H10"), (std::vector<std::string>{"H09", "H10"}));
    EXPECT_EQ(SplitCodes(" h09 , H10;B28/D01 "),
              (std::vector<std::string>{"H09", "H10", "B28", "D01"}));
    EXPECT_TRUE(SplitCodes(" , ").empty());
}

}  // namespace
}  // namespace kelvas::csr
