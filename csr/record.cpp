// SPDX-License-Identifier: Apache-2.0
// From a form and the settings to a record: each field looked up, read or
// left out with a warning, and the record refused where the profile needs a
// value the form does not give.
#include "csr/record.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "codes/parameter_catalogue.h"
#include "core/ascii_fold.h"
#include "core/form_schema.h"
#include "core/text.h"
#include "csr/vocabulary.h"
#include "location/ihb_catalogue.h"

namespace kelvas::csr {
namespace {

constexpr const char* kEnquiryLetters = "ABCDEF";
static_assert(std::char_traits<char>::length(kEnquiryLetters) == kEnquiryAddressCount);

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool Blank(std::string_view text) {
    return LookupKey(text).empty();
}

const std::map<std::string, std::string>& IhbAreas() {
    static const std::map<std::string, std::string> areas = [] {
        std::map<std::string, std::string> m;
        for (const std::string& entry : LoadIhbCatalogue()) {
            if (entry.size() < 4) continue;
            m[LookupKey(entry.substr(0, 3))] = TrimBlanks(entry.substr(3));
        }
        return m;
    }();
    return areas;
}

const std::map<std::string, std::string>& DataCategories() {
    static const std::map<std::string, std::string> categories = [] {
        std::map<std::string, std::string> m;
        for (const std::string& entry : ParameterCatalogue()) {
            if (entry.size() < 4) continue;
            m[ParameterCode(entry)] = TrimBlanks(entry.substr(3));
        }
        return m;
    }();
    return categories;
}

// "IHB01a" and "IHB 01a" (any case) give "01a"; other texts give "".
std::string IhbCode(const std::string& key) {
    if (key.size() <= 3 || key.substr(0, 3) != "ihb") return "";
    return TrimBlanks(key.substr(3));
}

class Builder {
  public:
    Builder(const FormFields& form, const CsrSettings& settings, CalendarDate exportDate)
        : f_(form), s_(settings) {
        record_.exportDate = exportDate;
    }

    BuildResult Run() {
        Identification();
        Contact();
        Parties();
        Keywords();
        Area();
        Dates();
        Objectives();
        BuildResult result;
        result.warnings = std::move(warnings_);
        if (!refusals_.empty()) {
            result.refusal = refusals_.front();
            for (std::size_t i = 1; i < refusals_.size(); ++i)
                result.refusal += "; " + refusals_[i];
            return result;
        }
        std::vector<std::string> unknown = UnknownCodes(record_);
        if (!unknown.empty()) {
            result.refusal = unknown.front();
            return result;
        }
        result.record = std::move(record_);
        return result;
    }

  private:
    void Warn(std::string text) { warnings_.push_back(std::move(text)); }
    void Refuse(std::string text) { refusals_.push_back(std::move(text)); }

    // One entry of a vocabulary for a form's text, or a warning saying why
    // there is none.
    const VocabularyEntry* Look(const Vocabulary& vocabulary, const char* caption,
                                const std::string& text, const char* consequence) {
        LookupResult found = FindByLabel(vocabulary, text);
        if (found.Found()) return found.matches.front();
        std::string what = std::string(caption) + " " + Quoted(TrimBlanks(text));
        if (found.matches.empty()) {
            Warn(what + " is not in " + std::string(vocabulary.id) + "; " + consequence);
        } else {
            std::string codes;
            for (const VocabularyEntry* e : found.matches) {
                codes += (codes.empty() ? "" : ", ") + std::string(e->code);
            }
            Warn(what + " matches " + std::to_string(found.matches.size()) + " entries of " +
                 std::string(vocabulary.id) + " (" + codes + "); " + consequence);
        }
        return nullptr;
    }

