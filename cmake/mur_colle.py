#!/usr/bin/python3
"""The host's wall seen from the glue, read from what the compiler really opened: of the host's
files (host/), an object of a plug-in, of the common library or of a plug-in's glue library read
only the public headers (ZR_ENTETES_PUBLIQUES, cmake/zr.cmake), however it named them: through
the public include root or by a relative path ("../../../host/ed/edinternal.h"). Prints each
other file of host/ read, with the object that read it, and exits 1 if there is any.

usage: mur_colle.py SOURCE_DIR BUILD_DIR --publics HEADER... --bibliotheques LIBRARY...
tests/mur/CMakeLists.txt passes the public headers and the glue libraries as the build defines
them. The records are read as cmake/mur_calcul.py reads them."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mur_calcul import make_deps, ninja_deps  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("build")
    parser.add_argument("--publics", nargs="+", required=True)
    parser.add_argument("--bibliotheques", nargs="+", required=True)
    args = parser.parse_args()
    source, build, libraries = os.path.realpath(args.source), args.build, args.bibliotheques
    hote = os.path.join(source, "host")
    publics = {os.path.join("host", h) for h in args.publics}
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
            if os.path.commonpath([path, hote]) != hote:
                continue  # the plug-ins' own files, the system's headers
            rel = os.path.relpath(path, source)
            if rel not in publics:
                faults.append(f"{obj}: {rel}")
    missing = [lib for lib, n in found.items() if n == 0]
    if missing:
        print("aucun enregistrement de dépendances pour " + ", ".join(missing) + " : construisez-les d'abord")
        return 1
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fichier(s) de l'hôte hors de ses en-têtes publics lus par la colle")
        return 1
    print(f"{sum(found.values())} objets de la colle ({', '.join(libraries)}) : seuls des en-têtes publics de l'hôte lus")
    return 0


if __name__ == "__main__":
    sys.exit(main())
