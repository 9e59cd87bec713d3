// SPDX-License-Identifier: Apache-2.0
#pragma once
// Synthetic ship's tracks for the tests: fixes along straight legs between
// waypoints, written as NMEA 0183, GPX 1.0 or 1.1, or a CSV or tab-separated
// table, with the flaws a real log has where a test asks for them.
//
// Written on its own, with nothing of the program's readers: numbers are
// formatted from integers (no locale can change them) and dates come from
// the civil-calendar arithmetic below, not from the code under test.

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kelvas::testing {

struct GenFix {
    double latitude = 0;
    double longitude = 0;  // may run past 180 along a leg; written back within +-180
    long long time = 0;    // seconds since 1970-01-01T00:00:00Z
};

struct Waypoint {
    double latitude;
    double longitude;  // unwrapped: 179.5 then 180.5 is a leg across 180
};

// 2024-05-01T00:00:00Z.
inline constexpr long long kMay2024 = 1714521600;

// Fixes along the legs between waypoints: `perLeg` fixes a leg, the first on
// the leg's start, evenly spaced, then the last waypoint; timed as a ship
// making `knots` from `start`.
inline std::vector<GenFix> Along(const std::vector<Waypoint>& waypoints, int perLeg,
                                 long long start = kMay2024, double knots = 10) {
    std::vector<GenFix> fixes;
    double seconds = static_cast<double>(start);
    for (std::size_t leg = 0; leg + 1 < waypoints.size(); ++leg) {
        const Waypoint& a = waypoints[leg];
        const Waypoint& b = waypoints[leg + 1];
        const double dLat = (b.latitude - a.latitude) / perLeg;
        const double dLon = (b.longitude - a.longitude) / perLeg;
        const double miles =
            60 * std::hypot(dLat, dLon * std::cos((a.latitude + b.latitude) / 2 * M_PI / 180));
        for (int i = 0; i < perLeg; ++i) {
            fixes.push_back({a.latitude + dLat * i, a.longitude + dLon * i,
                             static_cast<long long>(std::llround(seconds))});
            seconds += std::max(1.0, miles / knots * 3600);
        }
    }
    const Waypoint& last = waypoints.back();
    fixes.push_back({last.latitude, last.longitude, static_cast<long long>(std::llround(seconds))});
    return fixes;
}

inline double WrapLongitude(double longitude) {
    while (longitude > 180) longitude -= 360;
    while (longitude < -180) longitude += 360;
    return longitude;
}

// Decimal degrees with six decimals, from integers.
inline std::string Decimal(double value) {
    const long long micro = std::llround(std::fabs(value) * 1e6);
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%06lld", value < 0 && micro != 0 ? "-" : "",
                  micro / 1000000, micro % 1000000);
    return text;
}

struct Civil {
    int year, month, day, hour, minute, second;
};

// Days since 1970 to a civil date (the proleptic Gregorian calendar).
inline Civil CivilOf(long long time) {
    long long days = time / 86400;
    long long ofDay = time % 86400;
    if (ofDay < 0) {
        ofDay += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year),
            static_cast<int>(month),
            static_cast<int>(day),
            static_cast<int>(ofDay / 3600),
            static_cast<int>(ofDay / 60 % 60),
            static_cast<int>(ofDay % 60)};
}

