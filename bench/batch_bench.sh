#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The batch commands beside cat reading the same forms: convert DIR,
# check DIR and export --lines of every form, each against `cat` of the
# forms, for N realistic forms (bench/generate_forms.awk: a few accented
# names, ports and descriptions each, as real reports have) and for N of the
# largest forms the reader accepts (every field 4 400 bytes, just under
# 1 MiB a form). Warm cache: every command runs once before it is timed;
# then cat and the command run in turn, five pairs, and the medians count
# (the ratio is the median of the pairs' ratios). Peak memory is the
# command's.
#   bench/batch_bench.sh [path/to/kelvas-cli] [N_REALISTIC [N_LARGEST]]
#   (default 1000 realistic, 100 largest)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-${KELVAS_CLI:-$here/../build/kelvas-cli}}"
realistic="${2:-1000}"
largest="${3:-100}"
runs=5

[ -x "$cli" ] || { echo "kelvas-cli not found at $cli (build it, or pass its path)" >&2; exit 1; }
if [ ! -x /usr/bin/time ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends time
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kelvas-batch-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }

# Wall time of one run of "$@", in nanoseconds.
time_ns() {
  local start end
  start=$(now_ns)
  "$@" >/dev/null 2>&1 || true
  end=$(now_ns)
  echo $((end - start))
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Peak resident memory of one run of "$@", in KiB.
peak_kib() {
  { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } |
    awk -F': ' '/Maximum resident set size/ { print $2 }'
}

forms() { find "$1" -maxdepth 1 -type f -iname 'tlv??.our' | sort; }
cat_forms() { forms "$1" | xargs cat; }
run_convert() { "$cli" convert "$1" --output "$work/out.inf"; }
run_check() { "$cli" check "$1"; }
run_export() { forms "$1" | xargs "$cli" export --lines; }

echo "kelvas-cli batch commands beside cat, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-9s %6s %-8s %9s %9s %8s %7s %10s %9s\n' forms n command "cat s" "cmd s" "forms/s" "x cat" "peak KiB" "MiB in"
for kind in realistic largest; do
  n=${!kind}
  dir="$work/$kind"
  mkdir -p "$dir"
  if [ "$kind" = largest ]; then
    LC_ALL=C awk -v n="$n" -v dir="$dir" -v large=1 -f "$here/generate_forms.awk"
  else
    LC_ALL=C awk -v n="$n" -v dir="$dir" -f "$here/generate_forms.awk"
  fi
  bytes=$(cat_forms "$dir" | wc -c)
  for command in convert check export; do
    cat_forms "$dir" >/dev/null
    "run_$command" "$dir" >/dev/null 2>&1 || true
    cats=() cmds=() ratios=()
    for ((k = 0; k < runs; ++k)); do
      c=$(time_ns cat_forms "$dir")
      t=$(time_ns "run_$command" "$dir")
      cats+=("$c") cmds+=("$t") ratios+=("$(awk -v c="$c" -v t="$t" 'BEGIN { printf "%.4f", t / c }')")
    done
    t_cat=$(awk -v ns="$(median "${cats[@]}")" 'BEGIN { printf "%.4f", ns / 1e9 }')
    t_cmd=$(awk -v ns="$(median "${cmds[@]}")" 'BEGIN { printf "%.4f", ns / 1e9 }')
    ratio=$(median "${ratios[@]}")
    peak=$(peak_kib bash -c "$(declare -f forms run_$command); cli='$cli' work='$work'; run_$command '$dir'")
    awk -v k="$kind" -v n="$n" -v m="$command" -v c="$t_cat" -v t="$t_cmd" -v r="$ratio" -v p="$peak" \
      -v b="$bytes" 'BEGIN { printf "%-9s %6d %-8s %9.4f %9.4f %8.0f %7.2f %10d %9.1f\n",
                             k, n, m, c, t, n / t, r, p, b / 1048576 }'
  done
  rm -rf "$dir"
done
