// SPDX-License-Identifier: Apache-2.0
// Marsden square arithmetic.
#include "location/marsden_square.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kelvas {
namespace {

// Off-grid points give huge values; keep every conversion to int defined.
int ToInt(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -1e6, 1e6));
}

bool IsWhole(double value) {
    return std::floor(value) == value;
}

// The units digit of the whole degrees of a magnitude.
char UnitsDigit(double value) {
    if (!std::isfinite(value)) return '0';
    return static_cast<char>('0' + ToInt(std::fmod(std::trunc(std::fabs(value)), 10.0)));
}

// A magnitude with two decimals and at least `integerDigits` digits before
// the separator. to_chars, unlike printf, ignores the C locale that the
// toolkit sets from the environment.
std::string FixedTwoDecimals(float value, int integerDigits, std::string_view separator) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    std::size_t point = text.find('.');
    if (point == std::string::npos) point = text.size();
    const bool negative = !text.empty() && text[0] == '-';
    const int digits = static_cast<int>(point) - (negative ? 1 : 0);
    if (digits < integerDigits) text.insert(negative ? 1 : 0, integerDigits - digits, '0');
    point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

}  // namespace

std::string MarsdenSquareCode(double latitude, double longitude) {
    // Counted positive towards the west; a whole eastern longitude or a whole
    // southern latitude is nudged so that a point on a line belongs to the
    // square away from Greenwich or the equator.
    double west = -longitude;
    if (IsWhole(west) && west < 0) west -= 0.0001;
    double lat = latitude;
    if (IsWhole(lat) && lat < 0) lat -= 0.0001;

    int row = ToInt(std::floor(lat / 10));
    int column = ToInt(std::floor(west / 10));
    if (column < 0) column += 36;
    int base = 1;
    if (row > 7) base = 613;
    if (row < 0) {
        row = -(row + 1);
        base = 300;
    }
    const int square = 36 * row + column + base;

    const double a = std::fabs(lat);
    const double w = std::fabs(west);
    const double fa = 10 * (a / 10 - std::floor(a / 10));
    const double fw = 10 * (w / 10 - std::floor(w / 10));
    const int quarter = 1 + (fw >= 5 ? 1 : 0) + (fa >= 5 ? 2 : 0);

    char code[32];
    std::snprintf(code, sizeof code, "%03d;%d", square, quarter);
    return std::string(code) + UnitsDigit(latitude) + UnitsDigit(longitude);
}

SquarePosition MapPointToSquare(float x, float y, int westLongitude, int baseLatitude, int rows) {
    const float lon = static_cast<float>(westLongitude) + 5 * x;
    const float lat = static_cast<float>(baseLatitude) + 5 * (static_cast<float>(rows - 1) - y);
    SquarePosition position;
    position.latitude = std::fabs(lat);
    position.latitudeLetter = lat < 0 ? "S" : "N";
    position.longitude = std::fabs(lon);
    position.longitudeLetter = lon < 0 ? "W" : "E";
    position.code = MarsdenSquareCode(lat, lon);
    return position;
}

std::string FormatSquareReadout(const SquarePosition& position, std::string_view decimalSeparator) {
    return " " + FixedTwoDecimals(position.latitude, 2, decimalSeparator) +
           position.latitudeLetter + " " +
           FixedTwoDecimals(position.longitude, 3, decimalSeparator) + position.longitudeLetter +
           "  Marsden Square: " + position.code;
}

}  // namespace kelvas
