# Cut and fill areas between two cross sections with shapely: each section (a list of (offset,
# altitude) vertices) closed upwards and downwards into a polygon; the areas between the two are
# the intersections of one's lower side with the other's upper side, within their common offsets.
# The box is bounded just beyond the altitudes so that the areas keep their precision.
from shapely.geometry import Polygon


def aires(P, T):
    """(fill, cut): where project section P lies above terrain section T, and below it."""
    x0 = max(T[0][0], P[0][0]); x1 = min(T[-1][0], P[-1][0])
    if x1 <= x0:
        return 0.0, 0.0
    lo = min(y for _, y in T + P) - 10; hi = max(y for _, y in T + P) + 10
    box = Polygon([(x0, lo), (x1, lo), (x1, hi), (x0, hi)])
    dessus = lambda L: Polygon(L + [(L[-1][0], hi), (L[0][0], hi)]).buffer(0)
    dessous = lambda L: Polygon(L + [(L[-1][0], lo), (L[0][0], lo)]).buffer(0)
    remblai = dessous(P).intersection(dessus(T)).intersection(box).area
    deblai = dessous(T).intersection(dessus(P)).intersection(box).area
    return remblai, deblai
