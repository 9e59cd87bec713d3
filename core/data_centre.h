// SPDX-License-Identifier: Apache-2.0
#pragma once
// Who runs this copy of the program: the data centre's name and addresses as
// the main window shows them. A data centre adopting the program edits this
// one table.

#include <array>

namespace kelvas {

// The title block: four lines, the full name and, in parentheses, the
// abbreviation.
inline constexpr std::array<const char*, 4> kDataCentreTitle = {
    "ORVIK Oceanographic Data Centre",
    "Oceanographic Records and Voyage Information",
    "for Research Cruises",
    "(ORVIK)",
};

// The address block: street, postal code and city, country, e-mail, anonymous
// FTP and web address.
inline constexpr std::array<const char*, 6> kDataCentreAddress = {
    "Harbour Road 1",
    "0000 Orvik",
    "Example Country",
    "E-mail: talven@orvik.example.org",
    "Anonymous FTP: ftp.orvik.example.org",
    "Web: https://www.orvik.example.org/",
};

}  // namespace kelvas
