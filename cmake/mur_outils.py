#!/usr/bin/env python3
"""The geometry toolkit nothing writes around, read from the text of the system's files.

  mur_outils.py RACINE [DOSSIER...]
      Reads every header and source of the system under RACINE (every folder at its top, a new
      one too, but the platform, the tests, benchmarks and fuzz targets and the build trees: the
      walk of cmake/mur_noms.py, `dossiers_systeme`; or the DOSSIERs given), whatever their
      ending (.h, .hpp, .cpp, .cc, .cxx ...), comments and texts apart, and names each place that
      does by hand what communs/calcul does once:
        - an angle reduced by fmod or remainder with a full turn, 2 pi in any spelling, a constant
          of the file holding one, 360 or 400 (reduireTour, reduireDemiTour, positiveModulo);
        - a turn added or taken off by hand: `+= 2 pi`, `-= 400`, `+= pi + pi`, `a = a + 2 pi`
          (reduireTour, positiveModulo);
        - a plane distance written out: the hypot of coordinate differences, or the square root
          of a sum of their squares, the differences written in the call or held by names given
          them earlier in the file (distanceXY, distanceXYZ);
        - a bearing as atan2 of the x difference by the y difference (gisement);
        - the abscissa of a clothoid's radius as A * A / R (abscisseDeRayonClothoide).
      communs/calcul, the toolkit itself, is not read. Fails when a place is named.
"""
import os
import re
import sys

# Comments and literals blanked as the naming check reads them, lines kept; the same walk of the
# system's folders and files.
from mur_noms import dossiers_systeme, fichiers, sans_commentaires

BOITE = os.path.join("communs", "calcul")

# pi as the code writes it.
PI = r"(?:std::numbers::pi|M_PI|kPi|AcGe::kPi)"
# A full turn in radians as the code writes it: 2 pi in any spelling, pi + pi, or a named constant
# of it.
TOUR_RADIANS = (r"(?:\b2(?:\.0*)?\s*\*\s*" + PI + r"\b"
                r"|\b" + PI + r"\s*\*\s*2(?:\.0*)?\b"
                r"|\b" + PI + r"\s*\+\s*" + PI + r"\b"
                r"|\b(?:kDeuxPi|kTwoPi|k2Pi|deuxPi|kTour|AcGe::kTwoPi)\b|\b6\.28318\d*)")
# A full turn in degrees or grades, as a number.
TOUR_NOMBRE = r"(?<![\w.])(?:360|400)(?:\.0*)?(?![\w.])"
REDUCTION = re.compile(r"\b(?:std::)?(fmod|remainder|fmodf|fmodl)\s*\(")
HYPOT = re.compile(r"\b(?:std::)?hypot\s*\(")
RACINE_CARREE = re.compile(r"\b(?:std::)?sqrt\s*\(")
ATAN2 = re.compile(r"\b(?:std::)?atan2\s*\(")
# A name given a value: `dx = ...` (not ==, <=, >=, !=), up to the end of its declarator.
AFFECTATION = re.compile(r"(?<![\w.>])([A-Za-z_]\w*)\s*=(?!=)")
# A clothoid's parameter squared over a radius: the same operand twice, then a radius.
A_CARRE_SUR_R = re.compile(r"(?<![\w.])((?:[A-Za-z_]\w*\.)?(?:A|A_|parametreA|parametre)\b)\s*\*\s*\1\s*/\s*"
                           r"(?:R\w*|rayon\w*)\b")


def tours_nommes(code):
    """The names the file gives a full turn in radians, degrees or grades (constexpr double kTour = 2 * M_PI)."""
    noms = set()
    for m in re.finditer(r"\b(?:constexpr|const)\s+(?:double|float|long double|auto)\s+([A-Za-z_]\w*)\s*=\s*([^;,]+)[;,]",
                         code):
        if re.fullmatch(r"\s*(?:" + TOUR_RADIANS + "|" + TOUR_NOMBRE + r")\s*", m.group(2)):
            noms.add(m.group(1))
    return noms


def motif_tour(noms):
    """A full turn: in radians, as a number of degrees or grades, or one of the NAMES."""
    choix = [TOUR_RADIANS, TOUR_NOMBRE] + [r"\b" + re.escape(n) + r"\b" for n in sorted(noms)]
    return "(?:" + "|".join(choix) + ")"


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


def au_niveau(arg, separateurs):
    """The pieces of `arg` between the separators at its top level."""
    pieces, courant, profondeur = [], [], 0
    for c in arg:
        if c in "([{":
            profondeur += 1
        elif c in ")]}":
            profondeur -= 1
        elif c in separateurs and profondeur == 0:
            pieces.append("".join(courant))
            courant = []
            continue
        courant.append(c)
    pieces.append("".join(courant))
    return pieces


def difference(arg):
    """Whether an argument is a difference at its top level (a - b, not -a nor f(a - b))."""
    profondeur = 0
    for i, c in enumerate(arg):
        if c in "([{":
            profondeur += 1
        elif c in ")]}":
            profondeur -= 1
        elif c == "-" and profondeur == 0 and arg[:i].strip() and arg[i + 1:i + 2] not in ("=", ">", "-") \
                and arg[i - 1] not in "-eE([{,+*/<>=!&|?:":
            return True
    return False


