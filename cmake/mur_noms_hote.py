#!/usr/bin/python3
"""The plug-ins' side of the platform layer: besides the host's own names, plug-ins and their
common library may use only the platform's names that docs/architecture.md declares public (the
table of its section "The platform's own names": `zr::...` names and the host's additions
`zr...`). Names are looked for in the code, not in its comments. Prints each name used but not declared, with a file using it, and each name declared
but used nowhere (the list must stay the true one); exits 1 if there is any.

With --entetes, the host's side: the public headers (every file of host/include) declare,
of the platform's names (in a namespace zr..., or the host's additions zr.../Zr... of the global
namespace), only those the table gives and the few the host's classes stand on (SOUTIENS, MONTRES
below); the others belong in the host's private headers. Prints each other name with the header
and line declaring it; exits 1 if there is any.

usage: mur_noms_hote.py SOURCE_DIR FOLDER...   (the folders of the plug-ins and of communs/)
       mur_noms_hote.py SOURCE_DIR --entetes PUBLIC_ROOT   (every file below it, named from it)"""
import os
import re
import sys

SECTION = "### The platform's own names"
# A comment, or a literal kept whole so that "//" or "/*" inside it opens no comment (a quote
# after a digit is a digit separator, 1'000, not a character literal).
COMMENTAIRE_OU_LITTERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<![0-9])\'(?:\\.|[^\'\\\n])*\'', re.S)
NOM = re.compile(r"\bzr::[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*|\bzr[A-Z][A-Za-z0-9_]*")
AJOUT_HOTE = re.compile(r"^[zZ]r[A-Z]")

# The platform's names the host's own names stand on, which a plug-in reaches through them and
# never names: the bases of the host's classes (the table iterators' cursor, the owners of
# vertices) and what inline code of a public header reads. Declared by the public headers and
# exported by the link library (cmake/interface_hote.py), not public.
SOUTIENS = ("zr::db::IdCursor", "ZrVertexOwner", "ZrVertexOwnerEntity", "zr::rb::kKinds")
# The platform's names a public header must show though no plug-in may use them, each for the
# host's names it stands under: neither public nor exported (docs/architecture.md, "The platform's
# own names"). Their functions are inline, their classes' members are called from the host alone.
MONTRES = (
    # declared only (incomplete): what a pointer of a host's class points at, or a parameter of a
    # host's member names
    "zr::ed::EdDocState",  # app/docman.h: the editor's state an AcApDocument owns
    "zr::ge::Curve",  # db/dbcurve.h: what AcDbCurve::zrGeCurve fills
    "ZrUndoStep",  # db/dbdatabase.h: the steps of an AcDbDatabase's undo log
    "zr::db::UnreadGroups",  # db/dbmain.h, db/dxffiler.h: the groups an AcDbObject did not read
    # complete: a host's class holds one, derives from it or reads it in its inline code
    "ZrSimpleArray",  # compat/cstring.h: the base of CStringArray, CArray ...
    "zr::rb::kFirstCode", "zr::rb::kLastCode",  # core/resbuf.h: the bounds of kKinds, read inline
    "zr::db::isFinite", "zr::db::kAngleMax",  # db/dbfinite.h: what the entities' inline setters check
    "zr::db::KeptChain", "ZrKeptEntity",  # db/dbkept.h: AcDbRegion's base and the groups it keeps
    "zr::db::SeqendEntry",  # db/dbmain.h: the sequence end a block reference or a polyline holds
    "zr::db::PolylineFlag", "zr::db::VertexFlag",  # db/dbpoly.h: flags the vertices' inline members set
    "zr::db::StubStore", "zr::db::HandleIndex",  # db/dbstubstore.h: an AcDbDatabase's ids and handles
    "zr::db::DegreesMemo", "zr::db::VectorMemo",  # angles and vectors of entities kept as a file gave them
    "zr::ui::MessageEntry", "zr::ui::MessageMap",  # ui/window.h: what the message-map macros expand to
    "zr::ui::Text",  # ui/wintypes.h: the text argument of the dialog layer's calls
)


