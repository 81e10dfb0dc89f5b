#!/usr/bin/python3
"""Opens every real drawing of tests/data/dxf-real in zurerev with its plug-ins loaded (as a user
runs it), saves it, opens that save and saves it again: with nothing changed in between, both
saves must hold the same bytes, and ezdxf's plain reader and its audit must read the second.

A drawing whose second save still differs for a known reason is listed in DIFFERENT with that
reason; a listed drawing whose saves became identical fails too, so that the list stays true.

usage: saved_twice.py ZUREREV DATA_DIR [NAME_PART ...]   (only drawings whose name holds a part)
"""
import logging
import os
import subprocess
import sys
import tarfile
import tempfile
from concurrent.futures import ProcessPoolExecutor

import ezdxf

WORKERS = 2  # CI machines have two cores
logging.disable(logging.WARNING)

# Drawings whose second save still differs, each with the reason (none now).
DIFFERENT = {}


def first_difference(a, b):
    """The first line where two files differ, with its number and both texts."""
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return "line %d: %r -> %r" % (i + 1, x[:80], y[:80])
    return "line %d: one file ends (%d lines -> %d)" % (min(len(la), len(lb)) + 1, len(la), len(lb))


def check(args):
    zurerev, original, workdir = args
    name = os.path.basename(original)
    first, second = os.path.join(workdir, "first_" + name), os.path.join(workdir, "second_" + name)
    # One session, as a user's: saved, closed (nothing changed: no question), opened, saved.
    script = os.path.join(workdir, "twice_" + name + ".scr")
    with open(script, "w") as f:
        f.write("SAVEAS\n%s\nCLOSE\nOPEN\n%s\nSAVEAS\n%s\n" % (first, first, second))
    run = subprocess.run([zurerev, original, "--script", script], capture_output=True, text=True,
                         errors="replace", timeout=300)
    if not os.path.exists(first):
        return name, [], "not saved once (DxfRealDrawings.OpenedAndSavedLoseNothing says whether it may be)"
    if run.returncode != 0 or not os.path.exists(second):
        return name, ["its save is not saved again once opened: " + (run.stderr + run.stdout)[-300:]], None
    problems = []
    try:
        auditor = ezdxf.readfile(second).audit()
        problems += ["audit: %s %s" % (e.code, e.message) for e in auditor.errors]
    except Exception as e:
        problems.append("ezdxf cannot read the second save: %r" % e)
    with open(first, "rb") as f:
        a = f.read()
    with open(second, "rb") as f:
        b = f.read()
    if a != b and name not in DIFFERENT:
        problems.append("the second save differs, " + first_difference(a, b))
    if a == b and name in DIFFERENT:
        problems.append("both saves are now the same: take it off the list (%s)" % DIFFERENT[name])
    return name, problems, DIFFERENT.get(name) if a != b else None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    zurerev, data, parts = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory(prefix="zr_dxf_twice_") as work:
        with tarfile.open(os.path.join(data, "drawings.tar.xz")) as tar:
            tar.extractall(work)
        names = sorted(n for n in os.listdir(work) if n.lower().endswith(".dxf"))
        names = [n for n in names if not parts or any(p in n for p in parts)]
        jobs = [(zurerev, os.path.join(work, n), work) for n in names]
        failed = same = 0
        with ProcessPoolExecutor(WORKERS) as pool:
            for name, problems, note in pool.map(check, jobs):
                if note:
                    print("  %s: %s" % (name, note))
                elif not problems:
                    same += 1
                if problems:
                    failed += 1
                    print("FAIL %s" % name)
                    for p in problems:
                        print("    " + p)
        print("%d drawings, %d saved twice the same, %d failed" % (len(names), same, failed))
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
