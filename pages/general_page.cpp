// SPDX-License-Identifier: Apache-2.0
// Page 1 (General): layout, captions, maximum lengths and help texts.
#include "pages/page_layout.h"

namespace kelvas {
namespace {

// One row of page 1: a field and its caption label, Lab with the field's index.
struct GeneralRow {
    // Its index numbers both the field and its label in the layout. The page part is not copied
    // there, so each row must name a field of page 1.
    FieldRef ref;
    const char* caption;
    // Copied unchanged into the layout; 0 where the row sets no length of its own. The lengths of
    // 2 for a day and 4 for a year match GeneralCheckMessage, which tests those fields once they
    // hold that many characters, so a shorter length here would keep the test from running.
    int maxLength;
    Rect field;
    Rect label;
    int helpText;  // index into the help texts below
    // The spoken name where the caption alone is ambiguous ("Mon" twice).
    const char* spokenName = nullptr;
};

// The position in this list is the number a row's helpText holds, 0 to 11. Adjacent literals join
// into one text and a comma ends it, so a lost comma would merge two texts and shift the ones
// after it. A text inserted in the middle means renumbering the rows that follow it. The list is
// built on the first call and then lives until the program ends, so the returned reference stays
// valid.
const std::vector<std::string>& GeneralHelpTexts() {
    // NOLINTBEGIN(bugprone-suspicious-missing-comma): texts split over lines.
    static const std::vector<std::string> texts = {
        // 0: Form ID
        "ID: This field contains your two character reference number for your form. This "
        "determines the file name into which your form will be saved. For example an ID of AB "
        "will store your form in TLVAB.OUR. You can use any pair of characters and numbers, so "
        "long as it constitutes a legal file name. Although this does not provide you with a "
        "limitless choice, you do have in excess of 1000 combinations which should be more than "
        "enough for most uses of KELVAS ",
        // 1: Country
        "COUNTRY: The country is that country which is the main provider of ther resources for "
        "the activity. This is not necessarily the same as the country of the owner of the "
        "platform in use. Please use the standard English country name/abbreviation as used in "
        "IOC's Country Code List. This list is available from the ORVIK WebSite or anon ftp. Use "
        "of USA and UK is perfectly acceptable, but for most other countries, please spell out "
        "the English name.",
        // 2: Originator's Ref No
        "REFERENCE NUMBER: Most data centres compile there own sequence of reports and identify "
        "these my a reference Number If you are submitting this form directly to ORVIK, it is "
        "not necessary to provide one.",
        // 3: Project Name
        "PROJECT NAME: If the Cruise is part of a Collaborative Project involving a number of "
        "institutes then enter here the the full name of the project, and the accepted acronym "
        "for the project.",
        // 4: Co-ordinating Body
        "CO-ORDINATING BODY: If the Cruise is not part of an accepted Project as defined in the "
        "preceding block then please leave blank. Otherwise please enter the name of the body "
        "that is co-ordinating the project, e.g., the funding agency (EC MAST, NSF, NATO etc) ",
        // 5: ship, call sign and type share one text
        JoinParagraphs({
            "1. SHIP/PLATFORM NAME- Please use the ship name as referred to/spelled in IOC's/"
            "NODC's ship code list, a copy of which is available from the ORVIK WebSite/anon ftp. "
            "If the name is not included on this list, please apply to ORVIK to have it included "
            "and coded ",
            "2. CALL SIGN - this is the radio call sign for the ship which helps to identify the "
            "countryin which the ship is registered",
            "3.TYPE - Please enter here whether platform is a Research Vessel, Ship of "
            "opportunity,  light vessel etc",
        }),
        // 6: Cruise Number or Name
        "CRUISE NUMBER/NAME: Enter here the code or abbreviated description attributed to this "
        "cruise.",
        // 7: Chief Scientist(s)
        "CHIEF SCIENTIST: Enter the name and address of the Chief Scientis(s) responsible for "
        "the cruise. You may enter name only if the address is referred to elsewhere in the "
        "form, eg under Responsible Laboratory, or data enquiry (page 3).",
        // 8: Responsible Laboratory/Institute
        "RESPONSIBLE LABORATORY: Enter the name/address of the organization/institute/"
        "organisation etc which is taking the lead and/or which is providing the resources for "
        "this activity. You may add an approved acronym and make use of it eleswhere on the "
        "form, for example on Page 3. Approved acronyms also provide useful keywords for searches "
        "on institutes using QUILLAN.",
        // 9: the six date fields
        "DATES: Enter like 4 Apr 1996. If you enter in any other way you are warned that this "
        "may be an error. The dates are the first and last day of the cruise, timed from the date "
        "of departure and arrival.",
        // 10: the two ports
        "PORTS: Enter the name of the port (include country if not well known) of departure at "
        "the start of the cruise and arrival at the end of the cruise.",
        // 11: Cruise Narrative
        "CRUISE NARRATIVE: Describe here as briefly as possible the objectives of the cruise. "
        "Avoid writing a book, and be frugal in the use of words. Use Keywords if possible, eg "
        "seasonal survey, fish survey, productivity investigations etc. Avoid "
        "repeatinginformation that is already available elsewhere in the form, especially at the "
        "observation level. If you want to describe additional background to certain of the "
        "observations, please use the 'description' fields on Page 3.",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    return texts;
}

// The height of one line of text, and the default height for At below, which is why it has to be
// declared first.
constexpr Length L = Twips(kLineHeightTwips);

// The position is given as fractions of the page, while width and height come as ready lengths. A
// row can therefore mix units: the start day sits at 0.18 of the width, which moves with the page,
// but is Twips(400) wide at any page size. Without a height the rectangle is one line high.
Rect At(double left, double top, Length width, Length height = L) {
    return {FracW(left), FracH(top), width, height};
}

// Rows in field order; labels stand 0.03 H above their fields.
const std::vector<GeneralRow>& GeneralRows() {
    // The order here is the order in which GeneralPageLayout adds fields and labels. Several rows
    // may share a help text: ship name, call sign and type use 5, the six date fields 9, the two
    // ports 10. The month and year rows end with a spoken name because "Mon" and "Year" each
    // appear twice; the other rows leave it out and get nullptr. The narrative is the one row with
    // a height of its own, a tenth of the page.
    static const std::vector<GeneralRow> rows = {
        {kFormId, "Form ID", 2, At(0.05, 0.05, FracW(0.05)), At(0.04, 0.02, FracW(0.15)), 0},
        {kCountry, "Country", 0, At(0.35, 0.05, FracW(0.25)), At(0.42, 0.02, FracW(0.25)), 1},
        {kOriginatorsRef, "Originator's Ref No", 0, At(0.75, 0.05, FracW(0.1)),
         At(0.7, 0.02, FracW(0.25)), 2},
        {kProjectName, "Project Name", 0, At(0.05, 0.15, FracW(0.4)), At(0.15, 0.12, FracW(0.3)),
         3},
        {kCoordinatingBody, "Co-ordinating Body", 0, At(0.55, 0.15, FracW(0.4)),
         At(0.65, 0.12, FracW(0.4)), 4},
        {kShipName, "Ship/Platform Name", 0, At(0.1, 0.25, FracW(0.3)), At(0.15, 0.22, FracW(0.25)),
         5},
        {kCallSign, "Call Sign", 0, At(0.45, 0.25, FracW(0.1)), At(0.45, 0.22, FracW(0.1)), 5},
        {kShipType, "Type of Ship/Platform", 0, At(0.65, 0.25, FracW(0.2)),
         At(0.65, 0.22, FracW(0.3)), 5},
        {kCruiseName, "Cruise Number or Name", 0, At(0.1, 0.35, FracW(0.3)),
         At(0.1, 0.32, FracW(0.3)), 6},
        {kChiefScientist, "Chief Scientist(s)", 0, At(0.6, 0.35, FracW(0.3)),
         At(0.65, 0.32, FracW(0.3)), 7},
        {kLaboratory, "Responsible Laboratory/Institute", 0, At(0.1, 0.45, FracW(0.8)),
         At(0.35, 0.42, FracW(0.4)), 8},
        {kStartDay, "START:Day", 2, At(0.18, 0.55, Twips(400)), At(0.1, 0.52, FracW(0.2)), 9},
        {kStartMonth, "Mon", 3, At(0.28, 0.55, Twips(500)), At(0.28, 0.52, FracW(0.05)), 9,
         "START:Mon"},
        {kStartYear, "Year", 4, At(0.4, 0.55, Twips(600)), At(0.4, 0.52, FracW(0.05)), 9,
         "START:Year"},
        {kEndDay, "END:Day", 2, At(0.6, 0.55, Twips(400)), At(0.55, 0.52, FracW(0.1)), 9},
        {kEndMonth, "Mon", 3, At(0.7, 0.55, Twips(500)), At(0.7, 0.52, FracW(0.05)), 9, "END:Mon"},
        {kEndYear, "Year", 4, At(0.8, 0.55, Twips(600)), At(0.8, 0.52, FracW(0.05)), 9, "END:Year"},
        {kDeparturePort, "Port of Departure", 0, At(0.2, 0.65, FracW(0.25)),
         At(0.25, 0.62, FracW(0.25)), 10},
        {kArrivalPort, "Port of Arrival", 0, At(0.6, 0.65, FracW(0.25)),
         At(0.65, 0.62, FracW(0.25)), 10},
        {kNarrative, "Cruise Narrative", 0, At(0.2, 0.75, FracW(0.6), FracH(0.1)),
         At(0.4, 0.72, FracW(0.25)), 11},
    };
    return rows;
}

}  // namespace

// Turns each row into two linked entries, a field and the label that explains it. To add a field,
// add a row with a valid helpText; nothing in this function needs to change unless the field takes
// more than one line.
const PageLayout& GeneralPageLayout() {
    // The lambda runs once, on the first call; later calls return the same finished object, which
    // callers can keep by reference. Changes to the rows or texts cannot reach it after that.
    static const PageLayout layout = [] {
        PageLayout s;
        // FormRules compares the page of a changed field with this same number to decide whether
        // the checks of page 1 apply.
        s.page = 1;
        s.caption = "Cruise Summary Report -  General - Page 1";
        s.whiteBackground = true;
        const auto& rows = GeneralRows();
        for (const GeneralRow& row : rows) {
            // One number ties the pair together: the field names its label as "Lab" with i, and
            // the label carries i as the field it belongs to. This works because page 1 has one
            // label for each field; page 2, where fields share labels, numbers the two separately.
            const int i = row.ref.index;
            // The flag is true for the narrative alone, the row that is more than one line high.
            // The spoken name falls back to the caption, so a row needs one just where its caption
            // would be ambiguous.
            s.fields.push_back({i, row.field, row.maxLength, row.ref == kNarrative,
                                row.spokenName ? row.spokenName : row.caption, "Lab", i, ""});
            // The help text is fetched with an unchecked index, so helpText must stay below the
            // size of the list. The label shows the plain caption, even where the field has a
            // different spoken name.
            s.labels.push_back({"Lab", i, row.label, row.caption, LabelRole::Help,
                                GeneralHelpTexts()[row.helpText], i});
        }
        // Centred across the page, with a quarter of the width free on either side, and reaching
        // from 0.2 to 0.5 of the height. It therefore shares its space with the rows from the ship
        // name down to the laboratory. Page 2 uses the same rectangle.
        s.helpBox = {FracW(0.25), FracH(0.2), FracW(0.5), FracH(0.3)};
        // The last value of an entry is the number of the page it leads to. Page 1 has no entry
        // for itself.
        s.pageMenus = {
            {"msq", "Location", 2}, {"Obs", "Observations", 3}, {"pag4", "TimeSeries", 4}};
        return s;
    }();
    return layout;
}

}  // namespace kelvas
