// SPDX-License-Identifier: Apache-2.0
// The imported collections' files: JSON in the shape of the snapshots in
// assets/vocab/, with the alternative labels and deprecations the server
// gives, read back with the same checks as the import.
#include "csr/vocabulary_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/error_numbers.h"
#include "core/file_bytes.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "core/user_folders.h"

namespace kelvas::csr {
namespace {

using nlohmann::json;

// Each missing folder of `path` below `base` made, for the user alone (as
// the desktop's base-directory rules ask); `base` itself and the folders
// above it are never made: a home directory that is not there stays so.
IoError MakeDirectories(const std::string& path, std::string base) {
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The slash matters: with base "/data", the path "/database/x" is refused although it starts
    // with the same letters.
    if (base.empty() || !(base == "/" || path.starts_with(base + "/"))) {
        return IoError::FromErrno(ENOENT);
    }
    // The search starts past the base and its slash. For base "/data" and path
    // "/data/kelvas/vocab" it finds the slash at 12 and makes "/data/kelvas", then finds none and
    // makes the whole path.
    for (std::size_t slash = path.find('/', base.size() + 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // A folder that exists already is no failure. When the base is missing, the first mkdir
        // fails with ENOENT and nothing is made.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return IoError::FromErrno(errno);
        if (slash == std::string::npos) return {};
    }
}

const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// False means missing though required, or present but not a text; an optional member of the wrong
// type fails too. An absent optional one leaves `out` as it was.
bool TextMember(const json& object, const char* key, std::string& out, bool required) {
    const json* value = Member(object, key);
    if (value == nullptr) return !required;
    if (!value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

}  // namespace

std::string VocabularyDirectory() {
    return UserDataFolder() + "/kelvas/vocab";
}

// The name is in lower case whatever the case of `id`, so "C38" and "c38" lead to the same file.
std::string InstalledCollectionPath(std::string_view id) {
    return VocabularyDirectory() + "/" + ToLower(id) + ".json";
}

std::string InstalledCollectionJson(const InstalledCollection& installed) {
    // The indent of -1 keeps each value on one line. Bytes that are not UTF-8 are replaced, where
    // the default handler would throw.
    auto dump = [](const json& value) {
        return value.dump(-1, ' ', false, json::error_handler_t::replace);
    };
    const ImportedCollection& c = installed.collection;
    // One entry a line, so that the file stays readable and comparable.
    std::string text = "{\n\"vocabulary\": " + dump(c.id) + ",\n\"snapshot\": " + dump(c.date) +
                       ",\n\"source\": " + dump(installed.source) + ",\n\"entries\": [\n";
    for (std::size_t i = 0; i < c.concepts.size(); ++i) {
        const ImportedConcept& item = c.concepts[i];
        json entry = {{"code", item.code}, {"label", item.label}};
        // Members with nothing to say are left out; ParseInstalledCollection reads their absence
        // as no labels, no country and not deprecated.
        if (!item.altLabels.empty()) entry["altLabels"] = item.altLabels;
        if (!item.country.empty()) entry["country"] = item.country;
        if (item.deprecated) entry["deprecated"] = true;
        text += dump(entry) + (i + 1 < c.concepts.size() ? ",\n" : "\n");
    }
    return text + "]\n}\n";
}

InstalledRead ParseInstalledCollection(std::string_view text, std::string_view id) {
    InstalledRead read;
    // With exceptions turned off, a syntax error gives a discarded value, tested below.
    const json root = json::parse(text, nullptr, false);
    // `read.installed` is set only after the last check, so a failure carries its problem and no
    // half-read collection.
    auto fail = [&read](std::string problem) {
        read.problem = std::move(problem);
        return std::move(read);
    };
    if (root.is_discarded() || !root.is_object()) return fail("is not a JSON object");
    InstalledCollection installed;
    ImportedCollection& c = installed.collection;
    // The comparison is exact, so a file holding another collection, or its name in another case,
    // is not taken for `id`.
    if (!TextMember(root, "vocabulary", c.id, true) || c.id != id) {
        return fail("is not the collection " + std::string(id));
    }
    if (!TextMember(root, "snapshot", c.date, true) ||
        !TextMember(root, "source", installed.source, false)) {
        return fail("has no date, or a source that is not a text");
    }
    const json* entries = Member(root, "entries");
    if (entries == nullptr || !entries->is_array()) return fail("has no list of entries");
    // Tested before the loop, so that an oversized list is refused before any entry is copied.
    if (entries->size() > kMaxConcepts) {
        return fail("holds more than " + std::to_string(kMaxConcepts) + " concepts");
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const json& e = (*entries)[i];
        ImportedConcept item;
        // Only an object is searched for members. The tests in `good` stop at the first that
        // fails, so the later ones can rely on the earlier.
        const json* alt = e.is_object() ? Member(e, "altLabels") : nullptr;
        const json* deprecated = e.is_object() ? Member(e, "deprecated") : nullptr;
        bool good = e.is_object() && TextMember(e, "code", item.code, true) &&
                    TextMember(e, "label", item.label, true) &&
                    TextMember(e, "country", item.country, false) &&
                    (alt == nullptr || alt->is_array()) &&
                    (deprecated == nullptr || deprecated->is_boolean());
        if (good && alt != nullptr) {
            for (const json& a : *alt) {
                good = good && a.is_string() && item.altLabels.size() <= kMaxAlternativeLabels;
                if (good) item.altLabels.push_back(a.get<std::string>());
            }
        }
        // Entries are counted from 1 in the message: a bad first element is "entry 1".
        if (!good) return fail("entry " + std::to_string(i + 1) + " is not a concept");
        item.deprecated = deprecated != nullptr && deprecated->get<bool>();
        c.concepts.push_back(std::move(item));
    }
    // The entries are sound one by one at this point; this check looks at the collection as a
    // whole, and an empty answer means no problem.
    if (std::string problem = CollectionProblem(c); !problem.empty()) return fail(problem);
    read.installed = std::move(installed);
    return read;
}

IoError InstallCollection(const InstalledCollection& installed) {
    // The folders come first, as the file is written inside them; a failure here leaves an earlier
    // import untouched.
    if (IoError error = MakeDirectories(VocabularyDirectory(), UserDataFolderBase())) {
        return error;
    }
    const std::string text = InstalledCollectionJson(installed);
    return ReplaceFileAtomically(InstalledCollectionPath(installed.collection.id),
                                 [&text](std::ostream& out) {
                                     out << text;
                                     // Reports a failed stream write to ReplaceFileAtomically as
                                     // an error number, with 0 for success.
                                     return out.good() ? 0 : kErrDeviceIo;
                                 });
}

IoError RemoveInstalledCollection(std::string_view id) {
    const std::string path = InstalledCollectionPath(id);
    if (std::remove(path.c_str()) == 0) return {};
    // Nothing to remove gets its own error number, so that a caller can tell it from a real
    // failure.
    if (errno == ENOENT) return IoError::Own(kErrFileNotFound, ENOENT);
    return IoError::FromErrno(errno);
}

InstalledRead ReadInstalledCollection(std::string_view id) {
    const std::string path = InstalledCollectionPath(id);
    std::string bytes;
    const FileBytesResult result = ReadFileBytes(path, bytes, kMaxVocabularyFileBytes);
    InstalledRead read;
    // A missing file is the ordinary case of no import: the result stays empty, without error or
    // problem. Any other fault is returned as an error, so LoadVocabularySet does not fall back to
    // the snapshot.
    if (result.fault == FileFault::System && result.errnoValue == ENOENT) return read;
    if (!result.Ok()) {
        read.error = result.Error();
        return read;
    }
    return ParseInstalledCollection(bytes, id);
}

}  // namespace kelvas::csr
