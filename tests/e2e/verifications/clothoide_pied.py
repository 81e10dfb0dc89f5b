# The nearest point of a clothoid piece to a point, for the projection test: reads lines
# "A sDebut sFin px py" (doubles in hexadecimal; the piece in its own frame, Q(s) = A sqrt(pi)
# (C(u), S(u)), u = s / (A sqrt(pi)), the tangent turning by s^2 / 2A^2), prints a line
# "s d d2" for each: the abscissa of the nearest point, its distance and the distance of the
# nearest point of any other valley of the distance (inf for none), doubles in hexadecimal.
#
# Every valley of the distance is found on a dense sampling (the tangent turning by at most 1/200
# rad between two samples), the foot of each valley that may hold the nearest point is solved for
# (a root of f'(s) = T(s).(Q(s) - P), scipy's Fresnel integrals and brentq), and its distance is
# taken at 40 digits by mpmath.
import functools
import math
import sys

import numpy as np
from mpmath import fresnelc, fresnels, mp, mpf, pi, sqrt
from scipy.optimize import brentq, minimize_scalar
from scipy.special import fresnel

mp.dps = 40
VIRAGE = 1.0 / 200.0


def points(A, s):
    k = A * math.sqrt(math.pi)
    S, C = fresnel(s / k)
    return k * C, k * S


def pente(A, s, px, py):
    x, y = points(A, s)
    t = s * s / (2 * A * A)
    return math.cos(t) * (x - px) + math.sin(t) * (y - py)


def distance(A, s, px, py):
    A, s = mpf(A), mpf(s)
    k = A * sqrt(pi)
    return float(sqrt((k * fresnelc(s / k) - px) ** 2 + (k * fresnels(s / k) - py) ** 2))


@functools.lru_cache
def echantillons(A, bas, haut):
    """Abscissas at most VIRAGE apart in the tangent's turn (ds <= VIRAGE A^2 / |s|) and 0.01 A,
    with their points and the largest step."""
    abscisses, s = [bas], bas
    while s < haut:
        s = min(haut, s + min(0.01 * A, VIRAGE * A * A / max(abs(s), abs(s + 0.01 * A), 1e-9)))
        abscisses.append(s)
    s = np.array(abscisses)
    x, y = points(A, s)
    return s, x, y, float(np.max(np.diff(s)))


def pied(A, bas, haut, px, py):
    s, x, y, pas = echantillons(A, bas, haut)
    d = np.hypot(x - px, y - py)
    n = len(s)
    # The valleys: a sample below both neighbours, an end the distance rises from. A valley holds
    # a point within `pas` of its sample's distance (|f'| <= 1), so only those whose sample is
    # within `pas` of the nearest sample may hold the answer.
    creux = list(np.nonzero((d[1:-1] <= d[:-2]) & (d[1:-1] <= d[2:]))[0] + 1)
    creux += [i for i, j in ((0, 1), (n - 1, n - 2)) if d[i] <= d[j]]
    creux.sort(key=lambda i: d[i])
    pieds = []
    for i in creux:
        if d[i] > d[creux[0]] + 2 * pas:
            break
        si = s[i]
        if 0 < i < n - 1:
            try:
                si = brentq(lambda t: pente(A, t, px, py), s[i - 1], s[i + 1], xtol=1e-13, rtol=1e-15)
            except ValueError:  # no change of sign at the neighbours: the least of the distance
                si = minimize_scalar(lambda t: math.hypot(*(np.subtract(points(A, t), (px, py)))),
                                     bounds=(s[i - 1], s[i + 1]), method="bounded", options={"xatol": 1e-12}).x
        pieds.append((distance(A, si, px, py), si))
    pieds.sort()
    # The nearest other valley, to within a step.
    autres = [p[0] for p in pieds[1:]] + [d[i] for i in creux[len(pieds):len(pieds) + 1]]
    return pieds[0][1], pieds[0][0], min(autres, default=math.inf)


for ligne in sys.stdin:
    A, bas, haut, px, py = (float.fromhex(m) for m in ligne.split())
    s, d, d2 = pied(A, bas, haut, px, py)
    print(float(s).hex(), d.hex(), float(d2).hex())
