#!/usr/bin/env python3
"""The naming rules of docs/plugins.md ("Names"), read from the text of the system's files.

  mur_noms.py verifier RACINE [DOSSIER...]
      Reads the headers and sources of the system's folders (or the DOSSIERs given) without
      compiling: the names of the classes, structures, unions and enumerations defined there,
      their enumerators, the constants (namespace scope, static, constexpr), the macros (with
      their module's prefix), and the names of the files. Prints each name that breaks a rule and
      is not a given name of its kind in RACINE/cmake/noms_donnes.txt, then checks that every
      given name is still declared (said) and that RACINE/.clang-tidy holds the list as `liste`
      writes it. Fails on a name against the rules, a line of the list of no known kind, or a
      .clang-tidy out of step.
  mur_noms.py fichiers RACINE BUILD
      Prints the system's source files of BUILD's compile database, the folders of the list left
      out (what ./scripts/test.sh --noms hands to clang-tidy).
  mur_noms.py filtrer RACINE
      Reads clang-tidy's output, drops what it says of the folders the list leaves out, prints the
      rest and fails when a name remains.
  mur_noms.py mise-en-page RACINE BASE [--corriger]
      clang-format over the lines of headers and sources changed since BASE (a renamed file's
      changed lines only): names the files whose lines are not laid out as .clang-format says,
      or lays them out with --corriger.
  mur_noms.py documents DIR...
      Prints the identifiers written between backquotes in the Markdown files of each DIR.
  mur_noms.py liste RACINE [DIR...]
      Rewrites the given names of RACINE/cmake/noms_donnes.txt (keeping its dossier, exporte,
      hote and fichier lines): the identifiers of DIR's documents that the code uses against the rules, each
      with the kind the code declares it as, and the copy of them in RACINE/.clang-tidy; without
      DIR, only the copy.
"""
import os
import re
import sys

# The folders at the top of the tree that are not the system's code: the platform (the host's
# names and its own), the tests, benchmarks and fuzz targets. Every other folder is, a new one
# too (dossiers_systeme), as the build's check of files no target compiles walks them.
HORS_SYSTEME = ("host", "tests", "bench", "fuzz")
LISTE = os.path.join("cmake", "noms_donnes.txt")
# Headers and sources by their ending, in any case: the endings the compilers take for C and C++
# (ZR_MOTIF_SOURCE, cmake/zr.cmake) and those of headers.
EXTENSIONS = re.compile(r"\.(c|cc|cp|cxx|cpp|c\+\+|cppm|ixx|h|hh|hp|hpp|hxx|h\+\+|inc|inl|ipp|tcc|tpp)$", re.I)


def dossiers_systeme(racine):
    """The folders of the system's code at the top of RACINE, sorted: those holding a header or a
    source, but those of HORS_SYSTEME, the hidden ones (.git) and the build trees (a
    CMakeCache.txt at their top or one level down)."""
    dossiers = []
    for nom in sorted(os.listdir(racine)):
        chemin = os.path.join(racine, nom)
        if not os.path.isdir(chemin) or nom.startswith(".") or nom in HORS_SYSTEME:
            continue
        if os.path.exists(os.path.join(chemin, "CMakeCache.txt")) or \
                any(os.path.exists(os.path.join(chemin, d, "CMakeCache.txt")) for d in os.listdir(chemin)):
            continue
        if any(EXTENSIONS.search(f) for _, _, fs in os.walk(chemin) for f in fs):
            dossiers.append(nom)
    return dossiers


CAMEL = re.compile(r"^[a-z][a-zA-Z0-9]*$")
# A macro starts with its module's prefix: the plug-ins' own, ZR_ for the shared code.
PREFIXES_MACROS = {"Rizizidi2000": "RIZIZIDI_", "VREL14": "VREL_", "ZELV": "ZELV_"}
PREFIXE_COMMUN = "ZR_"
CONSTANTE = re.compile(r"^k[A-Z0-9][a-zA-Z0-9]*$")
MACRO = re.compile(r"^[A-Z][A-Z0-9_]*$")
DIALOGUE = re.compile(r"^CDlg[A-Z][a-zA-Z0-9]*$")
RESSOURCE = re.compile(r"^(IDD|IDD_[A-Z0-9_]+|IDC_[A-Z0-9_]+)$")
# The common library's helpers every dialog shares keep "dialogue" at the start of their name.
AIDES_DIALOGUES = {"dialogueUtil", "dialogueMasque"}

