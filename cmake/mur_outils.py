#!/usr/bin/env python3
"""The geometry toolkit nothing writes around, read from the text of the system's files.

  mur_outils.py RACINE [DOSSIER...]
      Reads the headers and sources of the system's folders under RACINE (or the DOSSIERs given),
      comments and texts apart, and names each place that does by hand what communs/calcul does
      once: an angle reduced by fmod or remainder with a full turn (reduireTour,
      reduireDemiTour, positiveModulo), a turn added or taken off by hand ("+= 2 pi" after a
      test; reduireTour), the hypot of coordinate differences (distanceXY). communs/calcul, the
      toolkit itself, is not read. Fails when a place is named.
"""
import os
import re
import sys

# Comments and literals blanked as the naming check reads them, lines kept.
from mur_noms import sans_commentaires

DOSSIERS = ["communs", "Rizizidi2000", "VREL14", "ZELV", "services", "tools"]
EXTENSIONS = (".h", ".cpp")
BOITE = os.path.join("communs", "calcul")

# A full turn as the code writes it: 2 pi in any spelling, or a named constant of it.
TOUR = (r"(?:\b2(?:\.0*)?\s*\*\s*(?:std::numbers::pi|M_PI|kPi|pi)\b"
        r"|\b(?:std::numbers::pi|M_PI|kPi)\s*\*\s*2(?:\.0*)?\b"
        r"|\b(?:kDeuxPi|kTwoPi|k2Pi|deuxPi|kTour|AcGe::kTwoPi)\b|\b6\.28318\d*)")
REDUCTION = re.compile(r"\b(?:std::)?(fmod|remainder)\s*\(")
AJOUT = re.compile(r"[-+]=\s*" + TOUR)
HYPOT = re.compile(r"\b(?:std::)?hypot\s*\(")


def arguments(texte, debut):
    """The top-level arguments of the call whose "(" ends just before `debut`."""
    args, courant, profondeur = [], [], 0
    for c in texte[debut:]:
        if c in "([{":
            profondeur += 1
        elif c in ")]}":
            if profondeur == 0:
                args.append("".join(courant))
                return args
            profondeur -= 1
        elif c == "," and profondeur == 0:
            args.append("".join(courant))
            courant = []
            continue
        courant.append(c)
    return args


def difference(arg):
    """Whether an argument is a difference at its top level (a - b, not -a nor f(a - b))."""
    profondeur = 0
    for i, c in enumerate(arg):
        if c in "([{":
            profondeur += 1
        elif c in ")]}":
            profondeur -= 1
        elif c == "-" and profondeur == 0 and arg[:i].strip() and arg[i + 1:i + 2] not in ("=", ">", "-") \
                and arg[i - 1] not in "-eE([{,+*/":
            return True
    return False


def fautes(texte):
    code = sans_commentaires(texte)
    ligne = lambda pos: code.count("\n", 0, pos) + 1
    for m in REDUCTION.finditer(code):
        args = arguments(code, m.end())
        if len(args) == 2 and re.search(TOUR, args[1]):
            yield ligne(m.start()), f"{m.group(1)} avec un tour (reduireTour, reduireDemiTour)"
    for m in AJOUT.finditer(code):
        yield ligne(m.start()), "un tour ajouté à la main (reduireTour)"
    for m in HYPOT.finditer(code):
        args = arguments(code, m.end())
        if len(args) == 2 and any(difference(a) for a in args):
            yield ligne(m.start()), "hypot de différences de coordonnées (distanceXY)"


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    racine = sys.argv[1]
    dossiers = sys.argv[2:] or DOSSIERS
    trouvees = []
    for dossier in dossiers:
        for base, sous, fichiers in os.walk(os.path.join(racine, dossier)):
            sous.sort()
            relatif = os.path.relpath(base, racine)
            if relatif == BOITE or relatif.startswith(BOITE + os.sep):
                continue
            for nom in sorted(fichiers):
                if not nom.endswith(EXTENSIONS):
                    continue
                chemin = os.path.join(base, nom)
                with open(chemin, encoding="utf-8", errors="replace") as f:
                    texte = f.read()
                for numero, quoi in sorted(fautes(texte)):
                    trouvees.append(f"{os.path.relpath(chemin, racine)}:{numero}: {quoi}")
    for t in trouvees:
        print(t)
    if trouvees:
        print(f"{len(trouvees)} calcul(s) écrit(s) à côté de la boîte à outils")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
