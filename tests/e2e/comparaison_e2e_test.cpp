// The terrain analysis commands in zurerev, driven by scripts on real survey points: two terrain
// models compared by COMPAREMNT, its printed volumes and its report checked against an
// independent overlay of the two models' triangles computed with shapely from the 3D faces that
// TN3DFACES drew; identical models; the outline of a model with a hole (LIMITESTN); a line cut at
// the outline (COUPERENTITE); 3DDIST. Drawings are read back with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

// The overlay of the two models' faces (layers "Terrain Naturel", cut, and "Nouveau apres", the
// reference) with shapely: for each pair of triangles their common polygon, split by the line
// where the two planes cross, gives the area and the volumes between them (the height difference
// is linear: its integral over a polygon is the area times its value at the centroid). The
// sums are compared with the printed results, the pairs with the report's rows (triangles are
// numbered in face order).
const char* const kReference = R"(import sys, re, warnings, ezdxf
import numpy as np
from shapely.geometry import Polygon, box
from shapely.strtree import STRtree

doc = ezdxf.readfile('sortie.dxf')
def faces(layer):
    return [np.array([[v.x, v.y, v.z] for v in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2)])
            for f in doc.modelspace().query('3DFACE[layer=="%s"]' % layer)]
A, B = faces('Terrain Naturel'), faces('Nouveau apres')
groups = sorted(len(g) for _, g in doc.groups)
assert groups == sorted([len(A), len(B), len(A)]), (groups, len(A), len(B))

def plane(t):
    # z = c0 + cx x + cy y, solved around the first corner.
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = t
    m = np.array([[x1 - x0, y1 - y0], [x2 - x0, y2 - y0]])
    cx, cy = np.linalg.solve(m, [z1 - z0, z2 - z0])
    return lambda x, y: z0 + cx * (x - x0) + cy * (y - y0), (cx, cy, x0, y0)

polysB = [Polygon(t[:, :2]) for t in B]
warnings.simplefilter('ignore')
tree = STRtree(polysB)
rang = {id(p): j for j, p in enumerate(polysB)}
def candidats(p):
    # Shapely 1.8 gives the geometries, 2.0 their indices.
    return [q if isinstance(q, (int, np.integer)) else rang[id(q)] for q in tree.query(p)]
pairs = {}
for i, ta in enumerate(A):
    pa = Polygon(ta[:, :2])
    za, (ax, ay, x0, y0) = plane(ta)
    for j in candidats(pa):
        common = pa.intersection(polysB[j])
        if common.area <= 1e-12 * pa.area:
            continue
        zb, (bx, by, _, _) = plane(B[j])
        d = lambda x, y: za(x, y) - zb(x, y)
        gx, gy = ax - bx, ay - by
        parts = [common]
        signs = [d(x, y) for x, y in common.exterior.coords]
        if min(signs) < 0 < max(signs):
            # The half-planes d > 0 and d < 0, as large boxes turned along the zero line.
            minx, miny, maxx, maxy = common.bounds
            cx, cy = (minx + maxx) / 2, (miny + maxy) / 2
            r = 4 * max(maxx - minx, maxy - miny) + 1
            n = np.array([gx, gy]) / np.hypot(gx, gy)
            t0 = -d(cx, cy) / np.hypot(gx, gy)   # from the centre to the zero line along n
            p0 = np.array([cx, cy]) + t0 * n
            u = np.array([-n[1], n[0]])
            hp = lambda s: Polygon([p0 + r * u, p0 - r * u, p0 - r * u + s * 2 * r * n, p0 + r * u + s * 2 * r * n])
            parts = [common.intersection(hp(1)), common.intersection(hp(-1))]
        above = below = 0.0
        for p in parts:
            if p.is_empty or p.area == 0:
                continue
            v = p.area * d(p.centroid.x, p.centroid.y)
            if v < 0: above += -v   # the second model above the first
            else: below += v
        pairs[(i, j)] = (common.area, above, below)

