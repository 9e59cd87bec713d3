// SPDX-License-Identifier: Apache-2.0
#pragma once
// The eight Marsden map windows as data: caption, calibration, grid, read-out
// box and navigation menu of each. One window class is driven by this table.

#include <string>
#include <vector>

namespace kelvas {

// An item of a map window's menu bar. "Page 2" has no target map: it only
// closes the window, after showing the Location page where it says so.
struct MapMenuItem {
    std::string name;       // control name: "Menu", "Next", "Nsea", ...
    std::string caption;    // "Page 2", "NextMap", ...
    std::string targetMap;  // key of the map to open; empty for none
    bool showsLocationPage = false;
};

struct MarsdenMap {
    std::string key;                  // the Location page's menu item: "msa", ...
    std::string caption;              // window caption
    std::string menuCaption;          // the Location page's menu item caption
    bool underNorthAtlantic = false;  // sits in the "North Atlantic" sub-menu
    int westLongitude = 0;            // L0: longitude at the west edge, east positive
    int baseLatitude = 0;             // B: latitude at the top of the last row
    int rows = 0;                     // R: 5-degree rows
    int columns = 0;                  // 5-degree columns
    // Ocean maps draw a grid and keep their drawing on repaint; the regional
    // maps draw no grid, and their stars vanish when the window repaints.
    bool ocean = true;
    double readoutWidthTwips = 0;
    double readoutHeightTwips = 0;
    std::vector<MapMenuItem> menu;  // left to right, "Page 2" first

    // The area shown, in degrees.
    int NorthLatitude() const { return baseLatitude + 5 * (rows - 1); }
    int SouthLatitude() const { return baseLatitude - 5; }
    int EastLongitude() const { return westLongitude + 5 * columns; }
};

// Maps are 0.8 of the screen in each direction, centred.
inline constexpr double kMapWindowScreenFraction = 0.8;

// All eight, in the order of the Location page's menu.
const std::vector<MarsdenMap>& MarsdenMaps();

// The map of that key, or nullptr.
const MarsdenMap* FindMarsdenMap(const std::string& key);

}  // namespace kelvas
