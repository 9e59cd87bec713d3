// SPDX-License-Identifier: Apache-2.0
// Number text: the same reading and writing under any C locale.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kelvas {
namespace {

// Sets a C locale that writes decimal commas, for the length of a test.
class CommaLocale {
  public:
    CommaLocale() {
        // With a null pointer setlocale only reports the current locale. The text it points to may
        // be overwritten by the next call, so it must be copied into old_ before the locale is
        // changed.
        const char* old = std::setlocale(LC_ALL, nullptr);
        old_ = old ? old : "C";
        // If the system lacks this locale, setlocale returns null and changes nothing. The test
        // then has to look at active() and skip, as it would pass without having met a decimal
        // comma.
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // The locale belongs to the whole process, so it is put back on every way out of the test,
    // including a skip.
    ~CommaLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    // A copy would set the old locale again at the end of its own life, possibly in the middle of
    // the test.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool active() const { return active_; }

  private:
    std::string old_;
    bool active_ = false;
};

TEST(NumberText, ReadsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12.0},
        {"-3.5", -3.5},
        {"+0.25", 0.25},
        {".5", 0.5},
        {"7.", 7.0},
        {"-0", -0.0},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e3", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The values are compared exactly, which works because all of them have an exact binary
        // form. As -0.0 equals 0.0, the sign of that zero is not tested here.
        EXPECT_EQ(ParseDecimal(c.text), c.value);
    }
}

TEST(NumberText, ReadsWholeNumbersThatFit) {
    EXPECT_EQ(ParseInteger("42"), 42);
    EXPECT_EQ(ParseInteger("-7"), -7);
    EXPECT_EQ(ParseInteger("+7"), 7);
    // This is the largest signed 64-bit number. The one above it, last in the list below, must be
    // refused and not wrap round or be cut to fit.
    EXPECT_EQ(ParseInteger("9223372036854775807"), 9223372036854775807LL);
    for (const char* bad : {"", "+", "+-7", "1.0", "12a", " 1", "9223372036854775808"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseInteger(bad), std::nullopt);
    }
}

TEST(NumberText, WritesFixedDecimalsWithAPointAndNoNegativeZero) {
    EXPECT_EQ(FormatFixed(-20.0, 2), "-20.00");
    EXPECT_EQ(FormatFixed(54.5, 2), "54.50");
    // Rounded to two decimals this is zero, and the minus sign must go with the digits that were
    // lost.
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(FormatFixed(-0.0, 0), "0");
    EXPECT_EQ(FormatFixed(179.995, 1), "180.0");
    EXPECT_EQ(FormatShortest(0.1), "0.1");
    EXPECT_EQ(FormatShortest(-12.0), "-12");
}

TEST(NumberText, IgnoresACommaLocale) {
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed (tools/setup.sh makes it)";
    EXPECT_EQ(FormatFixed(-20.0, 2), "-20.00");
    EXPECT_EQ(FormatShortest(2.5), "2.5");
    EXPECT_EQ(ParseDecimal("2.5"), 2.5);
    // The comma is refused even while the locale makes it the decimal sign.
    EXPECT_EQ(ParseDecimal("2,5"), std::nullopt);
}

}  // namespace
}  // namespace kelvas