common = sum(p[0] for p in pairs.values())
above = sum(p[1] for p in pairs.values())
below = sum(p[2] for p in pairs.values())
assert above > 1e6 and below > 1e6, (above, below)   # both cut and fill

out = open('sortie.txt', encoding='utf-8', errors='replace').read()
def printed(label):
    return float(re.search(re.escape(label) + r': ([-0-9.]+)', out).group(1))
vol_above = printed('Volume de [Nouveau apres] au dessus  de [Terrain Naturel]')
vol_below = printed('Volume de [Nouveau apres] au dessous de [Terrain Naturel]')
assert abs(vol_above - above) <= 1e-6 * above, (vol_above, above)
assert abs(vol_below - below) <= 1e-6 * below, (vol_below, below)
s = printed('Surface de [Nouveau apres] au dessus  de [Terrain Naturel]') + \
    printed('Surface de [Nouveau apres] au dessous de [Terrain Naturel]') + \
    float(re.search(r'Surface Nulle:([-0-9.]+)', out).group(1))
assert abs(s - common) <= 1e-6 * common, (s, common)

rows = {}
lines = open('Comparaison MNT [Terrain Naturel] vs MNT [Nouveau apres].txt', newline='').read().split('\r\n')
assert lines[0] == '' and lines[1].startswith('Tri1\tTri2\tSurf Comm \tVDeb\tVremb\tX1.1'), lines[:2]
for l in lines[2:]:
    f = l.split('\t')
    assert len(f) == 23, l
    rows[(int(f[0]), int(f[1]))] = tuple(float(v) for v in f[2:5])
assert abs(sum(r[0] for r in rows.values()) - common) <= 1e-6 * common
total = above + below
for k, (a, up, down) in pairs.items():
    if a < 1e-6:
        continue      # a sliver below the report's 6 decimals
    assert k in rows, k
    ra, rup, rdown = rows[k]
    assert abs(ra - a) <= 1e-6 * max(a, 1.0), (k, ra, a)
    assert abs(rup - up) <= 1e-6 * max(up, 1.0) and abs(rdown - down) <= 1e-6 * max(down, 1.0), (k, rows[k], pairs[k])
assert all(k in pairs or rows[k][0] < 1e-6 for k in rows), [k for k in rows if k not in pairs][:5]
print('ok', len(pairs), round(common), round(above), round(below))
)";

// The drawing after the outline and cutting commands: two closed outlines (4 sides for the hole),
// the line cut in three, its first piece under its own handle.
const char* const kContours = R"(import sys, ezdxf
doc = ezdxf.readfile('contours.dxf')
msp = doc.modelspace()
outlines = sorted(len(p) for p in msp.query('LWPOLYLINE') if p.closed)
assert len(outlines) == 2 and outlines[0] == 4, outlines
lines = msp.query('LINE')
assert len(lines) == 3, len(lines)
first = doc.entitydb[sys.argv[1]]
assert first.dxftype() == 'LINE', first
assert (first.dxf.start.x, first.dxf.start.y) == (-20, 25), first.dxf.start
assert abs(first.dxf.end.x - 0.925) < 1e-9 and first.dxf.end.y == 25, first.dxf.end
ends = sorted(round(l.dxf.start.x, 6) for l in lines)
assert ends == [-20, 0.925, 90.925], ends
print('ok')
)";

class Comparaison : public TerrainRun {};

