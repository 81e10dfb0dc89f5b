#!/usr/bin/python3
"""The calculation wall, read from the symbols of the engines' objects: an engine may name no
function or object that the host exports beyond its core, compat and ge modules, and may look
nothing up by name in the dynamic loader. The link check (zr_verifier_calcul) already refuses a
plain call of such a function; this scan also sees the two ways round it that link: a weak
declaration (`__attribute__((weak))`, left null where the function is missing) and a lookup
through `dlsym`.

Reads, with nm: the host's exported names (libhost.so's dynamic symbols defined by the host's
own code), the names the archives of the host's core, compat and ge modules define (an engine
may use those), and the undefined and weak undefined symbols of every object of the calculation
libraries' archives. Prints each object with a name it may not use and exits 1 if there is any.

usage: mur_symboles.py --hote LIBHOST.so --modules ARCHIVE... --bibliotheques ARCHIVE..."""
import argparse
import subprocess
import sys

# The dynamic loader's lookups by name: an engine has no name to look up.
RECHERCHES = {"dlopen", "dlmopen", "dlsym", "dlvsym"}


def symboles(*arguments):
    """[(file, name, type)] of nm's portable output; the file is the object for an archive."""
    out = subprocess.run(["nm", "-A", "-P", *arguments], capture_output=True, text=True, check=True).stdout
    lignes = []
    for ligne in out.splitlines():
        fichier, _, reste = ligne.rpartition(": ")
        champs = reste.split()
        if len(champs) >= 2:
            lignes.append((fichier, champs[0], champs[1]))
    return lignes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hote", required=True)
    parser.add_argument("--modules", nargs="+", required=True)
    parser.add_argument("--bibliotheques", nargs="+", required=True)
    args = parser.parse_args()
    # Defined by the host's code: text, data, read-only data, bss (not the weak copies of inline
    # functions and templates every library holds).
    exportes = {nom for _, nom, t in symboles("-D", "--defined-only", args.hote) if t in "TDRB"}
    permis = {nom for _, nom, t in symboles("--defined-only", *args.modules)}
    interdits = exportes - permis
    fautes, objets = [], set()
    for fichier, nom, t in symboles(*args.bibliotheques):
        objets.add(fichier)
        if t not in "Uwv":
            continue
        if nom in interdits or nom in RECHERCHES:
            genre = "faible" if t in "wv" else "non défini"
            fautes.append(f"{fichier}: {nom} ({genre})")
    if not objets:
        print("aucun objet dans les bibliothèques de calcul : construisez-les d'abord")
        return 1
    for faute in fautes:
        print(faute)
    if fautes:
        print(f"{len(fautes)} nom(s) de l'hôte hors du cœur, de compat et de ge, ou recherche(s) par nom, dans les calculs")
        return 1
    print(f"{len(objets)} objets des bibliothèques de calcul : aucun nom de l'hôte hors du cœur, de compat et de ge")
    return 0


if __name__ == "__main__":
    sys.exit(main())
