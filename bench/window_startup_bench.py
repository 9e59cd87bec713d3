#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Start-up of the window program beside its yardsticks, in interleaved
pairs so that a busy machine weighs on both alike; medians of each and of
the pairs' ratios.

- the main window mapped: `kelvas` beside a minimal Qt 6 Widgets program
  (bench/startup/minimal_qt_window.cpp, built beside ours, one window as
  large as the screen like our main window), each until its window is
  mapped on the X server;
- `kelvas FORM` until page 1 has drawn its first frame, beside the minimal
  program until its window has;
- `kelvas --version` and `kelvas --help` beside `/bin/true`.

The windows are watched on the X server by bench/startup/window_probe, so
both programs are timed alike from outside. Needs a display (DISPLAY);
bench/run_all.sh starts one.

    bench/window_startup_bench.py BUILD_DIR [PAIRS]      (default: 20 pairs)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build"))
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
kelvas = os.path.join(build, "kelvas")
minimal = os.path.join(build, "bench", "minimal_qt_window")
probe = os.path.join(build, "bench", "window_probe")
form = os.path.join(here, "..", "docs", "example", "TLVAB.OUR")
for program in (kelvas, minimal, probe):
    if not os.access(program, os.X_OK):
        sys.exit(f"{program} not found (configure with -DKELVAS_BENCH=ON and build)")
if not os.environ.get("DISPLAY"):
    sys.exit("no DISPLAY: run it on an X server (bench/run_all.sh starts Xvfb)")

MAIN_TITLE = "TALVEN (Cruise Summary Report) - Form Entry"
PAGE1_TITLE = "Cruise Summary Report -  General - Page 1"

# The programs' leftovers (Qt's runtime folder, our settings folder) go to a
# folder of this run; nothing outside it changes.
scratch = tempfile.mkdtemp(prefix="kelvas-startup-bench.")
env = dict(os.environ, TMPDIR=scratch, XDG_RUNTIME_DIR=scratch)
env.pop("QT_QPA_PLATFORM", None)
devnull = open(os.devnull, "w")


def probed(event, title, *command):
    """Milliseconds from the program's start to its window's event."""
    out = subprocess.run([probe, event, title, *command], env=env, stdout=subprocess.PIPE,
                         stderr=devnull, text=True, check=False)
    if out.returncode != 0:
        sys.exit(f"window_probe {event} {title!r} {' '.join(command)} failed")
    return float(out.stdout.split()[0])


def process(*command):
    """Milliseconds a whole process takes, standard output discarded."""
    start = time.perf_counter_ns()
    subprocess.run(command, env=env, stdout=devnull, stderr=devnull, check=True)
    return (time.perf_counter_ns() - start) / 1e6


comparisons = [
    ("main window mapped", "minimal Qt window mapped",
     lambda: probed("map", MAIN_TITLE, kelvas), lambda: probed("map", "minimal", minimal), 1.1),
    ("kelvas FORM, page 1 painted", "minimal Qt window painted",
     lambda: probed("paint", PAGE1_TITLE, kelvas, form),
     lambda: probed("paint", "minimal", minimal), 1.25),
    ("kelvas --version", "/bin/true",
     lambda: process(kelvas, "--version"), lambda: process("/bin/true"), 3),
    ("kelvas --help", "/bin/true",
     lambda: process(kelvas, "--help"), lambda: process("/bin/true"), 3),
]

print(f"window program start-up, {pairs} interleaved pairs each, {os.cpu_count()} cores, "
      f"load {os.getloadavg()[0]:.1f}")
print(f"{'what':30} {'ms':>8} {'yardstick':28} {'ms':>8} {'ratio':>6} {'target':>6}")
for ours, theirs, run_ours, run_theirs, target in comparisons:
    for _ in range(3):  # warm the caches
        run_ours()
        run_theirs()
    a, b = [], []
    for _ in range(pairs):
        a.append(run_ours())
        b.append(run_theirs())
    ratio = statistics.median(x / y for x, y in zip(a, b))
    print(f"{ours:30} {statistics.median(a):8.2f} {theirs:28} {statistics.median(b):8.2f} "
          f"{ratio:6.2f} {target:6.2f}")
subprocess.run(["rm", "-rf", scratch], check=False)