# The kinds of given names, each read by the checks of its declarations only: a type's name may
# not name a function, nor a method's a type. `exporte` and `hote` names are functions.
GENRES = ("type", "enumerateur", "constante", "macro", "fichier", "fonction")
GENRES_FONCTIONS = ("fonction", "exporte", "hote")
MOTS_CLES = {"struct", "class", "union", "enum", "auto", "const", "constexpr", "return", "operator"}
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
TYPE = re.compile(r"(?<![\w:])(enum\s+)?(class|struct|union)\s+(?:[A-Z_]+_EXPORT\s+)?([A-Za-z_]\w*)\s*"
                  r"(?:final\s*)?(?::(?!:)[^;{}()]*)?\{")
ENUM = re.compile(r"(?<![\w:])enum\s+(?:(class|struct)\s+)?([A-Za-z_]\w*)?\s*(?::\s*[\w:\s]+?)?\s*\{([^{}]*)\}")
# At the start of a line, or after a brace, a semicolon or an access label on it (a class on one
# line): `dedans` then, never at namespace scope.
CONST = re.compile(r"(?:^(?P<retrait>[ \t]*)|(?P<dedans>[{;]|\b(?:public|private|protected)\s*:(?!:))[ \t]*)"
                   r"(?P<avant>(?:(?:static|inline|extern)\s+)*)(?:constexpr|const)\s+"
                   r"(?P<type>[^=;{}()\[\]]*?)\b(?P<nom>[A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{)", re.M)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)", re.M)
# A type alias: `using nom = ...;` (in a template too) or `typedef ... nom;` (not a function's type).
USING = re.compile(r"(?<![\w:])using\s+([A-Za-z_]\w*)\s*=(?!=)")
TYPEDEF = re.compile(r"(?<![\w:])typedef\s+[^;{}()]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*;")
# A further declarator of a declaration: its name, then its value or its braces.
DECLARATEUR = re.compile(r"\s*[*&]*\s*(?:const\s+)?([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{)")

# The clang-tidy configuration the list makes: rules of docs/plugins.md, given names apart.
MODELE_TIDY = """\
# Generated by cmake/mur_noms.py liste from cmake/noms_donnes.txt: the naming rules of
# docs/plugins.md ("Names"), run by ./scripts/test.sh --noms, whose output goes through
# cmake/mur_noms.py filtrer (the folders left out). Edit the list, not this file.
Checks: '-*,readability-identifier-naming'
HeaderFilterRegex: '/({dossiers})/'
CheckOptions:
{options}
"""
# clang-tidy's kind, case, prefix, names it allows besides, and the kind of given names it leaves.
REGLES_TIDY = [
    ("Class", "camelBack", "", "CDlg[A-Z][A-Za-z0-9_]*", "type"),
    ("Struct", "camelBack", "", "", "type"),
    ("Union", "camelBack", "", "", "type"),
    ("Enum", "camelBack", "", "", "type"),
    ("Namespace", "camelBack", "", "", "type"),
    ("TypeAlias", "camelBack", "", "", "type"),
    ("Typedef", "camelBack", "", "", "type"),
    ("Function", "camelBack", "", "", "fonction"),
    ("Method", "camelBack", "", "On[A-Z][A-Za-z0-9_]*", "fonction"),
    ("GlobalConstant", "CamelCase", "k", "IDD_[A-Z0-9_]+|IDC_[A-Z0-9_]+", "constante"),
    ("ConstexprVariable", "CamelCase", "k", "IDD_[A-Z0-9_]+|IDC_[A-Z0-9_]+", "constante"),
    ("StaticConstant", "CamelCase", "k", "", "constante"),
    ("ClassConstant", "CamelCase", "k", "", "constante"),
    ("EnumConstant", "CamelCase", "k", "IDD|IDC_[A-Z0-9_]+", "enumerateur"),
    ("ScopedEnumConstant", "camelBack", "", "", "enumerateur"),
    ("MacroDefinition", "UPPER_CASE", PREFIXE_COMMUN, "", "macro"),
]
# The plug-ins' folders each get a .clang-tidy of their own that changes the macros' prefix only.
MODELE_TIDY_MODULE = """\
# Generated by cmake/mur_noms.py liste: the folder's macros take its module's prefix (the rest
# as ../.clang-tidy says).
InheritParentConfig: true
CheckOptions:
  - {{ key: readability-identifier-naming.MacroDefinitionPrefix, value: {prefixe} }}
"""


