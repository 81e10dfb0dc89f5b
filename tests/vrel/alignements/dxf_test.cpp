// A horizontal alignment and a drawing written by another program (ezdxf): built from its line,
// clothoid polyline (with its five defining points), arc about a downward normal and second
// line; stored in the drawing, saved and reopened; drawn back into the same entities (read with
// ezdxf); its crossings with the drawing's curves, 3D ones in projection, against points
// computed independently (mpmath).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "ed/selset.h"
#include "host_fixture.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

// The shared geometry: a line from (0, 0) to (100, 0); a clothoid of parameter 100 from there,
// straight at its start, turning right to radius 100 at its end E; an arc of radius 100 going
// on clockwise by 0.6 rad to F, drawn about a normal pointing down; a line of 80 on to G.
const char* const kGeometrie = R"PY(import math, mpmath
mpmath.mp.dps = 30
A = 100.0
R = 100.0
ECHELLE = A * mpmath.sqrt(mpmath.pi)
def clothoide_mp(s):
    t = s / ECHELLE
    return 100 + ECHELLE * mpmath.fresnelc(t), -ECHELLE * mpmath.fresnels(t)
def clothoide(s):
    x, y = clothoide_mp(s)
    return float(x), float(y)
E = clothoide(100)
aE = -100 * 100 / (2 * A * A)
centre = (E[0] + R * math.sin(aE), E[1] - R * math.cos(aE))
sommet_x = E[0] - E[1] / math.tan(aE)
SWEEP = 0.6
thetaE = math.atan2(E[1] - centre[1], E[0] - centre[0])
thetaF = thetaE - SWEEP
F = (centre[0] + R * math.cos(thetaF), centre[1] + R * math.sin(thetaF))
aF = aE - SWEEP
G = (F[0] + 80 * math.cos(aF), F[1] + 80 * math.sin(aF))
def proche(p, q, tol):
    return math.hypot(p[0] - q[0], p[1] - q[1]) <= tol
)PY";

// The drawing, and the crossings expected with the curves of layers RESEAU (index 0) and
// RESEAU3D (index 1) in model-space order, and with all the crossing curves sorted by x.
const char* const kFabrique = R"PY(import ezdxf
from geometrie import *
doc = ezdxf.new('R2010')
doc.appids.new('RIZIVIDUR4')
for nom in ('AXE', 'RESEAU', 'RESEAU3D', 'AUTRE'):
    doc.layers.new(nom)
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'AXE'})
pl = msp.add_lwpolyline([clothoide(100 * i / 200) for i in range(201)], dxfattribs={'layer': 'AXE'})
pl.set_xdata('RIZIVIDUR4', [(1071, 123411412), (1011, (100, 0, 0)), (1011, (E[0], E[1], 0)),
                            (1011, (sommet_x, 0, 0)), (1011, (100, 0, 0)), (1011, (centre[0], centre[1], 0))])
# About the normal pointing down the x axis is -x and angles turn the other way.
debut = math.degrees(math.pi - thetaE)
arc = msp.add_arc((-centre[0], centre[1]), R, debut, debut + math.degrees(SWEEP),
                  dxfattribs={'layer': 'AXE', 'extrusion': (0, 0, -1)})
for p, q in ((arc.start_point, E), (arc.end_point, F)):
    assert proche(p, q, 1e-9), (p, q)
msp.add_line(F, G, dxfattribs={'layer': 'AXE'})

def ecart_cercle(s):
    x, y = clothoide_mp(s)
    return (x - 150) ** 2 + y ** 2 - 900
croisements = [(50.0, 0.0, 0)]
for a, b in ((0, 50), (50, 100)):
    croisements.append(clothoide(mpmath.findroot(ecart_cercle, (a, b), solver='bisect', tol=1e-25)) + (0,))
croisements.append((100.0, 0.0, 0))
r = (math.cos(thetaE - 0.3), math.sin(thetaE - 0.3))
u = (math.cos(aF), math.sin(aF))
M = (F[0] + 40 * u[0], F[1] + 40 * u[1])
n = (-u[1], u[0])
croisements += [(centre[0] + R * r[0], centre[1] + R * r[1], 1), (M[0], M[1], 1)]
msp.add_line((50, -10), (50, 10), dxfattribs={'layer': 'RESEAU'})
msp.add_circle((150, 0), 30, dxfattribs={'layer': 'RESEAU'})
msp.add_line((100, -5), (100, 5), dxfattribs={'layer': 'RESEAU'})  # through the first joint
msp.add_text('texte', dxfattribs={'layer': 'RESEAU', 'height': 2}).set_placement((60, -1))
msp.add_polyline3d([(centre[0] + 90 * r[0], centre[1] + 90 * r[1], 10),
                    (centre[0] + 110 * r[0], centre[1] + 110 * r[1], 40)], dxfattribs={'layer': 'RESEAU3D'})
