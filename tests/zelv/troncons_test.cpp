// Elements across the reference-level stretches: a picked curve trimmed to the profile and carried
// into the frame of each stretch it crosses; the disciplines' curves and static elements moved
// after a stretch start was added, and left alone by changes that change nothing.
#include "descripteurPlong.h"
#include "elementsStatiques.h"
#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

std::pair<AcGePoint3d, AcGePoint3d> extremites(AcDbObjectId id) {
  AcDbCurve* c = nullptr;
  std::pair<AcGePoint3d, AcGePoint3d> r;
  if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) return r;
  c->getStartPoint(r.first);
  c->getEndPoint(r.second);
  c->close();
  return r;
}

// Stretches starting at 0 and 100 (levels 50 and 60), ECHV 10: a line from x' = 80 to 120 drawn
// in the frame of the first stretch, picked at x' = 90, keeps the piece up to 100 and moves the
// piece after 100 by -100; a line starting 5 before the profile loses those 5 units.
TEST_F(Zelv, PickedCurvesCarriedIntoTheirStretches) {
  const AcDbObjectId profil = profilType();
  const AcDbObjectId l = ligne(1080, 550, 1120, 550);
  marquerElementDuProjet(l);
  const AcDbObjectId avant = ligne(995, 550, 1020, 550);
  host.answers({"1090,550", "1010,550", ""});
  EXPECT_EQ(lisp("(pl_repspc " + e(profil) + ")"), "nil");
  EXPECT_EQ(host.pendingAnswers(), 0u);
  auto [a, b] = extremites(l);
  EXPECT_TRUE(a.isEqualTo(AcGePoint3d(1080, 550, 0)));
  EXPECT_TRUE(b.isEqualTo(AcGePoint3d(1100, 550, 0)));
  EXPECT_TRUE(estElementDuProjet(l));  // the kept piece is still the curve
  bool deplace = false;
  for (AcDbObjectId id : entites("LINE")) {
    auto [p, q] = extremites(id);
    deplace |= p.isEqualTo(AcGePoint3d(1100, 450, 0)) && q.isEqualTo(AcGePoint3d(1120, 450, 0));
  }
  EXPECT_TRUE(deplace);
  auto [c, d] = extremites(avant);
  EXPECT_TRUE(c.isEqualTo(AcGePoint3d(1000, 550, 0)));
  EXPECT_TRUE(d.isEqualTo(AcGePoint3d(1020, 550, 0)));
}

class Changements : public Zelv {
 protected:
  // Stretches starting at 0, 100 and 150 with levels 50, 60 and 62 (a start just added at 150 with
  // a level 2 above the stretch before it), the TN group holding the project curves.
  void SetUp() override {
    Zelv::SetUp();
    const AcDbObjectId c3 = planComparaison(100, 62, "");
    const AcDbObjectId c2 = planComparaison(50, 60, handle(c3));
    const AcDbObjectId c1 = planComparaison(100, 50, handle(c2));
    tn = ligne(0, -60, 1, -60);
    profil = blocProfil(acutBuildList(1000, "PRPC", 1005, handle(c1).c_str(), 1000, "HTN", 1005, handle(tn).c_str(), 0),
                        acutBuildList(1040, 0.0, 1040, 55.0, 1040, 250.0, 1040, 55.0, 0));
    avantPrecedent = ligne(1010, 600, 1090, 600);
    surLeDebut = ligne(1150, 600, 1170, 600);
    apres = ligne(1160, 600, 1190, 600);
    aCheval = ligne(1140, 600, 1170, 600);
    AcDbObjectIdArray ids;
    for (AcDbObjectId id : {avantPrecedent, surLeDebut, apres, aCheval}) ids.append(id);
    descripteurPlong::ecrireElemsProjet(tn, ids);
  }
  double y(AcDbObjectId id) { return extremites(id).first.y; }

  AcDbObjectId profil, avantPrecedent, surLeDebut, apres, aCheval;
};

TEST_F(Changements, AddedStartMovesTheCurvesAfterItAndCutsTheOneAcross) {
  EXPECT_EQ(lisp("(pl_chg_pc " + e(profil) + " \"A\" 1150 62 0)"), "nil");
  EXPECT_EQ(y(avantPrecedent), 600.0);
  EXPECT_EQ(y(surLeDebut), 580.0);
  EXPECT_EQ(y(apres), 580.0);
  // The curve across the start keeps its part before it; its part after it is a new curve, moved
  // and listed with the project curves.
  auto [a, b] = extremites(aCheval);
  EXPECT_TRUE(a.isEqualTo(AcGePoint3d(1140, 600, 0)));
  EXPECT_TRUE(b.isEqualTo(AcGePoint3d(1150, 600, 0)));
  AcDbObjectIdArray ids;
  descripteurPlong::lireElemsProjet(tn, ids);
  ASSERT_EQ(ids.length(), 5);
  auto [c, d] = extremites(ids[4]);
  EXPECT_TRUE(c.isEqualTo(AcGePoint3d(1150, 580, 0)));
  EXPECT_TRUE(d.isEqualTo(AcGePoint3d(1170, 580, 0)));
}

TEST_F(Changements, ChangesThatChangeNothing) {
  for (const char* appel : {" \"M\" 1150 62 62)", " \"S\" 1000 50 50)", " \"a\" 1150 62 0)", " \"A\" 1150 62)",
                            " \"A\" 1e30 62 0)"}) {
    EXPECT_EQ(lisp("(pl_chg_pc " + e(profil) + appel), "nil") << appel;
    for (AcDbObjectId id : {avantPrecedent, surLeDebut, apres, aCheval}) EXPECT_EQ(y(id), 600.0) << appel;
  }
  EXPECT_EQ(entites("LINE").size(), 8u);  // nothing cut
}

// A level changed from 62 to 61: the curves of that stretch move down by 10; a static element in
// it moves its duplicates.
TEST_F(Changements, ModifiedLevelMovesItsStretch) {
  const AcDbObjectId marque = ligne(1175, 620, 1180, 620);
  listeElementsStatiques l;
  l.trouverOuCreer(175, 0.001)->doublons.append(marque);
  l.sauverDansObjet(tn);
  EXPECT_EQ(lisp("(pl_chg_pc " + e(profil) + " \"M\" 1150 62 61)"), "nil");
  EXPECT_EQ(y(avantPrecedent), 600.0);
  EXPECT_EQ(y(surLeDebut), 610.0);
  EXPECT_EQ(y(apres), 610.0);
  EXPECT_EQ(y(aCheval), 600.0);
  EXPECT_EQ(y(marque), 630.0);
}

}  // namespace
