// SPDX-License-Identifier: Apache-2.0
// The bash completion script, written from the command table.
#include "cli/completion.h"

#include <string>

#include "cli/commands.h"

namespace kelvas::cli {
namespace {

// The names the script offers for each kind of value, by bash-completion's
// _filedir: files with these extensions (in either case), and directories
// to go through.
const char* KindWord(ValueKind kind) {
    switch (kind) {
        case ValueKind::FormFile:
        case ValueKind::FormFileOrDirectory:
            return "form";
        case ValueKind::Directory:
            return "directory";
        case ValueKind::JsonFile:
            return "json";
        case ValueKind::ExchangeFile:
            return "exchange";
        case ValueKind::PdfFile:
            return "pdf";
        case ValueKind::Number:
            return "none";
        case ValueKind::Unset:
            break;
    }
    return "file";
}

bool TakesValue(const OptionSpec& option) {
    return option.value != nullptr;
}

// One line of a case statement: "        PATTERN) echo WORD ;;".
std::string CaseLine(const std::string& pattern, const std::string& word) {
    return "        " + pattern + ") echo " + word + " ;;\n";
}

std::string KindTable() {
    std::string table;
    for (const CommandSpec& c : Commands()) {
        const std::string name = c.name;
        for (const OptionSpec& o : c.options) {
            if (TakesValue(o)) {
                table += CaseLine("option:" + name + ":--" + o.name, KindWord(o.kind));
            }
        }
        const std::size_t kinds = c.operandKinds.size();
        for (std::size_t i = 0; i < kinds; ++i) {
            const bool repeats = i + 1 == kinds && c.maxOperands < 0;
            const std::string place = repeats ? "*" : std::to_string(i + 1);
            table += CaseLine("operand:" + name + ":" + place, KindWord(c.operandKinds[i]));
        }
    }
    return table;
}

std::string OptionTable() {
    std::string table;
    for (const CommandSpec& c : Commands()) {
        std::string words;
        for (const OptionSpec& o : c.options) words += std::string("--") + o.name + " ";
        table += CaseLine(c.name, "'" + words + "--help --version'");
    }
    return table;
}

std::string CommandWords() {
    std::string words;
    for (const CommandSpec& c : Commands())
        words += (words.empty() ? "" : " ") + std::string(c.name);
    return words;
}

}  // namespace

std::string BashCompletionScript() {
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

_kelvas_cli_offer()
{
    case $1 in
        form) _filedir our ;;
        json) _filedir json ;;
        exchange) _filedir inf ;;
        pdf) _filedir pdf ;;
        directory) _filedir -d ;;
        file) _filedir ;;
    esac
}

_kelvas_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # The command, the operands before the word being completed, and whether
    # that word is an option's value.
    local command="" operands=0 ended="" value="" i word
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ -n $value ]]; then
            value=""
        elif [[ -z $command ]]; then
            [[ $word == -* ]] || command=$word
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
           CommandWords() +
           R"sh(' -- "$cur"))
        fi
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
