#!/usr/bin/python3
"""The calculation wall, read from what the compiler really opened: every file that an object of
a calculation library was compiled from (its source and each header it read, as the build's
dependency records hold them) is an engine by the build's rule (ZR_MOTIF_CALCUL, cmake/zr.cmake:
a calcul/ folder or a folder below one), lies in a folder the build allows engines to read (the
host's core, compat and ge modules, the TIN kernel), or lies outside the source tree (the
system's headers). Prints each file that does not, with the object that read it, and exits 1 if
there is any.

usage: mur_calcul.py SOURCE_DIR BUILD_DIR --motif REGEX --permis FOLDER... --bibliotheques LIBRARY...
tests/mur/CMakeLists.txt passes the rule, the folders and the libraries as the build defines them.
The records are ninja's (`ninja -t deps`) in a Ninja build, the compiler's .d files otherwise."""
import argparse
import glob
import os
import re
import subprocess
import sys


def regle(motif, permis):
    """Whether a path from the source root may be read by an engine."""
    expression = re.compile(motif)
    dossiers = tuple(d.rstrip("/") + "/" for d in permis)
    return lambda rel: rel.startswith(dossiers) or expression.search("/" + rel) is not None


def ninja_deps(build, libraries):
    """{object: [files]} from ninja's log of the dependencies each compilation reported."""
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if line and not line.startswith(" "):
            target = line.split(":", 1)[0]
            current = target if any(f"/CMakeFiles/{lib}.dir/" in "/" + target for lib in libraries) else None
            if current:
                deps[current] = []
        elif current and line.strip():
            deps[current].append(line.strip())
    return deps


def make_deps(build, libraries):
    """The same from the compiler's .d files (Makefile builds keep them)."""
    deps = {}
    for lib in libraries:
        for d in glob.glob(os.path.join(build, "**", "CMakeFiles", lib + ".dir", "**", "*.o.d"), recursive=True):
            with open(d) as f:
                text = f.read().replace("\\\n", " ")
            _, _, files = text.partition(":")
            deps[d[:-2]] = files.split()
    return deps


def lectures_hors_regle(source, build, libraries, racine, permis):
    """Reads the records of LIBRARIES' objects and returns ({library: objects found}, faults): each
    file under RACINE an object read that PERMIS (a path from the source root) refuses, as
    "object: path"."""
    ninja = os.path.exists(os.path.join(build, "build.ninja"))
    deps = ninja_deps(build, libraries) if ninja else make_deps(build, libraries)
    found = {lib: 0 for lib in libraries}
    faults = []
    for obj, files in sorted(deps.items()):
        for lib in libraries:
            if f"/CMakeFiles/{lib}.dir/" in "/" + obj:
                found[lib] += 1
        for f in files:
            path = os.path.realpath(os.path.join(build, f))
            if os.path.commonpath([path, racine]) != racine:
                continue  # the system's headers, or files outside what is checked
            rel = os.path.relpath(path, source)
            if not permis(rel):
                faults.append(f"{obj}: {rel}")
    return found, faults


def rapporter(found, faults, fautes, bilan):
    """Prints the faults (or the count of objects read) and returns the exit status: 1 when a
    library has no record or a file was read against the rule."""
    missing = [lib for lib, n in found.items() if n == 0]
    if missing:
        print("aucun enregistrement de dépendances pour " + ", ".join(missing) + " : construisez-les d'abord")
        return 1
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} {fautes}")
        return 1
    print(f"{sum(found.values())} {bilan}")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("build")
    parser.add_argument("--motif", required=True)
    parser.add_argument("--permis", nargs="*", default=[])
    parser.add_argument("--bibliotheques", nargs="+", required=True)
    args = parser.parse_args()
    source, build, libraries = os.path.realpath(args.source), args.build, args.bibliotheques
    found, faults = lectures_hors_regle(source, build, libraries, source, regle(args.motif, args.permis))
    return rapporter(found, faults, "fichier(s) hors du mur des calculs lus par leurs objets",
                     f"objets des bibliothèques de calcul ({', '.join(libraries)}) : chaque fichier lu est permis")


if __name__ == "__main__":
    sys.exit(main())
