// SPDX-License-Identifier: Apache-2.0
#pragma once
// Numbers as text, read and written the same way whatever the locale.
//
// The window program runs under the user's locale (Qt sets it for the C
// library too), so a German user's printf writes "-20,00" and strtod stops at
// the point. Every number the program reads from or writes into a form, a
// record or a message goes through here instead.

#include <optional>
#include <string>
#include <string_view>

namespace kelvas {

// A decimal number: an optional sign, digits with at most one point ("12",
// "-3.5", ".5", "7."), nothing else: no blanks, exponent, thousands
// separator, "inf" or "nan". Empty when the text is no such number.
std::optional<double> ParseDecimal(std::string_view text);

// A whole number: an optional sign and digits only; empty when the text is no
// such number or it does not fit.
std::optional<long long> ParseInteger(std::string_view text);

// `value` with exactly `decimals` digits after a point ("-20.00"); a value
// that rounds to zero is written without a sign ("0.00", never "-0.00").
std::string FormatFixed(double value, int decimals);

// The shortest text that reads back as `value` ("0.1", "12", "-3.25").
std::string FormatShortest(double value);

}  // namespace kelvas
