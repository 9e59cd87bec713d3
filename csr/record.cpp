// SPDX-License-Identifier: Apache-2.0
// From a form and the settings to a record: each field looked up, read or
// left out with a warning, and the record refused where the profile needs a
// value the form does not give.
#include "csr/record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "codes/parameter_catalogue.h"
#include "core/ascii_fold.h"
#include "core/form_schema.h"
#include "core/number_text.h"
#include "core/text.h"
#include "csr/countries.h"
#include "csr/vocabulary.h"
#include "location/ihb_catalogue.h"

namespace kelvas::csr {
namespace {

// Turns a form's texts into a cruise record, or into a refusal. BuildRecord cleans the fields and
// runs a Builder, whose steps each fill part of one record and add to shared lists of warnings and
// refusals. The steps depend on their order, as later ones read the ship code, country code and
// boxes that earlier ones leave behind. A record that passes is then checked by UnknownCodes
// against the vocabularies it was built from, so no code outside them is given out. IdentifierWord
// and LocalIdentifier make the names that the record and its objectives carry.
constexpr const char* kEnquiryLetters = "ABCDEF";
// The most characters of the texts every objective repeats: a row's
// description as its function, and the ship as its platform's description.
// With one objective for each code of each row, at most 3 731, they bound
// the record of any form the reader takes to a few megabytes.
constexpr std::size_t kMaxFunctionChars = 100;
constexpr std::size_t kMaxPlatformChars = 100;
// The most letters and digits of the cruise name in the record's identifier.
constexpr std::size_t kMaxIdentifierCruiseChars = 64;
// Sponsors uses a letter's place in this string as an index into the enquiry addresses, so the two
// must have the same length.
static_assert(std::char_traits<char>::length(kEnquiryLetters) == kEnquiryAddressCount);

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// `box` widened to whole hundredths of a degree, the precision the record
// writes its bounds in, so that what it bounds stays inside it once written
// (10°00.1'N is 10.0017, which "10.00" would leave outside). A bound typed
// on a hundredth stays where it is, whatever binary fractions make of it.
Box OutwardToHundredths(const Box& box) {
    // The small slack is for binary fractions: 0.29 * 100 comes out just under 29, and a bare
    // floor would give 0.28. A value truly between hundredths still moves outward: 10.0017 is
    // 1000.17 hundredths, which goes up to 1001, so 10.01.
    auto down = [](double x) { return std::floor(x * 100 + 1e-6) / 100; };
    auto up = [](double x) { return std::ceil(x * 100 - 1e-6) / 100; };
    // Widening must not push a bound past the pole or the 180th meridian.
    return Box{std::max(-180.0, down(box.west)), std::min(180.0, up(box.east)),
               std::max(-90.0, down(box.south)), std::min(90.0, up(box.north))};
}

// Area names by code, built on the first call and kept. The first three characters of an entry are
// the code, put through LookupKey so that a code typed in either case finds it; the rest is the
// name.
const std::map<std::string, std::string>& IhbAreas() {
    static const std::map<std::string, std::string> areas = [] {
        std::map<std::string, std::string> m;
        for (const std::string& entry : LoadIhbCatalogue()) {
            // Three characters or fewer leave no room for a name after the code.
            if (entry.size() < 4) continue;
            m[LookupKey(entry.substr(0, 3))] = TrimBlanks(entry.substr(3));
        }
        return m;
    }();
    return areas;
}

// The catalogue's category names by parameter code, built once. They stand in when no C77 list has
// been imported, in CategoryLabel and UnknownCodes alike.
const std::map<std::string, std::string>& DataCategories() {
    static const std::map<std::string, std::string> categories = [] {
        std::map<std::string, std::string> m;
        for (const std::string& entry : ParameterCatalogue()) {
            if (entry.size() < 4) continue;
            m[ParameterCode(entry)] = ParameterName(entry);
        }
        return m;
    }();
    return categories;
}

// A C37 code: a 10-degree square's number without leading zeros.
bool IsMarsdenCode(const std::string& code) {
    const std::optional<long long> number = ParseInteger(code);
    // A leading zero or sign is refused so that one square has one spelling. The size test stands
    // before the cast, since the parsed number may not fit an int.
    return number && code[0] != '0' && code[0] != '+' && code[0] != '-' && *number < 1000 &&
           IsTenDegreeSquare(static_cast<int>(*number));
}

// "IHB01a" and "IHB 01a" (any case) give "01a"; other texts give "".
std::string IhbCode(const std::string& key) {
    // Expects a key from LookupKey, hence the lower case: "ihb 01a" leaves " 01a", trimmed to
    // "01a". A bare "ihb" has no code.
    if (key.size() <= 3 || key.substr(0, 3) != "ihb") return "";
    return TrimBlanks(key.substr(3));
}

// Builds one record and is used once, as Run moves the results out. A step that can do without a
// value warns and goes on; one that meets a gap the record cannot have adds a refusal and also
// goes on, so that the user hears of all of them together.
class Builder {
  public:
    // Form, settings and track are kept by reference or pointer and must outlive the Builder;
    // settings.vocabularies must not be null. A track without a box is treated as no track, so the
    // squares then give the extent.
    Builder(const FormFields& form, const CsrSettings& settings, CalendarDate exportDate,
            const track::Track* track)
        : f_(form),
          s_(settings),
          v_(*settings.vocabularies),
          track_(track && track->summary.box ? track : nullptr) {
        record_.exportDate = exportDate;
        // The record carries the vocabularies it was built with, and UnknownCodes looks its codes
        // up in those same lists.
        record_.vocabularies = settings.vocabularies;
    }

