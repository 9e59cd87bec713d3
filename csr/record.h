// SPDX-License-Identifier: Apache-2.0
#pragma once
// A Cruise Summary Report record as the XML will hold it: every value already
// chosen, every code already looked up. Built from a form and the settings;
// written by record_xml.h.

#include <optional>
#include <string>
#include <vector>

#include "csr/field_values.h"
#include "csr/form_fields.h"
#include "csr/settings.h"
#include "track/track.h"

namespace kelvas::csr {

struct ResponsibleParty {
    std::string individualName;  // may be empty
    long long edmo = 0;
    std::string organisation;  // the party's name, written with its EDMO code
    std::string positionName;  // what the form calls the party; may be empty
    std::string deliveryPoint, city, postcode;
    std::string countryCode;  // C32, may be empty
    std::string email;
    std::string role;  // a CI_RoleCode value
};

enum class KeywordList { C17, C38, L06, C37, Text };

struct Keyword {
    KeywordList list = KeywordList::Text;
    std::string type;  // the MD_KeywordTypeCode value: "platform", "departure_place", ...
    std::string code;  // empty for a text keyword
    std::string label;
};

struct SamplingCount {
    std::string quantity;
    std::string unitCode;  // L18
};

struct Objective {
    std::string identifier;
    std::string type;  // "instantaneousCollection" or "persistentView"
    std::string function;
    std::string code;  // the C77 data category
    std::string codeLabel;
    std::string instrumentId;  // an XML id, unique within the record
    std::string platformIdentifier;
    std::string platformDescription;
    std::vector<ResponsibleParty> sponsors;
    std::optional<Box> point;
    std::optional<SamplingCount> count;
};

struct CsrRecord {
    std::string fileIdentifier;
    CalendarDate exportDate;
    ResponsibleParty contact;
    std::string title, alternateTitle, abstract;
    std::vector<ResponsibleParty> citedParties;
    ResponsibleParty pointOfContact;
    std::vector<Keyword> keywords;  // in the order written
    std::string licenceCode;        // L08
    std::vector<std::string> geographicDescriptions;
    // Over every Marsden square, or over the track where the form's track is
    // known, and the time series' points.
    std::optional<Box> squaresBox;
    std::optional<Box> fixedPosition;
    // The track, simplified, in pieces that meet at 180 degrees; none when
    // the form's track is not known.
    std::vector<std::vector<track::LinePoint>> trackLine;
    std::optional<CalendarDate> begin, end;
    std::vector<Objective> objectives;
    std::string operationDescription;
    // The vocabularies its codes come from: their citations and checks.
    const VocabularySet* vocabularies = &CompiledVocabularies();
};

struct BuildResult {
    std::optional<CsrRecord> record;    // none when refused
    std::vector<std::string> warnings;  // what the record lacks or could not map
    std::string refusal;                // why there is no record, or ""
};

// A record's track holds at most this many positions.
inline constexpr std::size_t kMaxTrackPositions = 1000;

// The form's texts are cleaned first (CleanFormFields). `track`, when given,
// is the form's track: the record carries its line and its box.
BuildResult BuildRecord(const FormFields& form, const CsrSettings& settings,
                        CalendarDate exportDate, const track::Track* track = nullptr);

inline constexpr const char* kLocalIdentifierPrefix = "urn:SDN:CSR:LOCAL:";

// What follows kLocalIdentifierPrefix in a record's identifier: the
// settings' prefix, the start date as YYYYMMDD (YYYYMM for a month) when the
// form gives one, and the cruise's number or name, each as ASCII letters and
// digits with "_" for every run of anything else, joined by "_".
// ("ORVIK", 6 May 1996, "Vår & Höst <2>") gives "ORVIK_19960506_Var_Host_2".
std::string LocalIdentifier(std::string_view prefix, const std::optional<CalendarDate>& start,
                            std::string_view cruise);

// The letters and digits of a text folded to ASCII, "_" for every run of
// other characters, none at either end.
std::string IdentifierWord(std::string_view text);

// Every code the record would write that is not in the program's tables, one
// line each; empty when all are known. This is the offline stand-in for the
// profile's on-line code-list check.
std::vector<std::string> UnknownCodes(const CsrRecord& record);

}  // namespace kelvas::csr
