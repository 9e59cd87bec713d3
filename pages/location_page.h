// SPDX-License-Identifier: Apache-2.0
#pragma once
// What page 2 has beyond the shared page table: the IHB sea-area list and the
// "IHB Areas/Marsden Squares" menu that leads to it and to the maps.

#include <string>

#include "pages/page_layout.h"

namespace kelvas {

struct ListBoxLayout {
    std::string name;  // control name
    Rect rect;
    std::string fontFamily;  // a fixed-pitch font, so the names line up
    double fontPoints = 0;
};

struct MenuItemLayout {
    std::string name;
    std::string caption;
};

struct LocationPageExtras {
    ListBoxLayout ihb;  // hidden at creation
    // The menu after the page entries; the map items (from the map table)
    // follow "IHB Areas", those of the North Atlantic in a sub-menu.
    MenuItemLayout areasMenu;          // msq
    MenuItemLayout ihbItem;            // CmdIHB: shows the list
    MenuItemLayout northAtlanticMenu;  // Natl
};

const LocationPageExtras& LocationPageExtrasLayout();

}  // namespace kelvas
