// SPDX-License-Identifier: Apache-2.0
// Locale-independent number text, on std::from_chars and std::to_chars.
#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kelvas {

namespace {

// Converts between numbers and text without consulting the locale. The parsers deal with the
// leading sign and then accept a text only if the conversion uses it to its last character; a
// failure gives an empty optional. The formatters write into a local buffer and return a copy as a
// string.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    // from_chars takes no plus sign, so the sign is cut off here and put back at the end. A second
    // sign, as in "--5", fails the check below.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // from_chars alone would take exponents, "inf" and "nan"; the shape is
    // checked here so that only plain decimals reach it.
    bool sawDigit = false, sawPoint = false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (IsDigit(text[j])) {
            sawDigit = true;
        } else if (text[j] == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses "", "+" and ".", which pass the loop without a digit.
    if (!sawDigit) return std::nullopt;
    std::string_view body = text.substr(i);
    double value = 0;
    const auto [end, ec] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
    // Also refuses digits whose value is out of range for a double.
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '+') ++i;
    std::string_view body = text.substr(i);
    // With the plus skipped, from_chars would read "+-5" as -5, so a minus is allowed only when no
    // plus came before it.
    if (body.empty() || (body.front() == '-' && i > 0)) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return value;
}

std::string FormatFixed(double value, int decimals) {
    std::array<char, 352> text{};  // room for the largest double written in full
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc()) return std::isnan(value) ? "nan" : "inf";
    std::string s(text.data(), end);
    // Works on the rounded text: -0.001 with two decimals gives "-0.00" and loses its sign, while
    // "-0.01" contains a 1 and keeps it.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string FormatShortest(double value) {
    std::array<char, 64> text{};
    // Without a precision, to_chars picks the fewest digits that read back exactly. Negative zero
    // stays "-0" here.
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return std::isnan(value) ? "nan" : "inf";
    return {text.data(), end};
}

}  // namespace kelvas
