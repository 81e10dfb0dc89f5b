// Earthworks in zurerev: a pad with a notch on real survey points, driven through the platform
// dialog by a script (picked outline, level, default slopes, volumes, every result), then checked
// from the saved drawing with ezdxf and shapely: the daylight polylines, slope outlines and faces
// on their layers, the project model's faces covering the ground once, the merged terrain's faces
// sharing no edge between more than two triangles and covering exactly the terrain's former
// outline, and the printed cut and fill volumes equal to an independent overlay of the merged
// terrain's faces with the terrain's faces drawn before.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

const char* const kVerification = R"(import re, sys, warnings, ezdxf
import numpy as np
from shapely.geometry import Polygon
from shapely.ops import unary_union
from shapely.strtree import STRtree
warnings.simplefilter('ignore')

doc = ezdxf.readfile('sortie.dxf')
msp = doc.modelspace()
def faces(layer):
    return [np.array([[v.x, v.y, v.z] for v in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2)])
            for f in msp.query('3DFACE[layer=="%s"]' % layer)]
def compte(kind, layer):
    return len(msp.query('%s[layer=="%s"]' % (kind, layer)))

# Every result on its layer.
for layer in ('Polylines deblais 2D', 'Polylines remblais 2D'):
    assert compte('LWPOLYLINE', layer) >= 1, layer
for layer in ('Polylines deblais 3D', 'Polylines remblais 3D'):
    p = msp.query('POLYLINE[layer=="%s"]' % layer)
    assert len(p) >= 1 and all(x.is_closed and x.is_3d_polyline for x in p), layer
for layer in ('Terrassements_Deblais 3D', 'Terrassements_Remblais 3D', 'Plateforme 3D', 'PlateForme Pad'):
    assert compte('3DFACE', layer) >= 3, layer
pad = [f for f in faces('Plateforme 3D')]
assert all(abs(f[:, 2] - 500).max() < 1e-9 for f in pad), 'the pad was set to its level'

# The two drawings of the terrain model: before (first group) and after the merge.
groupes = []
for nom, g in doc.groups:
    e = [x for x in g if x.dxftype() == '3DFACE' and x.dxf.layer == 'Terrain Naturel']
    if e:
        groupes.append(sorted(e, key=lambda x: int(x.dxf.handle, 16)))
assert len(groupes) == 2, len(groupes)
groupes.sort(key=lambda g: int(g[0].dxf.handle, 16))
tri = lambda f: np.array([[v.x, v.y, v.z] for v in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2)])
avant, apres = [tri(f) for f in groupes[0]], [tri(f) for f in groupes[1]]

def aire(t):
    return abs((t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[1][1] - t[0][1]) * (t[2][0] - t[0][0])) / 2

def couverture(ts, nom):
    # The triangles cover their union once: no overlap, no edge shared by three.
    u = unary_union([Polygon(t[:, :2]) for t in ts])
    somme = sum(aire(t) for t in ts)
    assert abs(u.area - somme) <= 1e-9 * somme, (nom, u.area, somme)
    aretes = {}
    for t in ts:
        cles = [(round(p[0], 4), round(p[1], 4)) for p in t]
        for i in range(3):
            k = tuple(sorted((cles[i], cles[(i + 1) % 3])))
            aretes[k] = aretes.get(k, 0) + 1
    assert max(aretes.values()) <= 2, nom
    return u

projet = couverture(faces('PlateForme Pad'), 'project')
u_avant, u_apres = couverture(avant, 'before'), couverture(apres, 'after')
assert u_avant.symmetric_difference(u_apres).area <= 1e-9 * u_avant.area, 'the outline is kept'
assert u_apres.contains(projet.buffer(-1e-3)), 'the project lies in the merged terrain'

# Cut and fill between the terrain before and after, by an overlay of their faces: over each
# common polygon the height difference is linear, split where it changes sign.
def plan(t):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = t
    cx, cy = np.linalg.solve(np.array([[x1 - x0, y1 - y0], [x2 - x0, y2 - y0]]), [z1 - z0, z2 - z0])
    return lambda x, y: z0 + cx * (x - x0) + cy * (y - y0), cx, cy
