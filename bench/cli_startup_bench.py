#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Start-up cost of kelvas-cli: `kelvas-cli square 1 1` beside `/bin/true`,
whole processes, in interleaved pairs so that a busy machine weighs on both
alike. Prints the median of each and the median of the pairs' ratios.

    bench/cli_startup_bench.py [path/to/kelvas-cli] [PAIRS]   (default: 20 pairs)
"""
import os
import statistics
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "kelvas-cli")
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
if not os.access(cli, os.X_OK):
    sys.exit(f"kelvas-cli not found at {cli} (build it, or pass its path)")
devnull = os.open(os.devnull, os.O_WRONLY)


def run(argv):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv} failed")
    return elapsed / 1e6


commands = ([cli, "square", "1", "1"], ["/bin/true"])
for _ in range(5):  # warm the caches
    for c in commands:
        run(c)
cli_ms, true_ms = [], []
for _ in range(pairs):
    cli_ms.append(run(commands[0]))
    true_ms.append(run(commands[1]))
ratios = [a / b for a, b in zip(cli_ms, true_ms)]
print(f"kelvas-cli square 1 1: median {statistics.median(cli_ms):.2f} ms")
print(f"/bin/true:             median {statistics.median(true_ms):.2f} ms")
print(f"ratio, median of {pairs} pairs: {statistics.median(ratios):.2f}")
