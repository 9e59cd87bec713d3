// SPDX-License-Identifier: Apache-2.0
// Writes random form files for the record validation: real ship, port,
// class and country names mixed with texts no vocabulary holds, squares of
// every size, hostile characters, empty and half-filled fields, and texts
// that are blank once made safe (control characters, lone line feeds). With
// BASE forms, every other form is a copy of one with some of its fields so
// mutated. Every third form gets a ship's track beside it (TLVxx.nmea, .gpx
// or .csv, made by the tests' track generator): short and long, sparse and
// dense, some across 180 degrees, some up to the poles.
//
//   csr_random_forms OUTDIR COUNT SEED [BASE.OUR...]
#include <algorithm>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "codes/parameter_catalogue.h"
#include "core/cruise_form.h"
#include "core/form_file.h"
#include "core/form_schema.h"
#include "csr/vocabulary.h"
#include "location/marsden_square.h"
#include "support/track_generator.h"

namespace {

using kelvas::AreaSlot;
using kelvas::CruiseForm;
using kelvas::EnquiryAddress;
using kelvas::FieldRef;
using kelvas::kAreaSlotCount;
using kelvas::kArrivalPort;
using kelvas::kCallSign;
using kelvas::kChiefScientist;
using kelvas::kCoordinatingBody;
using kelvas::kCountry;
using kelvas::kCruiseName;
using kelvas::kDeparturePort;
using kelvas::kEndDay;
using kelvas::kEndMonth;
using kelvas::kEndYear;
using kelvas::kEnquiryAddressCount;
using kelvas::kFixedLatitude;
using kelvas::kFixedLongitude;
using kelvas::kFormId;
using kelvas::kGeographicArea;
using kelvas::kLaboratory;
using kelvas::kNarrative;
using kelvas::kObservationRowCount;
using kelvas::kOriginatorsRef;
using kelvas::kProjectName;
using kelvas::kShipName;
using kelvas::kShipType;
using kelvas::kStartDay;
using kelvas::kStartMonth;
using kelvas::kStartYear;
using kelvas::kTimeSeriesRowCount;
using kelvas::ObservationRow;
using kelvas::ObservationRowFields;
using kelvas::TimeSeriesRow;
using kelvas::TimeSeriesRowFields;

// Parties that the validation's settings file knows, and some it does not.
const std::vector<std::string> kParties = {"Marine Institute",
                                           "Institute of Marine Research, Bergen",
                                           "ORVIK Oceanographic Data Centre",
                                           "Ocean Lab, Kiel",
                                           "Unknown Institute",
                                           ""};
// Texts that test the way to the record: markup characters, "]]>", which XML does not allow as
// such in character data, control characters that XML 1.0 cannot hold, and the bytes \x85 and
// \xff\xfe, which are not valid UTF-8. "1996" is an ordinary text that becomes odd in the wrong
// field.
const std::vector<std::string> kOddTexts = {"",          " ",
                                            "A & B <c>", "\"quoted\" 'text'",
                                            "Tromsø",    "x\x01y",
                                            "]]>",       "Ünïcödé ß €",
                                            "1996",      "-",
                                            "\x0b",      "\n",
                                            "\r\n",      "\t",
                                            " \x01 ",    "\xc2\xa0",
                                            "\x7f",      "\x0c\x0b\r",
                                            "x\ny",      "\x1b[1m",
                                            "\x85",      "Vår & Höst <2>",
                                            "\xff\xfe",  "\u2028"};
// Names the validation's settings settle, and names that need folding.
const std::vector<std::string> kShips = {"Meteor", "RV Meteor", "RRS Charles Darwin",
                                         "FS Polarstern", "Poseidon"};
const std::vector<std::string> kPorts = {"Göteborg", "Goteborg", "Husum", "Lubeck", "Bergen"};
// Twelve of the fifteen are English month names in varying case and length; "Mai", "13" and the
// empty text are not. One month in five is therefore not an English name.
const std::vector<std::string> kMonths = {"Jan", "feb", "MAR", "April", "May", "jun", "Jul", "Aug",
                                          "Sep", "Oct", "Nov", "Dec",   "Mai", "13",  ""};

// All draws come from one engine in the order of the calls, so a seed repeats its forms only while
// that order stays the same. One more draw anywhere changes everything after it. The standard
// leaves the distributions' algorithms open, so another standard library may give other forms for
// the same seed.
class Random {
  public:
    explicit Random(unsigned seed) : engine_(seed) {}
    // Both ends can be drawn, and lo must not be above hi. Callers that draw an index therefore
    // pass the size less one.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    double Real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(engine_);
    }
    // Draws from 1 to 100, so 20 is met by the values 1 to 20, 0 never holds and 100 always does.
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        // The list must not be empty, as that would ask for a number from 0 to -1. The result
        // refers into the list: one built in the call itself lives until the end of that
        // statement, so the value has to be used or copied there.
        return v[static_cast<std::size_t>(Int(0, static_cast<int>(v.size()) - 1))];
    }
    std::string Label(const kelvas::csr::Vocabulary& v) {
        // Returns a string of its own, so that it can be passed on like the other field texts.
        return std::string(
            v.entries[static_cast<std::size_t>(Int(0, static_cast<int>(v.entries.size()) - 1))]
                .label);
    }

  private:
    std::mt19937 engine_;
};

