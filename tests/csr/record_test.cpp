// SPDX-License-Identifier: Apache-2.0
// From a form to a record: what lands where, what is warned about, and when
// there is no record at all.
#include "csr/record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <regex>

#include "core/cruise_form.h"
#include "core/form_schema.h"
#include "csr/form_fields.h"
#include "csr/keyword_of.h"
#include "csr/record_xml.h"

namespace kelvas::csr {
namespace {

using testing::KeywordOf;

// Takes a complete form and fixed settings, changes what a case is about, and follows it through
// BuildRecord to the record, its warnings or its refusal, and in the later tests on through
// RecordToXml to the text. Settings and GoodForm return new objects on each call, so a case can
// alter its copy without touching the next. A result may hold a refusal reason instead of a
// record, which is why the record is checked before it is dereferenced. Expected codes, labels and
// box sides follow from the values in these two functions, so a change there reaches many tests
// below.
CsrSettings Settings() {
    CsrSettings s;
    // The centre's EDMO code differs from both parties' codes, so a test can tell the record's
    // contact (1234) from its point of contact (2).
    s.centre = {"ORVIK", 1234, "Harbour Road 1", "Orvik", "24105", "DE", "c@orvik.example.org"};
    s.localIdPrefix = "ORVIK";
    s.platformClass = "31";
    s.licence = "LS";
    // Neither party has a name or country of its own: it is then named by its text, and its
    // country comes from the form. The second text holds characters that XML must escape.
    s.parties = {{.text = "Marine Institute",
                  .edmo = 2,
                  .email = "data@marine.example.org",
                  .name = {},
                  .country = {}},
                 {.text = "Ocean <Lab> & Co",
                  .edmo = 77,
                  .email = "lab@kiel.example.org",
                  .name = {},
                  .country = {}}};
    return s;
}

// Gives a record with exactly one warning, for enquiry address C. The tests that compare the whole
// list of warnings or of keywords depend on that, so an addition here needs its counterpart there.
FormFields GoodForm() {
    FormFields f;
    f.formId = "AB";
    f.country = "Germany";
    f.originatorsRef = "REF-1";
    f.project = "Seasonal survey project";
    f.ship = "Polar Star";
    f.callSign = "XYZQ";
    f.shipType = "Research Vessel";
    f.cruise = "OS-12";
    f.chiefScientist = "Head of Cruise";
    f.laboratory = "Marine Institute";
    f.start = {"6", "May", "1996"};
    f.end = {"30", "Jun", "1996"};
    f.departurePort = "Kiel";
    f.arrivalPort = "Kiel";
    f.narrative = "Seasonal survey";
    f.area = "North Sea";
    f.areaSlots.assign(kAreaSlotCount, "");
    // Slots 0 and 1 lie in the same ten-degree square, so they share one keyword; slot 5 names a
    // sea area, which gives a description and no square.
    f.areaSlots[0] = "215;236";
    f.areaSlots[1] = "215";
    f.areaSlots[2] = "146";
    f.areaSlots[5] = "IHB01a";
    // The position is the enquiry letter: A and B match parties of the settings, C matches none.
    f.enquiryAddresses = {"Marine Institute", "Ocean <Lab> & Co", "Somebody unknown", "", "", ""};
    // The leading number is the row's index from 0, while messages count from 1: index 3 is row 4.
    // Gaps are allowed.
    f.observations = {{0, "H09,H10", "20 stations", "A, B", "CTD casts"},
                      {3, "B28", "5 days", "C", ""}};
    // 5745.3N is 57 + 45.3 / 60 = 57.755 and 00830E is 8 + 30 / 60 = 8.5. The point lies west of
    // square 215, which begins at 10 E, so with that square alone it would move the box's west
    // side.
    f.timeSeries = {{0, "D01", "A", "5745.3N", "00830E", "Current meter"}};
    return f;
}

// The day passed in is fixed, so results do not depend on when the tests run.
BuildResult Build(const FormFields& f) {
    return BuildRecord(f, Settings(), {2026, 12, 22});
}

bool HasWarning(const BuildResult& r, const std::string& text) {
    return std::find(r.warnings.begin(), r.warnings.end(), text) != r.warnings.end();
}

TEST(Record, IdentificationDatesAndParties) {
    BuildResult r = Build(GoodForm());
    ASSERT_TRUE(r.record) << r.refusal;
    const CsrRecord& c = *r.record;
    // Prefix, start date as eight digits and cruise name, with the hyphen of OS-12 folded to an
    // underscore.
    EXPECT_EQ(c.fileIdentifier, "urn:SDN:CSR:LOCAL:ORVIK_19960506_OS_12");
    EXPECT_EQ(c.title, "OS-12");
    EXPECT_EQ(c.alternateTitle, "REF-1");
    EXPECT_EQ(c.abstract, "Seasonal survey");
    // The call sign goes into this description and leaves the abstract as the form has it.
    EXPECT_EQ(c.operationDescription, "Seasonal survey\nCall sign: XYZQ");
    ASSERT_TRUE(c.begin && c.end);
    EXPECT_EQ(IsoDate(*c.begin), "1996-05-06");
    EXPECT_EQ(IsoDate(*c.end), "1996-06-30");
    EXPECT_EQ(c.contact.edmo, 1234);
    EXPECT_EQ(c.pointOfContact.individualName, "Head of Cruise");
    EXPECT_EQ(c.pointOfContact.edmo, 2);
    // Marine Institute has no country in the settings, so the form's Germany supplies it.
    EXPECT_EQ(c.pointOfContact.countryCode, "DE");
    ASSERT_EQ(c.citedParties.size(), 1u);
    EXPECT_EQ(c.citedParties[0].role, "originator");
}

TEST(Record, TheIdentifierIsThePrefixTheStartDateAndTheCruiseFoldedToAscii) {
    struct Case {
        const char* prefix;
        std::optional<CalendarDate> start;
        const char* cruise;
        const char* identifier;
    };
    // Accents are folded away and a run of other characters becomes one underscore, with none left
    // at the end: "Vår & Höst <2>" gives Var_Host_2. The prefix is folded too (SDN-BE). A part
    // that folds to nothing, such as "** ++", goes together with its underscore, and so does a
    // missing start date. A start known to the month gives six digits, 199605.
    const Case cases[] = {
        {"ORVIK", CalendarDate{1996, 5, 6}, "Vår & Höst <2>", "ORVIK_19960506_Var_Host_2"},
        {"ORVIK", std::nullopt, "OS-12", "ORVIK_OS_12"},
        {"ORVIK", CalendarDate{1996, 5, 0}, " Leg 1 ", "ORVIK_199605_Leg_1"},
        {"SDN-BE", CalendarDate{2001, 12, 31}, "** ++", "SDN_BE_20011231"},
        {"ORVIK", CalendarDate{1996, 5, 6}, "\u041c\u0438\u0440 1", "ORVIK_19960506_1"},
        {"ORVIK", CalendarDate{1996, 5, 6}, "Vår\x01\x0bHöst", "ORVIK_19960506_Var_Host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(LocalIdentifier(c.prefix, c.start, c.cruise), c.identifier);
    }
    // The record: the start date read from the form.
    FormFields f = GoodForm();
    f.cruise = "Vår & Höst <2>";
    // A blank day leaves a date known to the month, hence 199605 below.
    f.start = {"", "May", "1996"};
    BuildResult r = Build(f);
    ASSERT_TRUE(r.record) << r.refusal;
    EXPECT_EQ(r.record->fileIdentifier, "urn:SDN:CSR:LOCAL:ORVIK_199605_Var_Host_2");
    EXPECT_EQ(r.record->title, "Vår & Höst <2>");
}

TEST(Record, KeywordsFromTheVocabulariesAndOneC37KeywordPerTenDegreeSquare) {
    BuildResult r = Build(GoodForm());
    ASSERT_TRUE(r.record) << r.refusal;
    std::vector<std::string> got;
    for (const Keyword& k : r.record->keywords)
        got.push_back(k.type + "=" + k.code + ":" + k.label);
    // An empty code marks a text keyword, as the project is. Slots "215;236" and "215" give one
    // keyword for 215, and the IHB area in slot 5 gives none.
    EXPECT_EQ(
        got, (std::vector<std::string>{
                 "project=:Seasonal survey project", "platform=32PZ:Polar Star",
                 "platform_class=31:research vessel", "departure_place=BSH104:Kiel",
                 "arrival_place=BSH104:Kiel", "marsden_square=215:215", "marsden_square=146:146"}));
    // The box spans every square: 146 (40-50N, 10-20W) and 215 (50-60N, 10-20E).
    ASSERT_TRUE(r.record->squaresBox);
    const Box& b = *r.record->squaresBox;
    EXPECT_EQ(b.west, -20);
    EXPECT_EQ(b.east, 20);
    EXPECT_EQ(b.south, 40);
    EXPECT_EQ(b.north, 60);
    // The form's area text comes first, then the IHB slot with its code spaced and its name added.
    EXPECT_EQ(r.record->geographicDescriptions,
              (std::vector<std::string>{"North Sea", "IHB 01a Gulf of Bothnia"}));
}

TEST(Record, OneObjectivePerCodeWithItsCountAndSponsors) {
    BuildResult r = Build(GoodForm());
    ASSERT_TRUE(r.record) << r.refusal;
    const std::vector<Objective>& o = r.record->objectives;
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].code, "H09");
    EXPECT_EQ(o[1].code, "H10");
    EXPECT_EQ(o[1].codeLabel, "CTD stations");
    // The local identifier without its urn prefix, the code, and a number; H10 is the second
    // objective here.
    EXPECT_EQ(o[1].identifier, "ORVIK_19960506_OS_12.objective.H10.2");
    EXPECT_EQ(o[1].type, "instantaneousCollection");
    EXPECT_EQ(o[1].function, "CTD casts");
    ASSERT_TRUE(o[1].count);
    EXPECT_EQ(o[1].count->quantity, "20");
    EXPECT_EQ(o[1].count->unitCode, "CSRU001");
    ASSERT_EQ(o[1].sponsors.size(), 2u);
    // The party's own name with its EDMO code, the form's words beside it.
    EXPECT_EQ(o[1].sponsors[0].organisation, "Marine Institute");
    EXPECT_EQ(o[1].sponsors[0].positionName, "Enquiry address A: Marine Institute");
    EXPECT_EQ(o[1].sponsors[1].edmo, 77);
    EXPECT_EQ(o[1].sponsors[1].role, "principalInvestigator");
    // No description: the function is the data category's name.
    EXPECT_EQ(o[2].code, "B28");
    EXPECT_EQ(o[2].codeLabel, "Acoustic reflection on marine organisms");  // no full stop
    EXPECT_EQ(o[2].function, o[2].codeLabel);
    EXPECT_EQ(o[2].count->unitCode, "CSRU002");
    // Letter C leads to an address that matches no party, so the row has no sponsor and the
    // warning below says why.
    EXPECT_TRUE(o[2].sponsors.empty());
    // A time series: a persistent view at its point.
    EXPECT_EQ(o[3].type, "persistentView");
    ASSERT_TRUE(o[3].point);
    // A point is stored with a box's sides, so its latitude is read from south and its longitude
    // from west.
    EXPECT_NEAR(o[3].point->south, 57.755, 1e-9);
    EXPECT_NEAR(o[3].point->west, 8.5, 1e-9);
    // The whole list is compared, so an unexpected extra warning fails too.
    EXPECT_EQ(r.warnings, (std::vector<std::string>{
                              "enquiry address C \"Somebody unknown\" is not among the settings' "
                              "parties; it is no sponsor"}));
}

// A row gives one objective for each code it names, however often it names
// it; the repeats are one warning a row. The texts every objective repeats
// (a description, the ship, the cruise name in the identifiers) are cut
// where no real form needs more, and said so, so that no form makes a
// record too large to handle.
TEST(Record, OneObjectivePerDistinctCodeOfARowAndBoundedRepeats) {
    FormFields f = GoodForm();
    // 99 characters, then a two-byte letter that is the 100th.
    const std::string description = std::string(99, 'd') + "\xC3\xA9" + std::string(50, 'e');
    // Repeats are found whatever the letter case or separator: six mentions here come down to
    // three codes, H10, H09 and B28, in the order of their first mention.
    f.observations = {{0, "H10,H09,h10;H10 H09,B28", "20 stations", "A", description},
                      {1, "H10", "", "A", "once"}};
    f.timeSeries = {{0, "D01/D01", "A", "5745.3N", "00830E", ""}};
    f.ship = std::string(150, 's');
    f.cruise = std::string(100, 'c');
    BuildResult r = Build(f);
    ASSERT_TRUE(r.record) << r.refusal;
    std::vector<std::string> codes;
    for (const Objective& o : r.record->objectives) codes.push_back(o.code);
    // H10 comes back as the fourth objective because repeats are dropped within a row, not across
    // rows.
    EXPECT_EQ(codes, (std::vector<std::string>{"H10", "H09", "B28", "H10", "D01"}));
    EXPECT_EQ(r.record->objectives[0].function, std::string(99, 'd') + "\xC3\xA9");
    EXPECT_EQ(r.record->objectives[3].function, "once");
    EXPECT_EQ(r.record->objectives[0].platformDescription, std::string(100, 's'));
    EXPECT_EQ(r.record->fileIdentifier, "urn:SDN:CSR:LOCAL:ORVIK_19960506_" + std::string(64, 'c'));
    EXPECT_EQ(r.record->title, f.cruise);  // written once: whole
    for (const char* warning :
         {"Observations row 1: parameter codes H10, H09 are given more than once; one objective "
          "for each code",
          "Observations row 1: the description of 150 characters is cut to its first 100 in "
          "the record",
          "Time Series row 1: parameter code D01 is given more than once; one objective for "
          "each code",
          "Ship/Platform Name of 150 characters is cut to its first 100 in the objectives' "
          "platforms"}) {
        EXPECT_TRUE(HasWarning(r, warning)) << warning;
    }
    EXPECT_FALSE(HasWarning(r, "Observations row 2"));
}

// A row needs a code to be an objective; one that says anything else is
// named in a warning, never lost unremarked. The form's rows are read as
// the commands read them, so a row without a code reaches the builder.
TEST(Record, ARowWithTextButNoCodeIsAWarning) {
    CruiseForm form;
    // Writes the form's own fields rather than FormFields, so the texts pass through
    // ReadFormFields on their way to the builder.
    auto set = [&](FieldRef field, const char* text) { form.SetText(field, text); };
    set(kCruiseName, "OS-12");
    set(kNarrative, "Seasonal survey");
    set(kLaboratory, "Marine Institute");
    set(AreaSlot(0), "215");
    set(ObservationRow(0).rp, "H10");
    set(ObservationRow(1).description, "CTD casts, code forgotten");
    set(ObservationRow(2).number, "12");
    set(ObservationRow(3).rp, " , ");
    set(ObservationRow(4).description, "\v");  // blank once made safe: nothing said
    set(TimeSeriesRow(0).latitude, "5745.3N");
    set(TimeSeriesRow(0).longitude, "00830E");
    set(TimeSeriesRow(1).enquiry, " ");
    // Blank rows, such as observation row 5 with its vertical tab and time series row 2 with a
    // blank letter, are to leave no trace; row 4's " , " is text without a code, which does count.
    const BuildResult r = Build(ReadFormFields(form));
    ASSERT_TRUE(r.record) << r.refusal;
    ASSERT_EQ(r.record->objectives.size(), 1u);
    EXPECT_EQ(r.record->objectives[0].code, "H10");
    for (const char* warning :
         {"Observations row 2: no parameter code; the row is not in the record",
          "Observations row 3: no parameter code; the row is not in the record",
          "Observations row 4: no parameter code; the row is not in the record",
          "Time Series row 1: no parameter code; the row is not in the record"}) {
        EXPECT_TRUE(HasWarning(r, warning))
            << warning << "\n got: " << ::testing::PrintToString(r.warnings);
    }
    // Rows 2, 3 and 4 of the observations and row 1 of the time series make four; a fifth would
    // come from a blank row.
    EXPECT_EQ(std::count_if(r.warnings.begin(), r.warnings.end(),
                            [](const std::string& w) {
                                return w.find("no parameter code") != std::string::npos;
                            }),
              4)
        << ::testing::PrintToString(r.warnings);
    // The time-series position without a code widens nothing: the box is
    // the square's.
    ASSERT_TRUE(r.record->squaresBox);
    // Square 215 begins at 10 E; with the position at 8.5 E counted, this would be 8.5.
    EXPECT_NEAR(r.record->squaresBox->west, 10.0, 1e-9);
}

TEST(Record, WhatCannotBeMappedIsAWarningAndTheRecordIsStillWritten) {
    struct Case {
        void (*change)(FormFields&);
        const char* warning;
    };
    // A case changes one part of the form and names the warning it must cause. Indices count from
    // 0 and warnings from 1, so areaSlots[3] is slot 4. Where a name is not found or is ambiguous,
    // the text is kept in a place that needs no code, such as a text keyword or the abstract; the
    // ship type falls back to the settings' class.
    const Case cases[] = {
        {[](FormFields& f) { f.ship = "Nautilus IX"; },
         "Ship/Platform Name \"Nautilus IX\" is not in C17; it is written as a text keyword"},
        {[](FormFields& f) { f.ship = "odin"; },
         "Ship/Platform Name \"odin\" matches 3 entries of C17 (064S, 06HL, 06U0); it is written "
         "as a text keyword (the settings' \"ships\" can settle its code)"},
        {[](FormFields& f) {
             // C38 has two ports named Husum, and the form's Germany would choose BSH4696, so the
             // country is emptied to leave the name ambiguous.
             f.country = "";
             f.departurePort = "Husum";
         },
         "Port of Departure \"Husum\" matches 2 entries of C38 (BSH4696, BSH5276); it is written "
         "as a text keyword (the settings' \"ports\" can settle its code)"},
        {[](FormFields& f) { f.arrivalPort = "Reykjavik"; },
         "Port of Arrival \"Reykjavik\" is not in C38; it is written as a text keyword"},
        {[](FormFields& f) { f.shipType = "Trawler"; },
         "Type of Ship/Platform \"Trawler\" is not in L06; the settings' platform class 31 is "
         "written instead"},
        {[](FormFields& f) { f.country = "Atlantis"; },
         "Country \"Atlantis\" is no ISO 3166 code or country name the program knows; it is "
         "named in the abstract"},
        {[](FormFields& f) {
             f.start = {"6", "Mai", "1996"};
         },
         "the START date \"6 Mai 1996\" is not a date: \"Mai\" is no month (its English name, "
         "the name's first three letters or its number)"},
        {[](FormFields& f) {
             f.end = {"30", "Jun", "96"};
         },
         "the END date \"30 Jun 96\" is not a date: the year needs four digits"},
        {[](FormFields& f) {
             // Both dates are valid here; it is their order that removes the period.
             f.end = {"1", "Jan", "1996"};
         },
         "the END date 1996-01-01 is before the START date 1996-05-06; the cruise period is left "
         "out"},
        {[](FormFields& f) { f.areaSlots[3] = "215.43"; },
         "area slot 4 \"215.43\": the digits after \".\" name no 5- or 1-degree square of 215; "
         "the 10-degree square is used"},
        {[](FormFields& f) { f.areaSlots[3] = "21.5"; },
         "area slot 4 \"21.5\" is neither a Marsden square nor an IHB area; it is left out"},
        {[](FormFields& f) { f.observations[0].codes = "H09,XYZ"; },
         "Observations row 1: parameter code \"XYZ\" is not in the parameter catalogue; no "
         "objective"},
        {[](FormFields& f) { f.observations[0].count = "120 km"; },
         "Observations row 1: No. \"120 km\" counts something no L18 unit names; no count"},
        {[](FormFields& f) { f.observations[0].enquiry = "AG"; },
         "Observations row 1: enquiry letter \"G\" is not one of A to F; it is left out"},
        {[](FormFields& f) { f.chiefScientist = ""; },
         "Chief Scientist(s) is empty; the point of contact names the laboratory only"},
        {[](FormFields& f) { f.timeSeries[0].latitude = "north"; },
         "Time Series row 1: \"north\", \"00830E\" is not a position; no point"},
        {[](FormFields& f) { f.coordinatingBody = "Nobody"; },
         "Co-ordinating Body \"Nobody\" is not among the settings' parties; it is named in the "
         "abstract"},
    };
    for (const Case& c : cases) {
        FormFields f = GoodForm();
        c.change(f);
        BuildResult r = Build(f);
        // Not fatal: the remaining cases still run, which is why the record is tested again before
        // it is used below.
        EXPECT_TRUE(r.record) << c.warning << ": " << r.refusal;
        EXPECT_TRUE(HasWarning(r, c.warning))
            << c.warning << "\n got: " << ::testing::PrintToString(r.warnings);
        if (r.record) {
            EXPECT_TRUE(UnknownCodes(*r.record).empty()) << c.warning;
        }
    }
}

TEST(Record, ShipsAndPortsFromTheSettingsFirstThenFoldedLookUps) {
    CsrSettings settings = Settings();
    // "FS Alkor" reaches the entry "Ålkor": vessel prefix and accent are ignored in the
    // comparison.
    settings.ships = {{"Meteor", "06MT"}, {"Ålkor", "06A6"}};
    settings.ports = {{"Göteborg", "BSH84"}};
    struct Case {
        const char* ship;
        const char* port;
        const char* country;
        const char* platform;  // the keywords expected
        const char* departure;
        std::size_t warnings;  // about ship or port
    };
    // The label is the vocabulary's, whatever spelling the form uses: "Goteborg" is written as
    // Gothenburg, "Lubeck" as Lübeck. An empty code, as in "platform=:Poseidon", means a text
    // keyword with the form's own words. The form's country chooses between ports of one name:
    // Husum is BSH4696 for DE, BSH5276 for Sweden, and stays text when the country is empty.
    const Case cases[] = {
        {"Meteor", "Goteborg", "Germany", "platform=06MT:Meteor",
         "departure_place=BSH84:Gothenburg", 0},
        {"R/V METEOR", "GÖTEBORG", "", "platform=06MT:Meteor", "departure_place=BSH84:Gothenburg",
         0},
        {"FS Alkor", "Gothenburg", "SE", "platform=06A6:Alkor", "departure_place=BSH84:Gothenburg",
         0},
        {"RRS Charles Darwin", "Lubeck", "Germany", "platform=74AB:Charles Darwin",
         "departure_place=BSH4659:Lübeck", 0},
        {"Polarstern", "Malmö", "Sweden", "platform=06AQ:Polarstern",
         "departure_place=BSH4805:Malmo", 0},
        {"Poseidon", "Husum", "DE", "platform=:Poseidon", "departure_place=BSH4696:Husum", 1},
        {"RV Poseidon", "Husum", "Sweden", "platform=:RV Poseidon", "departure_place=BSH5276:Husum",
         1},
        {"Nautilus IX", "Husum", "", "platform=:Nautilus IX", "departure_place=:Husum", 2},
        {"Dana", "Bergen", "Norway", "platform=:Dana", "departure_place=:Bergen", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ship) + " / " + c.port + " / " + c.country);
        FormFields f = GoodForm();
        f.ship = c.ship;
        f.departurePort = c.port;
        f.country = c.country;
        BuildResult r = BuildRecord(f, settings, {2026, 12, 22});
        ASSERT_TRUE(r.record) << r.refusal;
        EXPECT_EQ(KeywordOf(*r.record, "platform"), c.platform);
        EXPECT_EQ(KeywordOf(*r.record, "departure_place"), c.departure);
        const std::size_t warned =
            std::count_if(r.warnings.begin(), r.warnings.end(), [](const std::string& w) {
                // Other warnings, such as the one for enquiry address C, are present in these
                // results and must not count.
                return w.starts_with("Ship/Platform Name") || w.starts_with("Port of Departure");
            });
        EXPECT_EQ(warned, c.warnings) << ::testing::PrintToString(r.warnings);
        EXPECT_TRUE(UnknownCodes(*r.record).empty());
        // A ship without a code is still the platform the objectives were
        // collected on.
        EXPECT_EQ(r.record->objectives[0].platformDescription, c.ship);
    }
}