def lire_liste(racine):
    """The given names as "genre nom" pairs, the folders left out, the exporte and hote lines, and
    the lines of no known kind."""
    noms, dossiers, exportes, inconnues = [], [], [], []
    for numero, ligne in enumerate(open(os.path.join(racine, LISTE), encoding="utf-8"), 1):
        mots = ligne.split()
        if not mots:
            continue
        if mots[0] == "dossier" and len(mots) == 2:
            dossiers.append(mots[1].rstrip("/") + "/")
        elif mots[0] in ("exporte", "hote") and len(mots) == 2:
            exportes.append(" ".join(mots))
        elif mots[0] in GENRES and len(mots) == 2:
            noms.append(" ".join(mots))
        else:
            inconnues.append(f"{LISTE}:{numero}: {ligne.strip()}")
    return noms, dossiers, exportes, inconnues


def par_genre(noms, exportes):
    """{genre: set of names} of the given names, the exporte and hote ones among the functions."""
    donnes = {g: set() for g in GENRES}
    for ligne in noms:
        genre, nom = ligne.split()
        donnes[genre].add(nom)
    donnes["fonction"].update(e.split()[1] for e in exportes)
    return donnes


def ecrire_liste(racine, noms, dossiers, exportes):
    lignes = [f"dossier {d}" for d in dossiers] + list(exportes) + \
        sorted(set(noms), key=lambda l: (GENRES.index(l.split()[0]), l.split()[1]))
    with open(os.path.join(racine, LISTE), "w", encoding="utf-8") as f:
        f.write("\n".join(lignes) + "\n")


def texte_tidy(racine, noms, dossiers, exportes):
    donnes = par_genre(noms, exportes)
    options = []
    for genre, casse, prefixe, permis, genre_donne in REGLES_TIDY:
        options.append(f"  - {{ key: readability-identifier-naming.{genre}Case, value: {casse} }}")
        if prefixe:
            options.append(f"  - {{ key: readability-identifier-naming.{genre}Prefix, value: {prefixe} }}")
        motif = "|".join(m for m in (permis, "|".join(sorted(donnes[genre_donne]))) if m)
        if motif:
            options.append(f"  - {{ key: readability-identifier-naming.{genre}IgnoredRegexp, value: '^({motif})$' }}")
    return MODELE_TIDY.format(dossiers="|".join(dossiers_systeme(racine)), options="\n".join(options))


def textes_tidy_modules():
    """{path of a plug-in folder's .clang-tidy: its text}."""
    return {os.path.join(d, ".clang-tidy"): MODELE_TIDY_MODULE.format(prefixe=p) for d, p in PREFIXES_MACROS.items()}


def ecrire_tidy(racine, noms, dossiers, exportes):
    with open(os.path.join(racine, ".clang-tidy"), "w", encoding="utf-8") as f:
        f.write(texte_tidy(racine, noms, dossiers, exportes))
    for chemin, texte in textes_tidy_modules().items():
        with open(os.path.join(racine, chemin), "w", encoding="utf-8") as f:
            f.write(texte)


def prefixe_macros(chemin):
    return PREFIXES_MACROS.get(chemin.split("/")[0], PREFIXE_COMMUN)


