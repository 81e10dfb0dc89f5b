# What the stake-out must give, computed from the coordinates alone: the points (every 100 on the
# line, every 0.2 rad on the arc of radius 100 from its end back to its start), each staked out
# from its nearest station, each station oriented on its nearest other station.
import math
STATIONS = {'S1': (0.0, 0.0), 'S2': (0.0, 250.0), 'S<3>&': (200.0, 450.0)}
def gis(a, b):
    g = math.atan2(b[0] - a[0], b[1] - a[1]) * 200 / math.pi
    return g + 400 if g < 0 else g
def points():
    pts = [(50.0, 100.0 * k) for k in range(4)]
    t = math.pi / 2
    while t < math.pi:
        pts.append((150 + 100 * math.cos(t), 300 + 100 * math.sin(t)))
        t += 0.2
    return pts
def reference(s):
    return min((n for n in STATIONS if n != s), key=lambda n: math.dist(STATIONS[s], STATIONS[n]))
def station(p):
    return min(STATIONS, key=lambda n: math.dist(STATIONS[n], p))
def attendu():
    res = {}
    for p in points():
        s = station(p)
        r = reference(s)
        S, R = STATIONS[s], STATIONS[r]
        res[p] = (s, r, (gis(S, p) - gis(S, R)) % 400, math.dist(S, p))
    return res
def trouve(x, y, tol=6e-5):
    [p] = [p for p in attendu() if abs(p[0] - x) < tol and abs(p[1] - y) < tol]
    return p
