// SPDX-License-Identifier: Apache-2.0
// The record written, in the element order the profile's schema fixes.
#include "csr/record_xml.h"

#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "core/number_text.h"
#include "csr/vocabulary.h"

namespace kelvas::csr {
namespace {

// The three list addresses ending in "#" take a code list's name after them: with "CI_RoleCode"
// added, this one points at that list within the file. The EDMO address below already names its
// list and is used as it stands.
constexpr const char* kGmxCodeLists =
    "https://vocab.nerc.ac.uk/isoCodelists/sdnCodelists/gmxCodeLists.xml#";
constexpr const char* kSdnCodeLists =
    "http://vocab.nerc.ac.uk/isoCodelists/sdnCodelists/cdicsrCodeList.xml#";
constexpr const char* kGmiCodeLists =
    "https://www.isotc211.org/2005/resources/Codelist/gmiCodelists.xml#";
constexpr const char* kEdmoCodeList =
    "https://edmo.seadatanet.org/isocodelists/edmo-edmerp-codelists.xml#SDN_EDMOCode";
constexpr const char* kIsoSpace = "ISOTC211/19115";
constexpr const char* kGmiSpace = "ISOTC211/19115-2";
constexpr const char* kSdnSpace = "SeaDataNet";
constexpr const char* kTrackSrs = "urn:ogc:def:crs:EPSG::4326";

constexpr const char* kInspireMetadataRegulation =
    "COMMISSION REGULATION (EC) No 1205/2008 of 3 December 2008 implementing Directive "
    "2007/2/EC of the European Parliament and of the Council as regards metadata";
constexpr const char* kInspireInteroperabilityRegulation =
    "COMMISSION REGULATION (EU) No 1089/2010 of 23 November 2010 implementing Directive "
    "2007/2/EC of the European Parliament and of the Council as regards interoperability of "
    "spatial data sets and services";
constexpr const char* kLineage =
    "The data centres apply standard data quality control procedures on all data that the "
    "centres manage. Ask the data centre for details.";

// A cruise starts at the beginning of its first day and ends at the end of
// its last: the form gives days, not times.
std::string StartTime(const CalendarDate& date) {
    // The date must have a day, since the time is simply put after it; a month alone would not
    // make a date and time. WriteAcquisition checks the day before it calls this or EndTime.
    return IsoDate(date) + "T00:00:00Z";
}

std::string EndTime(const CalendarDate& date) {
    return IsoDate(date) + "T23:59:59Z";
}

// Two decimals, for box sides: 0.01 degree of latitude is about 1.1 km. The track's positions do
// not come through here; WriteTrack writes them with five decimals.
std::string Degrees(double value) {
    return FormatFixed(value, 2);
}

// Day 0 stands for a month alone. WriteObjective asks this before it refers to "#cruise-start",
// and WriteAcquisition asks it before it writes the event with that id; both must use the same
// test, or the references would point at nothing.
bool HasStartEvent(const CsrRecord& r) {
    return r.begin && r.begin->day != 0;
}

// A layer over XmlWriter that knows the record's recurring shapes: character strings, code values
// and pieces kept as text. End() does not name what it closes, so each Start() needs its own End()
// in the right place, and attributes must come straight after Start(), before any text or child.
class Writer {
  public:
    // A piece (Reuse) has no XML declaration.
    enum class Kind { Document, Piece };
    Writer(std::ostream& out, XmlLayout layout, Kind kind = Kind::Document)
        : xml_(out, layout), indented_(layout == XmlLayout::Indented) {
        // The declaration may stand only at the very beginning of a document. A piece is pasted
        // into the middle of one, where a declaration would make the XML ill-formed.
        if (kind == Kind::Document) xml_.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    }

    // For a piece, to be called before its stream's text is read, so that what the XmlWriter still
    // holds is part of that text.
    void FinishPiece() { xml_.Flush(); }

    // Whether everything reached the stream.
    bool Finish() { return xml_.Finish(); }

    // Writes what `write` writes, which must depend on `key` alone: the
    // first time as it comes, after that as the text it made then. Much of
    // a record is such pieces (code-list values, thesaurus citations, the
    // distribution and quality blocks). An indented record is written
    // afresh: a piece would not be indented to its place.
    template <typename Write>
    void Reuse(const std::string& key, const Write& write) {
        if (indented_) {
            write(*this);
            return;
        }
        // One map for each thread, so no lock is needed. Its entries outlive the record that made
        // them and serve later records written on the same thread; anything that changes a piece's
        // text must therefore be in its key, or one record's value would turn up in another.
        thread_local std::unordered_map<std::string, std::string> pieces;
        auto it = pieces.find(key);
        if (it == pieces.end()) {
            // The key's text is reused by the pieces within this one.
            std::string owned = key;
            std::ostringstream text;
            {
                // The piece is made by a Writer of its own, in a block that ends before the text
                // is taken. One line is the right layout, as an indented record has already
                // returned above.
                Writer piece(text, XmlLayout::OneLine, Kind::Piece);
                write(piece);
                piece.FinishPiece();
            }
            // Writing the piece may have added pieces of its own to the map and rehashed it, so
            // the iterator is taken from this insertion and not from the earlier search.
            it = pieces.emplace(std::move(owned), std::move(text).str()).first;
        }
        // Written raw because the piece's own Writer has already dealt with its texts; passing it
        // through Text() would turn its tags into character data.
        xml_.Raw(it->second);
    }

