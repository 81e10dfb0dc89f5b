// A profile's study carried over to a new plan alignment: nothing touched by the same alignment;
// with the same elements each key point moved to the same point of its element and the rest kept
// at its chainage; with other elements the former key points gone and the new ones placed; what
// lies beyond a shorter alignment's end dropped and counted. Expected distances by hand: a
// quarter-turn arc of radius r is pi r / 2 long, its middle half of it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Profil/calcul/pointsCotes.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/nouveauTrace.h"
#include "PtravType/calcul/tableModelesPtravType.h"

// Named inside the file's own namespace: the test files of a program are compiled in batches.
namespace {
namespace nouveauTrace {

constexpr double kQuart = 0.41421356237309503;  // tan(pi / 8): the bulge of a quarter turn
constexpr double kPi = std::numbers::pi;

struct Station {
  double distance;
  int genre;
  const char* tape;  // the label typed, or null
};

// A straight of `droite`, a quarter-turn arc of radius r, a straight to (120, 140).
axeEnPlan trace(double droite, double r) {
  axeEnPlan a;
  a.ajouterElement(0, 0, droite, 0, 0);
  a.ajouterElement(droite, 0, droite + r, r, kQuart);
  a.ajouterElement(droite + r, r, droite + r, 140, 0);
  return a;
}

class NouveauTrace : public ::testing::Test {
 protected:
  // The road profile on `axe`: its stations, a design line over the whole alignment, road sets
  // from 0 and from `pkSecond`.
  void preparer(const axeEnPlan& axe, const std::vector<Station>& stations, double pkSecond) {
    p.modifierTrace() = axe;
    for (const Station& s : stations) {
      p.modifierPointsCotes().ajouter(s.distance, s.genre);
      if (s.tape == nullptr) continue;
      int i = 0;
      ASSERT_TRUE(p.getPointsCotes().localiser(s.distance, &i));
      p.modifierPointsCotes().getAt(i).setLibelle(s.tape);
      p.modifierPointsCotes().getAt(i).libelleManuel = 1;
    }
    p.modifierElevationProjet()->insererSegment(0, 100, axe.longueur(), 104);
    paramsPtravRoute a, b;
    etudeModifiable(p)->modifierParamsVoirie().Add(a);
    etudeModifiable(p)->modifierParamsVoirie().Add(b);
    etudeModifiable(p)->modifierAffectations().affecter(0, identifiant(kIdModeleRoutes), identifiant(a.getId()));
    etudeModifiable(p)->modifierAffectations().affecter(pkSecond, identifiant(kIdModeleRoutes), identifiant(b.getId()));
  }
  // The stations as (distance, kind, label typed or "").
  std::vector<Station> stations() const {
    std::vector<Station> v;
    for (const pointCote& s : p.getPointsCotes().points)
      v.push_back({s.distance, s.genre, s.libelleManuel == 1 ? s.getLibelle().GetString() : ""});
    return v;
  }
  static void attendre(const std::vector<Station>& lues, const std::vector<Station>& attendues) {
    ASSERT_EQ(lues.size(), attendues.size());
    for (size_t i = 0; i < lues.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(lues[i].distance, attendues[i].distance, 1e-9);
      EXPECT_EQ(lues[i].genre, attendues[i].genre);
      EXPECT_EQ(std::string(lues[i].tape), attendues[i].tape != nullptr ? attendues[i].tape : "");
    }
  }
  profilTravail p{"R", PROFIL_ROUTES};
};

// Straight 80, arc r 40 (62.832), straight 100: 242.832 long.
const double kL40 = 80 + 20 * kPi + 100;
const std::vector<Station> kStations40 = {
    {0, kGenreDebut | kGenreDroite, nullptr},
    {40, 0, nullptr},
    {80, kGenreDroite | kGenreDebutArc, nullptr},
    {80 + 10 * kPi, kGenreMilieuArc, "Pont"},
    {80 + 20 * kPi, kGenreFinArc | kGenreDroite, nullptr},
    {200, 0, nullptr},
    {kL40, kGenreFin | kGenreDroite, nullptr},
};

TEST_F(NouveauTrace, TheSameAlignmentTouchesNothing) {
  preparer(trace(80, 40), kStations40, 100);
  const marquesProfil avant = p.modifications();
  const bilanNouveauTrace b = reporterSurNouveauTrace(p, trace(80, 40));
  EXPECT_TRUE(b.inchange);
  EXPECT_EQ(p.modifications(), avant);
  EXPECT_FALSE(memeTrace(trace(80, 40), trace(80, 40.000001)));
}

// Radius 50 after the straight of 70: the arc from 70 (middle at 70 + 12.5 pi) to 70 + 25 pi,
// the last straight 90 long, 238.540 in all. The key points follow their elements, the typed
// label with its station; 200 stays at its chainage; the design line is cut at the new end and
// the assignment from 240 goes; the road sets stay.
TEST_F(NouveauTrace, TheSameElementsCarryTheirKeyPoints) {
  preparer(trace(80, 40), kStations40, 240);
  const axeEnPlan ancien = p.getTrace();
  p.modifierTrace() = trace(70, 50);
  const double L = 70 + 25 * kPi + 90;
  const bilanNouveauTrace b = reporterSurNouveauTrace(p, ancien);
  EXPECT_FALSE(b.inchange);
  EXPECT_TRUE(b.memesElements);
  EXPECT_EQ(b.pointsClesDeplaces, 3);
  EXPECT_TRUE(b.finDeplacee);
  attendre(stations(), {{0, kGenreDebut | kGenreDroite, nullptr},
                        {40, 0, nullptr},
                        {70, kGenreDroite | kGenreDebutArc, nullptr},
                        {70 + 12.5 * kPi, kGenreMilieuArc, "Pont"},
                        {70 + 25 * kPi, kGenreFinArc | kGenreDroite, nullptr},
                        {200, 0, nullptr},
                        {L, kGenreFin | kGenreDroite, nullptr}});
  EXPECT_TRUE(b.pointsCotesSupprimes.empty());
  EXPECT_NEAR(b.finProjetAvant, kL40, 1e-9);
  double debut = 0, fin = 0;
  ASSERT_TRUE(p.getElevationProjet()->etendue(&debut, &fin));
  EXPECT_NEAR(fin, L, 1e-9);
  ASSERT_EQ(b.affectationsSupprimees.size(), 1u);
  EXPECT_NEAR(b.affectationsSupprimees[0], 240, 1e-9);
  EXPECT_EQ(etude(p).getAffectations().nbAffect(), 1);
  EXPECT_EQ(etude(p).getParamsVoirie().GetSize(), 2);
}

// One straight of 80 where there were three elements: the arc's key points go (the typed one
// beyond the end with the rest), the end station comes to 80 with the new end's kinds.
TEST_F(NouveauTrace, OtherElementsPlaceTheirOwnKeyPoints) {
  preparer(trace(80, 40), kStations40, 100);
  const axeEnPlan ancien = p.getTrace();
  axeEnPlan court;
  court.ajouterElement(0, 0, 80, 0, 0);
  p.modifierTrace() = court;
  const bilanNouveauTrace b = reporterSurNouveauTrace(p, ancien);
  EXPECT_FALSE(b.memesElements);
  EXPECT_EQ(b.pointsClesRetires, 1);
  EXPECT_EQ(b.pointsClesPlaces, 0);
  attendre(stations(), {{0, kGenreDebut | kGenreDroite, nullptr}, {40, 0, nullptr}, {80, kGenreFin | kGenreDroite, nullptr}});
  ASSERT_EQ(b.pointsCotesSupprimes.size(), 3u);
  EXPECT_NEAR(b.pointsCotesSupprimes.front(), 80 + 10 * kPi, 1e-9);
  EXPECT_NEAR(b.pointsCotesSupprimes.back(), 200, 1e-9);
  EXPECT_EQ(b.affectationsSupprimees.size(), 1u);

  // Longer than the design line, which ran to the former end: said as short.
  p.vider();
  preparer(court, {{0, kGenreDebut | kGenreDroite, nullptr}, {80, kGenreFin | kGenreDroite, nullptr}}, 50);
  const axeEnPlan avant = p.getTrace();
  p.modifierTrace() = trace(80, 40);
  const bilanNouveauTrace plusLong = reporterSurNouveauTrace(p, avant);
  EXPECT_TRUE(plusLong.projetCourt);
  EXPECT_NEAR(plusLong.finProjet, 80, 1e-9);
  EXPECT_EQ(plusLong.pointsClesPlaces, 3);
}

}  // namespace nouveauTrace
}  // namespace
