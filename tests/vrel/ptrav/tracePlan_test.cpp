// The plan drawing of the assigned cross sections: the ends of the alignment covered by the end
// items' types, the number of polylines following the number of points of a layer, the road
// edges kept and their widths interpolated along a curve; in the drawing, one drawing per profile
// and the assignment left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Donnees/donneesDessin.h"
#include "db/dbgroup.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Ptrav/calcul/tracePlan.h"
#include "Profil/profilTravailDessin.h"
#include "Ptrav/profilPtravDessin.h"

namespace {

// A type of the model whose layer 0 is the chain through the offsets xs (heights 0).
ptravType* type(modelePtravType& modele, const std::vector<double>& xs) {
  ptravType* t = modele.nouveauType();
  for (size_t i = 1; i < xs.size(); ++i) {
    segmentTypePtrav s;
    s.segment = segment2d(xs[i - 1], 0.0, xs[i], 0.0, 2);
    t->pts[0]->Add(s);
  }
  modele.ajouterType(t);
  return t;
}

struct Modele {
  Modele() { modele.ajouterCouche("Chaussee", nullptr); }
  modelePtravType modele{0};
};

// The polylines' ends as (x, y) pairs, in order.
std::vector<std::pair<AcGePoint2d, AcGePoint2d>> extremites(const tracePlanCalcule& t) {
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> e;
  for (const polylignePlan& p : t.polylignes) e.emplace_back(p.sommets.front(), p.sommets.back());
  return e;
}

TEST(TracePlan, ASingleItemCoversTheWholeAxis) {
  Modele m;
  const ptravType* t = type(m.modele, {-3.0, 0.0, 2.0});
  axeEnPlan trace;
  trace.ajouterElement(0, 0, 100, 0, 0);
  affectationsPtrav a;
  a.affecter(10.0, m.modele.id, t->id);
  const tracePlanCalcule r = calculerTracePlanStandard(trace, a, m.modele);
  ASSERT_EQ(r.calques.size(), 1u);
  EXPECT_EQ(r.calques[0].nom, "Trace_En_Plan_Chaussee");
  EXPECT_EQ(r.calques[0].couleur, 1);
  // Heading east, the right is -y: offsets -3, 0, 2 lie at y = 3, 0, -2 from 0 to 100.
  const auto e = extremites(r);
  ASSERT_EQ(e.size(), 3u);
  const double y[] = {3.0, 0.0, -2.0};
  for (size_t k = 0; k < e.size(); ++k) {
    EXPECT_NEAR(e[k].first.x, 0.0, 1e-9) << k;
    EXPECT_NEAR(e[k].second.x, 100.0, 1e-9) << k;
    EXPECT_NEAR(e[k].first.y, y[k], 1e-9) << k;
    EXPECT_NEAR(e[k].second.y, y[k], 1e-9) << k;
  }
  // The ends were never added to the assignment.
  ASSERT_EQ(a.nbAffect(), 1);
  EXPECT_EQ(a.getAt(0)->getPk(), 10.0);
}

TEST(TracePlan, ThePolylinesFollowTheNumberOfPointsOfTheLayer) {
  // A (3 segments) from 0, again A at 40, then B (5 segments) from 70: 4 polylines over [0, 40]
  // (H = 3), then 6 over [40, 100] (H = 5, the transition and B's stretch share them).
  Modele m;
  const ptravType* a3 = type(m.modele, {-6, -4, 4, 6});
  const ptravType* b5 = type(m.modele, {-10, -7, -3, 3, 7, 10});
  axeEnPlan trace;
  trace.ajouterElement(0, 0, 100, 0, 0);
  affectationsPtrav a;
  a.affecter(0.0, m.modele.id, a3->id);
  a.affecter(40.0, m.modele.id, a3->id);
  a.affecter(70.0, m.modele.id, b5->id);
  const tracePlanCalcule r = calculerTracePlanStandard(trace, a, m.modele);
  const auto e = extremites(r);
  ASSERT_EQ(e.size(), 10u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(e[k].first.x, 0.0, 1e-9);
    EXPECT_NEAR(e[k].second.x, 40.0, 1e-9);
  }
  // At 40 polyline k starts at A's point floor(3k / 5) (the last one at A's end), at 70 it is at
  // B's point k; then it runs straight to 100.
  const double depart[] = {-6, -6, -4, -4, 4, 6};
  const double arrivee[] = {-10, -7, -3, 3, 7, 10};
  for (size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const polylignePlan& p = r.polylignes[4 + k];
    ASSERT_EQ(p.sommets.size(), 3u);
    EXPECT_NEAR(p.sommets[0].x, 40.0, 1e-9);
    EXPECT_NEAR(p.sommets[0].y, -depart[k], 1e-9);
    EXPECT_NEAR(p.sommets[1].x, 70.0, 1e-9);
    EXPECT_NEAR(p.sommets[1].y, -arrivee[k], 1e-9);
    EXPECT_NEAR(p.sommets[2].x, 100.0, 1e-9);
  }
  // A type missing from the model takes its neighbour's place; an empty model draws nothing.
  a.affecter(90.0, m.modele.id, identifiant(-77));
  EXPECT_EQ(calculerTracePlanStandard(trace, a, m.modele).polylignes.size(), 10u);
  modelePtravType vide(0);
  EXPECT_TRUE(calculerTracePlanStandard(trace, a, vide).polylignes.empty());
}

// Offset of a point from an arc of centre (0, 0) and radius R turning left from (R, 0), and its
// station along the arc.
struct SurArc {
  double decalage, station;
};
SurArc surArc(const AcGePoint2d& p, double R) {
  return {std::hypot(p.x, p.y) - R, R * std::atan2(p.y, p.x)};
}

TEST(TracePlan, RoadEdgesAreInterpolatedAlongACurve) {
  // An arc of radius 85 turning left, 100 long (sampled every 2.5 within the chord error); the
  // left carriageway 4.5 wide at 0, 6.0 at 50.
  const double R = 85.0, angle = 100.0 / R;
  axeEnPlan trace;
  trace.ajouterElement(R, 0, R * std::cos(angle), R * std::sin(angle), std::tan(angle / 4.0));
  ASSERT_NEAR(trace.longueur(), 100.0, 1e-9);
  CArray<paramsPtravRoute> sets;
  paramsPtravRoute debut, milieu;
  milieu.voieGauche.largeur = 6.0;
  sets.Add(debut);
  sets.Add(milieu);
  affectationsPtrav a;
  a.affecter(0.0, identifiant(kIdModeleRoutes), identifiant(debut.getId()));
  a.affecter(50.0, identifiant(kIdModeleRoutes), identifiant(milieu.getId()));
  const tracePlanCalcule r = calculerTracePlanVoirie(trace, a, sets);
  ASSERT_EQ(r.calques.size(), 1u);
  EXPECT_EQ(r.calques[0].nom, "Trace_En_Plan_Voirie");
  EXPECT_EQ(r.calques[0].couleur, 7);
  // No culvert, no reserve, no widening: the carriageway edges and the shoulders, 2 4 7 9.
  ASSERT_EQ(r.polylignes.size(), 4u);
  const polylignePlan& gauche = r.polylignes[0];
  ASSERT_GT(gauche.sommets.size(), 10u);
  bool a25 = false;
  for (const AcGePoint2d& p : gauche.sommets) {
    // The left of a left turn is towards the centre.
    const SurArc s = surArc(p, R);
    const double attendu = s.station <= 50.0 ? 4.5 + 1.5 * s.station / 50.0 : 6.0;
    EXPECT_NEAR(-s.decalage, attendu, 1e-9) << s.station;
    a25 = a25 || std::fabs(s.station - 25.0) < 1e-6;
  }
  EXPECT_TRUE(a25) << "a sample station at 25";
  // The right carriageway edge stays at 4.5, the shoulder 1.25 further.
  for (const AcGePoint2d& p : r.polylignes[2].sommets) EXPECT_NEAR(surArc(p, R).decalage, 4.5, 1e-9);
  for (const AcGePoint2d& p : r.polylignes[3].sommets) EXPECT_NEAR(surArc(p, R).decalage, 5.75, 1e-9);

  // A culvert and a reserve in one set bring lines 0, 1, 5, 6; a stretch whose set is missing
  // draws nothing.
  sets[1].diametreBuse = 0.8;
  sets[1].tpcLargeurGauche = 1.0;
  sets[1].tpcLargeurDroite = 1.0;
  EXPECT_EQ(calculerTracePlanVoirie(trace, a, sets).polylignes.size(), 8u);
  a.affecter(50.0, identifiant(kIdModeleRoutes), identifiant(-5));
  EXPECT_TRUE(calculerTracePlanVoirie(trace, a, sets).polylignes.empty());
}

class TracePlanDessin : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    modele = new modelePtravType(0);
    modele->ajouterCouche("Chaussee", nullptr);
    table.ajouterModele(modele);
    donneesCourantes.typesPtrav = &table;
  }
  void TearDown() override { donneesCourantes = donneesModule(); }
  // The handles of the group's entities.
  std::vector<AcDbObjectId> membres(const profilTravail& profil) {
    AcDbObjectIdArray ids;
    const std::string nom = "ZUREREV-GROUP-TPLAN-" + std::to_string(profil.getId().getValue());
    if (AcDbGroup* g = openGroupByName(nom.c_str(), AcDb::kForRead)) {
      g->allEntityIds(ids);
      g->close();
    }
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
  }
  zr::test::HostSession host;
  tableModelesPtravType table;
  modelePtravType* modele = nullptr;  // the table's
};

