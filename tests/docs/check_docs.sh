#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The documents against the tree they describe:
#  - layers.txt is a table the build takes (tools/layers.cmake), and every
#    layer of it has its row in HACKING.md's folder tables, and
#    the Layers section names no folder the table does not hold;
#  - the README's Set-up names (in backticks) the packages tools/setup.sh
#    and test.sh install, and only those;
#  - every "$ " example of the README's shell blocks runs, from a scratch
#    folder holding docs/example and a forms/ directory, with the programs of
#    the build on the PATH and XDG_DATA_HOME and XDG_CONFIG_HOME in the
#    scratch folder, and prints what the README shows after it;
#  - every other command of a shell block in README.md, HACKING.md and
#    docs/design.md is in tests/docs/commands.txt, which says how it is run,
#    and the commands marked "here" run;
#  - every call of kelvas or kelvas-cli in the prose with options and
#    numbers only runs, and succeeds unless the table calls it wrong.
#   check_docs.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# -- The layers.
# Read as the build reads it: a table the build refuses fails here too.
if ! rows=$(cmake -P "$src/tools/layers.cmake" "$src/layers.txt" 2>&1); then
  fail "layers.txt is refused: $(sed -n 's/^ *layers\.txt: //p' <<<"$rows")"
  rows=
fi
layers=$(awk '{print $1}' <<<"$rows" | sort)
rows=$(sed -n 's/^| `\([a-z]*\)\/` |.*/\1/p' "$src/HACKING.md" | sort -u)
for layer in $layers; do
  grep -qx "$layer" <<<"$rows" || fail "HACKING.md: layer $layer/ of layers.txt has no row"
done
section=$(sed -n '/^## Layers$/,/^## /p' "$src/HACKING.md" | sed -n 's/^| `\([a-z]*\)\/` |.*/\1/p')
for row in $section; do
  grep -qx "$row" <<<"$layers" || fail "HACKING.md: the Layers section names $row/, which layers.txt does not hold"
done

# -- The README's Set-up names every package the set-up installs, and none
# it does not, so that a newcomer knows what a run puts on the machine.
installed=$(
  source "$src/tools/setup.sh"
  printf '%s\n' "${KELVAS_PACKAGES[@]}" "${KELVAS_CHECK_PACKAGES[@]}"
  sed -n 's/^ *kelvas_install_missing \([a-z0-9].*\)$/\1/p' "$src/test.sh" | tr ' ' '\n'
)
named=$(sed -n '/^## Set-up$/,/^## /p' "$src/README.md" | grep -oE '`[a-z0-9][a-z0-9.+-]*`' | tr -d '`')
for pkg in $(sort -u <<<"$installed"); do
  grep -qx -- "$pkg" <<<"$named" || fail "README.md: Set-up does not name $pkg, which tools/setup.sh or test.sh installs"
done
for word in $named; do
  grep -qx -- "$word" <<<"$installed" || fail "README.md: Set-up names $word, which tools/setup.sh and test.sh do not install"
done