    void Start(const char* name) { xml_.Start(name); }
    void End() { xml_.End(); }
    void Attr(const char* name, const std::string& value) {
        // IsPlain lets "&", "<" and quotes through, as they are printable ASCII. Escaping them is
        // left to XmlWriter; XmlSafeText is called just for values with control characters or
        // bytes outside ASCII.
        if (IsPlain(value)) {
            xml_.Attribute(name, value);
        } else {
            xml_.Attribute(name, XmlSafeText(value));
        }
    }
    // An attribute whose value is the program's own constant, known to need
    // no escaping.
    void ConstantAttr(const char* name, const char* value) { xml_.RawAttribute(name, value); }
    void Text(const std::string& text) {
        if (IsPlain(text)) {
            xml_.Text(text);
        } else {
            xml_.Text(XmlSafeText(text));
        }
    }
    void Element(const char* name, const std::string& text) {
        Start(name);
        Text(text);
        End();
    }
    // <name><gco:CharacterString>text</gco:CharacterString></name>
    void CharacterString(const char* name, const std::string& text) {
        Start(name);
        Element("gco:CharacterString", text);
        End();
    }
    void CodeValue(const char* element, const std::string& codeList, const std::string& value,
                   const char* codeSpace, const std::string& text) {
        Start(element);
        // The list address and the code space go out unescaped, so callers must pass the program's
        // own constants here. The value and the text may come from the record and take the checked
        // way.
        ConstantAttr("codeList", codeList.c_str());
        Attr("codeListValue", value);
        ConstantAttr("codeSpace", codeSpace);
        Text(text);
        End();
    }
    // An ISO code list value whose text is the value itself.
    void IsoCode(const char* property, const char* element, const std::string& value,
                 const char* codeSpace = kIsoSpace) {
        // The leading "iso" keeps these keys apart from those of GmiCode and SdnCode, which make
        // different text from similar parts. The code space is in the key because callers can
        // change it.
        Reuse(Key({"iso", property, element, value, codeSpace}), [&](Writer& w) {
            w.Start(property);
            // Adding 4 skips the namespace prefix: "gmd:CI_RoleCode" becomes "CI_RoleCode", the
            // list's name in the address. An element name passed here must have a prefix of three
            // letters and a colon; GmiCode and SdnCode rely on the same.
            w.CodeValue(element, std::string(kGmxCodeLists) + (element + 4), value, codeSpace,
                        value);
            w.End();
        });
    }
    void GmiCode(const char* property, const char* element, const std::string& value) {
        // The code space is fixed for this list, so the key does without it.
        Reuse(Key({"gmi", property, element, value}), [&](Writer& w) {
            w.Start(property);
            w.CodeValue(element, std::string(kGmiCodeLists) + (element + 4), value, kGmiSpace,
                        value);
            w.End();
        });
    }
    void SdnCode(const char* element, const std::string& value, const std::string& text) {
        // Unlike IsoCode, this writes no property element around the code: the caller opens and
        // closes it. The label is part of the key since the same code may come with another label,
        // as when a unit's label is not found and its code stands in.
        Reuse(Key({"sdn", element, value, text}), [&](Writer& w) {
            w.CodeValue(element, std::string(kSdnCodeLists) + (element + 4), value, kSdnSpace,
                        text);
        });
    }

    // The key of a piece: its parts, which hold no control characters. A
    // text of its own, made anew by the next call: a key is made for every
    // piece, and most are found.
    static const std::string& Key(std::initializer_list<std::string_view> parts) {
        // The caller gets a reference to this one text, and the next call on the thread overwrites
        // it. Reuse copies it before writing a new piece for that reason; other code must not hold
        // on to it across a call that makes a key.
        thread_local std::string key;
        key.clear();
        // A separator follows each part, so that parts cannot run together: "ab", "c" and "a",
        // "bc" would both give "abc" without it.
        for (std::string_view part : parts) key.append(part).push_back('\x1f');
        return key;
    }