msp.add_polyline3d([(M[0] + 20 * n[0], M[1] + 20 * n[1], 5), (M[0] - 20 * n[0], M[1] - 20 * n[1], 25)],
                   dxfattribs={'layer': 'RESEAU3D'})
msp.add_line((30, -5), (30, 5), dxfattribs={'layer': 'AUTRE'})
doc.saveas('axe.dxf')
with open('calques.txt', 'w') as f:
    for x, y, i in croisements:
        f.write('%.17g %.17g %d\n' % (x, y, i))
with open('selection.txt', 'w') as f:
    for x, y, i in sorted(croisements + [(30.0, 0.0, 2)]):
        f.write('%.17g %.17g 0\n' % (x, y))
)PY";

// The alignment drawn into the reopened drawing: the same line, arc and lines, the clothoid's
// polyline through points of the curve, in one group, the record still on layer "0".
const char* const kVerification = R"PY(import bisect, ezdxf
from geometrie import *
doc = ezdxf.readfile('dessine.dxf')
audit = doc.audit()
assert not audit.has_errors, [str(e) for e in audit.errors]
axe = [e for e in doc.modelspace() if e.dxf.layer == 'Axe en plan']
assert sorted(e.dxftype() for e in axe) == ['ARC', 'LINE', 'LINE', 'LWPOLYLINE'], [e.dxftype() for e in axe]
assert doc.layers.get('Axe en plan').color == 7
lignes = sorted([tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]] for e in axe if e.dxftype() == 'LINE')
assert proche(lignes[0][0], (0, 0), 1e-12) and proche(lignes[0][1], (100, 0), 1e-12), lignes[0]
assert proche(lignes[1][0], F, 1e-9) and proche(lignes[1][1], G, 1e-9), lignes[1]
[arc] = [e for e in axe if e.dxftype() == 'ARC']
assert tuple(arc.dxf.extrusion) == (0, 0, 1)
assert proche(arc.dxf.center, centre, 1e-9) and abs(arc.dxf.radius - R) < 1e-9
assert proche(arc.start_point, F, 1e-9) and proche(arc.end_point, E, 1e-9)
[pl] = [e for e in axe if e.dxftype() == 'LWPOLYLINE']
points = [(v[0], v[1]) for c, v in pl.get_xdata('RIZIVIDUR4') if c == 1011]
attendus = [(100, 0), E, (sommet_x, 0), (100, 0), centre]
assert all(proche(p, q, 1e-6) for p, q in zip(points[:5], attendus)), points[:5]
sommets = [tuple(p) for p in pl.get_points('xy')]
assert proche(sommets[0], (100, 0), 1e-9) and proche(sommets[-1], E, 1e-9)
# The vertices lie on the curve and the chords within 0.001 of it (a polyline of 4000 chords
# of the curve stands for it within 1e-6).
dense = [clothoide(100 * i / 4000) for i in range(4001)]
xs = [p[0] for p in dense]
def ecart(p):
    i = min(max(bisect.bisect(xs, p[0]), 1), 4000)
    best = 1e9
    for j in range(max(i - 3, 0), min(i + 3, 4000)):
        a, b = dense[j], dense[j + 1]
        ab = (b[0] - a[0], b[1] - a[1])
        t = max(0, min(1, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / (ab[0] ** 2 + ab[1] ** 2)))
        best = min(best, math.hypot(p[0] - a[0] - t * ab[0], p[1] - a[1] - t * ab[1]))
    return best
assert len(sommets) > 10, len(sommets)
assert max(ecart(p) for p in sommets) < 2e-6
assert max(ecart(((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)) for p, q in zip(sommets, sommets[1:])) < 0.001 + 2e-6
groupes = [g for _, g in doc.groups]
assert [len(g) for g in groupes] == [4], [len(g) for g in groupes]
assert set(e.dxf.handle for e in groupes[0]) == set(e.dxf.handle for e in axe)
enregistrement = doc.layers.get('0').get_extension_dict()['AXE_ESSAI']
assert list(enregistrement.tags)[0] == (90, 4), list(enregistrement.tags)[:3]
print('ok')
)PY";

struct croisement {
  AcGePoint2d P;
  int calque = 0;
};

