import math, sys
import ezdxf
from shapely.geometry import LineString, Point
from shapely.ops import unary_union

doc = ezdxf.readfile(sys.argv[1])
auditeur = doc.audit()
msp = doc.modelspace()
erreurs = [str(e.message) for e in auditeur.errors]
couleurs = {nom: doc.layers.get(nom).color for nom in ("_COURBES_MAITRESSES", "_COURBES_SECONDAIRES")}
lignes = list(msp.query("LWPOLYLINE"))
textes = list(msp.query("TEXT"))
niveaux = {"_COURBES_MAITRESSES": set(), "_COURBES_SECONDAIRES": set()}
anneaux = 0
for pl in lignes:
    z = pl.dxf.elevation
    if pl.dxf.layer not in niveaux or pl.dxf.color != 256 or z != round(z):
        erreurs.append(f"ligne {pl.dxf.layer} couleur {pl.dxf.color} altitude {z}")
        continue
    niveaux[pl.dxf.layer].add(round(z))
    points = pl.get_points("xyb")
    if any(b != 0 for _, _, b in points) or pl.closed:
        erreurs.append("polyligne lissée avec arcs ou fermée")
    anneaux += math.dist(points[0][:2], points[-1][:2]) < 1e-9
maitresses = {}
for pl in lignes:
    if pl.dxf.layer == "_COURBES_MAITRESSES":
        maitresses.setdefault(pl.dxf.elevation, []).append(LineString([p[:2] for p in pl.get_points("xy")]))
maitresses = {z: unary_union(l) for z, l in maitresses.items()}
ecarts = []
for t in textes:
    h, a = t.dxf.height, math.radians(t.dxf.rotation)
    x, y, z = t.dxf.align_point
    if t.dxf.layer != "_COURBES_MAITRESSES" or float(t.dxf.text) != z or z % 5 != 0:
        erreurs.append(f"étiquette {t.dxf.text} à {z} sur {t.dxf.layer}")
    # Its line ran through the middle of the text: it is broken there, the box half as high again.
    if z in maitresses:
        ecarts.append(maitresses[z].distance(Point(x - h / 2 * math.sin(a), y + h / 2 * math.cos(a))) / h)
groupes = list(doc.groups)
print("couleurs", couleurs["_COURBES_MAITRESSES"], couleurs["_COURBES_SECONDAIRES"])
print("maitresses", sorted(niveaux["_COURBES_MAITRESSES"]))
print("secondaires", sorted(niveaux["_COURBES_SECONDAIRES"]))
print("textes", len(textes), "ecart minimal", round(min(ecarts), 3) if ecarts else None)
print("anneaux", anneaux > 0)
print("groupes", len(groupes), len(groupes[0][1]) if groupes else 0, len(msp))
print("erreurs", erreurs[:5])
