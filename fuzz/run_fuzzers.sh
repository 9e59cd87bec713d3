#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the fuzz targets with clang and runs each for SECONDS over its seed
# corpus (fuzz/corpus/<target>/). New inputs go to the build folder's own
# corpus, never into the repository; a crash or a broken property leaves its
# input in the build folder's artifacts/ and makes the script exit 1.
#
#   fuzz/run_fuzzers.sh SECONDS [TARGET...]     targets: form_file form_rules conversion conversion_paths cp1252 form_json track skos
#
# KELVAS_FUZZ_BUILD names the build folder (default: build-fuzz at the top);
# KELVAS_FUZZ_JOBS how many targets run at once (default 1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run_fuzzers.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1; shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(form_file form_rules conversion conversion_paths cp1252 form_json track skos)

build="${KELVAS_FUZZ_BUILD:-$root/build-fuzz}"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

for target in "${targets[@]}"; do
  if [ ! -x "$build/fuzz_$target" ] || [ ! -d "$root/fuzz/corpus/$target" ]; then
    echo "unknown fuzz target: $target" >&2
    exit 2
  fi
done

# One target: exits non-zero when it found a crash or a broken property.
fuzz_one() {
  local target=$1 work="$build/corpus/$1"
  mkdir -p "$work" "$build/artifacts"
  "$build/fuzz_$target" "$work" "$root/fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" 2>"$build/$target.log"
}

# One process per target, KELVAS_FUZZ_JOBS targets at a time (default one:
# the machine may be shared; ./test.sh runs as many as there are CPUs).
jobs=${KELVAS_FUZZ_JOBS:-1}
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  echo "== fuzz_$target: $seconds s"
  rm -f "$build/$target.status"
  { fuzz_one "$target" && echo 0 || echo 1; } >"$build/$target.status" &
done
wait
failed=()
for target in "${targets[@]}"; do
  if [ "$(cat "$build/$target.status" 2>/dev/null)" = 0 ]; then
    echo "== fuzz_$target: $(grep -E '^stat::number_of_executed_units' "$build/$target.log" || echo done)"
  else
    tail -n 40 "$build/$target.log" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
