// SPDX-License-Identifier: Apache-2.0
#pragma once
// The data that describes a page window: where each control stands, its
// caption, maximum length and help text, and the menus to the other pages.
// The windows in ui/ are built from these tables; nothing here knows Qt.

#include <string>
#include <vector>

#include "core/cruise_form.h"

namespace kelvas {

// A position or size in twips as a sum of parts: fractions of the window's
// outer width W and height H, the window's own left margin on the screen L
// (page 3 places its fields with it), and fixed twips. `fit` means "sized to
// the caption", which the window works out from the font.
struct Length {
    double w = 0;
    double h = 0;
    double l = 0;
    double twips = 0;
    bool fit = false;

    // `twipsScale` grows the fixed part with the font; the fractions of the
    // window stay what they are.
    double Resolve(double W, double H, double L, double twipsScale = 1) const {
        return w * W + h * H + l * L + twips * twipsScale;
    }
    Length operator+(const Length& o) const { return {w + o.w, h + o.h, l + o.l, twips + o.twips}; }
    Length operator-(const Length& o) const { return {w - o.w, h - o.h, l - o.l, twips - o.twips}; }
};

constexpr Length FracW(double f) {
    return {f, 0, 0, 0};
}
constexpr Length FracH(double f) {
    return {0, f, 0, 0};
}
constexpr Length Twips(double t) {
    return {0, 0, 0, t};
}
constexpr Length LeftMargin() {
    return {0, 0, 1, 0};
}
constexpr Length FitCaption() {
    return {0, 0, 0, 0, true};
}

// The widest entries of the fields of fixed form: a 1-degree Marsden square
// (wider than any IHB area) and positions as the help asks for them
// ("5745.3N", "01500.0W"); all digits are equally wide in the fonts used.
inline constexpr const char* kWidestSquare = "000;000";
inline constexpr const char* kWidestLatitude = "0000.0N";
inline constexpr const char* kWidestLongitude = "00000.0W";

// Single-line fields and labels are this high.
inline constexpr double kLineHeightTwips = 250;

struct Rect {
    Length left, top, width, height;
};

struct FieldLayout {
    int index = 0;  // index in the page's field array
    Rect rect;
    int maxLength = 0;  // 0: no limit of our own
    bool multiLine = false;
    // What a screen reader says for the field: its caption, or for a grid
    // cell its column and row ("RP, row 1").
    std::string accessibleName;
    // The help label that explains the field (name and index, as in
    // LabelLayout); F1 in the field shows that label's help.
    std::string helpLabel;
    int helpLabelIndex = 0;
    // An entry of a fixed form that the field shows whole at any font size
    // or screen, the widest of its kind ("000;000" for a square); empty for
    // free text.
    std::string widestEntry;
};

// What a click on a label does.
enum class LabelRole {
    Help,           // shows `helpText` in the help box; up-arrow pointer
    EnquiryLetter,  // page 3's letters A to F; icon pointer
};

struct LabelLayout {
    std::string name;  // control array name: "Lab", "Lab1", "lab2", "labenq", "LABA"
    int index = 0;
    Rect rect;
    std::string caption;
    LabelRole role = LabelRole::Help;
    std::string helpText;  // for Help labels; CR LF for line breaks
    // The field (index in the page's array) this label is the caption of;
    // -1 for none.
    int buddy = -1;
};

// "RP, row 1": the name of a grid cell, its column header and row from 1.
std::string CellName(const std::string& column, int row);

// A menu entry that shows another page and hides this one.
struct PageMenuEntry {
    std::string name;     // "msq", "Obs", "pag4", "Gen", "Loc"
    std::string caption;  // "Location", ...
    int targetPage = 1;
};

struct PageLayout {
    int page = 1;
    std::string caption;           // window caption
    bool whiteBackground = false;  // page 1 is white, the others the window colour
    std::vector<FieldLayout> fields;
    std::vector<LabelLayout> labels;
    Rect helpBox;
    // Pages 1, 2 and 4 put HelpText back when the help box is edited; page 3 not.
    bool helpBoxRestores = true;
    // Entries for the other pages, left to right; page-specific menus follow them.
    std::vector<PageMenuEntry> pageMenus;
};

// The page windows are 0.85 of the screen in each direction, centred.
inline constexpr double kPageWindowScreenFraction = 0.85;

const PageLayout& GeneralPageLayout();
const PageLayout& LocationPageLayout();
const PageLayout& ObservationsPageLayout();
const PageLayout& TimeSeriesPageLayout();
const PageLayout& PageLayoutFor(int page);

// The help that explains `field`: the text of the help label it names; empty
// when the page has no such label.
const std::string& FieldHelpText(const PageLayout& layout, const FieldLayout& field);

// Joins pieces of a help text; a text's paragraphs are separated by two CR LF.
std::string JoinParagraphs(const std::vector<std::string>& paragraphs);

}  // namespace kelvas
