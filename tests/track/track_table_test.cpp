// SPDX-License-Identifier: Apache-2.0
// The table of synthetic tracks: each written in every format the readers
// take, read back, and its squares compared with the codes worked out by
// hand from the square numbering (10-degree square, 5-degree digit, the
// units digits of latitude and longitude).
#include "support/track_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/track_generator.h"
#include "track/track_reader.h"

namespace kelvas::track {
namespace {

using testing::GenFix;
using testing::kTracks;
using testing::TrackCase;
using testing::Waypoint;

// One way of writing a track as text. The format is what the reader has to detect from the text
// alone, since ReadTrack is given no hint; the name only tells failures apart.
struct Rendering {
    const char* name;
    std::function<std::string(const std::vector<GenFix>&)> write;
    TrackFormat format;
};

// Built on the first call and kept for the later ones. A new entry here is run against every case
// of kTracks.
const std::vector<Rendering>& Renderings() {
    static const std::vector<Rendering> renderings = {
        {"NMEA RMC", [](const auto& f) { return testing::Nmea(f); }, TrackFormat::Nmea},
        {"NMEA RMC GGA GLL, talker GN",
         [](const auto& f) {
             testing::NmeaOptions o;
             o.talker = "GN";
             // Each fix is spread over three sentences, yet the test expects counts.read to equal
             // the number of fixes, so the sentences of one cycle must be merged into one fix.
             o.cycle = {testing::Sentence::Rmc, testing::Sentence::Gga, testing::Sentence::Gll};
             return testing::Nmea(f, o);
         },
         TrackFormat::Nmea},
        {"GPX 1.0", [](const auto& f) { return testing::Gpx(f, {.version = 10}); },
         TrackFormat::Gpx},
        {"GPX 1.1", [](const auto& f) { return testing::Gpx(f); }, TrackFormat::Gpx},
        {"GPX 1.1 route", [](const auto& f) { return testing::Gpx(f, {.track = false}); },
         TrackFormat::Gpx},
        {"CSV", [](const auto& f) { return testing::Table(f); }, TrackFormat::Csv},
        {"CSV with semicolons, date and time",
         [](const auto& f) {
             // Designated initializers must follow the order in which the options are declared.
             // The semicolon does not change the format expected, which is still Csv.
             return testing::Table(f, {.separator = ';',
                                       .latitude = "ship_latitude",
                                       .longitude = "ship_longitude",
                                       .time = "date+time"});
         },
         TrackFormat::Csv},
        {"tab-separated",
         [](const auto& f) {
             return testing::Table(
                 f, {.separator = '\t', .latitude = "Lat", .longitude = "Lon", .time = "iso_time"});
         },
         TrackFormat::TabSeparated},
    };
    return renderings;
}

TEST(TrackTable, EveryFormatGivesTheSquaresWorkedOutByHand) {
    for (const TrackCase& c : kTracks) {
        // Generated once per case, so all renderings hold the same fixes and a difference between
        // them comes from writing or reading that format.
        const std::vector<GenFix> fixes = testing::Along(c.waypoints, c.perLeg);
        for (const Rendering& r : Renderings()) {
            const std::string text = r.write(fixes);
            TextSource source(text, 4093);  // pieces that cut lines and elements
            const TrackRead read = ReadTrack(source);
            // The track is dereferenced next, so a failed read has to stop here. ASSERT leaves the
            // whole test: the remaining formats and cases are not run.
            ASSERT_TRUE(read.track) << c.name << " / " << r.name << ": " << read.problem;
            const Track& track = *read.track;
            // The codes are compared in order, not as a set.
            EXPECT_EQ(track.squares.codes, c.codes) << c.name << " / " << r.name;
            EXPECT_EQ(track.summary.format, r.format) << c.name << " / " << r.name;
            EXPECT_EQ(track.summary.counts.read, static_cast<long long>(fixes.size()))
                << c.name << " / " << r.name;
            // Read and kept both equal the fixes written: no fix may be lost in parsing, and none
            // rejected afterwards.
            EXPECT_EQ(track.summary.counts.kept, static_cast<long long>(fixes.size()))
                << c.name << " / " << r.name;
        }
    }
}

// The level rule at its edges: 18 squares of one level fit, 19 go up one.
struct LevelCase {
    const char* name;
    std::vector<Waypoint> waypoints;
    SquareLevel level;
    std::vector<std::string> codes;
    // How many squares were dropped because even the coarsest level had too many; 0 wherever a
    // coarser level solved it.
    int leftOut;
};

// At 54.5 N, 7.5 E the code is 216;247: square 216, digit 2 for the eastern half, then latitude 4
// and longitude 7. Ten-degree numbers fall by one per step east. The last case crosses 20 of them,
// 216 to 197; the track spends 9.5 degrees in the first and 0.5 in the last but 10 in each other,
// so those two go.
const LevelCase kLevels[] = {
    {"18 one-degree squares (0-18 E at 54.5 N)",
     {{54.5, 0.5}, {54.5, 17.5}},
     SquareLevel::OneDegree,
     {"216;140", "216;141", "216;142", "216;143", "216;144", "216;245", "216;246", "216;247",
      "216;248", "216;249", "215;140", "215;141", "215;142", "215;143", "215;144", "215;245",
      "215;246", "215;247"},
     0},
    {"19 one-degree squares: their 5-degree squares",
     {{54.5, 0.5}, {54.5, 18.5}},
     SquareLevel::FiveDegree,
     {"216;1", "216;2", "215;1", "215;2"},
     0},
    {"18 five-degree squares (0-90 E)",
     {{54.5, 0.5}, {54.5, 89.5}},
     SquareLevel::FiveDegree,
     {"216;1", "216;2", "215;1", "215;2", "214;1", "214;2", "213;1", "213;2", "212;1", "212;2",
      "211;1", "211;2", "210;1", "210;2", "209;1", "209;2", "208;1", "208;2"},
     0},
    {"19 five-degree squares: their 10-degree squares",
     {{54.5, 0.5}, {54.5, 90.5}},
     SquareLevel::TenDegree,
     {"216", "215", "214", "213", "212", "211", "210", "209", "208", "207"},
     0},
    {"20 ten-degree squares: the two shortest stretches left out",
     {{54.5, 0.5}, {54.5, 190.5}},
     SquareLevel::TenDegree,
     {"215", "214", "213", "212", "211", "210", "209", "208", "207", "206", "205", "204", "203",
      "202", "201", "200", "199", "198"},
     2},
};

TEST(TrackTable, LevelRuleAtEighteenNineteenAndMore) {
    for (const LevelCase& c : kLevels) {
        // A fix every half degree: 20 knots, under the limit.
        const double span = c.waypoints.back().longitude - c.waypoints.front().longitude;
        // The spans are whole degrees, so the cast loses nothing: 0.5 to 17.5 E gives 17 * 2 = 34
        // steps. This holds for two waypoints with rising longitude, which is why the last case
        // says 190.5 and not -169.5.
        const std::vector<GenFix> fixes =
            testing::Along(c.waypoints, static_cast<int>(span * 2), testing::kMay2024, 20);
        const std::string text = testing::Nmea(fixes);
        TextSource source(text);
        const TrackRead read = ReadTrack(source);
        ASSERT_TRUE(read.track) << c.name;
        EXPECT_EQ(read.track->squares.level, c.level) << c.name;
        EXPECT_EQ(read.track->squares.codes, c.codes) << c.name;
        EXPECT_EQ(read.track->squares.leftOut, c.leftOut) << c.name;
    }
}

}  // namespace
}  // namespace kelvas::track