    void Identification() {
        localId_ = LocalIdentifier(s_.localIdPrefix, ReadDate(f_.start).date, f_.cruise);
        record_.fileIdentifier = kLocalIdentifierPrefix + localId_;

        record_.title = TrimBlanks(f_.cruise);
        if (record_.title.empty()) {
            Refuse("the record needs a title and Cruise Number or Name is empty");
        }
        record_.alternateTitle = TrimBlanks(f_.originatorsRef);
        record_.abstract = TrimBlanks(f_.narrative);
        if (record_.abstract.empty()) {
            Refuse("the record needs an abstract and Cruise Narrative is empty");
        }
        record_.operationDescription = record_.abstract;
        if (!Blank(f_.callSign)) {
            record_.operationDescription += "\nCall sign: " + TrimBlanks(f_.callSign);
        }
        record_.licenceCode = s_.licence;
    }

    void Contact() {
        const CentreSettings& c = s_.centre;
        ResponsibleParty& p = record_.contact;
        p.edmo = c.edmo;
        p.organisation = c.name;
        p.deliveryPoint = c.address;
        p.city = c.city;
        p.postcode = c.postcode;
        p.countryCode = c.country;
        p.email = c.email;
        p.role = "pointOfContact";
    }

    ResponsibleParty PartyRecord(const Party& party, std::string organisation, std::string role) {
        ResponsibleParty p;
        p.edmo = party.edmo;
        p.organisation = std::move(organisation);
        p.email = party.email;
        p.role = std::move(role);
        return p;
    }

    void Parties() {
        std::string countryCode;
        if (!Blank(f_.country)) {
            if (const VocabularyEntry* e =
                    Look(kC32, "Country", f_.country, "the laboratory's address has no country")) {
                countryCode = e->code;
            }
        }

        const Party* lab = FindParty(s_, f_.laboratory);
        if (Blank(f_.laboratory)) {
            Refuse(
                "the record needs a point of contact with an EDMO code and "
                "Responsible Laboratory/Institute is empty");
        } else if (lab == nullptr) {
            Refuse("the record needs a point of contact with an EDMO code and " +
                   Quoted(TrimBlanks(f_.laboratory)) +
                   " (Responsible Laboratory/Institute) is not among the settings' parties");
        } else {
            ResponsibleParty originator =
                PartyRecord(*lab, TrimBlanks(f_.laboratory), "originator");
            originator.countryCode = countryCode;
            record_.citedParties.push_back(originator);
            record_.pointOfContact = originator;
            record_.pointOfContact.role = "pointOfContact";
            record_.pointOfContact.individualName = TrimBlanks(f_.chiefScientist);
            if (record_.pointOfContact.individualName.empty()) {
                Warn(
                    "Chief Scientist(s) is empty; the point of contact names the laboratory "
                    "only");
            }
        }

        if (!Blank(f_.coordinatingBody)) {
            if (const Party* body = FindParty(s_, f_.coordinatingBody)) {
                record_.citedParties.push_back(
                    PartyRecord(*body, TrimBlanks(f_.coordinatingBody), "resourceProvider"));
            } else {
                record_.abstract += "\nCo-ordinating body: " + TrimBlanks(f_.coordinatingBody);
                Warn("Co-ordinating Body " + Quoted(TrimBlanks(f_.coordinatingBody)) +
                     " is not among the settings' parties; it is named in the abstract");
            }
        }
    }

    void AddKeyword(KeywordList list, const char* type, const VocabularyEntry& e) {
        record_.keywords.push_back({list, type, std::string(e.code), std::string(e.label)});
    }

    void Keywords() {
        if (!Blank(f_.project)) {
            record_.keywords.push_back({KeywordList::Text, "project", "", TrimBlanks(f_.project)});
        }
        if (Blank(f_.ship)) {
            Warn("Ship/Platform Name is empty; no platform keyword");
        } else if (const VocabularyEntry* e =
                       Look(kC17, "Ship/Platform Name", f_.ship, "no platform keyword")) {
            AddKeyword(KeywordList::C17, "platform", *e);
            shipCode_ = std::string(e->code);
        }

        const VocabularyEntry* platformClass = nullptr;
        if (!Blank(f_.shipType)) {
            platformClass =
                Look(kL06, "Type of Ship/Platform", f_.shipType,
                     ("the settings' platform class " + s_.platformClass + " is written instead")
                         .c_str());
        }
        if (platformClass == nullptr) platformClass = FindByCode(kL06, s_.platformClass);
        if (platformClass != nullptr)
            AddKeyword(KeywordList::L06, "platform_class", *platformClass);

        struct Port {
            const std::string& text;
            const char* caption;
            const char* type;
        };
        for (const Port& port : {Port{f_.departurePort, "Port of Departure", "departure_place"},
                                 Port{f_.arrivalPort, "Port of Arrival", "arrival_place"}}) {
            if (Blank(port.text)) continue;
            if (const VocabularyEntry* e = Look(kC38, port.caption, port.text, "no port keyword")) {
                AddKeyword(KeywordList::C38, port.type, *e);
            }
        }
    }

