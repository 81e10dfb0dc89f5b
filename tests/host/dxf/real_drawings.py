#!/usr/bin/python3
"""Opens every real drawing of tests/data/dxf-real in zurerev, saves it under another name, and
checks what came out: the drawing is not refused when ezdxf reads it, ezdxf reads the saved file
and its audit finds no error, and dxf_keep.py finds nothing lost (nor any entity whose layer,
colour, linetype, lineweight, text, vertices or attributes changed).

Differences that dxf_keep.py reports but that are not losses are explained, each by one rule:
  - a layer or linetype that entities name but the table lacked is added to the table;
  - a count that differs only in ezdxf's reading of the original, or in what ezdxf adds to the
    saved file: the file's own tags hold as many of that kind in the original as in the saved
    file, and ezdxf finds at least that many in the saved file (ezdxf adds defaults when it reads
    some versions, such as dimension arrow blocks for R13/R14 files or a multileader style for
    2007 and later, and drops or rebuilds objects of broken files). An object ezdxf drops from the
    saved file is never explained;
  - a property of an entity whose handle the original file does not hold: ezdxf made that entity
    (such as the dimension arrow blocks above) or gave it that handle when it read the original,
    and another entity may have the handle in the saved file. The entities of model space of a
    file without handles are compared in their order instead, and there a layer, linetype or
    text style that ezdxf's recover replaced in its reading of the original must be the one the
    file's own tags name;
  - a text whose "\\U+XXXX" escapes (the characters of a file older than AC1021 outside its code
    page) are the characters of the saved text (escapes of both read as their characters).

usage: real_drawings.py ZUREREV DATA_DIR [NAME_PART ...]   (only drawings whose name holds a part)
"""
import collections
import contextlib
import io
import logging
import os
import re
import subprocess
import sys
import tarfile
import tempfile
from concurrent.futures import ProcessPoolExecutor

import ezdxf
from ezdxf import recover
from ezdxf.lldxf import tagger

DATA = sys.argv[2] if len(sys.argv) > 2 else ""
sys.path.insert(0, DATA)
import dxf_keep  # noqa: E402  (the copy beside the drawings)

WORKERS = 2  # CI machines have two cores
logging.disable(logging.WARNING)  # ezdxf's remarks on the originals' faults


def raw_tags(path):
    """The tags of a file as they stand, without ezdxf's repairs."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"AutoCAD Binary DXF"):
        return list(tagger.binary_tags_loader(data))
    text = data.decode("utf8", errors="surrogateescape")
    return list(tagger.ascii_tags_loader(io.StringIO(text)))


def raw_counts(path):
    """Counts by the keys dxf_keep.py uses, from the file's own tags: objects by type, entities
    by block and type (model space: its block and the ENTITIES section outside paper space)."""
    counts = collections.Counter()
    section, block, kind, in_paper = None, None, None, False

    def close_entity():
        if kind is None or section is None:
            return
        if section == "OBJECTS":
            counts[("objects", kind)] += 1
        elif section == "BLOCKS" and block is not None and kind not in ("BLOCK", "ENDBLK"):
            counts[("block " + block, kind)] += 1
        elif section == "ENTITIES" and not in_paper:
            counts[("layout model", kind)] += 1

    try:
        tags = raw_tags(path)
    except Exception:  # a file ezdxf's tag loader cannot read: no raw counts
        return None
    expect_name = False
    for tag in tags:
        code, value = tag.code, tag.value
        if code == 0:
            close_entity()
            kind, in_paper = value, False
            if value == "SECTION":
                expect_name = True
            elif value == "ENDSEC":
                section = None
            elif value == "BLOCK":
                block = None
            continue
        if code == 2 and expect_name:
            section, expect_name = value, False
            continue
        if section == "BLOCKS" and kind == "BLOCK" and code == 2:
            block = value
            if block.lower().startswith(("*model_space", "$model_space")):
                block = None  # counted as the model layout by dxf_keep
        if code == 67 and value == 1:
            in_paper = True
    close_entity()
    return counts


def raw_handles(path):
    """The handles the file's own entities and objects have (codes 5 and 105), upper case."""
    try:
        tags = raw_tags(path)
    except Exception:
        return None
    return {str(t.value).upper() for t in tags if t.code in (5, 105)}


