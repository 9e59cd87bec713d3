// SPDX-License-Identifier: Apache-2.0
#pragma once
// UTF-8 text folded to plain ASCII: accents dropped, ligatures spelt out.
//
// Names from forms are matched against lists that spell them with or without
// their accents ("Tromsø", "Tromso"), and identifiers must be ASCII; both
// fold the same way here.

#include <string>
#include <string_view>

namespace kelvas {

// The ASCII spelling of one character: "a" for U+00E5, "ss" for U+00DF,
// "AE" for U+00C6, "-" for a dash, "'" for a typographic apostrophe, " " for
// a no-break space; the character itself below U+0080; empty when the
// character has no ASCII form (a letter of another script, a symbol).
std::string_view AsciiSpelling(char32_t c);

// Every character by its ASCII spelling; a character without one, and every
// byte that is not well-formed UTF-8, becomes `replacement` (nothing when
// it is '\0').
std::string FoldToAscii(std::string_view utf8, char replacement = '?');

// Every character by its ASCII spelling where it has one; other characters
// are kept as they are (malformed bytes too), so that two names of another
// script stay apart.
std::string FoldLatinToAscii(std::string_view utf8);

}  // namespace kelvas