class AlignementDxf : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dossier = std::filesystem::path(ZR_BINARY_DIR) / "alignements" / info->name();
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    ecrire("geometrie.py", kGeometrie);
    ecrire("fabrique.py", kFabrique);
    ASSERT_EQ(python("fabrique.py"), "");
    ASSERT_NE(host.openDrawing(chemin("axe.dxf")), nullptr);
  }
  std::string chemin(const char* nom) const { return (dossier / nom).string(); }
  void ecrire(const char* nom, const char* texte) { std::ofstream(dossier / nom) << texte; }
  // Runs a script of the folder there: "" when it succeeds, else its output.
  std::string python(const char* script) {
    const char* p = std::getenv("ZR_PYTHON");
    const std::string commande = "cd " + dossier.string() + " && " + (p != nullptr ? p : "/usr/bin/python3") + " " +
                                 script + " > " + script + ".log 2>&1";
    const int statut = std::system(commande.c_str());
    std::ifstream journal(dossier / (std::string(script) + ".log"));
    std::stringstream sortie;
    sortie << journal.rdbuf();
    return statut == 0 ? std::string() : "python: " + sortie.str();
  }
  std::vector<croisement> lireCroisements(const char* nom) {
    std::vector<croisement> v;
    std::ifstream f(dossier / nom);
    croisement c;
    while (f >> c.P.x >> c.P.y >> c.calque) v.push_back(c);
    return v;
  }
  // The entities of model space on a layer, in their order.
  std::vector<AcDbObjectId> surCalque(const char* calque) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, host.database()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> tous = ms->entityIds();
    ms->close();
    for (AcDbObjectId id : tous) {
      AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
      if (e.openStatus() == Acad::eOk && std::string(e->layer()) == calque) ids.push_back(id);
    }
    return ids;
  }
  int ajouter(axeEnPlan& axe, AcDbObjectId id) {
    ads_name n;
    acdbGetAdsName(n, id);
    return axe.ajouterDepuisEntite(n);
  }
  // The alignment of the AXE layer, picked out of order: the arc, the first line (touching
  // nothing yet), the clothoid before the arc, the line before it, the last line after.
  axeEnPlan alignementDuDessin() {
    const std::vector<AcDbObjectId> ids = surCalque("AXE");
    EXPECT_EQ(ids.size(), 4u);
    axeEnPlan axe;
    if (ids.size() != 4) return axe;
    EXPECT_EQ(ajouter(axe, ids[2]), 1);
    EXPECT_EQ(ajouter(axe, ids[0]), 0);
    EXPECT_EQ(ajouter(axe, ids[1]), 1);
    EXPECT_EQ(ajouter(axe, ids[0]), 1);
    EXPECT_EQ(ajouter(axe, ids[3]), 1);
    return axe;
  }

  zr::test::HostSession host;
  std::filesystem::path dossier;
};

TEST_F(AlignementDxf, BuiltStoredReopenedAndDrawnBack) {
  const axeEnPlan axe = alignementDuDessin();
  ASSERT_EQ(axe.nbElements(), 4);
  const int genres[] = {ELEM_DROITE, ELEM_CLOTHOIDE, ELEM_ARC, ELEM_DROITE};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(axe.getElement(i)->getType(), genres[i]) << i;
  EXPECT_LT(axe.getElement(2)->getBulge(), 0.0);  // clockwise, as the arc about its normal down
  EXPECT_NEAR(axe.longueur(), 100 + 100 + 60 + 80, 1e-9);
  struct station {
    double pk, direction;
  };
  // The tangent turns right along the clothoid (s^2 / 2A^2) and the arc, and holds at joints.
  for (const station s : {station{50, 0}, station{150, -0.125}, station{200, -0.5}, station{230, -0.8}, station{300, -1.1}}) {
    AcGePoint3d P;
    double direction = 0;
    ASSERT_EQ(axe.pointEtAngleAPk(s.pk, P, direction), 1);
    EXPECT_NEAR(ecartAngle(direction, s.direction), 0.0, 1e-9) << s.pk;
  }
  AcGePoint3d fin;
  ASSERT_EQ(axe.pointAPk(axe.longueur(), fin), 1);

  // Stored on layer "0", saved, reopened.
  AcDbObjectId zero;
  ASSERT_EQ(getOrCreateLayer("0", &zero, 7), Acad::eOk);
  CResbuf rb;
  ASSERT_EQ(axe.SaveToXrecord(rb), 1);
  ASSERT_EQ(saveXrecordInExtDict(zero, "AXE_ESSAI", rb.rewind()), Acad::eOk);
  ASSERT_EQ(host.database()->saveAs(chemin("enregistre.dxf").c_str()), Acad::eOk);
  ASSERT_NE(host.openDrawing(chemin("enregistre.dxf")), nullptr);
  ASSERT_EQ(getOrCreateLayer("0", &zero, 7), Acad::eOk);
  CResbuf relu;
  relu.attach(loadXrecordFromExtDict(zero, "AXE_ESSAI"));
  relu.rewind();
  axeEnPlan lu;
  ASSERT_EQ(lu.LoadFromXrecord(relu), 1);
  ASSERT_EQ(lu.nbElements(), 4);
  for (double s = 0; s <= axe.longueur(); s += 7.5) {
    AcGePoint3d a, b;
    ASSERT_EQ(axe.pointAPk(s, a), 1);
    ASSERT_EQ(lu.pointAPk(s, b), 1);
    EXPECT_LE(a.distanceTo(b), 1e-12) << s;
  }
  ASSERT_EQ(lu.dessiner(), 1);
  ASSERT_EQ(host.database()->saveAs(chemin("dessine.dxf").c_str()), Acad::eOk);
  ecrire("verifie.py", kVerification);
  EXPECT_EQ(python("verifie.py"), "");
}

