// SPDX-License-Identifier: Apache-2.0
// Making a text safe for a record, then trimming it.
#include "csr/xml_text.h"

#include "core/utf8_codec.h"

namespace kelvas::csr {
namespace {

// Makes a text fit for a record in two steps. XmlSafeText replaces undecodable bytes and control
// characters; CleanText calls it first, then settles tabs and line breaks and strips blanks from
// both ends. The no-break spaces are kept as UTF-8 sequences, so one is trimmed whole, by two or
// three bytes.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

// The width of the blank a text starts or ends with, or 0.
std::size_t LeadingBlank(std::string_view s) {
    if (s.empty()) return 0;
    if (s.front() == ' ' || s.front() == '\t' || s.front() == '\n') return 1;
    for (std::string_view b : {kNoBreakSpace, kNarrowNoBreakSpace}) {
        if (s.starts_with(b)) return b.size();
    }
    return 0;
}

std::size_t TrailingBlank(std::string_view s) {
    if (s.empty()) return 0;
    if (s.back() == ' ' || s.back() == '\t' || s.back() == '\n') return 1;
    // The whole sequence is compared because its last byte can end another character: "à" is C3
    // A0.
    for (std::string_view b : {kNoBreakSpace, kNarrowNoBreakSpace}) {
        if (s.ends_with(b)) return b.size();
    }
    return 0;
}

}  // namespace

std::string XmlSafeText(std::string_view text) {
    // Most texts are plain printable ASCII and need no change.
    bool plain = true;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Tabs and line breaks also leave the short path, though the loop below keeps them.
        if (u < 0x20 || u >= 0x7F) {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        std::size_t len = DecodeUtf8(text, pos, c);
        if (len == 0) {
            AppendUtf8(out, 0xFFFD);
            // Steps over one byte only, so that decoding resumes at the next one.
            ++pos;
            continue;
        }
        pos += len;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F) ||
            c == 0xFFFE || c == 0xFFFF) {
            out += ' ';
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string CleanText(std::string_view text, LineBreaks lines) {
    const std::string safe = XmlSafeText(text);
    std::string out;
    out.reserve(safe.size());
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const char c = safe[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break: "a\r\nb" becomes "a b" with Drop and "a\nb" with Keep.
            if (c == '\r' && i + 1 < safe.size() && safe[i + 1] == '\n') ++i;
            out += lines == LineBreaks::Keep ? '\n' : ' ';
        } else if (c == '\t' && lines == LineBreaks::Drop) {
            out += ' ';
        } else {
            out += c;
        }
    }
    std::string_view trimmed = out;
    while (std::size_t width = LeadingBlank(trimmed)) trimmed.remove_prefix(width);
    while (std::size_t width = TrailingBlank(trimmed)) trimmed.remove_suffix(width);
    // `trimmed` only views the local `out`, so a copy is returned.
    return std::string(trimmed);
}

}  // namespace kelvas::csr
