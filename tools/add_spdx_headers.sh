#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Puts the licence's SPDX line at the top of every source file of the
# repository, in the comment form of its language:
#   // SPDX-License-Identifier: Apache-2.0    C++, JavaScript
#   # SPDX-License-Identifier: Apache-2.0     CMake, shell, Python, awk
# as the first line, or right after a "#!" line (and a Python coding line),
# which must stay first. A file that has the line already is left alone, so
# the script can be run again at any time. Only files under version control
# are touched; test data, fuzz corpora, generated files and hidden folders
# are not source.
#   tools/add_spdx_headers.sh           add the line where it is missing
#   tools/add_spdx_headers.sh --check   only list those files; exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."

readonly licence="SPDX-License-Identifier: Apache-2.0"
check=false
[ "${1:-}" = "--check" ] && check=true

comment_of() {
  case "$1" in
    *.cpp | *.h | *.js) echo "//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | *.awk) echo "#" ;;
    *) return 1 ;;
  esac
}

is_excluded() {
  case "$1" in
    .* | */.* | tests/data/* | fuzz/corpus/* | */node_modules/* | build*/*) return 0 ;;
    *package-lock.json) return 0 ;;
  esac
  return 1
}

# The number of leading lines that must stay in front of the SPDX line.
kept_lines() {
  local file=$1 first second
  first=$(sed -n 1p "$file")
  [[ $first == '#!'* ]] || { echo 0; return; }
  second=$(sed -n 2p "$file")
  if [[ $file == *.py && $second =~ ^#.*coding[:=] ]]; then echo 2; else echo 1; fi
}

missing=0
while IFS= read -r -d '' file; do
  is_excluded "$file" && continue
  mark=$(comment_of "$file") || continue
  keep=$(kept_lines "$file")
  # Already there: on the first line after the kept ones.
  if sed -n "$((keep + 1))p" "$file" | grep -qF "$licence"; then continue; fi
  missing=$((missing + 1))
  if $check; then
    echo "$file"
    continue
  fi
  # The line ends as the file's first line does (CR LF or LF).
  eol=$'\n'
  if head -n 1 "$file" | grep -q $'\r$'; then eol=$'\r\n'; fi
  tmp=$(mktemp "$file.spdx.XXXXXX")
  {
    head -n "$keep" "$file"
    printf '%s %s%s' "$mark" "$licence" "$eol"
    tail -n "+$((keep + 1))" "$file"
  } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
done < <(git ls-files -z)

if $check; then
  [ "$missing" -eq 0 ] || { echo "$missing files lack the SPDX line" >&2; exit 1; }
else
  echo "SPDX line added to $missing files"
fi
