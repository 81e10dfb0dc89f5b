# The table and the schematic drawn, read back with ezdxf.
from implantation_attendu import *
import ezdxf, re
doc = ezdxf.readfile('implantation.dxf')
msp = doc.modelspace()
textes = list(msp.query('TEXT'))
# The table: rows of five texts aligned right on one baseline, the first a point's name.
lignes = 0
for t in textes:
    if t.dxf.halign != 2 or not t.dxf.text.startswith('P&'):
        continue
    y = t.dxf.align_point.y
    rang = sorted((u for u in textes if u.dxf.halign == 2 and abs(u.dxf.align_point.y - y) < 1e-9),
                  key=lambda u: u.dxf.align_point.x)
    nom, angle, d, x, yy = [u.dxf.text for u in rang]
    s, r, a, dist = attendu()[trouve(float(x), float(yy))]
    assert abs(float(angle) - a) < 5e-5 and abs(float(d) - dist) < 5e-5, (nom, angle, a)
    lignes += 1
assert lignes == 12, lignes
# The schematic: for every point the label "D=... A=... gr" along the station's line to it,
# 0.2 h to its left, and its name at the point; an arrow from each station to its reference.
h = 2.0
etiquettes = 0
for p, (s, r, a, dist) in attendu().items():
    S = STATIONS[s]
    t = math.atan2(p[1] - S[1], p[0] - S[0])
    m = ((S[0] + p[0]) / 2 - 0.2 * h * math.sin(t), (S[1] + p[1]) / 2 + 0.2 * h * math.cos(t))
    [e] = [u for u in textes if u.dxf.text.startswith('D=') and math.dist((u.dxf.align_point.x, u.dxf.align_point.y), m) < 1e-6]
    D, A = map(float, re.match(r'D=(\S+) A=(\S+) gr', e.dxf.text).groups())
    assert abs(D - dist) < 5e-4 and abs(A - a) < 5e-5, (e.dxf.text, dist, a)
    assert abs(math.degrees(t) % 360 - e.dxf.rotation % 360) < 1e-6
    etiquettes += 1
assert etiquettes == 12
fleches = [f for f in msp.query('LWPOLYLINE') if len(f) == 4 and not f.closed]
assert sorted(tuple(f.get_points('xy')[0]) for f in fleches) == sorted(STATIONS.values()), fleches
for f in fleches:
    pts = f.get_points('xyseb')
    [s] = [n for n, v in STATIONS.items() if v == pts[0][:2]]
    assert pts[3][:2] == STATIONS[reference(s)], (s, pts)
    assert pts[1][2] == 2.4 and pts[1][3] == 0
# One group per set-up, its entities in one colour.
groupes = list(doc.groups)
assert len(groupes) == 3, len(groupes)
assert sorted({e.dxf.color for e in g[1]}.pop() for g in groupes) == [1, 2, 3]
print('ok')
