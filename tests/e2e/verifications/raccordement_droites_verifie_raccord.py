import ezdxf, math
from raccordement_droites_reference import *
doc = ezdxf.readfile('raccord.dxf')
msp = doc.modelspace()
k = clothoides(doc)
assert len(k) == 2, k
for c in k:
    assert abs(c['L'] - L) < 1e-6 and abs(c['A'] - A) < 1e-6 and abs(c['R'] - 200) < 1e-6, c
assert abs(L - 157.08) < 5e-3 and abs(A - math.sqrt(157.08 * 200)) < 1e-2
assert proche(k[0]['debut'], (-T, 0)) and proche(k[1]['debut'], (0, T)), k
assert proche(k[0]['fin'], E1), (k[0]['fin'], E1)
[arc] = msp.query('ARC')
assert proche((arc.dxf.center.x, arc.dxf.center.y), CENTRE) and abs(arc.dxf.radius - 200) < 1e-9
assert abs((arc.dxf.end_angle - arc.dxf.start_angle) % 360 - 45) < 1e-9, (arc.dxf.start_angle, arc.dxf.end_angle)
assert proche((arc.start_point.x, arc.start_point.y), E1, 1e-6) or proche((arc.end_point.x, arc.end_point.y), E1, 1e-6)
points = sorted((p.dxf.location[0], p.dxf.location[1]) for p in msp.query('POINT'))
assert len(points) == 2 and proche(points[0], (-T, 0)) and proche(points[1], (0, T)), points
assert all(p.dxf.color == 1 for p in msp.query('POINT'))
# The lines run from their far ends to the crossing, split at the tangent points; the cross at
# the centre makes the other two.
morceaux = sorted(((round(l.dxf.start.x, 6), round(l.dxf.start.y, 6)), (round(l.dxf.end.x, 6), round(l.dxf.end.y, 6)))
                  for l in msp.query('LINE') if l.dxf.color == 3)
t = round(T, 6)
assert morceaux == sorted([((-1000.0, 0.0), (-t, 0.0)), ((-t, 0.0), (0.0, 0.0)),
                           ((0.0, 0.0), (0.0, t)), ((0.0, t), (0.0, 1000.0))]), morceaux
assert len([l for l in msp.query('LINE') if l.dxf.layer != 'Infos_Alignements']) == 6
# Where to pick clothoid 1 for the redraw: far along it, clear of the line.
x, y = point1(0.9 * L)
open('pointe.txt', 'w').write('%.9f,%.9f' % (x, y))
print('ok')
