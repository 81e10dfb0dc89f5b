import math, ezdxf
from tin import Tin
from profils import profils

tin = Tin('leve.tri')
def z_sur(x, y):
    z = tin.altitude(x, y)
    assert z is not None, 'hors du modele %f %f' % (x, y)
    return z

p, q = (690000.0, 5320000.0), (710000.0, 5330000.0)
C, R = (710000.0, 5338000.0), 8000.0
L1 = math.dist(p, q)
def point(s):
    if s <= L1:
        return p[0] + (q[0] - p[0]) * s / L1, p[1] + (q[1] - p[1]) * s / L1
    a = 1.5 * math.pi + (s - L1) / R
    return C[0] + R * math.cos(a), C[1] + R * math.sin(a)

lignes = open('leve.PL', encoding='cp1252').read().split('\n')
stations = [(float(s), float(z)) for _, s, z in (l.split('\t') for l in lignes if l.startswith('"'))]
[(nom, pieces)] = profils('profil.dxf')['Courbe']
sommets = [(pieces[0][0], pieces[0][2])] + [(x2, z2) for _, x2, _, z2 in pieces]
# The ground line is the TIN's trace: every vertex, on the line and on the arc, is on the TIN
# at its point. Every ".PL" altitude, along the line and along the arc, is the TIN's at the
# station's point (written with 4 decimals); the ground line, straight in distance between its
# vertices, strays from it on the arc.
print('sommets', max(abs(z - z_sur(*point(s))) for s, z in sommets) < 1e-6)
ecarts = [abs(z - z_sur(*point(s))) for s, z in stations]
print('stations', len(stations), sum(1 for s, _ in stations if s > L1), 'ecart', max(ecarts) < 6e-5)

doc = ezdxf.readfile('profil.dxf')
[bande] = [e for e in doc.modelspace().query('LWPOLYLINE') if e.has_xdata('ZUREREV4')]
x = bande.get_xdata('ZUREREV4')
origine = [v for c, v in x if c == 1011][0]
ref, ech = [v for c, v in x if c == 1040]
dessin = [(v[0], v[1]) for v in bande.get_points()][1:-1]
print('vue', len(dessin) == len(sommets) and all(
    abs(dx - (origine[0] + s)) < 1e-6 and abs(dy - (origine[1] + (z - ref) * ech)) < 1e-6
    for (dx, dy), (s, z) in zip(dessin, sommets)))
