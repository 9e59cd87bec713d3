// SPDX-License-Identifier: Apache-2.0
// kelvas-cli square: the Marsden square code of a position.
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/messages.h"
#include "location/marsden_square.h"

namespace kelvas::cli {
namespace {

// A whole decimal number and nothing else.
std::optional<double> ParseDegrees(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes a leading minus but no plus, so the plus is stepped over here and
    // "+45.5" reads as 45.5.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Stopping short of the end means trailing text, so "12N" is refused even though 12 was read.
    // The finite test is needed because from_chars also accepts "inf" and "nan" as numbers.
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int RunSquare(const Invocation& call, Io& io) {
    const std::string& lat = call.operands[0];
    const std::string& lon = call.operands[1];
    const std::optional<double> latitude = ParseDegrees(lat);
    const std::optional<double> longitude = ParseDegrees(lon);
    // The square numbering ends below the poles: 90 would fall outside 1 to 936.
    const struct {
        bool wrong;
        const std::string& name;
        const char* reason;
    } checks[] = {
        {!latitude, lat, "latitude is not a number"},
        {!longitude, lon, "longitude is not a number"},
        {latitude && !(*latitude > -90 && *latitude < 90), lat,
         "latitude out of range (greater than -90 and less than 90)"},
        {longitude && !(*longitude >= -180 && *longitude <= 180), lon,
         "longitude out of range (-180 to 180)"},
    };
    // The first wrong entry ends the command, so "95 200" is reported for its latitude alone. The
    // range entries test the optional before reading it, which lets the whole table be built even
    // when a number failed to parse.
    for (const auto& check : checks) {
        if (!check.wrong) continue;
        Say(io, call.command->name, check.name, check.reason);
        return kExitUsage;
    }
    // Both optionals hold a value here, because the first two checks have already returned for a
    // missing one.
    io.out << MarsdenSquareCode(*latitude, *longitude) << "\n";
    return kExitOk;
}

}  // namespace kelvas::cli
