// SPDX-License-Identifier: Apache-2.0
// The printed report's layout: which fields go on which line at which column.
#include "core/report.h"

#include <array>

#include "core/text.h"

namespace kelvas {
namespace {

// Turns a cruise form into a printable report in two stages. BuildReport runs the section
// functions in order over one ReportBuilder, which appends tab stops and text pieces without
// measuring them. PlaceReport then walks those items, resolves the tabs against the characters
// already placed and breaks a line where a tab lies behind them. ReportAsText pads the placed runs
// with blanks.
constexpr int kIndent = 5;
// Captions are 17 characters, so values begin here.
constexpr int kValueColumn = 22;
constexpr int kCallSignColumn = 50;
constexpr std::size_t kPieceLength = 70;
// With the piece length this caps a long text at 15 x 70 = 1050 characters; the rest is not
// printed.
constexpr std::size_t kMaxPieces = 15;

struct CaptionedField {
    const char* caption;
    FieldRef field;
};

// The captioned lines are split in two lists because the ship line between them carries a second
// value, the call sign.
constexpr std::array kLinesBeforeShip = {
    CaptionedField{"ID...............", kFormId},
    CaptionedField{"Country..........", kCountry},
    CaptionedField{"Ref Number.......", kOriginatorsRef},
    CaptionedField{"Project..........", kProjectName},
    CaptionedField{"Coordinator......", kCoordinatingBody},
};

constexpr std::array kLinesAfterShip = {
    CaptionedField{"Cruise...........", kCruiseName},
    CaptionedField{"Chief Scientist..", kChiefScientist},
    CaptionedField{"Laboratory.......", kLaboratory},
};

constexpr std::array kEnquiryLines = {
    CaptionedField{"Enquiry A........", EnquiryAddress(0)},
    CaptionedField{"Enquiry B........", EnquiryAddress(1)},
    CaptionedField{"Enquiry C........", EnquiryAddress(2)},
    CaptionedField{"Enquiry D........", EnquiryAddress(3)},
    CaptionedField{"Enquiry E........", EnquiryAddress(4)},
    CaptionedField{"Enquiry F........", EnquiryAddress(5)},
};
// If the number of enquiry addresses changes, the build stops here until the list matches it.
static_assert(kEnquiryLines.size() == kEnquiryAddressCount);

struct HeaderColumn {
    int tab;
    const char* text;
};

constexpr std::array kPage3Header = {HeaderColumn{5, "Code"}, HeaderColumn{10, "Number"},
                                     HeaderColumn{17, "Enquiry"}, HeaderColumn{25, "Description"}};
// "Enquiry" fills columns 10 to 16 and leaves the position at 17, exactly the next stop; one more
// letter would break the header onto a second line.
constexpr std::array kPage4Header = {HeaderColumn{5, "Code"}, HeaderColumn{10, "Enquiry"},
                                     HeaderColumn{17, "Lat"}, HeaderColumn{25, "Long"},
                                     HeaderColumn{35, "Description"}};

// A field's text as it is printed: one line, so that a narrative typed in
// several lines cannot break the column layout. Other control characters
// would move a printer's position unpredictably, so they become blanks too.
std::string Printable(std::string_view text) {
    // Line breaks go first: the loop below would turn the two characters of a CR LF into two
    // blanks instead of one.
    std::string out = LineBreaksToBlanks(text);
    for (char& c : out) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and would
        // pass the test for control characters, so the comparison is made unsigned.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    return out;
}

// Collects the report line by line. It keeps only a reference to the form, which must outlive it,
// and the sections read form texts through Field, so control characters never reach the layout.
class ReportBuilder {
  public:
    explicit ReportBuilder(const CruiseForm& form) : form_(form) {}

    std::string Field(FieldRef field) const { return Printable(form_.Text(field)); }

    // The reference points into the report's vector and may dangle once another line is added, so
    // a caller finishes its line first.
    ReportLine& NewLine() { return report_.emplace_back(); }
    void EmptyLine() { NewLine(); }
    void Line(std::string text) { NewLine().items.push_back({0, std::move(text)}); }

    // Tab 5, the caption, then the value. The value gets its own tab stop at
    // the column the caption ends on: in columns nothing moves, and on a
    // printer with glyphs of different widths the values still line up.
    ReportLine& Captioned(const char* caption, std::string value) {
        ReportLine& line = NewLine();
        line.items.push_back({kIndent, {}});
        line.items.push_back({0, caption});
        // The indent of 5 plus 17 caption characters leaves the position at 22, this very stop. A
        // longer caption would pass it and push the value onto a new output line.
        line.items.push_back({kValueColumn, {}});
        line.items.push_back({0, std::move(value)});
        return line;
    }

    // Pieces of 70 characters, each on its own line at Tab 5; at most 15.
    void LongText(FieldRef field) {
        const std::string text = Field(field);
        for (std::size_t k = 0; k < kMaxPieces; ++k) {
            // A text of 150 characters gives pieces of 70, 70 and 10, and the empty fourth ends
            // the loop. An empty field adds no line at all.
            std::string piece = MidChars(text, k * kPieceLength, kPieceLength);
            if (piece.empty()) break;
            ReportLine& line = NewLine();
            line.items.push_back({kIndent, {}});
            line.items.push_back({0, std::move(piece)});
        }
    }

    template <std::size_t N>
    void Header(const std::array<HeaderColumn, N>& columns) {
        ReportLine& line = NewLine();
        for (const HeaderColumn& c : columns) {
            line.items.push_back({c.tab, {}});
            line.items.push_back({0, c.text});
        }
    }

    // Moves the report out, so it is the last call on a builder.
    Report Take() { return std::move(report_); }

