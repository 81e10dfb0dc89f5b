# The grid of the rectangle (10, 10) - (260, 160) with steps of 100, and the points of PTSEN3D.
import ezdxf, math
doc = ezdxf.readfile('grille.dxf')
msp = doc.modelspace()
lines = {tuple(round(v, 9) for v in (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)) for e in msp.query('LINE')}
for x in (100, 200):
    assert (x - 2.5, 100, x + 2.5, 100) in lines and (x, 97.5, x, 102.5) in lines, lines
assert len(lines) == 10, lines
def place(t):
    p = t.dxf.align_point if t.dxf.halign == 2 else t.dxf.insert
    return (t.dxf.text, 'D' if t.dxf.halign == 2 else 'G', round(p.x, 9), round(p.y, 9), round(t.dxf.rotation))
texts = sorted(place(t) for t in msp.query('TEXT'))
want = sorted([('100.00', 'D', 5, 99, 0), ('100.00', 'G', 265, 99, 0), ('100.00', 'D', 101, 5, 90),
               ('100.00', 'G', 101, 165, 90), ('200.00', 'D', 201, 5, 90), ('200.00', 'G', 201, 165, 90)])
assert texts == want, texts
groups = [g for _, g in doc.groups]
assert len(groups) == 1 and len(groups[0]) == 16
points = sorted((p.dxf.location.x, p.dxf.location.z) for p in msp.query('POINT'))
assert points == [(1, 5), (3, 7)], points
print('ok')
