#!/usr/bin/python3
"""The host's wall seen from the glue, read from what the compiler really opened: of the host's
files (host/), an object of a plug-in, of the common library or of a plug-in's glue library read
only the public headers (the files of host/include, ZR_RACINE_PUBLIQUE in cmake/zr.cmake), however
it named them: through the public include root or by a relative path
("../../../host/ed/edinternal.h"). Prints each other file of host/ read, with the object that
read it, and exits 1 if there is any.

usage: mur_colle.py SOURCE_DIR BUILD_DIR --racine-publique FOLDER --bibliotheques LIBRARY...
tests/mur/CMakeLists.txt passes the public root and the glue libraries as the build defines
them. The records are read as cmake/mur_calcul.py reads them."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mur_calcul import lectures_hors_regle, rapporter  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("build")
    parser.add_argument("--racine-publique", required=True)
    parser.add_argument("--bibliotheques", nargs="+", required=True)
    args = parser.parse_args()
    source, build, libraries = os.path.realpath(args.source), args.build, args.bibliotheques
    hote = os.path.join(source, "host")
    publics = os.path.relpath(os.path.realpath(args.racine_publique), source) + os.sep
    # Only the host's files are checked: the plug-ins' own files and the system's headers pass.
    found, faults = lectures_hors_regle(source, build, libraries, hote, lambda rel: rel.startswith(publics))
    return rapporter(found, faults, "fichier(s) de l'hôte hors de ses en-têtes publics lus par la colle",
                     f"objets de la colle ({', '.join(libraries)}) : seuls des en-têtes publics de l'hôte lus")


if __name__ == "__main__":
    sys.exit(main())
