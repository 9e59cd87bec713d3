// SPDX-License-Identifier: Apache-2.0
#pragma once
// The collections a user has imported: one file per collection under
// kelvas/vocab/ in $XDG_DATA_HOME (~/.local/share when that is unset or not
// absolute), written atomically, each used in place of the compiled-in
// snapshot of the same name until it is removed.

#include <optional>
#include <string>
#include <string_view>

#include "core/io_error.h"
#include "csr/skos_collection.h"

namespace kelvas::csr {

std::string VocabularyDirectory();

// Where the imported collection `id` ("C38") is kept: .../vocab/c38.json.
std::string InstalledCollectionPath(std::string_view id);

struct InstalledCollection {
    ImportedCollection collection;
    std::string source;  // the file it was imported from, as it was named
};

// Writes `installed` as the collection in use for its name, creating the
// folders (only the user may enter them) where missing and replacing any
// collection imported before in one step. Returns what failed, if anything.
IoError InstallCollection(const InstalledCollection& installed);

// Removes the imported collection `id`, so that the snapshot is used again.
// Returns no failure, kErrFileNotFound when none is imported, or the failure.
IoError RemoveInstalledCollection(std::string_view id);

struct InstalledRead {
    std::optional<InstalledCollection> installed;  // none when not imported or unreadable
    IoError error;        // the failure when the file is there but cannot be read
    std::string problem;  // what is wrong with a file that was read, or ""
};

// The imported collection `id`, when there is one.
InstalledRead ReadInstalledCollection(std::string_view id);

// The file's text, and reading it back; exposed for the tests.
std::string InstalledCollectionJson(const InstalledCollection& installed);
InstalledRead ParseInstalledCollection(std::string_view json, std::string_view id);

}  // namespace kelvas::csr
