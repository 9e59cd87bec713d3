// SPDX-License-Identifier: Apache-2.0
#pragma once
// The track file that goes with a form: beside it, with the form's name and
// the extension .nmea, .gpx or .csv (TLVAB.OUR and TLVAB.nmea).

#include <string>

namespace kelvas::track {

// The path of the track file beside `formPath`, trying .nmea, .gpx and .csv
// in this order, each in lower and then in upper case; "" when there is none.
std::string TrackFileBeside(const std::string& formPath);

}  // namespace kelvas::track
