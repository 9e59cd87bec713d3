// SPDX-License-Identifier: Apache-2.0
// What the readers keep and drop, the times they give, and the inputs that
// are no track.
#include "track/track_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/track_generator.h"

namespace kelvas::track {
namespace {

using testing::GenFix;

// piece is the size of the parts the source hands over: a small one cuts lines and elements in the
// middle, while the default of 65536 bytes is larger than the short texts read with it.
TrackRead Read(const std::string& text, std::size_t piece = 1 << 16) {
    TextSource source(text, piece);
    return ReadTrack(source);
}

// Ten fixes due east along 54.5 N in 10 E, some twenty minutes apart.
std::vector<GenFix> Plain() {
    // Nine fixes from the one leg and its end point make ten. A step is 0.8 / 9 degrees of
    // longitude, about 3.1 nautical miles at this latitude, hence some 1115 seconds at 10 knots.
    return testing::Along({{54.5, 10.1}, {54.5, 10.9}}, 9, testing::kMay2024, 10);
}

// The cases fill this by position, so the order of the members matters. In each case kept and the
// five reasons for dropping add up to read: a dropped fix counts under one reason.
struct Expected {
    long long read, kept, badChecksum, invalidFix, unreadable, outOfRange, tooFast;
};

void ExpectCounts(const TrackCounts& c, const Expected& e, const std::string& what) {
    EXPECT_EQ(c.read, e.read) << what;
    EXPECT_EQ(c.kept, e.kept) << what;
    EXPECT_EQ(c.badChecksum, e.badChecksum) << what;
    EXPECT_EQ(c.invalidFix, e.invalidFix) << what;
    EXPECT_EQ(c.unreadable, e.unreadable) << what;
    EXPECT_EQ(c.outOfRange, e.outOfRange) << what;
    EXPECT_EQ(c.tooFast, e.tooFast) << what;
}

TEST(TrackReader, DropsEachFlawAndCountsWhy) {
    struct Case {
        const char* name;
        std::string text;
        Expected counts;
    };
    std::vector<GenFix> fixes = Plain();
    testing::NmeaOptions badSum, notValid, cycled;
    badSum.flaws[4] = testing::Flaw::BadChecksum;
    notValid.flaws[4] = testing::Flaw::NotValid;
    // With three kinds in turn, fix 1 is a GGA and fix 2 a GLL, so the two flaws test quality 0
    // and status V; fix 4 of the other two logs is an RMC.
    cycled.cycle = {testing::Sentence::Rmc, testing::Sentence::Gga, testing::Sentence::Gll};
    cycled.flaws = {{1, testing::Flaw::NotValid}, {2, testing::Flaw::NotValid}};
    // A jump of three degrees north at the time of the fix before it.
    std::vector<GenFix> jumped = fixes;
    // 180 nautical miles in one second. Only this fix may go: measured from it, the next one would
    // seem to make some 580 knots, so speed has to be taken from the last fix kept.
    jumped.insert(jumped.begin() + 5, GenFix{57.5, 10.5, fixes[4].time + 1});
    std::vector<GenFix> offGlobe = fixes;
    // A minute after fix 4 and over 2000 miles from it, this fix is too fast as well; it is
    // expected under outOfRange, so the range is settled before the speed.
    offGlobe.insert(offGlobe.begin() + 5, GenFix{91.0, 10.5, fixes[4].time + 60});
    std::string garbledTable = testing::Table(fixes);
    // The columns are time, latitude, depth, longitude: "north" stands in the latitude's place,
    // and the short row ends before the longitude. These four rows and the ten good ones make a
    // read of 14.
    garbledTable += "2024-05-03T00:00:00Z,north,12.5,10.5\n";   // no number
    garbledTable += "2024-05-03T00:00:00Z,54.5\n";              // too short
    garbledTable += "3 May 2024,54.5,12.5,10.5\n";              // no ISO time
    garbledTable += "2024-05-03T00:00:00Z,54.5,12.5,10.5e0\n";  // no plain decimal
    garbledTable += "\n";                                       // blank: no record
    // Nmea() adds a VTG sentence after fixes 0 and 5, yet ten fixes give a read of 10: sentences
    // that carry no position are not counted.
    const Case cases[] = {
        {"clean NMEA", testing::Nmea(fixes), {10, 10, 0, 0, 0, 0, 0}},
        {"a bad checksum", testing::Nmea(fixes, badSum), {10, 9, 1, 0, 0, 0, 0}},
        {"RMC status V", testing::Nmea(fixes, notValid), {10, 9, 0, 1, 0, 0, 0}},
        {"GGA quality 0 and GLL status V", testing::Nmea(fixes, cycled), {10, 8, 0, 2, 0, 0, 0}},
        {"a jump in NMEA", testing::Nmea(jumped), {11, 10, 0, 0, 0, 0, 1}},
        {"a jump in GPX", testing::Gpx(jumped), {11, 10, 0, 0, 0, 0, 1}},
        {"a jump in CSV", testing::Table(jumped), {11, 10, 0, 0, 0, 0, 1}},
        {"91 N in NMEA", testing::Nmea(offGlobe), {11, 10, 0, 0, 0, 1, 0}},
        {"91 N in GPX", testing::Gpx(offGlobe), {11, 10, 0, 0, 0, 1, 0}},
        {"unreadable rows", garbledTable, {14, 10, 0, 0, 4, 0, 0}},
        {"NMEA with a minute of 61 and a field missing",
         testing::Nmea(fixes) +
             "$GPRMC,120000.00,A,5461.0000,N,01030.0000,E,10.0,90.0,010524,,,A\r\n" +
             "$GPGGA,120000.00,5430.0000,N,01030.0000\r\n",
         {12, 10, 0, 0, 2, 0, 0}},
        // Twenty digits before the point: more than any angle has, and more
        // than a 64-bit number holds.
        {"NMEA with an angle of twenty digits",
         testing::Nmea(fixes) +
             "$GPRMC,120000.00,A,30000000000000000015.0,N,01030.0000,E,10.0,90.0,010524,,,A\r\n",
         {11, 10, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const TrackRead read = Read(c.text);
        ASSERT_TRUE(read.track) << c.name << ": " << read.problem;
        ExpectCounts(read.track->summary.counts, c.counts, c.name);
        // What was dropped left no trace: the box is the clean track's.
        ASSERT_TRUE(read.track->summary.box) << c.name;
        // A dropped fix that still widened the box would show here: the jump would take north to
        // 57.5, and the bad checksum's altered digit, 5430 made 5431, to about 54.5167.
        EXPECT_NEAR(read.track->summary.box->north, 54.5, 1e-9) << c.name;
        EXPECT_EQ(read.track->squares.codes, std::vector<std::string>{"215;140"}) << c.name;
    }
}

TEST(TrackReader, NmeaOfAnyTalkerWithOrWithoutChecksumAfterALoggersStamp) {
    // Three lines give a position: an RMC with a stamp before its $ and a lower-case checksum, a
    // GGA with no checksum, and a GLL. The other three count nowhere, not even as unreadable.
    const std::string text =
        "2024-05-01 00:00:00 $IIRMC,000000,A,5430.00,N,01030.00,E,0.0,0.8,010524,,,A*6d\r\n"
        "$GNGGA,000100,5430.10,N,01030.10,E,2,09,1.0,2.0,M,40.0,M,,\r\n"
        "$GPGSV,3,1,12,01,40,083,46*7A\r\n"
        "$PGRMZ,93,f,3*21\r\n"
        "no sentence here\r\n"
        "$GLGLL,5430.20,N,01030.20,E,000200.00,A,A*77\r\n";
    const TrackRead read = Read(text);
    ASSERT_TRUE(read.track) << read.problem;
    ExpectCounts(read.track->summary.counts, {3, 3, 0, 0, 0, 0, 0}, "talkers");
    EXPECT_EQ(read.track->summary.firstTime, testing::kMay2024 * 1000);
    EXPECT_EQ(read.track->summary.lastTime, (testing::kMay2024 + 120) * 1000);
}

TEST(TrackReader, GgaAndGllTakeTheDateOfTheLastRmcAcrossMidnight) {
    const std::string text =
        "$GPGGA,235950.00,5430.0000,N,01030.0000,E,1,08,0.9,5.0,M,40.0,M,,\r\n"  // no date yet
        "$GPRMC,235959.00,A,5430.0100,N,01030.0100,E,1.0,90.0,300424,,,A\r\n"
        "$GPGGA,000001.00,5430.0200,N,01030.0200,E,1,08,0.9,5.0,M,40.0,M,,\r\n"
        "$GPGLL,5430.0300,N,01030.0300,E,000002.50,A,A\r\n";
    const TrackRead read = Read(text);
    ASSERT_TRUE(read.track) << read.problem;
    EXPECT_EQ(read.track->summary.counts.kept, 4);
    // The first GGA comes before any date is known. It is kept, making four, but sets no time, so
    // the track starts with the RMC at 23:59:59 on 30 April.
    EXPECT_EQ(read.track->summary.firstTime, (testing::kMay2024 - 1) * 1000);
    // 00:00:01 is earlier in the day than the RMC's 23:59:59, so the date moves on to 1 May; the
    // GLL's 00:00:02.50 is then 2500 milliseconds past kMay2024.
    EXPECT_EQ(read.track->summary.lastTime, (testing::kMay2024 + 2) * 1000 + 500);
}

TEST(TrackReader, EveryFormatGivesTheFixesTimes) {
    const std::vector<GenFix> fixes = Plain();
    const std::string texts[] = {testing::Nmea(fixes), testing::Gpx(fixes, {.version = 10}),
                                 testing::Gpx(fixes), testing::Table(fixes),
                                 testing::Table(fixes, {.separator = '\t', .time = "date+time"})};
    for (const std::string& text : texts) {
        // In pieces of seven bytes: every line and element is cut somewhere.
        const TrackRead read = Read(text, 7);
        ASSERT_TRUE(read.track) << read.problem;
        EXPECT_EQ(read.track->summary.counts.kept, 10) << text.substr(0, 60);
        // Both GPX texts carry a document time in 2001, which would turn up here if it were taken
        // for a fix's.
        EXPECT_EQ(read.track->summary.firstTime, fixes.front().time * 1000) << text.substr(0, 60);
        EXPECT_EQ(read.track->summary.lastTime, fixes.back().time * 1000) << text.substr(0, 60);
        ASSERT_GE(read.track->line.size(), 2U);
        EXPECT_NEAR(read.track->line.front().longitude, 10.1, 1e-6);
        EXPECT_NEAR(read.track->line.back().longitude, 10.9, 1e-6);
    }
    // A GPX without times: the fixes, no times, and no speed to test.
    const TrackRead untimed = Read(testing::Gpx(fixes, {.times = false}));
    ASSERT_TRUE(untimed.track);
    EXPECT_EQ(untimed.track->summary.counts.kept, 10);
    EXPECT_EQ(untimed.track->summary.firstTime, kNoTime);
}

TEST(TrackReader, GpxTakesRoutePointsOnlyWhereThereIsNoTrack) {
    const std::vector<GenFix> route = testing::Along({{-20.5, -30.5}, {-20.5, -30.0}}, 2);
    // Were the route read too, its three points would raise read to 13 and add 375;100 to the
    // codes.
    const TrackRead both = Read(testing::Gpx(Plain(), {.route = route}));
    ASSERT_TRUE(both.track) << both.problem;
    EXPECT_EQ(both.track->squares.codes, std::vector<std::string>{"215;140"});
    EXPECT_EQ(both.track->summary.counts.read, 10);
    // Without a track, Gpx() writes the given route alone. Its last point, at 30.0 W, lies on the
    // edge of the square and must not add the neighbour.
    const TrackRead routeOnly = Read(testing::Gpx({}, {.track = false, .route = route}));
    ASSERT_TRUE(routeOnly.track) << routeOnly.problem;
    // 20.5 S 30.5 W: row 2 south (300 + 72), column 3: square 375.
    EXPECT_EQ(routeOnly.track->squares.codes, std::vector<std::string>{"375;100"});
}

TEST(TrackReader, LineEndsOfEveryKindAndAByteOrderMark) {
    const std::vector<GenFix> fixes = Plain();
    const std::string texts[] = {
        testing::Nmea(fixes, {.lineEnd = "\n"}),
        testing::Nmea(fixes, {.lineEnd = "\r"}),
        "\xEF\xBB\xBF" + testing::Table(fixes, {.lineEnd = "\r\n"}),
        testing::Table(fixes, {.lineEnd = "\r"}),
    };
    for (const std::string& text : texts) {
        // Pieces of five bytes also part some CR LF pairs. The byte order mark stands before the
        // table's # line, which begins with # only once the mark is dropped.
        const TrackRead read = Read(text, 5);
        ASSERT_TRUE(read.track) << read.problem;
        EXPECT_EQ(read.track->summary.counts.kept, 10) << text.substr(0, 40);
    }
}

TEST(TrackReader, InputsThatAreNoTrackSayWhy) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // the start of it
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"a table without positions", "time,depth\n2024-05-01T00:00:00Z,12\n",
         "has no latitude and longitude columns"},
        {"a form file", " 0 KELVAS .OUR file\r\n99\r\n 1 AB\r\n", "has no latitude and longitude"},
        {"XML of another kind", "<?xml version=\"1.0\"?><kml><Placemark/></kml>",
         "is XML, but no GPX document"},
        {"GPX cut short", testing::Gpx(Plain()).substr(0, 300), "is not well-formed XML: line "},
        {"GPX with an entity defined outside",
         "<?xml version=\"1.0\"?><!DOCTYPE gpx SYSTEM \"http://example.invalid/gpx.dtd\">"
         "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"&ext;\"/></trkseg></trk></gpx>",
         "is not well-formed XML: line 1: "},
    };
    for (const Case& c : cases) {
        const TrackRead read = Read(c.text);
        EXPECT_FALSE(read.track) << c.name;
        // Text that could be read but is no track leaves error at 0 and explains itself in
        // problem; a path that cannot be read as a file sets error instead.
        EXPECT_EQ(read.error, 0) << c.name;
        EXPECT_EQ(read.problem.rfind(c.problem, 0), 0U) << c.name << ": " << read.problem;
    }
}

TEST(TrackReader, FilesOnlyWhenRegular) {
    testing::TempDir dir;
    testing::WriteBytes(dir.File("track.nmea"), testing::Nmea(Plain()));
    const TrackRead file = ReadTrackFile(dir.File("track.nmea"));
    ASSERT_TRUE(file.track);
    EXPECT_EQ(file.track->summary.counts.kept, 10);
    // None of these is a regular file. /dev/zero can be opened but never comes to an end, so it
    // has to be refused by its kind, before its contents are read.
    for (const std::string& path :
         {dir.File("missing.nmea"), dir.Path().string(), std::string("/dev/zero")}) {
        const TrackRead read = ReadTrackFile(path);
        EXPECT_FALSE(read.track) << path;
        EXPECT_NE(read.error, 0) << path;
    }
}

}  // namespace
}  // namespace kelvas::track
