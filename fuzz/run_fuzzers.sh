#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the fuzz targets with clang and runs each for SECONDS over its seed
# corpus (fuzz/corpus/<target>/). New inputs go to the build folder's own
# corpus, never into the repository; a crash or a broken property leaves its
# input in the build folder's artifacts/ and makes the script exit 1.
#
#   fuzz/run_fuzzers.sh SECONDS [TARGET...]     targets: form_file form_rules conversion conversion_paths cp1252 form_json skos
#
# KELVAS_FUZZ_BUILD names the build folder (default: build-fuzz at the top).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run_fuzzers.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1; shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(form_file form_rules conversion conversion_paths cp1252 form_json skos)

build="${KELVAS_FUZZ_BUILD:-$root/build-fuzz}"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel

failed=()
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$target"
  if [ ! -x "$build/fuzz_$target" ] || [ ! -d "$seeds" ]; then
    echo "unknown fuzz target: $target" >&2
    exit 2
  fi
  work="$build/corpus/$target"
  mkdir -p "$work" "$build/artifacts"
  echo "== fuzz_$target: $seconds s"
  # One process each: the machine is shared.
  if ! "$build/fuzz_$target" "$work" "$seeds" \
      -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" 2>"$build/$target.log"; then
    tail -n 40 "$build/$target.log" >&2
    failed+=("$target")
  else
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|Done )' "$build/$target.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
