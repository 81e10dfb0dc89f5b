// The drawn profile's descriptor read from blocks of a drawing: keys without regard to case,
// group handles matched over the shorter length, the comparison-plane chain (lookups at and past
// the boundaries, a chain looping on itself), the value pairs and their interpolation, the groups
// by name, the project-element flag.
#include <cmath>
#include <functional>
#include <string>

#include "descripteurPlong.h"
#include "idDessinHote.h"
#include "outils_lienprofil.h"
#include "utilitairesCourbes.h"

using namespace test_lienprofil;

namespace {

// Each test gets a fresh drawing, which plan, suivantDe and blocProfil fill with entities carrying
// ZELV_DATA xdata.
class Descripteur : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(host.newDrawing(), nullptr); }

  // An entity of the comparison-plane chain: DISTANCE, PC, and NEXT-PC when `suivant` is set.
  AcDbObjectId plan(double distance, double pc, const std::string& suivant = "") {
    const AcDbObjectId id = ligne(0, 0, 1, 1);
    resbuf* x = acutBuildList(1001, "ZELV_DATA", 1000, "DISTANCE", 1040, distance, 1000, "PC", 1040, pc, 0);
    // Four rbnext steps from the 1001 node reach the PC value (name, DISTANCE, distance, PC,
    // value), and the NEXT-PC pair is hung after it.
    if (!suivant.empty()) x->rbnext->rbnext->rbnext->rbnext->rbnext = acutBuildList(1000, "NEXT-PC", 1005, suivant.c_str(), 0);
    donnees(id, x);
    return id;
  }
  void suivantDe(AcDbObjectId id, AcDbObjectId suivant) {
    const std::string h = handle(suivant);
    // All the xdata of id is replaced, so DISTANCE 50 and PC 95 are restated here; the callers
    // pass an entity made by plan(50, 95).
    donnees(id, acutBuildList(1001, "ZELV_DATA", 1000, "DISTANCE", 1040, 50.0, 1000, "PC", 1040, 95.0, 1000, "NEXT-PC",
                              1005, h.c_str(), 0));
  }
  // Loading must succeed, so a refused block shows up as a test failure.
  descripteurPlong lire(AcDbObjectId bloc) {
    descripteurPlong d;
    EXPECT_TRUE(d.chargerDepuisId(bloc));
    return d;
  }

  zr::test::HostSession host;
};

// Keys read without regard to case; group keys matched over the shorter of the two lengths;
// a known key with a value of the wrong type is unknown data and keeps the default.
TEST_F(Descripteur, KeysAndGroupHandles) {
  const AcDbObjectId cible = ligne(0, 0, 5, 5);
  const std::string h = handle(cible);
  struct cas {
    const char* nom;
    std::function<resbuf*()> cles;
    std::function<void(const descripteurPlong&)> verifier;
  } cas_[] = {
      {"lower-case keys", [] { return acutBuildList(1000, "echv", 1040, 20.0, 1000, "ttxt", 1070, 3, 1000, "dcumdeb", 1040, 1250.0, 1000, "id", 1071, 77, 0); },
       [](const descripteurPlong& d) {
         EXPECT_EQ(d.echelleVerticale, 20.0);
         EXPECT_EQ(d.hauteurTexte, 3.0);
         EXPECT_EQ(d.distanceDebut, 1250.0);
         EXPECT_EQ(d.id.getValue(), 77);
         EXPECT_EQ(d.donneesInconnues, 0);
       }},
      {"HT is HTN", [&] { return acutBuildList(1000, "HT", 1005, h.c_str(), 0); },
       [&](const descripteurPlong& d) { EXPECT_EQ(versObjectId(d.idsGroupes[kGroupeTn]), cible); }},
      {"H alone is HTN", [&] { return acutBuildList(1000, "H", 1005, h.c_str(), 0); },
       [&](const descripteurPlong& d) { EXPECT_EQ(versObjectId(d.idsGroupes[kGroupeTn]), cible); }},
      {"HTERRA with more characters", [&] { return acutBuildList(1000, "hterrassements", 1005, h.c_str(), 0); },
       [&](const descripteurPlong& d) {
         EXPECT_EQ(versObjectId(d.idsGroupes[kGroupeTerra]), cible);
         EXPECT_TRUE(d.idsGroupes[kGroupeTn].isNull());
       }},
      {"ECHV given as a string", [] { return acutBuildList(1000, "ECHV", 1000, "20", 0); },
       [](const descripteurPlong& d) {
         // A string value for ECHV keeps the default scale of 10 and counts as one piece of
         // unknown data.
         EXPECT_EQ(d.echelleVerticale, 10.0);
         EXPECT_EQ(d.donneesInconnues, 1);
       }},
      {"ECHV of zero is no scale", [] { return acutBuildList(1000, "ECHV", 1040, 0.0, 0); },
       [](const descripteurPlong& d) { EXPECT_EQ(d.echelleVerticale, 10.0); }},
      {"a group handle naming nothing", [] { return acutBuildList(1000, "HPROJ", 1005, "FFFFFF", 0); },
       [](const descripteurPlong& d) {
         AcDbObjectId g;
         EXPECT_TRUE(d.getIdGroupe("PROJET", &g));
         EXPECT_TRUE(g.isNull());
       }},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    // Each case builds its own block from its keys and checks the descriptor that is read from it.
    c.verifier(lire(blocProfil(c.cles())));
  }
}

