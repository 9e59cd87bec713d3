// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the track readers on arbitrary bytes, as NMEA, GPX or a
// table, whichever the content says. Every record read is kept or dropped
// for one counted reason; the squares fit the eighteen slots; a track has a
// line and a box exactly when it kept a fix; the same bytes in pieces of any
// size read the same; and the record's line holds at most its thousand
// positions, all on the globe.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "track/track_line.h"
#include "track/track_reader.h"

namespace kelvas::fuzz {
namespace {

std::string Counts(const track::TrackCounts& c) {
    return std::to_string(c.read) + " read, " + std::to_string(c.kept) + " kept";
}

void Check(std::string_view input) {
    track::TextSource whole(input);
    const track::TrackRead read = track::ReadTrack(whole);
    // The first byte chooses the size of the pieces of a second reading.
    const std::size_t piece = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 13;
    track::TextSource pieces(input, piece);
    const track::TrackRead again = track::ReadTrack(pieces);
    Require(read.problem == again.problem && read.track.has_value() == again.track.has_value(),
            "the same bytes in pieces give the same outcome",
            Mismatch(read.problem, again.problem));
    if (!read.track) {
        Require(!read.problem.empty() || read.error != 0, "no track says why");
        return;
    }
    const track::Track& t = *read.track;
    const track::TrackCounts& c = t.summary.counts;
    Require(
        c.read == c.kept + c.badChecksum + c.invalidFix + c.unreadable + c.outOfRange + c.tooFast,
        "every record is kept or dropped for one reason", Counts(c));
    Require(
        again.track->summary.counts.kept == c.kept && again.track->squares.codes == t.squares.codes,
        "the same bytes in pieces give the same track", Counts(again.track->summary.counts));
    Require(t.squares.codes.size() <= 18, "the squares fit the area slots");
    Require((c.kept > 0) == !t.line.empty() && (c.kept > 0) == t.summary.box.has_value(),
            "a line and a box exactly when a fix was kept", Counts(c));
    if (!t.summary.box) return;
    const GeoBox& b = *t.summary.box;
    Require(b.south <= b.north && std::abs(b.west) <= 180 && std::abs(b.east) <= 180,
            "the box is on the globe");
    std::size_t positions = 0;
    for (const auto& part : track::SimplifyForRecord(t.line, 1000).pieces) {
        positions += part.size();
        for (const track::LinePoint& p : part) {
            Require(std::abs(p.latitude) <= 90 && std::abs(p.longitude) <= 180,
                    "the record's positions are on the globe");
        }
    }
    Require(positions <= 1000 || t.line.size() <= 2, "the record's line has its 1000 positions");
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelvas::fuzz::Check(kelvas::fuzz::AsView(data, size));
    return 0;
}
