// kelvas-cli square: the Marsden square code of a position.
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "location/marsden_square.h"

namespace kelvas::cli {
namespace {

void PrintSquareUsage(std::ostream& out) {
    out << "usage: kelvas-cli square LAT LON\n\n"
           "Prints the seven-character Marsden square code of a position, as the maps\n"
           "compute it. LAT and LON are decimal degrees, north and east positive:\n"
           "  kelvas-cli square 43.7 -12.3    prints 146;132\n"
           "LAT lies between -90 and 90 (both poles excluded), LON between -180 and 180.\n";
}

// A whole decimal number and nothing else; "-12.3" is a value, not an option.
std::optional<double> ParseDegrees(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int RunSquare(const Args& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (IsHelp(arg)) {
            PrintSquareUsage(out);
            return kExitOk;
        }
    }
    if (args.size() != 2) {
        err << "kelvas-cli square: expected a latitude and a longitude\n";
        PrintSquareUsage(err);
        return kExitUsage;
    }
    const std::optional<double> latitude = ParseDegrees(args[0]);
    const std::optional<double> longitude = ParseDegrees(args[1]);
    if (!latitude) {
        err << "kelvas-cli square: latitude '" << args[0] << "' is not a number\n";
        return kExitUsage;
    }
    if (!longitude) {
        err << "kelvas-cli square: longitude '" << args[1] << "' is not a number\n";
        return kExitUsage;
    }
    // The square numbering ends below the poles: 90 would fall outside 1 to 936.
    if (!(*latitude > -90 && *latitude < 90)) {
        err << "kelvas-cli square: latitude " << args[0]
            << " is out of range (greater than -90 and less than 90)\n";
        return kExitUsage;
    }
    if (!(*longitude >= -180 && *longitude <= 180)) {
        err << "kelvas-cli square: longitude " << args[1] << " is out of range (-180 to 180)\n";
        return kExitUsage;
    }
    out << MarsdenSquareCode(*latitude, *longitude) << "\n";
    return kExitOk;
}

}  // namespace kelvas::cli