    void Area() {
        if (!Blank(f_.area)) record_.geographicDescriptions.push_back(TrimBlanks(f_.area));
        std::vector<Box> boxes;
        std::set<int> squares;
        for (std::size_t i = 0; i < f_.areaSlots.size(); ++i) {
            const std::string& slot = f_.areaSlots[i];
            if (Blank(slot)) continue;
            const std::string key = LookupKey(slot);
            if (std::optional<SquareEntry> square = ReadSquare(slot)) {
                boxes.push_back(square->box);
                if (square->finerDigitsIgnored) {
                    Warn("area slot " + std::to_string(i + 1) + " " + Quoted(TrimBlanks(slot)) +
                         ": the digits after \";\" name no 5- or 1-degree square of " +
                         std::to_string(square->tenDegree) + "; the 10-degree square is used");
                }
                if (squares.insert(square->tenDegree).second) {
                    std::string number = std::to_string(square->tenDegree);
                    record_.keywords.push_back(
                        {KeywordList::C37, "marsden_square", number, number});
                }
            } else if (const std::string ihb = IhbCode(key); IhbAreas().count(ihb) != 0) {
                record_.geographicDescriptions.push_back("IHB " + ihb + " " + IhbAreas().at(ihb));
            } else {
                Warn("area slot " + std::to_string(i + 1) + " " + Quoted(TrimBlanks(slot)) +
                     " is neither a Marsden square nor an IHB area; it is left out");
            }
        }
        if (!boxes.empty()) record_.squaresBox = BoundingBox(boxes);

        const bool latitudeGiven = !Blank(f_.fixedLatitude),
                   longitudeGiven = !Blank(f_.fixedLongitude);
        if (latitudeGiven || longitudeGiven) {
            std::optional<double> lat = ReadCoordinate(f_.fixedLatitude, Axis::Latitude);
            std::optional<double> lon = ReadCoordinate(f_.fixedLongitude, Axis::Longitude);
            if (lat && lon) {
                record_.fixedPosition = Box{*lon, *lon, *lat, *lat};
            } else {
                Warn("Fixed Position " + Quoted(TrimBlanks(f_.fixedLatitude)) + ", " +
                     Quoted(TrimBlanks(f_.fixedLongitude)) + " is not a position; it is left out");
            }
        }
        if (!record_.squaresBox && !record_.fixedPosition) {
            Refuse(
                "the record needs a bounding box and the form has no Marsden square and no fixed "
                "position");
        }
    }

    std::optional<CalendarDate> DateOf(const FormDate& date, const char* caption) {
        DateReading read = ReadDate(date);
        if (read.date) return read.date;
        if (date.day.empty() && date.month.empty() && date.year.empty()) {
            Warn(std::string("the ") + caption + " date is empty");
            return std::nullopt;
        }
        std::string text;
        for (const std::string* part : {&date.day, &date.month, &date.year}) {
            if (part->empty()) continue;
            if (!text.empty()) text += ' ';
            text += *part;
        }
        Warn(std::string("the ") + caption + " date " + Quoted(text) +
             " is not a date: " + read.problem);
        return std::nullopt;
    }

    void Dates() {
        std::optional<CalendarDate> begin = DateOf(f_.start, "START"), end = DateOf(f_.end, "END");
        if (begin && end && LastDay(*end) < FirstDay(*begin)) {
            Warn("the END date " + IsoDate(*end) + " is before the START date " + IsoDate(*begin) +
                 "; the cruise period is left out");
            begin.reset();
            end.reset();
        }
        record_.begin = begin;
        record_.end = end;
        if (!begin || !end) {
            Warn("without both dates the record has no cruise period");
        }
    }

