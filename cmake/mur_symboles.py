#!/usr/bin/python3
"""The walls read from symbols: what the engines' objects and the plug-ins name of the host.

An engine may name no function or object of the host beyond its core, compat and ge modules, and
may look nothing up by name in the dynamic loader. The link check (zr_verifier_calcul) already
refuses a plain call of such a function; this scan also sees the two ways round it that link: a
weak declaration (`__attribute__((weak))`, left null where the function is missing) and a lookup
through `dlsym`.

A plug-in may name of the host its public interface alone. It is linked against libhost.so, which
exports nothing else (-Wl,--no-undefined); the scan sees the two ways round that link: a weak
declaration of an internal and a lookup by name. Run after each plug-in's link (zr_plugin), it
stops the build.

  mur_symboles.py --hote ARCHIVE... --modules ARCHIVE... --bibliotheques ARCHIVE...
      The engines: the names the host's modules define (--hote, every module's archive), those an
      engine may use (--modules, the core, compat and ge archives), and the undefined and weak
      undefined symbols of every object of the calculation libraries' archives.
  mur_symboles.py --internes FILE --greffons PLUGIN...
      The plug-ins: the host's internals (FILE, one mangled name a line, written by
      cmake/interface_hote.py) and the undefined and weak undefined dynamic symbols of each
      plug-in.
  mur_symboles.py --internes FILE --exportateurs FILE...
      What the plug-ins run against: libhost.so and the programs holding the host export none of
      its internals (their dynamic symbols defined), so that nothing a plug-in declares or looks up
      finds one at run time.

Prints each object or plug-in with a name it may not use and exits 1 if there is any."""
import argparse
import subprocess
import sys

# The dynamic loader's lookups by name: neither an engine nor a plug-in has a name to look up.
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


def fautes(lignes, interdits):
    """The undefined or weak undefined names of `lignes` that are forbidden or lookups, and the
    files read."""
    trouvees, fichiers = [], set()
    for fichier, nom, t in lignes:
        fichiers.add(fichier)
        if t not in "Uwv":
            continue
        if nom in interdits or nom.split("@")[0] in RECHERCHES:
            genre = "faible" if t in "wv" else "non défini"
            trouvees.append(f"{fichier}: {nom} ({genre})")
    return trouvees, fichiers


def calculs(args):
    # Defined by the host's code: text, data, read-only data, bss (not the weak copies of inline
    # functions and templates every library holds).
    definis = {nom for _, nom, t in symboles("--defined-only", "--extern-only", *args.hote) if t in "TDRB"}
    permis = {nom for _, nom, t in symboles("--defined-only", *args.modules)}
    trouvees, objets = fautes(symboles(*args.bibliotheques), definis - permis)
    if not objets:
        print("aucun objet dans les bibliothèques de calcul : construisez-les d'abord")
        return 1
    for faute in trouvees:
        print(faute)
    if trouvees:
        print(f"{len(trouvees)} nom(s) de l'hôte hors du cœur, de compat et de ge, ou recherche(s) par nom, dans les calculs")
        return 1
    print(f"{len(objets)} objets des bibliothèques de calcul : aucun nom de l'hôte hors du cœur, de compat et de ge")
    return 0


def lire_internes(chemin):
    with open(chemin, encoding="utf-8") as f:
        internes = {ligne.strip() for ligne in f if ligne.strip()}
    if not internes:
        print(f"{chemin} ne nomme aucun nom interne de l'hôte")
        sys.exit(1)
    return internes


def greffons(args):
    internes = lire_internes(args.internes)
    trouvees, _ = fautes(symboles("-D", "--undefined-only", *args.greffons), internes)
    for faute in trouvees:
        print(faute)
    if trouvees:
        print(f"{len(trouvees)} nom(s) internes de l'hôte ou recherche(s) par nom dans le greffon : il n'en "
              "nomme que l'interface publique (docs/plugins.md, « The include root »)")
        return 1
    return 0


def exportateurs(args):
    """The internals a library or program exports: what a plug-in it runs could reach."""
    internes = lire_internes(args.internes)
    trouvees = [f"{fichier}: {nom} (exporté)" for fichier, nom, t in
                symboles("-D", "--defined-only", *args.exportateurs) if nom in internes]
    for faute in trouvees:
        print(faute)
    if trouvees:
        print(f"{len(trouvees)} nom(s) internes de l'hôte exportés : un greffon les atteindrait")
        return 1
    print(f"{len(args.exportateurs)} fichier(s) : l'interface publique seule exportée")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hote", nargs="+")
    parser.add_argument("--modules", nargs="+")
    parser.add_argument("--bibliotheques", nargs="+")
    parser.add_argument("--internes")
    parser.add_argument("--greffons", nargs="+")
    parser.add_argument("--exportateurs", nargs="+")
    args = parser.parse_args()
    if args.internes and args.greffons:
        return greffons(args)
    if args.internes and args.exportateurs:
        return exportateurs(args)
    if args.hote and args.modules and args.bibliotheques:
        return calculs(args)
    parser.print_usage()
    return 2


if __name__ == "__main__":
    sys.exit(main())
