# Cut, fill and flooded area of every triangle at every level, from the part of the triangle on
# each side of the plane clipped as a polygon and integrated as prisms.
# Reads triangles.txt (three lines x y z a triangle) and niveaux.txt (a line a level: level cut
# fill flooded area, as computed); prints the worst relative difference, exits 1 above 1e-9.
import numpy as np, sys
tri = np.loadtxt('triangles.txt').reshape(-1, 3, 3)
niveaux = np.loadtxt('niveaux.txt', ndmin=2)
def partie(p, h):
    # The polygon where h >= 0 (Sutherland-Hodgman on one plane), with h at its corners.
    out = []
    for i in range(3):
        j = (i + 1) % 3
        if h[i] >= 0: out.append((p[i], h[i]))
        if (h[i] > 0 > h[j]) or (h[i] < 0 < h[j]):
            t = h[i] / (h[i] - h[j])
            out.append((p[i] + t * (p[j] - p[i]), 0.0))
    return out
def integrer(p, h):
    q = partie(p, h)
    v = s = 0.0
    for i in range(1, len(q) - 1):
        (a, ha), (b, hb), (c, hc) = q[0], q[i], q[i + 1]
        aire = abs(np.cross(b - a, c - a)) / 2
        v += aire * (ha + hb + hc) / 3
        s += aire
    return v, s
pire = 0.0
for e, deblai, remblai, inonde in niveaux:
    D = R = S = 0.0
    for t in tri:
        p = t[:, :2] - t[0, :2]
        D += integrer(p, t[:, 2] - e)[0]
        r, s = integrer(p, e - t[:, 2])
        R += r
        S += s if any(t[:, 2] < e) else 0.0
    for calcule, ref in ((deblai, D), (remblai, R), (inonde, S)):
        pire = max(pire, abs(calcule - ref) / max(abs(ref), 1.0))
print('ecart %.3e' % pire)
sys.exit(0 if pire < 1e-9 else 1)