TEST_F(Comparaison, CutAndFillEqualAnIndependentOverlayOfTheTwoModels) {
  // Before: 1500 surveyed points. After: 700 others of the same survey, raised or lowered by a
  // known surface of +-40 m waves (a real TIN of its own, with its own triangles).
  std::ifstream source(std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz");
  std::ostringstream avant, apres;
  std::string ligne;
  for (int i = 0; i < 2200 && std::getline(source, ligne); ++i) {
    if (i < 1500) {
      avant << ligne << "\n";
      continue;
    }
    double x, y, z;
    std::istringstream(ligne) >> x >> y >> z;
    z += 40.0 * std::sin((x - 600000.0) / 30000.0) * std::cos((y - 5200000.0) / 40000.0);
    char texte[100];
    std::snprintf(texte, sizeof texte, "%.3f %.3f %.3f\n", x, y, z);
    apres << texte;
  }
  write("avant.xyz", avant.str());
  write("apres.xyz", apres.str());
  write("reference.py", kReference);
  const Outcome r = script(
      "TriangulFXYZ\navant.xyz\n"
      // A second model, current, from the other survey; then a copy of the first.
      "GERERMNT\ndlg set 1237 apres\ndlg click 1234\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
      "TriangulFXYZ\napres.xyz\n"
      "GERERMNT\ndlg select 1223 0\ndlg click 1240\ndlg ok\n"
      "TN3DFACES\ndlg click 1387\ndlg ok\n"
      // The survey's triangles are the smaller: no exchange is suggested.
      "COMPAREMNT\nOui\n1\n2\n"
      "COMPAREMNT\nNon\n1\n3\n"
      "SAVEAS sortie.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  write("sortie.txt", r.out);
  EXPECT_EQ(r.out.find("Nous suggérons"), std::string::npos) << r.out;
  // The survey against its own copy: level everywhere.
  const size_t copie = r.out.find("\nComparaison de [copie de Terrain Naturel] par rapport à [Terrain Naturel]");
  ASSERT_NE(copie, std::string::npos) << r.out;
  const std::string fin = r.out.substr(copie);
  EXPECT_NE(fin.find("au dessus  de [Terrain Naturel]: 0.000000\n\nSurface de [copie de Terrain Naturel] au dessous "
                     "de [Terrain Naturel]: 0.000000\nSurface Nulle:"),
            std::string::npos)
      << fin;
  EXPECT_EQ(fin.find("Surface Nulle:0.000000"), std::string::npos) << fin;
  EXPECT_NE(fin.find("Volume de [copie de Terrain Naturel] au dessus  de [Terrain Naturel]: 0.000000\n\nVolume de "
                     "[copie de Terrain Naturel] au dessous de [Terrain Naturel]: 0.000000"),
            std::string::npos)
      << fin;
  const Outcome v = py("reference.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out.rfind("ok ", 0), 0u) << v.out;
}

TEST_F(Comparaison, OutlineOfAModelWithAHoleCuttingAndDistance) {
  // A 10 x 10 grid of 10 m (slightly sheared), heights on the plane 100 + x / 10 + y / 20.
  std::ostringstream points;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) {
      const double x = 10.0 * i + 0.37 * j, y = 10.0 * j;
      points << x << " " << y << " " << 100 + x / 10 + y / 20 << "\n";
    }
  write("grille.xyz", points.str());
  write("contours.py", kContours);
  const Outcome r = script(
      "TriangulFXYZ\ngrille.xyz\n"
      // The two triangles of the cell (40..50) x (40..50), hidden then deleted: a hole.
      "CacheTri\n44,43\nCacheTri\n49,47\nREMOVEHIDDEN\nLIMITESTN\n"
      "(entmake '((0 . \"LINE\") (10 -20.0 25.0 0.0) (11 120.0 25.0 0.0)))\n"
      "(princ (strcat \"\\npoignee=\" (cdr (assoc 5 (entget (entlast)))) \"\\n\"))\n"
      "COUPERENTITE\n115,25\n"
      "3DDIST\n10,10\n60,30\n"
      "SAVEAS contours.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* texte : {"\n Distance 3D du point 10.000,10.000,0.000   au point 60.000,30.000,0.000",
                            "\nDistance plane:53.852", "\nDistance 3D :54.185", "\nPente: 11.1417 (en %)",
                            "\nDx = 50.000  Dy = 20.000  Dz= 6.000"})
    EXPECT_NE(r.out.find(texte), std::string::npos) << texte << r.out;
  const size_t p = r.out.find("\npoignee=");
  ASSERT_NE(p, std::string::npos) << r.out;
  const std::string poignee = r.out.substr(p + 9, r.out.find('\n', p + 9) - p - 9);
  const Outcome v = py("contours.py " + poignee);
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out, "ok\n");
}

}  // namespace
