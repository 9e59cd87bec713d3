// SPDX-License-Identifier: Apache-2.0
#pragma once
// The names of form files: TLV, the two characters of the Form ID, .OUR.
// Save writes that name; Open's dialog, the converter and kelvas-cli take
// it in any case, as the files come from many systems.

#include <string>
#include <string_view>

namespace kelvas {

inline constexpr std::string_view kFormFilePrefix = "TLV";
inline constexpr std::string_view kFormFileExtension = ".OUR";
// The converter's list pattern, as its file list shows it.
inline constexpr const char* kFormFilePattern = "tlv??.our";

// True for names like TLVAB.OUR: "tlv", any two characters, ".our", in any case.
bool MatchesFormFilePattern(std::string_view name);

// The file name Save proposes for a form ID: TLV + ID + .OUR, with anything
// that would make it more than a bare file name replaced by "_".
std::string ProposedFileName(const std::string& formId);

}  // namespace kelvas