    // The order matters. Identification sets the abstract that Country and Parties add to, and the
    // identifier that Objectives uses. Country comes before Parties and Keywords, which read the
    // country code; Keywords finds the ship code before Objectives needs it. Area, Objectives and
    // Track collect the boxes that Extent joins.
    BuildResult Run() {
        Identification();
        Contact();
        Country();
        Parties();
        Keywords();
        Area();
        Dates();
        Objectives();
        Track();
        Extent();
        BuildResult result;
        // Moved before the refusals are looked at, so a refused form still returns its warnings.
        result.warnings = std::move(warnings_);
        if (!refusals_.empty()) {
            result.refusal = refusals_.front();
            for (std::size_t i = 1; i < refusals_.size(); ++i)
                result.refusal += "; " + refusals_[i];
            return result;
        }
        // Checks the finished record whatever way a code got in, settings included. Only the first
        // unknown code is told.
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

    // Why a look-up found no single entry, ending in what the record does
    // instead.
    void WarnNotFound(const LookupResult& found, const Vocabulary& vocabulary,
                      const std::string& what, const std::string& consequence) {
        if (found.matches.empty()) {
            Warn(what + " is not in " + std::string(vocabulary.id) + "; " + consequence);
            return;
        }
        std::string codes;
        for (const VocabularyEntry* e : found.matches) {
            codes += (codes.empty() ? "" : ", ") + std::string(e->code);
        }
        Warn(what + " matches " + std::to_string(found.matches.size()) + " entries of " +
             std::string(vocabulary.id) + " (" + codes + "); " + consequence);
    }

    // `entry`, or nullptr with a warning when its list has deprecated it: an
    // old form's name is understood, but no record gives a withdrawn code.
    const VocabularyEntry* Current(const VocabularyEntry* entry, const Vocabulary& vocabulary,
                                   const std::string& what, const std::string& consequence) {
        // Null passes through without a warning, so a caller that has already told of a failed
        // look-up does not warn twice.
        if (entry == nullptr || !entry->deprecated) return entry;
        Warn(what + " is a deprecated entry of " + std::string(vocabulary.id) + " (" +
             std::string(entry->code) + "); " + consequence);
        return nullptr;
    }

    void Identification() {
        // The date is read here without DateOf, so that a missing or bad START is warned of once,
        // in Dates. Without a date the identifier simply lacks that part.
        localId_ = LocalIdentifier(s_.localIdPrefix, ReadDate(f_.start).date, f_.cruise);
        record_.fileIdentifier = kLocalIdentifierPrefix + localId_;

        record_.title = f_.cruise;
        if (record_.title.empty()) {
            Refuse("the record needs a title and Cruise Number or Name is empty");
        }
        record_.alternateTitle = f_.originatorsRef;
        record_.abstract = f_.narrative;
        if (record_.abstract.empty()) {
            Refuse("the record needs an abstract and Cruise Narrative is empty");
        }
        // Copied now, before Country and Parties add their lines to the abstract, so those lines
        // do not appear here. The call sign goes the other way: it is in this text and not in the
        // abstract.
        record_.operationDescription = record_.abstract;
        if (!f_.callSign.empty()) record_.operationDescription += "\nCall sign: " + f_.callSign;
        record_.licenceCode = s_.licence;
    }

    // The centre that makes the record, wholly from the settings; the form's laboratory becomes
    // the separate point of contact in Parties.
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

    // The form's Country, for the laboratory's address and the choice
    // between ports of one name; named in the abstract when it is no
    // country the program knows.
    void Country() {
        if (f_.country.empty()) return;
        const std::string what = "Country " + Quoted(f_.country);
        const VocabularyEntry* found = FindCountry(f_.country, v_.C32());
        if (found != nullptr && found->deprecated) {
            // Called for its warning alone; the result is known to be null here.
            Current(found, v_.C32(), what, "it is named in the abstract");
            record_.abstract += "\nCountry: " + f_.country;
            return;
        }
        if (const VocabularyEntry* e = found) {
            // Set only for a current entry. In the other cases it stays empty, and Parties and
            // Port work without a country.
            countryCode_ = std::string(e->code);
            return;
        }
        record_.abstract += "\nCountry: " + f_.country;
        Warn("Country " + Quoted(f_.country) +
             " is no ISO 3166 code or country name the program knows; it is named in the "
             "abstract");
    }

    ResponsibleParty PartyRecord(const Party& party, const std::string& caption,
                                 const std::string& formText, std::string role) {
        ResponsibleParty p;
        p.edmo = party.edmo;
        p.organisation = party.Organisation();
        // Keeps the form's own words beside the organisation the settings give for them, as in
        // "Co-ordinating Body: " and the text typed.
        p.positionName = caption + ": " + formText;
        p.email = party.email;
        p.countryCode = party.country;
        p.role = std::move(role);
        return p;
    }

    void Parties() {
        // The laboratory must be found, as the record needs its EDMO code; an empty field and an
        // unknown name are refused with different texts. The co-ordinating body below is optional,
        // so an unknown one is only warned of.
        const Party* lab = FindParty(s_, f_.laboratory);
        if (f_.laboratory.empty()) {
            Refuse(
                "the record needs a point of contact with an EDMO code and "
                "Responsible Laboratory/Institute is empty");
        } else if (lab == nullptr) {
            Refuse("the record needs a point of contact with an EDMO code and " +
                   Quoted(f_.laboratory) +
                   " (Responsible Laboratory/Institute) is not among the settings' parties");
        } else {
            ResponsibleParty originator =
                PartyRecord(*lab, "Responsible Laboratory/Institute", f_.laboratory, "originator");
            // The settings' country for the party wins; the form's Country only fills a gap.
            if (originator.countryCode.empty()) originator.countryCode = countryCode_;
            record_.citedParties.push_back(originator);
            record_.pointOfContact = originator;
            // The same party stands in the record twice, cited as originator and as point of
            // contact. Only the second names the chief scientist, so the copy is changed after the
            // first has been stored.
            record_.pointOfContact.role = "pointOfContact";
            record_.pointOfContact.individualName = f_.chiefScientist;
            if (f_.chiefScientist.empty()) {
                Warn(
                    "Chief Scientist(s) is empty; the point of contact names the laboratory "
                    "only");
            }
        }

        if (!f_.coordinatingBody.empty()) {
            if (const Party* body = FindParty(s_, f_.coordinatingBody)) {
                record_.citedParties.push_back(PartyRecord(
                    *body, "Co-ordinating Body", f_.coordinatingBody, "resourceProvider"));
            } else {
                record_.abstract += "\nCo-ordinating body: " + f_.coordinatingBody;
                Warn("Co-ordinating Body " + Quoted(f_.coordinatingBody) +
                     " is not among the settings' parties; it is named in the abstract");
            }
        }
    }

    void AddKeyword(KeywordList list, const char* type, const VocabularyEntry& e) {
        record_.keywords.push_back({list, type, std::string(e.code), std::string(e.label)});
    }

    // For a name without a code. UnknownCodes passes over keywords of the Text list, so the empty
    // code does not cause a refusal.
    void AddTextKeyword(const char* type, const std::string& text) {
        record_.keywords.push_back({KeywordList::Text, type, "", text});
    }

    void Ship() {
        if (f_.ship.empty()) {
            Warn("Ship/Platform Name is empty; no platform keyword");
            return;
        }
        const VocabularyEntry* ship = nullptr;
        const std::string what = "Ship/Platform Name " + Quoted(f_.ship);
        // A name settled in the settings comes before any search of the labels, so it also decides
        // between ships of one name. Its code does not go through Current; UnknownCodes refuses
        // the record if the entry is deprecated.
        if (const SettledName* settled = FindSettledShip(s_, f_.ship)) {
            ship = FindByCode(v_.C17(), settled->code);
        } else {
            LookupResult found = FindShip(v_.C17(), f_.ship);
            if (found.Found()) {
                ship = Current(found.matches.front(), v_.C17(), what,
                               "it is written as a text keyword");
            } else {
                // The hint about the settings is added only when several ships match, where
                // choosing one code would settle it.
                WarnNotFound(found, v_.C17(), what,
                             std::string("it is written as a text keyword") +
                                 (found.matches.empty() ? "" : kSettleShips));
            }
        }
        if (ship == nullptr) {
            AddTextKeyword("platform", f_.ship);
            return;
        }
        AddKeyword(KeywordList::C17, "platform", *ship);
        // Objectives names its platform by this code; it stays empty when the ship is only a text
        // keyword.
        shipCode_ = std::string(ship->code);
    }

    // The form's type is tried first, then the settings' class. The record must end up with one:
    // UnknownCodes reports a record without a platform class.
    void PlatformClass() {
        const VocabularyEntry* platformClass = nullptr;
        if (!f_.shipType.empty()) {
            const std::string what = "Type of Ship/Platform " + Quoted(f_.shipType);
            const std::string instead =
                "the settings' platform class " + s_.platformClass + " is written instead";
            LookupResult found = FindByLabel(v_.L06(), f_.shipType);
            if (found.Found()) {
                platformClass = Current(found.matches.front(), v_.L06(), what, instead);
            } else {
                WarnNotFound(found, v_.L06(), what, instead);
            }
        }
        if (platformClass == nullptr) platformClass = FindByCode(v_.L06(), s_.platformClass);
        if (platformClass != nullptr) {
            AddKeyword(KeywordList::L06, "platform_class", *platformClass);
        }
    }

    // Serves both ends of the cruise, with the caption for warnings and the type for the keyword.
    // It follows the same path as Ship: settled name, then search, then text keyword.
    void Port(const std::string& text, const char* caption, const char* type) {
        if (text.empty()) return;
        const VocabularyEntry* port = nullptr;
        const std::string what = std::string(caption) + " " + Quoted(text);
        if (const SettledName* settled = FindSettledPort(s_, text)) {
            port = FindByCode(v_.C38(), settled->code);
        } else {
            // The form's country helps to choose between ports of one name, which is why Country
            // has to run first.
            LookupResult found = FindPort(v_.C38(), text, countryCode_, v_.C32());
            if (found.Found()) {
                port = Current(found.matches.front(), v_.C38(), what,
                               "it is written as a text keyword");
            } else {
                WarnNotFound(found, v_.C38(), what,
                             std::string("it is written as a text keyword") +
                                 (found.matches.empty() ? "" : kSettlePorts));
            }
        }
        if (port != nullptr) {
            AddKeyword(KeywordList::C38, type, *port);
        } else {
            AddTextKeyword(type, text);
        }
    }

    void Keywords() {
        if (!f_.project.empty()) AddTextKeyword("project", f_.project);
        Ship();
        PlatformClass();
        Port(f_.departurePort, "Port of Departure", "departure_place");
        Port(f_.arrivalPort, "Port of Arrival", "arrival_place");
    }

    void Area() {
        if (!f_.area.empty()) record_.geographicDescriptions.push_back(f_.area);
        // Squares already given a keyword. Two slots in the same 10-degree square make one
        // keyword, though each still adds its own box when there is no track.
        std::set<int> squares;
        for (std::size_t i = 0; i < f_.areaSlots.size(); ++i) {
            const std::string& slot = f_.areaSlots[i];
            // An empty slot is skipped in silence, but slots keep their numbers: if the first is
            // empty, the second is still "area slot 2" in a warning.
            if (slot.empty()) continue;
            const std::string where = "area slot " + std::to_string(i + 1) + " " + Quoted(slot);
            if (std::optional<SquareEntry> square = ReadSquareEntry(slot)) {
                // The track's own box says more than its squares'.
                if (!track_) boxes_.push_back(square->box);
                if (square->finerDigitsIgnored) {
                    Warn(where + ": the digits after " + Quoted(slot.substr(3, 1)) +
                         " name no 5- or 1-degree square of " + std::to_string(square->tenDegree) +
                         "; the 10-degree square is used");
                }
                // The second member is true only when the square is new to the set.
                if (squares.insert(square->tenDegree).second) {
                    std::string number = std::to_string(square->tenDegree);
                    record_.keywords.push_back(
                        {KeywordList::C37, "marsden_square", number, number});
                }
            } else if (const std::string ihb = IhbCode(LookupKey(slot));
                       IhbAreas().count(ihb) != 0) {
                // An IHB area is written by name only and adds no box, so it cannot by itself give
                // the record its extent.
                record_.geographicDescriptions.push_back("IHB " + ihb + " " + IhbAreas().at(ihb));
            } else {
                Warn(where + " is neither a Marsden square nor an IHB area; it is left out");
            }
        }

        // One half of a position is enough to try both, so a latitude without a longitude is
        // warned of; with both empty nothing is said.
        if (!f_.fixedLatitude.empty() || !f_.fixedLongitude.empty()) {
            std::optional<double> lat = ReadCoordinate(f_.fixedLatitude, Axis::Latitude);
            std::optional<double> lon = ReadCoordinate(f_.fixedLongitude, Axis::Longitude);
            if (lat && lon) {
                // A point is written as a box without size, in the order west, east, south, north.
                record_.fixedPosition = Box{*lon, *lon, *lat, *lat};
            } else {
                Warn("Fixed Position " + Quoted(f_.fixedLatitude) + ", " +
                     Quoted(f_.fixedLongitude) + " is not a position; it is left out");
            }
        }
    }

    // The track as the record's polygon, and its box in place of the
    // squares'. The box is widened to whole hundredths of a degree, the
    // precision the profile writes, so that the track stays inside it.
    void Track() {
        if (!track_) return;
        // Only the line is thinned. The box below comes from the track's own summary and not from
        // the thinned line, so dropped positions cannot shrink it.
        record_.trackLine = track::SimplifyForRecord(track_->line, kMaxTrackPositions).pieces;
        const auto [west, east, south, north] = OutwardToHundredths(*track_->summary.box);
        // The boxes are joined as boxes that do not cross 180 degrees.
        if (west > east) {
            // West greater than east means the box crosses 180 degrees. A track from 170 to -175
            // becomes 170 to 180 and -180 to -175.
            boxes_.push_back(Box{west, 180, south, north});
            boxes_.push_back(Box{-180, east, south, north});
        } else {
            boxes_.push_back(Box{west, east, south, north});
        }
    }

    // One box over the squares (or the track) and the time series' points,
    // so that every place the record names lies inside it.
    void Extent() {
        // The fixed position is not among these boxes; it is kept in its own field. Either one is
        // enough for the record, and having neither is refused.
        if (!boxes_.empty()) record_.squaresBox = OutwardToHundredths(BoundingBox(boxes_));
        if (!record_.squaresBox && !record_.fixedPosition) {
            Refuse(
                "the record needs a bounding box and the form has no Marsden square, no fixed "
                "position and no time series position");
        }
    }

    // Gives a date or warns, never both. Three empty parts are told as an empty date; otherwise
    // the warning quotes the parts that were filled in, joined by blanks.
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
        // Sets the last day of END against the first day of START, the reading kindest to the
        // form, so a cruise within one day passes.
        if (begin && end && LastDay(*end) < FirstDay(*begin)) {
            Warn("the END date " + IsoDate(*end) + " is before the START date " + IsoDate(*begin) +
                 "; the cruise period is left out");
            // Both go, as nothing tells which one is wrong. The test below then warns that there
            // is no period, in addition to the warning above.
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
        // Letters already dealt with in this row, after upper-casing: "A, a" names one sponsor,
        // and a wrong letter is warned of once.
        std::set<char> seen;
        for (char c : ToUpper(letters)) {
            if (c == ' ' || c == ',' || c == ';' || c == '/' || c == '-' || c == '\t') continue;
            if (!seen.insert(c).second) continue;
            const char* at = std::strchr(kEnquiryLetters, c);
            // strchr also finds the string's closing null, so a null character in the text has to
            // be ruled out separately or it would give an index past the last address.
            if (at == nullptr || c == '\0') {
                // A byte of 0x80 or more is only a piece of a longer character and would not be
                // valid text alone, so the warning shows "?" for it.
                const bool ascii = static_cast<unsigned char>(c) < 0x80;
                Warn(where + ": enquiry letter " + Quoted(ascii ? std::string(1, c) : "?") +
                     " is not one of A to F; it is left out");
                continue;
            }
            // A gives 0 and F gives 5.
            const std::size_t index = static_cast<std::size_t>(at - kEnquiryLetters);
            const std::string& address = f_.enquiryAddresses[index];
            const std::string letter(1, c);
            if (address.empty()) {
                Warn((where + ": enquiry address ")
                         .append(letter)
                         .append(" is empty; it is left out"));
                continue;
            }
            const Party* party = FindParty(s_, address);
            if (party == nullptr) {
                // An unknown address is warned of once for the whole form, as many rows may name
                // it. An empty address is warned of in each row that uses it, with the row's name.
                if (unknownAddressWarned_.insert(index).second) {
                    Warn("enquiry address " + letter + " " + Quoted(address) +
                         " is not among the settings' parties; it is no sponsor");
                }
                continue;
            }
            sponsors.push_back(
                PartyRecord(*party, "Enquiry address " + letter, address, "principalInvestigator"));
        }
        return sponsors;
    }

    // The data category's name for a parameter code: the imported C77's
    // label, else the catalogue's name; none, with a warning, for a code the
    // one in use does not have, or has deprecated.
    std::optional<std::string> CategoryLabel(const std::string& code, const std::string& where) {
        const std::string what = where + ": parameter code " + Quoted(code);
        if (const Vocabulary* c77 = v_.C77()) {
            const VocabularyEntry* e = FindByCode(*c77, code);
            if (e == nullptr) Warn(what + " is not in C77; no objective");
            // After a failed look-up the entry is null and Current stays silent, so each code gets
            // one warning, whether it is missing or deprecated.
            if (Current(e, *c77, what, "no objective") == nullptr) return std::nullopt;
            return std::string(e->label);
        }
        auto category = DataCategories().find(code);
        if (category == DataCategories().end()) {
            Warn(what + " is not in the parameter catalogue; no objective");
            return std::nullopt;
        }
        return category->second;
    }

    // The ship as every objective's platform names it; said once when cut.
    const std::string& ShipDescription() {
        // Worked out when the first objective asks for it and then kept, so the warning about
        // cutting comes once, and not at all for a record without objectives.
        if (!shipDescription_) {
            shipDescription_ = f_.ship;
            if (CharCountUpTo(f_.ship, kMaxPlatformChars) > kMaxPlatformChars) {
                shipDescription_ = LeftChars(f_.ship, kMaxPlatformChars);
                Warn("Ship/Platform Name of " + std::to_string(CharCount(f_.ship)) +
                     " characters is cut to its first " + std::to_string(kMaxPlatformChars) +
                     " in the objectives' platforms");
            }
        }
        return *shipDescription_;
    }

    void AddObjectives(const std::string& codes, const std::string& count,
                       const std::string& enquiry, const std::string& description, bool series,
                       std::optional<Box> point, const std::string& where) {
        // Stays without a value when the row has no count or an unreadable one; the objective is
        // written all the same.
        std::optional<SamplingCount> sampling;
        if (!count.empty()) {
            CountReading c = ReadCount(count);
            if (c.count) {
                sampling = SamplingCount{c.count->quantity, c.count->unitCode};
            } else {
                Warn(where + ": No. " + Quoted(count) + " " + c.problem + "; no count");
            }
        }
        // Worked out once for the row and copied into each of its objectives, so warnings about
        // letters are not repeated for every code.
        std::vector<ResponsibleParty> sponsors = Sponsors(enquiry, where);
        // The record's size grows with every objective and its function;
        // no real row needs more than the limit, and any form the reader
        // takes stays a record of a few megabytes.
        std::string function = description;
        if (CharCountUpTo(description, kMaxFunctionChars) > kMaxFunctionChars) {
            function = LeftChars(description, kMaxFunctionChars);
            Warn(where + ": the description of " + std::to_string(CharCount(description)) +
                 " characters is cut to its first " + std::to_string(kMaxFunctionChars) +
                 " in the record");
        }
        // One objective for each code of the row, however often it is given.
        std::vector<std::string> distinct, repeated;
        for (std::string& code : SplitCodes(codes)) {
            if (std::find(distinct.begin(), distinct.end(), code) == distinct.end()) {
                distinct.push_back(std::move(code));
            } else if (std::find(repeated.begin(), repeated.end(), code) == repeated.end()) {
                repeated.push_back(std::move(code));
            }
        }
        if (!repeated.empty()) {
            std::string list;
            for (const std::string& code : repeated) list += (list.empty() ? "" : ", ") + code;
            Warn(where + ": parameter code" + (repeated.size() == 1 ? " " : "s ") + list +
                 (repeated.size() == 1 ? " is" : " are") +
                 " given more than once; one objective for each code");
        }
        for (const std::string& code : distinct) {
            const std::optional<std::string> label = CategoryLabel(code, where);
            if (!label) continue;
            Objective o;
            // Counts through the whole record and not within the row, so two rows with the same
            // code still get different identifiers. A code that is left out takes no number.
            const std::string n = std::to_string(record_.objectives.size() + 1);
            o.identifier = (localId_ + ".objective.").append(code).append(".").append(n);
            // The code goes through IdentifierWord here, so that characters other than ASCII
            // letters and digits do not enter the instrument's identifier.
            o.instrumentId = "instrument." + IdentifierWord(code) + "." + n;
            o.type = series ? "persistentView" : "instantaneousCollection";
            o.code = code;
            o.codeLabel = *label;
            // A row without a description is described by its category's name, so the function is
            // not left empty by the form.
            o.function = function.empty() ? *label : function;
            // A known ship is named by its C17 code. Otherwise the platform gets a name made from
            // the record's own identifier, the same for all its objectives.
            o.platformIdentifier =
                shipCode_.empty() ? record_.fileIdentifier + ".platform" : "SDN:C17::" + shipCode_;
            o.platformDescription = f_.ship.empty() ? o.function : ShipDescription();
            o.sponsors = sponsors;
            o.point = point;
            o.count = sampling;
            record_.objectives.push_back(std::move(o));
        }
    }

    // An objective needs its data category: a row that says something
    // without a code cannot be written, and must not vanish unremarked.
    bool WithoutCode(const std::string& codes, const std::string& where,
                     std::initializer_list<const std::string*> texts) {
        // True tells the caller to skip the row. A row with nothing in it is skipped in silence,
        // while one that holds only separators, a count or a description is warned of first.
        if (!SplitCodes(codes).empty()) return false;
        const bool said = !codes.empty() || std::any_of(texts.begin(), texts.end(),
                                                        [](const auto* t) { return !t->empty(); });
        if (said) Warn(where + ": no parameter code; the row is not in the record");
        return true;
    }

    void Objectives() {
        for (const ObservationRowText& row : f_.observations) {
            // Rows are counted from 0 in the form's data and from 1 in what the user reads.
            const std::string where = "Observations row " + std::to_string(row.row + 1);
            if (WithoutCode(row.codes, where, {&row.count, &row.enquiry, &row.description})) {
                continue;
            }
            AddObjectives(row.codes, row.count, row.enquiry, row.description, false, std::nullopt,
                          where);
        }
        for (const TimeSeriesRowText& row : f_.timeSeries) {
            const std::string where = "Time Series row " + std::to_string(row.row + 1);
            if (WithoutCode(row.code, where,
                            {&row.enquiry, &row.latitude, &row.longitude, &row.description})) {
                continue;
            }
            std::optional<Box> point;
            std::optional<double> lat = ReadCoordinate(row.latitude, Axis::Latitude);
            std::optional<double> lon = ReadCoordinate(row.longitude, Axis::Longitude);
            // Both coordinates must be readable to make a point. If neither was filled in, the row
            // goes on without one and without a warning.
            if (lat && lon) {
                point = Box{*lon, *lon, *lat, *lat};
                // Added to the boxes as well, so that Extent covers the point; this is why
                // Objectives has to run before Extent.
                boxes_.push_back(*point);
            } else if (!row.latitude.empty() || !row.longitude.empty()) {
                Warn(where + ": " + Quoted(row.latitude) + ", " + Quoted(row.longitude) +
                     " is not a position; no point");
            }
            // These rows have no count, and an empty text makes AddObjectives pass over it.
            AddObjectives(row.code, "", row.enquiry, row.description, true, point, where);
        }
    }

    static constexpr const char* kSettleShips = " (the settings' \"ships\" can settle its code)";
    static constexpr const char* kSettlePorts = " (the settings' \"ports\" can settle its code)";

    const FormFields& f_;
    const CsrSettings& s_;
    const VocabularySet& v_;
    const track::Track* track_;  // the form's track, with a fix; or none
    CsrRecord record_;
    std::string localId_;
    // The C17 code, or empty when the ship was not matched; set by Ship.
    std::string shipCode_;
    // Has no value until ShipDescription is first called.
    std::optional<std::string> shipDescription_;
    std::string countryCode_;  // C32, of the form's Country
    std::vector<Box> boxes_;   // of the squares and the time series' points
    std::vector<std::string> warnings_;
    // One entry here is enough for Run to return no record.
    std::vector<std::string> refusals_;
    // Places of the enquiry addresses already reported, kept over all rows of both tables.
    std::set<std::size_t> unknownAddressWarned_;
};

}  // namespace

BuildResult BuildRecord(const FormFields& form, const CsrSettings& settings,
                        CalendarDate exportDate, const track::Track* track) {
    // The Builder refers to this cleaned copy, so it has to live until Run has returned.
    const FormFields clean = CleanFormFields(form);
    return Builder(clean, settings, exportDate, track).Run();
}

// Keeps ASCII letters and digits and turns each run of anything else into one "_", with none at
// either end: " AB-12 / 3 " gives "AB_12_3". A text with nothing to keep gives "".
std::string IdentifierWord(std::string_view text) {
    std::string word;
    bool gap = false;
    for (char c : FoldToAscii(text, ' ')) {
        const bool keep =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!keep) {
            // A gap before the first kept character is forgotten, so the word does not begin with
            // "_".
            gap = !word.empty();
            continue;
        }
        // Written only once another kept character follows, so a gap at the end leaves nothing
        // behind.
        if (gap) word += '_';
        gap = false;
        word += c;
    }
    return word;
}

// Joins the prefix, the start date and the shortened cruise name with "_". Each part may be
// missing.
std::string LocalIdentifier(std::string_view prefix, const std::optional<CalendarDate>& start,
                            std::string_view cruise) {
    std::string id = IdentifierWord(prefix);
    auto add = [&id](const std::string& part) {
        // An empty part adds no separator, so no double or closing "_" arises from it.
        if (part.empty()) return;
        if (!id.empty()) id += '_';
        id += part;
    };
    if (start) add(CompactDate(*start));
    // Every objective's identifier holds the record's: a cruise name of
    // thousands of characters would be written thousands of times.
    add(IdentifierWord(cruise).substr(0, kMaxIdentifierCruiseChars));
    return id;
}

// Looks up every code the record would write and returns one message for each that fails; an empty
// list means that all passed. The record's vocabularies must be set.
std::vector<std::string> UnknownCodes(const CsrRecord& record) {
    const VocabularySet& v = *record.vocabularies;
    std::vector<std::string> unknown;
    auto check = [&unknown](bool known, const std::string& what, const std::string& code) {
        if (!known)
            unknown.push_back(what + " code " + Quoted(code) + " is not in the program's tables");
    };
    // Known and current: a deprecated code is never written.
    auto current = [](const Vocabulary& vocabulary, const std::string& code) {
        const VocabularyEntry* e = FindByCode(vocabulary, code);
        return e != nullptr && !e->deprecated;
    };
    auto checkParty = [&](const ResponsibleParty& p) {
        // EDMO codes have no list here, so the test is only that a positive number was given.
        check(p.edmo > 0, "EDMO", std::to_string(p.edmo));
        // A party may go without a country, but a country it does give must be a current one.
        if (!p.countryCode.empty()) check(current(v.C32(), p.countryCode), "C32", p.countryCode);
    };
    checkParty(record.contact);
    checkParty(record.pointOfContact);
    for (const ResponsibleParty& p : record.citedParties) checkParty(p);
    check(current(v.L08(), record.licenceCode), "L08", record.licenceCode);
    // Set by the L06 case below, as a missing keyword cannot be noticed while going through those
    // present.
    bool platformClass = false;
    for (const Keyword& k : record.keywords) {
        switch (k.list) {
            case KeywordList::C17:
                check(current(v.C17(), k.code), "C17", k.code);
                break;
            case KeywordList::C38:
                check(current(v.C38(), k.code), "C38", k.code);
                break;
            case KeywordList::L06:
                check(current(v.L06(), k.code), "L06", k.code);
                platformClass = true;
                break;
            case KeywordList::C37:
                // Squares are tested by rule and not by a list, so the code's spelling is checked
                // along with its number.
                check(IsMarsdenCode(k.code), "C37", k.code);
                break;
            case KeywordList::Text:
                break;
        }
    }
    if (!platformClass) unknown.push_back("the record has no platform class");
    for (const Objective& o : record.objectives) {
        // Makes the same choice as CategoryLabel: the imported C77 where there is one, else the
        // catalogue. The two must agree, or an objective accepted there would be refused here.
        check(v.C77() != nullptr ? current(*v.C77(), o.code) : DataCategories().count(o.code) != 0,
              "C77", o.code);
        if (o.count) check(current(v.L18(), o.count->unitCode), "L18", o.count->unitCode);
        // Sponsors are parties like the others, and their codes reach the record through each
        // objective.
        for (const ResponsibleParty& p : o.sponsors) checkParty(p);
    }
    return unknown;
}

}  // namespace kelvas::csr