polys = [Polygon(t[:, :2]) for t in avant]
arbre = STRtree(polys)
rang = {id(p): j for j, p in enumerate(polys)}
deblai = remblai = 0.0
for t in apres:
    pa = Polygon(t[:, :2])
    za, ax, ay = plan(t)
    for j in arbre.query(pa):
        j = j if isinstance(j, (int, np.integer)) else rang[id(j)]
        commun = pa.intersection(polys[j])
        if commun.area <= 1e-12 * pa.area:
            continue
        zb, bx, by = plan(avant[j])
        d = lambda x, y: za(x, y) - zb(x, y)
        parts = [commun]
        valeurs = [d(x, y) for x, y in commun.exterior.coords]
        if min(valeurs) < 0 < max(valeurs):
            n = np.array([ax - bx, ay - by]); n /= np.hypot(*n)
            minx, miny, maxx, maxy = commun.bounds
            c = np.array([(minx + maxx) / 2, (miny + maxy) / 2])
            r = 4 * max(maxx - minx, maxy - miny) + 1
            p0 = c - d(*c) / np.hypot(ax - bx, ay - by) * n
            u = np.array([-n[1], n[0]])
            hp = lambda s: Polygon([p0 + r * u, p0 - r * u, p0 - r * u + s * 2 * r * n, p0 + r * u + s * 2 * r * n])
            parts = [commun.intersection(hp(1)), commun.intersection(hp(-1))]
        for p in parts:
            if p.is_empty or p.area == 0:
                continue
            v = p.area * d(p.centroid.x, p.centroid.y)
            if v < 0: deblai += -v
            else: remblai += v

sortie = open('sortie.txt', encoding='utf-8', errors='replace').read()
m = re.search(r'Volume déblais =([0-9.]+) m3\s+Volume remblais  =([0-9.]+) m3', sortie)
assert m, 'volumes shown'
vd, vr = float(m.group(1)), float(m.group(2))
assert deblai > 1e6 and remblai > 1e6, (deblai, remblai)
assert abs(vd - deblai) <= 1e-6 * deblai + 0.01 and abs(vr - remblai) <= 1e-6 * remblai + 0.01, (vd, deblai, vr, remblai)
print('ok', round(deblai), round(remblai), len(apres))
)";

class PlateformeE2e : public TerrainRun {};