def declares(source, nom=NOM):
    """The names (matching NOM) the rows of the section's table of docs/architecture.md give, in
    backticks."""
    with open(os.path.join(source, "docs", "architecture.md"), encoding="utf-8") as f:
        texte = f.read()
    debut = texte.find(SECTION)
    if debut < 0:
        return None
    fin = texte.find("\n#", debut + len(SECTION))
    section = texte[debut:fin if fin >= 0 else len(texte)]
    lignes = [ligne for ligne in section.splitlines() if ligne.startswith("|")]
    return {n for ligne in lignes for code in re.findall(r"`([^`]+)`", ligne) for n in nom.findall(code)}


def sans_commentaires(texte):
    """The text with each comment replaced by a space (literals left as they are)."""
    return COMMENTAIRE_OU_LITTERAL.sub(lambda m: " " if m.group(0)[0] == "/" else m.group(0), texte)


def utilises(dossiers):
    """{name: first file using it} over the C++ files and the linker scripts of the folders."""
    noms = {}
    for dossier in dossiers:
        for racine, _, fichiers in os.walk(dossier):
            for nom in sorted(fichiers):
                if not nom.endswith((".h", ".cpp", ".map")):
                    continue
                chemin = os.path.join(racine, nom)
                with open(chemin, encoding="utf-8", errors="replace") as f:
                    for n in NOM.findall(sans_commentaires(f.read())):
                        noms.setdefault(n, chemin)
    return noms


def couvert(nom, declares):
    """A name is declared, or lies in a declared scope (zr::num::WholeNumberStatus::ok)."""
    return any(nom == d or nom.startswith(d + "::") for d in declares)


# A token of C++ code: a name, "::", a number, or one character.
JETON = re.compile(r"[A-Za-z_][A-Za-z0-9_]*|::|[0-9][0-9A-Za-z_.']*|\S")
# The keywords after which parentheses are no function's parameters.
AVANT_PARENTHESES = {"decltype", "alignas", "__attribute__", "noexcept", "sizeof", "alignof",
                     "requires", "explicit"}
TYPES = {"class", "struct", "union", "enum"}
MOTS = {"const", "constexpr", "inline", "static", "extern", "volatile", "unsigned", "signed",
        "typename", "template", "virtual", "friend", "mutable", "thread_local", "consteval",
        "constinit", "operator", "final", "override", "noexcept"}


def jetons(texte):
    """[(token, line)] of the code: comments, texts' contents and preprocessor lines gone."""
    texte = COMMENTAIRE_OU_LITTERAL.sub(
        lambda m: "\n" * m.group(0).count("\n") if m.group(0)[0] == "/" else m.group(0)[0] * 2, texte)
    lignes = texte.split("\n")
    suite = False
    for i, ligne in enumerate(lignes):
        if suite or ligne.lstrip().startswith("#"):
            suite = ligne.rstrip().endswith("\\")
            lignes[i] = ""
    return [(m.group(0), n + 1) for n, ligne in enumerate(lignes) for m in JETON.finditer(ligne)]


def _sans_modele(instr):
    """The statement without its leading template parameter lists and attributes."""
    while instr:
        if instr[0][0] == "template" and len(instr) > 1 and instr[1][0] == "<":
            profondeur, i = 0, 1
            while i < len(instr):
                profondeur += {"<": 1, ">": -1}.get(instr[i][0], 0)
                i += 1
                if profondeur == 0:
                    break
            instr = instr[i:]
        elif instr[0][0] == "[" and len(instr) > 1 and instr[1][0] == "[":
            i = next((k for k in range(2, len(instr)) if instr[k][0] == "]" and instr[k - 1][0] == "]"), len(instr) - 1)
            instr = instr[i + 1:]
        else:
            return instr
    return instr


def _nom_avant(instr, fin):
    """The (qualified) name ending just before index FIN, with its line; None when there is none."""
    i = fin - 1
    if i < 0 or not re.match(r"[A-Za-z_]", instr[i][0]) or instr[i][0] in MOTS:
        return None
    parties, ligne = [instr[i][0]], instr[i][1]
    while i >= 2 and instr[i - 1][0] == "::" and re.match(r"[A-Za-z_]", instr[i - 2][0]):
        parties.insert(0, instr[i - 2][0])
        i -= 2
    return "::".join(parties), ligne


