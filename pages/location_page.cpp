// SPDX-License-Identifier: Apache-2.0
// Page 2 (Location): layout, captions, help texts, the IHB list and the menu.
#include "pages/location_page.h"

namespace kelvas {
namespace {

// Describes page 2 as data: the positions, captions and help texts of its fields and labels, then
// the extra list and menu entries that the common page layout does not hold. LocationPageLayout
// and LocationPageExtrasLayout each build their object on the first call and return the same one
// from then on, so neither depends on the other or on any order of calls. The helpers below turn
// page fractions into rectangles for both fields and labels.
constexpr Length L = Twips(kLineHeightTwips);

Rect At(double left, double top, Length width, Length height = L) {
    return {FracW(left), FracH(top), width, height};
}

// For labels: width and height both come from FitCaption rather than from a fraction, so a longer
// caption needs no new numbers here.
Rect FitAt(double left, double top) {
    return At(left, top, FitCaption(), FitCaption());
}

// The pieces join with nothing between them, so the blank between two words has to stand inside
// one of the pieces, at its end or its start.
const char* const kTrackChartHelp =
    "Enter <Y> if a printed track chart accompanies submission"
    " of this Form. Submission may be by snail mail to your"
    " data centre or in electronic form in a standard image"
    " format. Please ensure that the track chart contains "
    "identification relating it to this form.";

const char* const kGeographicAreaHelp =
    "Enter description of geographic area using standard "
    "terminology, e.g. North Sea, Baltic Sea, North Pacific, "
    "Sea of Japan etc.";

const char* const kFixedPositionHelp =
    "Required here is latitude and longitude of a Fixed Station if you are"
    " is reporting observations collected from a fixed platform"
    " such as a light vessel, weather ship, or permanent buoy";

// Some pieces meet without a blank ("from whichobservations"); that is the
// text users know, kept as it is.
const char* const kAreaSlotsHelp =
    "Enter here the Marsden Square(s) and/or IHB Areas from which"
    "observations have been collected during your cruise."
    "\r\n\r\n"
    "MARSDEN SQUARES:"
    "These squares may be obtained from the available maps "
    "by clicking on <Marsden Sq>. You may choose 10 degree,"
    "5 degree or 1 degree squares. As a rule of thumb choose "
    "10 degree squares for open ocean cruises and 1 degree squares "
    "for localised coastal cruises. The square values can be transferred "
    "from the maps by clicking on right (10 degree), left (5 degree), and "
    "shift + either mouse button (1 degree)."
    "\r\n\r\n"
    "Square Construction - 215;436:"
    "\r\n\r\n"
    "215 is the 10 degree square, 4 is the 5 degree square "
    "and 36 is the 1 degree square. If you are unfamilar "
    "with Marsden Squares, please investigate their properties "
    "on the maps"
    "\r\n\r\n"
    "IHB Areas:"
    "\r\n"
    "- International Hydrographic Bureau Areas - A list of these is available by clicking on "
    "IHB Areas/Marsden Squares. The appropriate area number can be transferred to the form (page "
    "2) "
    "by clicking on the desired area. The entry is preceded by IHB. The IHB areas "
    "are published in IHB Special Publications No 23, 1953.";

}  // namespace

// Fields and labels are numbered separately here, since several fields share a label: both
// fixed-position fields name label 2 and all area slots name label 3. A field's label number must
// match an entry in the labels list below.
const PageLayout& LocationPageLayout() {
    static const PageLayout layout = [] {
        PageLayout s;
        s.page = 2;
        s.caption = "Cruise Summary Report - Location - Page 2";
        s.fields = {
            {kTrackChart.index, At(0.6, 0.03, FracW(0.03)), 1, false,
             "Is there an accompanying track chart (Y/N)?", "Lab", 0, ""},
            {kGeographicArea.index, At(0.15, 0.15, FracW(0.7)), 0, false, "Geographic Area", "Lab",
             1, ""},
            {kFixedLatitude.index, At(0.35, 0.3, FracW(0.1)), 0, false, "Fixed Position Latitude",
             "Lab", 2, kWidestLatitude},
            {kFixedLongitude.index, At(0.5, 0.3, FracW(0.1)), 0, false, "Fixed Position Longitude",
             "Lab", 2, kWidestLongitude},
        };
        // Two columns of area slots: the first half of the list down the
        // left, the second half down the right; they are named in that order.
        constexpr int kSlotsPerColumn = kAreaSlotCount / 2;
        // The slot number runs on from the first column to the second: with j = 0 the second
        // column starts at slot kSlotsPerColumn. As the count is halved in whole numbers,
        // kAreaSlotCount must be even for each slot to get a field.
        for (int column = 0; column < 2; ++column) {
            for (int j = 0; j < kSlotsPerColumn; ++j) {
                const int slot = column * kSlotsPerColumn + j;
                // Rows are 0.04 of the height apart, the first at 0.49, which leaves room for the
                // shared label at 0.4.
                const double top = 0.45 + 0.04 * (j + 1);
                // Slots count from 0 but are named from 1, so slot 0 is "Area 1".
                s.fields.push_back({AreaSlot(slot).index,
                                    At(column == 0 ? 0.35 : 0.55, top, FracW(0.1)), 0, false,
                                    "Area " + std::to_string(slot + 1), "Lab", 3, kWidestSquare});
            }
        }
        // The last value is the field a label belongs to. A shared label can name just one, so it
        // takes the first of its group: the latitude for label 2, slot 0 for label 3.
        s.labels = {
            {"Lab", 0, FitAt(0.1, 0.03), "Is there an accompanying track chart (Y/N)?",
             LabelRole::Help, kTrackChartHelp, kTrackChart.index},
            {"Lab", 1, FitAt(0.4, 0.1), "Geographic Area", LabelRole::Help, kGeographicAreaHelp,
             kGeographicArea.index},
            {"Lab", 2, FitAt(0.3, 0.25), "Fixed Position (Latitude, Longitude)", LabelRole::Help,
             kFixedPositionHelp, kFixedLatitude.index},
            {"Lab", 3, FitAt(0.33, 0.4), "Marsden Squares and/or IHB Areas", LabelRole::Help,
             kAreaSlotsHelp, AreaSlot(0).index},
        };
        s.helpBox = {FracW(0.25), FracH(0.2), FracW(0.5), FracH(0.3)};
        // The other three pages with their numbers; page 2 itself is left out.
        s.pageMenus = {
            {"Gen", "General", 1}, {"Obs", "Observations", 3}, {"pag4", "TimeSeries", 4}};
        return s;
    }();
    return layout;
}

// The list rectangle leaves an eighth of the width free on each side and runs from 0.1 to 0.8 of
// the height, across the area slots. Courier gives every character the same width, so columns made
// with blanks line up.
const LocationPageExtras& LocationPageExtrasLayout() {
    static const LocationPageExtras extras = {
        {"ihb", {FracW(0.125), FracH(0.1), FracW(0.75), FracH(0.7)}, "Courier", 9.75},
        {"msq", "IHB Areas/Marsden Squares"},
        {"CmdIHB", "IHB Areas"},
        {"Natl", "North Atlantic"},
    };
    return extras;
}

}  // namespace kelvas
