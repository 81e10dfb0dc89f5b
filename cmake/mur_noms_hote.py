#!/usr/bin/python3
"""The plug-ins' side of the platform layer: besides the host's own names, plug-ins and their
common library may use only the platform's names that docs/architecture.md declares public (the
table of its section "The platform's own names": `zr::...` names and the host's additions
`zr...`). Names are looked for in the code, not in its comments. Prints each name used but not declared, with a file using it, and each name declared
but used nowhere (the list must stay the true one); exits 1 if there is any.

usage: mur_noms_hote.py SOURCE_DIR FOLDER...   (the folders of the plug-ins and of communs/)"""
import os
import re
import sys

SECTION = "### The platform's own names"
# A comment, or a literal kept whole so that "//" or "/*" inside it opens no comment (a quote
# after a digit is a digit separator, 1'000, not a character literal).
COMMENTAIRE_OU_LITTERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<![0-9])\'(?:\\.|[^\'\\\n])*\'', re.S)
NOM = re.compile(r"\bzr::[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*|\bzr[A-Z][A-Za-z0-9_]*")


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


def main():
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