TEST_F(AlignementDxf, CrossingsWithTheDrawingsCurves) {
  const axeEnPlan axe = alignementDuDessin();
  ASSERT_EQ(axe.nbElements(), 4);
  AcDbObjectIdArray calques;
  calques.append(host.database()->layerId("RESEAU"));
  calques.append(host.database()->layerId("RESEAU3D"));
  AcGePoint2dArray points;
  AcArray<int> indices;
  const int n = axe.intersecterCalques(calques, points, indices);
  ASSERT_EQ(n, points.length());
  ASSERT_EQ(indices.length(), n);
  // Each expected crossing is found, on its layer, in model-space order; the line through the
  // first joint may come once per element it meets.
  const std::vector<croisement> attendus = lireCroisements("calques.txt");
  ASSERT_EQ(attendus.size(), 6u);
  size_t k = 0;
  for (int i = 0; i < n; ++i) {
    if (k > 0 && points[i].distanceTo(attendus[k - 1].P) < 1e-9 && attendus[k - 1].P == AcGePoint2d(100, 0)) continue;
    ASSERT_LT(k, attendus.size()) << i;
    EXPECT_LE(points[i].distanceTo(attendus[k].P), 1e-4) << i;
    EXPECT_EQ(indices[i], attendus[k].calque) << i;
    ++k;
  }
  EXPECT_EQ(k, attendus.size());

  // Nothing for no layer, nor for an empty alignment.
  EXPECT_EQ(axe.intersecterCalques(AcDbObjectIdArray(), points, indices), 0);
  EXPECT_EQ(points.length(), 0);
  EXPECT_EQ(axeEnPlan().intersecterCalques(calques, points, indices), 0);

  // A selection of every crossing curve, the text and the other layer's line among them: the
  // crossings sorted by x, the one at the joint once.
  ads_name selection = {0, 0};
  for (const char* calque : {"RESEAU", "RESEAU3D", "AUTRE"}) {
    for (AcDbObjectId id : surCalque(calque)) {
      ads_name e;
      acdbGetAdsName(e, id);
      if (selection[0] == 0) {
        ASSERT_EQ(acedSSAdd(e, nullptr, selection), RTNORM);
      } else {
        ASSERT_EQ(acedSSAdd(e, selection, selection), RTNORM);
      }
    }
  }
  const std::vector<croisement> tries = lireCroisements("selection.txt");
  ASSERT_EQ(tries.size(), 7u);
  ASSERT_EQ(axe.intersecterSelection(selection, points), 7);
  for (int i = 0; i < 7; ++i) EXPECT_LE(points[i].distanceTo(tries[i].P), 1e-4) << i;
  acedSSFree(selection);

  // A selection of the text alone crosses nothing.
  ads_name texte = {0, 0};
  for (AcDbObjectId id : surCalque("RESEAU")) {
    AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
    if (t.openStatus() != Acad::eOk) continue;
    ads_name e;
    acdbGetAdsName(e, id);
    ASSERT_EQ(acedSSAdd(e, nullptr, texte), RTNORM);
  }
  EXPECT_EQ(axe.intersecterSelection(texte, points), 0);
  acedSSFree(texte);
}

TEST(ComparerPointsXY, ByXThenByYWithinTolerance) {
  struct cas {
    AcGePoint2d a, b;
    int attendu;
  };
  const cas liste[] = {
      {{10.000000001, 3}, {10.0, 5}, -1},  // x within 1e-8: by y
      {{10.000000001, 5}, {10.0, 3}, 1},
      {{10.00000002, 3}, {10.0, 5}, 1},  // x apart: by x
      {{1, 2}, {1 + 5e-9, 2 - 5e-9}, 0},
  };
  for (const cas& c : liste) {
    EXPECT_EQ(comparerPointsXY(c.a, c.b), c.attendu) << c.a.x << " " << c.b.x;
    EXPECT_EQ(comparerPointsXY(c.b, c.a), -c.attendu);
  }
}

}  // namespace
