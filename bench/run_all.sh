#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every benchmark in one run, each against its yardstick measured in the
# same run: the window program's start-up beside a minimal Qt 6 Widgets
# program and /bin/true, the map windows' first frame beside a bare window
# of their size, the memory of every window opened once beside the minimal
# program's, kelvas-cli's start-up beside /bin/true, the batch commands
# beside cat, csr beside one write and sync of its bytes, and the largest
# form's record and memory, and a month's NMEA track beside cat.
#
#   bench/run_all.sh BUILD_DIR        (configured with -DKELVAS_BENCH=ON and built)
#
# The window benchmarks need an X server: the one in DISPLAY, or else a
# private Xvfb (2400 x 1350, so that a map window is 1920 x 1080) with the
# openbox window manager, which this script starts and ends (on display
# KELVAS_BENCH_DISPLAY when that is set, else on a free one).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
for program in kelvas kelvas-cli bench/ui_map_bench bench/ui_windows_memory_bench bench/write_nmea_track \
               bench/csr_bench bench/window_probe bench/minimal_qt_window; do
  [ -x "$build/$program" ] || { echo "$build/$program missing: configure with -DKELVAS_BENCH=ON and build" >&2; exit 1; }
done

started=()
cleanup() { for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null && command -v openbox >/dev/null ||
    { echo "no DISPLAY, and Xvfb or openbox is not installed (Debian: xvfb openbox)" >&2; exit 1; }
  # On the display KELVAS_BENCH_DISPLAY names (a number), or on one no one
  # uses, which Xvfb picks and writes.
  number_file="$(mktemp)"
  if [ -n "${KELVAS_BENCH_DISPLAY:-}" ]; then
    Xvfb ":$KELVAS_BENCH_DISPLAY" -screen 0 2400x1350x24 -nolisten tcp >/dev/null 2>&1 &
    echo "$KELVAS_BENCH_DISPLAY" >"$number_file"
  else
    Xvfb -displayfd 3 -screen 0 2400x1350x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  fi
  started+=($!)
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -d '\n' <"$number_file")"
  rm -f "$number_file"
  sleep 0.5
  openbox >/dev/null 2>&1 &
  started+=($!)
  sleep 1
fi
unset QT_QPA_PLATFORM

echo "== $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), display $DISPLAY"
echo
echo "== window program start-up"
"$here/window_startup_bench.py" "$build" 20
echo
echo "== map windows (times in ms; the first frame of a new window beside a bare window's)"
"$build/bench/ui_map_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_filter='BareWindow|MapFirstFrame/msa|MapFirstFrame/msg|FirstMapOfARun|NextMap|MapRepaint/msa|PointerMove' 2>&1 |
  grep -E '^(map |ms[a-h] |most|resident|No X)|_median'
echo
echo "== memory with every window opened once"
"$build/bench/ui_windows_memory_bench" 2>/dev/null | tail -3
read -r _ minimal < <("$build/bench/window_probe" paint minimal "$build/bench/minimal_qt_window" 2>/dev/null)
echo "a minimal Qt 6 Widgets program with its window up: $minimal MiB"
echo
echo "== kelvas-cli start-up"
"$here/cli_startup_bench.py" "$build/kelvas-cli" 20
echo
echo "== batch commands beside cat"
"$here/batch_bench.sh" "$build/kelvas-cli" 1000 100
echo
echo "== CSR records"
"$here/csr_batch_bench.py" "$build" 1000 5
"$build/bench/csr_bench" --benchmark_filter=BM_CsrRecord 2>/dev/null | grep BM_
echo
echo "== a month's NMEA log beside cat"
"$here/track_bench.py" "$build" 9