  private:
    // Most texts are printable ASCII, safe as they are: no copy is made.
    static bool IsPlain(std::string_view text) {
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            // Tabs, line breaks, DEL and the bytes of any UTF-8 letter outside ASCII count as not
            // plain, so "Vår" goes through XmlSafeText and "Var" does not. An empty text is plain.
            if (u < 0x20 || u >= 0x7F) return false;
        }
        return true;
    }

    XmlWriter xml_;
    // Kept beside the XmlWriter because Reuse has to choose by layout.
    bool indented_ = false;
};

void WriteCiDate(Writer& w, const std::string& date, const char* type) {
    // Everything inside must be written to `p`. A call on `w` would go straight into the document
    // the first time, ahead of the piece, and be absent from the text kept for later. The same
    // holds for each use of Reuse.
    w.Reuse(Writer::Key({"date", date, type}), [&](Writer& p) {
        p.Start("gmd:date");
        p.Start("gmd:CI_Date");
        // The name is the same as the outer element's but the role differs: the outer one is the
        // citation's property, this one holds the day itself within CI_Date.
        p.Start("gmd:date");
        p.Element("gco:Date", date);
        p.End();
        p.IsoCode("gmd:dateType", "gmd:CI_DateTypeCode", type);
        p.End();
        p.End();
    });
}

// `countries`: the C32 in use, for the name of the address's country;
// `id`, when given, names the party so that later properties can refer to
// it.
void WriteResponsibleParty(Writer& w, const char* property, const ResponsibleParty& p,
                           const Vocabulary& countries, const std::string& id = {}) {
    w.Start(property);
    w.Start("gmd:CI_ResponsibleParty");
    // Must stay directly after the Start above, while the element can still take attributes. The
    // id is what a later sponsor's "#sponsor.1" points at.
    if (!id.empty()) w.Attr("id", id);
    if (!p.individualName.empty()) w.CharacterString("gmd:individualName", p.individualName);
    w.Start("gmd:organisationName");
    // The EDMO number is the code and the party's name its text. Neither is looked up here: the
    // record brings both.
    w.CodeValue("sdn:SDN_EDMOCode", kEdmoCodeList, std::to_string(p.edmo), kSdnSpace,
                p.organisation);
    w.End();
    if (!p.positionName.empty()) w.CharacterString("gmd:positionName", p.positionName);
    w.Start("gmd:contactInfo");
    w.Start("gmd:CI_Contact");
    w.Start("gmd:address");
    w.Start("gmd:CI_Address");
    if (!p.deliveryPoint.empty()) w.CharacterString("gmd:deliveryPoint", p.deliveryPoint);
    if (!p.city.empty()) w.CharacterString("gmd:city", p.city);
    if (!p.postcode.empty()) w.CharacterString("gmd:postalCode", p.postcode);
    // The country is left out when its code is empty or not found in the vocabulary, because the
    // element's text is the label that comes from there.
    if (const VocabularyEntry* country = FindByCode(countries, p.countryCode)) {
        w.Start("gmd:country");
        w.SdnCode("sdn:SDN_CountryCode", p.countryCode, std::string(country->label));
        w.End();
    }
    // Written even when empty, unlike the optional parts above, which are left out.
    w.CharacterString("gmd:electronicMailAddress", p.email);
    // These four close the address and the contact with their properties, so that the role stands
    // beside contactInfo and not inside it.
    w.End();
    w.End();
    w.End();
    w.End();
    w.IsoCode("gmd:role", "gmd:CI_RoleCode", p.role);
    w.End();
    w.End();
}

void WriteThesaurus(Writer& w, const std::string& title, const std::string& id,
                    const std::string& date) {
    // Title, id and date are all that the citation depends on, so keywords of the same list share
    // one piece. The id serves twice, as the alternate title and as the end of the identifier:
    // "C37" gives one ending in "SDN:C37".
    w.Reuse(Writer::Key({"thesaurus", title, id, date}), [&](Writer& p) {
        p.Start("gmd:thesaurusName");
        p.Start("gmd:CI_Citation");
        p.CharacterString("gmd:title", title);
        p.CharacterString("gmd:alternateTitle", id);
        WriteCiDate(p, date, "revision");
        p.Start("gmd:identifier");
        p.Start("gmd:MD_Identifier");
        p.CharacterString("gmd:code", "https://www.seadatanet.org/urnurl/SDN:" + id);
        p.End();
        p.End();
        p.End();
        p.End();
    });
}

// A null element means a plain text keyword. A null vocabulary means there is no table to take a
// citation from, which is also the case for C37 although it has a code element. The vocabulary is
// pointed at, not owned, and must outlive this.
struct KeywordListInfo {
    const char* element;  // the keyword's code element
    const Vocabulary* vocabulary;
};

// The list's element and the vocabulary in use for it, whose title and date
// the keyword's thesaurus citation gives.
KeywordListInfo InfoOf(KeywordList list, const VocabularySet& vocabularies) {
    // There is no default case, so a compiler that warns of unhandled enumerators can point here
    // when a list is added.
    switch (list) {
        case KeywordList::C17:
            return {"sdn:SDN_PlatformCode", &vocabularies.C17()};
        case KeywordList::C38:
            return {"sdn:SDN_PortCode", &vocabularies.C38()};
        case KeywordList::L06:
            return {"sdn:SDN_PlatformCategoryCode", &vocabularies.L06()};
        case KeywordList::C37:
            // The Marsden squares have no vocabulary in the set; WriteKeyword gives their citation
            // from constants.
            return {"sdn:SDN_MarsdenCode", nullptr};
        case KeywordList::Text:
            break;
    }
    return {nullptr, nullptr};
}

void WriteKeyword(Writer& w, const Keyword& k, const VocabularySet& vocabularies) {
    // Each keyword gets a block of its own, because the type and the thesaurus written below apply
    // to the whole block.
    w.Start("gmd:descriptiveKeywords");
    w.Start("gmd:MD_Keywords");
    KeywordListInfo info = InfoOf(k.list, vocabularies);
    w.Start("gmd:keyword");
    if (info.element == nullptr) {
        w.Element("gco:CharacterString", k.label);
    } else {
        w.SdnCode(info.element, k.code, k.label);
    }
    w.End();
    // The code space is passed because IsoCode would otherwise write the ISO one.
    w.IsoCode("gmd:type", "gmd:MD_KeywordTypeCode", k.type, kSdnSpace);
    // A text keyword meets neither condition and gets no thesaurus.
    if (info.vocabulary != nullptr) {
        WriteThesaurus(w, std::string(info.vocabulary->title), std::string(info.vocabulary->id),
                       std::string(info.vocabulary->snapshot));
    } else if (k.list == KeywordList::C37) {
        WriteThesaurus(w, "Ten-degree Marsden Squares", "C37", "2009-01-09");
    }
    w.End();
    w.End();
}

void WriteInspireThemeKeyword(Writer& w) {
    w.Start("gmd:descriptiveKeywords");
    w.Start("gmd:MD_Keywords");
    w.CharacterString("gmd:keyword", "Oceanographic geographical features");
    w.IsoCode("gmd:type", "gmd:MD_KeywordTypeCode", "theme", kSdnSpace);
    // Not made by WriteThesaurus, which would add an alternate title and a SeaDataNet identifier
    // and call the date a revision; this citation has a title and a publication date.
    w.Start("gmd:thesaurusName");
    w.Start("gmd:CI_Citation");
    w.CharacterString("gmd:title", "GEMET - INSPIRE themes, version 1.0");
    WriteCiDate(w, "2008-06-01", "publication");
    w.End();
    w.End();
    w.End();
    w.End();
}

void WriteBox(Writer& w, const Box& box) {
    w.Start("gmd:geographicElement");
    w.Start("gmd:EX_GeographicBoundingBox");
    // The array fixes the order the sides are written in: west, east, south, north. A fixed
    // position goes through here as well, as a box.
    const std::pair<const char*, double> sides[] = {{"gmd:westBoundLongitude", box.west},
                                                    {"gmd:eastBoundLongitude", box.east},
                                                    {"gmd:southBoundLatitude", box.south},
                                                    {"gmd:northBoundLatitude", box.north}};
    for (const auto& [name, value] : sides) {
        w.Start(name);
        w.Element("gco:Decimal", Degrees(value));
        w.End();
    }
    w.End();
    w.End();
}

// The track as an EX_BoundingPolygon: one gml:LineString, or a
// gml:MultiCurve of them where the track crosses 180 degrees; positions
// latitude first, as EPSG:4326 orders its axes.
void WriteTrack(Writer& w, const std::vector<std::vector<track::LinePoint>>& pieces) {
    // Without a track nothing is written; going on would leave an empty MultiCurve.
    if (pieces.empty()) return;
    auto lineString = [&w](const std::vector<track::LinePoint>& piece, const std::string& id,
                           bool withSrs) {
        w.Start("gml:LineString");
        w.Attr("gml:id", id);
        // The reference system is named on the outermost geometry: on the line when it stands
        // alone, on the MultiCurve when there are several, whose members take it from there.
        if (withSrs) w.ConstantAttr("srsName", kTrackSrs);
        w.Start("gml:posList");
        w.ConstantAttr("srsDimension", "2");
        std::string positions;
        // An estimate to spare reallocations: "59.12345 10.12345" and its separator take 18
        // characters. Longer positions are still written whole, as the string grows.
        positions.reserve(piece.size() * 20);
        for (const track::LinePoint& p : piece) {
            if (!positions.empty()) positions += ' ';
            // Five decimals are about one metre of latitude.
            positions += FormatFixed(p.latitude, 5) + ' ' + FormatFixed(p.longitude, 5);
        }
        w.Text(positions);
        w.End();
        w.End();
    };
    w.Start("gmd:geographicElement");
    w.Start("gmd:EX_BoundingPolygon");
    w.Start("gmd:polygon");
    // The geometry has the id "track" in both cases. The members of a MultiCurve are numbered from
    // 1, "track-1", "track-2" and so on, since a gml:id must be unique in the document.
    if (pieces.size() == 1) {
        lineString(pieces.front(), "track", true);
    } else {
        w.Start("gml:MultiCurve");
        w.Attr("gml:id", "track");
        w.ConstantAttr("srsName", kTrackSrs);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            w.Start("gml:curveMember");
            lineString(pieces[i], "track-" + std::to_string(i + 1), false);
            w.End();
        }
        w.End();
    }
    w.End();
    w.End();
    w.End();
}

