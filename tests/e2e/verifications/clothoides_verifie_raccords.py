import ezdxf, math
from clothoides_lecture import *
doc = ezdxf.readfile('raccords.dxf')
msp = doc.modelspace()
toutes = clothoides(doc)
def zone(x0, x1):
    return [k for k in toutes if x0 <= k['points'][0][0] <= x1]
def rayons(k):
    d, f, s, cd, cf = k['points']
    return dist(d, cd), dist(f, cf)
def sur_droite(p, a, b, tol=1e-6):
    return abs((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) / dist(a, b) <= tol
def cote(p, a, b):
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
# The end of k at radius R osculates the circle (C, R): same centre, same radius.
def finit_sur(k, C, R):
    d, f, s, cd, cf = k['points']
    return (proche(cd, C) and abs(dist(d, C) - R) <= 1e-6) or (proche(cf, C) and abs(dist(f, C) - R) <= 1e-6)

# Line to circle: straight and on the line at the start, tangent to the circle at the end.
for x0, P1, P2, C in ((0, (100, 50), (400, 350), (147.46951672795062, 302.53048327204938)),
                      (1000, (1100, 50), (1400, 350), (1352.5304832720494, 97.46951672795062))):
    [k] = zone(x0, x0 + 550)
    d, f, s, cd, cf = k['points']
    assert rayons(k)[0] == 0 and sur_droite(d, P1, P2) and sur_droite(s, P1, P2), k['points']
    assert finit_sur(k, C, 120), k['points']
    assert cote(f, P1, P2) * cote(C, P1, P2) > 0

# Circle and arc through an arc of radius 100 between the two clothoids.
K = zone(1600, 2700)
assert len(K) == 2, K
[arc] = [a for a in msp.query('ARC') if a.dxf.radius == 100]
U = (arc.dxf.center.x, arc.dxf.center.y)
k1 = [k for k in K if finit_sur(k, (2000, 0), 300)]
k2 = [k for k in K if finit_sur(k, (2306, 30), 260)]
assert len(k1) == 1 and len(k2) == 1, [k['points'] for k in K]
assert all(finit_sur(k, U, 100) for k in K), U
extremites = [(U[0] + 100 * math.cos(math.radians(a)), U[1] + 100 * math.sin(math.radians(a)))
              for a in (arc.dxf.start_angle, arc.dxf.end_angle)]
bouts = [k['points'][1] if proche(k['points'][4], U) else k['points'][0] for k in K]
assert all(any(proche(e, b) for b in bouts) for e in extremites), (extremites, bouts)

# Two circles through an inflection point: both clothoids start there, on one tangent line;
# the circles lie on one side of it (C) or on either side (S).
for x0, signe in ((3200, 1), (5200, -1)):
    K = zone(x0, x0 + 1200)
    assert len(K) == 2, K
    C1, C2 = (x0 + 300, 0), (x0 + 800, 60)
    [k1] = [k for k in K if finit_sur(k, C1, 150)]
    [k2] = [k for k in K if finit_sur(k, C2, 180)]
    assert rayons(k1)[0] == 0 and rayons(k2)[0] == 0
    i1, t1 = k1['points'][0], k1['points'][2]
    assert sur_droite(k2['points'][0], i1, t1) and sur_droite(k2['points'][2], i1, t1)
    assert cote(C1, i1, t1) * cote(C2, i1, t1) * signe > 0
    droites = [l for l in msp.query('LINE') if x0 <= l.dxf.start.x <= x0 + 1200 and l.dxf.layer != 'Infos_Alignements']
    assert len(droites) == (0 if proche(i1, k2['points'][0]) else 1)

# From its end points and tangent vertex: the given radii and points.
[k] = zone(6900, 7300)
d, f, s, cd, cf = k['points']
assert proche(d, (7000, 0)) and rayons(k)[0] == 0 and abs(rayons(k)[1] - 100) <= 1e-6, k['points']
assert proche(f, (7097.5287688200345, 16.371404737570059)) and proche(s, (7067.561113460727, 0)), k['points']
assert len(toutes) == 9, len(toutes)
print('ok')
