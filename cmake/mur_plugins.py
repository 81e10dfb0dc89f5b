#!/usr/bin/python3
"""The wall between two plug-ins, read from what the compiler really opened: no object of the
targets given was compiled from a file of the forbidden folder (its source or a header it read,
as the build's dependency records hold them). The survey points stand below the terrain
plug-in, so the targets of Rizizidi2000/ read nothing of VREL14/ (tests/rizizidi/mur). Prints
each file read across the wall, with the object that read it, and exits 1 if there is any.

usage: mur_plugins.py SOURCE_DIR BUILD_DIR FORBIDDEN_FOLDER TARGET...
The records are read as cmake/mur_calcul.py reads them (`ninja -t deps`, or the .d files)."""
import os
import sys

from mur_calcul import make_deps, ninja_deps


def main():
    source, build = os.path.realpath(sys.argv[1]), sys.argv[2]
    interdit, cibles = sys.argv[3].rstrip("/") + "/", sys.argv[4:]
    ninja = os.path.exists(os.path.join(build, "build.ninja"))
    deps = ninja_deps(build, cibles) if ninja else make_deps(build, cibles)
    vues = {c for c in cibles if any(f"/CMakeFiles/{c}.dir/" in "/" + obj for obj in deps)}
    if vues != set(cibles):
        manquantes = ", ".join(c for c in cibles if c not in vues)
        print(f"aucun enregistrement de dépendances pour {manquantes} : construisez-les d'abord")
        return 1
    fautes = []
    for obj, files in sorted(deps.items()):
        for f in files:
            path = os.path.realpath(os.path.join(build, f))
            if os.path.commonpath([path, source]) != source:
                continue  # the system's headers
            rel = os.path.relpath(path, source)
            if rel.startswith(interdit):
                fautes.append(f"{obj}: {rel}")
    for faute in fautes:
        print(faute)
    if fautes:
        print(f"{len(fautes)} fichier(s) de {interdit} lus par les objets de {', '.join(cibles)}")
        return 1
    print(f"{len(deps)} objets de {', '.join(cibles)} : aucun ne lit de fichier de {interdit}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
