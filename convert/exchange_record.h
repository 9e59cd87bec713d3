#pragma once
// The exchange record of one form: the caret-separated lines that DUNVA.INF
// holds per converted form.

#include <string>

#include "convert/form_lines.h"

namespace kelvas {

// What an empty field becomes; a field holding exactly this counts as empty.
inline constexpr const char* kNotGiven = "ng";

// Replaces the texts of positions 1 to 227 that are empty or only blanks by
// "ng"; the end line in position 228 is left alone.
void NormaliseFormLines(FormLines& lines);

// Appends the record of a normalised form to `out`, every line ended by
// CR LF. Texts stay UTF-8; the caller encodes them for the file.
void AppendExchangeRecord(const FormLines& lines, std::string& out);

}  // namespace kelvas
