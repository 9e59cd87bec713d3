// SPDX-License-Identifier: Apache-2.0
#pragma once
// The checks page 1 runs on every change of one of its fields.

#include <optional>
#include <string>
#include <string_view>

#include "core/form_schema.h"

namespace kelvas {

inline constexpr const char* kUpperCaseOnlyMessage = "Please do not use UPPERCASE only";
inline constexpr const char* kDayMessage = "CAUTION!! This day is not possible.";
inline constexpr const char* kMonthMessage = "Please Enter ONLY the month as letters (e.g. Jan)";
inline constexpr const char* kFutureYearMessage = "CAUTION!! - You have entered a future date.";

// The warning for page 1's field `field` holding `text`, if any; `currentYear`
// is this year, from the platform's date. The checks only warn: the caller
// shows the message and leaves the text as it is.
std::optional<std::string> GeneralCheckMessage(FieldRef field, std::string_view text,
                                               int currentYear);

// The leading number of a text, read the lenient way: blanks are skipped,
// reading stops at the first character that cannot continue the number, and
// a text with no number at its start is 0.
double LeadingNumber(std::string_view text);

}  // namespace kelvas