// Gives one of five forms with equal chance, so about one position in five is an odd text. The
// range stops at 89.9 and 179.9, short of the poles and of 180 degrees.
std::string Position(Random& r, bool latitude) {
    const double value = latitude ? r.Real(-89.9, 89.9) : r.Real(-179.9, 179.9);
    const double a = std::abs(value);
    char text[32];
    // Taken from the signed value, because the forms with a letter print the magnitude only.
    const char letter = latitude ? (value < 0 ? 'S' : 'N') : (value < 0 ? 'W' : 'E');
    switch (r.Int(0, 4)) {
        case 0:
            // Degrees are padded to two digits for latitude and three for longitude, followed by
            // minutes with one decimal. The factor 0.999 keeps the minutes below 59.95, so
            // rounding cannot print 60.0. For latitude -10.5 the minutes are 0.5 * 60 * 0.999 =
            // 29.97, and the text is 1030.0S.
            std::snprintf(text, sizeof text, latitude ? "%02d%04.1f%c" : "%03d%04.1f%c",
                          static_cast<int>(a), (a - static_cast<int>(a)) * 60 * 0.999, letter);
            break;
        case 1:
            std::snprintf(text, sizeof text, "%.3f", value);
            break;
        case 2:
            std::snprintf(text, sizeof text, "%.2f%c", a, letter);
            break;
        case 3:
            // The cast cuts the minutes down to 0 to 59, so they cannot reach 60 here either;
            // -10.5 becomes 10°30'S. The two escaped bytes are the degree sign in UTF-8.
            std::snprintf(text, sizeof text, "%d\xC2\xB0%02d'%c", static_cast<int>(a),
                          static_cast<int>((a - static_cast<int>(a)) * 60), letter);
            break;
        default:
            return r.Pick(kOddTexts);
    }
    return text;
}