def _declare(instr):
    """(name, line) a statement at namespace scope declares (up to its first "{" or ";"), or
    None: a using-directive or -declaration, a static_assert, a namespace alias."""
    instr = _sans_modele(instr)
    if not instr:
        return None
    mots = [t for t, _ in instr]
    if mots[0] in ("static_assert", "namespace") or mots[:2] == ["using", "namespace"]:
        return None
    if mots[0] == "using":
        return (mots[1], instr[1][1]) if len(mots) > 2 and mots[2] == "=" else None
    # A type: the name after its keyword (enum class, an attribute, alignas between).
    for i, mot in enumerate(mots):
        if mot in ("(", "=") or mots[0] == "typedef":
            break
        if mot in TYPES:
            j = i + 1
            while j < len(mots) and (mots[j] in ("class", "struct") or mots[j] in ("[", "]")):
                j += 1
            if j < len(mots) and mots[j] == "alignas":
                j += 1
                profondeur = 0
                while j < len(mots):
                    profondeur += {"(": 1, ")": -1}.get(mots[j], 0)
                    j += 1
                    if profondeur == 0:
                        break
            if j < len(mots) and re.match(r"[A-Za-z_]", mots[j]):
                k = j
                while k + 2 < len(mots) and mots[k + 1] == "::":
                    k += 2
                return "::".join(mots[j:k + 1:2]), instr[j][1]
            return None
    if "operator" in mots:
        return _operateur(instr, mots.index("operator"))
    # A function: the name before the first parentheses of the parameters.
    profondeur = 0
    for i, mot in enumerate(mots):
        if mot == "<":
            profondeur += 1
        elif mot == ">" and profondeur:
            profondeur -= 1
        elif mot == "=" and profondeur == 0:
            return _nom_avant(instr, i)
        elif mot == "(" and profondeur == 0 and (i == 0 or mots[i - 1] not in AVANT_PARENTHESES):
            if i >= 2 and mots[i - 1] == "*" and mots[i - 2] == "(":
                continue
            if i >= 1 and mots[i - 1] == "(":
                continue
            nom = _nom_avant(instr, i)
            if nom is None and i >= 2 and mots[i - 1] == "*":
                return None
            if nom is not None and mots[0] == "typedef":
                # typedef int (*Fn)(int): the name inside the first parentheses
                fermeture = mots.index(")", i) if ")" in mots[i:] else len(mots)
                return _nom_avant(instr, fermeture)
            return nom
    # A variable or a typedef: the last name before an initializer, an array bound or the end.
    fin = len(mots)
    for i, mot in enumerate(mots):
        if mot in ("[", "{", ":") and i > 0:
            fin = i
            break
    return _nom_avant(instr, fin)


def _declarateurs(instr):
    """A statement declaring variables split at its commas (int a = 1, b = 2): the first part
    whole, the others as their declarator alone; any other statement as it is."""
    parties, debut, profondeur = [], 0, 0
    for i, (mot, _) in enumerate(instr):
        if mot in ("(", "<", "[", "{"):
            profondeur += 1
        elif mot in (")", ">", "]", "}"):
            profondeur -= 1
        elif mot == "(" or (profondeur == 0 and mot == "," and "(" in [t for t, _ in instr[:i]]):
            return [instr]
        elif mot == "," and profondeur == 0:
            parties.append(instr[debut:i])
            debut = i + 1
    return parties + [instr[debut:]] if parties else [instr]


def _operateur(instr, k):
    """An operator's declaration: named after the operator, qualified like a function."""
    portee = _nom_avant(instr, k)
    return ("operator", instr[k][1]) if portee is None else (portee[0] + "::operator", portee[1])


