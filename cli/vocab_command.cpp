// SPDX-License-Identifier: Apache-2.0
// kelvas-cli vocab import, list and remove: the collections a data centre
// downloads from the vocabulary server, used in place of the snapshots.
#include <cerrno>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "codes/parameter_catalogue.h"
#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/text.h"
#include "csr/collections.h"
#include "csr/skos_collection.h"
#include "csr/vocabulary_store.h"

namespace kelvas::cli {
namespace {

// One alone takes the singular: 1 gives "1 concept", while 0 gives "0 concepts".
std::string CountOf(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "C38 of 2024-03-01, 4 concepts (1 deprecated)".
std::string Described(const csr::ImportedCollection& c) {
    std::size_t deprecated = 0;
    for (const csr::ImportedConcept& concept_ : c.concepts) deprecated += concept_.deprecated;
    std::string text =
        c.id + " of " + c.date + ", " + CountOf(c.concepts.size(), "concept", "concepts");
    // With no deprecated concepts the brackets are left out altogether, so the text ends after the
    // concept count.
    if (deprecated > 0) text += " (" + std::to_string(deprecated) + " deprecated)";
    return text;
}

// A column of the list, padded on the right, or on the left for numbers.
std::string Padded(std::string text, std::size_t width, bool right = false) {
    // Text that fills the column is returned whole, never cut. Returning here also keeps the
    // unsigned subtraction below from wrapping round to a huge width. "91" in a width of 8 gets
    // six blanks, in front of it when `right` is set.
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

}  // namespace

// Each operand is handled on its own: a failure is reported, remembered in allInstalled and passed
// over, so the files after it still get their turn. Collections installed before a failure stay
// installed, and the exit code then says failure although some imports took effect.
int RunVocabImport(const Invocation& call, Io& io) {
    const std::string command = call.command->name;
    bool allInstalled = true;
    for (const std::string& name : call.operands) {
        std::string bytes;
        io.workingOn = InputName(name);
        IoError error = ReadInput(name, csr::kMaxVocabularyFileBytes, bytes, io);
        // Input of exactly the limit passes; one byte more becomes an error before any of it is
        // parsed. A read that has already failed keeps its own error.
        if (!error && bytes.size() > csr::kMaxVocabularyFileBytes) {
            error = IoError::Own(kErrPathFileAccess, EFBIG);  // standard input beyond the bound
        }
        if (error) {
            Fail(io, call, InputName(name), error);
            allInstalled = false;
            continue;
        }
        csr::CollectionRead read = csr::ReadSkosCollection(bytes);
        if (!read.collection) {
            Say(io, command, InputName(name), read.refusal + "; nothing imported");
            allInstalled = false;
            continue;
        }
        // The collection is moved out of `read`, so from here on use `installed` and not
        // read.collection. The input's name goes in beside it as the source that the list command
        // prints after "imported from".
        const csr::InstalledCollection installed{std::move(*read.collection), InputName(name)};
        // Reading went well by now, so a failure is reported under the path of the installed file
        // and not under the input's name.
        if (const IoError failed = csr::InstallCollection(installed)) {
            Fail(io, call, csr::InstalledCollectionPath(installed.collection.id), failed);
            allInstalled = false;
            continue;
        }
        Tell(io.out, InputName(name), Described(installed.collection) + ", now in use");
    }
    return allInstalled ? kExitOk : kExitFailure;
}

// Every collection gets a row, even one whose installed file cannot be read: that row shows a
// count of 0, "-" for the date and "unreadable:" with the path. The remaining rows still follow,
// and the exit code turns to failure at the end.
int RunVocabList(const Invocation& call, Io& io) {
    bool allRead = true;
    io.out << "NAME  CONCEPTS  DATE        IN USE\n";
    for (const csr::CollectionInfo& c : csr::Collections()) {
        std::size_t count = 0;
        std::string date, source;
        csr::InstalledRead read = csr::ReadInstalledCollection(c.id);
        const std::string path = csr::InstalledCollectionPath(c.id);
        io.workingOn = OneLine(path);
        if (read.installed) {
            count = read.installed->collection.concepts.size();
            date = read.installed->collection.date;
            source = "imported from " + read.installed->source;
        } else if (read.error || !read.problem.empty()) {
            // A problem found in the content has its own words and goes first; without one, the
            // words come from the read error.
            Say(io, call.command->name, path,
                read.problem.empty() ? ReasonWords(read.error) : read.problem);
            source = "unreadable: " + path;
            allRead = false;
        } else if (c.snapshot != nullptr) {
            // Nothing is installed and nothing went wrong, so the row describes what is used
            // without an import.
            count = c.snapshot->entries.size();
            date = std::string(c.snapshot->snapshot);
            source = std::string(c.withoutImport);
        } else {
            // A collection without a snapshot is counted from the built-in parameter catalogue,
            // which gives 91. The date stays empty and is printed as "-".
            count = kParameterEntryCount;
            source = std::string(c.withoutImport);
        }
        // The date and the source come from the installed file.
        io.out << OneLine(Padded(std::string(c.id), 4) + "  " +
                          Padded(std::to_string(count), 8, true) + "  " +
                          Padded(date.empty() ? "-" : date, 10) + "  " + source)
               << "\n";
    }
    return allRead ? kExitOk : kExitFailure;
}

// An unknown name is a usage error, while a known collection with nothing imported is an ordinary
// failure; the two exit codes differ. A successful removal prints nothing.
int RunVocabRemove(const Invocation& call, Io& io) {
    const std::string& name = call.operands[0];
    const csr::CollectionInfo* collection = csr::FindCollection(name);
    if (collection == nullptr) {
        Say(io, call.command->name, LineBreaksToBlanks(name),
            "is not a collection the records use (" + csr::CollectionNames() + ")");
        return kExitUsage;
    }
    // From here the collection's own id is used for the removal, the messages and the path, not
    // the text the user typed.
    const std::string id(collection->id);
    const IoError error = csr::RemoveInstalledCollection(id);
    // This has to come before the general error test below, which would otherwise report a missing
    // file as a plain I/O failure. Here it means that no import exists, and the message names what
    // is in use instead.
    if (error.number == kErrFileNotFound) {
        Say(io, call.command->name, id,
            "none is imported; the " + std::string(collection->withoutImport) + " is in use");
        return kExitFailure;
    }
    if (error) return Fail(io, call, csr::InstalledCollectionPath(id), error);
    return kExitOk;
}

}  // namespace kelvas::cli
