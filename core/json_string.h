// SPDX-License-Identifier: Apache-2.0
#pragma once
// A text as a JSON string, for every JSON the program writes.

#include <string>
#include <string_view>

namespace kelvas {

// Appends `text` quoted and escaped; bytes that are not valid UTF-8 (a file
// name from an older system, say) are written as U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace kelvas
