#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs clang-tidy (the checks in .clang-tidy) over every source file a build
# compiles, in parallel, and prints each finding once as
#   file:line:col: message [check]
# Exits non-zero when there is any finding.
#
#   tools/tidy.sh [BUILD_DIR]        (default: build; JOBS=N sets the parallelism)
#
# The file list comes from BUILD_DIR/compile_commands.json, so a new file is
# checked as soon as the build compiles it; files the build generates (moc,
# resources) are not ours to fix and are skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
jobs=${JOBS:-$(nproc)}
database=$build/compile_commands.json
[ -f "$database" ] || { echo "tidy: no $database; configure the build first" >&2; exit 2; }
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is not installed" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The test programs are built a batch of files at a time (one generated file
# including several); each file is checked on its own, with its batch's
# command, as if it had been compiled alone.
python3 - "$database" "$out/compile_commands.json" <<'UNBATCH'
import json, re, sys
entries = []
for entry in json.load(open(sys.argv[1])):
    batch = entry["file"]
    if "/Unity/unity_" not in batch:
        entries.append(entry)
        continue
    for line in open(batch):
        included = re.match(r'#include "(.+)"', line)
        if included:
            entries.append(dict(entry, file=included[1],
                                command=entry["command"].replace(batch, included[1])))
json.dump(entries, open(sys.argv[2], "w"), indent=0)
UNBATCH
database=$out/compile_commands.json

sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | sort -u |
  while read -r file; do
    case $file in
    "$build"/*) ;;
    "$root"/*) echo "$file" ;;
    esac
  done >"$out/files"
echo "tidy: $(wc -l <"$out/files") files, $jobs at a time"

# One log per file, and its exit status: a file clang-tidy cannot parse
# shows up as a clang-diagnostic-error finding, and a run that stops without
# saying why is a finding of its own, so neither passes unnoticed.
# -Wno-unknown-warning-option: the build's flags are GCC's, some unknown to clang.
xargs -a "$out/files" -P "$jobs" -I{} sh -c \
  'log="$3/$(echo "$2" | tr / _)"
   clang-tidy -p "$1" --quiet --extra-arg=-Wno-unknown-warning-option "$2" >"$log.log" 2>&1
   echo "$? $2" >"$log.status"' \
  sh "$out" {} "$out"

# A header is reported once for every file that includes it, and through the
# build's per-layer include folders (BUILD/layers/L/L/x.h is L/x.h).
cat "$out"/*.log |
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' |
  sed -e "s|^$build/layers/[^/]*/||" -e "s|^$root/||" -e 's/: \(warning\|error\): /: /' |
  sort -u -t: -k1,1 -k2,2n -k3,3n >"$out/findings" || true
cat "$out"/*.status | while read -r status file; do
  [ "$status" -eq 0 ] && continue
  grep -qE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$out/$(echo "$file" | tr / _).log" ||
    echo "${file#"$root"/}: clang-tidy stopped with status $status: $(tail -n 1 "$out/$(echo "$file" | tr / _).log")"
done >>"$out/findings"

if [ -s "$out/findings" ]; then
  cat "$out/findings"
  echo "tidy: findings: $(wc -l <"$out/findings")" >&2
  exit 1
fi
echo "tidy: no findings"
