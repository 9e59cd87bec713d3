// SPDX-License-Identifier: Apache-2.0
#pragma once
// The built-in catalogue of the 91 parameter codes in four disciplines, the
// caret-joined code list that the RP test searches, and the picker's lists.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelvas {

// The table has positions 0 to 100; entries stand in 1 to 91, the rest stay
// empty.
inline constexpr int kParameterTableSize = 101;
inline constexpr int kParameterEntryCount = 91;

using ParameterTable = std::array<std::string, kParameterTableSize>;

struct LoadedParameterCatalogue {
    ParameterTable entries;
    // "^" and the code of each entry, in position order: 364 characters.
    std::string codeList;
};

// A fresh copy of the catalogue and the code list built from it. The picker
// fills its lists from one of these every time it is created.
LoadedParameterCatalogue LoadParameterCatalogue();

// The catalogue and its code list, loaded on first use. Neither ever changes,
// so one copy serves the RP tests whether or not a picker exists.
const ParameterTable& ParameterCatalogue();
const std::string& ParameterCodeList();

// The code of an entry: its first three characters.
std::string ParameterCode(std::string_view entry);

// The name of an entry as a label: after the code, without the catalogue's
// marker " *" and a final full stop ("Acoustic reflection on marine
// organisms", "Single-beam echosounding").
std::string ParameterName(std::string_view entry);

// One discipline list of the picker, the positions it shows and the menu item
// that shows it.
struct ParameterList {
    const char* name;  // "l1", "l2", "L3", "L4"
    int firstPosition;
    int lastPosition;
    const char* menuName;  // "Met", "chem", "Bio", "Geu"
    const char* menuCaption;
    const char* heading;  // shown when the list is chosen from the menu
};

// l1, l2, L3, L4 in menu order.
const std::array<ParameterList, 4>& ParameterLists();

// The heading right after the picker is created, spelt as the user has always
// seen it; choosing "Met/PhysOcean" shows the list's own heading.
inline constexpr const char* kFirstOpeningHeading = "Meterology/Physical Oceanography";

// The lines of one list: its entries in position order.
std::vector<std::string> ParameterListEntries(const ParameterTable& table,
                                              const ParameterList& list);

}  // namespace kelvas
