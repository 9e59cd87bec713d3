// SPDX-License-Identifier: Apache-2.0
// The table of the eight map windows.
#include "location/map_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kelvas {
namespace {

TEST(MarsdenMaps, CoverTheirAreas) {
    struct Case {
        const char* key;
        int west, east, north, south;
        bool ocean;
    };
    const Case cases[] = {
        {"msa", -60, 60, 85, -15, true},   {"msb", 60, 180, 85, -15, true},
        {"msc", -180, -60, 85, -15, true}, {"msd", -60, 60, 15, -85, true},
        {"mse", 60, 180, 15, -85, true},   {"msf", -180, -60, 15, -85, true},
        {"msg", -10, 15, 65, 45, false},   {"msh", 10, 30, 70, 50, false},
    };
    ASSERT_EQ(MarsdenMaps().size(), std::size(cases));
    for (const Case& c : cases) {
        const MarsdenMap* map = FindMarsdenMap(c.key);
        ASSERT_NE(map, nullptr) << c.key;
        EXPECT_EQ(map->westLongitude, c.west) << c.key;
        EXPECT_EQ(map->EastLongitude(), c.east) << c.key;
        EXPECT_EQ(map->NorthLatitude(), c.north) << c.key;
        EXPECT_EQ(map->SouthLatitude(), c.south) << c.key;
        EXPECT_EQ(map->ocean, c.ocean) << c.key;
    }
    EXPECT_EQ(FindMarsdenMap("msz"), nullptr);
}

TEST(MarsdenMaps, MenusStartWithPageTwoAndLeadToMaps) {
    std::set<std::string> reached;
    for (const MarsdenMap& map : MarsdenMaps()) {
        ASSERT_FALSE(map.menu.empty()) << map.key;
        EXPECT_EQ(map.menu[0].caption, "Page 2") << map.key;
        EXPECT_EQ(map.menu[0].targetMap, "") << map.key;
        // Only the Baltic map shows the Location page before it closes.
        EXPECT_EQ(map.menu[0].showsLocationPage, map.key == "msh") << map.key;
        for (std::size_t i = 1; i < map.menu.size(); ++i) {
            EXPECT_NE(FindMarsdenMap(map.menu[i].targetMap), nullptr) << map.key;
            reached.insert(map.menu[i].targetMap);
        }
    }
    // "NextMap" goes round the six ocean maps; the regional maps are reached
    // from the North Atlantic.
    EXPECT_EQ(reached.size(), 8u);
    EXPECT_EQ(FindMarsdenMap("msb")->menu[1].caption, "Next Map");
    EXPECT_EQ(FindMarsdenMap("msf")->menu[1].targetMap, "msa");
}

}  // namespace
}  // namespace kelvas
