// SPDX-License-Identifier: Apache-2.0
#pragma once
// Character-level helpers for the UTF-8 text the program holds inside.
//
// The form's rules speak of characters ("exactly four characters", "the first
// three characters"), not bytes, so every length and cut goes through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvas {

// Number of characters (code points) in a UTF-8 text. Malformed bytes count as
// one character each, so the count never depends on how bad input is.
std::size_t CharCount(std::string_view utf8);
// The number of characters, but counted no further than `limit` + 1: enough
// to compare a text with a short length without walking a long one whole.
std::size_t CharCountUpTo(std::string_view utf8, std::size_t limit);

// The first n characters (the whole text when it is shorter).
std::string LeftChars(std::string_view utf8, std::size_t n);

// The last n characters (the whole text when it is shorter).
std::string RightChars(std::string_view utf8, std::size_t n);

// Characters from position `start` (0-based) on, at most n of them.
std::string MidChars(std::string_view utf8, std::size_t start,
                     std::size_t n = std::string_view::npos);

// The character at position i (0-based) as UTF-8, empty when beyond the end.
std::string CharAt(std::string_view utf8, std::size_t i);

// Case mapping of the letters A to Z and of the accented Latin-1 letters; all
// other characters are left alone.
std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);

// Removes leading and trailing blanks (space characters only).
std::string TrimBlanks(std::string_view text);

// Removes leading and trailing blanks and tabs: for text other programs write
// (a table's cells, a square in a form made elsewhere), where a tab pads as a
// blank does. Whether a field is filled in is still IsBlank's question.
std::string_view TrimBlanksAndTabs(std::string_view text);

// True when a field's text is empty or blanks only: a field not filled in.
// The exchange file writes "ng" for it; a record leaves it out.
bool IsBlank(std::string_view text);

// Replaces every line break (CR LF, a lone CR or a lone LF) by one blank.
std::string LineBreaksToBlanks(std::string_view text);

// A text as the programs print it on a terminal, the one place for that:
// its line breaks become blanks, and every other control character (C0,
// DEL, C1) and every byte that starts no UTF-8 character is shown as "\x1b",
// so that no file name or text read from a file can forge a line of its own
// or command the terminal.
std::string OneLine(std::string_view text);

// A number with one leading blank for the sign of a non-negative value, the
// way numbers are written into messages and files (" 7", "-3").
std::string SignedNumberText(long long value);

}  // namespace kelvas
