#pragma once
// The record as JSON, for kelvas-cli export and import:
// {"p1": [20 strings], "p2": [22], "p3": [110], "p4": [75], "warning": bool}.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/cruise_form.h"

namespace kelvas {

// Larger input is refused before it is parsed; a whole record is a few
// kilobytes.
inline constexpr std::size_t kMaxFormJsonBytes = std::size_t{16} * 1024 * 1024;

// The object with the four arrays in record order and the warning flag. A
// text that is not valid UTF-8 has its bad bytes written as U+FFFD.
std::string FormToJson(const CruiseForm& form, bool warning);

// The field texts of a JSON form, indexed like the record: pages[1] to
// pages[4] hold kPageFieldCount[page] texts each.
struct FormTexts {
    std::array<std::vector<std::string>, 5> pages;
};

// Parses a JSON form. A page whose array is missing gets empty texts;
// "warning" must be true or false and is otherwise ignored. Returns "" on
// success, else a one-line message saying what is wrong and where.
std::string ParseFormJson(std::string_view json, FormTexts& texts);

// Writes every field of the record from `texts` through SetText.
void ApplyFormTexts(const FormTexts& texts, CruiseForm& form);

}  // namespace kelvas
