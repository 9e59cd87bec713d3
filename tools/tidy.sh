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

# The test programs are built a batch of files at a time: one generated file
# of the build including several of ours. Each file is still checked as if
# compiled alone, with its batch's command, by the analyzer (which looks at
# one file's own functions) and for compiler errors, so a file that builds
# only because an earlier one of its batch included a header fails here.
# The other checks run once over the whole batch: they match over every
# declaration the file pulls in, Qt's and GoogleTest's included, which made
# most of their time, and report what they find in our files of the batch
# just the same.
python3 - "$database" "$out" "$root" "$build" <<'UNBATCH'
import json, re, sys
database, out, root, build = sys.argv[1:]
entries, jobs = [], []
for entry in json.load(open(database)):
    batch = entry["file"]
    if "/Unity/unity_" not in batch:
        entries.append(entry)
        if batch.startswith(root + "/") and not batch.startswith(build + "/"):
            jobs.append("all " + batch)
        continue
    entries.append(entry)
    jobs.append("batch " + batch)
    for line in open(batch):
        included = re.match(r'#include "(.+)"', line)
        if included:
            entries.append(dict(entry, file=included[1],
                                command=entry["command"].replace(batch, included[1])))
            jobs.append("alone " + included[1])
json.dump(entries, open(out + "/compile_commands.json", "w"), indent=0)
open(out + "/jobs", "w").write("\n".join(sorted(set(jobs))) + "\n")
UNBATCH
database=$out/compile_commands.json

# Which checks run where, from the configuration the test files get.
analyzer=-clang-analyzer-none
matchers=-clang-analyzer-none
first_alone=$(sed -n 's/^alone //p' "$out/jobs" | head -n 1)
if [ -n "$first_alone" ]; then
  clang-tidy --list-checks -p "$out" "$first_alone" | sed -n 's/^ \{4\}//p' >"$out/checks"
  analyzer=$(grep '^clang-analyzer-' "$out/checks" | paste -sd, -)
  matchers=$(grep -v '^clang-analyzer-' "$out/checks" | paste -sd, -)
fi
echo "tidy: $(grep -vc '^batch ' "$out/jobs") files ($(grep -c '^batch ' "$out/jobs") batches of tests), $jobs at a time"

# One log per run, and its exit status: a file clang-tidy cannot parse
# shows up as a clang-diagnostic-error finding, and a run that stops without
# saying why is a finding of its own, so neither passes unnoticed.
# -Wno-unknown-warning-option: the build's flags are GCC's, some unknown to clang.
xargs -a "$out/jobs" -P "$jobs" -I{} sh -c \
  'mode=${4%% *} file=${4#* }
   case $mode in
   all) checks= ;;
   alone) checks="--checks=-*,$2" ;;
   batch) checks="--checks=-*,$3 --header-filter=.*" ;;
   esac
   log="$1/$(echo "$file" | tr / _).$mode"
   clang-tidy -p "$1" --quiet --extra-arg=-Wno-unknown-warning-option $checks "$file" >"$log.log" 2>&1
   echo "$? $mode $file" >"$log.status"' \
  sh "$out" "$analyzer" "$matchers" {}

# A header is reported once for every file that includes it, and through the
# build's per-layer include folders (BUILD/layers/L/L/x.h is L/x.h).
cat "$out"/*.log |
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' |
  grep -v '/Unity/unity_[^/:]*:' |
  sed -e "s|^$build/layers/[^/]*/||" -e "s|^$root/||" -e 's/: \(warning\|error\): /: /' |
  sort -u -t: -k1,1 -k2,2n -k3,3n >"$out/findings" || true
cat "$out"/*.status | while read -r status mode file; do
  [ "$status" -eq 0 ] && continue
  log="$out/$(echo "$file" | tr / _).$mode.log"
  grep -qE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$log" ||
    echo "${file#"$root"/}: clang-tidy stopped with status $status: $(tail -n 1 "$log")"
done >>"$out/findings"

if [ -s "$out/findings" ]; then
  cat "$out/findings"
  echo "tidy: findings: $(wc -l <"$out/findings")" >&2
  exit 1
fi
echo "tidy: no findings"
