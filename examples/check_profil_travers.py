"""Checks the DXF drawn by profil_travers.scr: texts with their justification codes, the lines,
the polylines and one anonymous group holding every entity of the sheet."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    errors = []

    texts = {t.dxf.text: t for t in msp.query("TEXT")}
    # text -> (group 72 horizontal, group 73 vertical, the point that places it)
    expected = {
        "Profil P12": (1, 1, (80, 80)),
        "Plate-forme": (4, 2, (80, 52.5)),
        "PK 1+200.00": (0, 0, (5, 10)),
        "Z axe = 125.40": (2, 1, (155, 10)),
    }
    for text, (halign, valign, point) in expected.items():
        t = texts.get(text)
        if t is None:
            errors.append(f"texte absent : {text}")
            continue
        if t.dxf.get("halign", 0) != halign or t.dxf.get("valign", 0) != valign:
            errors.append(f"{text}: justification {t.dxf.get('halign', 0)}/{t.dxf.get('valign', 0)}")
        at = t.dxf.insert if halign == 0 and valign == 0 else t.dxf.align_point
        if at is None or abs(at[0] - point[0]) > 1e-9 or abs(at[1] - point[1]) > 1e-9:
            errors.append(f"{text}: placé en {at}")

    lines = msp.query("LINE")
    if len(lines) != 7:
        errors.append(f"{len(lines)} lignes au lieu de 7")
    polylines = msp.query("LWPOLYLINE")
    counts = sorted(len(p) for p in polylines)
    if counts != [4, 5]:
        errors.append(f"polylignes de {counts} sommets au lieu de [4, 5]")

    groups = list(doc.groups)
    if len(groups) != 1:
        errors.append(f"{len(groups)} groupes au lieu d'un")
    else:
        name, group = groups[0]
        if not name.startswith("*"):
            errors.append(f"groupe non anonyme : {name}")
        if len(group) != len(msp):
            errors.append(f"le groupe tient {len(group)} entités sur {len(msp)}")

    auditor = doc.audit()
    if auditor.has_errors:
        errors.append(f"ezdxf audit : {len(auditor.errors)} erreurs")

    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
