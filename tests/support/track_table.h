// SPDX-License-Identifier: Apache-2.0
#pragma once
// The table of synthetic tracks with the squares they pass, worked out by
// hand from the square numbering; the track layer's tests and kelvas-cli's
// run it.

#include <string>
#include <vector>

#include "support/track_generator.h"

namespace kelvas::testing {

struct TrackCase {
    const char* name;
    std::vector<Waypoint> waypoints;
    int perLeg;  // fixes per leg; 1 leaves only the waypoints
    std::vector<std::string> codes;
};

// Square numbers: 36 per row of 10 degrees, counted westward from
// Greenwich (0-10 W is column 0, 0-10 E column 35) and northward from the
// equator (rows from 1, 80-90 N from 901), south of it from 300. The
// 5-degree digit: 1 near both the equator and Greenwich, 2 away from
// Greenwich, 3 away from the equator, 4 away from both.
inline const TrackCase kTracks[] = {
    {"inside one square", {{54.2, 10.2}, {54.8, 10.8}}, 10, {"215;140"}},
    {"east along 54 N: the squares north of the line",
     {{54.0, 10.5}, {54.0, 12.5}},
     8,
     {"215;140", "215;141", "215;142"}},
    {"north across two parallels",
     {{53.5, 10.5}, {55.5, 10.5}},
     8,
     {"215;130", "215;140", "215;350"}},
    {"north along Greenwich: the squares west of it",
     {{50.5, 0.0}, {52.5, 0.0}},
     8,
     {"181;100", "181;110", "181;120"}},
    {"east along the equator: the squares north of it",
     {{0.0, 10.5}, {0.0, 12.5}},
     8,
     {"035;100", "035;101", "035;102"}},
    {"through the corner of the equator and Greenwich",
     {{-0.5, -0.5}, {0.5, 0.5}},
     1,
     {"300;100", "001;100", "036;100"}},
    {"a fix on a corner",
     {{9.5, 10.5}, {10.0, 10.0}, {9.5, 9.5}},
     1,
     {"035;390", "071;100", "036;499"}},
    {"sparse fixes: a segment through squares without a fix",
     {{0.5, 0.2}, {1.5, 2.8}},
     1,
     {"036;100", "036;101", "036;111", "036;112"}},
    {"east across 180 the short way", {{10.5, 179.5}, {10.5, 180.5}}, 4, {"055;209", "054;209"}},
    {"west across 180 the short way",
     {{-10.5, -179.5}, {-10.5, -180.5}},
     1,
     {"353;209", "354;209"}},
    {"the rows 901 to 936 by Greenwich", {{85.5, -0.5}, {85.5, 0.5}}, 4, {"901;350", "936;350"}},
    {"up to the pole", {{89.5, 10.5}, {90.0, 10.5}}, 4, {"935;390"}},
    {"back into a square entered before: the order of first entry",
     {{54.5, 10.5}, {54.5, 12.5}, {53.5, 12.5}, {53.5, 10.5}, {54.5, 10.5}},
     4,
     {"215;140", "215;141", "215;142", "215;132", "215;131", "215;130"}},
};

}  // namespace kelvas::testing
