// SPDX-License-Identifier: Apache-2.0
// kelvas-cli track: the squares of the table of synthetic tracks, the
// summary, --into and its round trip through export, and the failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "convert/form_file_builder.h"
#include "core/form_json.h"
#include "support/track_generator.h"
#include "support/track_table.h"

namespace kelvas::testing {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(TrackCommand, PrintsTheSquaresOfEveryTrackOfTheTableInEveryFormat) {
    ScratchDir dir;
    // Pairs a file name with the writer for its format. The lambdas give the three writers one
    // signature that takes the fixes alone.
    const std::vector<
        std::pair<std::string, std::function<std::string(const std::vector<GenFix>&)>>>
        formats = {{"t.nmea", [](const auto& f) { return Nmea(f); }},
                   {"t.gpx", [](const auto& f) { return Gpx(f); }},
                   {"t.csv", [](const auto& f) { return Table(f); }}};
    for (const TrackCase& c : kTracks) {
        const std::vector<GenFix> fixes = Along(c.waypoints, c.perLeg);
        // The same fixes go through three formats and must give the same squares, so a failure in
        // one format points at that format and a failure in all three at the squares. Each round
        // overwrites the file of the round before.
        for (const auto& [name, write] : formats) {
            dir.Write(name, write(fixes));
            const CliResult run = RunCli({"track", dir.PathOf(name)});
            EXPECT_EQ(run.code, 0) << c.name << " / " << name << ": " << run.err;
            EXPECT_EQ(run.out, Lines(c.codes)) << c.name << " / " << name;
        }
    }
}

// Written by hand: two fixes an hour apart, one with a broken checksum, one
// the receiver calls invalid, and a sentence that is no position.
const std::string kHandTrack =
    "$GPRMC,120000.00,A,5430.0000,N,01030.0000,E,10.0,90.0,010524,,,A*57\r\n"
    "$GPRMC,121500.00,A,5530.0000,N,01100.0000,E,10.0,90.0,010524,,,A*57\r\n"
    "$GPVTG,90.0,T,,M,10.0,N,18.5,K,A*0D\r\n"
    "$GPRMC,130000.00,A,5430.0000,N,01130.0000,E,10.0,90.0,010524,,,A*57\r\n"
    "$GPRMC,133000.00,V,5430.0000,N,01230.0000,E,10.0,90.0,010524,,,N*4F\r\n";

TEST(TrackCommand, SummaryOnStandardErrorAndStandardInputForDash) {
    CliCall call;
    call.args = {"track", "-"};
    call.input = kHandTrack;
    const CliResult run = RunCli(call);
    EXPECT_EQ(run.code, 0);
    // Both kept fixes lie in the square from 50 to 60 N and 10 to 20 E: 1 + 5*36 + 34 = 215.
    // Within it 54.5 N 10.5 E is 40 and 11.5 E is 41, with a 1 in front because the latitude unit
    // is under 5.
    EXPECT_EQ(run.out, "215;140\n215;141\n");
    // Four RMC sentences count as read; the VTG sentence does not. The one at 12:15 carries a
    // checksum that does not fit its digits, and the one at 13:30 has the status V. One degree of
    // longitude at 54.5 N is about 35 miles, so the hour between the kept fixes stays below the
    // 50-knot limit.
    EXPECT_EQ(run.err,
              "standard input: format: NMEA 0183\n"
              "standard input: fixes: 4 read, 2 kept, 2 dropped\n"
              "standard input: dropped: 1 bad checksum, 1 not a valid fix, 0 unreadable, 0 out "
              "of range, 0 faster than 50 knots\n"
              "standard input: level: 1-degree squares, 2 squares\n"
              "standard input: time: 2024-05-01T12:00:00Z to 2024-05-01T13:00:00Z\n"
              "standard input: box: latitude 54.5000 to 54.5000, longitude 10.5000 to 11.5000\n");
}

TEST(TrackCommand, TooManyTenDegreeSquaresIsAWarningNamingHowManyAreLeftOut) {
    ScratchDir dir;
    // 54.5 N from 0.5 E eastward across 180 to 169.5 W: twenty 10-degree
    // squares, the first and the last with the shortest stretches.
    dir.Write("long.nmea", Nmea(Along({{54.5, 0.5}, {54.5, 190.5}}, 380, kMay2024, 20)));
    const CliResult run = RunCli({"track", dir.PathOf("long.nmea")});
    EXPECT_EQ(run.code, 0) << run.err;
    // The track runs from square 216 (0 to 10 E) down to 197 (160 to 170 W). Square 216 holds 9.5
    // degrees of it and 197 half a degree, against 10 in each of the others, so these two drop out
    // and 215 to 198 remain, in the order of passage.
    EXPECT_EQ(run.out, Lines({"215", "214", "213", "212", "211", "210", "209", "208", "207", "206",
                              "205", "204", "203", "202", "201", "200", "199", "198"}));
    const std::string name = dir.PathOf("long.nmea");
    EXPECT_NE(run.err.find(name + ": level: 10-degree squares, 18 squares of 20\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(name + ": the track passes 20 10-degree squares; the area slots take "
                                  "the 18 holding the longest stretches of track, 2 squares are "
                                  "left out\n"),
              std::string::npos)
        << run.err;
    // The box runs east from 0.5 E to 169.5 W, so its eastern edge is the smaller number and the
    // summary has to say why.
    EXPECT_NE(run.err.find("(across 180)"), std::string::npos) << run.err;
}

// The form's fields as export prints them.
FormTexts Exported(const std::string& path) {
    // Reads the form back through the export command, so what is checked is the file on disk as
    // another command sees it. ParseFormJson returns an empty text on success.
    const CliResult run = RunCli({"export", path});
    EXPECT_EQ(run.code, 0) << run.err;
    FormTexts texts;
    EXPECT_EQ(ParseFormJson(run.out, texts), "");
    return texts;
}

// The reference points into texts, which has to outlive it: the caller keeps the result of
// Exported in a local. The page and index of the field must both be in range.
const std::string& P2(const FormTexts& texts, FieldRef field) {
    return texts.pages[static_cast<std::size_t>(field.page)][static_cast<std::size_t>(field.index)];
}

TEST(TrackCommand, IntoReplacesTheAreaSlotsAndFillsTheEmptyDatesThroughExport) {
    ScratchDir dir;
    FormFields f;
    f[kFormId] = "AB";
    f[kShipName] = "Ocean Star";
    // Slots 0 and 3 start out filled. The track gives three squares, for slots 0 to 2, so the old
    // value in slot 3 shows whether the slots after the new squares are emptied.
    f[AreaSlot(0)] = "IHB01";
    f[AreaSlot(3)] = "215";
    f[kEndYear] = "1996";  // the end date is partly given: left alone
    dir.Write("TLVAB.OUR", FormFileBytes(f));
    dir.Write("cruise.gpx", Gpx(Along({{53.5, 10.5}, {55.5, 10.5}}, 8)));

    const CliResult run =
        RunCli({"track", dir.PathOf("cruise.gpx"), "--into", dir.PathOf("TLVAB.OUR")});
    ASSERT_EQ(run.code, 0) << run.err;
    // From 53.5 N to 55.5 N along 10.5 E the track passes the degree rows 53, 54 and 55. The
    // leading digit turns from 1 to 3 at 55, where the latitude unit reaches 5.
    EXPECT_EQ(run.out, "215;130\n215;140\n215;350\n");

    const FormTexts texts = Exported(dir.PathOf("TLVAB.OUR"));
    const std::vector<std::string> expected = {"215;130", "215;140", "215;350"};
    for (int j = 0; j < kAreaSlotCount; ++j) {
        EXPECT_EQ(P2(texts, AreaSlot(j)),
                  j < 3 ? expected[static_cast<std::size_t>(j)] : std::string())
            << j;
    }
    // The track starts 2024-05-01T00:00Z at 10 knots: 120 miles, 12 hours.
    EXPECT_EQ(P2(texts, kStartDay), "1");
    EXPECT_EQ(P2(texts, kStartMonth), "May");
    EXPECT_EQ(P2(texts, kStartYear), "2024");
    // The track ends on 1 May 2024 at 12:00, yet the day stays empty: set beside the 1996 already
    // given, it would mix two dates.
    EXPECT_EQ(P2(texts, kEndDay), "");
    EXPECT_EQ(P2(texts, kEndYear), "1996");
    EXPECT_EQ(P2(texts, kShipName), "Ocean Star");
    EXPECT_EQ(P2(texts, kTrackChart), "");
}

TEST(TrackCommand, FailuresSayWhyInOneLineAndLeaveTheFormAlone) {
    ScratchDir dir;
    FormFields f;
    f[kFormId] = "AB";
    f[AreaSlot(0)] = "IHB01";
    const std::string form = FormFileBytes(f);
    dir.Write("TLVAB.OUR", form);
    dir.Write("plan.csv", "time,depth\n2024-05-01T00:00:00Z,12\n");
    dir.Write("invalid.nmea",
              "$GPRMC,133000.00,V,5430.0000,N,01230.0000,E,10.0,90.0,010524,,,N*4F\r\n");
    dir.Write("good.nmea", kHandTrack);
    // Files --into must not take for forms: another track, and a form cut
    // short. Writing the form into them would lose what they hold.
    const std::string otherTrack = "time,lat,lon\n2024-05-01T00:00:00Z,54.5,10.5\n";
    dir.Write("other.csv", otherTrack);
    const std::string cutForm = form.substr(0, form.size() / 2);
    dir.Write("TLVCD.OUR", cutForm);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errLine;  // a line standard error holds
    };
    const std::string missing = dir.PathOf("missing.nmea");
    // Code 1 is for files that cannot be used, 2 for wrong arguments. TLVZZ.OUR does not exist,
    // and --into refuses it with the system's message instead of starting a new form. For the last
    // two cases just the start of the message is checked.
    const Case cases[] = {
        {{"track", missing, "--into", dir.PathOf("TLVAB.OUR")},
         1,
         "kelvas-cli: track: " + missing + ": No such file or directory"},
        {{"track", dir.PathOf("plan.csv"), "--into", dir.PathOf("TLVAB.OUR")},
         1,
         "kelvas-cli: track: " + dir.PathOf("plan.csv") +
             ": has no latitude and longitude columns (a header naming lat, latitude or "
             "ship_latitude and lon, long, longitude or ship_longitude)"},
        {{"track", dir.PathOf("invalid.nmea"), "--into", dir.PathOf("TLVAB.OUR")},
         1,
         "kelvas-cli: track: " + dir.PathOf("invalid.nmea") +
             ": holds no position that could be kept"},
        {{"track", dir.PathOf("good.nmea"), "--into", dir.PathOf("TLVZZ.OUR")},
         1,
         "kelvas-cli: track: " + dir.PathOf("TLVZZ.OUR") + ": No such file or directory"},
        {{"track", dir.PathOf("good.nmea"), "--into", dir.PathOf("other.csv")},
         1,
         "kelvas-cli: track: " + dir.PathOf("other.csv") +
             ": is not correctly formatted as a form file; nothing is written into it"},
        {{"track", dir.PathOf("good.nmea"), "--into", dir.PathOf("TLVCD.OUR")},
         1,
         "kelvas-cli: track: " + dir.PathOf("TLVCD.OUR") +
             ": is not correctly formatted as a form file; nothing is written into it"},
        {{"track", dir.PathOf("good.nmea"), "--into", "-"},
         2,
         "kelvas-cli: track: --into -: names no form file: the form is read and written in "
         "place"},
        {{"track"}, 2, "kelvas-cli: track: "},
        {{"track", dir.PathOf("good.nmea"), dir.PathOf("good.nmea")}, 2, "kelvas-cli: track: "},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.errLine << "\n" << run.err;
        EXPECT_NE(run.err.find(c.errLine), std::string::npos) << run.err;
        // Standard output is empty even where the track was good and the form was not, so the form
        // has to be checked before the squares are printed.
        EXPECT_EQ(run.out, "") << c.errLine;
        // The three files are compared after each case, including those that do not name them, so
        // a stray write is caught at the case that made it.
        EXPECT_EQ(dir.Read("TLVAB.OUR"), form) << c.errLine;
        EXPECT_EQ(dir.Read("other.csv"), otherTrack) << c.errLine;
        EXPECT_EQ(dir.Read("TLVCD.OUR"), cutForm) << c.errLine;
    }
}