TEST_F(Descripteur, BlockWithoutProfileDataIsRefused) {
  const AcDbObjectId nu = reference(AcGePoint3d(3, 4, 0));
  descripteurPlong d;
  // A reference with no profile data is refused, and the default scale of 10 is left as it was.
  EXPECT_FALSE(d.chargerDepuisId(nu));
  EXPECT_EQ(d.echelleVerticale, 10.0);
  EXPECT_FALSE(d.chargerDepuisId(ligne(0, 0, 1, 1)));  // not a block reference
}

// Two stretches of lengths 50 and 30, levels 95 and 100.
TEST_F(Descripteur, StretchLookupsAtAndPastTheBoundaries) {
  const AcDbObjectId second = plan(30, 100);
  // premier names second as its next entity, so the chain gives distances 0, 50, 80 and levels 95,
  // 100.
  const AcDbObjectId premier = plan(50, 95, handle(second));
  const descripteurPlong d = lire(blocProfil(acutBuildList(1000, "PRPC", 1005, handle(premier).c_str(), 0)));
  ASSERT_EQ(d.distancesPC.length(), 3);
  EXPECT_EQ(d.distancesPC[2], 80.0);
  ASSERT_EQ(d.niveauxPC.length(), 2);
  struct cas {
    double r;
    double niveauAuxBornes, niveauSimple;
  } cas_[] = {{50.0, 95, 95}, {50.000001, 95, 100}, {60.0, 100, 100}, {10.0, 95, 95}, {0.0, 95, 95}, {200.0, 100, 100}};
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.r);
    // The expected Y is (100 - level) * 10 + 500, so level 95 gives 550 and level 100 gives 500.
    EXPECT_EQ(d.altitudeVersY(c.r, 100.0), (100.0 - c.niveauAuxBornes) * 10.0 + 500.0);
    EXPECT_EQ(d.niveauSimple(c.r), c.niveauSimple);
  }
  // These abscissas are 1000 plus a distance: 10 falls in stretch 0, 60 in stretch 1, -5 is
  // clamped to 0, and 80 gives index 2, one past the last level.
  EXPECT_EQ(d.getIndiceTroncon(1000 + 10), 0);
  EXPECT_EQ(d.getIndiceTroncon(1000 + 60), 1);
  EXPECT_EQ(d.getIndiceTroncon(1000 - 5), 0);
  EXPECT_EQ(d.getIndiceTroncon(1000 + 80), 2);
  // This is the inverse of altitudeVersY: Y 550 at level 95 gives altitude 100.
  EXPECT_DOUBLE_EQ(d.yVersAltitude(550.0, 95.0), 100.0);
}

