#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Kills kelvas-cli with SIGKILL at random moments while it writes, a few
hundred times, and checks after each kill what a user would find:

  - every target is the old file or the new one, whole;
  - or, for a file written over in place (one with other hard links), the
    target may be cut short, and then NAME.kelvas-new beside it holds the
    whole new file, as Open and the conversion say;
  - no temporary file is left in the folder, with one exception the system
    leaves no way around: a kill in the instant between naming the finished
    new file and renaming it over the target (two system calls) leaves it
    under the target's standing name, .NAME.kelvas-tmp, whole; the next run
    must remove it.

The writers: import (the code behind File > Save, the same form writer and
the same replacement) into a plain form and into a hard-linked one, convert
into DUNVA.INF, and csr into TLVAB.xml, from one form and among the
records of many forms (which it makes on several threads).

    kill_loop.py KELVAS_CLI SETTINGS [ROUNDS]

Exits 0 when every round found what it should, 1 otherwise, with one line
per fault.
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def form_json(marker, size):
    """A form as import takes it, about `size` bytes, its texts marked."""
    narrative = (marker + " stations were occupied along the section. ") * (size // 50 + 1)
    p1 = [""] * 20
    p1[0] = "AB"
    p1[8] = "Cruise " + marker
    p1[10] = "Marine Institute"
    p1[19] = narrative[:60000]
    p2 = [""] * 22
    p2[0] = "N"
    p2[4] = "146"  # a Marsden square, for the record's bounding box
    p3 = [""] * 110
    # Further long texts, each within a form file line, to make the form
    # large enough that a kill lands inside its writing.
    for r in range(min(26, size // 60000)):
        p3[9 + 4 * r] = (marker + " description ") * 4000
    return json.dumps({"p1": p1, "p2": p2, "p3": p3})


def run(cli, args, cwd=None):
    return subprocess.run([cli] + args, cwd=cwd, capture_output=True)


class Case:
    """One writer: how to prepare the old file, the command, the target."""

    def __init__(self, name, folder, target, command, old, new, linked=False, others=()):
        self.name = name
        self.folder = folder
        self.target = target
        self.command = command
        self.old = old
        self.new = new
        self.linked = linked
        # The run's other files, made anew by each run.
        self.others = others

    def reset(self):
        for other in self.others:
            if os.path.lexists(other):
                os.remove(other)
        copy = self.target + ".kelvas-new"
        if os.path.exists(copy):
            os.remove(copy)
        if self.linked:
            # Written into the one inode, so that both names keep it.
            with open(self.target, "r+b") as f:
                f.write(self.old)
                f.truncate()
        else:
            if os.path.lexists(self.target):
                os.remove(self.target)
            with open(self.target, "wb") as f:
                f.write(self.old)


def reference(cli, case_args, produce):
    """What a run that is not killed writes: the new file."""
    return produce(cli, case_args)


def build_cases(cli, settings, root):
    cases = []
    forms = os.path.join(root, "forms")
    os.mkdir(forms)
    with open(os.path.join(root, "old.json"), "w") as f:
        f.write(form_json("old", 900000))
    with open(os.path.join(root, "new.json"), "w") as f:
        f.write(form_json("new", 900000))

    def written(args, path):
        if os.path.lexists(path):
            os.remove(path)
        result = run(cli, args)
        if result.returncode != 0:
            sys.exit("kill_loop: %s failed: %s" % (" ".join(args), result.stderr.decode()))
        with open(path, "rb") as f:
            return f.read()

    # import into a plain form, and into one with a second name.
    scratch = os.path.join(root, "scratch.OUR")
    old_form = written(["import", os.path.join(root, "old.json"), scratch], scratch)
    new_form = written(["import", os.path.join(root, "new.json"), scratch], scratch)
    plain = os.path.join(root, "plain")
    os.mkdir(plain)
    target = os.path.join(plain, "TLVAB.OUR")
    cases.append(Case("import", plain, target,
                      ["import", os.path.join(root, "new.json"), target], old_form, new_form))
    linked = os.path.join(root, "linked")
    os.mkdir(linked)
    target = os.path.join(linked, "TLVAB.OUR")
    with open(target, "wb") as f:
        f.write(old_form)
    os.link(target, os.path.join(linked, "copy.OUR"))
    cases.append(Case("import in place", linked, target,
                      ["import", os.path.join(root, "new.json"), target], old_form, new_form,
                      linked=True))

    # convert: the forms folder holds many copies of the new form.
    for i in range(40):
        name = "TLV%c%c.OUR" % (chr(65 + i // 26), chr(65 + i % 26))
        with open(os.path.join(forms, name), "wb") as f:
            f.write(new_form)
    dunva = os.path.join(forms, "DUNVA.INF")
    new_inf = written(["convert", forms], dunva)
    cases.append(Case("convert", forms, dunva, ["convert", forms], b"the earlier run\r\n",
                      new_inf))

    # csr: a record beside a form.
    records = os.path.join(root, "records")
    os.mkdir(records)
    shutil.copy(os.path.join(forms, "TLVAA.OUR"), os.path.join(records, "TLVAB.OUR"))
    xml = os.path.join(records, "TLVAB.xml")
    new_xml = written(["csr", records, "--settings", settings], xml)
    cases.append(Case("csr", records, xml, ["csr", records, "--settings", settings],
                      b"<old record/>\n", new_xml))

    # csr over many forms, which are made into records on several threads.
    many = os.path.join(root, "many")
    os.mkdir(many)
    for i in range(24):
        name = "TLV%c%c" % (chr(65 + i // 26), chr(66 + i % 26))
        source = os.path.join(root, "many-%d.json" % i)
        with open(source, "w") as f:
            f.write(form_json("many%02d" % i, 20000))
        written(["import", source, os.path.join(many, name + ".OUR")],
                os.path.join(many, name + ".OUR"))
    records_of_many = [os.path.join(many, n[:-4] + ".xml")
                       for n in sorted(os.listdir(many)) if n.endswith(".OUR")]
    xml = records_of_many[len(records_of_many) // 2]
    new_xml = written(["csr", many, "--settings", settings], xml)
    cases.append(Case("csr, many forms", many, xml, ["csr", many, "--settings", settings],
                      b"<old record/>\n", new_xml,
                      others=[r for r in records_of_many if r != xml]))
    return cases


def duration(cli, case):
    """How long a run takes, so that kills fall across all of it."""
    times = []
    for _ in range(5):
        case.reset()
        start = time.monotonic()
        run(cli, case.command)
        times.append(time.monotonic() - start)
    return sorted(times)[2]


def temporaries(folder):
    return [n for n in os.listdir(folder) if ".tmp-" in n or n.endswith(".kelvas-tmp")]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cli, settings = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 400
    root = tempfile.mkdtemp(prefix="kelvas-kill-")
    faults = []
    tally = {}
    try:
        cases = build_cases(cli, settings, root)
        spans = {c.name: duration(cli, c) for c in cases}
        # A seed of its own each run, said, so that a fault can be run again.
        seed = int(os.environ.get("KELVAS_KILL_SEED", str(random.randrange(1 << 30))))
        print("seed %d (KELVAS_KILL_SEED)" % seed)
        rng = random.Random(seed)
        for r in range(rounds):
            case = cases[r % len(cases)]
            case.reset()
            process = subprocess.Popen([cli] + case.command, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            # Writing over in place comes last, after the complete copy is
            # synced: half of those kills aim at the run's later part.
            low = 0.5 if case.linked and r % 2 else 0.0
            time.sleep(rng.uniform(low, 1.2) * spans[case.name])
            process.send_signal(signal.SIGKILL)
            process.wait()
            with open(case.target, "rb") as f:
                now = f.read()
            copy = case.target + ".kelvas-new"
            found = "old" if now == case.old else "new" if now == case.new else None
            if found is None and os.path.exists(copy):
                with open(copy, "rb") as f:
                    if f.read() == case.new:
                        found = "recoverable"
            if found is None:
                faults.append("round %d, %s: the target is neither form (%d bytes)"
                              % (r, case.name, len(now)))
            left = temporaries(case.folder)
            standing = "." + os.path.basename(case.target) + ".kelvas-tmp"
            if left == [standing]:
                with open(os.path.join(case.folder, standing), "rb") as f:
                    whole = f.read() == case.new
                run(cli, case.command)
                if not whole or standing in temporaries(case.folder):
                    faults.append("round %d, %s: %s left %s" % (
                        r, case.name, standing, "and not removed" if whole else "not whole"))
                tally["%s: standing temporary left, removed next run" % case.name] = (
                    tally.get("%s: standing temporary left, removed next run" % case.name, 0) + 1)
                left = temporaries(case.folder)
            if left:
                faults.append("round %d, %s: temporaries left: %s" % (r, case.name, left))
                for name in left:
                    os.remove(os.path.join(case.folder, name))
            key = "%s: %s" % (case.name, found)
            tally[key] = tally.get(key, 0) + 1
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for key in sorted(tally):
        print("%-28s %d" % (key, tally[key]))
    for fault in faults:
        print("FAULT: " + fault)
    print("%d kills, %d faults" % (rounds, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
