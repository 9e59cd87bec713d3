// SPDX-License-Identifier: Apache-2.0
// The settings file: read with nlohmann::json, then checked key by key so
// that every message names the key at fault.
#include "csr/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "core/file_bytes.h"
#include "core/program_location.h"
#include "core/user_folders.h"
#include "csr/lookup_text.h"
#include "csr/record.h"
#include "csr/vocabulary.h"
#include "csr/xml_text.h"

namespace kelvas::csr {
namespace {

using nlohmann::json;

// Settings are a few hundred bytes; anything huge is not a settings file.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1024} * 1024;

// Runs the checks on one settings document and keeps what the first failed check had to say. A
// check returns false or a null pointer on failure, so callers join checks with && and stop at the
// first fault, then fetch the message from Error(). It belongs to a single parse, as a recorded
// message is not cleared.
class Reader {
  public:
    Reader(std::string fileName, const VocabularySet& vocabularies)
        : file_(std::move(fileName)), vocabularies_(vocabularies) {}

    // The vocabularies the codes are checked in.
    const VocabularySet& Vocabularies() const { return vocabularies_; }

    // Empty until a check has failed; after that, the text ParseSettings hands back to its caller.
    const std::string& Error() const { return error_; }

    // Keeps the first message only, since a later one may merely follow from it. The constant
    // false lets a check end with `return Fail(...)`. With file "a.json", key "centre.edmo" and
    // problem "is missing" the message reads: a.json: key "centre.edmo" is missing.
    bool Fail(const std::string& key, const std::string& problem) {
        if (error_.empty()) error_ = file_ + ": key \"" + key + "\" " + problem;
        return false;
    }

    // Every key of `object` is one of `known`.
    bool OnlyKnownKeys(const json& object, const std::string& path,
                       std::initializer_list<const char*> known) {
        for (const auto& item : object.items()) {
            // item.key() is a std::string, so == compares the characters and not the pointers.
            const bool ok = std::any_of(known.begin(), known.end(),
                                        [&item](const char* k) { return item.key() == k; });
            if (!ok) return Fail(path + item.key(), "is not a settings key");
        }
        return true;
    }