// Written twice in a record: in the header for the metadata itself and in the identification for
// the data described.
void WriteLanguageAndCharacterSet(Writer& w) {
    w.Start("gmd:language");
    // IsoCode would give the value as the text too; here the value is "eng" and the text
    // "English", so the list's name is added by hand.
    w.CodeValue("gmd:LanguageCode", std::string(kGmxCodeLists) + "LanguageCode", "eng", "ISO 639-2",
                "English");
    w.End();
    w.IsoCode("gmd:characterSet", "gmd:MD_CharacterSetCode", "utf8");
}

void WriteIdentifier(Writer& w, const char* property, const std::string& code) {
    w.Start(property);
    w.Start("gmd:MD_Identifier");
    w.CharacterString("gmd:code", code);
    w.End();
    w.End();
}

void WriteHeader(Writer& w, const CsrRecord& r) {
    // The root stays open when this function returns: the other parts are written inside it, and
    // WriteRecordXml closes it at the end.
    w.Start("gmi:MI_Metadata");
    // Pieces kept by Reuse are bare text with prefixes and no namespace declarations, so every
    // prefix used anywhere in the record has to be declared on the root.
    w.Attr("xmlns:gmi", "http://www.isotc211.org/2005/gmi");
    w.Attr("xmlns:gmd", "http://www.isotc211.org/2005/gmd");
    w.Attr("xmlns:gco", "http://www.isotc211.org/2005/gco");
    w.Attr("xmlns:gmx", "http://www.isotc211.org/2005/gmx");
    w.Attr("xmlns:gml", "http://www.opengis.net/gml");
    w.Attr("xmlns:xlink", "http://www.w3.org/1999/xlink");
    w.Attr("xmlns:sdn", "http://www.seadatanet.org");
    w.Attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    // A pair of namespace and schema place with a space between them: the space that ends the
    // first literal is needed.
    w.Attr("xsi:schemaLocation",
           "http://www.seadatanet.org "
           "https://schemas.seadatanet.org/Standards-Software/Metadata-formats/"
           "SDN_CSR_ISO19139_5.2.0.xsd");
    w.CharacterString("gmd:fileIdentifier", r.fileIdentifier);
    WriteLanguageAndCharacterSet(w);
    w.IsoCode("gmd:hierarchyLevel", "gmd:MD_ScopeCode", "series");
    w.Start("gmd:hierarchyLevelName");
    w.SdnCode("sdn:SDN_HierarchyLevelNameCode", "CSR", "Cruise Summary record");
    w.End();
    WriteResponsibleParty(w, "gmd:contact", r.contact, r.vocabularies->C32());
    w.Start("gmd:dateStamp");
    w.Element("gco:Date", IsoDate(r.exportDate));
    w.End();
    w.CharacterString("gmd:metadataStandardName", "ISO 19115/SeaDataNet profile");
    w.CharacterString("gmd:metadataStandardVersion", "1.0");

    w.Start("gmd:referenceSystemInfo");
    w.Start("gmd:MD_ReferenceSystem");
    w.Start("gmd:referenceSystemIdentifier");
    w.Start("gmd:RS_Identifier");
    w.Start("gmd:authority");
    w.Start("gmd:CI_Citation");
    w.CharacterString("gmd:title", "SeaDataNet geographic co-ordinate reference frames");
    w.CharacterString("gmd:alternateTitle", "L10");
    WriteCiDate(w, "2011-03-02", "revision");
    WriteIdentifier(w, "gmd:identifier", "https://www.seadatanet.org/urnurl/SDN:L10");
    w.End();
    w.End();
    w.Start("gmd:code");
    // The same system that kTrackSrs names for the track's positions; a change to one needs the
    // other.
    w.SdnCode("sdn:SDN_CRSCode", "4326", "World Geodetic System 84");
    w.End();
    w.End();
    w.End();
    w.End();
    w.End();

    w.Start("gmd:metadataExtensionInfo");
    w.Attr("xlink:href",
           "https://schemas.seadatanet.org/Standards-Software/Metadata-formats/"
           "csrExtensionInformation.xml");
    w.End();
}