void FillForm(CruiseForm& form, Random& r, const std::string& id) {
    const auto& catalogue = kelvas::ParameterCatalogue();
    // Draws from index 1 to 91, so the catalogue needs at least 92 entries; the one at index 0 is
    // not used.
    auto code = [&]() {
        return kelvas::ParameterCode(catalogue[static_cast<std::size_t>(r.Int(1, 91))]);
    };
    // Gives the text with the stated chance and an odd text otherwise. The text is made before the
    // chance is drawn, so a random label uses up its draw even when it is then thrown away.
    auto sometimes = [&](int percent, const std::string& text) {
        return r.Chance(percent) ? text : r.Pick(kOddTexts);
    };

    form.SetText(kFormId, id);
    // One country in five is a short or everyday form. Of the rest four in five are labels from
    // the vocabulary, which makes 64 percent of all forms, and 16 percent get an odd text.
    form.SetText(kCountry, r.Chance(20)
                               ? r.Pick(std::vector<std::string>{"UK", "USA", "DE", "Holland"})
                               : sometimes(80, r.Label(kelvas::csr::kC32)));
    form.SetText(kOriginatorsRef, sometimes(50, "REF-" + std::to_string(r.Int(1, 999))));
    form.SetText(kProjectName,
                 sometimes(50, "Project <" + std::to_string(r.Int(1, 99)) + "> & partners"));
    form.SetText(kCoordinatingBody, sometimes(40, r.Pick(kParties)));
    // 20 percent come from the short list of ships, 56 percent (70 of the remaining 80) are C17
    // labels and 24 percent are odd texts.
    form.SetText(kShipName,
                 r.Chance(20) ? r.Pick(kShips) : sometimes(70, r.Label(kelvas::csr::kC17)));
    form.SetText(kCallSign, sometimes(50, "CALL" + std::to_string(r.Int(1, 9))));
    form.SetText(kShipType, sometimes(60, r.Label(kelvas::csr::kL06)));
    form.SetText(kCruiseName, sometimes(90, "Cruise " + std::to_string(r.Int(1, 500)) + "/96"));
    form.SetText(kChiefScientist, sometimes(80, "Dr A. N. Other"));
    form.SetText(kLaboratory, r.Chance(85) ? r.Pick(kParties) : r.Pick(kOddTexts));
    struct DateFields {
        FieldRef day, month, year;
    };
    // Day, month and year are drawn separately, so 31 February can occur and a cruise may end
    // before it starts.
    for (const DateFields& date : {DateFields{kStartDay, kStartMonth, kStartYear},
                                   DateFields{kEndDay, kEndMonth, kEndYear}}) {
        form.SetText(date.day, sometimes(90, std::to_string(r.Int(1, 31))));
        form.SetText(date.month, r.Pick(kMonths));
        form.SetText(date.year, sometimes(90, std::to_string(r.Int(1950, 2030))));
    }
    form.SetText(kDeparturePort,
                 r.Chance(20) ? r.Pick(kPorts) : sometimes(60, r.Label(kelvas::csr::kC38)));
    form.SetText(kArrivalPort, sometimes(60, r.Label(kelvas::csr::kC38)));
    form.SetText(kNarrative,
                 sometimes(90, "Survey of the <shelf> & slope; 20 \"CTD\" casts.\r\nSecond line."));

    form.SetText(kGeographicArea, sometimes(60, "Sea area & \"coast\""));
    // Most forms have no fixed position. Where there is one, each half is drawn separately, so a
    // good latitude can stand beside an odd longitude.
    if (r.Chance(30)) {
        form.SetText(kFixedLatitude, Position(r, true));
        form.SetText(kFixedLongitude, Position(r, false));
    }
    // The number may be 0, and the slots are filled from the first one on. An entry can still be
    // empty, since the odd texts include the empty one.
    const int squares = r.Int(0, kAreaSlotCount);
    for (int i = 0; i < squares; ++i) {
        std::string entry;
        if (r.Chance(10)) {
            entry = r.Chance(50) ? "IHB01a" : r.Pick(kOddTexts);
        } else {
            // A full code for a random place, cut to 3, 5 or 7 characters, so that squares of
            // different fineness stand side by side in a form. A shorter code is taken whole, as
            // substr stops at the end.
            const std::string sq =
                kelvas::MarsdenSquareCode(r.Real(-89.9, 89.9), r.Real(-179.9, 179.9));
            entry = sq.substr(0, static_cast<std::size_t>(r.Pick(std::vector<int>{3, 5, 7})));
        }
        form.SetText(AreaSlot(i), entry);
    }

    // Each address is drawn for itself, so a party can appear under several letters and some
    // addresses are empty.
    for (int k = 0; k < kEnquiryAddressCount; ++k) {
        form.SetText(EnquiryAddress(k), r.Pick(kParties));
    }
    const int rows = r.Int(0, kObservationRowCount);
    for (int row = 0; row < rows; ++row) {
        const ObservationRowFields fields = ObservationRow(row);
        // One row in five names two codes with a comma between them; both may be the same.
        form.SetText(fields.rp, r.Chance(20) ? code() + "," + code() : sometimes(90, code()));
        // The quantities mix plain numbers, units, ranges and words. "1,200 samples" and "1.200
        // samples" differ only in the sign, which can be read as grouping thousands or as a
        // decimal point.
        form.SetText(fields.number,
                     r.Chance(20) ? r.Pick(kOddTexts)
                                  : r.Pick(std::vector<std::string>{
                                        "", " 20 ", "5 days", "3 cores", "12 km", "many",
                                        "2.5 hours", "1,200 samples", "20-30 stations",
                                        "1.200 samples", "12 CTD stations", "4 trawl hauls"}));
        // The letters refer to the enquiry addresses; written together, with a comma or in lower
        // case, they test how the reference is read.
        form.SetText(fields.enquiry,
                     r.Pick(std::vector<std::string>{"", "A", "AB", "C,F", "G", "a"}));
        form.SetText(fields.description, sometimes(70, "Row <" + std::to_string(row) + "> & more"));
    }
    const int series = r.Int(0, kTimeSeriesRowCount);
    for (int row = 0; row < series; ++row) {
        const TimeSeriesRowFields fields = TimeSeriesRow(row);
        form.SetText(fields.rp, code());
        form.SetText(fields.enquiry, r.Pick(std::vector<std::string>{"", "A", "BC"}));
        form.SetText(fields.latitude, Position(r, true));
        form.SetText(fields.longitude, Position(r, false));
        form.SetText(fields.description, sometimes(60, "Mooring & \"buoy\""));
    }
}