TEST_F(TracePlanDessin, DrawingAgainReplacesTheDrawing) {
  const ptravType* t = type(*modele, {-3.0, 3.0});
  profilTravail profil("P", PROFIL_STANDARD);
  profil.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  etudeModifiable(profil)->modifierAffectations().affecter(10.0, modele->id, t->id);
  dessinerTracePlan(profil);
  const std::vector<AcDbObjectId> premiers = membres(profil);
  ASSERT_EQ(premiers.size(), 2u);
  dessinerTracePlan(profil);
  const std::vector<AcDbObjectId> seconds = membres(profil);
  ASSERT_EQ(seconds.size(), 2u);
  for (const AcDbObjectId& id : premiers) EXPECT_TRUE(id.isErased());
  {
    AcDbObjectPointer<AcDbPolyline> p(seconds[0], AcDb::kForRead);
    ASSERT_EQ(p.openStatus(), Acad::eOk);
    EXPECT_STREQ(p->layer(), "Trace_En_Plan_Chaussee");
  }
  ASSERT_EQ(etude(profil).getAffectations().nbAffect(), 1);
  EXPECT_EQ(etude(profil).getAffectations().getAt(0)->getPk(), 10.0);

  // Without items the drawing goes and nothing takes its place.
  etudeModifiable(profil)->modifierAffectations().vider();
  dessinerTracePlan(profil);
  EXPECT_TRUE(membres(profil).empty());
  for (const AcDbObjectId& id : seconds) EXPECT_TRUE(id.isErased());
}

}  // namespace
