// SPDX-License-Identifier: Apache-2.0
// The bash completion script, written from the command table.
#include "cli/completion.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "csr/collections.h"

namespace kelvas::cli {
namespace {

// How the script offers each kind of value: a word naming the kind in the
// script, and the bash that fills COMPREPLY for it. bash-completion's
// _filedir offers files with the extension in either case, and directories
// to go through.
struct KindCompletion {
    // The key KindWord looks up; two kinds may share one word, as the two form kinds do.
    ValueKind kind;
    // It links two functions of the script: _kelvas_cli_kind echoes this word and
    // _kelvas_cli_offer branches on it. Rows with the same word need the same bash, since
    // OfferTable writes only the first of them.
    const char* word;
    // nullptr where the bash has to be computed: OfferTable then calls CollectionNamesOffer.
    const char* bash;
};

constexpr KindCompletion kKindCompletions[] = {
    {ValueKind::FormFile, "form", "_filedir our"},
    {ValueKind::FormFileOrDirectory, "form", "_filedir our"},
    {ValueKind::Directory, "directory", "_filedir -d"},
    {ValueKind::JsonFile, "json", "_filedir json"},
    {ValueKind::ExchangeFile, "exchange", "_filedir inf"},
    {ValueKind::PdfFile, "pdf", "_filedir pdf"},
    {ValueKind::VocabularyFile, "vocabulary", "_filedir '@(rdf|xml|jsonld|json)'"},
    // The names of the collections, from their table.
    {ValueKind::CollectionName, "collection", nullptr},
    {ValueKind::Number, "none", ":"},
    {ValueKind::TrackFile, "track", "_filedir '@(nmea|NMEA|gpx|GPX|csv|CSV|tsv|txt|log)'"},
    // Only a row the table forgot: any file will do.
    {ValueKind::Unset, "file", "_filedir"},
};

const char* KindWord(ValueKind kind) {
    for (const KindCompletion& k : kKindCompletions) {
        if (k.kind == kind) return k.word;
    }
    // A kind without a row falls back to the word of the Unset row, so the script still finds a
    // branch for it.
    return "file";
}

// A command's name quoted for a case pattern: "vocab import" has a blank.
std::string Quoted(const std::string& name) {
    // Nothing is escaped, so a name must hold no double quote, dollar sign, backquote or
    // backslash.
    return "\"" + name + "\"";
}

std::string FirstWord(const std::string& name) {
    // Without a blank, find gives npos and substr returns the whole name; SecondWordTable tells
    // one-word commands by that.
    return name.substr(0, name.find(' '));
}

// One line of a case statement: "        PATTERN) echo WORDS ;;".
std::string CaseLine(const std::string& pattern, const std::string& words) {
    return "        " + pattern + ") echo " + words + " ;;\n";
}

// Builds the branches of _kelvas_cli_kind, whose keys the script puts together itself:
// option:"vocab import":--NAME for an option's value, operand:"vocab import":1 for the first
// operand. The key formats here and in the script must change together.
std::string KindTable() {
    std::string table;
    for (const CommandSpec& c : Commands()) {
        const std::string name = Quoted(c.name);
        for (const OptionSpec& o : c.options) {
            // Without a branch the script gets an empty answer for a flag, and so does not take
            // the word after it for a value.
            if (o.value == nullptr) continue;  // a flag takes no value
            table += CaseLine("option:" + name + ":--" + o.name, KindWord(o.kind));
        }
        const std::size_t kinds = c.operandKinds.size();
        for (std::size_t i = 0; i < kinds; ++i) {
            // Only the last kind can repeat. With two kinds and maxOperands -1 the patterns end in
            // 1 and *, so the second serves operands 2, 3 and on. The star comes last, as case
            // takes the first pattern that matches.
            const bool repeats = i + 1 == kinds && c.maxOperands < 0;
            std::string pattern = "operand:" + name + ":";
            // Positions count from 1, as the script asks for operands + 1.
            pattern += repeats ? "*" : std::to_string(i + 1);
            table += CaseLine(pattern, KindWord(c.operandKinds[i]));
        }
    }
    return table;
}

std::string OptionTable() {
    std::string table;
    for (const CommandSpec& c : Commands()) {
        std::string words;
        // Each option brings its own trailing blank, so --help can follow directly, also for a
        // command with no options.
        for (const OptionSpec& o : c.options) words += std::string("--") + o.name + " ";
        table += CaseLine(Quoted(c.name), "'" + words + "--help --version'");
    }
    return table;
}

// The second words of the commands named by two ("vocab import", "vocab
// list"), by their first word.
std::string SecondWordTable() {
    std::set<std::string> firsts;
    std::string table;
    for (const CommandSpec& c : Commands()) {
        const std::string name = c.name;
        const std::string first = FirstWord(name);
        // Passes over one-word commands and groups already written. The insert runs only for a
        // two-word name, so the first command of a group writes the line for all of it.
        if (first == name || !firsts.insert(first).second) continue;
        std::string words;
        for (const CommandSpec& d : Commands()) {
            const std::string other = d.name;
            // A one-word command named like the group must be left out: substr would start past
            // its end and throw.
            if (FirstWord(other) == first && other != first) {
                // Skips the first word and its blank: for "vocab import" it starts at 6 and gives
                // "import".
                words += (words.empty() ? "" : " ") + other.substr(first.size() + 1);
            }
        }
        table += CaseLine(Quoted(first), "'" + words + "'");
    }
    return table;
}

// The names are fixed in the script's text when it is made; the shell does not ask the program for
// them again.
std::string CollectionNamesOffer() {
    std::string names;
    for (const csr::CollectionInfo& c : csr::Collections()) {
        names += (names.empty() ? "" : " ") + std::string(c.id);
    }
    // compgen splits the list at blanks and keeps the names that begin with the word being typed.
    return "COMPREPLY=($(compgen -W '" + names + "' -- \"$cur\"))";
}

std::string OfferTable() {
    std::string table;
    std::set<std::string> done;
    for (const KindCompletion& k : kKindCompletions) {
        // One branch for each word: the second "form" row is skipped, as case would never reach
        // it.
        if (!done.insert(k.word).second) continue;
        const std::string bash = k.bash != nullptr ? k.bash : CollectionNamesOffer();
        table += "        " + std::string(k.word) + ") " + bash + " ;;\n";
    }
    return table;
}

// Gives each first word once, in table order, so a group such as vocab is offered as a single
// word.
std::string FirstWords() {
    std::vector<std::string> words;
    for (const CommandSpec& c : Commands()) {
        const std::string first = FirstWord(c.name);
        if (std::find(words.begin(), words.end(), first) == words.end()) words.push_back(first);
    }
    std::string joined;
    for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
    return joined;
}

}  // namespace

// Joins the fixed parts of the script with the tables made above. For "kelvas-cli vocab import "
// the script's loop takes vocab as the command, finds second words for it and joins import on;
// with no operands counted yet it asks for the kind of operand:vocab import:1 and passes the word
// it gets to _kelvas_cli_offer.
std::string BashCompletionScript() {
    // The sh delimiter is needed because the script itself holds a parenthesis followed by a
    // double quote, which would end a plain raw string.
    return R"sh(# bash completion for kelvas-cli                           -*- shell-script -*-
# Made from kelvas-cli's command table when the program was built.

# What the value of an option, or the operand at a position, names:
# _kelvas_cli_kind option:COMMAND:--OPTION or operand:COMMAND:POSITION.
_kelvas_cli_kind()
{
    case $1 in
)sh" + KindTable() +
           R"sh(    esac
}

_kelvas_cli_options()
{
    case $1 in
)sh" + OptionTable() +
           R"sh(    esac
}

