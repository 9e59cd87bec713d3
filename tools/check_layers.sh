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
# The table: a layer, whether it may include Qt, and the layers below it (it
# may include those and everything below them, so naming the nearest is
# enough). A new folder of C++
# files gets a row here and, in its CMakeLists.txt, target_link_libraries to
# the same layers and kelvas_layer_headers(), so the build holds it to the
# same rule. A row for a folder that does not exist yet is harmless.
read -r -d '' LAYERS <<'TABLE'
# layer     Qt   below it
core        no
codes       no   core
location    no   core
pages       no   core codes
convert     no   core location
csr         no   core codes location pages
cli         no   core codes location pages convert csr
ui          yes  core codes location pages convert csr
app         yes  cli ui
tools       yes  app
bench       yes  app
fuzz        no   core codes location pages convert
TABLE

set -euo pipefail
shopt -s nullglob
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)

declare -A qt below
while read -r layer q rest; do
  [ -n "$layer" ] || continue
  qt[$layer]=$q
  below[$layer]=$rest
done < <(grep -v '^#' <<<"$LAYERS")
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

sources() {
  find "$1" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) | sort
}

# Every top-level folder with C++ in it is a layer of the table (or tests/);
# build folders and fetched packages are not ours.
for dir in "$root"/*/; do
  dir=${dir%/}
  name=${dir##*/}
  case $name in build* | node_modules | docs) continue ;; esac
  [ -f "$dir/CMakeCache.txt" ] && continue
  files=$(sources "$dir")
  [ -n "$files" ] || continue
  if [ "$name" = tests ]; then
    for sub in "$dir"/*/; do
      sub=${sub%/}
      files=$(sources "$sub")
      [ -n "$files" ] || continue
      layer=${sub##*/}
      if [ -z "${below[$layer]+set}" ]; then
        breach "tests/$layer" "a test folder of no layer in the table at the top of tools/check_layers.sh"
        continue
      fi
      while read -r file; do check_file "$file" "$layer" "support "; done <<<"$files"
    done
    continue
  fi
  if [ -z "${below[$name]+set}" ]; then
    breach "$name" "a folder of C++ files missing from the table at the top of tools/check_layers.sh"
    continue
  fi
  while read -r file; do check_file "$file" "$name"; done <<<"$files"
done

if ((found)); then
  echo "layers: breaches: $found" >&2
  exit 1
fi
echo "layers: every include points to its own layer or below"
