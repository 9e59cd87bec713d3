// SPDX-License-Identifier: Apache-2.0
// The summary of a track in words.
#include "track/track_text.h"

#include "core/number_text.h"
#include "track/utc_time.h"

namespace kelvas::track {
namespace {

// Puts the outcome of reading a track into English: a list of summary lines, a warning about
// squares that did not fit, and a reason why a track gives no position. The small helpers supply
// the wording and number formats that the public functions join into sentences. Nothing is kept
// between calls, so each text depends only on the summary and squares passed in. An empty warning
// or reason means there is nothing to report.
std::string FormatName(TrackFormat format) {
    switch (format) {
        case TrackFormat::Nmea:
            return "NMEA 0183";
        case TrackFormat::Gpx:
            return "GPX";
        case TrackFormat::Csv:
            return "CSV";
        case TrackFormat::TabSeparated:
            return "tab-separated text";
    }
    return "";
}

std::string LevelName(SquareLevel level) {
    switch (level) {
        case SquareLevel::OneDegree:
            return "1-degree";
        case SquareLevel::FiveDegree:
            return "5-degree";
        case SquareLevel::TenDegree:
            return "10-degree";
    }
    return "";
}

// Only exactly 1 takes the singular, so 0 gives "0 squares". The words may carry a verb too, as in
// "square is" and "squares are", which keeps a sentence grammatical.
std::string Count(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Degrees(double value) {
    return FormatFixed(value, 4);
}

}  // namespace

std::vector<std::string> SummaryLines(const TrackSummary& summary, const AreaSquares& squares) {
    const TrackCounts& c = summary.counts;
    std::vector<std::string> lines;
    lines.push_back("format: " + FormatName(summary.format));
    lines.push_back("fixes: " + std::to_string(c.read) + " read, " + std::to_string(c.kept) +
                    " kept, " + std::to_string(c.Dropped()) + " dropped");
    lines.push_back("dropped: " + std::to_string(c.badChecksum) + " bad checksum, " +
                    std::to_string(c.invalidFix) + " not a valid fix, " +
                    std::to_string(c.unreadable) + " unreadable, " + std::to_string(c.outOfRange) +
                    " out of range, " + std::to_string(c.tooFast) + " faster than " +
                    FormatShortest(kMaxKnots) + " knots");
    if (c.kept > 0) {
        const auto shown = static_cast<long long>(squares.codes.size());
        std::string level =
            "level: " + LevelName(squares.level) + " squares, " + Count(shown, "square", "squares");
        // The squares shown plus those left out make the total: 8 codes with 3 left out read "8
        // squares of 11".
        if (squares.leftOut > 0) level += " of " + std::to_string(shown + squares.leftOut);
        lines.push_back(level);
    }
    // Only the first time is tested; the last is printed on the strength of it, so the two must be
    // set together.
    if (summary.firstTime != kNoTime) {
        lines.push_back("time: " + FormatIsoTime(summary.firstTime) + " to " +
                        FormatIsoTime(summary.lastTime));
    } else {
        lines.push_back("time: none (no fix kept has a date and time)");
    }
    if (summary.box) {
        const GeoBox& b = *summary.box;
        std::string box = "box: latitude " + Degrees(b.south) + " to " + Degrees(b.north) +
                          ", longitude " + Degrees(b.west) + " to " + Degrees(b.east);
        // West exceeds east only when the box spans 180 degrees, as from 175 to -175.
        if (b.west > b.east) box += " (across 180)";
        lines.push_back(box);
    }
    return lines;
}

std::string LeftOutWarning(const AreaSquares& squares) {
    // The text below says 10-degree without looking at the level, so it relies on squares being
    // left out at that level only.
    if (squares.leftOut <= 0) return "";
    const int passed = static_cast<int>(squares.codes.size()) + squares.leftOut;
    return "the track passes " + std::to_string(passed) +
           " 10-degree squares; the area slots take the " + std::to_string(squares.codes.size()) +
           " holding the longest stretches of track, " +
           Count(squares.leftOut, "square is", "squares are") + " left out";
}

std::string NoFixProblem(const TrackSummary& summary) {
    // A kept fix settles it; otherwise the count read tells an input without positions from one
    // whose fixes were all dropped.
    if (summary.counts.kept > 0) return "";
    if (summary.counts.read == 0) return "holds no position";
    return "holds no position that could be kept";
}

}  // namespace kelvas::track
