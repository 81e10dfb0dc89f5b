# An independent adjustment in numpy of a network (arguments: its ".mc" file, then a file of the
# true coordinates "name x y"): its own reading of the ".mc" file, Gauss-Newton from the true
# coordinates (dense design matrix, weighted least squares by lstsq) until the corrections
# vanish, the heights by one linear solution. Prints "XY name x y", "Z name z", and per observation
# "R kind station reference target residual" (computed minus observed: radians or metres, angles
# the short way round), "W kind station reference target standardised residual" (plane), "BORNE
# redundancy bound" (the plane's chi-square at 95 %) and "CHI2 plane heights".
import sys, math
import numpy as np
mc, vrais = sys.argv[1], sys.argv[2]
fixes, obs, unite = {}, [], math.pi / 200
section = 'xyz'
for ligne in open(mc, encoding='cp1252'):
    m = ligne.upper().split()
    if not m or m[0].startswith('*'):
        continue
    if m[0] in ('XYZ', 'OBS'):
        section = m[0].lower(); continue
    if m[0] == 'ANGLES':
        unite = {'GRADES': math.pi / 200, 'DEGRES': math.pi / 180, 'RADIANS': 1.0}[m[1]]; continue
    if section == 'xyz':
        fixes[m[0]] = (float(m[1]), float(m[2]), float(m[3]) if len(m) > 3 else None); continue
    m += ['-'] * (9 - len(m))
    s, r, t = m[0], m[1], m[2]
    num = lambda v: None if v == '-' else float(v)
    a, d, dz, pa, pd, pz = [num(v) for v in m[3:9]]
    if a is not None: obs.append(('A', s, r, t, a * unite, pa))
    if d is not None: obs.append(('D', s, '-', t, d, pd))
    if dz is not None: obs.append(('H', s, '-', t, dz, pz))
start = {}
for ligne in open(vrais):
    n, x, y = ligne.split()
    start[n] = (float(x), float(y))
noms = sorted(n for n in start if n not in fixes)
col = {n: i for i, n in enumerate(noms)}
xy = {n: np.array(start[n]) if n not in fixes else np.array(fixes[n][:2]) for n in start}
def gis(p, q):
    g = math.atan2(q[0] - p[0], q[1] - p[1])
    return g + 2 * math.pi if g < 0 else g
def reduit(a):
    return math.pi - ((math.pi - a) % (2 * math.pi))
def calcule(o):
    k, s, r, t = o[:4]
    if k == 'D': return float(np.hypot(*(xy[t] - xy[s])))
    g = gis(xy[s], xy[t])
    return g if r == 'NORD' else (g - gis(xy[s], xy[r])) % (2 * math.pi)
plan = [o for o in obs if o[0] != 'H']
for it in range(100):
    J = np.zeros((len(plan), 2 * len(noms))); L = np.zeros(len(plan)); W = np.zeros(len(plan))
    for i, o in enumerate(plan):
        k, s, r, t = o[:4]
        W[i] = o[5]
        diff = o[4] - calcule(o)
        L[i] = reduit(diff) if k == 'A' else diff
        def ajoute(n, gx, gy):
            if n in col:
                J[i, 2 * col[n]] += gx; J[i, 2 * col[n] + 1] += gy
        dx, dy = xy[t] - xy[s]; d2 = dx * dx + dy * dy
        if k == 'D':
            d = math.sqrt(d2); ajoute(t, dx / d, dy / d); ajoute(s, -dx / d, -dy / d)
        else:
            ajoute(t, dy / d2, -dx / d2); ajoute(s, -dy / d2, dx / d2)
            if r != 'NORD':
                rx, ry = xy[r] - xy[s]; r2 = rx * rx + ry * ry
                ajoute(r, -ry / r2, rx / r2); ajoute(s, ry / r2, -rx / r2)
    sw = np.sqrt(W)
    dx = np.linalg.lstsq(J * sw[:, None], L * sw, rcond=None)[0]
    for n in noms:
        xy[n] = xy[n] + dx[2 * col[n]:2 * col[n] + 2]
    if np.abs(dx).max() < 1e-12: break
chi_plan = 0.0
vs = []
for o in plan:
    v = calcule(o) - o[4]
    v = reduit(v) if o[0] == 'A' else v
    vs.append(v)
    chi_plan += o[5] * v * v
    print('R', o[0], o[1], o[2], o[3], repr(v))
# The standardised residuals v / sqrt(qvv), qvv = 1/p - a N^-1 a' (weights 1 / sigma^2), and the
# chi-square bound at 95 % of the redundancy (scipy), on the last design matrix.
Ninv = np.linalg.inv(J.T @ (W[:, None] * J))
qvv = 1.0 / W - np.einsum('ij,jk,ik->i', J, Ninv, J)
for o, v, q in zip(plan, vs, qvv):
    print('W', o[0], o[1], o[2], o[3], repr(v / math.sqrt(q)) if q * o[5] > 1e-10 else '0')
from scipy.stats import chi2 as loi_chi2
print('BORNE', len(plan) - 2 * len(noms), repr(float(loi_chi2.ppf(0.95, len(plan) - 2 * len(noms)))))
for n in noms:
    print('XY', n, repr(xy[n][0]), repr(xy[n][1]))
haut = [o for o in obs if o[0] == 'H']
zfix = {n: f[2] for n, f in fixes.items() if f[2] is not None}
zn = sorted({n for o in haut for n in (o[1], o[3]) if n not in zfix})
zc = {n: i for i, n in enumerate(zn)}
A = np.zeros((len(haut), len(zn))); b = np.zeros(len(haut)); w = np.zeros(len(haut))
for i, o in enumerate(haut):
    s, t = o[1], o[3]; b[i] = o[4]; w[i] = 1.0 if o[5] is None else o[5]
    if t in zc: A[i, zc[t]] += 1
    else: b[i] -= zfix[t]
    if s in zc: A[i, zc[s]] -= 1
    else: b[i] += zfix[s]
sw = np.sqrt(w)
z = np.linalg.lstsq(A * sw[:, None], b * sw, rcond=None)[0]
chi_haut = 0.0
for i, o in enumerate(haut):
    v = float(A[i] @ z - b[i]); chi_haut += w[i] * v * v
    print('R', o[0], o[1], o[2], o[3], repr(v))
for n in zn:
    print('Z', n, repr(z[zc[n]]))
print('CHI2', repr(chi_plan), repr(chi_haut))