TEST(Record, PartiesCarryTheirOwnNameAndTheFormsWordsBesideIt) {
    CsrSettings settings = Settings();
    // This party and the next share an EDMO code and a name but differ in text and address, so the
    // checks show which entry a form's words were matched to.
    settings.parties.push_back({"Dr I Hansen, IMR Bergen", 545, "i.hansen@imr.example.no",
                                "Institute of Marine Research", "NO"});
    settings.parties.push_back(
        {"IMR, Bergen", 545, "data@imr.example.no", "Institute of Marine Research", ""});
    FormFields f = GoodForm();
    f.laboratory = "dr i hansen, IMR bergen";
    f.enquiryAddresses[0] = "IMR, Bergen";
    BuildResult r = BuildRecord(f, settings, {2026, 12, 22});
    ASSERT_TRUE(r.record) << r.refusal;
    const ResponsibleParty& lab = r.record->citedParties[0];
    EXPECT_EQ(lab.organisation, "Institute of Marine Research");
    EXPECT_EQ(lab.positionName, "Responsible Laboratory/Institute: dr i hansen, IMR bergen");
    EXPECT_EQ(lab.countryCode, "NO");  // the party's, not the form's Germany
    EXPECT_EQ(r.record->pointOfContact.organisation, "Institute of Marine Research");
    const ResponsibleParty& sponsor = r.record->objectives[0].sponsors[0];
    EXPECT_EQ(sponsor.organisation, "Institute of Marine Research");
    EXPECT_EQ(sponsor.positionName, "Enquiry address A: IMR, Bergen");
    // The address of the second entry: the match went by its text, not by the shared code 545.
    EXPECT_EQ(sponsor.email, "data@imr.example.no");
    // A party without a name of its own is named by its settings text, the
    // same whatever case or accents a form uses.
    f = GoodForm();
    f.laboratory = "MARINE INSTITUTE";
    r = BuildRecord(f, settings, {2026, 12, 22});
    ASSERT_TRUE(r.record) << r.refusal;
    EXPECT_EQ(r.record->citedParties[0].organisation, "Marine Institute");
    EXPECT_EQ(r.record->citedParties[0].countryCode, "DE");  // the form's Country
}

