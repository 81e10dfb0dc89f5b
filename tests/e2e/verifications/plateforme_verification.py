# The saved drawing of the platform run, with ezdxf and shapely: every result on its layer, the pad
# at its level, the project model's faces and the merged terrain's covering their ground once, the
# terrain's outline kept, and the printed volumes against an overlay of the terrain before and
# after (arguments: none; reads sortie.dxf and the run's output sortie.txt).
import re, ezdxf
import numpy as np
from shapely.geometry import Polygon
from shapely.ops import unary_union
from recouvrement import faces as faces_du_calque, recouvrement

doc = ezdxf.readfile('sortie.dxf')
msp = doc.modelspace()
def faces(layer):
    return faces_du_calque(msp, layer)
def compte(kind, layer):
    return len(msp.query('%s[layer=="%s"]' % (kind, layer)))

# Every result on its layer.
for layer in ('Polylines deblais 2D', 'Polylines remblais 2D'):
    assert compte('LWPOLYLINE', layer) >= 1, layer
for layer in ('Polylines deblais 3D', 'Polylines remblais 3D'):
    p = msp.query('POLYLINE[layer=="%s"]' % layer)
    assert len(p) >= 1 and all(x.is_closed and x.is_3d_polyline for x in p), layer
for layer in ('Terrassements_Deblais 3D', 'Terrassements_Remblais 3D', 'Plateforme 3D', 'PlateForme Pad'):
    assert compte('3DFACE', layer) >= 3, layer
pad = [f for f in faces('Plateforme 3D')]
assert all(abs(f[:, 2] - 500).max() < 1e-9 for f in pad), 'the pad was set to its level'

# The two drawings of the terrain model: before (first group) and after the merge.
groupes = []
for nom, g in doc.groups:
    e = [x for x in g if x.dxftype() == '3DFACE' and x.dxf.layer == 'Terrain Naturel']
    if e:
        groupes.append(sorted(e, key=lambda x: int(x.dxf.handle, 16)))
assert len(groupes) == 2, len(groupes)
groupes.sort(key=lambda g: int(g[0].dxf.handle, 16))
tri = lambda f: np.array([[v.x, v.y, v.z] for v in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2)])
avant, apres = [tri(f) for f in groupes[0]], [tri(f) for f in groupes[1]]

def aire(t):
    return abs((t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[1][1] - t[0][1]) * (t[2][0] - t[0][0])) / 2

def couverture(ts, nom):
    # The triangles cover their union once: no overlap, no edge shared by three.
    u = unary_union([Polygon(t[:, :2]) for t in ts])
    somme = sum(aire(t) for t in ts)
    assert abs(u.area - somme) <= 1e-9 * somme, (nom, u.area, somme)
    aretes = {}
    for t in ts:
        cles = [(round(p[0], 4), round(p[1], 4)) for p in t]
        for i in range(3):
            k = tuple(sorted((cles[i], cles[(i + 1) % 3])))
            aretes[k] = aretes.get(k, 0) + 1
    assert max(aretes.values()) <= 2, nom
    return u

projet = couverture(faces('PlateForme Pad'), 'project')
u_avant, u_apres = couverture(avant, 'before'), couverture(apres, 'after')
assert u_avant.symmetric_difference(u_apres).area <= 1e-9 * u_avant.area, 'the outline is kept'
assert u_apres.contains(projet.buffer(-1e-3)), 'the project lies in the merged terrain'

# Cut and fill between the terrain before and after, by an overlay of their faces.
paires = recouvrement(apres, avant).values()
deblai = sum(p[1] for p in paires)
remblai = sum(p[2] for p in paires)

sortie = open('sortie.txt', encoding='utf-8', errors='replace').read()
m = re.search(r'Volume déblais =([0-9.]+) m3\s+Volume remblais  =([0-9.]+) m3', sortie)
assert m, 'volumes shown'
vd, vr = float(m.group(1)), float(m.group(2))
assert deblai > 1e6 and remblai > 1e6, (deblai, remblai)
assert abs(vd - deblai) <= 1e-6 * deblai + 0.01 and abs(vr - remblai) <= 1e-6 * remblai + 0.01, (vd, deblai, vr, remblai)
print('ok', round(deblai), round(remblai), len(apres))
