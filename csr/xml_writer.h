// SPDX-License-Identifier: Apache-2.0
#pragma once
// The records' XML writer: elements, attributes and text, escaped and laid
// out as the records have always been written (they were first written with
// libxml2's xmlTextWriter, whose bytes data centres have stored), at a few
// instructions a byte rather than that writer's fifty.
//
// Text is escaped as &amp; &lt; &gt; &quot; and &#13; for a carriage return,
// which would otherwise reach a reader as a line feed; an attribute's value
// also has its tab and line feed as references, which a reader would
// otherwise turn into blanks, and every character beyond ASCII as a
// hexadecimal reference. An element with nothing in it is closed as <a/>;
// one whose text is empty as <a></a>.
//
// The writer takes text as it comes: whether it is text XML may hold at all
// (no control characters, no broken UTF-8) is the caller's (xml_text.h).

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvas::csr {

// One line, or every element on a line of its own, indented by two blanks a
// level.
enum class XmlLayout { OneLine, Indented };

class XmlWriter {
  public:
    // The text goes to `out` in blocks as it is written, never held whole.
    XmlWriter(std::ostream& out, XmlLayout layout);
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // `name` is kept, not copied, until the element ends: the names are the
    // program's own constants.
    void Start(std::string_view name);
    // Only straight after Start or another attribute.
    void Attribute(std::string_view name, std::string_view value);
    // An attribute whose value is known to need no escaping.
    void RawAttribute(std::string_view name, std::string_view value);
    void Text(std::string_view text);
    // Text that is XML already, written as it is.
    void Raw(std::string_view xml);
    void End();

    // Ends what is open and the last line, and hands every byte to `out`;
    // whether all of them reached it. Nothing is written after.
    bool Finish();
    // Hands what is written so far to `out`, for text made piece by piece.
    bool Flush();

    // Takes the memory a writer holds, kept from one writer to the next on
    // the same thread: a caller that says something before it writes can
    // fail for want of memory before it has said anything.
    static void ReserveMemory();

  private:
    struct Open {
        std::string_view name;
        bool tagOpen;  // the start tag still awaits its '>'
    };
    void CloseStartTag() {
        if (!open_.empty() && open_.back().tagOpen) {
            buffer_ += '>';
            open_.back().tagOpen = false;
        }
    }
    void Indent(std::size_t depth);
    void SpillIfFull();

    std::ostream& out_;
    bool indented_;
    // After an end tag, the next end tag goes on a line of its own; after
    // text it follows the text.
    bool endOnOwnLine_ = true;
    bool failed_ = false;
    std::vector<Open> open_;
    std::string buffer_;
};

}  // namespace kelvas::csr
