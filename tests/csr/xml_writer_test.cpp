// SPDX-License-Identifier: Apache-2.0
// The records' XML writer: its escaping and its layout are the bytes of
// every record written so far, so each is spelt out here by hand.
#include "csr/xml_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace kelvas::csr {
namespace {

std::string Written(XmlLayout layout, const std::function<void(XmlWriter&)>& write) {
    std::ostringstream out;
    XmlWriter w(out, layout);
    write(w);
    EXPECT_TRUE(w.Finish());
    return std::move(out).str();
}

TEST(XmlWriter, EscapesTextAndAttributesAsRecordsHaveThem) {
    struct Case {
        const char* raw;
        const char* asText;
        const char* asAttribute;
    };
    const Case cases[] = {
        {"plain words", "plain words", "plain words"},
        {"R&D <a> \"b\"", "R&amp;D &lt;a&gt; &quot;b&quot;", "R&amp;D &lt;a&gt; &quot;b&quot;"},
        {"it's", "it's", "it's"},
        {"&amp;", "&amp;amp;", "&amp;amp;"},
        {"]]>", "]]&gt;", "]]&gt;"},
        // A carriage return would reach a reader as a line feed; in an
        // attribute a tab and a line feed would reach it as blanks.
        {"a\r\nb\tc", "a&#13;\nb\tc", "a&#13;&#10;b&#9;c"},
        // Beyond ASCII: as it is in text, a hexadecimal reference in an
        // attribute, of two, three and four bytes.
        {"Tromsø", "Tromsø", "Troms&#xF8;"},
        {"€ 5", "€ 5", "&#x20AC; 5"},
        {"\xF0\x9F\x8C\x8A", "\xF0\x9F\x8C\x8A", "&#x1F30A;"},
        {"\xC2\xA0", "\xC2\xA0", "&#xA0;"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(Written(XmlLayout::OneLine,
                          [&](XmlWriter& w) {
                              w.Start("a");
                              w.Text(c.raw);
                          }),
                  std::string("<a>") + c.asText + "</a>\n");
        EXPECT_EQ(Written(XmlLayout::OneLine,
                          [&](XmlWriter& w) {
                              w.Start("a");
                              w.Attribute("v", c.raw);
                          }),
                  std::string("<a v=\"") + c.asAttribute + "\"/>\n");
    }
}

// A record's shape in small: attributes, an element with text, an empty
// one, one with empty text, a piece written as it is.
void Sample(XmlWriter& w) {
    w.Raw("<?xml version=\"1.0\"?>\n");
    w.Start("gmi:MI_Metadata");
    w.Attribute("xmlns:gmd", "http://www.isotc211.org/2005/gmd");
    w.Start("gmd:title");
    w.Start("gco:CharacterString");
    w.Text("A & B");
    w.End();
    w.End();
    w.Start("gmd:empty");
    w.RawAttribute("xlink:href", "#cruise-start");
    w.End();
    w.Start("gmd:note");
    w.Text("");
    w.End();
    w.Start("gmd:outer");
    w.Start("gmd:inner");
    w.Start("gmd:leaf");
    w.End();
    w.End();
    w.End();
}

TEST(XmlWriter, LaysOutOneLineOrIndentedByTwoBlanks) {
    EXPECT_EQ(Written(XmlLayout::OneLine, Sample),
              "<?xml version=\"1.0\"?>\n"
              "<gmi:MI_Metadata xmlns:gmd=\"http://www.isotc211.org/2005/gmd\">"
              "<gmd:title><gco:CharacterString>A &amp; B</gco:CharacterString></gmd:title>"
              "<gmd:empty xlink:href=\"#cruise-start\"/><gmd:note></gmd:note>"
              "<gmd:outer><gmd:inner><gmd:leaf/></gmd:inner></gmd:outer>"
              "</gmi:MI_Metadata>\n");
    EXPECT_EQ(Written(XmlLayout::Indented, Sample),
              "<?xml version=\"1.0\"?>\n"
              "<gmi:MI_Metadata xmlns:gmd=\"http://www.isotc211.org/2005/gmd\">\n"
              "  <gmd:title>\n"
              "    <gco:CharacterString>A &amp; B</gco:CharacterString>\n"
              "  </gmd:title>\n"
              "  <gmd:empty xlink:href=\"#cruise-start\"/>\n"
              "  <gmd:note></gmd:note>\n"
              "  <gmd:outer>\n"
              "    <gmd:inner>\n"
              "      <gmd:leaf/>\n"
              "    </gmd:inner>\n"
              "  </gmd:outer>\n"
              "</gmi:MI_Metadata>\n");
}

TEST(XmlWriter, ARawPieceClosesTheStartTagAndKeepsItsOwnBytes) {
    EXPECT_EQ(Written(XmlLayout::OneLine,
                      [](XmlWriter& w) {
                          w.Start("a");
                          w.Raw("<b x=\"&amp;\"/>");
                          w.Raw("<c/>");
                      }),
              "<a><b x=\"&amp;\"/><c/></a>\n");
}

// Far more than one block: every byte arrives, in order.
TEST(XmlWriter, ALongTextArrivesWholeThroughTheBlocks) {
    std::string text;
    for (int i = 0; i < 50000; ++i) text += std::to_string(i % 10) + "&";
    std::string expected = "<a>";
    for (int i = 0; i < 50000; ++i) expected += std::to_string(i % 10) + "&amp;";
    expected += "</a>\n";
    EXPECT_EQ(Written(XmlLayout::OneLine,
                      [&](XmlWriter& w) {
                          for (int i = 0; i < 3; ++i) {
                              w.Start("a");
                              w.End();
                          }
                          w.Start("a");
                          w.Text(text);
                      }),
              "<a/><a/><a/>" + expected);
}

TEST(XmlWriter, AStreamThatFailsEndsTheWriting) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    XmlWriter w(out, XmlLayout::OneLine);
    w.Start("a");
    w.Text(std::string(200000, 'x'));
    EXPECT_FALSE(w.Finish());
}

}  // namespace
}  // namespace kelvas::csr