const std::string kCsrSettings = std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json";
const std::string kExampleForm = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";

bool HasPolygon(const std::string& xml) {
    return xml.find("<gmd:EX_BoundingPolygon>") != std::string::npos;
}

// Three copies of one form differ in what lies beside them: TLVAB has a good track, TLVCD none,
// TLVEF a broken one. The folder run shows the three outcomes, and the later runs show --track.
TEST(CsrWithTrack, TheTrackFromTrackOrBesideTheFormGoesIntoTheRecord) {
    ScratchDir dir;
    const std::string form = ReadBytes(kExampleForm);
    dir.Write("TLVAB.OUR", form);
    dir.Write("TLVAB.nmea", kHandTrack);
    dir.Write("TLVCD.OUR", form);
    dir.Write("TLVEF.OUR", form);
    dir.Write("TLVEF.gpx", "<gpx><trk><trkseg><trkpt lat=\"54\"");  // cut short
    // Each form a cruise of its own, so that their identifiers differ.
    for (const char* id : {"CD", "EF"}) {
        std::string bytes = dir.Read(std::string("TLV") + id + ".OUR");
        bytes.replace(bytes.find("\r\n 9 OS-12\r\n"), 13, std::string("\r\n 9 OS-") + id + "\r\n");
        dir.Write(std::string("TLV") + id + ".OUR", bytes);
    }
    const CliResult folder = RunCli({"csr", dir.Path().string(), "--settings", kCsrSettings});
    // A broken track beside a form costs the record its polygon, not the run its success.
    EXPECT_EQ(folder.code, 0) << folder.err;
    EXPECT_TRUE(HasPolygon(dir.Read("TLVAB.xml")));
    // Latitude comes before longitude, for the two fixes of kHandTrack that are kept.
    EXPECT_NE(dir.Read("TLVAB.xml").find("54.50000 10.50000 54.50000 11.50000"), std::string::npos);
    EXPECT_FALSE(HasPolygon(dir.Read("TLVCD.xml")));
    EXPECT_FALSE(HasPolygon(dir.Read("TLVEF.xml")));
    EXPECT_NE(folder.err.find(dir.PathOf("TLVEF.OUR") + ": the track " + dir.PathOf("TLVEF.gpx") +
                              ": is not well-formed XML: line 1: "),
              std::string::npos)
        << folder.err;
    EXPECT_NE(folder.err.find("; the record has none\n"), std::string::npos) << folder.err;

    // --track names the one form's track, from a file or standard input.
    CliCall call;
    // TLVCD has no track beside it, so a polygon in the output has to come from standard input.
    // The two dashes name different streams: input for --track, output for --output.
    call.args = {
        "csr", dir.PathOf("TLVCD.OUR"), "--settings", kCsrSettings, "--track", "-", "--output",
        "-"};
    call.input = kHandTrack;
    const CliResult named = RunCli(call);
    EXPECT_EQ(named.code, 0) << named.err;
    EXPECT_TRUE(HasPolygon(named.out));

    // A named track that gives no track gives no record; --track is for one form.
    const CliResult missing = RunCli({"csr", dir.PathOf("TLVCD.OUR"), "--settings", kCsrSettings,
                                      "--track", dir.PathOf("none.nmea"), "--output", "-"});
    // A track asked for by name is required, unlike one found beside the form, so its absence ends
    // the run without a record.
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find(": no record written: the track " + dir.PathOf("none.nmea") +
                               ": No such file or directory"),
              std::string::npos)
        << missing.err;
    const CliResult two = RunCli({"csr", dir.Path().string(), "--settings", kCsrSettings, "--track",
                                  dir.PathOf("TLVAB.nmea")});
    // The folder holds three forms and --track gives one track, which is an argument error and
    // gets 2 instead of 1.
    EXPECT_EQ(two.code, 2);
    EXPECT_EQ(two.err, "kelvas-cli: csr: --track: is the track of one form: give one form file\n");
}

}  // namespace
}  // namespace kelvas::testing