void WriteIdentification(Writer& w, const CsrRecord& r) {
    const std::string date = IsoDate(r.exportDate);
    w.Start("gmd:identificationInfo");
    w.Start("sdn:SDN_DataIdentification");
    // Tells readers of plain ISO metadata which ISO type the SeaDataNet element stands for. Each
    // sdn:SDN_Objective carries such an attribute too.
    w.Attr("gco:isoType", "MD_DataIdentification_Type");

    w.Start("gmd:citation");
    w.Start("gmd:CI_Citation");
    w.CharacterString("gmd:title", r.title);
    if (!r.alternateTitle.empty()) w.CharacterString("gmd:alternateTitle", r.alternateTitle);
    WriteCiDate(w, date, "revision");
    WriteIdentifier(w, "gmd:identifier", r.fileIdentifier);
    for (const ResponsibleParty& p : r.citedParties) {
        WriteResponsibleParty(w, "gmd:citedResponsibleParty", p, r.vocabularies->C32());
    }
    w.End();
    w.End();

    w.CharacterString("gmd:abstract", r.abstract);
    WriteResponsibleParty(w, "gmd:pointOfContact", r.pointOfContact, r.vocabularies->C32());
    WriteInspireThemeKeyword(w);
    for (const Keyword& k : r.keywords) WriteKeyword(w, k, *r.vocabularies);

    w.Start("gmd:resourceConstraints");
    w.Start("gmd:MD_Constraints");
    w.CharacterString("gmd:useLimitation", "Not applicable");
    w.End();
    w.End();
    w.Start("gmd:resourceConstraints");
    w.Start("gmd:MD_LegalConstraints");
    w.IsoCode("gmd:accessConstraints", "gmd:MD_RestrictionCode", "otherRestrictions");
    w.Start("gmd:otherConstraints");
    w.Start("gmx:Anchor");
    // The link is made from the code whether or not the vocabulary knows it; if it does not, the
    // code is also the text.
    w.Attr("xlink:href", "https://www.seadatanet.org/urnurl/SDN:L08::" + r.licenceCode);
    const VocabularyEntry* licence = FindByCode(r.vocabularies->L08(), r.licenceCode);
    w.Text(licence != nullptr ? std::string(licence->label) : r.licenceCode);
    w.End();
    w.End();
    w.End();
    w.End();
    w.IsoCode("gmd:spatialRepresentationType", "gmd:MD_SpatialRepresentationTypeCode", "vector");
    WriteLanguageAndCharacterSet(w);
    w.Start("gmd:topicCategory");
    // The topic category is an enumeration in ISO 19139, not a code list, so it is a plain element
    // without codeList attributes.
    w.Element("gmd:MD_TopicCategoryCode", "oceans");
    w.End();

    w.Start("gmd:extent");
    w.Start("gmd:EX_Extent");
    for (const std::string& description : r.geographicDescriptions) {
        w.Start("gmd:geographicElement");
        w.Start("gmd:EX_GeographicDescription");
        WriteIdentifier(w, "gmd:geographicIdentifier", description);
        w.End();
        w.End();
    }
    // The boxes and the track are further geographicElements beside the descriptions, each left
    // out when the record has none. They must all come before the temporal element.
    if (r.squaresBox) WriteBox(w, *r.squaresBox);
    if (r.fixedPosition) WriteBox(w, *r.fixedPosition);
    WriteTrack(w, r.trackLine);
    // A period needs both ends, so one date alone writes nothing here. A month alone is enough,
    // whereas the events in WriteAcquisition need a day.
    if (r.begin && r.end) {
        w.Start("gmd:temporalElement");
        w.Start("gmd:EX_TemporalExtent");
        w.Start("gmd:extent");
        w.Start("gml:TimePeriod");
        w.Attr("gml:id", "cruise-period");
        w.Element("gml:beginPosition", IsoDate(*r.begin));
        w.Element("gml:endPosition", IsoDate(*r.end));
        w.End();
        w.End();
        w.End();
        w.End();
    }
    w.End();
    w.End();

    w.End();
    w.End();
}

