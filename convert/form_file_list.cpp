// SPDX-License-Identifier: Apache-2.0
// Listing the form files of a directory.
#include "convert/form_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/error_numbers.h"
#include "core/text.h"

namespace kelvas {

// Collects the matching regular files of a directory and sorts them by lower-cased name, so that a
// run takes its forms in a steady order whatever order the system lists them in. A failure to open
// or go on reading the directory empties the list and sets both error fields, so a partial list is
// not returned.
FormFileListing ListFormFiles(const std::string& directory) {
    namespace fs = std::filesystem;
    FormFileListing listing;
    std::error_code ec;
    fs::directory_iterator it(fs::path(directory), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!MatchesFormFilePattern(name)) continue;
        // Only regular files: opening a pipe or device would hang or read forever.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        listing.names.push_back(std::move(name));
    }
    if (ec) {
        listing.errnoValue = ec.value();
        listing.error = ErrorNumberFromErrno(ec.value());
        listing.names.clear();
        return listing;
    }
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(listing.names.size());
    // The lower-cased copy is made before the name is moved from. Names that differ only in case
    // are then ordered by their original spelling, the second half of the pair.
    for (std::string& name : listing.names) keyed.emplace_back(ToLower(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    listing.names.clear();
    for (auto& entry : keyed) listing.names.push_back(std::move(entry.second));
    return listing;
}

std::string SourceDirOf(std::string directory) {
    constexpr char kSeparator = std::filesystem::path::preferred_separator;
    // The test for empty must come first, as back() needs a character.
    if (directory.empty() || directory.back() != kSeparator) directory += kSeparator;
    return directory;
}

}  // namespace kelvas
