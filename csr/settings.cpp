// SPDX-License-Identifier: Apache-2.0
// The settings file: read with nlohmann::json, then checked key by key so
// that every message names the key at fault.
#include "csr/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/program_location.h"
#include "csr/record.h"
#include "csr/vocabulary.h"
#include "csr/xml_text.h"

namespace kelvas::csr {
namespace {

using nlohmann::json;

// Settings are a few hundred bytes; anything huge is not a settings file.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1024} * 1024;

class Reader {
  public:
    explicit Reader(std::string fileName) : file_(std::move(fileName)) {}

    const std::string& Error() const { return error_; }

    bool Fail(const std::string& key, const std::string& problem) {
        if (error_.empty()) error_ = file_ + ": key \"" + key + "\" " + problem;
        return false;
    }

    const json* Member(const json& object, const std::string& path, const char* name,
                       bool required) {
        auto it = object.find(name);
        if (it == object.end()) {
            if (required) Fail(path + name, "is missing");
            return nullptr;
        }
        return &*it;
    }

    bool Text(const json& object, const std::string& path, const char* name, std::string& out,
              bool required = true) {
        const json* value = Member(object, path, name, required);
        if (value == nullptr) return !required;
        if (!value->is_string()) return Fail(path + name, "must be a text in double quotes");
        // Made safe first, so that a text of control characters or blanks
        // is as empty as it will be in the record.
        out = CleanText(value->get<std::string>());
        if (required && out.empty()) return Fail(path + name, "must not be empty");
        return true;
    }

    bool Edmo(const json& object, const std::string& path, long long& out) {
        const json* value = Member(object, path, "edmo", true);
        if (value == nullptr) return false;
        if (!value->is_number_integer() || value->get<long long>() <= 0) {
            return Fail(path + "edmo", "must be a whole number above 0 (an EDMO code)");
        }
        out = value->get<long long>();
        return true;
    }

    bool Code(const json& object, const char* name, const Vocabulary& vocabulary, std::string& out,
              const std::string& path = "") {
        if (!Text(object, path, name, out)) return false;
        if (FindByCode(vocabulary, out) == nullptr) {
            return Fail(path + name, "holds \"" + out + "\", which is no " +
                                         std::string(vocabulary.id) + " code");
        }
        return true;
    }

  private:
    std::string file_;
    std::string error_;
};

bool ReadCentre(Reader& r, const json& root, CentreSettings& c) {
    const json* centre = r.Member(root, "", "centre", true);
    if (centre == nullptr) return false;
    if (!centre->is_object()) return r.Fail("centre", "must be an object { ... }");
    const std::string p = "centre.";
    return r.Text(*centre, p, "name", c.name) && r.Edmo(*centre, p, c.edmo) &&
           r.Text(*centre, p, "address", c.address, false) &&
           r.Text(*centre, p, "city", c.city, false) &&
           r.Text(*centre, p, "postcode", c.postcode, false) &&
           r.Code(*centre, "country", kC32, c.country, p) && r.Text(*centre, p, "email", c.email);
}

bool ReadParties(Reader& r, const json& root, std::vector<Party>& parties) {
    const json* list = r.Member(root, "", "parties", true);
    if (list == nullptr) return false;
    if (!list->is_array()) return r.Fail("parties", "must be a list [ ... ]");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = "parties[" + std::to_string(i) + "].";
        const json& item = (*list)[i];
        if (!item.is_object()) {
            return r.Fail("parties[" + std::to_string(i) + "]", "must be an object { ... }");
        }
        Party party;
        if (!r.Text(item, p, "text", party.text) || !r.Edmo(item, p, party.edmo) ||
            !r.Text(item, p, "email", party.email)) {
            return false;
        }
        if (!seen.insert(LookupKey(party.text)).second) {
            return r.Fail(p + "text",
                          "repeats the text \"" + party.text + "\" of an earlier party");
        }
        parties.push_back(std::move(party));
    }
    return true;
}

}  // namespace

std::string DefaultSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.config";
    }
    return base + "/kelvas/csr-settings.json";
}

std::string ExampleSettingsPath() {
    const std::string path = BesideProgram(KELVAS_EXAMPLE_SETTINGS_FROM_BIN);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : "";
}

bool SettingsFileMissing(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string ParseSettings(std::string_view text, const std::string& fileName,
                          CsrSettings& settings) {
    if (text.size() > kMaxSettingsBytes) return fileName + ": too large for a settings file";
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message says where; drop its "[json.exception...]" tag.
        std::string what = e.what();
        std::size_t tag = what.find("] ");
        return fileName +
               ": not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    }
    if (!root.is_object()) return fileName + ": must hold one JSON object { ... }";
    Reader r(fileName);
    CsrSettings s;
    bool ok = ReadCentre(r, root, s.centre) &&
              r.Text(root, "", "local_id_prefix", s.localIdPrefix) &&
              (!IdentifierWord(s.localIdPrefix).empty() ||
               r.Fail("local_id_prefix", "must hold letters or digits")) &&
              r.Code(root, "platform_class", kL06, s.platformClass) &&
              r.Code(root, "licence", kL08, s.licence) && ReadParties(r, root, s.parties);
    if (!ok) return r.Error();
    settings = std::move(s);
    return "";
}

std::string LoadSettings(const std::string& path, CsrSettings& settings) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return path + ": is a directory, not a settings file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": the settings file cannot be opened";
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return path + ": the settings file cannot be read";
    return ParseSettings(content.str(), path, settings);
}

const Party* FindParty(const CsrSettings& settings, std::string_view text) {
    const std::string key = LookupKey(text);
    if (key.empty()) return nullptr;
    for (const Party& party : settings.parties) {
        if (LookupKey(party.text) == key) return &party;
    }
    return nullptr;
}

}  // namespace kelvas::csr