# -- The shell blocks, one line per command: DOC<TAB>BLOCK<TAB>text.
# Comments and a trailing "  # ..." are dropped, continued lines joined. In a
# block of "$ " examples the other lines are what the examples print.
shell_lines() {
  local doc
  for doc in README.md HACKING.md docs/design.md; do
    awk -v doc="$doc" '
      /^ *```sh *$/ { inside = 1; block++; next }
      /^ *```/ { inside = 0; next }
      !inside { next }
      {
        sub(/^ +/, ""); sub(/[ \t][ \t]+#.*$/, "")
        if ($0 == "" || $0 ~ /^#/) { if (held != "") { print doc "\t" block "\t" held; held = "" } ; next }
        if (held != "") { line = held " " $0 } else { line = $0 }
        if (line ~ /\\$/) { sub(/ *\\$/, "", line); held = line; next }
        held = ""; gsub(/  +/, " ", line); print doc "\t" block "\t" line
      }' "$src/$doc"
  done
}
mapfile -t lines < <(shell_lines)

# -- The "$ " examples, in a scratch folder as the README sets them.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# vocab import keeps what it reads for the user: here, in the scratch folder.
export XDG_DATA_HOME="$scratch/xdg-data"
mkdir -p "$scratch/docs" "$scratch/forms"
cp -r "$src/docs/example" "$scratch/docs/"
cp "$src/docs/example/TLVAB.OUR" "$scratch/forms/"
cp "$src/docs/example/TLVAB.OUR" "$scratch/"
examples=0
declare -A exampleBlock
for entry in "${lines[@]}"; do
  IFS=$'\t' read -r doc block text <<<"$entry"
  [[ $text == '$ '* ]] && exampleBlock[$doc/$block]=1
done
for ((i = 0; i < ${#lines[@]}; i++)); do
  IFS=$'\t' read -r doc block text <<<"${lines[i]}"
  [[ $text == '$ '* ]] || continue
  command=${text#'$ '}
  # What the document shows right after it, up to the next command.
  shown=""
  while ((i + 1 < ${#lines[@]})); do
    IFS=$'\t' read -r nextDoc nextBlock next <<<"${lines[i + 1]}"
    [[ $nextDoc/$nextBlock == "$doc/$block" && $next != '$ '* ]] || break
    shown+="$next"$'\n'
    i=$((i + 1))
  done
  examples=$((examples + 1))
  # The user's own settings and imported vocabularies are not the examples'.
  out=$(cd "$scratch" && PATH="$build:$PATH" XDG_DATA_HOME="$scratch/.data" \
    XDG_CONFIG_HOME="$scratch/.config" bash -c "$command" 2>"$scratch/.err")
  status=$?
  # check exits 1 when a form gives messages, as the README says.
  if ! { [ $status -eq 0 ] || { [ $status -eq 1 ] && [[ $command == "kelvas-cli check"* ]]; }; }; then
    fail "$doc: \$ $command: exit $status: $(head -c 300 "$scratch/.err")"
  fi
  # Read as the document's lines are: no leading blanks, runs of blanks as one
  # (so that a table's columns compare).
  out=$(sed -E 's/^ +//; s/  +/ /g' <<<"$out")
  if [ -n "$shown" ] && [ "$out"$'\n' != "$shown" ]; then
    fail "$doc: \$ $command: prints '$out', the document shows '${shown%$'\n'}'"
  fi
done
((examples > 0)) || fail "README.md: no \$ example found"

# -- Every other command, against the table.
table=$src/tests/docs/commands.txt
declare -A how
while IFS= read -r row; do
  [[ -z $row || $row == '#'* ]] && continue
  how[${row#* :: }]=${row%% :: *}
done <"$table"
declare -A shownCommands
# -- Calls of the programs in the prose (`kelvas --help`, `kelvas-cli square
# 1 1`): those of options and numbers only run and succeed, or, where
# tests/docs/commands.txt says "wrong call", end with exit code 2. Spans with
# a placeholder (FILE, COMMAND) or a bare command name are references.
calls=0
while IFS= read -r call; do
  program=${call%% *}
  shownCommands[$call]=1
  expected=0
  [ "${how[$call]:-}" = "wrong call" ] && expected=2
  (cd "$scratch" && PATH="$build:$PATH" XDG_DATA_HOME="$scratch/.data" \
    XDG_CONFIG_HOME="$scratch/.config" bash -c "$call" >/dev/null 2>"$scratch/.err")
  status=$?
  [ $status -eq $expected ] ||
    fail "'$call' in the documents: exit $status, not $expected: $(head -c 300 "$scratch/.err")"
  calls=$((calls + 1))
done < <(cd "$src" && grep -ohE '`kelvas(-cli)? [^`]*`' README.md HACKING.md docs/design.md |
  tr -d '`' | grep -E '^kelvas(-cli)?( (--?[a-z][a-z-]*|[0-9.-]+|[a-z]+))+$' |
  grep -E ' (-|[0-9])' | sort -u)
((calls > 0)) || fail "no call of kelvas or kelvas-cli found in the documents' prose"

for entry in "${lines[@]}"; do
  IFS=$'\t' read -r doc block text <<<"$entry"
  [ -n "${exampleBlock[$doc/$block]+set}" ] && continue
  shownCommands[$text]=1
  if [ -z "${how[$text]+set}" ]; then
    fail "$doc: '$text' is shown but not in tests/docs/commands.txt"
    continue
  fi
  case ${how[$text]} in
  here)
    # build/ in a document is the build under test.
    run=$(sed -E "s#(^| |=)build/#\1$build/#g; s#--test-dir build( |$)#--test-dir $build\1#g" <<<"$text")
    if [[ $run == *ui_tests* && ! -x $build/tests/ui_tests ]]; then continue; fi
    (cd "$src" && bash -c "$run" >"$scratch/.out" 2>&1) ||
      fail "$doc: '$text' fails: $(tail -n 5 "$scratch/.out")"
    ;;
  test.sh) grep -qF -- "$text" "$src/test.sh" || fail "$doc: '$text' is said to run in test.sh, which does not" ;;
  ci) grep -qF -- "$text" "$src/.ci/run" || fail "$doc: '$text' is said to run in .ci/run, which does not" ;;
  "by hand: "?*) ;;
  "wrong call") fail "$doc: '$text' is marked a wrong call, which only a call in the prose is" ;;
  *) fail "tests/docs/commands.txt: '$text': no such way to run it: ${how[$text]}" ;;
  esac
done
for command in "${!how[@]}"; do
  [ -n "${shownCommands[$command]+set}" ] || fail "tests/docs/commands.txt: '$command' is in no document"
done

[ "$failed" -eq 0 ] && echo "the documents agree with the tree: $examples examples and $calls calls in the prose run"
exit "$failed"
