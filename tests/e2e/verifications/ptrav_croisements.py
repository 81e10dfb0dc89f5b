# The section line's crossings with every edge of the TIN (from its triangles), and the TIN's
# altitude at the axis point, against the vertices of each terrain section. Reads tin.txt (a
# triangle a line, its three vertices x y z) and coupes.txt (per section: the axis point x y, the
# rotation, then the vertices offset altitude). Prints "sommets N" and "ecarts N".
import math
# Each triangle by its three vertices; an edge is the pair of its ends' coordinates.
V = {}; F = []
def sommet(q):
    return V.setdefault(q, len(V))
for ligne in open('tin.txt'):
    m = [float(v) for v in ligne.split()]
    F.append(tuple(sommet(tuple(m[3 * i:3 * i + 3])) for i in range(3)))
V = sorted(V, key=V.get)
aretes = set()
for f in F:
    for i in range(3):
        a, b = f[i], f[(i + 1) % 3]
        aretes.add((min(a, b), max(a, b)))
def altitude(x, y):
    for a, b, c in F:
        (xa, ya, za), (xb, yb, zb), (xc, yc, zc) = V[a], V[b], V[c]
        d = (yb - yc) * (xa - xc) + (xc - xb) * (ya - yc)
        l1 = ((yb - yc) * (x - xc) + (xc - xb) * (y - yc)) / d
        l2 = ((yc - ya) * (x - xc) + (xa - xc) * (y - yc)) / d
        l3 = 1 - l1 - l2
        if min(l1, l2, l3) >= -1e-12: return l1 * za + l2 * zb + l3 * zc
    return None
bad = 0; total = 0
for k, ligne in enumerate(open('coupes.txt')):
    m = [float(v) for v in ligne.split()]
    x, y, rot, s = m[0], m[1], m[2], m[3:]
    sommets = list(zip(s[0::2], s[1::2]))
    n = (math.cos(rot), math.sin(rot)); r = (math.cos(rot - math.pi / 2), math.sin(rot - math.pi / 2))
    attendus = [(0.0, altitude(x, y))]
    for a, b in aretes:
        (xa, ya, za), (xb, yb, zb) = V[a], V[b]
        s1 = (xa - x) * n[0] + (ya - y) * n[1]; s2 = (xb - x) * n[0] + (yb - y) * n[1]
        if (s1 > 0 and s2 > 0) or (s1 < 0 and s2 < 0) or s1 == s2: continue
        u = s1 / (s1 - s2)
        oa = (xa - x) * r[0] + (ya - y) * r[1]; ob = (xb - x) * r[0] + (yb - y) * r[1]
        attendus.append((oa + u * (ob - oa), za + u * (zb - za)))
    attendus.sort()
    uniques = []
    for p in attendus:
        if not uniques or p[0] - uniques[-1][0] > 1e-7: uniques.append(p)
    total += len(uniques)
    ecart = len(uniques) != len(sommets) or any(
        abs(a[0] - b[0]) > 1e-6 or abs(a[1] - b[1]) > 1e-6 for a, b in zip(uniques, sommets))
    if ecart:
        bad += 1; print('station', k, len(uniques), len(sommets))
print('sommets', total)
print('ecarts', bad)
