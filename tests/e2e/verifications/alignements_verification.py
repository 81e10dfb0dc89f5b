# The alignment drawn into the reopened drawing: the same line, arc and lines, the clothoid's
# polyline through points of the curve, in one group, the record still on layer "0".
import bisect, ezdxf
from alignements_geometrie import *
doc = ezdxf.readfile('dessine.dxf')
audit = doc.audit()
assert not audit.has_errors, [str(e) for e in audit.errors]
axe = [e for e in doc.modelspace() if e.dxf.layer == 'Axe en plan']
assert sorted(e.dxftype() for e in axe) == ['ARC', 'LINE', 'LINE', 'LWPOLYLINE'], [e.dxftype() for e in axe]
assert doc.layers.get('Axe en plan').color == 7
lignes = sorted([tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]] for e in axe if e.dxftype() == 'LINE')
assert proche(lignes[0][0], (0, 0), 1e-12) and proche(lignes[0][1], (100, 0), 1e-12), lignes[0]
assert proche(lignes[1][0], F, 1e-9) and proche(lignes[1][1], G, 1e-9), lignes[1]
[arc] = [e for e in axe if e.dxftype() == 'ARC']
assert tuple(arc.dxf.extrusion) == (0, 0, 1)
assert proche(arc.dxf.center, centre, 1e-9) and abs(arc.dxf.radius - R) < 1e-9
assert proche(arc.start_point, F, 1e-9) and proche(arc.end_point, E, 1e-9)
[pl] = [e for e in axe if e.dxftype() == 'LWPOLYLINE']
points = [(v[0], v[1]) for c, v in pl.get_xdata('RIZIVIDUR4') if c == 1011]
attendus = [(100, 0), E, (sommet_x, 0), (100, 0), centre]
assert all(proche(p, q, 1e-6) for p, q in zip(points[:5], attendus)), points[:5]
sommets = [tuple(p) for p in pl.get_points('xy')]
assert proche(sommets[0], (100, 0), 1e-9) and proche(sommets[-1], E, 1e-9)
# The vertices lie on the curve and the chords within 0.001 of it (a polyline of 4000 chords
# of the curve stands for it within 1e-6).
dense = [clothoide(100 * i / 4000) for i in range(4001)]
xs = [p[0] for p in dense]
def ecart(p):
    i = min(max(bisect.bisect(xs, p[0]), 1), 4000)
    best = 1e9
    for j in range(max(i - 3, 0), min(i + 3, 4000)):
        a, b = dense[j], dense[j + 1]
        ab = (b[0] - a[0], b[1] - a[1])
        t = max(0, min(1, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / (ab[0] ** 2 + ab[1] ** 2)))
        best = min(best, math.hypot(p[0] - a[0] - t * ab[0], p[1] - a[1] - t * ab[1]))
    return best
assert len(sommets) > 10, len(sommets)
assert max(ecart(p) for p in sommets) < 2e-6
assert max(ecart(((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)) for p, q in zip(sommets, sommets[1:])) < 0.001 + 2e-6
groupes = [g for _, g in doc.groups]
assert [len(g) for g in groupes] == [4], [len(g) for g in groupes]
assert set(e.dxf.handle for e in groupes[0]) == set(e.dxf.handle for e in axe)
enregistrement = doc.layers.get('0').get_extension_dict()['AXE_ESSAI']
assert list(enregistrement.tags)[0] == (90, 4), list(enregistrement.tags)[:3]
print('ok')
