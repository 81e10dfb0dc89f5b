// A survey network for the adjustment tests and the end-to-end test: three fixed points, nine
// points to compute, distances, angles from a reference point (grades, then degrees), bearings and
// height differences computed from chosen true coordinates, then disturbed by known errors.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace essai {

struct pointVrai {
  const char* nom;
  double x, y, z;
  bool fixe;
};

inline const std::vector<pointVrai>& pointsVrais() {
  static const std::vector<pointVrai> p = {
      {"A", 1000.0, 2000.0, 100.000, true},  {"B", 1600.0, 2100.0, 104.250, true},
      {"C", 1300.0, 1500.0, 98.120, true},   {"P1", 1200.0, 1900.0, 101.300, false},
      {"P2", 1450.0, 1950.0, 102.100, false}, {"P3", 1350.0, 1750.0, 99.800, false},
      {"P4", 1550.0, 1800.0, 100.900, false}, {"P5", 1150.0, 1650.0, 97.600, false},
      {"P6", 1700.0, 1950.0, 103.400, false}, {"P7", 1500.0, 2250.0, 105.700, false},
      {"P8", 1250.0, 2200.0, 103.000, false}, {"P9", 1650.0, 1600.0, 99.100, false},
  };
  return p;
}

inline const pointVrai& vrai(const char* nom) {
  for (const pointVrai& p : pointsVrais()) {
    if (std::string(p.nom) == nom) return p;
  }
  return pointsVrais().front();
}

// Bearing from a to b, clockwise from north, in [0, 2 pi).
inline double gisement(const pointVrai& a, const pointVrai& b) {
  double g = std::atan2(b.x - a.x, b.y - a.y);
  return g < 0 ? g + 2 * M_PI : g;
}

inline std::string format(const char* f, double a) {
  char t[64];
  std::snprintf(t, sizeof t, f, a);
  return t;
}

// The ".mc" text: errors of a few millimetres and tenths of a milligrade when `bruit`, none
// otherwise. Distances weigh 1e4 (1 cm), angles 4e9 (about 1 mgr, in radians), height differences
// 1 or 2.
inline std::string fichierMc(bool bruit) {
  std::string t = "* reseau d'essai\nXYZ\n";
  for (const pointVrai& p : pointsVrais()) {
    if (p.fixe) t += std::string(p.nom) + " " + format("%.3f", p.x) + " " + format("%.3f", p.y) + " " + format("%.3f", p.z) + "\n";
  }
  t += "OBS\n";
  int k = 0;
  const char* distances[][2] = {{"A", "P1"}, {"A", "P8"}, {"P1", "P2"}, {"P1", "P3"}, {"P1", "P5"}, {"P2", "P3"},
                                {"P2", "P4"}, {"P2", "P7"}, {"P3", "P4"}, {"P3", "C"},  {"P4", "P6"}, {"P4", "P9"},
                                {"B", "P6"},  {"B", "P7"},  {"C", "P5"},  {"C", "P9"},  {"P8", "P7"}, {"P6", "P9"}};
  for (auto& d : distances) {
    const pointVrai &s = vrai(d[0]), &v = vrai(d[1]);
    const double e = bruit ? ((k * 37) % 11 - 5) * 1e-3 : 0.0;
    ++k;
    t += std::string(d[0]) + " - " + d[1] + " - " + format("%.9f", std::hypot(v.x - s.x, v.y - s.y) + e) + " - - 1.0E4\n";
  }
  // Angles at a station from a reference to a target; the last ones in degrees.
  const char* angles[][3] = {{"A", "B", "P1"},  {"A", "B", "P8"},  {"B", "A", "P7"},  {"B", "A", "P6"},
                             {"C", "A", "P5"},  {"C", "B", "P9"},  {"P1", "A", "P2"}, {"P2", "P1", "P4"},
                             {"P3", "C", "P4"}, {"P4", "P2", "P9"}, {"P7", "B", "P8"}, {"P5", "C", "P1"},
                             {"P6", "B", "P4"}, {"P9", "C", "P6"}};
  for (size_t i = 0; i < std::size(angles); ++i) {
    auto& a = angles[i];
    if (i == 11) t += "ANGLES DEGRES\n";
    const pointVrai &s = vrai(a[0]), &r = vrai(a[1]), &v = vrai(a[2]);
    double angle = gisement(s, v) - gisement(s, r);
    if (angle < 0) angle += 2 * M_PI;
    angle += bruit ? ((k * 13) % 7 - 3) * 0.5e-3 * M_PI / 200 : 0.0;
    ++k;
    const double valeur = i >= 11 ? angle * 180 / M_PI : angle * 200 / M_PI;
    t += std::string(a[0]) + " " + a[1] + " " + a[2] + " " + format("%.10f", valeur) + " - - 4.0E9\n";
  }
  t += "ANGLES GRADES\n";
  const char* gisements[][2] = {{"A", "P3"}, {"B", "P2"}, {"P8", "P2"}};
  for (auto& g : gisements) {
    const double e = bruit ? ((k * 13) % 7 - 3) * 0.5e-3 * M_PI / 200 : 0.0;
    ++k;
    t += std::string(g[0]) + " NORD " + g[1] + " " + format("%.10f", (gisement(vrai(g[0]), vrai(g[1])) + e) * 200 / M_PI) +
         " - - 4.0E9\n";
  }
  const char* denivelees[][2] = {{"A", "P1"},  {"P1", "P2"}, {"P2", "P4"}, {"P4", "P6"}, {"P6", "B"},
                                 {"P1", "P8"}, {"P8", "P7"}, {"P3", "P5"}, {"C", "P3"},  {"P4", "P9"},
                                 {"C", "P9"},  {"P2", "P3"}, {"P7", "B"}};
  int n = 0;
  for (auto& d : denivelees) {
    const double e = bruit ? ((k * 17) % 9 - 4) * 1e-3 : 0.0;
    ++k;
    t += std::string(d[0]) + " - " + d[1] + " - - " + format("%.9f", vrai(d[1]).z - vrai(d[0]).z + e) + " - - " +
         (n++ % 2 == 0 ? "1" : "2") + "\n";
  }
  return t;
}

// An independent adjustment in numpy: its own reading of the ".mc" file, Gauss-Newton from the
// true coordinates (dense design matrix, weighted least squares by lstsq) until the corrections
// vanish, the heights by one linear solution. Prints "XY name x y", "Z name z", and per observation
// "R kind station reference target residual" (computed minus observed: radians or metres, angles
// the short way round) and "CHI2 plane heights".
inline const char* scriptNumpy() {
  return R"(import sys, math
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
for o in plan:
    v = calcule(o) - o[4]
    v = reduit(v) if o[0] == 'A' else v
    chi_plan += o[5] * v * v
    print('R', o[0], o[1], o[2], o[3], repr(v))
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
)";
}

}  // namespace essai
