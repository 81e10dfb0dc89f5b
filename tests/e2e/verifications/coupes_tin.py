# Terrain sections checked against an independent cut of the TIN with numpy.
#
# Input (argument, default "coupes.txt"), blocks of:
#   M nv nt            a model: nv lines "x y z", then nt lines "i j k" (vertex indexes)
#   S x y rotation n   a section of the last model: its axis point, the bearing of the alignment,
#                      then n lines "offset altitude" (the section's vertices, left to right)
# Offsets are negative on the left (bearing + pi/2), positive on the right.
#
# The reference: each triangle holds the section line over an interval of offsets (the three
# half-planes of its sides, each a linear inequality in the offset); the plane of the triangle
# gives the altitude there. A section must run over the whole union of those intervals (the
# models are convex), carry the TIN's altitude at each of its vertices, and pass through every
# interval end (the edge crossings) at the TIN's altitude.
# Output: one line per section that differs, then "sections N ecarts M".
import sys

import numpy as np

TOL_OFFSET = 1e-6
TOL_Z = 1e-5


def lire(chemin):
    lignes = open(chemin).read().split('\n')
    i = 0
    modeles = []
    while i < len(lignes):
        mots = lignes[i].split()
        i += 1
        if not mots:
            continue
        if mots[0] == 'M':
            nv, nt = int(mots[1]), int(mots[2])
            V = np.array([[float(v) for v in lignes[i + k].split()] for k in range(nv)])
            i += nv
            T = np.array([[int(v) for v in lignes[i + k].split()] for k in range(nt)], dtype=int)
            i += nt
            modeles.append((V, T, []))
        elif mots[0] == 'S':
            x, y, rot, n = float(mots[1]), float(mots[2]), float(mots[3]), int(mots[4])
            pts = np.array([[float(v) for v in lignes[i + k].split()] for k in range(n)]).reshape(-1, 2)
            i += n
            modeles[-1][2].append((x, y, rot, pts))
    return modeles


class Coupe:
    """The TIN cut by the line through (x, y) along (sin rot, -cos rot)."""

    def __init__(self, V, T, x, y, rot):
        d = np.array([np.sin(rot), -np.cos(rot)])
        P = V[T]
        a, b, c = P[:, 0, :], P[:, 1, :], P[:, 2, :]
        aire = (b[:, 0] - a[:, 0]) * (c[:, 1] - a[:, 1]) - (b[:, 1] - a[:, 1]) * (c[:, 0] - a[:, 0])
        cw = aire < 0
        b2 = np.where(cw[:, None], c, b)
        c2 = np.where(cw[:, None], b, c)
        b, c = b2, c2
        lo = np.full(len(T), -np.inf)
        hi = np.full(len(T), np.inf)
        vide = np.zeros(len(T), dtype=bool)
        for p, q in ((a, b), (b, c), (c, a)):
            e = q[:, :2] - p[:, :2]
            # Inside on the left of p -> q: alpha + beta * o >= 0.
            alpha = e[:, 0] * (y - p[:, 1]) - e[:, 1] * (x - p[:, 0])
            beta = e[:, 0] * d[1] - e[:, 1] * d[0]
            with np.errstate(divide='ignore', invalid='ignore'):
                r = -alpha / beta
            lo = np.where(beta > 0, np.maximum(lo, r), lo)
            hi = np.where(beta < 0, np.minimum(hi, r), hi)
            vide |= (beta == 0) & (alpha < 0)
        garde = ~vide & (hi - lo > 1e-9)
        self.lo, self.hi = lo[garde], hi[garde]
        self.a, self.b, self.c = a[garde], b[garde], c[garde]
        self.x, self.y, self.d = x, y, d

    def vide(self):
        return len(self.lo) == 0

    def etendue(self):
        return self.lo.min(), self.hi.max()

    def altitude(self, o):
        """The TIN's altitude at offset o (from a triangle whose interval holds it)."""
        k = np.nonzero((self.lo <= o + 1e-9) & (self.hi >= o - 1e-9))[0]
        if len(k) == 0:
            return None
        t = k[0]
        a, b, c = self.a[t], self.b[t], self.c[t]
        px, py = self.x + o * self.d[0], self.y + o * self.d[1]
        det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])
        u = ((px - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (py - a[1])) / det
        w = ((b[0] - a[0]) * (py - a[1]) - (px - a[0]) * (b[1] - a[1])) / det
        return a[2] + u * (b[2] - a[2]) + w * (c[2] - a[2])

    def cassures(self):
        return np.unique(np.concatenate([self.lo, self.hi]))


def ecart(V, T, x, y, rot, pts):
    """What is wrong with the section, or None."""
    ref = Coupe(V, T, x, y, rot)
    if ref.vide():
        return None if len(pts) == 0 else 'section hors du modele'
    g, d = ref.etendue()
    if len(pts) == 0:
        return 'section vide, attendue de %.6f a %.6f' % (g, d)
    if abs(pts[0, 0] - g) > TOL_OFFSET or abs(pts[-1, 0] - d) > TOL_OFFSET:
        return 'etendue %.6f %.6f, attendue %.6f %.6f' % (pts[0, 0], pts[-1, 0], g, d)
    if np.any(np.diff(pts[:, 0]) < -1e-12):
        return 'abscisses non croissantes'
    for o, z in pts:
        zr = ref.altitude(o)
        if zr is None or abs(zr - z) > TOL_Z:
            return 'sommet %.6f altitude %.6f, TIN %s' % (o, z, zr)
    for o in ref.cassures():
        zs = np.interp(o, pts[:, 0], pts[:, 1])
        zr = ref.altitude(o)
        if abs(zs - zr) > TOL_Z:
            return 'croisement %.6f: section %.6f, TIN %.6f' % (o, zs, zr)
    return None


def main():
    modeles = lire(sys.argv[1] if len(sys.argv) > 1 else 'coupes.txt')
    n = ecarts = 0
    for m, (V, T, sections) in enumerate(modeles):
        for s, (x, y, rot, pts) in enumerate(sections):
            n += 1
            e = ecart(V, T, x, y, rot, pts)
            if e is not None:
                ecarts += 1
                print('modele %d section %d (%.9f, %.9f): %s' % (m, s, x, y, e))
    print('sections %d ecarts %d' % (n, ecarts))


main()