def sans_parentheses(arg):
    arg = arg.strip()
    while arg.startswith("(") and arg.endswith(")") and len(arguments(arg, 1)) == 1 and arguments(arg, 1)[0] == arg[1:-1]:
        arg = arg[1:-1].strip()
    return arg


class lecteur:
    """One file's code, comments and texts blanked, with the values its names were last given."""

    def __init__(self, code):
        self.code = code
        self.affectations = [(m.start(), m.group(1), m.end()) for m in AFFECTATION.finditer(code)]

    def valeur(self, nom, pos):
        """What `nom` was last given before `pos` (its declarator's value), or None."""
        for debut, n, fin in reversed(self.affectations):
            if debut < pos and n == nom:
                return au_niveau(self.code[fin:self.code.find(";", fin) if ";" in self.code[fin:] else len(self.code)], ",")[0]
        return None

    def est_difference(self, arg, pos):
        """A difference written out, or a name last given one."""
        arg = sans_parentheses(arg)
        if difference(arg):
            return True
        if re.fullmatch(r"[A-Za-z_]\w*", arg):
            v = self.valeur(arg, pos)
            return v is not None and difference(sans_parentheses(v))
        return False

    def carre_de_difference(self, terme, pos):
        """Whether a term is a difference squared (d * d, (a - b) * (a - b), pow(d, 2))."""
        terme = sans_parentheses(terme)
        facteurs = au_niveau(terme, "*")
        if len(facteurs) == 2 and sans_parentheses(facteurs[0]) == sans_parentheses(facteurs[1]):
            return self.est_difference(facteurs[0], pos)
        m = re.fullmatch(r"(?:std::)?pow\s*\((.*),\s*2(?:\.0*)?\s*\)", terme, re.S)
        return bool(m) and self.est_difference(m.group(1), pos)


def axe(arg, lettre):
    """Whether an argument names a quantity along x (or y): dx, xb - xa, p.x - q.x, deltaX ..."""
    for jeton in re.findall(r"[A-Za-z_][\w]*(?:\.[A-Za-z_]\w*)*", arg):
        dernier = jeton.split(".")[-1]
        base = re.sub(r"^(?:d|delta)(?=[xyXY])", "", dernier)
        if re.fullmatch(lettre + r"\w{0,2}", base, re.I) or dernier.endswith(lettre.upper()) and len(dernier) > 1:
            return True
    return False


def fautes(texte):
    code = sans_commentaires(texte)
    lu = lecteur(code)
    ligne = lambda pos: code.count("\n", 0, pos) + 1
    tour = motif_tour(tours_nommes(code))
    for m in REDUCTION.finditer(code):
        args = arguments(code, m.end())
        if len(args) == 2 and re.fullmatch(r"\s*" + tour + r"\s*", sans_parentheses(args[1])):
            yield ligne(m.start()), f"{m.group(1)} avec un tour (reduireTour, reduireDemiTour, positiveModulo)"
    for m in re.finditer(r"[-+]=\s*" + tour + r"(?!\s*[*/])", code):
        yield ligne(m.start()), "un tour ajouté à la main (reduireTour, positiveModulo)"
    for m in re.finditer(r"(?<![\w.])([A-Za-z_][\w.]*)\s*=(?!=)\s*\1\s*[-+]\s*" + tour + r"(?!\s*[*/])", code):
        yield ligne(m.start()), "un tour ajouté à la main (reduireTour, positiveModulo)"
    for m in HYPOT.finditer(code):
        args = arguments(code, m.end())
        if len(args) in (2, 3) and any(lu.est_difference(a, m.start()) for a in args):
            yield ligne(m.start()), "hypot de différences de coordonnées (distanceXY, distanceXYZ)"
    for m in RACINE_CARREE.finditer(code):
        args = arguments(code, m.end())
        termes = au_niveau(args[0], "+") if len(args) == 1 else []
        if len(termes) in (2, 3) and all(lu.carre_de_difference(t, m.start()) for t in termes):
            yield ligne(m.start()), "racine de la somme des carrés de différences (distanceXY, distanceXYZ)"
    for m in ATAN2.finditer(code):
        args = arguments(code, m.end())
        if len(args) == 2 and axe(args[0], "x") and axe(args[1], "y") and not axe(args[0], "y"):
            yield ligne(m.start()), "un gisement écrit atan2(dx, dy) (gisement)"
    for m in A_CARRE_SUR_R.finditer(code):
        yield ligne(m.start()), "l'abscisse d'un rayon écrite A * A / R (abscisseDeRayonClothoide)"


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    racine = sys.argv[1]
    dossiers = sys.argv[2:] or dossiers_systeme(racine)
    trouvees = []
    for chemin in fichiers(racine, dossiers, []):
        if chemin == BOITE or chemin.startswith(BOITE + os.sep):
            continue
        with open(os.path.join(racine, chemin), encoding="utf-8", errors="replace") as f:
            texte = f.read()
        for numero, quoi in sorted(set(fautes(texte))):
            trouvees.append(f"{chemin}:{numero}: {quoi}")
    for t in trouvees:
        print(t)
    if trouvees:
        print(f"{len(trouvees)} calcul(s) écrit(s) à côté de la boîte à outils")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
