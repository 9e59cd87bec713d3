#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The layer rule: a file includes headers of its own layer and of the layers
# below it only, and only the layers marked Qt include Qt. Prints each
# breach as  file:line: layers: what is wrong  and exits non-zero if any.
#
#   tools/check_layers.sh [ROOT]          (default: this repository)
#
# A layer is a top-level folder; tests/L holds the tests of layer L and
# follows L's rule, and tests/support (shared test helpers, no Qt) sits with
# core. Headers are included as "layer/name.h".
#
# The table is layers.txt at the top of ROOT, read by the build's reader
# (tools/layers.cmake), so that a table the build refuses is refused here.

set -euo pipefail
shopt -s nullglob
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
table=$root/layers.txt
[ -f "$table" ] || { echo "layers: no $table" >&2; exit 2; }
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if ! LAYERS=$(cmake -P "$(dirname "$0")/layers.cmake" "$table" 2>"$errors"); then
  sed -n 's/^ *layers\.txt: /layers.txt: layers: /p' "$errors"
  echo "layers: the table is refused" >&2
  exit 1
fi

declare -A qt below
while read -r layer q rest; do
  [ -n "$layer" ] || continue
  qt[$layer]=$q
  below[$layer]=$rest
done <<<"$LAYERS"
qt[support]=no
below[support]=core

# Everything a layer may include: itself and, transitively, what is below it.
declare -A allowed
closure() {
  local layer=$1 seen=" $1 " queue=(${below[$1]:-}) next
  while ((${#queue[@]})); do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    [[ $seen == *" $next "* ]] && continue
    seen+="$next "
    queue+=(${below[$next]:-})
  done
  allowed[$layer]=$seen
}
for layer in "${!below[@]}"; do closure "$layer"; done

found=0
breach() {
  echo "$1: layers: $2"
  found=$((found + 1))
}

is_qt() {
  # <QWidget>, <QtCore/qstring.h>, <qglobal.h>, and moc's generated files.
  [[ $1 =~ ^Q || $1 =~ ^q[a-z0-9_]*\.h$ || $1 =~ (^|/)moc_ || $1 =~ \.moc$ ]]
}

# check_file FILE LAYER [also allowed]
check_file() {
  local file=$1 layer=$2 rel=${1#"$root"/} may="${allowed[$2]}${3:-}"
  local number line target first
  while IFS= read -r line; do
    number=${line%%:*}
    line=${line#*:}
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
    target=${BASH_REMATCH[1]}
    if is_qt "$target"; then
      [ "${qt[$layer]}" = yes ] || breach "$rel:$number" "$layer/ includes Qt's $target; only the layers marked Qt may"
      continue
    fi
    [[ $line =~ \" ]] || continue
    if [[ $target == ../* || $target == */../* ]]; then
      breach "$rel:$number" "\"$target\" climbs out of its folder; include it as \"layer/name.h\""
      continue
    fi
    [[ $target == */* ]] || continue
    first=${target%%/*}
    [ -n "${below[$first]+set}" ] || continue
    if [[ $may != *" $first "* ]]; then
      breach "$rel:$number" "$layer/ includes \"$target\" from $first/, which is not below it (it may include:${may% })"
    fi
  done < <(grep -n 'include' "$file")
}

# Ours are the files git tracks, as for tools/format.sh: a build folder,
# whatever its name, holds none of them.
all_sources=$(git -C "$root" ls-files -- '*.cpp' '*.h' '*.cc' '*.hpp' | while read -r f; do
  [ -f "$root/$f" ] && echo "$f"
done)
sources() {
  grep "^$1/" <<<"$all_sources" | sed "s|^|$root/|" || true
}

# Every top-level folder with C++ in it is a layer of the table (or tests/).
for name in $(sed -n 's|/.*||p' <<<"$all_sources" | sort -u); do
  dir=$root/$name
  files=$(sources "$name")
  if [ "$name" = tests ]; then
    for layer in $(sed -n 's|^tests/\([^/]*\)/.*|\1|p' <<<"$all_sources" | sort -u); do
      files=$(sources "tests/$layer")
      if [ -z "${below[$layer]+set}" ]; then
        breach "tests/$layer" "a test folder of no layer in layers.txt"
        continue
      fi
      while read -r file; do check_file "$file" "$layer" "support "; done <<<"$files"
    done
    continue
  fi
  if [ -z "${below[$name]+set}" ]; then
    breach "$name" "a folder of C++ files missing from layers.txt"
    continue
  fi
  while read -r file; do check_file "$file" "$name"; done <<<"$files"
done

if ((found)); then
  echo "layers: breaches: $found" >&2
  exit 1
fi
echo "layers: every include points to its own layer or below"