  private:
    const CruiseForm& form_;
    Report report_;
};

void AddSectionA(ReportBuilder& b) {
    b.Line("A.                            General Cruise Information");
    for (const CaptionedField& c : kLinesBeforeShip) b.Captioned(c.caption, b.Field(c.field));
    ReportLine& ship = b.Captioned("Ship.............", b.Field(kShipName));
    // A ship name starts at column 22, so 28 characters fit before this stop; with 29 the call
    // sign moves to a new output line.
    ship.items.push_back({kCallSignColumn, {}});
    ship.items.push_back({0, "Call sign: "});
    ship.items.push_back({0, b.Field(kCallSign)});
    for (const CaptionedField& c : kLinesAfterShip) b.Captioned(c.caption, b.Field(c.field));
    b.Captioned("From.............", b.Field(kStartDay) + " " + b.Field(kStartMonth) + " " +
                                         b.Field(kStartYear) + " to " + b.Field(kEndDay) + " " +
                                         b.Field(kEndMonth) + " " + b.Field(kEndYear));
    b.Captioned("Departure from...",
                b.Field(kDeparturePort) + "   Arrival at: " + b.Field(kArrivalPort));
    b.LongText(kNarrative);
    b.EmptyLine();

    b.Captioned("Track Chart?.....", b.Field(kTrackChart));
    b.Captioned("Area of cruise...", b.Field(kGeographicArea));
    b.Captioned("Fixed station....", b.Field(kFixedLatitude) + " " + b.Field(kFixedLongitude));
    std::string areas;
    // An empty slot still adds its blank, so the slots "A", "" and "B" print as "A", two blanks,
    // "B" and a closing blank.
    for (int j = 0; j < kAreaSlotCount; ++j) areas += b.Field(AreaSlot(j)) + " ";
    b.Captioned("Marsden Squares..", areas);
    for (const CaptionedField& c : kEnquiryLines) b.Captioned(c.caption, b.Field(c.field));
}

void AddSectionB(ReportBuilder& b) {
    b.Line("B.                           Station/Ship Observations");
    b.EmptyLine();
    b.Header(kPage3Header);
    b.EmptyLine();
    for (int r = 0; r < kObservationRowCount; ++r) {
        const ObservationRowFields row = ObservationRow(r);
        const std::string rp = b.Field(row.rp);
        // An empty rp drops the whole row, its description included, even if other fields are
        // filled.
        if (rp.empty()) continue;
        ReportLine& line = b.NewLine();
        line.items = {{5, {}},  {0, rp},
                      {10, {}}, {0, b.Field(row.number)},
                      {20, {}}, {0, b.Field(row.enquiry)}};
        b.LongText(row.description);
    }
}

void AddSectionC(ReportBuilder& b) {
    // The heading waits for the first row that prints, so a form without such rows ends after
    // section B.
    bool headed = false;
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        const TimeSeriesRowFields row = TimeSeriesRow(r);
        const std::string rp = b.Field(row.rp);
        if (rp.empty()) continue;
        if (!headed) {
            b.EmptyLine();
            b.Line("C.                            Time Series Observations");
            b.EmptyLine();
            b.Header(kPage4Header);
            headed = true;
        }
        ReportLine& line = b.NewLine();
        // The stops leave room for 7, 5 and 8 characters before the next one; a latitude of 9
        // would send the longitude to a new output line.
        line.items = {{5, {}},  {0, rp},
                      {12, {}}, {0, b.Field(row.enquiry)},
                      {17, {}}, {0, b.Field(row.latitude)},
                      {25, {}}, {0, b.Field(row.longitude)}};
        b.LongText(row.description);
    }
}

}  // namespace

Report BuildReport(const CruiseForm& form) {
    ReportBuilder b(form);
    b.Line("                               Cruise Summary Report ");
    b.EmptyLine();
    AddSectionA(b);
    b.EmptyLine();
    AddSectionB(b);
    AddSectionC(b);
    return b.Take();
}

std::vector<PlacedLine> PlaceReport(const Report& report) {
    std::vector<PlacedLine> placed;
    for (const ReportLine& line : report) {
        // Made before any item is seen, so a report line without items still yields an empty
        // output line.
        PlacedLine* out = &placed.emplace_back();
        int position = 1;  // the column the next character goes to
        bool runOpen = false;
        for (const ReportItem& item : line.items) {
            if (item.tab > 0) {
                // A position equal to the stop stays on the line, as after a 17-character caption.
                // When a line is added, the pointer is taken anew because the vector may have
                // moved its elements.
                if (position > item.tab) {
                    out = &placed.emplace_back();
                }
                position = item.tab;
                out->runs.push_back({position, {}});
                runOpen = true;
                continue;
            }
            // Only text ahead of the first tab, such as a section title, gets here; it starts at
            // column 1.
            if (!runOpen) {
                out->runs.push_back({position, {}});
                runOpen = true;
            }
            out->runs.back().text += item.text;
            // Counted in characters, not bytes, so a two-byte UTF-8 letter advances one column.
            position += static_cast<int>(CharCount(item.text));
        }
    }
    return placed;
}

std::vector<std::string> ReportAsText(const Report& report) {
    std::vector<std::string> lines;
    for (const PlacedLine& placed : PlaceReport(report)) {
        std::string text;
        std::size_t width = 0;
        for (const PlacedText& run : placed.runs) {
            const std::size_t column = static_cast<std::size_t>(run.column);
            // With 10 characters written and a run at column 22, 11 blanks bring the width to 21.
            // A run that follows directly needs none, and none starts behind the width, since
            // PlaceReport has broken the line there.
            if (width + 1 < column) {
                text.append(column - 1 - width, ' ');
                width = column - 1;
            }
            text += run.text;
            width += CharCount(run.text);
        }
        lines.push_back(std::move(text));
    }
    return lines;
}

}  // namespace kelvas
