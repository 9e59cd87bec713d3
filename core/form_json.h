// SPDX-License-Identifier: Apache-2.0
#pragma once
// The record as JSON, for kelvas-cli export and import:
// {"p1": [20 strings], "p2": [22], "p3": [110], "p4": [75], "warning": bool}.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/cruise_form.h"
#include "core/file_bytes.h"

namespace kelvas {

// Larger input is refused before it is parsed, and never read whole; a whole
// record is a few kilobytes, and its form file must stay within the bound
// the form reader keeps.
inline constexpr std::size_t kMaxFormJsonBytes = kMaxInputFileBytes;

// The refusal of input over that bound.
std::string FormJsonTooLargeText();

// How an object is laid out: a key a line, or the whole object on one line
// (one form a line, for a batch read line by line).
enum class JsonLayout { Indented, OneLine };

// The object with the four arrays in record order and the warning flag,
// ending in a line break. A text that is not valid UTF-8 has its bad bytes
// written as U+FFFD. A `file` that is not empty comes first, as "file":
// NAME, so that each object of a batch says which form it is.
std::string FormToJson(const CruiseForm& form, bool warning,
                       JsonLayout layout = JsonLayout::Indented, std::string_view file = {});

// The field texts of a JSON form, indexed like the record: pages[1] to
// pages[4] hold kPageFieldCount[page] texts each.
struct FormTexts {
    std::array<std::vector<std::string>, 5> pages;
};

// Parses a JSON form. A page whose array is missing gets empty texts;
// "warning" must be true or false and "file" a string, and both are
// otherwise ignored, so that any object export writes reads back. A control
// character other than a line break (CR, LF) is refused, raw or escaped: the
// form file would hold it as it is. Returns "" on success, else a one-line
// message saying what is wrong and where.
std::string ParseFormJson(std::string_view json, FormTexts& texts);

// Writes every field of the record from `texts` through SetText.
void ApplyFormTexts(const FormTexts& texts, CruiseForm& form);

}  // namespace kelvas
