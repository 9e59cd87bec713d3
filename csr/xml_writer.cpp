// SPDX-License-Identifier: Apache-2.0
// Writing XML text, escaped and laid out as the records are.
#include "csr/xml_writer.h"

#include <array>
#include <cstdint>

namespace kelvas::csr {
namespace {

// What the writer holds before it hands it on: a record's many small pieces
// reach the file in few writes.
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kBlockRoom = kBlockBytes + (std::size_t{4} << 10);
constexpr std::string_view kIndent = "  ";

// The block of the writer that ended last on this thread, for the next.
std::string& SpareBlock() {
    thread_local std::string block;
    return block;
}

enum class Escape : std::uint8_t { None, InText, InAttribute };

// What each byte needs: the ones text escapes are escaped in attributes too.
constexpr std::array<Escape, 256> EscapeTable() {
    std::array<Escape, 256> table{};
    for (unsigned char c : {'&', '<', '>', '"', '\r'}) table[c] = Escape::InText;
    for (unsigned char c : {'\t', '\n'}) table[c] = Escape::InAttribute;
    for (int c = 0x80; c < 0x100; ++c) table[c] = Escape::InAttribute;
    return table;
}
constexpr std::array<Escape, 256> kEscape = EscapeTable();

// The reference of a special character, for one the table marks.
std::string_view NamedReference(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\r':
            return "&#13;";
        case '\t':
            return "&#9;";
        case '\n':
            return "&#10;";
        default:
            return {};
    }
}

void AppendHexReference(std::string& out, std::uint32_t value) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    out += "&#x";
    while (n > 0) out += digits[--n];
    out += ';';
}

// The UTF-8 character at `text[at]` (a byte of 0x80 or more), as
// a reference; how many bytes it took. A byte that starts no character is
// referred to by its own value.
std::size_t AppendCharacterReference(std::string& out, std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        value = lead & 0x07;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            length = 0;
            break;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (length == 0) {
        AppendHexReference(out, lead);
        return 1;
    }
    AppendHexReference(out, value);
    return length;
}

// `text` escaped onto `out`, the runs that need nothing copied whole.
void AppendEscaped(std::string& out, std::string_view text, Escape level) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Escape need = kEscape[static_cast<unsigned char>(text[i])];
        if (need == Escape::None || need > level) {
            ++i;
            continue;
        }
        out.append(text.substr(run, i - run));
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            i += AppendCharacterReference(out, text, i);
        } else {
            out.append(NamedReference(text[i]));
            ++i;
        }
        run = i;
    }
    out.append(text.substr(run));
}

}  // namespace

XmlWriter::XmlWriter(std::ostream& out, XmlLayout layout)
    : out_(out), indented_(layout == XmlLayout::Indented) {
    // A writer of a small text never needs a whole block; the one of a
    // record keeps the block it grew to for the next.
    buffer_.swap(SpareBlock());
    buffer_.clear();
}

XmlWriter::~XmlWriter() {
    if (SpareBlock().capacity() < buffer_.capacity()) buffer_.swap(SpareBlock());
}

void XmlWriter::ReserveMemory() {
    SpareBlock().reserve(kBlockRoom);
}

void XmlWriter::Indent(std::size_t depth) {
    for (std::size_t i = 0; i < depth; ++i) buffer_.append(kIndent);
}

void XmlWriter::Start(std::string_view name) {
    if (!open_.empty() && open_.back().tagOpen) {
        CloseStartTag();
        if (indented_) buffer_ += '\n';
    }
    if (indented_) Indent(open_.size());
    open_.push_back({name, true});
    buffer_ += '<';
    buffer_.append(name);
}

void XmlWriter::Attribute(std::string_view name, std::string_view value) {
    buffer_ += ' ';
    buffer_.append(name);
    buffer_ += "=\"";
    AppendEscaped(buffer_, value, Escape::InAttribute);
    buffer_ += '"';
    SpillIfFull();
}

void XmlWriter::RawAttribute(std::string_view name, std::string_view value) {
    buffer_ += ' ';
    buffer_.append(name);
    buffer_ += "=\"";
    buffer_.append(value);
    buffer_ += '"';
}

void XmlWriter::Text(std::string_view text) {
    CloseStartTag();
    endOnOwnLine_ = false;
    AppendEscaped(buffer_, text, Escape::InText);
    SpillIfFull();
}

void XmlWriter::Raw(std::string_view xml) {
    CloseStartTag();
    endOnOwnLine_ = false;
    buffer_.append(xml);
    SpillIfFull();
}

void XmlWriter::End() {
    if (open_.empty()) return;
    const Open element = open_.back();
    if (element.tagOpen) {
        buffer_ += "/>";
    } else {
        if (indented_ && endOnOwnLine_) Indent(open_.size() - 1);
        buffer_ += "</";
        buffer_.append(element.name);
        buffer_ += '>';
    }
    endOnOwnLine_ = true;
    if (indented_) buffer_ += '\n';
    open_.pop_back();
    SpillIfFull();
}

bool XmlWriter::Finish() {
    while (!open_.empty()) End();
    // An indented text's last end tag ended its line already.
    if (!indented_) buffer_ += '\n';
    return Flush();
}

bool XmlWriter::Flush() {
    // After a failed write the text would have a gap: nothing more goes.
    if (!failed_ && !buffer_.empty()) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        failed_ = !out_;
    }
    buffer_.clear();
    return !failed_;
}

void XmlWriter::SpillIfFull() {
    if (buffer_.size() >= kBlockBytes) Flush();
}

}  // namespace kelvas::csr
