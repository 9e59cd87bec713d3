// The checks page 1 runs while the user types.
#include "pages/general_checks.h"

#include <cctype>
#include <string>

#include "core/text.h"

namespace kelvas {
namespace {

enum class Test { None, UpperCaseOnly, Day, Month, FutureYear };

Test TestFor(int index) {
    switch (index) {
        case 1:
        case 3:
        case 7:
        case 9:
        case 17:
        case 18:
        case 19:
            return Test::UpperCaseOnly;
        case 11:
        case 14:
            return Test::Day;
        case 12:
        case 15:
            return Test::Month;
        case 13:
        case 16:
            return Test::FutureYear;
        default:
            return Test::None;
    }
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
    return std::stod(digits);
}

std::optional<std::string> GeneralCheckMessage(int index, std::string_view text, int currentYear) {
    switch (TestFor(index)) {
        case Test::UpperCaseOnly:
            if (CharCount(text) == 4 && ToUpper(text) == text) return kUpperCaseOnlyMessage;
            break;
        case Test::Day:
            if (CharCount(text) == 2) {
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
            if (CharCount(text) == 4 && std::string(text) > std::to_string(currentYear))
                return kFutureYearMessage;
            break;
        case Test::None:
            break;
    }
    return std::nullopt;
}

}  // namespace kelvas