def raw_model_names(path):
    """The layer, linetype and text style each entity of model space names in the file's own
    tags (ENTITIES, in order, neither paper space nor the parts of polylines and references)."""
    try:
        tags = raw_tags(path)
    except Exception:
        return None
    out, section, current, expect_name = [], None, None, False
    for tag in tags:
        if tag.code == 0:
            if current is not None and not current.pop("paper", False):
                out.append(current)
            current = None
            value = str(tag.value).strip().upper()
            if value == "SECTION":
                expect_name = True
            elif value == "ENDSEC":
                section = None
            elif section == "ENTITIES" and value not in ("VERTEX", "SEQEND", "ATTRIB"):
                current = {}
            continue
        if expect_name and tag.code == 2:
            section, expect_name = str(tag.value).strip().upper(), False
        elif current is not None:
            if tag.code in (8, 6, 7):
                current.setdefault({8: "layer", 6: "linetype", 7: "style"}[tag.code], str(tag.value).lower())
            elif tag.code == 67 and tag.value == 1:
                current["paper"] = True
    return out


def unescaped(text):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def property_differences(original, saved, before_handles):
    """The entity property changes dxf_keep.py counts, without its pairing of entities that ezdxf
    made or numbered: by handle where the original file gives it, else in model space order."""
    before, after = dxf_keep.read(original), dxf_keep.read(saved)
    old_file = before.dxfversion < "AC1021"

    def same(key, x, y):
        if key == "text" and old_file and isinstance(x, str) and isinstance(y, str):
            return unescaped(x) == unescaped(y)
        return x == y

    diffs = []

    def compare(where, ta, va, tb, vb, raw=None):
        if ta != tb:
            diffs.append("%s: %s -> %s" % (where, ta, tb))
            return
        for k in sorted(set(va) | set(vb)):
            x, y = va.get(k), vb.get(k)
            if same(k, x, y) or (raw is not None and k in raw and y == raw[k]):
                continue
            diffs.append("%s %s: %s %r -> %r" % (where, ta, k, x, y))

    by_handle = {}
    for layout in list(after.layouts) + list(after.blocks):
        for e in layout:
            by_handle.setdefault(e.dxf.get("handle"), e)
    model_before = [e for e in before.modelspace()]
    if before_handles is not None and not any(e.dxf.get("handle", "").upper() in before_handles for e in model_before):
        raw = raw_model_names(original) or []
        model_after = [e for e in after.modelspace()]
        if len(model_after) != len(model_before):
            diffs.append("model space: %d -> %d entities" % (len(model_before), len(model_after)))
        for i, (a, b) in enumerate(zip(model_before, model_after)):
            compare("entity #%d" % i, a.dxftype(), dxf_keep.properties(a), b.dxftype(), dxf_keep.properties(b),
                    raw[i] if i < len(raw) else None)
    for layout in list(before.layouts) + list(before.blocks):
        for e in layout:
            h = e.dxf.get("handle")
            if before_handles is None or h is None or h.upper() not in before_handles or h not in by_handle:
                continue
            b = by_handle[h]
            if e.dxftype() == b.dxftype():
                compare("entity (handle %s)" % h, e.dxftype(), dxf_keep.properties(e), b.dxftype(), dxf_keep.properties(b))
    return diffs