TEST_F(Descripteur, SingleChainEntityAndNoChain) {
  const AcDbObjectId seul = plan(120, 95);
  const descripteurPlong d = lire(blocProfil(acutBuildList(1000, "PRPC", 1005, handle(seul).c_str(), 0)));
  // A single entity with no NEXT-PC gives one stretch from 0 to 120.
  EXPECT_EQ(d.distancesPC.vector(), (std::vector<double>{0.0, 120.0}));
  EXPECT_EQ(d.niveauxPC.vector(), (std::vector<double>{95.0}));
  const descripteurPlong sans = lire(blocProfil(acutBuildList(1000, "ECHV", 1040, 5.0, 0)));
  EXPECT_TRUE(sans.distancesPC.isEmpty());
  EXPECT_TRUE(sans.niveauxPC.isEmpty());
  // With no chain, the index is 0 and the level is 0.0.
  EXPECT_EQ(sans.getIndiceTroncon(1050), 0);
  EXPECT_EQ(sans.niveauSimple(10), 0.0);
}

// A chain whose last entity names the first again ends there; reading twice does not append twice.
TEST_F(Descripteur, LoopingChainEndsAndRereadingStartsAfresh) {
  const AcDbObjectId a = plan(50, 95);
  const AcDbObjectId b = plan(30, 100, handle(a));
  // a and b now name each other, so reading from a visits a, then b, and stops on meeting a again.
  suivantDe(a, b);
  const AcDbObjectId bloc = blocProfil(acutBuildList(1000, "PRPC", 1005, handle(a).c_str(), 0));
  descripteurPlong d;
  ASSERT_TRUE(d.chargerDepuisId(bloc));
  // The second load replaces the arrays instead of appending, so the values are still those of a
  // single read.
  ASSERT_TRUE(d.chargerDepuisId(bloc));
  EXPECT_EQ(d.distancesPC.vector(), (std::vector<double>{0.0, 50.0, 80.0}));
  EXPECT_EQ(d.niveauxPC.vector(), (std::vector<double>{95.0, 100.0}));
}

// Pairs (0 100)(10 101)(10 103): cumulated distances 0, 10, 20; linear inside, extrapolated past
// the ends; the range is the last distance whether or not the keys held unknown data.
TEST_F(Descripteur, ValuePairsAndTheirRange) {
  const descripteurPlong d = lire(blocProfil(acutBuildList(1000, "ECHV", 1040, 10.0, 0),
                                             acutBuildList(1040, 0.0, 1040, 100.0, 1070, 10, 1040, 101.0, 1040, 10.0, 1071, 103, 0)));
  EXPECT_EQ(d.distancesValeurs.vector(), (std::vector<double>{0.0, 10.0, 20.0}));
  EXPECT_EQ(d.getLongueur(), 20.0);
  // 1015 is distance 15, halfway between 101 and 103. 1025 is distance 25, extrapolated along the
  // last slope of 0.2 to 104. 990 is distance -10, extrapolated along the first slope of 0.1 to
  // 99.
  EXPECT_DOUBLE_EQ(d.interpolerValeur(1015), 102.0);
  EXPECT_DOUBLE_EQ(d.interpolerValeur(1025), 104.0);
  EXPECT_DOUBLE_EQ(d.interpolerValeur(990), 99.0);
  double x = 0, y = 0;
  EXPECT_TRUE(d.profilVersDessin(15.0, 102.0, &x, &y));
  EXPECT_EQ(x, 1015.0);
  EXPECT_EQ(y, 500.0 + 102.0 * 10.0);  // no comparison plane: level 0
  // Distances outside 0..20 are refused.
  EXPECT_FALSE(d.profilVersDessin(20.5, 100.0, &x, &y));
  EXPECT_FALSE(d.profilVersDessin(-0.5, 100.0, &x, &y));

  const descripteurPlong un = lire(blocProfil(acutBuildList(1000, "ECHV", 1040, 10.0, 0), acutBuildList(1040, 5.0, 1040, 42.0, 0)));
  // A single pair gives its value everywhere, and no pairs give 0.
  EXPECT_EQ(un.interpolerValeur(0.0), 42.0);
  const descripteurPlong aucun = lire(blocProfil(acutBuildList(1000, "ECHV", 1040, 10.0, 0)));
  EXPECT_EQ(aucun.interpolerValeur(0.0), 0.0);
  EXPECT_EQ(aucun.getLongueur(), 0.0);
}