def sans_commentaires(texte):
    """The text with comments blanked and the contents of literals emptied, lines kept."""
    sortie, i, n = [], 0, len(texte)
    while i < n:
        c = texte[i]
        if texte.startswith("//", i):
            j = texte.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif texte.startswith("/*", i):
            j = texte.find("*/", i + 2)
            j = n if j < 0 else j + 2
            sortie.append("\n" * texte.count("\n", i, j))
            i = j
        elif c == 'R' and texte.startswith('R"', i) and (i == 0 or not (texte[i - 1].isalnum() or texte[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', texte[i:])
            fin = texte.find(")" + m.group(1) + '"', i) if m else -1
            if fin < 0:
                sortie.append(c)
                i += 1
                continue
            fin += len(m.group(1)) + 2
            sortie.append('""' + "\n" * texte.count("\n", i, fin))
            i = fin
        elif c in "\"'":
            # A quote right after a digit is a digit separator (1'000), not a literal.
            if c == "'" and i > 0 and texte[i - 1].isalnum():
                sortie.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and texte[j] != c and texte[j] != "\n":
                j += 2 if texte[j] == "\\" else 1
            sortie.append(c + c)
            i = j + 1
        else:
            sortie.append(c)
            i += 1
    return "".join(sortie)


def fichiers(racine, dossiers, exclus):
    """The headers and sources under the DOSSIERS of RACINE (paths from RACINE), but those under
    a path of EXCLUS."""
    for dossier in dossiers:
        for base, sous, noms in os.walk(os.path.join(racine, dossier)):
            sous.sort()
            for nom in sorted(noms):
                chemin = os.path.relpath(os.path.join(base, nom), racine)
                if EXTENSIONS.search(nom) and not any(chemin.startswith(e) for e in exclus):
                    yield chemin


def ligne_de(texte, pos):
    return texte.count("\n", 0, pos) + 1


def enumerateurs(corps):
    for morceau in corps.split(","):
        m = IDENT.search(morceau)
        if m:
            yield m.group(0)


def declarateurs_suivants(code, debut):
    """The names of the declarators after the first of the declaration whose first value starts
    at `debut` (its "=" or "{"), with their positions: `kA = 1, kB{2}` gives kB."""
    noms, profondeur, i, piece = [], 0, debut, None
    while i < len(code):
        c = code[i]
        if c in "([{":
            profondeur += 1
        elif c in ")]}":
            profondeur -= 1
            if profondeur < 0:
                break
        elif c == ";" and profondeur == 0:
            break
        elif c == "," and profondeur == 0:
            if piece is not None:
                m = DECLARATEUR.match(code, piece)
                if m:
                    noms.append((m.group(1), m.start(1)))
            piece = i + 1
        i += 1
    if piece is not None:
        m = DECLARATEUR.match(code, piece)
        if m and m.end() <= i + 1:
            noms.append((m.group(1), m.start(1)))
    return noms


def fautes_fichier(chemin, texte, donnes):
    """The names of one file that break the rules: (line, name, rule). `donnes`: the given names
    by kind (par_genre)."""
    fautes = []
    stem = os.path.splitext(os.path.basename(chemin))[0]
    # A file is named after a given class it holds (CResbuf.h, CResbufObjet.cpp).
    de_classe = any(stem.startswith(d) for d in donnes["type"] if d.startswith("C"))
    if stem.startswith("dialogue") and not stem.startswith("dialogues") and stem not in AIDES_DIALOGUES:
        fautes.append((1, stem, "un fichier de dialogue porte le nom de sa classe (CDlg…) ou de sa famille (dialogues…)"))
    elif re.match(r"^C[A-Z]", stem) and not DIALOGUE.match(stem) and not de_classe:
        fautes.append((1, stem, "le préfixe C n'est donné qu'aux dialogues et aux noms donnés"))
    elif not CAMEL.match(stem) and not DIALOGUE.match(stem) and not de_classe and stem not in donnes["fichier"]:
        fautes.append((1, stem, "un fichier s'écrit en minuscule initiale (profilTravail.h)"))
    code = sans_commentaires(texte)
    for m in TYPE.finditer(code):
        if m.group(1):
            continue
        nom = m.group(3)
        if nom not in donnes["type"] and not CAMEL.match(nom) and not DIALOGUE.match(nom):
            fautes.append((ligne_de(code, m.start(3)), nom, f"un type ({m.group(2)}) s'écrit en minuscule initiale (profilTravail)"))
    for m in ENUM.finditer(code):
        nom = m.group(2)
        if nom and nom not in donnes["type"] and not CAMEL.match(nom):
            fautes.append((ligne_de(code, m.start(2)), nom, "une énumération s'écrit en minuscule initiale (etatRecord)"))
        debut = m.start(3)
        for e in enumerateurs(m.group(3)):
            if e in donnes["enumerateur"]:
                continue
            if m.group(1):
                if not CAMEL.match(e):
                    fautes.append((ligne_de(code, debut), e, "un énumérateur d'enum class s'écrit en minuscule initiale"))
            elif not CONSTANTE.match(e) and not RESSOURCE.match(e):
                fautes.append((ligne_de(code, debut), e, "un énumérateur s'écrit k + majuscule initiale (kCalqueBloc)"))
    for m in CONST.finditer(code):
        nom, avant, type_ = m.group("nom"), m.group("avant"), m.group("type")
        # Every constexpr variable, and the constants at namespace scope or static.
        debut = m.start("avant")
        constexpr = code[debut:m.end()].startswith(avant + "constexpr")
        portee = constexpr or "static" in avant or m.group("retrait") == ""
        if not portee or nom in MOTS_CLES:
            continue
        # "const T* nom" at namespace scope is a variable pointing to constants, not a constant.
        if "*" in type_ and not re.search(r"\*\s*const\s*$", type_):
            continue
        if re.search(r"\b(return|operator|struct|class)\b", type_):
            continue
        # Every declarator of the declaration is a constant of the same kind (const int kA = 1, kB = 2).
        for nom, position in [(nom, m.start("nom"))] + declarateurs_suivants(code, m.end() - 1):
            if nom in donnes["constante"] or CONSTANTE.match(nom) or RESSOURCE.match(nom):
                continue
            fautes.append((ligne_de(code, position), nom, "une constante s'écrit k + majuscule initiale (kOctetsNomProfil)"))
    for m in list(USING.finditer(code)) + list(TYPEDEF.finditer(code)):
        nom = m.group(1)
        if nom not in donnes["type"] and not CAMEL.match(nom):
            fautes.append((ligne_de(code, m.start(1)), nom, "un alias de type s'écrit en minuscule initiale (listeProfils)"))
    prefixe = prefixe_macros(chemin)
    for m in DEFINE.finditer(code):
        nom = m.group(1)
        if nom in donnes["macro"]:
            continue
        if not MACRO.match(nom):
            fautes.append((ligne_de(code, m.start(1)), nom, "une macro s'écrit en majuscules (ZR_EXPORT)"))
        elif not nom.startswith(prefixe):
            fautes.append((ligne_de(code, m.start(1)), nom, f"une macro de ce module commence par {prefixe}"))
    return fautes


def verifier(racine, dossiers):
    """The check of the folders given, or of the whole system (and of the list against it)
    without."""
    tout = not dossiers
    dossiers = dossiers or dossiers_systeme(racine)
    noms, exclus, exportes, inconnues = lire_liste(racine)
    donnes = par_genre(noms, exportes)
    fautes, vus = 0, set()
    for ligne in inconnues:
        print(f"{ligne} : ligne d'aucun genre ({', '.join(('dossier', 'exporte', 'hote') + GENRES)})")
        fautes += 1
    for chemin in fichiers(racine, dossiers, exclus):
        texte = open(os.path.join(racine, chemin), encoding="utf-8", errors="replace").read()
        vus.update(IDENT.findall(sans_commentaires(texte)))
        vus.add(os.path.splitext(os.path.basename(chemin))[0])
        for ligne, nom, regle in sorted(fautes_fichier(chemin, texte, donnes)):
            print(f"{chemin}:{ligne}: {nom} : {regle}")
            fautes += 1
    if tout:
        # The folders left out still declare given names that others use.
        for chemin in fichiers(racine, exclus, []):
            vus.update(IDENT.findall(open(os.path.join(racine, chemin), encoding="utf-8", errors="replace").read()))
        # A given name gone from the code is said, not refused: the folders left out change
        # beside this list.
        for nom in sorted(set().union(*donnes.values()) - vus):
            print(f"{LISTE}: {nom} : nom donné que le code ne déclare plus (à retirer de la liste)")
        attendus = {".clang-tidy": texte_tidy(racine, noms, exclus, exportes), **textes_tidy_modules()}
        for chemin, attendu in attendus.items():
            tidy = os.path.join(racine, chemin)
            if not os.path.exists(tidy) or open(tidy, encoding="utf-8").read() != attendu:
                print(f"{chemin} : ne reprend pas {LISTE} (cmake/mur_noms.py liste . le réécrit)")
                fautes += 1
    if fautes:
        print(f"{fautes} nom(s) hors des règles")
    return 1 if fautes else 0


def noms_documents(dirs):
    noms = set()
    for d in dirs:
        for base, _, fs in os.walk(d):
            for f in fs:
                if f.endswith(".md"):
                    for extrait in re.findall(r"`([^`\n]*)`", open(os.path.join(base, f), encoding="utf-8").read()):
                        # Letters and short lower-case words name values in formulas, not the code
                        # (but "pl_glp" is a function).
                        noms.update(n for n in IDENT.findall(extrait) if len(n) >= 4 and (not n.islower() or "_" in n))
    return noms


def genres_declares(racine, noms):
    """{name: the kind the system's code declares it as} for the names: the first of type,
    enumerator, constant, macro the text check reads it as, else file (a file's name), else
    function (what only clang-tidy reads)."""
    vus = {n: set() for n in noms}
    for chemin in fichiers(racine, dossiers_systeme(racine), []):
        stem = os.path.splitext(os.path.basename(chemin))[0]
        if stem in vus:
            vus[stem].add("fichier")
        code = sans_commentaires(open(os.path.join(racine, chemin), encoding="utf-8", errors="replace").read())
        for m in TYPE.finditer(code):
            if not m.group(1) and m.group(3) in vus:
                vus[m.group(3)].add("type")
        for m in ENUM.finditer(code):
            if m.group(2) in vus:
                vus[m.group(2)].add("type")
            for e in enumerateurs(m.group(3)):
                if e in vus:
                    vus[e].add("enumerateur")
        for m in CONST.finditer(code):
            if m.group("nom") in vus:
                vus[m.group("nom")].add("constante")
        for m in DEFINE.finditer(code):
            if m.group(1) in vus:
                vus[m.group(1)].add("macro")
    return {n: next((g for g in GENRES if g in vus[n]), "fonction") for n in noms}


def liste(racine, dirs):
    noms, exclus, exportes, inconnues = lire_liste(racine)
    if inconnues:
        print("\n".join(inconnues) + "\n: lignes d'aucun genre, à corriger d'abord", file=sys.stderr)
        return 1
    if not dirs:
        # The list as it is, copied again into the .clang-tidy files.
        ecrire_tidy(racine, noms, exclus, exportes)
        return 0
    documents = noms_documents(dirs)
    hote = set()
    for chemin in fichiers(racine, ["host"], []):
        hote.update(IDENT.findall(open(os.path.join(racine, chemin), encoding="utf-8", errors="replace").read()))
    candidats = set()
    for chemin in fichiers(racine, dossiers_systeme(racine), []):
        texte = open(os.path.join(racine, chemin), encoding="utf-8", errors="replace").read()
        code = sans_commentaires(texte)
        # Names the text check refuses, and any name out of the two forms the host does not declare
        # (functions and methods: only clang-tidy reads those).
        candidats.update(nom for _, nom, _ in fautes_fichier(chemin, texte, par_genre([], [])))
        candidats.update(n for n in IDENT.findall(code) if not CAMEL.match(n) and not CONSTANTE.match(n) and n not in hote)
    # Dialog classes and their message handlers follow rules of their own.
    nouveaux = sorted(n for n in candidats & documents
                      if n not in {e.split()[1] for e in exportes} and not DIALOGUE.match(n)
                      and not re.match(r"^On[A-Z]", n))
    genres = genres_declares(racine, nouveaux)
    # The files' names stay: no document gives them (they wait for their renaming).
    nouveaux = sorted({f"{genres[n]} {n}" for n in nouveaux} | {n for n in noms if n.startswith("fichier ")})
    ecrire_liste(racine, nouveaux, exclus, exportes)
    ecrire_tidy(racine, nouveaux, exclus, exportes)
    print(f"{len(nouveaux)} nom(s) donné(s), {len(exclus)} dossier(s) à part")
    return 0


def fichiers_compiles(racine, build):
    """The system's source files of the build's compile database, the folders left out apart."""
    import json
    _, exclus, _, _ = lire_liste(racine)
    systeme = dossiers_systeme(racine)
    racine = os.path.realpath(racine)
    vus = set()
    for entree in json.load(open(os.path.join(build, "compile_commands.json"), encoding="utf-8")):
        chemin = os.path.relpath(os.path.realpath(os.path.join(entree["directory"], entree["file"])), racine)
        if chemin.split("/")[0] in systeme and not any(chemin.startswith(e) for e in exclus) and chemin not in vus:
            vus.add(chemin)
            print(chemin)
    return 0


def filtrer(racine):
    """clang-tidy's output on the standard input, less what it says of the folders left out;
    fails when a name remains."""
    _, exclus, _, _ = lire_liste(racine)
    systeme = dossiers_systeme(racine)
    racine = os.path.realpath(racine)
    noms, garder = 0, False
    for ligne in sys.stdin:
        m = re.match(r"^(/[^:]+):\d+:\d+: (warning|error): ", ligne)
        if m:
            chemin = os.path.relpath(m.group(1), racine)
            garder = not any(chemin.startswith(e) for e in exclus)
            noms += garder
        elif re.match(r"^\d+ warnings? (and \d+ errors? )?generated", ligne) or ligne.startswith("Suppressed "):
            continue
        if garder:
            sys.stdout.write(ligne)
    if noms:
        print(f"{noms} nom(s) hors des règles (clang-tidy)")
    return 1 if noms else 0


def lignes_changees(racine, base):
    """{file: [(first, last)]} of the lines of headers and sources changed since base, renamed
    files followed (a file moved is not a file written anew)."""
    import subprocess
    sortie = subprocess.run(["git", "-C", racine, "diff", "-U0", "-M", "--diff-filter=AMR", base, "--", "*.h", "*.cpp"],
                            check=True, capture_output=True, text=True).stdout
    lignes, courant = {}, None
    for ligne in sortie.splitlines():
        if ligne.startswith("+++ "):
            courant = ligne[6:] if ligne.startswith("+++ b/") else None
        m = re.match(r"^@@ -\S+ \+(\d+)(?:,(\d+))? @@", ligne)
        if m and courant:
            debut, n = int(m.group(1)), int(m.group(2) or "1")
            if n:
                lignes.setdefault(courant, []).append((debut, debut + n - 1))
    return lignes


def mise_en_page(racine, base, corriger):
    """clang-format over the lines changed since base: says which files it would change (or, with
    corriger, lays them out)."""
    import subprocess
    fautes = 0
    for chemin, plages in sorted(lignes_changees(racine, base).items()):
        options = [f"--lines={a}:{b}" for a, b in plages]
        if corriger:
            subprocess.run(["clang-format-14", "-i", *options, chemin], cwd=racine, check=True)
            continue
        r = subprocess.run(["clang-format-14", "--dry-run", *options, chemin], cwd=racine, capture_output=True, text=True)
        if "warning:" in r.stderr:
            print(r.stderr, end="")
            fautes += 1
    if fautes:
        print(f"{fautes} fichier(s) dont les lignes changées depuis {base} ne suivent pas .clang-format "
              f"(cmake/mur_noms.py mise-en-page . {base} --corriger)")
    return 1 if fautes else 0


def main(args):
    if len(args) in (3, 4) and args[0] == "mise-en-page":
        return mise_en_page(args[1], args[2], args[3:] == ["--corriger"])
    if len(args) == 2 and args[0] == "filtrer":
        return filtrer(args[1])
    if len(args) == 3 and args[0] == "fichiers":
        return fichiers_compiles(args[1], args[2])
    if len(args) >= 2 and args[0] == "verifier":
        return verifier(args[1], args[2:])
    if len(args) >= 2 and args[0] == "documents":
        for nom in sorted(noms_documents(args[1:])):
            print(nom)
        return 0
    if len(args) >= 2 and args[0] == "liste":
        return liste(args[1], args[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
