# The bend of reference: R = 200, each clothoid opening pi/8 (L = 2 R pi/8, A = sqrt(L R)).
import math
from mpmath import mp, mpf, sqrt, pi, fresnelc, fresnels, sin, cos
mp.dps = 30
R = mpf(200); L = 2 * R * pi / 8; A = sqrt(L * R)
k = A * sqrt(pi)
def local(s):
    t = s / k
    return k * fresnelc(t), k * fresnels(t)
xL, yL = local(L)
c = yL + R * cos(L / (2 * R))
T = float(c + xL - R * sin(L / (2 * R)))   # the tangent points are T from the crossing
CENTRE = (-float(c), float(c))
E1 = (float(-T + xL), float(yL))
L, A = float(L), float(A)
def point1(s):
    x, y = local(mpf(s))
    return float(-T + x), float(y)
def clothoides(doc):
    res = []
    for e in doc.modelspace().query('LWPOLYLINE'):
        if not e.has_xdata('RIZIVIDUR4'):
            continue
        p = [(v[0], v[1]) for c, v in e.get_xdata('RIZIVIDUR4') if c == 1011]
        debut, fin, sommet, cDebut, cFin, origine, axeX = p[:7]
        a = math.dist(origine, axeX)
        r = math.dist(fin, cFin)
        res.append({'debut': debut, 'fin': fin, 'A': a, 'L': a * a / r, 'R': r, 'sommets': len(e)})
    return sorted(res, key=lambda k: k['debut'])
def proche(a, b, tol=1e-6):
    return math.dist(a, b) <= tol
