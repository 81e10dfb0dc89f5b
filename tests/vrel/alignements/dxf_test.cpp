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
#include "axeEnPlanDessin.h"
#include "axeEnPlanIntersections.h"
#include "dessinUtil.h"
#include "ed/selset.h"
#include "host_fixture.h"
#include "outils_alignements.h"
#include "verifications.h"

using namespace test_alignements;

namespace {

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
    ASSERT_EQ(python("alignements_fabrique.py"), "");
    ASSERT_NE(host.openDrawing(chemin("axe.dxf")), nullptr);
  }
  std::string chemin(const char* nom) const { return (dossier / nom).string(); }
  // Runs a reference script in the folder: "" when it succeeds, else its output.
  std::string python(const char* script) {
    const std::string commande =
        "cd " + dossier.string() + " && " + zr::test::commandeVerification(script) + " > " + script + ".log 2>&1";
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
    return ajouterDepuisEntite(axe, n);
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
  ASSERT_EQ(dessinerAxe(lu), 1);
  ASSERT_EQ(host.database()->saveAs(chemin("dessine.dxf").c_str()), Acad::eOk);
  EXPECT_EQ(python("alignements_verification.py"), "");
}

TEST_F(AlignementDxf, CrossingsWithTheDrawingsCurves) {
  const axeEnPlan axe = alignementDuDessin();
  ASSERT_EQ(axe.nbElements(), 4);
  AcDbObjectIdArray calques;
  calques.append(host.database()->layerId("RESEAU"));
  calques.append(host.database()->layerId("RESEAU3D"));
  AcGePoint2dArray points;
  AcArray<int> indices;
  const int n = intersecterCalques(axe, calques, points, indices);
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
  EXPECT_EQ(intersecterCalques(axe, AcDbObjectIdArray(), points, indices), 0);
  EXPECT_EQ(points.length(), 0);
  EXPECT_EQ(intersecterCalques(axeEnPlan(), calques, points, indices), 0);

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
  ASSERT_EQ(intersecterSelection(axe, selection, points), 7);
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
  EXPECT_EQ(intersecterSelection(axe, texte, points), 0);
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