void WriteDataQuality(Writer& w) {
    // Nothing in this block comes from the record, so a fixed key will do; a record's value used
    // in it would be repeated in later records. The key cannot meet one made by Key(), as those
    // end in a separator.
    w.Reuse("distribution and quality", [&](Writer& p) {
        p.Start("gmd:distributionInfo");
        p.Start("gmd:MD_Distribution");
        p.Start("gmd:distributionFormat");
        p.Start("gmd:MD_Format");
        p.CharacterString("gmd:name", "XML");
        p.CharacterString("gmd:version", "1");
        p.End();
        p.End();
        p.End();
        p.End();

        p.Start("gmd:dataQualityInfo");
        p.Start("gmd:DQ_DataQuality");
        p.Start("gmd:scope");
        p.Start("gmd:DQ_Scope");
        p.IsoCode("gmd:level", "gmd:MD_ScopeCode", "series");
        p.End();
        p.End();
        const std::pair<const char*, const char*> reports[] = {
            {kInspireInteroperabilityRegulation, "2010-12-08"},
            {kInspireMetadataRegulation, "2008-12-04"}};
        for (const auto& [title, date] : reports) {
            p.Start("gmd:report");
            p.Start("gmd:DQ_DomainConsistency");
            p.Start("gmd:result");
            p.Start("gmd:DQ_ConformanceResult");
            p.Start("gmd:specification");
            p.Start("gmd:CI_Citation");
            p.CharacterString("gmd:title", title);
            WriteCiDate(p, date, "publication");
            p.End();
            p.End();
            p.CharacterString("gmd:explanation", "See the referenced specification");
            p.Start("gmd:pass");
            p.Element("gco:Boolean", "true");
            p.End();
            p.End();
            p.End();
            p.End();
            p.End();
        }
        p.Start("gmd:lineage");
        p.Start("gmd:LI_Lineage");
        p.CharacterString("gmd:statement", kLineage);
        p.End();
        p.End();
        p.End();
        p.End();
    });
}