TEST_F(Descripteur, GroupsByNameAndInOrder) {
  AcDbObjectId g[kNbGroupesPlong];
  resbuf* cles = nullptr;
  for (int i = kNbGroupesPlong - 1; i >= 0; --i) {
    g[i] = ligne(i, 0, i, 1);
    // The list is built from the last group backwards, each pair being linked in front of the
    // previous list, so the keys end up in the order of kClesGroupesPlong.
    resbuf* paire = acutBuildList(1000, kClesGroupesPlong[i], 1005, handle(g[i]).c_str(), 0);
    paire->rbnext->rbnext = cles;
    cles = paire;
  }
  const AcDbObjectId bloc = blocProfil(cles);
  const descripteurPlong d = lire(bloc);
  struct cas {
    const char* nom;
    bool trouve;
    int groupe;
  } cas_[] = {{"tn", true, kGroupeTn}, {"Voirie", true, kGroupeVoirie}, {"", true, kGroupeVoirie}, {"A", true, kGroupeAss},
              {"aep", true, kGroupeAep}, {"TERRA", true, kGroupeTerra}, {"projet", true, kGroupeProj},
              {"GEN", true, kGroupeGen}, {"X", false, -1}};
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    // id starts as a real line so that a lookup that fails can be seen to reset it to null.
    AcDbObjectId id = ligne(9, 9, 9, 8);
    EXPECT_EQ(d.getIdGroupe(c.nom, &id), c.trouve);
    EXPECT_EQ(id, c.trouve ? g[c.groupe] : AcDbObjectId());
  }
  AcDbObjectIdArray ids;
  d.getIdsGroupes(ids, true, true);
  // With both flags true, the order is Tn, Ass, Voirie, Aep, Gen, Terra, Proj, and then the block
  // itself.
  EXPECT_EQ(ids.vector(), (std::vector<AcDbObjectId>{g[kGroupeTn], g[kGroupeAss], g[kGroupeVoirie], g[kGroupeAep],
                                                     g[kGroupeGen], g[kGroupeTerra], g[kGroupeProj], bloc}));
  d.getIdsGroupes(ids, false, false);
  // With both flags false, only six ids are given.
  EXPECT_EQ(ids.length(), 6);
}

TEST_F(Descripteur, BlocksOfAProfileFoundByIdentifier) {
  const AcDbObjectId a = blocProfil(acutBuildList(1000, "ID", 1070, 12, 0));
  blocProfil(acutBuildList(1000, "ID", 1070, 13, 0));
  reference(AcGePoint3d(0, 0, 0));
  AcDbObjectIdArray ids;
  // Only the block whose ID is 12 is found; the block with ID 13 and the bare reference are left
  // out.
  descripteurPlong::trouverBlocsProfil(identifiant(12), ids);
  EXPECT_EQ(ids.vector(), (std::vector<AcDbObjectId>{a}));
}

TEST_F(Descripteur, ProjectElementFlagOnCurvesOnly) {
  const AcDbObjectId l = ligne(0, 0, 10, 0);
  EXPECT_FALSE(estElementDuProjet(l));
  marquerElementDuProjet(l);
  EXPECT_TRUE(estElementDuProjet(l));
  demarquerElementDuProjet(l);
  EXPECT_FALSE(estElementDuProjet(l));
  // Marking again after unmarking leaves exactly one 1000 key in the xdata, not two.
  marquerElementDuProjet(l);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, l, AcDb::kForRead), Acad::eOk);
  auto x = chaine(e->xData("ZELV_DATA"));
  e->close();
  int cles = 0;
  for (const resbuf* rb = x.get(); rb != nullptr; rb = rb->rbnext) cles += rb->restype == 1000;
  EXPECT_EQ(cles, 1);
  const AcDbObjectId bloc = reference(AcGePoint3d(0, 0, 0));
  marquerElementDuProjet(bloc);
  // Marking a block reference has no effect, because only curves carry the flag.
  EXPECT_FALSE(estElementDuProjet(bloc));  // not a curve
}

}  // namespace