TEST_F(PlateformeE2e, ScriptDrivesThePlatformDialogAndTheMergedTerrainIsSound) {
  ecrireLeve(3000);
  write("verification.py", kVerification);
  const Outcome r = script(
      "TriangulFXYZ\nleve.xyz\n"
      // A pad of 12 x 8 km with a notch, drawn at level 0.
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 5) (70 . 1)"
      " (10 700000.0 5280000.0) (10 712000.0 5280000.0) (10 712000.0 5288000.0) (10 706000.0 5284000.0)"
      " (10 700000.0 5288000.0)))\n"
      "TN3DFACES\ndlg check 1300 0 1\ndlg ok\n"
      "LTER\n"
      "dlg set 1322 Pad\n"
      "dlg click 1314\n706000,5280000\n"
      "dlg set 1311 500\ndlg click 1328\n"
      "dlg set 1312 100\ndlg set 1313 150\n"
      "dlg click 1374\ndlg show\ndlg ok\n"
      // Slopes of one segment set, then left as they were by two Enters, then the loop left.
      "dlg click 1326\n712000,5284000\n\n\nQuitter\n"
      "dlg check 1316 1\ndlg check 1317 1\ndlg check 1318 1\ndlg check 1319 1\ndlg check 1320 1\n"
      "dlg check 1321 1\ndlg ok\n"
      "TN3DFACES\ndlg show\ndlg check 1300 0 1\ndlg ok\n"
      "SAVEAS sortie.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  write("sortie.txt", r.out);
  EXPECT_NE(r.out.find("Calculs terminés !!!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Fin intégration"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("PlateForme Pad"), std::string::npos) << "the project model is in the list";
  const Outcome v = py("verification.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out.rfind("ok ", 0), 0u) << v.out;
}

// The second run's drawing: nothing left by the segment loop or the preview, and with every
// segment made non-calculable no daylight line.
const char* const kSansTalus = R"(import ezdxf
doc = ezdxf.readfile('sans_talus.dxf')
msp = doc.modelspace()
kinds = sorted(e.dxftype() + ':' + e.dxf.layer for e in msp)
assert kinds == ['LWPOLYLINE:0'], kinds
print('ok')
)";

TEST_F(PlateformeE2e, SegmentLoopEndsOnCancelPreviewLeavesNothingAndNoTerrainMeansNothingToCompute) {
  std::string terrain, pad;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j)
      terrain += std::to_string(-40 + 10 * i + 0.37) + " " + std::to_string(-40 + 10 * j + 0.21) + " 12\n";
  for (const char* p : {"0 0 10", "20 0 10", "20 20 10", "0 20 10"}) pad += std::string(p) + "\n";
  write("terrain.xyz", terrain);
  write("pad.xyz", pad);
  write("sans_talus.py", kSansTalus);
  const Outcome r = script(
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1)"
      " (10 0.0 0.0) (10 20.0 0.0) (10 20.0 20.0) (10 0.0 20.0)))\n"
      // No terrain yet: the volumes stop at the message.
      "LTER\ndlg click 1314\n10,0\ndlg click 1374\ndlg show\ndlg ok\ndlg cancel\n"
      "TriangulFXYZ\nterrain.xyz\n"
      "GERERMNT\ndlg set 1237 Pad\ndlg click 1234\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
      "TriangulFXYZ\npad.xyz\n"
      "GERERMNT\ndlg select 1223 0\ndlg click 1310\ndlg ok\n"
      // The platform from the model "Pad": its border drawn for the picks, erased when the loop
      // is cancelled; the dialog goes on.
      "LTER\ndlg click 1315\ndlg select 1324 1\ndlg ok\n"
      "dlg click 1326\n*cancel*\n"
      "dlg check 1320 1\ndlg check 1319 1\ndlg check 1318 1\ndlg check 1317 1\n"
      "dlg click 1327\n\n"
      "dlg click 1374\ndlg show\ndlg ok\n"
      "dlg click 1326\nTN\nQuitter\n"
      "dlg check 1317 0\ndlg check 1318 0\ndlg check 1319 0\ndlg ok\n"
      "GERERMNT\ndlg show\ndlg ok\n"
      "SAVEAS sans_talus.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Rien a calculer"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
  // The preview's volumes: the cut of the 20 x 20 pad 2 below the terrain, slopes 100 %.
  EXPECT_NE(r.out.find("Volume déblais =970.67 m3"), std::string::npos) << r.out;
  // Every edge of the platform is counted, its diagonal included.
  EXPECT_NE(r.out.find("Avancement 5 / 5"), std::string::npos) << r.out;
  // The preview's project model was drawn, then deleted: the list holds the two models only.
  const std::string liste = r.out.substr(r.out.rfind("GERERMNT"));
  EXPECT_NE(liste.find("Pad"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("PlateForme"), std::string::npos) << liste;
  const Outcome v = py("sans_talus.py");
  ASSERT_EQ(v.status, 0) << v.out;
}

// Slopes per segment: the bottom edge at 200 % daylights 1 outwards, the sides at 100 % 2
// outwards, the top edge (non-calculable) has none; the right edge, made non-calculable and then
// calculable again, has its line.
const char* const kPentesSegments = R"(import ezdxf
doc = ezdxf.readfile('pentes.dxf')
lignes = [[(round(x, 9), round(y, 9)) for x, y, *_ in p.get_points()]
          for p in doc.modelspace().query('LWPOLYLINE[layer=="Polylines deblais 2D"]')]
assert len(lignes) == 3, lignes
bas = [l for l in lignes if all(y < 0 for x, y in l)]
assert len(bas) == 1 and all(y == -1 for x, y in bas[0]), bas
cotes = sorted(l[0][0] for l in lignes if l not in bas)
assert cotes == [-2, 22], cotes
assert all(y <= 22 for l in lignes for x, y in l), 'no line above the top edge'
print('ok')
)";

TEST_F(PlateformeE2e, SlopesSetPerSegmentOnTheCommandLine) {
  std::string terrain;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j)
      terrain += std::to_string(-40 + 10 * i + 0.37) + " " + std::to_string(-40 + 10 * j + 0.21) + " 12\n";
  write("terrain.xyz", terrain);
  write("pentes.py", kPentesSegments);
  const Outcome r = script(
      "TriangulFXYZ\nterrain.xyz\n"
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1)"
      " (10 0.0 0.0 10.0) (10 20.0 0.0 10.0) (10 20.0 20.0 10.0) (10 0.0 20.0 10.0)))\n"
      "LTER\ndlg click 1314\n10,0\ndlg set 1311 10\ndlg click 1328\n"
      "dlg click 1326\n10,0\n-200\n\n"
      "NonCalculable\n20,10\nCalculable\n20,10\nNonCalculable\n10,20\nAfficher\nQuitter\n"
      "dlg check 1320 1\ndlg ok\n"
      "SAVEAS pentes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Pente en déblais < 100.0000 %>"), std::string::npos) << r.out;
  const Outcome v = py("pentes.py");
  ASSERT_EQ(v.status, 0) << v.out;
}

}  // namespace