def explained(diff, before_raw, after_raw, before_handles=None):
    """True when a dxf_keep.py difference is not a loss (see the rules above)."""
    if diff.startswith(("layers new:", "linetypes new:")):
        return True
    if before_raw is None or after_raw is None or ": " not in diff:
        return False
    key, rest = diff.rsplit(": ", 1)
    if not key.startswith(("objects", "block ", "layout model")) or " -> " not in rest:
        return False  # counts the file's tags do not give (extended data, paper layouts ...)
    kind, after = rest.split(" ")[0], int(rest.split(" -> ")[1])

    def raw(counts):
        # ezdxf names blocks in upper case where the file may not.
        return sum(v for (k, t), v in counts.items() if t == kind and k.lower() == key.lower())

    return raw(before_raw) == raw(after_raw) and after >= raw(after_raw)


def keep_differences(before, after):
    """The differences dxf_keep.py prints for two files, or None when it cannot read them."""
    out = io.StringIO()
    argv = sys.argv
    sys.argv = ["dxf_keep.py", before, after]
    try:
        with contextlib.redirect_stdout(out):
            dxf_keep.main()
    except SystemExit:
        pass
    except Exception:
        return None
    finally:
        sys.argv = argv
    return [line for line in out.getvalue().splitlines() if line]


def ezdxf_reads(path):
    try:
        ezdxf.readfile(path)
        return True
    except Exception:
        try:
            recover.readfile(path)
            return True
        except Exception:
            return False


def check(args):
    zurerev, original, workdir = args
    name = os.path.basename(original)
    saved = os.path.join(workdir, "saved_" + name)
    script = os.path.join(workdir, "empty.scr")
    problems = []
    run = subprocess.run([zurerev, original, "--no-plugins", "--script", script, "--save-as", saved],
                         capture_output=True, text=True, errors="replace", timeout=300)
    if run.returncode != 0 or not os.path.exists(saved):
        if ezdxf_reads(original):
            problems.append("refused although ezdxf reads it: " + (run.stderr + run.stdout)[-300:])
        return name, problems, []
    try:
        doc = ezdxf.readfile(saved)
        auditor = doc.audit()
        for e in auditor.errors:
            problems.append("audit: %s %s" % (e.code, e.message))
    except Exception as e:
        problems.append("ezdxf cannot read the saved file: %r" % e)
        return name, problems, []
    diffs = keep_differences(original, saved)
    if diffs is None:
        return name, problems, ["ezdxf cannot read the original: not compared"]
    before_raw, after_raw = raw_counts(original), raw_counts(saved)
    before_handles = raw_handles(original)
    notes = []
    properties = [d for d in diffs if d.startswith("entity ") or d.endswith("property changes in all")]
    for d in diffs:
        if d not in properties:
            (notes if explained(d, before_raw, after_raw, before_handles) else problems).append(d)
    if properties:
        # dxf_keep.py pairs entities by the handles ezdxf gives: compared again, as the file gives them.
        again = property_differences(original, saved, before_handles)
        problems.extend(again)
        if not again:
            notes.append("%s (compared again as the file gives it: no change)" % properties[0])
    return name, problems, notes


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    zurerev, data, parts = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory(prefix="zr_dxf_real_") as work:
        with tarfile.open(os.path.join(data, "drawings.tar.xz")) as tar:
            tar.extractall(work)
        open(os.path.join(work, "empty.scr"), "w").close()
        names = sorted(n for n in os.listdir(work) if n.lower().endswith(".dxf"))
        names = [n for n in names if not parts or any(p in n for p in parts)]
        jobs = [(zurerev, os.path.join(work, n), work) for n in names]
        failed = 0
        with ProcessPoolExecutor(WORKERS) as pool:
            for name, problems, notes in pool.map(check, jobs):
                if notes:
                    print("  %s: %d difference(s) explained, as %s" % (name, len(notes), notes[0]))
                if problems:
                    failed += 1
                    print("FAIL %s" % name)
                    for p in problems:
                        print("    " + p)
        print("%d drawings, %d failed" % (len(names), failed))
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
