// SPDX-License-Identifier: Apache-2.0
// A ship's NMEA log for the track benchmark: DAYS days of one RMC a second
// at ten knots round a course of the North Atlantic, with the other
// sentences a log carries (VTG, GSV) between them, streamed to OUT.
//
//   write_nmea_track OUT DAYS
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/track_generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_nmea_track OUT DAYS\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    const long long seconds = std::atoll(argv[2]) * 86400;
    using kelvas::testing::Waypoint;
    // Out of the Channel, round the Azores and Iceland, and back.
    const std::vector<Waypoint> course = {{50.0, -2.0},  {45.0, -15.0}, {38.5, -28.0},
                                          {48.0, -35.0}, {62.0, -25.0}, {58.0, -8.0},
                                          {50.0, -2.0}};
    kelvas::testing::NmeaOptions options;
    const std::string satellites =
        kelvas::testing::WithChecksum("GPGSV,3,1,12,01,40,083,46,02,17,308,41,12,07,344,39", true);
    const double degreesPerSecond = 10.0 / 3600 / 60;  // ten knots of latitude
    std::size_t leg = 0;
    double along = 0;  // degrees along the leg
    for (long long t = 0; t < seconds; ++t) {
        const Waypoint& a = course[leg];
        const Waypoint& b = course[(leg + 1) % (course.size() - 1)];
        const double dLat = b.latitude - a.latitude;
        const double dLon = (b.longitude - a.longitude) * std::cos(a.latitude * M_PI / 180);
        const double length = std::hypot(dLat, dLon);
        const double f = along / length;
        const kelvas::testing::GenFix fix{a.latitude + f * dLat,
                                          a.longitude + f * (b.longitude - a.longitude),
                                          kelvas::testing::kMay2024 + t};
        out << kelvas::testing::NmeaSentence(fix, kelvas::testing::Sentence::Rmc, options, nullptr)
            << "\r\n";
        if (t % 10 == 0) out << satellites << "\r\n";
        along += degreesPerSecond;
        if (along >= length) {
            along -= length;
            leg = (leg + 1) % (course.size() - 1);
        }
    }
    return out ? 0 : 1;
}