# The second words of a command named by two.
_kelvas_cli_second_words()
{
    case $1 in
)sh" + SecondWordTable() +
           R"sh(    esac
}

_kelvas_cli_offer()
{
    case $1 in
)sh" + OfferTable() +
           R"sh(    esac
}

_kelvas_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # The command, the operands before the word being completed, and whether
    # that word is an option's value.
    local command="" second="" operands=0 ended="" value="" i word
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ -n $value ]]; then
            value=""
        elif [[ -z $command ]]; then
            [[ $word == -* ]] || command=$word
            second=$(_kelvas_cli_second_words "$command")
        elif [[ -n $second && $word != -* ]]; then
            command="$command $word"
            second=""
        elif [[ -z $ended && $word == -- ]]; then
            ended=1
        elif [[ -z $ended && $word == --* && $word != *=* ]]; then
            [[ -n $(_kelvas_cli_kind "option:$command:$word") ]] && value=1
        elif [[ -n $ended || $word != -?* || $word == -[0-9.]* ]]; then
            operands=$((operands + 1))
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W ')sh" +
           FirstWords() +
           R"sh(' -- "$cur"))
        fi
        return
    fi
    if [[ -n $second ]]; then
        [[ $cur == -* ]] || COMPREPLY=($(compgen -W "$second" -- "$cur"))
        return
    fi
    if [[ -n $value || $split == true ]]; then
        _kelvas_cli_offer "$(_kelvas_cli_kind "option:$command:$prev")"
        return
    fi
    if [[ -z $ended && $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_kelvas_cli_options "$command")" -- "$cur"))
        return
    fi
    _kelvas_cli_offer "$(_kelvas_cli_kind "operand:$command:$((operands + 1))")"
} &&
    complete -F _kelvas_cli kelvas-cli

# ex: filetype=sh
)sh";
}

}  // namespace kelvas::cli