inline std::string IsoTime(long long time) {
    const Civil c = CivilOf(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

// ---- NMEA 0183 ----

enum class Sentence { Rmc, Gga, Gll };

enum class Flaw {
    BadChecksum,  // the position's digits changed after the checksum was made
    NotValid,     // status V (RMC, GLL) or quality 0 (GGA)
};

struct NmeaOptions {
    std::string talker = "GP";
    // The sentences written for the fixes in turn: RMC for every fix by
    // default; {Rmc, Gga, Gll} writes the first fix as RMC, the second as GGA...
    std::vector<Sentence> cycle = {Sentence::Rmc};
    bool checksums = true;
    std::map<std::size_t, Flaw> flaws = {};  // by fix index
    std::string lineEnd = "\r\n";
};

// ddmm.mmmm / dddmm.mmmm and the hemisphere, from whole ten-thousandths of
// a minute so that whole degrees are written exactly.
inline std::string NmeaAngle(double value, int degreeDigits, char positive, char negative) {
    const long long units = std::llround(std::fabs(value) * 600000);
    char text[40];
    std::snprintf(text, sizeof text, "%0*lld%02lld.%04lld,%c", degreeDigits, units / 600000,
                  units % 600000 / 10000, units % 10000, value < 0 ? negative : positive);
    return text;
}

inline std::string WithChecksum(const std::string& body, bool checksum) {
    if (!checksum) return "$" + body;
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char hex[8];
    std::snprintf(hex, sizeof hex, "*%02X", sum);
    return "$" + body + hex;
}

inline std::string NmeaSentence(const GenFix& fix, Sentence kind, const NmeaOptions& options,
                                const Flaw* flaw) {
    const Civil c = CivilOf(fix.time);
    char time[16], date[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d.00", c.hour, c.minute, c.second);
    std::snprintf(date, sizeof date, "%02d%02d%02d", c.day, c.month, c.year % 100);
    const std::string lat = NmeaAngle(fix.latitude, 2, 'N', 'S');
    const std::string lon = NmeaAngle(WrapLongitude(fix.longitude), 3, 'E', 'W');
    const bool notValid = flaw && *flaw == Flaw::NotValid;
    std::string body;
    switch (kind) {
        case Sentence::Rmc:
            body = options.talker + "RMC," + time + "," + (notValid ? "V" : "A") + "," + lat + "," +
                   lon + ",10.0,90.0," + date + ",,,A";
            break;
        case Sentence::Gga:
            body = options.talker + "GGA," + time + "," + lat + "," + lon + "," +
                   (notValid ? "0" : "1") + ",08,0.9,5.0,M,40.0,M,,";
            break;
        case Sentence::Gll:
            body = options.talker + "GLL," + lat + "," + lon + "," + time + "," +
                   (notValid ? "V" : "A") + ",A";
            break;
    }
    std::string sentence = WithChecksum(body, options.checksums);
    if (flaw && *flaw == Flaw::BadChecksum) {
        // The units digit of the latitude's minutes changed after the sum
        // was made: still a position, a minute away.
        const std::size_t at = sentence.find("," + lat) + 4;
        sentence[at] = sentence[at] == '9' ? '8' : static_cast<char>(sentence[at] + 1);
    }
    return sentence;
}

inline std::string Nmea(const std::vector<GenFix>& fixes, const NmeaOptions& options = {}) {
    std::string text;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        auto flaw = options.flaws.find(i);
        text += NmeaSentence(fixes[i], options.cycle[i % options.cycle.size()], options,
                             flaw == options.flaws.end() ? nullptr : &flaw->second);
        text += options.lineEnd;
        // Other sentences of a real log, which carry no position.
        if (i % 5 == 0) {
            text += WithChecksum(options.talker + "VTG,90.0,T,,M,10.0,N,18.5,K,A", true) +
                    options.lineEnd;
        }
    }
    return text;
}

// ---- GPX ----

inline std::string GpxPoints(const std::vector<GenFix>& fixes, const char* element, bool times) {
    std::string text;
    for (const GenFix& fix : fixes) {
        text += std::string("   <") + element + " lat=\"" + Decimal(fix.latitude) + "\" lon=\"" +
                Decimal(WrapLongitude(fix.longitude)) + "\">";
        text += "<ele>3.0</ele>";
        if (times) text += "<time>" + IsoTime(fix.time) + "</time>";
        text += std::string("</") + element + ">\n";
    }
    return text;
}

struct GpxOptions {
    int version = 11;  // 10 or 11
    bool times = true;
    // Where the points go: a track, a route, or both (the route's points
    // then decoys that a reader must leave alone).
    bool track = true;
    std::vector<GenFix> route = {};
};

inline std::string Gpx(const std::vector<GenFix>& fixes, const GpxOptions& options = {}) {
    const bool v10 = options.version == 10;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += std::string("<gpx version=\"") + (v10 ? "1.0" : "1.1") +
            "\" creator=\"kelvas tests\" xmlns=\"http://www.topografix.com/GPX/1/" +
            (v10 ? "0" : "1") + "\">\n";
    // A document time, which is no fix's.
    if (v10) {
        text += " <time>2001-01-01T00:00:00Z</time>\n";
    } else {
        text += " <metadata><time>2001-01-01T00:00:00Z</time></metadata>\n";
    }
    text += " <wpt lat=\"1.0\" lon=\"1.0\"><name>buoy</name></wpt>\n";
    if (!options.route.empty()) {
        text += " <rte><name>plan</name>\n" + GpxPoints(options.route, "rtept", options.times) +
                " </rte>\n";
    }
    if (options.track) {
        text += " <trk><name>cruise</name><trkseg>\n" + GpxPoints(fixes, "trkpt", options.times) +
                " </trkseg></trk>\n";
    } else if (options.route.empty()) {
        text += " <rte>\n" + GpxPoints(fixes, "rtept", options.times) + " </rte>\n";
    }
    text += "</gpx>\n";
    return text;
}

// ---- Tables ----

struct TableOptions {
    char separator = ',';
    std::string latitude = "latitude", longitude = "longitude";
    // The time column's name, or "date+time" for a date and a time column.
    std::string time = "time";
    std::string lineEnd = "\n";
};

inline std::string Table(const std::vector<GenFix>& fixes, const TableOptions& options = {}) {
    const std::string sep(1, options.separator);
    const bool split = options.time == "date+time";
    auto row = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? sep : "") + cells[i];
        return line + options.lineEnd;
    };
    std::string text = "# exported by the ship's data system" + options.lineEnd;
    text += split ? row({"Date", "Time", options.latitude, "depth", options.longitude})
                  : row({options.time, options.latitude, "depth", options.longitude});
    for (const GenFix& fix : fixes) {
        const std::string time = IsoTime(fix.time);
        const std::string lat = Decimal(fix.latitude), lon = Decimal(WrapLongitude(fix.longitude));
        text += split ? row({time.substr(0, 10), time.substr(11, 8), lat, "12.5", lon})
                      : row({time, lat, "12.5", lon});
    }
    return text;
}

}  // namespace kelvas::testing
