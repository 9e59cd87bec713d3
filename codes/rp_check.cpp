// SPDX-License-Identifier: Apache-2.0
// The parameter-code tests.
#include "codes/rp_check.h"

#include "codes/parameter_catalogue.h"
#include "core/text.h"

namespace kelvas {
namespace {

constexpr const char* kCodeNotValid = "Code Not Valid = ";
constexpr const char* kNeedsCommas = "Multiple RP entries must be separated by commas";

}  // namespace

bool IsRpField(FieldRef field) {
    if (auto r = ObservationRowOf(field)) return ObservationRow(*r).rp == field;
    if (auto r = TimeSeriesRowOf(field)) return TimeSeriesRow(*r).rp == field;
    return false;
}

std::optional<std::string> CatalogueTestMessage(std::string_view text) {
    // Only the first code is looked up, as soon as its third character is
    // there; what is typed after it is left to the form test.
    if (CharCountUpTo(text, kParameterCodeChars) != kParameterCodeChars) return std::nullopt;
    // Every code in the list is a caret, a letter and two digits, so a caret
    // followed by the text is found only for a whole code.
    if (ParameterCodeList().find("^" + std::string(text)) != std::string::npos) {
        return std::nullopt;
    }
    return kCodeNotValid + std::string(text);
}

std::optional<std::string> FormTestMessage(std::string_view text) {
    const std::size_t count = CharCountUpTo(text, kParameterCodeChars);
    // A rejected short text is emptied, so the separator rule never sees it.
    if (count == 1 || count == 2) return kCodeNotValid + std::string(text);
    if (count > kParameterCodeChars &&
        CharAt(text, kParameterCodeChars) != std::string(1, kParameterCodeSeparator)) {
        return std::string(kNeedsCommas);
    }
    return std::nullopt;
}

}  // namespace kelvas