TEST(Record, TheFormsCountryByCodeNameOrAlias) {
    struct Case {
        const char* country;
        const char* code;  // of the laboratory's address; "" none
    };
    // Codes are matched in either case, and names by English name or a known alias. "Deutschland"
    // and the two letters "XX" are neither, so the laboratory's address gets no country.
    const Case cases[] = {
        {"UK", "GB"},
        {"U.K.", "GB"},
        {"United Kingdom", "GB"},
        {"Great Britain", "GB"},
        {"USA", "US"},
        {"Holland", "NL"},
        {"the Netherlands", "NL"},
        {"Russia", "RU"},
        {"DE", "DE"},
        {"de", "DE"},
        {"GERMANY ", "DE"},
        {"Côte d'Ivoire", "CI"},
        {"Ivory Coast", "CI"},
        {"Deutschland", ""},
        {"XX", ""},
        {"Atlantis", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        FormFields f = GoodForm();
        f.country = c.country;
        BuildResult r = Build(f);
        ASSERT_TRUE(r.record) << r.refusal;
        EXPECT_EQ(r.record->citedParties[0].countryCode, c.code);
        // An unresolved country must not be lost: it goes into the abstract on a line of its own,
        // and a resolved one must not appear there.
        const bool named = r.record->abstract.find("\nCountry: ") != std::string::npos;
        EXPECT_EQ(named, *c.code == '\0');
    }
}

TEST(Record, TheBoxHoldsTheSquaresAndTheTimeSeriesPoints) {
    FormFields f = GoodForm();
    // 29 N, 35 W lies south and west of the squares, so two sides of the box come from the point
    // and two from square 215.
    f.timeSeries[0].latitude = "2900.0N";
    f.timeSeries[0].longitude = "03500.0W";
    BuildResult r = Build(f);
    ASSERT_TRUE(r.record) << r.refusal;
    ASSERT_TRUE(r.record->squaresBox);
    const Box& b = *r.record->squaresBox;
    EXPECT_EQ(b.south, 29);
    EXPECT_EQ(b.west, -35);
    EXPECT_EQ(b.east, 20);
    EXPECT_EQ(b.north, 60);
    // Points alone give the box.
    f.areaSlots.assign(kAreaSlotCount, "");
    r = Build(f);
    ASSERT_TRUE(r.record) << r.refusal;
    EXPECT_EQ(r.record->squaresBox->north, 29);
    // Points between hundredths: the box, written to hundredths, still holds
    // them (10°00.1' is 10.0017°, 8°30.3' 8.505°), and the written record
    // says so.
    f.timeSeries = {{0, "D01", "A", "1000.1N", "01000.1W", ""},
                    {1, "D01", "A", "5745.3S", "00830.3E", ""}};
    r = Build(f);
    ASSERT_TRUE(r.record) << r.refusal;
    const Box& p = *r.record->squaresBox;
    // Sides are rounded outward to hundredths: -10.00167 becomes -10.01 and 8.505 becomes 8.51.
    // Rounding to the nearest would give -10.00 and leave the point outside.
    EXPECT_DOUBLE_EQ(p.west, -10.01);
    EXPECT_DOUBLE_EQ(p.east, 8.51);
    EXPECT_DOUBLE_EQ(p.south, -57.76);
    EXPECT_DOUBLE_EQ(p.north, 10.01);
    EXPECT_NE(
        RecordToXml(*r.record).find("<gmd:westBoundLongitude><gco:Decimal>-10.01</gco:Decimal>"),
        std::string::npos);
}

// The form's track: its line in the record, its box in place of the squares'.
TEST(Record, TheTracksLineAndBoxWithItsPositionsLatitudeFirst) {
    FormFields f = GoodForm();
    // The time series point at 57.755 N would stretch the box beyond the track.
    f.timeSeries.clear();
    track::Track t;
    t.summary.counts = {.read = 2, .kept = 2};
    t.summary.box = GeoBox{7.90123, 8.55432, 53.5500, 54.1801};
    t.line = {{53.55, 8.55432}, {54.1801, 7.90123}};
    BuildResult r = BuildRecord(f, Settings(), {2026, 12, 22}, &t);
    ASSERT_TRUE(r.record) << r.refusal;
    // Widened to the hundredths the record writes, so the track stays inside.
    const Box& b = *r.record->squaresBox;
    // 7.90123 goes down to 7.90 and 8.55432 up to 8.56; the squares' box, 40 to 60 N, plays no
    // part.
    EXPECT_DOUBLE_EQ(b.west, 7.90);
    EXPECT_DOUBLE_EQ(b.east, 8.56);
    EXPECT_DOUBLE_EQ(b.south, 53.55);
    EXPECT_DOUBLE_EQ(b.north, 54.19);
    // The squares still give their keywords.
    EXPECT_EQ(std::count_if(r.record->keywords.begin(), r.record->keywords.end(),
                            [](const Keyword& k) { return k.list == KeywordList::C37; }),
              2);
    const std::string xml = RecordToXml(*r.record);
    // Positions have five decimals and latitude first, the axis order of EPSG 4326.
    EXPECT_NE(xml.find("<gmd:geographicElement><gmd:EX_BoundingPolygon><gmd:polygon>"
                       "<gml:LineString gml:id=\"track\" srsName=\"urn:ogc:def:crs:EPSG::4326\">"
                       "<gml:posList srsDimension=\"2\">53.55000 8.55432 54.18010 7.90123"
                       "</gml:posList></gml:LineString></gmd:polygon></gmd:EX_BoundingPolygon>"
                       "</gmd:geographicElement>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("MultiCurve"), std::string::npos);
}

TEST(Record, ATrackAcross180IsAMultiCurveAndItsBoxCrossesToo) {
    track::Track t;
    t.summary.counts = {.read = 2, .kept = 2};
    // West is greater than east in a box that crosses 180 degrees.
    t.summary.box = GeoBox{170, -170, -11.5, -10.5};
    t.line = {{-10.5, 170}, {-11.5, 190}};  // unwrapped, as a track's line is
    BuildResult r = BuildRecord(GoodForm(), Settings(), {2026, 12, 22}, &t);
    ASSERT_TRUE(r.record) << r.refusal;
    // With the time series' point at 8.5 E the box runs east from it across
    // 180 degrees to the track's end: the shorter way round.
    const Box& b = *r.record->squaresBox;
    // From 8.5 E eastward to 170 W is 181.5 degrees; starting at 170 E and going on past 0 to 8.5
    // E would take 198.5.
    EXPECT_DOUBLE_EQ(b.west, 8.5);
    EXPECT_EQ(b.east, -170);
    const std::string xml = RecordToXml(*r.record);
    // The line is cut at 180 degrees, halfway between 170 and 190, so the latitude there is
    // halfway too: -11. That position ends the first piece as 180 and opens the second as -180,
    // and 190 is written as -170.
    EXPECT_NE(xml.find("<gml:MultiCurve gml:id=\"track\" srsName=\"urn:ogc:def:crs:EPSG::4326\">"
                       "<gml:curveMember><gml:LineString gml:id=\"track-1\"><gml:posList "
                       "srsDimension=\"2\">-10.50000 170.00000 -11.00000 180.00000</gml:posList>"
                       "</gml:LineString></gml:curveMember><gml:curveMember><gml:LineString "
                       "gml:id=\"track-2\"><gml:posList srsDimension=\"2\">-11.00000 -180.00000 "
                       "-11.50000 -170.00000</gml:posList></gml:LineString></gml:curveMember>"
                       "</gml:MultiCurve>"),
              std::string::npos)
        << xml;
}

TEST(Record, ALongTrackIsSimplifiedToAThousandPositions) {
    track::Track t;
    t.summary.counts = {.read = 20000, .kept = 20000};
    t.summary.box = GeoBox{0, 40, 49.9, 50.1};
    // A zigzag: neighbours differ by 0.2 degrees of latitude and 0.002 of longitude, up to 39.998.
    // No three neighbours lie on a straight line, so leaving out points that are in line would not
    // bring the track under the limit.
    for (int i = 0; i < 20000; ++i) t.line.push_back({50 + (i % 2 ? 0.1 : -0.1), i * 0.002});
    BuildResult r = BuildRecord(GoodForm(), Settings(), {2026, 12, 22}, &t);
    ASSERT_TRUE(r.record) << r.refusal;
    std::size_t positions = 0;
    for (const auto& piece : r.record->trackLine) positions += piece.size();
    EXPECT_LE(positions, kMaxTrackPositions);
    EXPECT_GE(positions, 2U);
    // A track with no fix kept has no line, and the squares give the box.
    track::Track empty;
    // The pointer is given but the track is empty, which must act like no track at all.
    r = BuildRecord(GoodForm(), Settings(), {2026, 12, 22}, &empty);
    ASSERT_TRUE(r.record) << r.refusal;
    EXPECT_TRUE(r.record->trackLine.empty());
    EXPECT_EQ(r.record->squaresBox->north, 60);
}

TEST(Record, RefusedWithItsReasonWhereTheProfileNeedsWhatTheFormLacks) {
    struct Case {
        void (*change)(FormFields&);
        const char* refusal;
    };
    // A case takes away one necessity and expects that reason alone. Clearing the latitude is
    // enough to lose the time series position; its longitude stays.
    const Case cases[] = {
        {[](FormFields& f) { f.cruise = " "; },
         "the record needs a title and Cruise Number or Name is empty"},
        {[](FormFields& f) { f.narrative = ""; },
         "the record needs an abstract and Cruise Narrative is empty"},
        {[](FormFields& f) { f.laboratory = "Unknown Lab"; },
         "the record needs a point of contact with an EDMO code and \"Unknown Lab\" (Responsible "
         "Laboratory/Institute) is not among the settings' parties"},
        {[](FormFields& f) {
             f.areaSlots.assign(kAreaSlotCount, "");
             f.timeSeries[0].latitude = "";
         },
         "the record needs a bounding box and the form has no Marsden square, no fixed position "
         "and no time series position"},
    };
    for (const Case& c : cases) {
        FormFields f = GoodForm();
        c.change(f);
        BuildResult r = Build(f);
        EXPECT_FALSE(r.record) << c.refusal;
        EXPECT_EQ(r.refusal, c.refusal);
    }
    // A fixed position alone gives the box.
    FormFields f = GoodForm();
    f.areaSlots.assign(kAreaSlotCount, "");
    f.fixedLatitude = "5400N";
    f.fixedLongitude = "00700E";
    BuildResult r = Build(f);
    ASSERT_TRUE(r.record) << r.refusal;
    ASSERT_TRUE(r.record->fixedPosition);
    EXPECT_EQ(r.record->fixedPosition->north, 54);
    EXPECT_EQ(r.record->fixedPosition->east, 7);
}

// An element with nothing in it, or with blanks only: <x></x>, <x a="1"> </x>.
const std::regex kEmptyElement(R"(<([A-Za-z:]+)(\s[^>]*)?>\s*</\1>)");

TEST(Record, ATextBlankOnceMadeSafeIsMissing) {
    // Each field in turn holds only control characters, a line feed or
    // blanks: the record leaves the element out, or is refused, but never
    // writes an empty element.
    const char* blanks[] = {"\x0b", "\n", "\r\n", " \t\x01 ", "\xc2\xa0"};
    // Pointers to members let one loop blank the fields in turn: 14 fields with five blank texts
    // make 70 forms.
    std::vector<std::string FormFields::*> fields = {
        &FormFields::originatorsRef, &FormFields::project,        &FormFields::coordinatingBody,
        &FormFields::ship,           &FormFields::callSign,       &FormFields::shipType,
        &FormFields::cruise,         &FormFields::chiefScientist, &FormFields::laboratory,
        &FormFields::departurePort,  &FormFields::arrivalPort,    &FormFields::narrative,
        &FormFields::area,           &FormFields::country};
    for (const char* blank : blanks) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(::testing::Message()
                         << "field " << i << " = " << ::testing::PrintToString(blank));
            FormFields f = GoodForm();
            f.*fields[i] = blank;
            // Blank in every round, next to the field in turn, since row texts and addresses are
            // not members the list can point to.
            f.observations[0].description = blank;
            f.timeSeries[0].description = blank;
            f.enquiryAddresses[0] = blank;
            BuildResult r = Build(f);
            // Blanking the cruise, narrative or laboratory ends in a refusal, which must give its
            // reason; there is then no XML to look at.
            if (!r.record) {
                EXPECT_NE(r.refusal, "");
                continue;
            }
            const std::string xml = RecordToXml(*r.record);
            // The match points into xml, so the text must be a named variable that outlives it.
            std::smatch empty;
            EXPECT_FALSE(std::regex_search(xml, empty, kEmptyElement)) << empty.str();
        }
    }
    FormFields f = GoodForm();
    f.cruise = "\x0b";
    f.narrative = "\n";
    // Both reasons are reported together, joined by "; ", rather than the first alone.
    EXPECT_EQ(Build(f).refusal,
              "the record needs a title and Cruise Number or Name is empty; the record needs an "
              "abstract and Cruise Narrative is empty");
    f = GoodForm();
    f.laboratory = "\x0c";
    EXPECT_EQ(Build(f).refusal,
              "the record needs a point of contact with an EDMO code and Responsible "
              "Laboratory/Institute is empty");
}

TEST(Record, EveryCodeWrittenIsCheckedAgainstTheTables) {
    BuildResult r = Build(GoodForm());
    ASSERT_TRUE(r.record);
    // A copy, so that bad codes can be added after the builder's record has passed the check.
    CsrRecord c = *r.record;
    EXPECT_TRUE(UnknownCodes(c).empty());
    c.keywords.push_back({KeywordList::C37, "marsden_square", "289", "289"});
    c.keywords.push_back({KeywordList::C17, "platform", "NOPE", "x"});
    c.licenceCode = "ZZ";
    c.objectives[0].count->unitCode = "CSRU999";
    // The order is that of the check, licence, then keywords, then objectives, not the order of
    // the changes above.
    EXPECT_EQ(UnknownCodes(c),
              (std::vector<std::string>{"L08 code \"ZZ\" is not in the program's tables",
                                        "C37 code \"289\" is not in the program's tables",
                                        "C17 code \"NOPE\" is not in the program's tables",
                                        "L18 code \"CSRU999\" is not in the program's tables"}));
}

TEST(RecordXml, TextsAreEscapedAndCleanedOfWhatXmlCannotHold) {
    FormFields f = GoodForm();
    f.narrative = "Depth < 200 m & \"calm\"\x01 <script>\xff";
    BuildResult r = Build(f);
    ASSERT_TRUE(r.record);
    const std::string xml = RecordToXml(*r.record);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    // The control character becomes a blank, which with the blank after it makes two; the byte FF,
    // which is no UTF-8, becomes U+FFFD, the bytes EF BF BD.
    EXPECT_NE(xml.find("Depth &lt; 200 m &amp; &quot;calm&quot;  &lt;script&gt;\xEF\xBF\xBD"),
              std::string::npos);
    EXPECT_NE(xml.find(">Ocean &lt;Lab&gt; &amp; Co</sdn:SDN_EDMOCode>"), std::string::npos);
    EXPECT_NE(
        xml.find("<gmd:positionName><gco:CharacterString>Enquiry address B: Ocean &lt;Lab&gt; "
                 "&amp; Co</gco:CharacterString></gmd:positionName>"),
        std::string::npos);
    EXPECT_EQ(xml.find("<script>"), std::string::npos);
    EXPECT_EQ(xml.find('\x01'), std::string::npos);
    EXPECT_NE(xml.find("<gco:Decimal>-20.00</gco:Decimal>"), std::string::npos);
    EXPECT_NE(xml.find("codeListValue=\"215\""), std::string::npos);
    EXPECT_NE(xml.find("<gml:beginPosition>1996-05-06</gml:beginPosition>"), std::string::npos);
}

// An address that sponsors many objectives is written whole once and
// referred to after that, so that the rows of a form cannot multiply it.
TEST(RecordXml, ASponsorIsWrittenOnceAndReferredToAfterThat) {
    // Letter A is used by H09, H10 and B28, which makes one whole party and two references; B is
    // used once and needs none.
    FormFields f = GoodForm();
    f.observations = {{0, "H09,H10", "", "A", ""}, {1, "B28", "", "AB", ""}};
    // Its row also names A and would add a third reference.
    f.timeSeries.clear();
    BuildResult r = Build(f);
    ASSERT_TRUE(r.record);
    const std::string xml = RecordToXml(*r.record);
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<gmi:sponsor>"), 2u);  // A, then B, each whole once
    EXPECT_EQ(count("<gmd:CI_ResponsibleParty id=\"sponsor.1\">"), 1u);
    EXPECT_EQ(count("<gmd:CI_ResponsibleParty id=\"sponsor.2\">"), 1u);
    EXPECT_EQ(count("<gmi:sponsor xlink:href=\"#sponsor.1\"/>"), 2u);
    EXPECT_EQ(count("Enquiry address A: Marine Institute"), 1u);
    // The first of them stands before any reference to it.
    EXPECT_LT(xml.find("id=\"sponsor.1\""), xml.find("#sponsor.1"));
}

// The one-line record copies the pieces it wrote before; it must hold what
// the indented record, written afresh element by element, holds, in its
// order, on the first record of a run and on later ones alike.
TEST(RecordXml, OneLineRecordsAreTheIndentedOnesWithoutTheLayout) {
    // Removes a line break and its indentation between two tags; a line feed inside a text stays,
    // because it is not enclosed by > and <.
    auto withoutLayout = [](const std::string& xml) {
        return std::regex_replace(xml, std::regex(">\n *<"), "><");
    };
    FormFields f = GoodForm();
    // The added row names A and B again, so references to earlier sponsors are among the pieces
    // compared.
    f.observations.push_back({5, "H71,D01", "3 days", "AB", "moorings"});
    BuildResult r = Build(f);
    ASSERT_TRUE(r.record);
    const std::string first = RecordToXml(*r.record);
    EXPECT_EQ(withoutLayout(first), withoutLayout(RecordToXml(*r.record, XmlLayout::Indented)));
    // Writing the same record a second time must give the same bytes, whatever was kept from the
    // first.
    EXPECT_EQ(RecordToXml(*r.record), first);
    FormFields other = GoodForm();
    // The cruise name is part of the identifiers, so a piece wrongly carried over from the first
    // record would show.
    other.cruise = "OS-13";
    BuildResult r2 = Build(other);
    ASSERT_TRUE(r2.record);
    EXPECT_EQ(withoutLayout(RecordToXml(*r2.record)),
              withoutLayout(RecordToXml(*r2.record, XmlLayout::Indented)));
}

TEST(RecordXml, TheCruisePeriodIsDatesWithTheLastDayIncluded) {
    struct Case {
        FormDate start, end;
        std::vector<std::string> present, absent;
    };
    // The last day counts in full, so its event is at 23:59:59. An event needs a day: in the third
    // case the start has one and the end does not, so just the start gets a time.
    const Case cases[] = {
        // One day: a period of that day, events at its beginning and end.
        {{"6", "May", "1996"},
         {"6", "May", "1996"},
         {"<gml:beginPosition>1996-05-06</gml:beginPosition>",
          "<gml:endPosition>1996-05-06</gml:endPosition>",
          "<gco:DateTime>1996-05-06T00:00:00Z</gco:DateTime>",
          "<gco:DateTime>1996-05-06T23:59:59Z</gco:DateTime>", "xlink:href=\"#cruise-start\""},
         {}},
        // Months: the period says so, and no event gets a made-up day.
        {{"", "May", "1996"},
         {"", "Jun", "1996"},
         {"<gml:beginPosition>1996-05</gml:beginPosition>",
          "<gml:endPosition>1996-06</gml:endPosition>", "gco:nilReason=\"unknown\""},
         {"<gco:DateTime>", "#cruise-start"}},
        {{"6", "May", "1996"},
         {"", "May", "1996"},
         {"<gml:beginPosition>1996-05-06</gml:beginPosition>",
          "<gml:endPosition>1996-05</gml:endPosition>",
          "<gco:DateTime>1996-05-06T00:00:00Z</gco:DateTime>"},
         {"T23:59:59Z"}},
    };
    for (const Case& c : cases) {
        FormFields f = GoodForm();
        f.start = c.start;
        f.end = c.end;
        BuildResult r = Build(f);
        ASSERT_TRUE(r.record) << r.refusal;
        const std::string xml = RecordToXml(*r.record);
        for (const std::string& text : c.present)
            EXPECT_NE(xml.find(text), std::string::npos) << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(xml.find(text), std::string::npos) << text;
    }
}

TEST(RecordXml, DecimalsArePointsUnderACommaLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the text the pointer leads to, so it is copied.
    const std::string saved = old != nullptr ? old : "C";
    // Null means the locale could not be set; nothing has changed then, and the test can skip
    // without restoring.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (tools/setup.sh makes it)";
    }
    FormFields f = GoodForm();
    f.fixedLatitude = "54.5N";
    f.fixedLongitude = "7.25W";
    // Both reading "54.5N" and writing the decimals happen under the comma locale.
    BuildResult r = Build(f);
    // No assertion yet: a fatal one would return before the locale is restored and leave the comma
    // locale to the tests after this.
    const std::string xml = r.record ? RecordToXml(*r.record) : "";
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(r.record) << r.refusal;
    EXPECT_NE(xml.find("<gco:Decimal>-20.00</gco:Decimal>"), std::string::npos);
    EXPECT_NE(xml.find("<gco:Decimal>54.50</gco:Decimal>"), std::string::npos);
    EXPECT_NE(xml.find("<gco:Decimal>-7.25</gco:Decimal>"), std::string::npos);
    const std::regex comma(R"(<gco:Decimal>[^<]*,)");
    EXPECT_FALSE(std::regex_search(xml, comma));
}

}  // namespace
}  // namespace kelvas::csr
