// SPDX-License-Identifier: Apache-2.0
// Square codes back to the area they cover.
#include "location/square_box.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/text.h"

namespace kelvas {
namespace {

// Decodes a typed Marsden square into a box of signed degrees, and merges many boxes into one.
// ReadSquareEntry normalises the slot, lets BandOf turn the three-digit number into hemispheres
// and magnitudes, narrows these by the digits after the semicolon and adds the signs last.
// IsTenDegreeSquare asks the same BandOf, so both accept the same numbers. BoundingBox takes
// finished boxes and shares no state with the decoding.
bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The result of from_chars is not looked at: the caller has already checked for exactly three
// digits, which can neither fail nor overflow.
int ToInt(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

struct SquareBand {
    bool north = true;
    bool west = true;
    int latitudeStart = 0;   // |latitude| at the equator side
    int longitudeStart = 0;  // |longitude| at the Greenwich side
};

// Squares run in rows of 36, counted away from the equator. For 215, 214 / 36 gives row 5 and 214
// % 36 column 34, so the square starts at 50N and 10E. Numbers between the ranges, such as 289 or
// 700, give nullopt.
std::optional<SquareBand> BandOf(int s) {
    int row = 0, column = 0;
    SquareBand band;
    if (s >= 1 && s <= 288) {
        row = (s - 1) / 36;
        column = (s - 1) % 36;
    } else if (s >= 901 && s <= 936) {
        row = 8;
        column = s - 901;
    } else if (s >= 300 && s <= 623) {
        band.north = false;
        row = (s - 300) / 36;
        column = (s - 300) % 36;
    } else {
        return std::nullopt;
    }
    band.latitudeStart = 10 * row;
    band.west = column <= 17;
    // Columns 0 to 17 go west from Greenwich; 18 to 35 come back from the far side, so column 18
    // starts at 170E and column 35 at 0E.
    band.longitudeStart = band.west ? 10 * column : 10 * (35 - column);
    return band;
}

}  // namespace

bool IsTenDegreeSquare(int number) {
    return BandOf(number).has_value();
}

std::string SquareWithSemicolon(std::string_view slot) {
    std::string text(slot);
    if (text.size() > 3 && text[3] == '.') text[3] = ';';
    return text;
}

std::optional<SquareEntry> ReadSquareEntry(std::string_view slot) {
    const std::string t = SquareWithSemicolon(TrimBlanksAndTabs(slot));
    std::string_view ten = std::string_view(t).substr(0, 3);
    if (ten.size() != 3 || !AllDigits(ten)) return std::nullopt;
    std::string_view rest = std::string_view(t).substr(ten.size());
    if (!rest.empty() && rest.front() != ';') return std::nullopt;
    SquareEntry entry;
    entry.tenDegree = ToInt(ten);
    std::optional<SquareBand> band = BandOf(entry.tenDegree);
    if (!band) return std::nullopt;

    // |latitude| and |longitude| ranges, then signed by hemisphere.
    double lat0 = band->latitudeStart, lat1 = lat0 + 10;
    double lon0 = band->longitudeStart, lon1 = lon0 + 10;
    std::string_view finer = rest.empty() ? rest : rest.substr(1);
    if (!finer.empty()) {
        // May be meaningless for a character that is no digit; AllDigits below then makes agree
        // false before the value can move the box.
        const int quarter = finer[0] - '0';
        const bool latitudeNear = quarter == 1 || quarter == 2;
        const bool longitudeNear = quarter == 1 || quarter == 3;
        bool agree = AllDigits(finer) && (finer.size() == 1 || finer.size() == 3) && quarter >= 1 &&
                     quarter <= 4;
        int u = 0, v = 0;
        if (agree && finer.size() == 3) {
            u = finer[1] - '0';
            v = finer[2] - '0';
            // The degree digits must lie in the half the 5-degree digit names: in "215;236", 2
            // means near latitude and far longitude, which 3 and 6 fit, giving 53N to 54N and 16E
            // to 17E.
            agree = (u < 5) == latitudeNear && (v < 5) == longitudeNear;
        }
        if (!agree) {
            entry.finerDigitsIgnored = true;
        } else if (finer.size() == 1) {
            lat0 += latitudeNear ? 0 : 5;
            lon0 += longitudeNear ? 0 : 5;
            lat1 = lat0 + 5;
            lon1 = lon0 + 5;
        } else {
            lat0 += u;
            lon0 += v;
            lat1 = lat0 + 1;
            lon1 = lon0 + 1;
        }
    }
    // South and west turn the magnitudes round, so the outer edge becomes the lower bound:
    // "146;132" has longitudes 12 to 13 and gets west -13, east -12.
    entry.box.south = band->north ? lat0 : -lat1;
    entry.box.north = band->north ? lat1 : -lat0;
    entry.box.west = band->west ? -lon1 : lon0;
    entry.box.east = band->west ? -lon0 : lon1;
    return entry;
}

GeoBox BoundingBox(const std::vector<GeoBox>& boxes) {
    GeoBox result = boxes.front();
    std::vector<std::pair<double, double>> spans;
    for (const GeoBox& b : boxes) {
        result.south = std::min(result.south, b.south);
        result.north = std::max(result.north, b.north);
        spans.emplace_back(b.west, b.east);
    }
    // Merging needs the spans ordered by west edge: comparing with the last merged span is then
    // enough, and touching spans join too.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    // The box leaves out the widest stretch of longitude no square touches;
    // when that stretch is inside -180..180 the box crosses the antimeridian.
    double wrapGap = merged.front().first + 360.0 - merged.back().second;
    std::size_t widest = merged.size();
    double widestGap = wrapGap;
    for (std::size_t i = 0; i + 1 < merged.size(); ++i) {
        double gap = merged[i + 1].first - merged[i].second;
        // Strictly greater, so on a tie the box that does not cross the antimeridian wins. Spans
        // -180..-170 and 170..180 have a wrap gap of 0 and an inner gap of 340, so the result runs
        // from west 170 to east -170.
        if (gap > widestGap) {
            widestGap = gap;
            widest = i;
        }
    }
    if (widest == merged.size()) {
        result.west = merged.front().first;
        result.east = merged.back().second;
    } else {
        result.west = merged[widest + 1].first;
        result.east = merged[widest].second;
    }
    return result;
}

}  // namespace kelvas
