# The clothoid of DRWCLOTH (origin (0, 0), A = 100, from a straight start to radius 100): its
# points by chord error lie on the curve, and between two of them the curve keeps within the
# error of their chord.
import math, mpmath
A, E = 100.0, 0.05
k = A * math.sqrt(math.pi)
def c(s):
    return (k * float(mpmath.fresnelc(s / k)), k * float(mpmath.fresnels(s / k)))
def abscisse(p):
    # The nearest abscissa: coarse, then refined by bisection on the tangent's sign.
    s = min((i * 0.5 for i in range(201)), key=lambda s: math.dist(c(s), p))
    a, b = max(s - 0.5, 0.0), min(s + 0.5, 100.0)
    for _ in range(60):
        m = (a + b) / 2
        t = (math.cos(m * m / (2 * A * A)), math.sin(m * m / (2 * A * A)))
        q = c(m)
        if (p[0] - q[0]) * t[0] + (p[1] - q[1]) * t[1] > 0: a = m
        else: b = m
    return (a + b) / 2
pts = []
for l in open('clothoide.txt', encoding='cp1252').read().split('\n'):
    f = l.rstrip('\r').split('\t')
    if l.startswith('K'):
        pts.append((float(f[3]), float(f[4])))
assert len(pts) >= 5, pts
s = sorted(abscisse(p) for p in pts)
for p in pts:
    assert math.dist(c(abscisse(p)), p) < 8e-5, p
assert abs(s[0]) < 1e-3 and abs(s[-1] - 100) < 1e-3, s
for a, b in zip(s, s[1:]):
    pa, pb = c(a), c(b)
    corde = math.dist(pa, pb)
    for j in range(1, 20):
        m = c(a + (b - a) * j / 20)
        ecart = abs((pb[0] - pa[0]) * (m[1] - pa[1]) - (pb[1] - pa[1]) * (m[0] - pa[0])) / corde
        assert ecart <= E + 1e-4, (a, b, ecart)
print('ok', len(pts))
