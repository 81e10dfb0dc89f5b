"""Checks the DXF saved by terrain.scr and draws its contour lines to a PNG beside it.

The polyface mesh on layer "MNT" must hold the TIN of the point file: one top vertex per point,
one base vertex per border point and the four corners of the box; one face per triangle, one wall
per border edge and the base. The counts are checked against each other (a triangulation of n
points with h on its hull has 2n - h - 2 triangles), the tops against the points of the file, the
faces against the vertices they number, and the drawing must carry its terrain record. Other CAD
programs must open it on the TIN: the header's extents hold the mesh, the active view is centred
on it and shows it whole, and the units are metres.

The contour lines are polylines at their level: every multiple of 200 m within the heights of the
points, multiples of 1000 m on "_COURBES_MAITRESSES" with their labels, the others on
"_COURBES_SECONDAIRES"; everything the contour command drew is one group. The picture shows them
(the mesh layer turned off)."""
import math
import sys

import ezdxf
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402


def lire_points(chemin):
    with open(chemin) as f:
        return [tuple(float(v) for v in ligne.split()[:3]) for ligne in f if ligne.strip()]


def verifier_courbes(msp, doc, zmin, zmax):
    erreurs = []
    calques = {"_COURBES_MAITRESSES": set(), "_COURBES_SECONDAIRES": set()}
    lignes = [p for p in msp.query("LWPOLYLINE") if p.dxf.layer in calques]
    for ligne in lignes:
        calques[ligne.dxf.layer].add(ligne.dxf.elevation)
    attendus = [200.0 * k for k in range(math.floor(zmin / 200) + 1, math.ceil(zmax / 200))]
    if calques["_COURBES_MAITRESSES"] != {z for z in attendus if z % 1000 == 0}:
        erreurs.append(f"courbes maîtresses {sorted(calques['_COURBES_MAITRESSES'])}")
    if calques["_COURBES_SECONDAIRES"] != {z for z in attendus if z % 1000 != 0}:
        erreurs.append(f"courbes secondaires {sorted(calques['_COURBES_SECONDAIRES'])}")
    textes = list(msp.query("TEXT"))
    if not textes or any(t.dxf.layer != "_COURBES_MAITRESSES" or float(t.dxf.text) % 1000 != 0 for t in textes):
        erreurs.append(f"{len(textes)} étiquettes")
    groupes = [g for _, g in doc.groups]
    if len(groupes) != 1 or len(groupes[0]) != len(lignes) + len(textes):
        erreurs.append(f"{len(groupes)} groupes pour {len(lignes) + len(textes)} entités de courbes")
    print(f"courbes de niveau: {len(lignes)} polylignes, {len(textes)} étiquettes")
    return erreurs


def verifier_vue(doc, sommets):
    erreurs = []
    xs = [v.dxf.location.x for v in sommets]
    ys = [v.dxf.location.y for v in sommets]
    lo, hi = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    if not (lo[0] <= min(xs) and lo[1] <= min(ys) and hi[0] >= max(xs) and hi[1] >= max(ys)):
        erreurs.append(f"étendue {lo} {hi} hors du maillage")
    vues = doc.viewports.get_config("*Active")
    if not vues:
        erreurs.append("pas de vue active")
    else:
        vue = vues[0].dxf
        cx, cy = vue.center[0], vue.center[1]
        # The view is centred on the drawing's extents, which hold the mesh and every label.
        tol = 1e-6 * max(hi[0] - lo[0], hi[1] - lo[1], 1.0)
        if abs(cx - (lo[0] + hi[0]) / 2) > tol or abs(cy - (lo[1] + hi[1]) / 2) > tol:
            erreurs.append(f"vue centrée en {cx}, {cy}, hors du centre de l'étendue")
        if vue.height < max(ys) - min(ys) or vue.height * vue.aspect_ratio < max(xs) - min(xs):
            erreurs.append(f"vue de {vue.height} de haut sur un maillage de {max(ys) - min(ys)}")
    if doc.header.get("$INSUNITS") != 6:
        erreurs.append(f"unités {doc.header.get('$INSUNITS')} au lieu de 6 (mètres)")
    return erreurs


def main(dxf, points_xyz, png):
    points = lire_points(points_xyz)
    n = len(points)
    doc = ezdxf.readfile(dxf)
    msp = doc.modelspace()
    erreurs = []

    maillages = [p for p in msp.query("POLYLINE") if p.is_poly_face_mesh and p.dxf.layer == "MNT"]
    if len(maillages) != 1:
        sys.exit(f"{len(maillages)} maillages sur le calque MNT au lieu de 1")
    maillage = maillages[0]
    sommets = [v for v in maillage.vertices if v.is_poly_face_mesh_vertex]
    faces = [v for v in maillage.vertices if v.is_face_record]
    # Tops (n), bases (h), corners (4); faces: triangles (2n - h - 2), walls (h), base (1).
    h = len(sommets) - n - 4
    if h < 3 or len(faces) != (2 * n - h - 2) + h + 1:
        erreurs.append(f"{len(sommets)} sommets et {len(faces)} faces pour {n} points")

    # The tops are the points of the file, heights above -1200 m doubled.
    attendus = {(round(x, 3), round(y, 3)): z for x, y, z in points}
    for v in sommets[:n]:
        x, y, z = v.dxf.location
        cle = (round(x, 3), round(y, 3))
        if cle not in attendus or not math.isclose(z, (attendus[cle] + 1200) * 2, abs_tol=1e-6):
            erreurs.append(f"sommet inattendu {v.dxf.location}")
            break
    for f in faces:
        numeros = [abs(f.dxf.get(code, 0)) for code in ("vtx0", "vtx1", "vtx2", "vtx3")]
        if any(k > len(sommets) for k in numeros) or sum(1 for k in numeros if k > 0) < 3:
            erreurs.append(f"face {numeros}")
            break

    erreurs += verifier_courbes(msp, doc, min(p[2] for p in points), max(p[2] for p in points))
    erreurs += verifier_vue(doc, sommets)

    xdict = doc.layers.get("0").get_extension_dict() if doc.layers.get("0").has_extension_dict else None
    if xdict is None or "ZUREREV4_TEMP_VREL_DATA" not in xdict:
        erreurs.append("enregistrement du terrain absent du dessin")

    doc.layers.get("MNT").off()
    figure = plt.figure(figsize=(8, 6))
    axes = figure.add_axes([0, 0, 1, 1])
    Frontend(RenderContext(doc), MatplotlibBackend(axes)).draw_layout(msp, finalize=True)
    figure.savefig(png, dpi=150)

    if erreurs:
        sys.exit("\n".join(erreurs))
    print(f"{dxf}: {n} points, {len(faces) - h - 1} triangles, {h} sommets de bord; dessin {png}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