// A track from a random start, legs of up to 20 degrees of latitude and 40
// of longitude; some dense and zigzagging, so that the record must simplify
// it to its thousand positions.
// The first of them always crosses 180 degrees twice.
std::string RandomTrack(Random& r, bool first) {
    using kelvas::testing::Waypoint;
    // This track uses no random draw, so it is the same for every seed. Longitudes run on past 180
    // instead of jumping to the negative side: 185 is 175 W. Each of the legs, 170 to 185, 185 to
    // 175 and 175 to 190, passes 180.
    if (first) {
        return kelvas::testing::Gpx(kelvas::testing::Along(
            {{-10.5, 170.0}, {-12.0, 185.0}, {-15.0, 175.0}, {-18.0, 190.0}}, 300));
    }
    std::vector<Waypoint> waypoints{{r.Real(-85, 85), r.Real(-180, 180)}};
    const int legs = r.Int(1, 6);
    for (int i = 0; i < legs; ++i) {
        // Fetched anew in each round, because push_back may move the elements. The new waypoint is
        // complete before that happens, so reading from the reference inside the call is sound.
        const Waypoint& last = waypoints.back();
        // Latitude is held at the poles, so a leg from 85 by +20 ends at 90. Longitude is not
        // wrapped and can grow by up to 40 with each of the six possible legs.
        waypoints.push_back({std::clamp(last.latitude + r.Real(-20, 20), -90.0, 90.0),
                             last.longitude + r.Real(-40, 40)});
    }
    std::vector<kelvas::testing::GenFix> fixes =
        kelvas::testing::Along(waypoints, r.Pick(std::vector<int>{1, 5, 60, 800}));
    if (r.Chance(30)) {
        for (std::size_t i = 0; i < fixes.size(); ++i) {
            // Neighbouring fixes move to opposite sides, up to 0.04 degrees apart, so a straight
            // leg becomes a zigzag that cannot be thinned without loss. The clamp is needed again
            // for tracks that reach a pole.
            fixes[i].latitude = std::clamp(fixes[i].latitude + (i % 2 ? 0.02 : -0.02), -90.0, 90.0);
        }
    }
    switch (r.Int(0, 2)) {
        case 0:
            return kelvas::testing::Nmea(fixes);
        case 1:
            return kelvas::testing::Gpx(fixes);
        default:
            return kelvas::testing::Table(fixes);
    }
}

