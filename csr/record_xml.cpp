// SPDX-License-Identifier: Apache-2.0
// The record written with libxml2's xmlTextWriter, in the element order the
// profile's schema fixes.
#include "csr/record_xml.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "core/number_text.h"
#include "csr/libxml2_runtime.h"
#include "csr/vocabulary.h"

namespace kelvas::csr {
namespace {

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
    return IsoDate(date) + "T00:00:00Z";
}

std::string EndTime(const CalendarDate& date) {
    return IsoDate(date) + "T23:59:59Z";
}

std::string Degrees(double value) {
    return FormatFixed(value, 2);
}

bool HasStartEvent(const CsrRecord& r) {
    return r.begin && r.begin->day != 0;
}

class Writer {
  public:
    // libxml2 hands its output to Append in large pieces, straight into the
    // record's text. A fragment has no XML declaration: it is written into a
    // record with Raw.
    enum class Kind { Document, Fragment };
    explicit Writer(Kind kind = Kind::Document, std::size_t expectedBytes = 0,
                    XmlLayout layout = XmlLayout::OneLine) {
        xmlOutputBufferPtr out = lib_.outputBufferCreateIO(Append, nullptr, &xml_, nullptr);
        if (out == nullptr) throw std::bad_alloc();
        writer_ = lib_.newTextWriter(out);  // owns `out` from here on
        if (writer_ == nullptr) {
            lib_.outputBufferClose(out);
            throw std::bad_alloc();
        }
        if (kind == Kind::Fragment) return;
        xml_.reserve(expectedBytes);
        if (layout == XmlLayout::Indented) {
            lib_.setIndent(writer_, 1);
            lib_.setIndentString(writer_, X("  "));
            indented_ = true;
        }
        // The text is UTF-8 already. Declaring the encoding through
        // xmlTextWriterStartDocument would run every piece through an
        // encoder that only copies it, so the declaration is written as is.
        lib_.writeRaw(writer_, X("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    }
    ~Writer() {
        if (writer_ != nullptr) lib_.freeTextWriter(writer_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::string Finish() {
        lib_.endDocument(writer_);     // closes what is open, ends the line
        lib_.freeTextWriter(writer_);  // flushes the last piece
        writer_ = nullptr;
        return std::move(xml_);
    }

    // What a fragment writer wrote, elements closed.
    std::string FinishFragment() {
        lib_.flush(writer_);
        lib_.freeTextWriter(writer_);
        writer_ = nullptr;
        return std::move(xml_);
    }
    void Raw(const std::string& xml) { lib_.writeRaw(writer_, X(xml.c_str())); }
    // Pieces written ahead (Raw) would not be indented to their place.
    bool Indented() const { return indented_; }

    void Start(const char* name) { lib_.startElement(writer_, X(name)); }
    void End() { lib_.endElement(writer_); }
    void Attr(const char* name, const std::string& value) {
        lib_.writeAttribute(writer_, X(name), X(XmlSafeText(value).c_str()));
    }
    // An attribute whose value is the program's own constant, known to need
    // no escaping.
    void ConstantAttr(const char* name, const char* value) {
        lib_.startAttribute(writer_, X(name));
        lib_.writeRaw(writer_, X(value));
        lib_.endAttribute(writer_);
    }
    void Text(const std::string& text) { lib_.writeString(writer_, X(XmlSafeText(text).c_str())); }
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
        ConstantAttr("codeList", codeList.c_str());
        Attr("codeListValue", value);
        ConstantAttr("codeSpace", codeSpace);
        Text(text);
        End();
    }
    // An ISO code list value whose text is the value itself.
    void IsoCode(const char* property, const char* element, const std::string& value,
                 const char* codeSpace = kIsoSpace) {
        Start(property);
        CodeValue(element, std::string(kGmxCodeLists) + (element + 4), value, codeSpace, value);
        End();
    }
    void GmiCode(const char* property, const char* element, const std::string& value) {
        Start(property);
        CodeValue(element, std::string(kGmiCodeLists) + (element + 4), value, kGmiSpace, value);
        End();
    }
    void SdnCode(const char* element, const std::string& value, const std::string& text) {
        CodeValue(element, std::string(kSdnCodeLists) + (element + 4), value, kSdnSpace, text);
    }

  private:
    static int Append(void* context, const char* bytes, int length) {
        static_cast<std::string*>(context)->append(bytes, static_cast<std::size_t>(length));
        return length;
    }

    static const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

    std::string xml_;
    const Libxml2& lib_ = LoadLibxml2();
    xmlTextWriterPtr writer_ = nullptr;
    bool indented_ = false;
};

void WriteCiDate(Writer& w, const std::string& date, const char* type) {
    w.Start("gmd:date");
    w.Start("gmd:CI_Date");
    w.Start("gmd:date");
    w.Element("gco:Date", date);
    w.End();
    w.IsoCode("gmd:dateType", "gmd:CI_DateTypeCode", type);
    w.End();
    w.End();
}

void WriteResponsibleParty(Writer& w, const char* property, const ResponsibleParty& p) {
    w.Start(property);
    w.Start("gmd:CI_ResponsibleParty");
    if (!p.individualName.empty()) w.CharacterString("gmd:individualName", p.individualName);
    w.Start("gmd:organisationName");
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
    if (const VocabularyEntry* country = FindByCode(kC32, p.countryCode)) {
        w.Start("gmd:country");
        w.SdnCode("sdn:SDN_CountryCode", p.countryCode, std::string(country->label));
        w.End();
    }
    w.CharacterString("gmd:electronicMailAddress", p.email);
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
    w.Start("gmd:thesaurusName");
    w.Start("gmd:CI_Citation");
    w.CharacterString("gmd:title", title);
    w.CharacterString("gmd:alternateTitle", id);
    WriteCiDate(w, date, "revision");
    w.Start("gmd:identifier");
    w.Start("gmd:MD_Identifier");
    w.CharacterString("gmd:code", "https://www.seadatanet.org/urnurl/SDN:" + id);
    w.End();
    w.End();
    w.End();
    w.End();
}

struct KeywordListInfo {
    const char* element;  // the keyword's code element
    const Vocabulary* vocabulary;
};

KeywordListInfo InfoOf(KeywordList list) {
    switch (list) {
        case KeywordList::C17:
            return {"sdn:SDN_PlatformCode", &kC17};
        case KeywordList::C38:
            return {"sdn:SDN_PortCode", &kC38};
        case KeywordList::L06:
            return {"sdn:SDN_PlatformCategoryCode", &kL06};
        case KeywordList::C37:
            return {"sdn:SDN_MarsdenCode", nullptr};
        case KeywordList::Text:
            break;
    }
    return {nullptr, nullptr};
}

void WriteKeyword(Writer& w, const Keyword& k) {
    w.Start("gmd:descriptiveKeywords");
    w.Start("gmd:MD_Keywords");
    KeywordListInfo info = InfoOf(k.list);
    w.Start("gmd:keyword");
    if (info.element == nullptr) {
        w.Element("gco:CharacterString", k.label);
    } else {
        w.SdnCode(info.element, k.code, k.label);
    }
    w.End();
    w.IsoCode("gmd:type", "gmd:MD_KeywordTypeCode", k.type, kSdnSpace);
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
    if (pieces.empty()) return;
    auto lineString = [&w](const std::vector<track::LinePoint>& piece, const std::string& id,
                           bool withSrs) {
        w.Start("gml:LineString");
        w.Attr("gml:id", id);
        if (withSrs) w.ConstantAttr("srsName", kTrackSrs);
        w.Start("gml:posList");
        w.ConstantAttr("srsDimension", "2");
        std::string positions;
        positions.reserve(piece.size() * 20);
        for (const track::LinePoint& p : piece) {
            if (!positions.empty()) positions += ' ';
            positions += FormatFixed(p.latitude, 5) + ' ' + FormatFixed(p.longitude, 5);
        }
        w.Text(positions);
        w.End();
        w.End();
    };
    w.Start("gmd:geographicElement");
    w.Start("gmd:EX_BoundingPolygon");
    w.Start("gmd:polygon");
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

void WriteLanguageAndCharacterSet(Writer& w) {
    w.Start("gmd:language");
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
    w.Start("gmi:MI_Metadata");
    w.Attr("xmlns:gmi", "http://www.isotc211.org/2005/gmi");
    w.Attr("xmlns:gmd", "http://www.isotc211.org/2005/gmd");
    w.Attr("xmlns:gco", "http://www.isotc211.org/2005/gco");
    w.Attr("xmlns:gmx", "http://www.isotc211.org/2005/gmx");
    w.Attr("xmlns:gml", "http://www.opengis.net/gml");
    w.Attr("xmlns:xlink", "http://www.w3.org/1999/xlink");
    w.Attr("xmlns:sdn", "http://www.seadatanet.org");
    w.Attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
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
    WriteResponsibleParty(w, "gmd:contact", r.contact);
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
    w.Attr("gco:isoType", "MD_DataIdentification_Type");

    w.Start("gmd:citation");
    w.Start("gmd:CI_Citation");
    w.CharacterString("gmd:title", r.title);
    if (!r.alternateTitle.empty()) w.CharacterString("gmd:alternateTitle", r.alternateTitle);
    WriteCiDate(w, date, "revision");
    WriteIdentifier(w, "gmd:identifier", r.fileIdentifier);
    for (const ResponsibleParty& p : r.citedParties) {
        WriteResponsibleParty(w, "gmd:citedResponsibleParty", p);
    }
    w.End();
    w.End();

    w.CharacterString("gmd:abstract", r.abstract);
    WriteResponsibleParty(w, "gmd:pointOfContact", r.pointOfContact);
    WriteInspireThemeKeyword(w);
    for (const Keyword& k : r.keywords) WriteKeyword(w, k);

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
    w.Attr("xlink:href", "https://www.seadatanet.org/urnurl/SDN:L08::" + r.licenceCode);
    const VocabularyEntry* licence = FindByCode(kL08, r.licenceCode);
    w.Text(licence != nullptr ? std::string(licence->label) : r.licenceCode);
    w.End();
    w.End();
    w.End();
    w.End();
    w.IsoCode("gmd:spatialRepresentationType", "gmd:MD_SpatialRepresentationTypeCode", "vector");
    WriteLanguageAndCharacterSet(w);
    w.Start("gmd:topicCategory");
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
    if (r.squaresBox) WriteBox(w, *r.squaresBox);
    if (r.fixedPosition) WriteBox(w, *r.fixedPosition);
    WriteTrack(w, r.trackLine);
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
    w.Start("gmd:distributionInfo");
    w.Start("gmd:MD_Distribution");
    w.Start("gmd:distributionFormat");
    w.Start("gmd:MD_Format");
    w.CharacterString("gmd:name", "XML");
    w.CharacterString("gmd:version", "1");
    w.End();
    w.End();
    w.End();
    w.End();

    w.Start("gmd:dataQualityInfo");
    w.Start("gmd:DQ_DataQuality");
    w.Start("gmd:scope");
    w.Start("gmd:DQ_Scope");
    w.IsoCode("gmd:level", "gmd:MD_ScopeCode", "series");
    w.End();
    w.End();
    const std::pair<const char*, const char*> reports[] = {
        {kInspireInteroperabilityRegulation, "2010-12-08"},
        {kInspireMetadataRegulation, "2008-12-04"}};
    for (const auto& [title, date] : reports) {
        w.Start("gmd:report");
        w.Start("gmd:DQ_DomainConsistency");
        w.Start("gmd:result");
        w.Start("gmd:DQ_ConformanceResult");
        w.Start("gmd:specification");
        w.Start("gmd:CI_Citation");
        w.CharacterString("gmd:title", title);
        WriteCiDate(w, date, "publication");
        w.End();
        w.End();
        w.CharacterString("gmd:explanation", "See the referenced specification");
        w.Start("gmd:pass");
        w.Element("gco:Boolean", "true");
        w.End();
        w.End();
        w.End();
        w.End();
        w.End();
    }
    w.Start("gmd:lineage");
    w.Start("gmd:LI_Lineage");
    w.CharacterString("gmd:statement", kLineage);
    w.End();
    w.End();
    w.End();
    w.End();
}

void WriteEvent(Writer& w, const std::string& id, const char* sequence, const std::string& time) {
    w.Start("gmi:significantEvent");
    w.Start("gmi:MI_Event");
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

// The same enquiry addresses sponsor many objectives; each is serialised
// once per record and its XML repeated.
class SponsorCache {
  public:
    const std::string& Of(const ResponsibleParty& p) {
        std::string key = p.organisation + '\n' + p.positionName + '\n' + std::to_string(p.edmo) +
                          '\n' + p.email + '\n' + p.countryCode + '\n' + p.role;
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Writer fragment(Writer::Kind::Fragment);
        WriteResponsibleParty(fragment, "gmi:sponsor", p);
        return cache_.emplace(std::move(key), fragment.FinishFragment()).first->second;
    }

  private:
    std::map<std::string, std::string> cache_;
};

void WriteObjective(Writer& w, const CsrRecord& r, const Objective& o, SponsorCache& sponsors) {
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
        if (w.Indented()) {
            WriteResponsibleParty(w, "gmi:sponsor", p);
        } else {
            w.Raw(sponsors.Of(p));
        }
    }
    w.Start("gmi:instrument");
    w.Attr("xlink:href", "#" + o.instrumentId);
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
        const VocabularyEntry* unit = FindByCode(kL18, o.count->unitCode);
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
    SponsorCache sponsors;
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
    if (r.end && r.end->day != 0) WriteEvent(w, "cruise-end", "end", EndTime(*r.end));
    w.End();
    w.End();
    w.End();
    w.End();
}

}  // namespace

std::string RecordToXml(const CsrRecord& record, XmlLayout layout) {
    // About 20 kB of constants and form values, and 3 kB an objective: the
    // text then grows without copies.
    Writer w(Writer::Kind::Document,
             std::size_t{24} * 1024 + std::size_t{3} * 1024 * record.objectives.size(), layout);
    WriteHeader(w, record);
    WriteIdentification(w, record);
    WriteDataQuality(w);
    WriteAcquisition(w, record);
    w.End();
    return w.Finish();
}

}  // namespace kelvas::csr