    // The sponsors of a row: the enquiry addresses its letters name, where
    // the settings know the party.
    std::vector<ResponsibleParty> Sponsors(const std::string& letters, const std::string& where) {
        std::vector<ResponsibleParty> sponsors;
        std::set<char> seen;
        for (char c : ToUpper(letters)) {
            if (c == ' ' || c == ',' || c == ';' || c == '/' || c == '-' || c == '\t') continue;
            if (!seen.insert(c).second) continue;
            const char* at = std::strchr(kEnquiryLetters, c);
            if (at == nullptr || c == '\0') {
                const bool ascii = static_cast<unsigned char>(c) < 0x80;
                Warn(where + ": enquiry letter " + Quoted(ascii ? std::string(1, c) : "?") +
                     " is not one of A to F; it is left out");
                continue;
            }
            const std::size_t index = static_cast<std::size_t>(at - kEnquiryLetters);
            const std::string& address = f_.enquiryAddresses[index];
            const std::string letter(1, c);
            if (Blank(address)) {
                Warn((where + ": enquiry address ")
                         .append(letter)
                         .append(" is empty; it is left out"));
                continue;
            }
            const Party* party = FindParty(s_, address);
            if (party == nullptr) {
                if (unknownAddressWarned_.insert(index).second) {
                    Warn("enquiry address " + letter + " " + Quoted(TrimBlanks(address)) +
                         " is not among the settings' parties; it is no sponsor");
                }
                continue;
            }
            sponsors.push_back(
                PartyRecord(*party, TrimBlanks(address) + " (enquiry address " + letter + ")",
                            "principalInvestigator"));
        }
        return sponsors;
    }

    void AddObjectives(const std::string& codes, const std::string& count,
                       const std::string& enquiry, const std::string& description, bool series,
                       std::optional<Box> point, const std::string& where) {
        std::optional<SamplingCount> sampling;
        if (!Blank(count)) {
            std::optional<Count> c = ReadCount(count);
            if (!c) {
                Warn(where + ": No. " + Quoted(TrimBlanks(count)) + " is not a number; no count");
            } else if (c->unitCode.empty()) {
                Warn(where + ": No. " + Quoted(TrimBlanks(count)) +
                     " counts something no L18 unit names; no count");
            } else {
                sampling = SamplingCount{c->quantity, c->unitCode};
            }
        }
        std::vector<ResponsibleParty> sponsors = Sponsors(enquiry, where);
        for (const std::string& code : SplitCodes(codes)) {
            auto category = DataCategories().find(code);
            if (category == DataCategories().end()) {
                Warn(where + ": parameter code " + Quoted(code) +
                     " is not in the parameter catalogue; no objective");
                continue;
            }
            Objective o;
            const std::string n = std::to_string(record_.objectives.size() + 1);
            o.identifier = (localId_ + ".objective.").append(code).append(".").append(n);
            o.instrumentId = "instrument." + IdentifierWord(code) + "." + n;
            o.type = series ? "persistentView" : "instantaneousCollection";
            o.code = code;
            o.codeLabel = category->second;
            o.function = Blank(description) ? category->second : TrimBlanks(description);
            o.platformIdentifier =
                shipCode_.empty() ? record_.fileIdentifier + ".platform" : "SDN:C17::" + shipCode_;
            o.platformDescription = Blank(f_.ship) ? o.function : TrimBlanks(f_.ship);
            o.sponsors = sponsors;
            o.point = point;
            o.count = sampling;
            record_.objectives.push_back(std::move(o));
        }
    }