    // Null means absent, and an error is recorded only if the key is required; callers therefore
    // answer a null with `!required`. A key whose value is JSON null counts as present and fails
    // later, at the type check. The pointer leads into `object` and lasts no longer than the
    // parsed document.
    const json* Member(const json& object, const std::string& path, const char* name,
                       bool required) {
        auto it = object.find(name);
        if (it == object.end()) {
            if (required) Fail(path + name, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // Hands back the address of `value` itself, or null with the failure already recorded, so the
    // caller adds no message of its own.
    const json* Object(const json& value, const std::string& key) {
        if (value.is_object()) return &value;
        Fail(key, "must be an object { ... }");
        return nullptr;
    }

    // An optional key that is absent leaves `out` as it was and succeeds; one that is present must
    // still be a string, though it may be blank.
    bool Text(const json& object, const std::string& path, const char* name, std::string& out,
              bool required = true) {
        const json* value = Member(object, path, name, required);
        if (value == nullptr) return !required;
        // Must come before get<std::string>(), which throws on another type; the try block in
        // ParseSettings covers only the parse itself.
        if (!value->is_string()) return Fail(path + name, "must be a text in double quotes");
        // Made safe first, so that a text of control characters or blanks
        // is as empty as it will be in the record.
        out = CleanText(value->get<std::string>());
        if (required && out.empty()) return Fail(path + name, "must not be empty");
        return true;
    }

    // Text() has already refused an absent or blank value; beyond that, the one test of form is an
    // '@' somewhere in the text.
    bool Email(const json& object, const std::string& path, std::string& out) {
        if (!Text(object, path, "email", out)) return false;
        if (out.find('@') == std::string::npos) {
            return Fail(path + "email", "holds \"" + out + "\", which is no e-mail address");
        }
        return true;
    }

    bool Edmo(const json& object, const std::string& path, long long& out) {
        const json* value = Member(object, path, "edmo", true);
        if (value == nullptr) return false;
        // The type test comes first because get() would throw on a string and cut a fraction off.
        // So 12 passes, while 12.0, "12", 0 and -3 are refused. An unsigned number beyond the
        // range of long long turns negative in the conversion and is refused as well.
        if (!value->is_number_integer() || value->get<long long>() <= 0) {
            return Fail(path + "edmo", "must be a whole number above 0 (an EDMO code)");
        }
        out = value->get<long long>();
        return true;
    }

    // After a failure `out` may hold the rejected code, so a caller must not use it unless this
    // returned true.
    bool Code(const json& object, const char* name, const Vocabulary& vocabulary, std::string& out,
              const std::string& path = "", bool required = true) {
        if (!Text(object, path, name, out, required)) return false;
        // An optional code that is absent or blank is accepted here, before an empty text would be
        // looked up as a code.
        if (out.empty() && !required) return true;
        const VocabularyEntry* entry = FindByCode(vocabulary, out);
        if (entry == nullptr) {
            return Fail(path + name, "holds \"" + out + "\", which is no " +
                                         std::string(vocabulary.id) + " code");
        }
        if (entry->deprecated) {
            return Fail(path + name, "holds \"" + out + "\", which " + std::string(vocabulary.id) +
                                         " has deprecated and no record may give");
        }
        return true;
    }

    // A list of objects, each read by `item`; no two with one look-up key
    // of their "text".
    template <typename T, typename ReadItem>
    bool List(const json& root, const char* name, bool required, std::vector<T>& out,
              ReadItem item) {
        const json* list = Member(root, "", name, required);
        if (list == nullptr) return !required;
        if (!list->is_array()) return Fail(name, "must be a list [ ... ]");
        std::set<std::string> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Counts from 0: the third party's missing EDMO code is reported as parties[2].edmo.
            const std::string key = std::string(name) + "[" + std::to_string(i) + "]";
            const json* object = Object((*list)[i], key);
            // Made anew for each entry, as optional members that are absent are not written and
            // would otherwise keep the values of the entry before.
            T value;
            if (object == nullptr || !item(*object, key + ".", value)) return false;
            // Compares look-up keys, not spellings, because the Find functions below match by key
            // and return the first hit: a second entry with the same key could never be found.
            if (!seen.insert(LookupKey(value.text)).second) {
                return Fail(key + ".text",
                            "repeats the text \"" + value.text + "\" of an earlier entry");
            }
            out.push_back(std::move(value));
        }
        return true;
    }

  private:
    std::string file_;
    // A reference, not a copy: the set must outlive the reader.
    const VocabularySet& vocabularies_;
    std::string error_;
};

// The order of the chain decides which fault is reported when there are several: unknown keys come
// first, so a misspelt key is named as such and not as a missing one. Address, city and postcode
// may be left out.
bool ReadCentre(Reader& r, const json& root, CentreSettings& c) {
    const json* member = r.Member(root, "", "centre", true);
    // A null `member` has already recorded "is missing"; r.Object records the other case, so the
    // plain false below loses no message.
    const json* centre = member == nullptr ? nullptr : r.Object(*member, "centre");
    if (centre == nullptr) return false;
    const std::string p = "centre.";
    return r.OnlyKnownKeys(*centre, p,
                           {"name", "edmo", "address", "city", "postcode", "country", "email"}) &&
           r.Text(*centre, p, "name", c.name) && r.Edmo(*centre, p, c.edmo) &&
           r.Text(*centre, p, "address", c.address, false) &&
           r.Text(*centre, p, "city", c.city, false) &&
           r.Text(*centre, p, "postcode", c.postcode, false) &&
           r.Code(*centre, "country", r.Vocabularies().C32(), c.country, p) &&
           r.Email(*centre, p, c.email);
}

// Name and country are optional here, unlike in ReadCentre. List() checks afterwards that the text
// is not repeated.
bool ReadParty(Reader& r, const json& item, const std::string& p, Party& party) {
    return r.OnlyKnownKeys(item, p, {"text", "edmo", "email", "name", "country"}) &&
           r.Text(item, p, "text", party.text) && r.Edmo(item, p, party.edmo) &&
           r.Email(item, p, party.email) && r.Text(item, p, "name", party.name, false) &&
           r.Code(item, "country", r.Vocabularies().C32(), party.country, p, false);
}

// {"text": ..., "c17": ...} or {"text": ..., "c38": ...}.
auto SettledReader(Reader& r, const char* codeKey, const Vocabulary& vocabulary) {
    // Holds `r` and `vocabulary` by reference, so the returned function must not outlive them;
    // ParseSettings uses it up within one List() call.
    return [&r, codeKey, &vocabulary](const json& item, const std::string& p, SettledName& s) {
        return r.OnlyKnownKeys(item, p, {"text", codeKey}) && r.Text(item, p, "text", s.text) &&
               r.Code(item, codeKey, vocabulary, s.code, p);
    };
}

// `key` must already have gone through LookupKey. An empty key finds nothing, even if the text of
// an entry also reduces to an empty key. The result points into `names` and is void once that
// vector changes.
const SettledName* FindSettled(const std::vector<SettledName>& names, const std::string& key) {
    if (key.empty()) return nullptr;
    for (const SettledName& s : names) {
        if (LookupKey(s.text) == key) return &s;
    }
    return nullptr;
}

}  // namespace

std::string DefaultSettingsPath() {
    return UserConfigFolder() + "/kelvas/csr-settings.json";
}

std::string ExampleSettingsPath() {
    const std::string path = BesideProgram(KELVAS_EXAMPLE_SETTINGS_FROM_BIN);
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined gives "" just like
    // one that does not exist.
    return std::filesystem::is_regular_file(path, ec) ? path : "";
}

bool SettingsFileMissing(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link to nowhere counts as present. ENOTDIR means that a
    // part of the path is no folder. Other errors, such as a refused permission, give false, since
    // the file may well exist.
    return ::lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Returns "" on success, otherwise the message. `settings.vocabularies` must be set beforehand, as
// the codes are checked in it; `settings` is replaced only when everything has passed, so a failed
// parse leaves the earlier settings in force.
std::string ParseSettings(std::string_view text, const std::string& fileName,
                          CsrSettings& settings) {
    if (text.size() > kMaxSettingsBytes) return fileName + ": too large for a settings file";
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // A syntax error or a number too large for a double ("1e400"); the
        // library's message says where: drop its "[json.exception...]" tag.
        std::string what = e.what();
        std::size_t tag = what.find("] ");
        return fileName +
               ": not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    }
    if (!root.is_object()) return fileName + ": must hold one JSON object { ... }";
    Reader r(fileName, *settings.vocabularies);
    CsrSettings s;
    // Carried over because the assignment at the end replaces the whole of `settings`, this member
    // included.
    s.vocabularies = settings.vocabularies;
    auto party = [&r](const json& item, const std::string& p, Party& out) {
        return ReadParty(r, item, p, out);
    };
    // Stops at the first failure, which is the one r.Error() tells. A prefix that is not blank can
    // still leave IdentifierWord nothing, hence the extra test, where Fail() supplies the false.
    // "parties" must be present but may be an empty list; "ships" and "ports" may be absent and
    // then stay empty.
    bool ok =
        r.OnlyKnownKeys(root, "",
                        {"centre", "local_id_prefix", "platform_class", "licence", "parties",
                         "ships", "ports"}) &&
        ReadCentre(r, root, s.centre) && r.Text(root, "", "local_id_prefix", s.localIdPrefix) &&
        (!IdentifierWord(s.localIdPrefix).empty() ||
         r.Fail("local_id_prefix", "must hold letters or digits")) &&
        r.Code(root, "platform_class", r.Vocabularies().L06(), s.platformClass) &&
        r.Code(root, "licence", r.Vocabularies().L08(), s.licence) &&
        r.List(root, "parties", true, s.parties, party) &&
        r.List(root, "ships", false, s.ships, SettledReader(r, "c17", r.Vocabularies().C17())) &&
        r.List(root, "ports", false, s.ports, SettledReader(r, "c38", r.Vocabularies().C38()));
    if (!ok) return r.Error();
    settings = std::move(s);
    return "";
}

std::string LoadSettings(const std::string& path, CsrSettings& settings) {
    std::error_code ec;
    // Asked before reading, so that a directory gets a message of its own.
    if (std::filesystem::is_directory(path, ec))
        return path + ": is a directory, not a settings file";
    std::string content;
    const FileBytesResult read = ReadFileBytes(path, content, kMaxSettingsBytes);
    switch (read.fault) {
        case FileFault::None:
            break;
        case FileFault::NotRegular:
            return path + ": is no regular file (a pipe or a device), not a settings file";
        case FileFault::TooLarge:
            return path + ": too large for a settings file";
        case FileFault::System:
            // Tells a file that is there but failed to read from one whose existence could not be
            // confirmed.
            return path + ": the settings file cannot be " +
                   (std::filesystem::exists(path, ec) ? "read" : "opened");
    }
    return ParseSettings(content, path, settings);
}

// Compares by look-up key, so `text` need not be spelt as in the settings. The pointer leads into
// `settings.parties` and must not be kept across a reload.
const Party* FindParty(const CsrSettings& settings, std::string_view text) {
    const std::string key = LookupKey(text);
    if (key.empty()) return nullptr;
    for (const Party& party : settings.parties) {
        if (LookupKey(party.text) == key) return &party;
    }
    return nullptr;
}

// Tries the full name first and the name without its vessel prefix second. Two settled ships that
// differ only in the prefix are thus told apart when `name` gives one of them in full; otherwise
// the first in the list wins.
const SettledName* FindSettledShip(const CsrSettings& settings, std::string_view name) {
    const std::string key = LookupKey(name);
    if (const SettledName* s = FindSettled(settings.ships, key)) return s;
    const std::string bare = WithoutVesselPrefix(key);
    // Without this, a name with nothing left would match a settled ship that also has nothing
    // left.
    if (bare.empty()) return nullptr;
    for (const SettledName& s : settings.ships) {
        if (WithoutVesselPrefix(LookupKey(s.text)) == bare) return &s;
    }
    return nullptr;
}

// Matches the whole look-up key only; there is no second attempt as there is for ships.
const SettledName* FindSettledPort(const CsrSettings& settings, std::string_view name) {
    return FindSettled(settings.ports, LookupKey(name));
}

}  // namespace kelvas::csr
