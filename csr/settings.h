// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a data centre tells the record writer once, in a small JSON file: who
// it is, how its records are named, the defaults, and the parties it knows.

#include <string>
#include <string_view>
#include <vector>

namespace kelvas::csr {

struct Party {
    std::string text;  // as typed on forms
    long long edmo = 0;
    std::string email;
};

struct CentreSettings {
    std::string name;
    long long edmo = 0;
    std::string address, city, postcode;  // may be empty
    std::string country;                  // a C32 code
    std::string email;
};

struct CsrSettings {
    CentreSettings centre;
    std::string localIdPrefix;
    std::string platformClass;  // an L06 code
    std::string licence;        // an L08 code
    std::vector<Party> parties;
};

// The file the windows read: kelvas/csr-settings.json under $XDG_CONFIG_HOME,
// or under ~/.config when that is unset or not absolute.
std::string DefaultSettingsPath();

// The example settings file of the installation (share/doc/kelvas-cli/
// examples/csr-settings.json, found from the program's folder), or "" where
// there is none, as in a build folder.
std::string ExampleSettingsPath();

// True when there is no file at `path` at all (nor a folder it could be
// in), as before a data centre has written its settings; false for a file
// that is there, readable or not.
bool SettingsFileMissing(const std::string& path);

// Parses settings JSON. Returns "" on success, else one line naming the
// problem and the key ("centre.edmo", "parties[2].email"); `fileName` begins
// the line.
std::string ParseSettings(std::string_view json, const std::string& fileName,
                          CsrSettings& settings);

// Reads and parses the file; a missing or unreadable file is a message too.
std::string LoadSettings(const std::string& path, CsrSettings& settings);

// The party whose text equals `text` after trimming and ignoring case, or
// nullptr. Two parties with the same text are refused when the file is read,
// so there is never more than one.
const Party* FindParty(const CsrSettings& settings, std::string_view text);

}  // namespace kelvas::csr
