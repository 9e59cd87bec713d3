// SPDX-License-Identifier: Apache-2.0
#pragma once
// The exchange record of one form: the caret-separated lines that DUNVA.INF
// holds per converted form, made from the form file's Windows-1252 bytes
// without ever decoding them.

#include <string>
#include <string_view>

#include "core/form_reader.h"

namespace kelvas {

// What an empty field becomes; a field holding exactly this counts as empty.
inline constexpr std::string_view kNotGiven = "ng";

// A field's value in the record: "ng" for a text that is empty or only
// blanks, any other text as it is.
std::string_view ExchangeValue(std::string_view raw);

// Appends the record of a whole form to `out`, every line ended by CR LF, in
// Windows-1252 like the form file.
void AppendExchangeRecord(const FormFileReader& form, std::string& out);

}  // namespace kelvas