void WriteEvent(Writer& w, const std::string& id, const char* sequence, const std::string& time) {
    w.Start("gmi:significantEvent");
    w.Start("gmi:MI_Event");
    // The id is both the XML id that objectives refer to and the event's identifier.
    w.Attr("id", id);
    WriteIdentifier(w, "gmi:identifier", id);
    w.GmiCode("gmi:trigger", "gmi:MI_TriggerCode", "manual");
    w.GmiCode("gmi:context", "gmi:MI_ContextCode", "acquisition");
    w.GmiCode("gmi:sequence", "gmi:MI_SequenceCode", sequence);
    w.Start("gmi:time");
    w.Element("gco:DateTime", time);
    w.End();
    w.End();
    w.End();
}

// The same enquiry addresses sponsor many objectives, each of a row's codes
// and every row that names their letters: a sponsor is written whole once,
// with an id, and referred to after that. Written whole each time, the six
// addresses of a form whose rows name every code made a record of tens of
// megabytes.
class SponsorIds {
  public:
    // The id of a sponsor written before, or "" the first time, when it
    // gets `assigned`.
    std::string Seen(const ResponsibleParty& p, std::string& assigned) {
        // Made in one text kept from call to call: most sponsors are seen
        // before, many times a record.
        key_.clear();
        // The line breaks keep neighbouring fields apart, so that a name ending in a word and a
        // position beginning with it do not make the same key.
        key_.append(p.organisation).append(1, '\n').append(p.positionName).append(1, '\n');
        key_.append(std::to_string(p.edmo)).append(1, '\n').append(p.email).append(1, '\n');
        key_.append(p.countryCode).append(1, '\n').append(p.role);
        auto it = ids_.find(key_);
        if (it != ids_.end()) return it->second;
        // Numbers follow the order of first appearance: with an empty map the first sponsor gets
        // "sponsor.1". The number is taken before the insertion, which changes the size.
        assigned = "sponsor." + std::to_string(ids_.size() + 1);
        ids_.emplace(key_, assigned);
        return {};
    }

  private:
    std::map<std::string, std::string> ids_;
    std::string key_;
};

