#!/usr/bin/python3
"""The host's public interface, from the symbols its modules define: of those, the host's own
names (the global namespace: acutPrintf, AcDbEntity, CString, MessageBox ...) and the names of the
platform that docs/architecture.md declares public (the table of its section "The platform's own
names", read as cmake/mur_noms_hote.py reads it) and those the host's own names stand on
(SOUTIENS). The platform's internals (zr::ed::requestBreak, zr::Console ...), the host's
additions the table does not list (zr..., Zr...) and the standard library's and Boost's
instances are not in it.

Writes it three ways: a linker version script, which makes libhost.so export it alone (the
library plug-ins link, -Wl,--no-undefined: one naming an internal, by a header or by its own
declaration, fails to link); the same names as a dynamic list, the only symbols a program
holding the whole host exports (zurerev, the tests: what a plug-in it loads finds, by its links,
a weak declaration or a lookup by name); and the internals, the other names of the host's own
the modules define (not the standard library's instances), one a line (what
cmake/mur_symboles.py refuses in a plug-in).

usage: interface_hote.py SOURCE_DIR VERSION_SCRIPT DYNAMIC_LIST INTERNALS ARCHIVE..."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mur_noms_hote import SOUTIENS, declares  # noqa: E402

# What the demangler writes before the entity a generated symbol belongs to.
PREFIXES = ("vtable for ", "VTT for ", "typeinfo for ", "typeinfo name for ", "guard variable for ",
            "non-virtual thunk to ", "virtual thunk to ", "covariant return thunk to ",
            "construction vtable for ", "TLS init function for ", "TLS wrapper function for ",
            "reference temporary #")
# Namespaces whose instances every module makes for itself (vague linkage): never exported.
BIBLIOTHEQUES = ("std::", "boost::", "__gnu_cxx::", "__cxxabiv1::", "mpl_::")
AJOUT_HOTE = re.compile(r"^[zZ]r[A-Z]")
# (the platform's names the host's own names stand on, exported but not public: SOUTIENS,
# cmake/mur_noms_hote.py)
NOM = re.compile(r"\bzr::[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*|\b[zZ]r[A-Z][A-Za-z0-9_]*")


def entite(demangle):
    """The qualified name of what a symbol defines, from its demangled form ("AcDbEntity::close",
    "zr::ed::requestBreak", "boost::throw_exception<...>")."""
    nom = demangle
    changed = True
    while changed:
        changed = False
        for prefixe in PREFIXES:
            if nom.startswith(prefixe):
                nom = nom[len(prefixe):]
                if prefixe == "reference temporary #":
                    nom = nom.split(" for ", 1)[-1]
                changed = True
    # Up to the parameters, then the last word at the outer level (a template's return type
    # stands before its name).
    profondeur, fin, debut = 0, len(nom), 0
    for i, c in enumerate(nom):
        if c == "<":
            profondeur += 1
        elif c == ">":
            profondeur -= 1
        elif c == "(" and profondeur == 0 and not nom[:i].endswith("operator"):
            fin = i
            break
        elif c == " " and profondeur == 0 and not nom[:i].endswith("operator"):
            debut = i + 1
    return nom[debut:fin]


def publique(nom, publics):
    """Whether the entity NAME is part of the host's public interface."""
    if nom.startswith(BIBLIOTHEQUES) or nom.startswith("__") or not nom:
        return False
    couvert = any(nom == d or nom.startswith((d + "::", d + "<", d + "[")) for d in publics + SOUTIENS)
    if nom.startswith("zr::") or AJOUT_HOTE.match(nom):
        return couvert
    return True


def symboles(archives):
    """[(mangled, demangled)] of the global symbols the archives' objects define, each once."""
    sortie = subprocess.run(["nm", "-P", "--defined-only", "--extern-only", *archives],
                            capture_output=True, text=True, check=True).stdout
    brut = set()
    for ligne in sortie.splitlines():
        champs = ligne.rpartition(": ")[2].split() if ": " in ligne else ligne.split()
        # (the archive's and its members' names end in ":" or "]:"; a symbol line is NAME TYPE ...)
        if len(champs) >= 2 and not champs[0].endswith(":") and champs[1] not in "Uwv":
            brut.add(champs[0])
    brut = sorted(brut)
    clair = subprocess.run(["c++filt"], input="\n".join(brut), capture_output=True, text=True,
                           check=True).stdout.splitlines()
    return list(zip(brut, clair))


def ecrire(chemin, texte):
    """Writes the file only when its text changes (what links against it is not made again)."""
    ancien = None
    if os.path.exists(chemin):
        with open(chemin, encoding="utf-8") as f:
            ancien = f.read()
    if ancien != texte:
        with open(chemin, "w", encoding="utf-8") as f:
            f.write(texte)


def main():
    source, script, liste, internes = sys.argv[1:5]
    archives = sys.argv[5:]
    publics = declares(source, NOM)
    if publics is None:
        print("docs/architecture.md n'a pas de section « The platform's own names »")
        return 1
    publics = tuple(sorted(publics))
    # (the linker's own symbols, _init, _end ..., are not the host's)
    definis = [(m, d) for m, d in symboles(archives) if m.startswith("_Z") or not m.startswith("_")]
    garder = sorted({m for m, d in definis if publique(entite(d), publics)})
    # The internals: the host's own names that are not public (the standard library's and Boost's
    # instances are every module's, not the host's).
    publiques = set(garder)
    autres = sorted({m for m, d in definis if m not in publiques and not entite(d).startswith(BIBLIOTHEQUES)
                     and not entite(d).startswith("__")})
    entete = "/* The host's public interface (cmake/interface_hote.py): generated, do not edit. */\n"
    ecrire(script, entete + "{\n  global:\n" + "".join(f"    {m};\n" for m in garder) + "  local:\n    *;\n};\n")
    ecrire(liste, entete + "{\n" + "".join(f"  {m};\n" for m in garder) + "};\n")
    ecrire(internes, "".join(f"{m}\n" for m in autres))
    return 0


if __name__ == "__main__":
    sys.exit(main())
