// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a data centre tells the record writer once, in a small JSON file: who
// it is, how its records are named, the defaults, the parties it knows, and
// the ships and ports it has settled the codes of.

#include <string>
#include <string_view>
#include <vector>

#include "csr/vocabulary_set.h"

namespace kelvas::csr {

struct Party {
    std::string text;  // as typed on forms
    long long edmo = 0;
    std::string email;
    std::string name;     // the party's own name, written with its EDMO code; may be empty
    std::string country;  // a C32 code for its address; may be empty
    // The name the record gives the party: its own, else the settings' text.
    const std::string& Organisation() const { return name.empty() ? text : name; }
};

struct CentreSettings {
    std::string name;
    long long edmo = 0;
    std::string address, city, postcode;  // may be empty
    std::string country;                  // a C32 code
    std::string email;
};

// A ship or port as forms name it, and the code the data centre has
// chosen for it (C17 for ships, C38 for ports).
struct SettledName {
    std::string text;
    std::string code;
};

struct CsrSettings {
    CentreSettings centre;
    std::string localIdPrefix;
    std::string platformClass;  // an L06 code
    std::string licence;        // an L08 code
    std::vector<Party> parties;
    std::vector<SettledName> ships, ports;
    // The vocabularies the codes above are checked in and the records look
    // theirs up in: set before the file is read, kept by it.
    const VocabularySet* vocabularies = &CompiledVocabularies();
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
// the line. A key the settings do not have is a problem too, so that a typo
// is not silently ignored.
std::string ParseSettings(std::string_view json, const std::string& fileName,
                          CsrSettings& settings);

// Reads and parses the file; a missing or unreadable file is a message too,
// and so is one that is no regular file or over 1 MiB, refused unread.
std::string LoadSettings(const std::string& path, CsrSettings& settings);

// The party whose text has the look-up key of `text` (csr/lookup_text.h),
// or nullptr. Two parties with one key are refused when the file is read,
// so there is never more than one.
const Party* FindParty(const CsrSettings& settings, std::string_view text);

// The settled ship for a form's ship name: the same key, else the same key
// without a vessel prefix on either side; nullptr when none.
const SettledName* FindSettledShip(const CsrSettings& settings, std::string_view name);

// The settled port with the key of `name`, or nullptr.
const SettledName* FindSettledPort(const CsrSettings& settings, std::string_view name);

}  // namespace kelvas::csr