    void Objectives() {
        for (const ObservationRowText& row : f_.observations) {
            AddObjectives(row.codes, row.count, row.enquiry, row.description, false, std::nullopt,
                          "Observations row " + std::to_string(row.row + 1));
        }
        for (const TimeSeriesRowText& row : f_.timeSeries) {
            const std::string where = "Time Series row " + std::to_string(row.row + 1);
            std::optional<Box> point;
            std::optional<double> lat = ReadCoordinate(row.latitude, Axis::Latitude);
            std::optional<double> lon = ReadCoordinate(row.longitude, Axis::Longitude);
            if (lat && lon) {
                point = Box{*lon, *lon, *lat, *lat};
            } else if (!Blank(row.latitude) || !Blank(row.longitude)) {
                Warn(where + ": " + Quoted(TrimBlanks(row.latitude)) + ", " +
                     Quoted(TrimBlanks(row.longitude)) + " is not a position; no point");
            }
            AddObjectives(row.code, "", row.enquiry, row.description, true, point, where);
        }
    }

    const FormFields& f_;
    const CsrSettings& s_;
    CsrRecord record_;
    std::string localId_;
    std::string shipCode_;
    std::vector<std::string> warnings_;
    std::vector<std::string> refusals_;
    std::set<std::size_t> unknownAddressWarned_;
};

bool ValidMarsdenNumber(const std::string& code) {
    if (code.empty() || code.size() > 3 || code[0] == '0' ||
        code.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    int n = std::stoi(code);
    return (n >= 1 && n <= 288) || (n >= 300 && n <= 623) || (n >= 901 && n <= 936);
}

}  // namespace

BuildResult BuildRecord(const FormFields& form, const CsrSettings& settings,
                        CalendarDate exportDate) {
    const FormFields clean = CleanFormFields(form);
    return Builder(clean, settings, exportDate).Run();
}

std::string IdentifierWord(std::string_view text) {
    std::string word;
    bool gap = false;
    for (char c : FoldToAscii(text, ' ')) {
        const bool keep =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!keep) {
            gap = !word.empty();
            continue;
        }
        if (gap) word += '_';
        gap = false;
        word += c;
    }
    return word;
}

std::string LocalIdentifier(std::string_view prefix, const std::optional<CalendarDate>& start,
                            std::string_view cruise) {
    std::string id = IdentifierWord(prefix);
    auto add = [&id](const std::string& part) {
        if (part.empty()) return;
        if (!id.empty()) id += '_';
        id += part;
    };
    if (start) add(CompactDate(*start));
    add(IdentifierWord(cruise));
    return id;
}

std::vector<std::string> UnknownCodes(const CsrRecord& record) {
    std::vector<std::string> unknown;
    auto check = [&unknown](bool known, const std::string& what, const std::string& code) {
        if (!known)
            unknown.push_back(what + " code " + Quoted(code) + " is not in the program's tables");
    };
    auto checkParty = [&](const ResponsibleParty& p) {
        check(p.edmo > 0, "EDMO", std::to_string(p.edmo));
        if (!p.countryCode.empty()) check(FindByCode(kC32, p.countryCode), "C32", p.countryCode);
    };
    checkParty(record.contact);
    checkParty(record.pointOfContact);
    for (const ResponsibleParty& p : record.citedParties) checkParty(p);
    check(FindByCode(kL08, record.licenceCode), "L08", record.licenceCode);
    bool platformClass = false;
    for (const Keyword& k : record.keywords) {
        switch (k.list) {
            case KeywordList::C17:
                check(FindByCode(kC17, k.code), "C17", k.code);
                break;
            case KeywordList::C38:
                check(FindByCode(kC38, k.code), "C38", k.code);
                break;
            case KeywordList::L06:
                check(FindByCode(kL06, k.code), "L06", k.code);
                platformClass = true;
                break;
            case KeywordList::C37:
                check(ValidMarsdenNumber(k.code), "C37", k.code);
                break;
            case KeywordList::Text:
                break;
        }
    }
    if (!platformClass) unknown.push_back("the record has no platform class");
    for (const Objective& o : record.objectives) {
        check(DataCategories().count(o.code) != 0, "C77", o.code);
        if (o.count) check(FindByCode(kL18, o.count->unitCode), "L18", o.count->unitCode);
        for (const ResponsibleParty& p : o.sponsors) checkParty(p);
    }
    return unknown;
}

}  // namespace kelvas::csr
