// SPDX-License-Identifier: Apache-2.0
// The parameter catalogue: the 91 entries, the picker's four lists, the code list.
#include "codes/parameter_catalogue.h"

#include "core/form_schema.h"
#include "core/text.h"

namespace kelvas {
namespace {

// Positions 1 to 91 in order. The trailing " *" of some entries is part of
// their text.
constexpr std::array<const char*, kParameterEntryCount> kEntries = {
    // l1, positions 1 to 24: meteorology and physical oceanography
    "M01 Upper air observations",
    "M02 Incident radiation",
    "M05 Occasional standard measurements",
    "M06 Routine standard measurements",
    "M71 Atmospheric chemistry",
    "M90 Other meteorological measurements",
    "H71 Surface measurements underway (T,S) *",
    "H13 Bathythermograph",
    "H09 Water bottle stations",
    "H10 CTD stations",
    "H11 Subsurface measurements underway (T,S) *",
    "H72 Thermistor chain",
    "H16 Transparency (eg transmissometer)",
    "H17 Optics (eg underwater light levels)",
    "H73 Geochemical tracers (eg freons)",
    "D01 Current meters",
    "D71 Current profiler (eg ADCP)",
    "D03 Currents measured from ship drift *",
    "D04 GEK",
    "D05 Surface drifters/drifting buoys",
    "D06 Neutrally buoyant floats",
    "D09 Sea level (incl. bottom pressure & inverted echosounder)",
    "D72 Instrumented wave measurements",
    "D90 Other physical oceanographic measurements",
    // l2, positions 25 to 48: chemical oceanography and pollution
    "H21 Oxygen",
    "H74 Carbon dioxide",
    "H33 Other dissolved gases",
    "H22 Phosphate",
    "H23 Total - P",
    "H24 Nitrate",
    "H25 Nitrite",
    "H75 Total - N",
    "H76 Ammonia",
    "H26 Silicate",
    "H27 Alkalinity",
    "H28 pH",
    "H30 Trace elements",
    "H31 Radioactivity",
    "H32 Isotopes",
    "H90 Other chemical oceanographic measurements",
    "P01 Suspended matter",
    "P02 Trace metals",
    "P03 Petroleum residues",
    "P04 Chlorinated hydrocarbons",
    "P05 Other dissolved substances",
    "P12 Bottom deposits",
    "P13 Contaminants in organisms",
    "P90 Other contaminant measurements",
    // L3, positions 49 to 75: biology and fisheries
    "B01 Primary productivity",
    "B02 Phytoplankton pigments (eg chlorophyll, fluorescence)",
    "B71 Particulate organic matter (inc POC, PON)",
    "B06 Dissolved organic matter (inc DOC)",
    "B72 Biochemical measurements (eg lipids, amino acids)",
    "B73 Sediment traps",
    "B08 Phytoplankton",
    "B09 Zooplankton",
    "B03 Seston",
    "B10 Neuston",
    "B11 Nekton",
    "B13 Eggs & larvae",
    "B07 Pelagic bacteria/micro-organisms",
    "B16 Benthic bacteria/micro-organisms",
    "B17 Phytobenthos",
    "B18 Zoobenthos",
    "B25 Birds",
    "B26 Mammals & reptiles",
    "B14 Pelagic fish",
    "B19 Demersal fish",
    "B20 Molluscs",
    "B21 Crustaceans",
    "B28 Acoustic reflection on marine organisms.",
    "B37 Taggings",
    "B64 Gear research",
    "B65 Exploratory fishing",
    "B90 Other biological/fisheries measurements",
    // L4, positions 76 to 91: geology and geophysics
    "G01 Dredge",
    "G02 Grab",
    "G03 Core - rock",
    "G04 Core - soft bottom",
    "G08 Bottom photography",
    "G71 In-situ seafloor measurement/sampling",
    "G72 Geophysical measurements made at depth",
    "G73 Single-beam echosounding *",
    "G74 Multi-beam echosounding *",
    "G24 Long/short range side scan sonar *",
    "G75 Single channel seismic reflection *",
    "G76 Multichannel seismic reflection *",
    "G26 Seismic refraction *",
    "G27 Gravity measurements",
    "G28 Magnetic measurements",
    "G90 Other geological/geophysical measurements",
};

// First and last positions count from 1 and are both inclusive. The ranges adjoin and together
// cover the table: 24 + 24 + 27 + 16 = 91. They rest on the order of kEntries, so adding, dropping
// or moving an entry there means adjusting the ranges here, along with kParameterEntryCount when
// the number changes.
constexpr std::array<ParameterList, 4> kLists = {{
    {"l1", 1, 24, "Met", "Met/PhysOcean", "Meteorology/Physical Oceanography"},
    {"l2", 25, 48, "chem", "ChemOcean/Poll", "Chemical Oceanography"},
    {"L3", 49, 75, "Bio", "BioOcean", "Biological Oceanography/Fisheries"},
    {"L4", 76, 91, "Geu", "Geology", "Marine Geology/Geophysics"},
}};

// The local static is built on the first call and lives until the program ends, so the references
// handed out by ParameterCatalogue and ParameterCodeList stay valid. C++ guarantees that it is
// initialised once even if several threads arrive together. Both accessors read this one object,
// so the table and the code list always belong to each other.
const LoadedParameterCatalogue& Loaded() {
    static const LoadedParameterCatalogue loaded = LoadParameterCatalogue();
    return loaded;
}

}  // namespace

LoadedParameterCatalogue LoadParameterCatalogue() {
    LoadedParameterCatalogue loaded;
    // kEntries counts from 0 and the table from 1, hence the shift: kEntries[0], "M01 Upper air
    // observations", lands in entries[1]. Position 0 and positions 92 to 100 keep their empty
    // strings.
    for (int i = 0; i < kParameterEntryCount; ++i) loaded.entries[i + 1] = kEntries[i];
    loaded.codeList.clear();
    // The caret goes in front of each code, the first included, so the list begins "^M01^M02^M05".
    // CatalogueTestMessage searches for a caret plus the typed text, and without the leading caret
    // the first code would never be found. The codes are taken from the loaded entries, so the
    // table must be filled before this loop.
    for (int position = 1; position <= kParameterEntryCount; ++position) {
        loaded.codeList += "^";
        loaded.codeList += ParameterCode(loaded.entries[position]);
    }
    return loaded;
}

const ParameterTable& ParameterCatalogue() {
    return Loaded().entries;
}

const std::string& ParameterCodeList() {
    return Loaded().codeList;
}

// "H09 Water bottle stations" gives "H09". LoadParameterCatalogue builds the code list with this,
// so the codes searched by the RP test are cut in the same way as those of any other caller.
std::string ParameterCode(std::string_view entry) {
    return LeftChars(entry, kParameterCodeChars);
}

// The steps depend on their order. For "G73 Single-beam echosounding *" the text after the code
// starts with a blank, which the first trim removes; the marker is then cut off, leaving
// "Single-beam echosounding". The full stop is tested last, so one standing before a marker would
// be found as well.
std::string ParameterName(std::string_view entry) {
    std::string name = TrimBlanks(MidChars(entry, 3));
    if (name.ends_with(" *")) name = TrimBlanks(name.substr(0, name.size() - 2));
    // One full stop at the very end is dropped, as in entry B28. Those inside a name stay, such as
    // the one after "incl" in D09.
    if (name.ends_with('.')) name.pop_back();
    return name;
}

// The reference is to a constant with static storage, so callers may keep it for as long as the
// program runs.
const std::array<ParameterList, 4>& ParameterLists() {
    return kLists;
}

// Both ends of the range are included, so l1 yields 24 lines and L4 yields 16. The lines are
// copies of the full entries, with code and any " *" marker, and changing them leaves the table
// alone. The positions index the table without a bounds check, so a list must stay within 0 to
// 100.
std::vector<std::string> ParameterListEntries(const ParameterTable& table,
                                              const ParameterList& list) {
    std::vector<std::string> lines;
    for (int position = list.firstPosition; position <= list.lastPosition; ++position) {
        lines.push_back(table[position]);
    }
    return lines;
}

}  // namespace kelvas
