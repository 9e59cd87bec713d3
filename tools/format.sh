#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every C++ file of the tree in the repository's .clang-format style.
#
#   tools/format.sh           rewrites the files in place
#   tools/format.sh --check   changes nothing; prints  file:line:col: ...  for
#                             each place that differs and exits non-zero
#
# Ours are the files git tracks (a new file counts once it is added): build
# folders, whatever their names, and fetched packages are left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

files=$(git ls-files -- '*.cpp' '*.h' '*.cc' '*.hpp' | while read -r f; do
  [ -f "$f" ] && echo "$f"
done)

if [ "${1:-}" != --check ]; then
  xargs -P "$(nproc)" -n 16 clang-format -i <<<"$files"
  echo "format: $(wc -l <<<"$files") files formatted"
  exit 0
fi

# clang-format shows each difference with the line and a caret; the first
# line of each is enough to find it.
if ! out=$(xargs -P "$(nproc)" -n 16 clang-format --dry-run --Werror <<<"$files" 2>&1); then
  grep -E '^[^ ]+:[0-9]+:[0-9]+: ' <<<"$out" || echo "$out"
  echo "format: places that differ: $(grep -cE '^[^ ]+:[0-9]+:[0-9]+: ' <<<"$out"); tools/format.sh rewrites them" >&2
  exit 1
fi
echo "format: $(wc -l <<<"$files") files match .clang-format"