def declarations(texte):
    """[(qualified name, line)] of the names a header's code declares at namespace scope (not
    the members of its classes): types, functions, variables, aliases, forward declarations."""
    pile = []  # per "{": the namespace it opens (a list of names), or None for any other block
    instr, noms = [], []
    toks = jetons(texte)
    i = 0

    def portee():
        return [n for cadre in pile for n in cadre]

    def fermer_bloc(depart):
        profondeur, j = 0, depart
        while j < len(toks):
            profondeur += {"{": 1, "}": -1}.get(toks[j][0], 0)
            j += 1
            if profondeur == 0:
                break
        return j

    def noter(decl):
        if decl is None:
            return
        nom, ligne = decl
        qualifie = "::".join(portee() + [nom])
        if qualifie.startswith("zr::") or (not portee() and AJOUT_HOTE.match(nom)):
            noms.append((qualifie, ligne))

    while i < len(toks):
        tok = toks[i][0]
        if tok == "}":
            if pile:
                pile.pop()
            instr = []
            i += 1
        elif tok == ";":
            for partie in _declarateurs(instr):
                noter(_declare(partie))
            instr = []
            i += 1
        elif tok == "{":
            mots = [t for t, _ in instr]
            if mots[:1] == ["namespace"] or mots[:2] == ["inline", "namespace"]:
                pile.append([t for t in mots[mots.index("namespace") + 1:] if t != "::"])
                instr = []
                i += 1
            elif mots[:1] == ["extern"] and set(mots[1:]) <= {'"'}:
                pile.append([])
                instr = []
                i += 1
            else:
                noter(_declare(instr))
                i = fermer_bloc(i)
                defini = _sans_modele(instr)
                # after a class's body or an initializer the statement goes on to its ";"
                suite = bool(defini) and (any(t[0] in TYPES for t in defini[:3]) or any(t[0] == "=" for t in defini)
                                          or "(" not in [t[0] for t in defini])
                instr = []
                if suite:
                    while i < len(toks) and toks[i][0] not in (";", "{", "}"):
                        i += 1
                    if i < len(toks) and toks[i][0] == ";":
                        i += 1
        else:
            instr.append(toks[i])
            i += 1
    return noms


def entetes_publiques(source, racine):
    """Prints each platform name a public header (a file below RACINE) declares that the table does
    not give; 1 if any."""
    entetes = [os.path.relpath(os.path.join(d, f), racine) for d, _, fs in os.walk(racine) for f in fs]
    if not entetes:
        print(f"{racine} : aucun en-tête public")
        return 1
    publics = declares(source, re.compile(NOM.pattern.replace(r"\bzr[A-Z]", r"\b[zZ]r[A-Z]")))
    if publics is None:
        print(f"docs/architecture.md n'a pas de section « {SECTION[4:]} »")
        return 1
    admis = set(publics) | set(SOUTIENS) | set(MONTRES)
    fautes = 0
    for entete in sorted(entetes):
        with open(os.path.join(racine, entete), encoding="utf-8", errors="replace") as f:
            for nom, ligne in declarations(f.read()):
                if not couvert(nom, admis):
                    print(f"{entete}:{ligne}: {nom} n'est pas un nom public de la plateforme")
                    fautes += 1
    if fautes:
        print(f"{fautes} nom(s) de la plateforme déclarés dans les en-têtes publics sans être publics")
        return 1
    print(f"{len(entetes)} en-têtes publics, aucun autre nom de la plateforme que les publics")
    return 0


def main():
    if len(sys.argv) > 2 and sys.argv[2] == "--entetes":
        if len(sys.argv) != 4:
            print("usage : mur_noms_hote.py SOURCE_DIR --entetes RACINE_PUBLIQUE", file=sys.stderr)
            return 2
        return entetes_publiques(sys.argv[1], sys.argv[3])
    source, dossiers = sys.argv[1], sys.argv[2:]
    publics = declares(source)
    if publics is None:
        print(f"docs/architecture.md n'a pas de section « {SECTION[4:]} »")
        return 1
    employes = utilises(dossiers)
    fautes = []
    for nom, fichier in sorted(employes.items()):
        if not couvert(nom, publics):
            fautes.append(f"{os.path.relpath(fichier, source)}: {nom} n'est pas un nom public de la plateforme")
    for nom in sorted(publics):
        if not any(couvert(e, {nom}) for e in employes):
            fautes.append(f"docs/architecture.md: {nom} déclaré public, employé nulle part")
    for faute in fautes:
        print(faute)
    if fautes:
        return 1
    print(f"{len(publics)} noms publics de la plateforme, chacun employé, aucun autre")
    return 0


if __name__ == "__main__":
    sys.exit(main())
