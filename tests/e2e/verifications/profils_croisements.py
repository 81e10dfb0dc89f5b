# The points of the ground line computed from the saved ".TRI" and the drawn alignment (a line, a
# counter-clockwise arc, a clothoid polyline whose vertices are the curve's points), in order:
# the crossings of each element with the TIN's edges, and the ends of the elements (each chord
# of the clothoid is cut as an element of its own), with their stations (on a chord, the
# station of the curve between its vertices) and the altitudes of the edges or of the triangles.
# Every vertex of the ground line is one of them (or, on the arc, a point of the arc on the
# TIN: the cut divides an arc between two crossings), and every one of them lies on the line.
import math, ezdxf
import numpy as np
from tin import Tin
from profils import profils

tin = Tin('leve.tri')
V = np.array(tin.v)
E = np.array([(p1, p2) for p1, p2, _, _ in tin.e])
A, B = V[E[:, 0], :], V[E[:, 1], :]

def z_sur(x, y):
    z = tin.altitude(x, y)
    assert z is not None, 'hors du modele %f %f' % (x, y)
    return z

def segment(p, q):
    # Crossings of p-q with every edge: (fraction along p-q, z on the edge).
    d = np.array(q) - np.array(p)
    e = B[:, :2] - A[:, :2]
    den = d[0] * e[:, 1] - d[1] * e[:, 0]
    ok = np.abs(den) > 1e-12
    w = A[:, :2] - np.array(p)
    t = np.where(ok, (w[:, 0] * e[:, 1] - w[:, 1] * e[:, 0]) / np.where(ok, den, 1), -1)
    u = np.where(ok, (w[:, 0] * d[1] - w[:, 1] * d[0]) / np.where(ok, den, 1), -1)
    k = ok & (t >= -1e-12) & (t <= 1 + 1e-12) & (u >= -1e-12) & (u <= 1 + 1e-12)
    return [(t[i], A[i, 2] + u[i] * (B[i, 2] - A[i, 2])) for i in np.nonzero(k)[0]]

def arc(c, r, a0, balayage):
    # Crossings with the counter-clockwise arc from a0: (angle from a0, z on the edge).
    out = []
    for i in range(len(E)):
        p, q = A[i], B[i]
        d = q[:2] - p[:2]
        f = p[:2] - np.array(c)
        aa, bb, cc = d @ d, 2 * f @ d, f @ f - r * r
        disc = bb * bb - 4 * aa * cc
        if disc < 0:
            continue
        for u in ((-bb - math.sqrt(disc)) / (2 * aa), (-bb + math.sqrt(disc)) / (2 * aa)):
            if -1e-12 <= u <= 1 + 1e-12:
                x, y = p[0] + u * d[0], p[1] + u * d[1]
                ang = (math.atan2(y - c[1], x - c[0]) - a0) % (2 * math.pi)
                if ang <= balayage + 1e-12:
                    out.append((ang, p[2] + u * (q[2] - p[2])))
    return out

doc = ezdxf.readfile('profil.dxf')
msp = doc.modelspace()
[ligne] = [e for e in msp.query('LINE') if not e.has_xdata('ZUREREV4') and e.dxf.start.x < 695000]
[a] = msp.query('ARC')
[cl] = [e for e in msp.query('LWPOLYLINE') if e.has_xdata('RIZIVIDUR4')]
A2 = float(open('parametre.txt').read())

p, q = (ligne.dxf.start.x, ligne.dxf.start.y), (ligne.dxf.end.x, ligne.dxf.end.y)
L1 = math.dist(p, q)
attendus = [(t * L1, z) for t, z in segment(p, q)] + [(0.0, z_sur(*p)), (L1, z_sur(*q))]
c, r = (a.dxf.center.x, a.dxf.center.y), a.dxf.radius
a0 = math.radians(a.dxf.start_angle)
balayage = (math.radians(a.dxf.end_angle) - a0) % (2 * math.pi)
L2 = r * balayage
attendus += [(L1 + r * ang, z) for ang, z in arc(c, r, a0, balayage)]
pts = [(v[0], v[1]) for v in cl.get_points('xy')]
# The abscissa of each vertex: the arc lengths of the chords (curvature s / A^2 at their middle).
s = [0.0]
for k in range(len(pts) - 1):
    corde = math.dist(pts[k], pts[k + 1])
    kappa = (s[-1] + corde / 2) / (A2 * A2)
    s.append(s[-1] + corde * (1 + corde * corde * kappa * kappa / 24))
    attendus += [(L1 + L2 + s[k] + t * (s[k + 1] - s[k]), z) for t, z in segment(pts[k], pts[k + 1])]
attendus += [(L1 + L2 + s[k], z_sur(*pts[k])) for k in range(len(pts))]
total = L1 + L2 + s[-1]
attendus.sort()

[(nom, pieces)] = profils('profil.dxf')['Trace']
sommets = [(pieces[0][0], pieces[0][2])] + [(x2, z2) for _, x2, _, z2 in pieces]
def z_ligne(st):
    for x1, x2, z1, z2 in pieces:
        if x1 - 1e-9 <= st <= x2 + 1e-9:
            return z1 + (z2 - z1) * (st - x1) / (x2 - x1)
    raise AssertionError('station %f hors de la ligne' % st)
stations = np.array([u for u, _ in attendus])
bons, surArc = 0, 0
for st, z in sommets:
    k = int(np.argmin(np.abs(stations - st)))
    if abs(stations[k] - st) < 1e-5:
        bons += abs(attendus[k][1] - z) < 1e-6
    elif L1 < st < L1 + L2:
        ang = a0 + (st - L1) / r
        surArc += abs(z_sur(c[0] + r * math.cos(ang), c[1] + r * math.sin(ang)) - z) < 1e-6
print('croisements', len(attendus), 'sommets', len(sommets), 'arc', surArc)
print('sommets', bons + surArc == len(sommets), 'sur', max(abs(z_ligne(st) - z) for st, z in attendus) < 0.0021,
      'bouts', abs(sommets[0][0]) < 1e-9, abs(sommets[-1][0] - total) < 1e-5)
print('hors', profils('profil.dxf')['Hors'])
