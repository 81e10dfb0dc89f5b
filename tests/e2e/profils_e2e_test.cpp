// Work profiles in zurerev, driven by scripts: a profile on a line across a plane terrain (its
// stations, labels, plan markers and ground line, chosen again from a marker after the drawing is
// reopened, carried by a project file into a new drawing, and the project checklist); a profile
// of lines, an arc and a clothoid across a real survey, whose ground line is checked against the
// crossings of the alignment with the edges of the saved ".TRI" computed with numpy; an alignment
// leaving the model; a drawing whose profile record was damaged, kept as it is. Drawings are read
// back with ezdxf.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "profils_exemple.h"
#include "terrain_run.h"
#include "tin_py.h"

namespace {

class Profils : public TerrainRun {};

// A profile on a line across the plane z = 100 + 0.01 x over [-50, 150] x [-50, 50].
TEST_F(Profils, ALineAcrossAPlaneTerrain) {
  write("plan.xyz", pointsPlan());
  // The creation's own placement is declined: the stations are placed, labelled and marked by
  // the commands themselves.
  const Outcome creation = script(
      "TriangulFXYZ\nplan.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
      "FindPtrav\n10\n\nRenumPtrav\nPlanVRep\n"
      "CHECKLIST\ndlg show\ndlg ok\n"
      "SAVEAS p1.dxf\n");
  ASSERT_EQ(creation.status, 0) << creation.out;
  for (const char* ligne : {"Oui\tTerrain connu", "Oui\tTracé en plan connu", "Oui\tAltitudes TN prélevées",
                            "Oui\tEmplacements Prof en travers connus", "Non\tAltitudes projet connues"})
    EXPECT_NE(creation.out.find(ligne), std::string::npos) << ligne;

  write("profils.py", kProfils);
  write("verifie.py", R"(import ezdxf
from profils import profils
doc = ezdxf.readfile('p1.dxf')
marques = [e for e in doc.modelspace() if e.has_xdata('ZUREREV4')]
lignes = [e for e in marques if e.dxftype() == 'LINE']
textes = [e for e in marques if e.dxftype() == 'TEXT']
print('marques', len(lignes), len(textes), [t.dxf.text for t in textes] == [str(i) for i in range(1, 12)])
x = [list(t) for t in textes[4].get_xdata('ZUREREV4')]
print('donnees', [c for c, _ in x], x[1][1], x[2][1])
groupes = {nom: len(list(g)) for nom, g in doc.groups if nom.startswith('ZUREREV-GROUP-')}
print('groupe', list(groupes.values()))
[(nom, pieces)] = profils('p1.dxf')['P1']
print('tn', nom, [tuple(round(v, 9) for v in p) for p in pieces])
)");
  const Outcome v = py("verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("marques 11 11 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("donnees [1071, 1070, 1040, 1005] 3 40.0"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("groupe [22]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("tn Terrain Naturel [(0.0, 100.0, 100.0, 101.0)]"), std::string::npos) << v.out;

  // Reopened: chosen from a marker; then carried by a project file into a new drawing.
  const Outcome suite = script(
      "CHOISIRPROFIL\n30,10\nSavePrj\np1.dat\nNEW\nLoadPrj\np1.dat\n"
      "DLGPROFILS\ndlg show\ndlg ok\nCHECKLIST\ndlg show\ndlg ok\n",
      "p1.dxf");
  ASSERT_EQ(suite.status, 0) << suite.out;
  EXPECT_NE(suite.out.find("\nProfil choisi: P1  Longueur = 100.0000, Nombre de points cotés= 11"), std::string::npos)
      << suite.out;
  const size_t nouveau = suite.out.find("LoadPrj");
  ASSERT_NE(nouveau, std::string::npos);
  EXPECT_NE(suite.out.find("0 P1     |   100.00 |       1 |      11", nouveau), std::string::npos) << suite.out;
  EXPECT_NE(suite.out.find("Oui\tAltitudes TN prélevées", nouveau), std::string::npos) << suite.out;

  // The profile record damaged in the drawing (its station count made huge): the drawing's data
  // is not loaded, the person is told, and at the next save the record is kept aside as it is.
  write("abime.py", R"(import ezdxf
doc = ezdxf.readfile('p1.dxf')
xrec = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA']
tags = list(xrec.tags)
i = next(k for k in range(len(tags)) if tags[k].code == 92 and tags[k].value == 26)
# After the name: the assignment (91 90), the ground line count, then a count of pieces.
j = next(k for k in range(i, len(tags)) if tags[k].code == 90 and tags[k].value == 11)
tags[j] = ezdxf.lldxf.types.DXFTag(90, 2000000000)
xrec.reset(tags)
doc.saveas('abime.dxf')
)");
  ASSERT_EQ(py("abime.py").status, 0);
  const Outcome abime = script("SAVEAS resauve.dxf\n", "abime.dxf");
  ASSERT_EQ(abime.status, 0) << abime.out;
  EXPECT_NE(abime.out.find("Format du fichier incorrect"), std::string::npos) << abime.out;
  EXPECT_NE(abime.out.find("Données terrain illisibles gardées à part sous « ZUREREV4_TEMP_VREL_DATA_ILLISIBLE »"),
            std::string::npos)
      << abime.out;
  write("garde.py", R"(import ezdxf
def tags(chemin, cle):
    doc = ezdxf.readfile(chemin)
    x = doc.layers.get('0').get_extension_dict()[cle]
    return [(t.code, t.value) for t in x.tags]
print('garde', tags('abime.dxf', 'ZUREREV4_TEMP_VREL_DATA') == tags('resauve.dxf', 'ZUREREV4_TEMP_VREL_DATA_ILLISIBLE'))
)");
  const Outcome garde = py("garde.py");
  EXPECT_NE(garde.out.find("garde True"), std::string::npos) << garde.out;
}

// The points of the ground line computed from the saved ".TRI" and the drawn alignment (a line, a
// counter-clockwise arc, a clothoid polyline whose vertices are the curve's points), in order:
// the crossings of each element with the TIN's edges, and the ends of the elements (each chord
// of the clothoid is cut as an element of its own), with their stations (on a chord, the
// station of the curve between its vertices) and the altitudes of the edges or of the triangles.
// Every vertex of the ground line is one of them (or, on the arc, a point of the arc on the
// TIN: the cut divides an arc between two crossings), and every one of them lies on the line.
const char* const kCroisements = R"(import math, ezdxf
import numpy as np
from tin import Tin
from profils import profils

tin = Tin('leve.tri')
V = np.array(tin.v)
E = np.array([(p1, p2) for p1, p2, _, _ in tin.e])
A, B = V[E[:, 0], :], V[E[:, 1], :]
T = np.array([[tin.v[i] for i in tin.coins(t)] for t in range(len(tin.t))])

def z_sur(x, y):
    a, b, c = T[:, 0, :], T[:, 1, :], T[:, 2, :]
    det = (b[:, 0] - a[:, 0]) * (c[:, 1] - a[:, 1]) - (c[:, 0] - a[:, 0]) * (b[:, 1] - a[:, 1])
    u = ((x - a[:, 0]) * (c[:, 1] - a[:, 1]) - (c[:, 0] - a[:, 0]) * (y - a[:, 1])) / det
    w = ((b[:, 0] - a[:, 0]) * (y - a[:, 1]) - (x - a[:, 0]) * (b[:, 1] - a[:, 1])) / det
    k = np.nonzero((u >= -1e-9) & (w >= -1e-9) & (u + w <= 1 + 1e-9))[0]
    assert len(k) > 0, 'hors du modele %f %f' % (x, y)
    t = k[0]
    return a[t, 2] + u[t] * (b[t, 2] - a[t, 2]) + w[t] * (c[t, 2] - a[t, 2])

def segment(p, q):
    # Crossings of p-q with every edge: (fraction along p-q, z on the edge).
    d = np.array(q) - np.array(p)
    e = B[:, :2] - A[:, :2]
    den = d[0] * e[:, 1] - d[1] * e[:, 0]
    ok = np.abs(den) > 1e-12
    w = A[:, :2] - np.array(p)
    t = np.where(ok, (w[:, 0] * e[:, 1] - w[:, 1] * e[:, 0]) / np.where(ok, den, 1), -1)
    u = np.where(ok, (w[:, 0] * d[1] - w[:, 1] * d[0]) / np.where(ok, den, 1), -1)
    k = ok & (t >= -1e-12) & (t <= 1 + 1e-12) & (u >= -1e-12) & (u <= 1 + 1e-12)
    return [(t[i], A[i, 2] + u[i] * (B[i, 2] - A[i, 2])) for i in np.nonzero(k)[0]]

def arc(c, r, a0, balayage):
    # Crossings with the counter-clockwise arc from a0: (angle from a0, z on the edge).
    out = []
    for i in range(len(E)):
        p, q = A[i], B[i]
        d = q[:2] - p[:2]
        f = p[:2] - np.array(c)
        aa, bb, cc = d @ d, 2 * f @ d, f @ f - r * r
        disc = bb * bb - 4 * aa * cc
        if disc < 0:
            continue
        for u in ((-bb - math.sqrt(disc)) / (2 * aa), (-bb + math.sqrt(disc)) / (2 * aa)):
            if -1e-12 <= u <= 1 + 1e-12:
                x, y = p[0] + u * d[0], p[1] + u * d[1]
                ang = (math.atan2(y - c[1], x - c[0]) - a0) % (2 * math.pi)
                if ang <= balayage + 1e-12:
                    out.append((ang, p[2] + u * (q[2] - p[2])))
    return out

doc = ezdxf.readfile('profil.dxf')
msp = doc.modelspace()
[ligne] = [e for e in msp.query('LINE') if not e.has_xdata('ZUREREV4') and e.dxf.start.x < 695000]
[a] = msp.query('ARC')
[cl] = [e for e in msp.query('LWPOLYLINE') if e.has_xdata('RIZIVIDUR4')]
A2 = float(open('parametre.txt').read())

p, q = (ligne.dxf.start.x, ligne.dxf.start.y), (ligne.dxf.end.x, ligne.dxf.end.y)
L1 = math.dist(p, q)
attendus = [(t * L1, z) for t, z in segment(p, q)] + [(0.0, z_sur(*p)), (L1, z_sur(*q))]
c, r = (a.dxf.center.x, a.dxf.center.y), a.dxf.radius
a0 = math.radians(a.dxf.start_angle)
balayage = (math.radians(a.dxf.end_angle) - a0) % (2 * math.pi)
L2 = r * balayage
attendus += [(L1 + r * ang, z) for ang, z in arc(c, r, a0, balayage)]
pts = [(v[0], v[1]) for v in cl.get_points('xy')]
# The abscissa of each vertex: the arc lengths of the chords (curvature s / A^2 at their middle).
s = [0.0]
for k in range(len(pts) - 1):
    corde = math.dist(pts[k], pts[k + 1])
    kappa = (s[-1] + corde / 2) / (A2 * A2)
    s.append(s[-1] + corde * (1 + corde * corde * kappa * kappa / 24))
    attendus += [(L1 + L2 + s[k] + t * (s[k + 1] - s[k]), z) for t, z in segment(pts[k], pts[k + 1])]
attendus += [(L1 + L2 + s[k], z_sur(*pts[k])) for k in range(len(pts))]
total = L1 + L2 + s[-1]
attendus.sort()

[(nom, pieces)] = profils('profil.dxf')['Trace']
sommets = [(pieces[0][0], pieces[0][2])] + [(x2, z2) for _, x2, _, z2 in pieces]
def z_ligne(st):
    for x1, x2, z1, z2 in pieces:
        if x1 - 1e-9 <= st <= x2 + 1e-9:
            return z1 + (z2 - z1) * (st - x1) / (x2 - x1)
    raise AssertionError('station %f hors de la ligne' % st)
stations = np.array([u for u, _ in attendus])
bons, surArc = 0, 0
for st, z in sommets:
    k = int(np.argmin(np.abs(stations - st)))
    if abs(stations[k] - st) < 1e-5:
        bons += abs(attendus[k][1] - z) < 1e-6
    elif L1 < st < L1 + L2:
        ang = a0 + (st - L1) / r
        surArc += abs(z_sur(c[0] + r * math.cos(ang), c[1] + r * math.sin(ang)) - z) < 1e-6
print('croisements', len(attendus), 'sommets', len(sommets), 'arc', surArc)
print('sommets', bons + surArc == len(sommets), 'sur', max(abs(z_ligne(st) - z) for st, z in attendus) < 0.0021,
      'bouts', abs(sommets[0][0]) < 1e-9, abs(sommets[-1][0] - total) < 1e-5)
print('hors', profils('profil.dxf')['Hors'])
)";

TEST_F(Profils, GroundLineOfARealSurveyIsTheAlignmentsCrossingsWithTheTin) {
  ecrireLeve(1000);
  // A line, then a counter-clockwise arc of radius 8000 over 60 degrees from its end, a clothoid
  // drawn by DRWCLOTH from the arc's end along its tangent (straight start, radius 3000 at its
  // end, A = 3000: 3000 m, its polyline within 0.001 of the curve, as the sampling cuts it), and
  // a line leaving the model. The picks: points of the elements (the clothoid's at s = 1500).
  write("trace.py", R"(import ezdxf, math
from scipy.special import fresnel
doc = ezdxf.new()
msp = doc.modelspace()
msp.add_line((690000, 5320000), (710000, 5330000))
msp.add_arc((710000, 5338000), 8000, 270, 330)
msp.add_line((700000, 5360000), (950000, 5360000))
doc.saveas('trace.dxf')
r = (710000 + 8000 * math.cos(math.radians(330)), 5338000 + 8000 * math.sin(math.radians(330)))
A = 3000.0
S, C = fresnel(1500 / (A * math.sqrt(math.pi)))
x, y = A * math.sqrt(math.pi) * C, A * math.sqrt(math.pi) * S
g = math.radians(60)
m = (r[0] + x * math.cos(g) - y * math.sin(g), r[1] + x * math.sin(g) + y * math.cos(g))
open('points.txt', 'w').write('%.9f,%.9f\n%.9f,%.9f\n' % (r + m))
)");
  const Outcome t = py("trace.py");
  ASSERT_EQ(t.status, 0) << t.out;
  std::ifstream points((dir_ / "points.txt").string());
  std::string origine, milieu;
  std::getline(points, origine);
  std::getline(points, milieu);
  write("parametre.txt", "3000");
  write("tin.py", kTin);
  write("profils.py", kProfils);
  const Outcome o = script(
      "TriangulFXYZ\nleve.xyz\nSaveTri\nleve.tri\n"
      "INFOSCLOTH\ndlg check 1306 0\ndlg check 1307 0\ndlg check 1305 0\ndlg set 1309 0.001\ndlg ok\n"
      "DRWCLOTH\n" + origine + "\n3000\n0\n3000\n60\n"
      "CREERPROFIL\n1\nTrace\n700000,5325000\n714000,5331071.796769724\n" + milieu + "\nQ\n5000\n\n"
      "CREERPROFIL\n1\nHors\n800000,5360000\nQ\n"
      "SAVEAS profil.dxf\n",
      "trace.dxf");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("\nEchec, le tracé en plan n'est pas entièrement dans le modele TN"), std::string::npos);
  write("croisements.py", kCroisements);
  const Outcome v = py("croisements.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("sommets True sur True bouts True True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("hors [('Terrain Naturel', [])]"), std::string::npos) << v.out;
}

}  // namespace