void WriteObjective(Writer& w, const CsrRecord& r, const Objective& o, SponsorIds& sponsors) {
    w.Start("gmi:objective");
    w.Start("sdn:SDN_Objective");
    w.Attr("gco:isoType", "MI_Objective_Type");
    WriteIdentifier(w, "gmi:identifier", o.identifier);
    w.GmiCode("gmi:type", "gmi:MI_ObjectiveTypeCode", o.type);
    w.CharacterString("gmi:function", o.function);
    if (o.point) {
        w.Start("gmi:extent");
        w.Start("gmd:EX_Extent");
        WriteBox(w, *o.point);
        w.End();
        w.End();
    }
    w.Start("gmi:sensingInstrument");
    w.Start("gmi:MI_Instrument");
    // The id that the platform further down refers back to, so it must be the same text in both
    // places.
    w.Attr("id", o.instrumentId);
    WriteIdentifier(w, "gmi:identifier", o.code);
    w.Start("gmi:type");
    w.SdnCode("sdn:SDN_DataCategoryCode", o.code, o.codeLabel);
    w.End();
    w.Start("gmi:mountedOn");
    w.Start("gmi:MI_Platform");
    WriteIdentifier(w, "gmi:identifier", o.platformIdentifier);
    w.CharacterString("gmi:description", o.platformDescription);
    for (const ResponsibleParty& p : o.sponsors) {
        std::string id;
        // Exactly one of the two ids is set. A party met for the first time leaves `earlier` empty
        // and fills `id`, say with "sponsor.1", and is written whole; when it sponsors a later
        // objective, `earlier` is "sponsor.1" and a link is enough.
        if (const std::string earlier = sponsors.Seen(p, id); !earlier.empty()) {
            w.Start("gmi:sponsor");
            w.Attr("xlink:href", "#" + earlier);
            w.End();
        } else {
            WriteResponsibleParty(w, "gmi:sponsor", p, r.vocabularies->C32(), id);
        }
    }
    // The platform is nested in the instrument and has to name its instruments in turn; a link
    // back ends the circle.
    w.Start("gmi:instrument");
    w.Attr("xlink:href", "#" + o.instrumentId);
    // These five close everything up to sensingInstrument, so that the occurrence belongs to the
    // objective and not to the instrument.
    w.End();
    w.End();
    w.End();
    w.End();
    w.End();
    // Every objective happened during the cruise: its occurrence is the
    // cruise's start, or unknown when the form gives no date.
    w.Start("gmi:objectiveOccurrence");
    if (HasStartEvent(r)) {
        w.Attr("xlink:href", "#cruise-start");
    } else {
        w.Attr("gco:nilReason", "unknown");
    }
    w.End();
    if (o.count) {
        w.Start("sdn:SDN_SamplingActivity");
        w.Element("sdn:quantity", o.count->quantity);
        w.Start("sdn:unit");
        const VocabularyEntry* unit = FindByCode(r.vocabularies->L18(), o.count->unitCode);
        // A unit that L18 does not hold is written with its code as the text, so the count is
        // kept.
        w.SdnCode("sdn:SDN_CSRUnitCode", o.count->unitCode,
                  unit != nullptr ? std::string(unit->label) : o.count->unitCode);
        w.End();
        w.End();
    }
    w.End();
    w.End();
}

void WriteAcquisition(Writer& w, const CsrRecord& r) {
    w.Start("gmi:acquisitionInformation");
    w.Start("gmi:MI_AcquisitionInformation");
    // Lives for one record: its ids are meaningful within one document, and a link to a sponsor
    // written in another would lead nowhere.
    SponsorIds sponsors;
    // The objectives come before the operation that holds the events, so their links to
    // "#cruise-start" point forward in the document.
    for (const Objective& o : r.objectives) WriteObjective(w, r, o, sponsors);
    w.Start("gmi:operation");
    w.Start("gmi:MI_Operation");
    w.CharacterString("gmi:description", r.operationDescription);
    w.Start("gmi:citation");
    w.Start("gmd:CI_Citation");
    w.CharacterString("gmd:title", r.title);
    WriteCiDate(w, IsoDate(r.exportDate), "creation");
    w.End();
    w.End();
    w.IsoCode("gmi:status", "gmd:MD_ProgressCode", "completed");
    // A month alone gives no time for an event.
    if (HasStartEvent(r)) WriteEvent(w, "cruise-start", "start", StartTime(*r.begin));
    // Tested apart from the start: a cruise from 6 May to some day in June gets a start event and
    // no end event.
    if (r.end && r.end->day != 0) WriteEvent(w, "cruise-end", "end", EndTime(*r.end));
    w.End();
    w.End();
    w.End();
    w.End();
}

}  // namespace

void PrepareRecordWriting() {
    XmlWriter::ReserveMemory();
}

bool WriteRecordXml(const CsrRecord& record, std::ostream& out, XmlLayout layout) {
    Writer w(out, layout);
    WriteHeader(w, record);
    WriteIdentification(w, record);
    WriteDataQuality(w);
    WriteAcquisition(w, record);
    // Closes the gmi:MI_Metadata that WriteHeader left open.
    w.End();
    return w.Finish();
}

std::string RecordToXml(const CsrRecord& record, XmlLayout layout) {
    std::ostringstream out;
    WriteRecordXml(record, out, layout);
    // Called on an rvalue, str() can hand over the stream's buffer instead of copying the whole
    // record.
    return std::move(out).str();
}

}  // namespace kelvas::csr
