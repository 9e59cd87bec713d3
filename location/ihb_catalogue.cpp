// SPDX-License-Identifier: Apache-2.0
// The IHB sea areas, as published in IHB Special Publications No 23, 1953.
#include "location/ihb_catalogue.h"

#include <array>

#include "core/text.h"
#include "location/area_slots.h"

namespace kelvas {
namespace {

// Holds the sea areas as a fixed table and carries a pick from the list box to the form. The table
// becomes a catalogue of text lines, the list shows those lines under a heading, and a picked
// position is looked up in the catalogue again to cut the area's code from its line. This works
// only while catalogue and list keep the same numbering, so both put two entries before the first
// area. Nothing is cached here: the caller keeps the catalogue and hands it to the later calls.
struct IhbArea {
    const char* code;  // two digits and a letter or a blank
    const char* name;
};

// The order here is the order of the list. Each code must be three characters wide, blank
// included, because the pick cuts the first three from the finished line. The array's size is
// fixed by kIhbAreaCount: a row too many does not compile, but a row too few leaves null pointers
// at the end, which LoadIhbCatalogue would turn into strings. Change the count together with the
// rows.
constexpr std::array<IhbArea, kIhbAreaCount> kIhbAreas = {{
    {"01 ", "Baltic Sea"},
    {"01a", "Gulf of Bothnia"},
    {"01b", "Gulf of Finland"},
    {"01c", "Gulf of Riga"},
    {"02 ", "Kattegat, Sound and Belts"},
    {"03 ", "Skagerrak"},
    {"04 ", "North Sea"},
    {"05 ", "Greenland Sea"},
    {"06 ", "Norwegian Sea"},
    {"07 ", "Barents Sea"},
    {"08 ", "White Sea"},
    {"09 ", "Kara Sea"},
    {"10 ", "Laptev (or Nordenskjold) Sea"},
    {"11 ", "East Siberia Sea"},
    {"12 ", "Chukchi Sea"},
    {"13 ", "Beaufort Sea"},
    {"14 ", "Northwest Passage"},
    {"14a", "Baffin Bay"},
    {"15 ", "Davis Strait"},
    {"15a", "Labrador Sea"},
    {"16 ", "Hudson Bay"},
    {"16a", "Hudson Strait"},
    {"17 ", "Artic Ocean"},
    {"17a", "Lincoln Sea"},
    {"18 ", "Inland Sea off the West Coast of Scotland"},
    {"19 ", "Irish Sea and the St. George's Channel"},
    {"20 ", "Bristol Channel"},
    {"21 ", "English Channel"},
    {"21a", "Celtic Sea"},
    {"22 ", "Bay of Biscay"},
    {"23 ", "North Atlantic Ocean"},
    {"23a", "NE Atlantic Ocean (Limit 40W)"},
    {"23b", "NW Atlantic Ocean (Limit 40W)"},
    {"24 ", "Gulf of St. Lawrence"},
    {"25 ", "Bay of Fundy"},
    {"26 ", "Gulf of Mexico"},
    {"27 ", "Caribbean Sea"},
    {"28 ", "Mediterranean Sea"},
    {"28a", "Western Basin"},
    {"28b", "Eastern Basin"},
    {"28c", "Strait of Gibraltar"},
    {"28d", "Alboran Sea"},
    {"28e", "Balearic Sea (or Iberian Sea)"},
    {"28f", "Ligurian Sea"},
    {"28g", "Tyrrhenian Sea"},
    {"28h", "Ionian Sea"},
    {"28i", "Adriatic Sea"},
    {"28j", "Aegean Sea"},
    {"29 ", "Sea of Marmara"},
    {"30 ", "Black Sea"},
    {"31 ", "Sea of Azov"},
    {"32 ", "South Atlantic Ocean"},
    {"32a", "SE Atlantic Ocean (limit 20W)"},
    {"32b", "SW Atlantic Ocean (limit 20W)"},
    {"33 ", "Rio de la Plata"},
    {"34 ", "Gulf of Guinea"},
    {"35 ", "Gulf of Suez"},
    {"36 ", "Gulf of Agaba"},
    {"37 ", "Red Sea"},
    {"38 ", "Gulf of Aden"},
    {"39 ", "Arabian Sea"},
    {"40 ", "Gulf of Oman"},
    {"41 ", "Gulf of Iran (Persian Gulf)"},
    {"42 ", "Laccadive Sea"},
    {"43 ", "Bay of Bengal"},
    {"44 ", "Andaman or Burma Sea"},
    {"45 ", "Indian Sea"},
    {"45a", "Mozambique Channel"},
    {"46 ", "Malacca and Singapore Straits"},
    {"46a", "Strait of Malacca"},
    {"46b", "Strait of Singapore"},
    {"47 ", "Gulf of Thailand (Siam)"},
    {"48 ", "East Indian Archipelago (Indonesia)"},
    {"48a", "Sulu Sea"},
    {"48b", "Celebes Sea"},
    {"48c", "Molucca Sea"},
    {"48d", "Gulf of Tomini"},
    {"48e", "Halmahra Sea"},
    {"48f", "Ceram Sea"},
    {"48g", "Banda Sea"},
    {"48h", "Arafura Sea"},
    {"48i", "Timor Sea"},
    {"48j", "Flores Sea"},
    {"48k", "Gulf of Boni"},
    {"48l", "Bali Sea"},
    {"48m", "Makassar Strait"},
    {"48n", "Java Sea"},
    {"48o", "Savu Sea"},
    {"49 ", "South China Sea (Nan Hai)"},
    {"50 ", "East China Sea (Tung Hai)"},
    {"51 ", "Yellow Sea (Hwang Hai)"},
    {"52 ", "Sea of Japan"},
    {"53 ", "Inland Sea (Seto Naikai)"},
    {"54 ", "Sea of Okhotsk"},
    {"55 ", "Bering Sea"},
    {"56 ", "Philippine Sea"},
    {"57 ", "North Pacific Ocean"},
    {"57a", "NE Pacific Ocean (limit 180 deg)"},
    {"57b", "NW Pacific Ocean (limit 180 deg)"},
    {"58 ", "Gulf of Alaska"},
    {"59 ", "Coastal Waters of SE Alaska and"},
    {"59a", "British Columbia"},
    {"60 ", "Gulf of California"},
    {"61 ", "South Pacific Ocean"},
    {"61a", "SE Pacific Ocean (limit 140W)"},
    {"61b", "SW Pacific Ocean (limit 140W)"},
    {"62 ", "Great Australian Bight"},
    {"62a", "Bass Strait"},
    {"63 ", "Tasman Sea"},
    {"64 ", "Coral Sea"},
    {"65 ", "Solomon Sea"},
    {"66 ", "Bismarck Sea"},
}};

}  // namespace

std::vector<std::string> LoadIhbCatalogue() {
    // Starts with two empty strings, so that table row 0 lands at position 2 and the last row,
    // 111, at position 113.
    std::vector<std::string> catalogue(kIhbFirstAreaPosition);
    catalogue.reserve(kIhbListSize);
    for (const IhbArea& area : kIhbAreas) {
        // The code keeps its own blank before the separating one: "01 " gives "01  Baltic Sea"
        // with two blanks, "01a" gives "01a Gulf of Bothnia" with one, and the names line up.
        catalogue.push_back(std::string(area.code) + " " + area.name);
    }
    return catalogue;
}

std::vector<std::string> IhbListEntries(const std::vector<std::string>& catalogue) {
    // These two entries stand in for the catalogue's two empty ones; their number must stay equal
    // to kIhbFirstAreaPosition, or every pick would hit a neighbouring area.
    std::vector<std::string> entries = {kIhbListHeading, ""};
    for (std::size_t p = kIhbFirstAreaPosition; p < catalogue.size(); ++p) {
        entries.push_back(catalogue[p]);
    }
    return entries;
}

IhbPickResult PickIhbArea(int position, const std::vector<std::string>& catalogue, CruiseForm& form,
                          Platform& platform) {
    // Also turns away a negative position and one past the end, so the lookup below stays within
    // the catalogue. The form is untouched in that case.
    if (position < kIhbFirstAreaPosition || position >= static_cast<int>(catalogue.size())) {
        return IhbPickResult::Ignored;
    }
    // Position 2, "01  Baltic Sea", is cut to "01 " and trimmed to give IHB01; position 3 gives
    // IHB01a.
    const std::string entry = "IHB" + TrimBlanks(LeftChars(catalogue[position], 3));
    // Entries already in the slots are not compared, so picking an area twice takes two slots.
    if (!FillFirstEmptyAreaSlot(form, entry)) {
        platform.ShowMessage(Notice(kNoMoreIhbAreasMessage));
        return IhbPickResult::SlotsFull;
    }
    return IhbPickResult::Added;
}

}  // namespace kelvas