// A copy of a real form with a few fields made odd, blank or hostile.
void MutateForm(CruiseForm& form, Random& r, const std::string& id) {
    form.SetText(kFormId, id);
    // A cruise of its own, so that the copies do not share one identifier.
    form.SetText(kCruiseName, form.Text(kCruiseName) + " " + id);
    // The same field may be drawn more than once, so this is the highest number of fields changed,
    // not the exact one.
    const int changes = r.Int(1, 6);
    for (int i = 0; i < changes; ++i) {
        const FieldRef field =
            kelvas::FieldAtRecordPosition(r.Int(0, kelvas::kRecordFieldCount - 1));
        form.SetText(field, r.Pick(kOddTexts));
    }
}

// Returns 0 when all files are written, 1 when a file cannot be read or written and 2 for a wrong
// call. Files written before a failure stay where they are.
int Run(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: csr_random_forms OUTDIR COUNT SEED [BASE.OUR...]\n";
        return 2;
    }
    // At least four arguments are certain here, so the range is valid, and it is empty when no
    // base form is given.
    const std::vector<std::string> bases(argv + 4, argv + argc);
    const std::string dir = argv[1];
    // Text that is no number makes stoi throw, which main turns into a message. A count of 0 or
    // less writes nothing and succeeds.
    const int count = std::stoi(argv[2]);
    Random r(static_cast<unsigned>(std::stoul(argv[3])));
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int n = 0; n < count; ++n) {
        // The number of the form in base 36 with two digits: 0 is AA, 35 is A9 and 36 is BA. The
        // names are distinct for 1,296 forms; number 1,296 is AA again and would overwrite the
        // first.
        std::string id{letters[static_cast<std::size_t>(n / 36 % 36)],
                       letters[static_cast<std::size_t>(n % 36)]};
        CruiseForm form;
        // With bases given, the odd numbers become changed copies and the even ones are filled
        // from nothing.
        if (!bases.empty() && n % 2 == 1) {
            const std::string& base = r.Pick(bases);
            if (kelvas::ReadFormFile(base, form).error != 0) {
                std::cerr << "csr_random_forms: cannot read " << base << "\n";
                return 1;
            }
            MutateForm(form, r, id);
        } else {
            FillForm(form, r, id);
        }
        // Binary mode keeps the bytes as they are, without a translation of line ends. The stream
        // does not create OUTDIR, so the directory has to exist.
        std::ofstream out((dir + "/TLV").append(id).append(".OUR"), std::ios::binary);
        if (kelvas::WriteFormFile(out, form) != 0 || !out) {
            std::cerr << "csr_random_forms: cannot write " << dir << "\n";
            return 1;
        }
        // Tracks go to forms 0, 3, 6 and so on. As 3 shares no factor with 2, they fall on filled
        // forms and on changed copies alike.
        if (n % 3 == 0) {
            const std::string text = RandomTrack(r, n == 0);
            // The format was chosen at random inside RandomTrack, so it is told by the first
            // character: a dollar sign for NMEA, an angle bracket for GPX, anything else for the
            // table.
            const char* extension = text[0] == '$' ? ".nmea" : text[0] == '<' ? ".gpx" : ".csv";
            std::ofstream track((dir + "/TLV").append(id).append(extension), std::ios::binary);
            track << text;
            if (!track) {
                std::cerr << "csr_random_forms: cannot write " << dir << "\n";
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Exceptions from bad numbers on the command line or from the library end here as a
        // message and exit code 2, the same code as for a wrong call.
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "csr_random_forms: " << e.what() << "\n";
        return 2;
    }
}
