# An independent plane adjustment in scipy of a large network (arguments: its ".mc" file, a file
# of starting coordinates "name x y", and optionally a file of adjusted coordinates "name x y" to
# compare): its own reading of the ".mc" file, Gauss-Newton from the starting coordinates with a
# sparse design matrix, the normal equations solved by a sparse LU (SuperLU, COLAMD ordering),
# until the largest correction is below 1e-6 m.
# Prints "XY name x y" per point to compute (unless a comparison is asked), "ITERATIONS n",
# "TEMPS seconds" (the iterations alone, reading excluded) and with a comparison "ECART metres"
# (the largest distance between the two solutions) and "MANQUANTS n" (points without a position).
import math, sys, time
import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spl

mc, depart = sys.argv[1], sys.argv[2]
compare = sys.argv[3] if len(sys.argv) > 3 else None
fixes, obs, unite, section = {}, [], math.pi / 200, 'xyz'
for ligne in open(mc, encoding='cp1252'):
    m = ligne.upper().replace(':', ' ').replace('=', ' ').split()
    if not m or m[0].startswith('*'):
        continue
    if m[0] in ('XYZ', 'OBS'):
        section = m[0].lower(); continue
    if m[0] == 'ANGLES' and len(m) > 1 and m[1] in ('GRADES', 'DEGRES', 'RADIANS'):
        unite = {'GRADES': math.pi / 200, 'DEGRES': math.pi / 180, 'RADIANS': 1.0}[m[1]]; continue
    if section == 'xyz':
        fixes.setdefault(m[0], (float(m[1]), float(m[2]))); continue
    m += ['-'] * (9 - len(m))
    num = lambda v: None if v == '-' else float(v)
    a, d, _, pa, pd, _ = [num(v) for v in m[3:9]]
    if a is not None: obs.append((0, m[0], m[1], m[2], a * unite, 1.0 if not pa else pa))
    if d is not None: obs.append((1, m[0], '-', m[2], d, 1.0 if not pd else pd))

xy = {}
for ligne in open(depart):
    n, x, y = ligne.split()
    xy[n] = (float(x), float(y))
xy.update(fixes)
noms = sorted(n for n in xy if n not in fixes)
col = {n: i for i, n in enumerate(noms)}
nomsTous = sorted(xy)
idx = {n: i for i, n in enumerate(nomsTous)}
X = np.array([xy[n][0] for n in nomsTous]); Y = np.array([xy[n][1] for n in nomsTous])
inconnu = np.array([n in col for n in nomsTous])
colonne = np.array([col.get(n, -1) for n in nomsTous])

# The observations as arrays: kind, station, reference (-1 north), target, value, weight.
k = np.array([o[0] for o in obs]); s = np.array([idx[o[1]] for o in obs]); t = np.array([idx[o[3]] for o in obs])
r = np.array([-1 if o[2] in ('NORD', '-') else idx[o[2]] for o in obs]); val = np.array([o[4] for o in obs])
w = np.array([o[5] for o in obs])
ang, dist, avecRef = k == 0, k == 1, r >= 0
rr = np.where(avecRef, r, s)
debut = time.perf_counter()
iterations = 0
for iterations in range(1, 51):
    dx, dy = X[t] - X[s], Y[t] - Y[s]; d2 = dx * dx + dy * dy; d = np.sqrt(d2)
    rx, ry = X[rr] - X[s], Y[rr] - Y[s]; r2 = np.where(avecRef, rx * rx + ry * ry, 1.0)
    gis = lambda a, b: np.mod(np.arctan2(a, b), 2 * np.pi)
    calc = np.where(dist, d, np.where(avecRef, np.mod(gis(dx, dy) - gis(rx, ry), 2 * np.pi), gis(dx, dy)))
    L = val - calc
    L = np.where(ang, np.pi - np.mod(np.pi - L, 2 * np.pi), L)
    lignes, cols, vals = [], [], []
    def ajoute(p, gx, gy, garde):
        g = garde & inconnu[p]
        i = np.nonzero(g)[0]
        lignes.extend([i, i]); cols.extend([2 * colonne[p[i]], 2 * colonne[p[i]] + 1]); vals.extend([gx[i], gy[i]])
    tous = np.ones(len(obs), bool)
    ajoute(t, np.where(dist, dx / d, dy / d2), np.where(dist, dy / d, -dx / d2), tous)
    ajoute(s, np.where(dist, -dx / d, -dy / d2), np.where(dist, -dy / d, dx / d2), tous)
    ajoute(rr, -ry / r2, rx / r2, avecRef)
    ajoute(s, ry / r2, -rx / r2, avecRef)
    J = sp.csr_matrix((np.concatenate(vals), (np.concatenate(lignes), np.concatenate(cols))),
                      shape=(len(obs), 2 * len(noms)))
    JtW = J.T.multiply(w).tocsr()
    corr = spl.spsolve((JtW @ J).tocsc(), JtW @ L, permc_spec='COLAMD')
    X[inconnu] += corr[2 * colonne[inconnu]]; Y[inconnu] += corr[2 * colonne[inconnu] + 1]
    if np.abs(corr).max() < 1e-6:
        break
temps = time.perf_counter() - debut
print('ITERATIONS', iterations)
print('TEMPS', repr(temps))
if compare is None:
    for n in noms:
        print('XY', n, repr(X[idx[n]]), repr(Y[idx[n]]))
else:
    nous = {}
    for ligne in open(compare):
        n, x, y = ligne.split()
        nous[n] = (float(x), float(y))
    ecart, manquants = 0.0, 0
    for n in noms:
        if n not in nous:
            manquants += 1; continue
        ecart = max(ecart, math.hypot(nous[n][0] - X[idx[n]], nous[n][1] - Y[idx[n]]))
    print('ECART', repr(ecart))
    print('MANQUANTS', manquants)
