// SPDX-License-Identifier: Apache-2.0
// The table of the eight Marsden map windows.
#include "location/map_table.h"

namespace kelvas {
namespace {

MapMenuItem PageTwo(bool showsLocationPage = false) {
    return {"Menu", "Page 2", "", showsLocationPage};
}

}  // namespace

const std::vector<MarsdenMap>& MarsdenMaps() {
    // The "NextMap" item that leads round the six ocean maps.
    auto nextTo = [](const char* key) { return MapMenuItem{"Next", "NextMap", key}; };
    // clang-format off
    static const std::vector<MarsdenMap> maps = {
        // key, caption, Location-page menu caption, under "North Atlantic",
        // L0, B, R, columns, ocean, read-out box width and height (twips), menu
        {"msa", "Marsden Squares - North Atlantic Region", "North Atlantic Ocean", true,
         -60, -10, 20, 24, true, 3975, 285,
         {PageTwo(), nextTo("msb"), {"Nsea", "NorthSea", "msg"}, {"Bsea", "BalticSea", "msh"}}},
        {"msg", "North Sea", "North Sea", true,
         -10, 50, 4, 5, false, 3855, 285,
         {PageTwo(), {"natlantic", "NorthAtlantic", "msa"}}},
        {"msh", "Baltic Sea", "Baltic", true,
         10, 55, 4, 4, false, 4935, 375,
         {PageTwo(true), {"Natlantic", "NorthAtlantic", "msa"}}},
        {"msb", "Marsden Squares - Indian Ocean/NW Pacific", "Indian Ocean/NW Pacific", false,
         60, -10, 20, 24, true, 3975, 285,
         {PageTwo(), {"Next", "Next Map", "msc"}}},
        {"msc", "Marsden Squares - NE Pacific/W N Atlantic", "NE Pacific/W N Atlantic", false,
         -180, -10, 20, 24, true, 3855, 285,
         {PageTwo(), nextTo("msd")}},
        {"msd", "Marsden Squares - S Atlantic/W Indian Ocean", "S Atlantic/W Indian Ocean", false,
         -60, -80, 20, 24, true, 3975, 285,
         {PageTwo(), nextTo("mse")}},
        {"mse", "Marsden Squares - W Indian Ocean/Oceania", "E Indian Ocean/Oceania", false,
         60, -80, 20, 24, true, 3855, 285,
         {PageTwo(), nextTo("msf")}},
        {"msf", "Marsden Squares - South Pacific", "South Pacific", false,
         -180, -80, 20, 24, true, 3855, 285,
         {PageTwo(), nextTo("msa")}},
    };
    // clang-format on
    return maps;
}

const MarsdenMap* FindMarsdenMap(const std::string& key) {
    for (const MarsdenMap& map : MarsdenMaps()) {
        if (map.key == key) return &map;
    }
    return nullptr;
}

}  // namespace kelvas
