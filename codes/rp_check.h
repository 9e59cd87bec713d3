// SPDX-License-Identifier: Apache-2.0
#pragma once
// The two tests of parameter-code (RP) fields on pages 3 and 4, shared by
// both pages: the catalogue test on every change, the form test on a real
// loss of focus.

#include <optional>
#include <string>
#include <string_view>

#include "core/cruise_form.h"

namespace kelvas {

// The RP fields: the first of every observation and time-series row.
bool IsRpField(FieldRef field);

// The message the catalogue test shows for `text`, if any: only a text of
// exactly three characters that is not a catalogue code is rejected.
std::optional<std::string> CatalogueTestMessage(std::string_view text);

// The message the form test shows when an RP field holding `text` loses the
// focus, if any. The caller then empties the field and gives the focus back.
std::optional<std::string> FormTestMessage(std::string_view text);

}  // namespace kelvas
