#!/usr/bin/env bash
# Conversion speed and memory: generates N filled forms, converts them with
# kelvas-cli convert, and sets the time beside what cat needs to read the same
# files. Warm cache: every command runs once before it is timed, and the best
# of several runs counts.
#   bench/convert_bench.sh [path/to/kelvas-cli] [N...]    (default N: 1000 10000)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-${KELVAS_CLI:-$here/../build/kelvas-cli}}"
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(1000 10000)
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

# Best wall time of $runs runs of "$@", in seconds.
best_time() {
  local best="" start end t
  for ((k = 0; k < runs; ++k)); do
    start=$(now_ns)
    "$@" >/dev/null 2>&1
    end=$(now_ns)
    t=$((end - start))
    if [ -z "$best" ] || ((t < best)); then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

# Peak resident memory of one run of "$@", in KiB.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}

cat_forms() { find "$1" -maxdepth 1 -type f -iname 'tlv??.our' -exec cat {} + ; }

printf '%8s %10s %10s %12s %9s %12s %10s\n' forms "cat s" "convert s" "forms/s" "x cat" "peak KiB" "input MiB"
for n in "${sizes[@]}"; do
  dir="$work/forms-$n"
  mkdir -p "$dir"
  awk -v n="$n" -v dir="$dir" -f "$here/generate_forms.awk"
  bytes=$(cat_forms "$dir" | wc -c)

  cat_forms "$dir" >/dev/null
  out="$("$cli" convert "$dir")"
  [[ "$out" == " $n forms have been converted"* ]] || { echo "unexpected result: $out" >&2; exit 1; }

  t_cat=$(best_time cat_forms "$dir")
  t_conv=$(best_time "$cli" convert "$dir")
  peak=$(peak_kib "$cli" convert "$dir")
  awk -v n="$n" -v c="$t_cat" -v t="$t_conv" -v p="$peak" -v b="$bytes" \
    'BEGIN { printf "%8d %10.4f %10.4f %12.0f %9.2f %12d %10.1f\n", n, c, t, n / t, t / c, p, b / 1048576 }'
  rm -rf "$dir"
done
