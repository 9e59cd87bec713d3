// SPDX-License-Identifier: Apache-2.0
// The checks page 1 runs while the user types.
#include "pages/general_checks.h"

#include <cctype>
#include <limits>
#include <optional>
#include <string>

#include "core/form_schema.h"
#include "core/number_text.h"
#include "core/text.h"

namespace kelvas {
namespace {

enum class Test { None, UpperCaseOnly, Day, Month, FutureYear };

struct FieldTest {
    FieldRef field;
    Test test;
};

constexpr FieldTest kFieldTests[] = {
    {kCountry, Test::UpperCaseOnly},
    {kProjectName, Test::UpperCaseOnly},
    {kShipType, Test::UpperCaseOnly},
    {kChiefScientist, Test::UpperCaseOnly},
    {kDeparturePort, Test::UpperCaseOnly},
    {kArrivalPort, Test::UpperCaseOnly},
    {kNarrative, Test::UpperCaseOnly},
    {kStartDay, Test::Day},
    {kEndDay, Test::Day},
    {kStartMonth, Test::Month},
    {kEndMonth, Test::Month},
    {kStartYear, Test::FutureYear},
    {kEndYear, Test::FutureYear},
};

Test TestFor(FieldRef field) {
    for (const FieldTest& t : kFieldTests) {
        if (t.field == field) return t.test;
    }
    return Test::None;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::string digits;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        digits += text[i++];
        skipBlanks();
    }
    bool sawDigit = false, sawPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            digits += c;
            sawPoint = true;
        } else if (c == ' ') {
            continue;  // the lenient reading skips blanks inside the number too
        } else {
            break;
        }
    }
    if (!sawDigit) return 0;
    // The digits gathered have the shape ParseDecimal reads; what it cannot
    // hold is a number too large or too small for a double, read as the C
    // library reads it, without the locale: the largest there is, or zero.
    if (std::optional<double> value = ParseDecimal(digits)) return *value;
    const bool negative = digits.front() == '-';
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const bool large = whole.find_first_of("123456789") != std::string::npos;
    if (!large) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
}

std::optional<std::string> GeneralCheckMessage(FieldRef field, std::string_view text,
                                               int currentYear) {
    switch (TestFor(field)) {
        case Test::UpperCaseOnly:
            if (CharCountUpTo(text, 4) == 4 && ToUpper(text) == text) return kUpperCaseOnlyMessage;
            break;
        case Test::Day:
            if (CharCountUpTo(text, 2) == 2) {
                double day = LeadingNumber(text);
                if (day < 1 || day > 31) return kDayMessage;
            }
            break;
        case Test::Month:
            if (!text.empty() &&
                std::string_view("JFMASOND").find(text[0]) == std::string_view::npos)
                return kMonthMessage;
            break;
        case Test::FutureYear:
            // Compared as text, character by character, as the form always did.
            if (CharCountUpTo(text, 4) == 4 && std::string(text) > std::to_string(currentYear))
                return kFutureYearMessage;
            break;
        case Test::None:
            break;
    }
    return std::nullopt;
}

}  // namespace kelvas
