#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""kelvas-cli csr over a directory of realistic forms beside its yardstick,
writing the same XML bytes into one file and syncing it once, in
interleaved pairs (medians of each and of the pairs' ratios); then the
record of the largest form the reader accepts: its size and csr's peak
memory.

The forms come from bench/generate_forms.awk (they give records with the
example settings, docs/example/csr-settings.json); the largest form from
build/bench/write_largest_form. Every record and the yardstick's file are
written into a folder of this run beside the others, on the same disk.

    bench/csr_batch_bench.py BUILD_DIR [FORMS [PAIRS]]   (default 1000 forms, 5 pairs)
"""
import glob
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build"))
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
cli = os.path.join(build, "kelvas-cli")
largest_writer = os.path.join(build, "bench", "write_largest_form")
settings = os.path.join(here, "..", "docs", "example", "csr-settings.json")
for program in (cli, largest_writer):
    if not os.access(program, os.X_OK):
        sys.exit(f"{program} not found (configure with -DKELVAS_BENCH=ON and build)")

# On the disk the records would go to, never a memory file system, where a
# sync costs nothing.
work = tempfile.mkdtemp(prefix="kelvas-csr-bench.", dir=os.environ.get("TMPDIR", "/tmp"))
forms = os.path.join(work, "forms")
os.mkdir(forms)
subprocess.run(["awk", "-v", f"n={count}", "-v", f"dir={forms}", "-f",
                os.path.join(here, "generate_forms.awk")], env=dict(os.environ, LC_ALL="C"),
               check=True)
devnull = open(os.devnull, "w")

# A run that asks for more than this much memory fails instead of taking
# the machine's: the largest form once made a record of a gigabyte.
MEMORY_CAP = 8 << 30


def capped():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_CAP, MEMORY_CAP))


def run_csr(form_dir, out):
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    start = time.perf_counter_ns()
    done = subprocess.run([cli, "csr", form_dir, "--settings", settings, "--output", out],
                          stdout=devnull, stderr=devnull, preexec_fn=capped)
    return (time.perf_counter_ns() - start) / 1e6, done.returncode


def write_once(data, path):
    """The yardstick: the bytes into one file, synced once."""
    start = time.perf_counter_ns()
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    view = memoryview(data)
    while view:
        view = view[os.write(fd, view):]
    os.fsync(fd)
    os.close(fd)
    return (time.perf_counter_ns() - start) / 1e6


records = os.path.join(work, "records")
elapsed, code = run_csr(forms, records)  # warm the caches
written = sorted(glob.glob(os.path.join(records, "*.xml")))
if code != 0 or len(written) != count:
    sys.exit(f"csr wrote {len(written)} of {count} records (exit {code})")
data = b"".join(open(p, "rb").read() for p in written)
one = os.path.join(work, "one.xml")
write_once(data, one)

ours, theirs = [], []
for _ in range(pairs):
    ours.append(run_csr(forms, records)[0])
    theirs.append(write_once(data, one))
ratio = statistics.median(a / b for a, b in zip(ours, theirs))
print(f"kelvas-cli csr, {count} realistic forms, {pairs} interleaved pairs, "
      f"{os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
print(f"  csr DIR:                          {statistics.median(ours):9.1f} ms "
      f"({statistics.median(ours) / count:.3f} ms a record, target 0.6)")
print(f"  the same {len(data) / 1048576:.1f} MiB into one file, synced: "
      f"{statistics.median(theirs):9.1f} ms")
print(f"  ratio {ratio:.2f} (target 3)")
# Over the records of the run before, as when an archive is done again:
# each old record's blocks are freed, which some disks make slow.
start = time.perf_counter_ns()
subprocess.run([cli, "csr", forms, "--settings", settings, "--output", records], stdout=devnull,
               stderr=devnull, preexec_fn=capped, check=False)
again = (time.perf_counter_ns() - start) / 1e6
print(f"  csr DIR over the records of the run before: {again:9.1f} ms ({again / count:.3f} ms a record)")

largest = os.path.join(work, "largest")
os.mkdir(largest)
subprocess.run([largest_writer, os.path.join(largest, "TLVZZ.OUR")], check=True)
out = os.path.join(work, "largest-record")
os.mkdir(out)
timed = subprocess.run(["/usr/bin/time", "-f", "%M", cli, "csr", largest, "--settings", settings,
                        "--output", out], stdout=devnull, stderr=subprocess.PIPE, text=True,
                       preexec_fn=capped)
peak_kib = int(timed.stderr.strip().splitlines()[-1])
record = glob.glob(os.path.join(out, "*.xml"))
size = os.path.getsize(record[0]) if record else 0
print(f"largest accepted form ({os.path.getsize(os.path.join(largest, 'TLVZZ.OUR'))} bytes): "
      f"exit {timed.returncode}, record {size / 1e6:.2f} MB (target 20), "
      f"peak memory {peak_kib / 1024:.1f} MiB (target 64)")

# Sixteen of them in one run, where several threads make the records: the
# threads take as many at once as keeps the run as bounded as one form.
many = os.path.join(work, "many-largest")
os.mkdir(many)
for n in range(16):
    shutil.copy(os.path.join(largest, "TLVZZ.OUR"), os.path.join(many, f"TLV{n:02d}.OUR"))
shutil.rmtree(out)
os.mkdir(out)
timed = subprocess.run(["/usr/bin/time", "-f", "%M", cli, "csr", many, "--settings", settings,
                        "--output", out], stdout=devnull, stderr=subprocess.PIPE, text=True,
                       preexec_fn=capped)
peak_kib = int(timed.stderr.strip().splitlines()[-1])
print(f"16 largest forms in one run: peak memory {peak_kib / 1024:.1f} MiB (target 64)")
shutil.rmtree(work)
