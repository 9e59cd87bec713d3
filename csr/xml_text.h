// SPDX-License-Identifier: Apache-2.0
#pragma once
// Texts as a record may hold them. Every text from a form or the settings is
// made safe first and only then tested for emptiness, so that a field of a
// lone control character or line feed counts as empty, as it reads.

#include <string>
#include <string_view>

namespace kelvas::csr {

// A text as XML may hold it: bad UTF-8 bytes become U+FFFD, and control
// characters other than tab and line breaks (those XML forbids, DEL and the
// C1 controls) become blanks. The writer escapes <, > and &.
std::string XmlSafeText(std::string_view text);

enum class LineBreaks { Drop, Keep };

// XmlSafeText, then tabs and line breaks as blanks (LineBreaks::Drop) or line
// breaks as LF (LineBreaks::Keep), then without blanks, tabs, line breaks and
// no-break spaces at either end. Empty means the text is missing.
std::string CleanText(std::string_view text, LineBreaks lines = LineBreaks::Drop);

}  // namespace kelvas::csr
