// SPDX-License-Identifier: Apache-2.0
// Writes the compiled-in vocabulary tables from the snapshots in
// assets/vocab/; the build runs it, so the data files are the one source.
//
//   make_vocabulary_tables OUT.cpp SNAPSHOT.json...
//
// Each snapshot is {"vocabulary": "C17", "title": ..., "snapshot": DATE,
// "entries": [{"code": ..., "label": ..., "country": ...}, ...]} ("country"
// for ports only). Codes and labels lose the blanks around them (some
// snapshots end labels in a no-break space); an entry without code or label,
// or a code given twice, fails the build rather than a look-up later.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

// Unlike a form field's blanks (core's TrimBlanks: spaces only), a
// snapshot's labels may carry any white space, the no-break space included.
std::string_view TrimWhiteSpace(std::string_view s) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view blank :
             {std::string_view(" "), std::string_view("\t"), std::string_view("\n"),
              std::string_view("\r"), kNoBreakSpace}) {
            if (s.starts_with(blank)) {
                s.remove_prefix(blank.size());
                trimmed = true;
            }
            if (s.ends_with(blank)) {
                s.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return s;
}

// A C++ string literal of UTF-8 text: octal escapes (never more than three
// digits, so a following digit cannot join them) for what is not printable
// ASCII, the bytes of other characters as they are.
std::string Literal(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Text(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        throw std::runtime_error(where + ": \"" + key + "\" is missing or not a text");
    }
    return it->get<std::string>();
}

// One vocabulary's table and its definition, appended to `tables` and
// `definitions`.
void Generate(const std::string& path, std::ostream& tables, std::ostream& definitions) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    const json data = json::parse(in);
    const std::string id = Text(data, "vocabulary", path);
    const std::string symbol = "k" + id;
    if (id.size() != 3 || !std::isupper(static_cast<unsigned char>(id[0]))) {
        throw std::runtime_error(path + ": \"" + id + "\" is not a vocabulary's name");
    }
    const json& entries = data.at("entries");
    if (!entries.is_array() || entries.empty()) {
        throw std::runtime_error(path + ": \"entries\" is not a list of entries");
    }
    std::set<std::string> codes;
    tables << "constexpr VocabularyEntry " << symbol << "Entries[] = {\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = path + ": entry " + std::to_string(i + 1);
        const json& entry = entries[i];
        if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
        const std::string code(TrimWhiteSpace(Text(entry, "code", where)));
        const std::string label(TrimWhiteSpace(Text(entry, "label", where)));
        const std::string country(
            entry.contains("country") ? TrimWhiteSpace(Text(entry, "country", where)) : "");
        if (code.empty() || label.empty()) {
            throw std::runtime_error(where + " has no code or label");
        }
        if (!codes.insert(code).second) {
            throw std::runtime_error(
                std::string(where).append(": the code ").append(code).append(" is there twice"));
        }
        tables << "    {" << Literal(code) << ", " << Literal(label) << ", " << Literal(country)
               << "},\n";
    }
    tables << "};\n\n";
    definitions << "const Vocabulary " << symbol << "{" << Literal(id) << ", "
                << Literal(Text(data, "title", path)) << ", "
                << Literal(Text(data, "snapshot", path)) << ", " << symbol << "Entries};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_vocabulary_tables OUT.cpp SNAPSHOT.json...\n";
        return 2;
    }
    std::ostringstream tables, definitions;
    try {
        for (int i = 2; i < argc; ++i) Generate(argv[i], tables, definitions);
    } catch (const std::exception& e) {
        std::cerr << "make_vocabulary_tables: " << e.what() << "\n";
        return 1;
    }
    const std::string out = argv[1];
    const std::string temporary = out + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << "// SPDX-License-Identifier: CC-BY-4.0\n"
                "// Generated by make_vocabulary_tables from assets/vocab/: edit the data\n"
                "// files, not this one. Vocabulary content: NERC Vocabulary Server,\n"
                "// CC BY 4.0.\n"
                "#include \"csr/vocabulary.h\"\n\n"
                "namespace kelvas::csr {\n"
                "namespace {\n\n"
             << tables.str() << "}  // namespace\n\n"
             << definitions.str() << "\n}  // namespace kelvas::csr\n";
        file.close();
        if (!file) {
            std::cerr << "make_vocabulary_tables: " << temporary << ": cannot be written\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    // Renamed into place, so that an interrupted build leaves no half table
    // that a later build would take as up to date.
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::cerr << "make_vocabulary_tables: " << out << ": cannot be written\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
