// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one form in which a form's text is compared with a vocabulary's labels
// and the settings' texts, so that "TROMSØ ", "Tromso" and "tromsø" are the
// same name, and a ship's name is found with or without "RV" before it.

#include <string>
#include <string_view>

namespace kelvas::csr {

// Accents dropped (core/ascii_fold.h), letters in lower case, control
// characters, tabs, line breaks and no-break spaces taken as blanks, runs of
// blanks as one, none at either end. Characters of other scripts stay as
// they are.
std::string LookupKey(std::string_view text);

// A key (from LookupKey) without the vessel prefix its first word is
// ("rv", "r/v", "r.v.", "rrs", "fs", "nrv", "hms", "mv", ...: kVesselPrefixes
// in the .cpp); the key as it is when it has none, or nothing else.
std::string WithoutVesselPrefix(std::string_view key);

}  // namespace kelvas::csr
