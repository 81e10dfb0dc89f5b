# A reader of ".TRI" files: four int32 counts N, E, C, T, then 26-byte vertices, 18-byte edges
# and 13-byte triangles; it checks the links between edges and triangles and answers questions
# about the model.
import struct

class Tin:
    def __init__(self, chemin):
        d = open(chemin, 'rb').read()
        n, e, c, t = struct.unpack_from('<4i', d, 0)
        o = 16
        self.v = [struct.unpack_from('<3d', d, o + 26 * i) for i in range(n)]
        o += 26 * n
        self.e = [struct.unpack_from('<4i', d, o + 18 * i) for i in range(e)]
        o += 18 * e
        self.t = [struct.unpack_from('<3iB', d, o + 13 * i) for i in range(t)]
        assert o + 13 * t == len(d), 'taille'
        for i, (p1, p2, t1, t2) in enumerate(self.e):
            for tr in (t1, t2):
                assert tr == -1 or i in self.t[tr][:3], 'lien arete %d' % i
        for i, tr in enumerate(self.t):
            for s in tr[:3]:
                assert i in self.e[s][2:], 'lien triangle %d' % i

    def sommet(self, x, y):
        return min(range(len(self.v)), key=lambda i: (self.v[i][0] - x) ** 2 + (self.v[i][1] - y) ** 2)

    def arete(self, a, b):
        a, b = min(a, b), max(a, b)
        return any(p1 == a and p2 == b for p1, p2, _, _ in self.e)

    def coins(self, t):
        s = set()
        for e in self.t[t][:3]:
            s.update(self.e[e][:2])
        return sorted(s)

    def triangles(self):
        return {tuple(self.coins(t)) for t in range(len(self.t))}

    def contient(self, t, x, y):
        a, b, c = (self.v[i] for i in self.coins(t))
        def o(p, q):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
        s = (o(a, b), o(b, c), o(c, a))
        return all(v >= 0 for v in s) or all(v <= 0 for v in s)

    def sous(self, x, y):
        return [t for t in range(len(self.t)) if self.contient(t, x, y)]

    def permutable(self, i):
        p1, p2, t1, t2 = self.e[i]
        if t2 < 0:
            return False
        o1 = [s for s in self.coins(t1) if s not in (p1, p2)][0]
        o2 = [s for s in self.coins(t2) if s not in (p1, p2)][0]
        def cote(a, b, c):
            return (self.v[b][0] - self.v[a][0]) * (self.v[c][1] - self.v[a][1]) - (self.v[b][1] - self.v[a][1]) * (self.v[c][0] - self.v[a][0])
        return cote(p1, p2, o1) * cote(p1, p2, o2) < 0 and cote(o1, o2, p1) * cote(o1, o2, p2) < 0, o1, o2

    def altitude(self, x, y):
        """The model's altitude at (x, y), on the first triangle that holds it (barycentric
        coordinates down to -1e-9); None outside the model."""
        import numpy as np
        if not hasattr(self, '_coins'):
            self._coins = np.array([[self.v[i] for i in self.coins(t)] for t in range(len(self.t))])
        T = self._coins
        a, b, c = T[:, 0, :], T[:, 1, :], T[:, 2, :]
        det = (b[:, 0] - a[:, 0]) * (c[:, 1] - a[:, 1]) - (c[:, 0] - a[:, 0]) * (b[:, 1] - a[:, 1])
        u = ((x - a[:, 0]) * (c[:, 1] - a[:, 1]) - (c[:, 0] - a[:, 0]) * (y - a[:, 1])) / det
        w = ((b[:, 0] - a[:, 0]) * (y - a[:, 1]) - (x - a[:, 0]) * (b[:, 1] - a[:, 1])) / det
        k = np.nonzero((u >= -1e-9) & (w >= -1e-9) & (u + w <= 1 + 1e-9))[0]
        if len(k) == 0:
            return None
        t = k[0]
        return a[t, 2] + u[t] * (b[t, 2] - a[t, 2]) + w[t] * (c[t, 2] - a[t, 2])
