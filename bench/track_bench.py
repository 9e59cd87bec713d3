#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Reading a ship's track: `kelvas-cli track FILE` beside `cat FILE`, whole
processes with their output thrown away, on a 30-day NMEA log of one fix a
second (2 592 000 RMC sentences, a GSV every ten seconds; about 190 MB),
in interleaved pairs so that a busy machine weighs on both alike. Prints the
median of each, the median of the pairs' ratios, and the peak memory of
kelvas-cli on the month and on one day of the same log: flat memory means
the two are alike.

    bench/track_bench.py [BUILD_DIR] [PAIRS]     (default: build-bench, 15 pairs)

BUILD_DIR holds kelvas-cli and bench/write_nmea_track (-DKELVAS_BENCH=ON).
"""
import os
import statistics
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build-bench")
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
cli = os.path.join(build, "kelvas-cli")
writer = os.path.join(build, "bench", "write_nmea_track")
for program in (cli, writer):
    if not os.access(program, os.X_OK):
        sys.exit(f"{program} not found (configure with -DKELVAS_BENCH=ON and build)")
cat = "/bin/cat"
devnull = os.open(os.devnull, os.O_WRONLY)


def run(argv):
    """Wall milliseconds and peak resident KiB of one process."""
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                       (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv} failed")
    return elapsed / 1e6, usage.ru_maxrss


with tempfile.TemporaryDirectory() as work:
    month = os.path.join(work, "month.nmea")
    day = os.path.join(work, "day.nmea")
    ten = os.path.join(work, "ten.nmea")
    for path, days in ((month, "30"), (ten, "10"), (day, "1")):
        run([writer, path, days])
    size = os.path.getsize(month)
    commands = ([cli, "track", month], [cat, month])
    for _ in range(3):  # warm the page cache and the program
        for c in commands:
            run(c)
    track_ms, cat_ms, peaks = [], [], []
    for _ in range(pairs):
        ms, peak = run(commands[0])
        track_ms.append(ms)
        peaks.append(peak)
        cat_ms.append(run(commands[1])[0])
    ten_peak = max(run([cli, "track", ten])[1] for _ in range(3))
    day_peak = max(run([cli, "track", day])[1] for _ in range(3))
    ratios = [a / b for a, b in zip(track_ms, cat_ms)]
    print(f"month-long NMEA log: {size / 1e6:.0f} MB, 2592000 fixes, {os.cpu_count()} cores")
    print(f"kelvas-cli track: median {statistics.median(track_ms):.1f} ms")
    print(f"cat:              median {statistics.median(cat_ms):.1f} ms")
    print(f"ratio, median of {pairs} pairs: {statistics.median(ratios):.2f}")
    print(f"peak memory of kelvas-cli track: {max(peaks) / 1024:.1f} MiB for the month, "
          f"{ten_peak / 1024:.1f} MiB for ten days, {day_peak / 1024:.1f} MiB for one day")
