#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Conversion speed and memory: generates N filled forms with a few accented
# names, ports and descriptions each, as real reports have, converts them
# with kelvas-cli convert, and sets the time beside what cat needs to read the
# same files. Warm cache: every command runs once before it is timed; then
# cat and convert run in turn, five pairs, and the medians count (the ratio
# is the median of the five pairs' ratios). Peak memory is that of convert.
#   bench/convert_bench.sh [path/to/kelvas-cli] [N...]    (default N: 1000 7000)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-${KELVAS_CLI:-$here/../build/kelvas-cli}}"
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(1000 7000)
runs=5

[ -x "$cli" ] || { echo "kelvas-cli not found at $cli (build it, or pass its path)" >&2; exit 1; }
if [ ! -x /usr/bin/time ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends time
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kelvas-convert-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }

# Wall time of one run of "$@", in nanoseconds.
time_ns() {
  local start end
  start=$(now_ns)
  "$@" >/dev/null 2>&1
  end=$(now_ns)
  echo $((end - start))
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Peak resident memory of one run of "$@", in KiB.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}

cat_forms() { find "$1" -maxdepth 1 -type f -iname 'tlv??.our' -exec cat {} + ; }

printf '%8s %10s %10s %12s %9s %12s %10s\n' forms "cat s" "convert s" "forms/s" "x cat" "peak KiB" "input MiB"
for n in "${sizes[@]}"; do
  dir="$work/forms-$n"
  mkdir -p "$dir"
  LC_ALL=C awk -v n="$n" -v dir="$dir" -f "$here/generate_forms.awk"
  bytes=$(cat_forms "$dir" | wc -c)

  cat_forms "$dir" >/dev/null
  out="$("$cli" convert "$dir")"
  [[ "$out" == " $n forms have been converted"* ]] || { echo "unexpected result: $out" >&2; exit 1; }

  cats=() convs=() ratios=()
  for ((k = 0; k < runs; ++k)); do
    c=$(time_ns cat_forms "$dir")
    t=$(time_ns "$cli" convert "$dir")
    cats+=("$c") convs+=("$t") ratios+=("$(awk -v c="$c" -v t="$t" 'BEGIN { printf "%.4f", t / c }')")
  done
  t_cat=$(awk -v ns="$(median "${cats[@]}")" 'BEGIN { printf "%.4f", ns / 1e9 }')
  t_conv=$(awk -v ns="$(median "${convs[@]}")" 'BEGIN { printf "%.4f", ns / 1e9 }')
  ratio=$(median "${ratios[@]}")
  peak=$(peak_kib "$cli" convert "$dir")
  awk -v n="$n" -v c="$t_cat" -v t="$t_conv" -v r="$ratio" -v p="$peak" -v b="$bytes" \
    'BEGIN { printf "%8d %10.4f %10.4f %12.0f %9.2f %12d %10.1f\n", n, c, t, n / t, r, p, b / 1048576 }'
  rm -rf "$dir"
done
