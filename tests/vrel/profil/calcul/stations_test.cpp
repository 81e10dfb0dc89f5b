// The stations of a profile: their labels from the numbering settings (a table of cases), the
// lookups and their tolerances, the automatic placement at the alignments' breaks and at a
// spacing (a table of cases), and the records of stations and settings in both layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "CResbuf.h"
#include "compat/io.h"
#include "fichierTague.h"
#include "outils_modeles.h"
#include "Profil/calcul/pointsCotes.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/placementStations.h"

namespace {

struct Station {
  double distance;
  int genre;
};

std::vector<std::string> libelles(const listePointsCotes& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.nombre(); ++i) v.push_back(l.getAt(i).getLibelle().GetString());
  return v;
}

listePointsCotes stations(const std::vector<Station>& s, const parametresNumerotation& params) {
  listePointsCotes l;
  l.params = params;
  for (const Station& p : s) l.ajouter(p.distance, p.genre);
  return l;
}

struct CasNumerotation {
  const char* nom;
  std::vector<Station> stations;
  const char* prefixe;
  int sequentielle, arcsSepares;
  double origine;
  std::vector<std::string> attendus;
};

TEST(Numerotation, LabelsFollowTheKindsAndSettings) {
  const int droite = kGenreDroite, debut = kGenreDebut, fin = kGenreFin;
  const CasNumerotation cas[] = {
      {"straight, arc, straight",
       {{0, debut | droite}, {20, droite}, {40, kGenreDebutArc | droite}, {50, kGenreMilieuArc},
        {60, kGenreFinArc | droite}, {80, fin | droite}},
       "", 1, 1, 0.0, {"1", "2", "OC1", "MC1", "FC1", "3"}},
      {"one arc ends where the next starts",
       {{0, debut | kGenreDebutArc}, {10, kGenreMilieuArc}, {20, kGenreFinArc | kGenreDebutArc}, {30, kGenreMilieuArc},
        {40, kGenreFinArc | fin}},
       "", 1, 1, 0.0, {"OC1", "MC1", "FC1-OC2", "MC2", "FC2"}},
      {"general prefix before every part",
       {{0, debut | kGenreDebutArc}, {20, kGenreFinArc | kGenreDebutArc}, {40, fin | kGenreFinArc}, {50, 0}}, "P", 1,
       1, 0.0, {"POC1", "PFC1P-OC2", "PFC2", "P1"}},
      {"arcs not apart: ordinary numbers", {{0, debut}, {20, kGenreFinArc | kGenreDebutArc}, {40, fin}}, "", 1, 0, 0.0,
       {"1", "2", "3"}},
      {"clothoids have their own counter",
       {{0, debut | kGenreDebutClothoide}, {30, kGenreFinClothoide | kGenreDebutArc}, {45, kGenreMilieuArc},
        {60, kGenreFinArc | kGenreDebutClothoide}, {90, kGenreFinClothoide | fin}},
       "", 1, 1, 0.0, {"CL1", "OC1-FCL1", "MC1", "FC1-CL2", "FCL2"}},
      {"chainages cut to the millimetre", {{0, debut}, {1234.5678, 0}, {999.9999, 0}}, "", 0, 1, 0.0,
       {"PK 0 + 0.000", "PK 0 + 999.999", "PK 1 + 234.567"}},
      {"chainages from an origin", {{0, debut}, {50, 0}}, "", 0, 1, 1000.0, {"PK 1 + 0.000", "PK 1 + 50.000"}},
  };
  for (const CasNumerotation& c : cas) {
    SCOPED_TRACE(c.nom);
    parametresNumerotation p;
    parametresNumerotation::ecrirePrefixe(p.prefixeGeneral, c.prefixe);
    p.numerotationSequentielle = static_cast<int8_t>(c.sequentielle);
    p.arcsSepares = static_cast<int8_t>(c.arcsSepares);
    p.origine = c.origine;
    listePointsCotes l = stations(c.stations, p);
    l.renumeroter();
    EXPECT_EQ(libelles(l), c.attendus);
  }
}

TEST(Numerotation, TypedLabelsAndFirstNumbers) {
  parametresNumerotation p;
  p.numeroDepart = 10;
  p.numeroPremierArc = 5;
  listePointsCotes l = stations({{0, kGenreDebut}, {10, 0}, {20, kGenreDebutArc}, {30, 0}}, p);
  l.getAt(1).setLibelle("Pont");
  l.getAt(1).libelleManuel = 1;
  l.getAt(3).setLibelle("");
  l.getAt(3).libelleManuel = 1;
  l.renumeroter();
  // A typed label stays and takes no number; an empty typed label is numbered again.
  EXPECT_EQ(libelles(l), (std::vector<std::string>{"10", "Pont", "OC5", "11"}));
  EXPECT_EQ(l.getAt(3).libelleManuel, 0);
  // A station replaced by a placement loses its typed label.
  l.ajouter(10.0004, kGenreDroite);
  EXPECT_EQ(l.getAt(1).getLibelle(), "*");
  EXPECT_EQ(l.getAt(1).libelleManuel, 0);
  EXPECT_EQ(l.getAt(1).distance, 10.0004);
  EXPECT_EQ(l.getAt(1).genre, kGenreDroite);
}

// A label is unique after any numbering: a number or a curve's label that a typed label holds is
// not given to another station (the plain numbers pass over it, a curve's label takes a prime);
// and a typed label on a key point leaves its curve counted, so the other key points keep their
// curves' numbers.
TEST(Numerotation, TypedLabelsLeaveTheOthersUniqueAndTiedToTheirCurves) {
  const int debut = kGenreDebut, droite = kGenreDroite;
  struct Cas {
    const char* nom;
    std::vector<Station> stations;
    std::vector<std::pair<int, const char*>> tapes;  // station, label typed
    std::vector<std::string> attendus;
  };
  const Cas cas[] = {
      {"a typed number passed over by the plain numbers",
       {{0, debut | droite}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}},
       {{1, "4"}},
       {"1", "4", "2", "3", "5", "6"}},
      {"a typed clothoid start keeps the clothoid counted",
       {{0, debut | kGenreDebutClothoide}, {30, kGenreFinClothoide | kGenreDebutArc}, {45, kGenreMilieuArc},
        {60, kGenreFinArc | kGenreDebutClothoide}, {90, kGenreFinClothoide | kGenreFin}},
       {{0, "X9"}},
       {"X9", "OC1-FCL1", "MC1", "FC1-CL2", "FCL2"}},
      {"a typed arc start keeps the arc counted",
       {{0, debut | droite}, {20, kGenreDebutArc | droite}, {30, kGenreMilieuArc}, {40, kGenreFinArc | droite},
        {60, kGenreDebutArc}, {70, kGenreMilieuArc}, {80, kGenreFinArc | kGenreFin}},
       {{1, "Pont"}},
       {"1", "Pont", "MC1", "FC1", "OC2", "MC2", "FC2"}},
      {"a curve's label a typed label holds takes a prime",
       {{0, debut | droite}, {10, 0}, {20, kGenreDebutArc | droite}, {30, kGenreMilieuArc}, {40, kGenreFinArc | kGenreFin}},
       {{1, "MC1"}},
       {"1", "MC1", "OC1", "MC1'", "FC1"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    listePointsCotes l = stations(c.stations, parametresNumerotation());
    for (const auto& [i, texte] : c.tapes) {
      l.getAt(i).setLibelle(texte);
      l.getAt(i).libelleManuel = 1;
    }
    l.renumeroter();
    EXPECT_EQ(libelles(l), c.attendus);
  }
}

// A key point's number is its curve's: an arc whose start station was removed still counts (no
// "MC0"); given the alignment, an arc without any station keeps its rank for the next one.
TEST(Numerotation, KeyPointsKeepTheirCurvesNumbers) {
  const int droite = kGenreDroite;
  listePointsCotes l = stations({{0, kGenreDebut | droite}, {30, kGenreMilieuArc}, {40, kGenreFinArc | droite},
                                 {60, kGenreDebutArc | droite}, {70, kGenreMilieuArc}, {80, kGenreFinArc | kGenreFin}},
                                parametresNumerotation());
  l.renumeroter();
  EXPECT_EQ(libelles(l), (std::vector<std::string>{"1", "MC1", "FC1", "OC2", "MC2", "FC2"}));

  // Straight 20, a quarter turn of radius 20 (10 pi long), straight 20, another quarter turn,
  // straight 20: stations on the second arc only.
  const double quart = std::tan(std::numbers::pi / 8), arc = 10 * std::numbers::pi;
  axeEnPlan trace;
  trace.ajouterElement(0, 0, 20, 0, 0);
  trace.ajouterElement(20, 0, 40, 20, quart);
  trace.ajouterElement(40, 20, 40, 40, 0);
  trace.ajouterElement(40, 40, 20, 60, quart);
  trace.ajouterElement(20, 60, 0, 60, 0);
  const double debut = 40 + arc;
  listePointsCotes seconde = stations({{0, kGenreDebut | droite}, {debut, kGenreDebutArc | droite},
                                       {debut + arc / 2, kGenreMilieuArc}, {debut + arc, kGenreFinArc | droite}},
                                      parametresNumerotation());
  seconde.renumeroter();
  EXPECT_EQ(libelles(seconde), (std::vector<std::string>{"1", "OC1", "MC1", "FC1"}));
  seconde.renumeroter(trace);
  EXPECT_EQ(libelles(seconde), (std::vector<std::string>{"1", "OC2", "MC2", "FC2"}));
}

TEST(Numerotation, PrefixesKeepNineCharactersAndAccents) {
  parametresNumerotation p;
  parametresNumerotation::ecrirePrefixe(p.prefixeGeneral, "ÉchangeurNord");
  // Nine characters, the first of two bytes in memory and one in the record.
  EXPECT_EQ(parametresNumerotation::lirePrefixe(p.prefixeGeneral), "Échangeur");
  EXPECT_EQ(p.prefixeGeneral[9], '\0');
}

TEST(Stations, LookupsAndRemovals) {
  listePointsCotes l;
  for (double d : {0.0, 100.0, 50.0}) l.ajouter(d);
  l.ajouter(100.0005);  // within 0.001 of 100: nothing added
  ASSERT_EQ(l.nombre(), 3);
  EXPECT_EQ(l.getAt(1).distance, 50.0);
  int i = -1;
  EXPECT_TRUE(l.localiser(100.0005, &i));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(l.chercher(&i, 100.0005));
  EXPECT_TRUE(l.chercher(&i, 100.0000005));
  EXPECT_FALSE(l.localiser(60, &i));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(l.localiser(200, &i));
  EXPECT_EQ(i, 3);
  // Equally near 0 and 50: the first goes.
  EXPECT_EQ(l.supprimerProche(25), 1);
  EXPECT_EQ(l.getAt(0).distance, 50.0);
  l.vider();
  EXPECT_EQ(l.supprimerProche(25), 0);
  EXPECT_FALSE(l.localiser(1, &i));
  EXPECT_EQ(i, 0);
}

// The stations a placement gives, as distances.
std::vector<double> distances(const listePointsCotes& l) {
  std::vector<double> v;
  for (int i = 0; i < l.nombre(); ++i) v.push_back(l.getAt(i).distance);
  return v;
}

struct CasPlacement {
  const char* nom;
  int mode;
  double dmax, longueur;
  std::vector<double> depart;  // stations before the spacing
  std::vector<double> attendus;
};

TEST(Placement, SpacingModes) {
  const double t = 25.0 / 3.0;
  const CasPlacement cas[] = {
      {"proportional: 25 in three", REPARTITION_PROPORTIONNELLE, 10, 25, {0, 25}, {0, t, 2 * t, 25}},
      {"proportional: 20 at the middle", REPARTITION_PROPORTIONNELLE, 10, 20, {0, 20}, {0, 10, 20}},
      {"proportional: each gap apart", REPARTITION_PROPORTIONNELLE, 10, 45, {0, 15, 45}, {0, 7.5, 15, 25, 35, 45}},
      {"exact: 25 every 10", REPARTITION_EXACTE, 10, 25, {0, 25}, {0, 10, 20, 25}},
      {"exact: 20 once", REPARTITION_EXACTE, 10, 20, {0, 20}, {0, 10, 20}},
      {"exact: each gap from its start", REPARTITION_EXACTE, 10, 37, {0, 12, 37}, {0, 10, 12, 22, 32, 37}},
      {"a gap of dmax + 1e-9 stays", REPARTITION_EXACTE, 10, 10 + 1e-9, {0, 10 + 1e-9}, {0, 10 + 1e-9}},
      {"a gap of dmax + 1e-9 stays (proportional)", REPARTITION_PROPORTIONNELLE, 10, 10 + 1e-9, {0, 10 + 1e-9},
       {0, 10 + 1e-9}},
      {"fixed length ends at the length", REPARTITION_LONGUEUR_FIXE, 10, 25, {}, {0, 10, 20, 25}},
      {"distance mode ends at the length", REPARTITION_DISTANCE, 10, 30, {}, {0, 10, 20, 30}},
  };
  for (const CasPlacement& c : cas) {
    SCOPED_TRACE(c.nom);
    profilTravail p("P", PROFIL_STANDARD);
    p.modifierTrace().ajouterElement(0, 0, c.longueur, 0, 0);
    for (double d : c.depart) p.modifierPointsCotes().ajouter(d);
    EXPECT_EQ(placerPtrav(p, c.dmax, c.mode), 1);
    const std::vector<double> v = distances(p.getPointsCotes());
    ASSERT_EQ(v.size(), c.attendus.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.attendus[i], 1e-9) << i;
  }
  // A spacing of nothing is refused and places nothing.
  profilTravail p("P", PROFIL_STANDARD);
  p.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  EXPECT_EQ(placerPtrav(p, 1e-6, REPARTITION_LONGUEUR_FIXE), 0);
  EXPECT_EQ(placerPtrav(p, -5, REPARTITION_EXACTE), 0);
  // Nor is one that would put more than kStationsMaximales stations along the profile.
  EXPECT_EQ(placerPtrav(p, 100.0 / (kStationsMaximales + 1), REPARTITION_LONGUEUR_FIXE), 0);
  EXPECT_EQ(placerPtrav(p, 1e-5, REPARTITION_PROPORTIONNELLE), 0);
  EXPECT_EQ(p.getPointsCotes().nombre(), 0);
}

// The words of the mode prompt "(Exact / Proportionnelle / Longueur Fixe / Distance exacte)" as a
// person types them: whole, cut short, in any case; "Distance exacte" is the fixed distance, not
// the exact mode. Words naming no mode give 0.
TEST(Placement, ModeWordsAreThoseThePromptShows) {
  const struct {
    const char* mot;
    int mode;
  } cas[] = {
      {"Exact", REPARTITION_EXACTE},
      {"exacte", REPARTITION_EXACTE},
      {"E", REPARTITION_EXACTE},
      {"Proportionnelle", REPARTITION_PROPORTIONNELLE},
      {"prop", REPARTITION_PROPORTIONNELLE},
      {"Longueur Fixe", REPARTITION_LONGUEUR_FIXE},
      {"longueur   fixe ", REPARTITION_LONGUEUR_FIXE},
      {"Longueur", REPARTITION_LONGUEUR_FIXE},
      {"Fixe", REPARTITION_LONGUEUR_FIXE},
      {"Distance exacte", REPARTITION_DISTANCE},
      {"Distance", REPARTITION_DISTANCE},
      {"Dist", REPARTITION_DISTANCE},
      {"Exactement", 0},
      {"Fixe longueur", 0},
      {"Distance fixe", 0},
      {"Zut", 0},
      {"", 0},
  };
  for (const auto& c : cas) EXPECT_EQ(modeRepartitionDepuisMot(c.mot), c.mode) << '"' << c.mot << '"';
}

TEST(Placement, BreaksOfThePlanAlignment) {
  // A straight, a quarter arc of radius 20 turning left, a straight.
  profilTravail p("P", PROFIL_STANDARD);
  const double b = std::tan(std::numbers::pi / 8.0), arc = 20.0 * std::numbers::pi / 2.0;
  ASSERT_EQ(p.modifierTrace().ajouterElement(0, 0, 50, 0, 0), 1);
  ASSERT_EQ(p.modifierTrace().ajouterElement(50, 0, 70, 20, b), 1);
  ASSERT_EQ(p.modifierTrace().ajouterElement(70, 20, 70, 60, 0), 1);
  EXPECT_EQ(ajouterReperesPlan(p), 3);
  const std::vector<Station> attendus = {{0, kGenreDebut | kGenreDroite},
                                         {50, kGenreDroite | kGenreDebutArc},
                                         {50 + arc / 2, kGenreMilieuArc},
                                         {50 + arc, kGenreFinArc | kGenreDroite},
                                         {90 + arc, kGenreDroite | kGenreFin}};
  ASSERT_EQ(p.getPointsCotes().nombre(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(p.getPointsCotes().getAt(i).distance, attendus[i].distance, 1e-9) << i;
    EXPECT_EQ(p.getPointsCotes().getAt(i).genre, attendus[i].genre) << i;
  }
  // One straight alone: 5 at its start, 6 at its end.
  profilTravail seule("S", PROFIL_STANDARD);
  seule.modifierTrace().ajouterElement(0, 0, 30, 40, 0);
  ajouterReperesPlan(seule);
  ASSERT_EQ(seule.getPointsCotes().nombre(), 2);
  EXPECT_EQ(seule.getPointsCotes().getAt(0).genre, 5);
  EXPECT_EQ(seule.getPointsCotes().getAt(1).genre, 6);
  EXPECT_EQ(seule.getPointsCotes().getAt(1).distance, 50.0);
}

TEST(Placement, BreaksOfAVerticalLine) {
  profilTravail p("P", PROFIL_STANDARD);
  axeElevation ligne;
  // Rising, rising, level, falling, falling: breaks at 20 (level) and 30 (falling).
  ligne.insererSegment(0, 100, 10, 101);
  ligne.insererSegment(10, 101, 20, 103);
  ligne.insererSegment(20, 103, 30, 103);
  ligne.insererSegment(30, 103, 40, 102);
  ligne.insererSegment(40, 102, 50, 100);
  ajouterReperesElevation(p, ligne);
  EXPECT_EQ(distances(p.getPointsCotes()), (std::vector<double>{0, 20, 30, 50}));
  EXPECT_EQ(p.getPointsCotes().getAt(0).genre, kGenreDebut);
  EXPECT_EQ(p.getPointsCotes().getAt(1).genre, kGenreChangementPente);
  EXPECT_EQ(p.getPointsCotes().getAt(3).genre, kGenreFin);
  // An empty line gives nothing.
  profilTravail vide("V", PROFIL_STANDARD);
  ajouterReperesElevation(vide, axeElevation());
  EXPECT_EQ(vide.getPointsCotes().nombre(), 0);
}

// The records of stations and of numbering settings, in the current and the older layouts.
// Stations closer than 0.05 merged (cases by hand): a station of no kind goes for a key point; of
// two of no kind the later goes, unless it ends the profile; two key points both stay, listed.
TEST(Placement, CloseStationsMerged) {
  struct Cas {
    const char* nom;
    std::vector<Station> avant;
    std::vector<double> apres;
    std::vector<std::pair<double, double>> retirees, gardees;
  };
  const Cas cas[] = {
      {"a spacing station 1 cm before a clothoid's start",
       {{0, 5}, {629.99, kGenreDebutClothoide}, {630.0, 0}, {700, 6}}, {0, 629.99, 700}, {{630.0, 629.99}}, {}},
      {"a spacing station 1 cm after a key point", {{0, 5}, {630.0, 0}, {630.01, kGenreFinArc}, {700, 6}},
       {0, 630.01, 700}, {{630.0, 630.01}}, {}},
      {"two spacing stations 4 mm apart", {{0, 5}, {10.0, 0}, {10.004, 0}, {20, 6}}, {0, 10.0, 20}, {{10.004, 10.0}}, {}},
      {"two spacing stations ending the profile", {{0, 0}, {99.99, 0}, {100.0, 0}}, {0, 100.0}, {{99.99, 100.0}}, {}},
      {"two key points 4 mm apart", {{0, 5}, {8311.025833, kGenreChangementPente}, {8311.03, kGenreFinClothoide}},
       {0, 8311.025833, 8311.03}, {}, {{8311.025833, 8311.03}}},
      {"5 cm apart: both kept", {{0, 5}, {10.0, 0}, {10.05, 0}, {20, 6}}, {0, 10.0, 10.05, 20}, {}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    listePointsCotes l = stations(c.avant, parametresNumerotation());
    const stationsProches bilan = fusionnerStationsProches(l);
    std::vector<double> restantes;
    for (int i = 0; i < l.nombre(); ++i) restantes.push_back(l.getAt(i).distance);
    EXPECT_EQ(restantes, c.apres);
    EXPECT_EQ(bilan.retirees, c.retirees);
    EXPECT_EQ(bilan.gardees, c.gardees);
  }
}

// The labels an edit changed: a station added or removed renumbers the later ones; the stations
// added and removed are not counted themselves.
TEST(Stations, LabelsChangedByAnEdit) {
  listePointsCotes avant = stations({{0, 0}, {20, 0}, {40, 0}, {60, 0}}, parametresNumerotation());
  avant.renumeroter();
  ASSERT_EQ(libelles(avant), (std::vector<std::string>{"1", "2", "3", "4"}));
  listePointsCotes ajout = avant;
  ajout.ajouter(30.0);
  ajout.renumeroter();
  // 40 and 60 one number higher.
  EXPECT_EQ(libellesChanges(avant, ajout), 2);
  listePointsCotes retrait = avant;
  retrait.supprimerProche(0.0);
  retrait.renumeroter();
  // 20, 40 and 60 one number lower.
  EXPECT_EQ(libellesChanges(avant, retrait), 3);
  EXPECT_EQ(libellesChanges(avant, avant), 0);
}

// The clothoid-arc-clothoid bend of the table above, seen from the other end of its 90: each
// station at 90 - d, the start and end kinds swapped, so that the numbering names the bend from
// its new start; a typed label stays; reversed twice, the stations are back.
TEST(Stations, ReversedStationsStayOnTheirPoints) {
  listePointsCotes l = stations({{0, kGenreDebut | kGenreDebutClothoide},
                                 {30, kGenreFinClothoide | kGenreDebutArc},
                                 {45, kGenreMilieuArc},
                                 {50, 0},
                                 {60, kGenreFinArc | kGenreDebutClothoide},
                                 {90, kGenreFinClothoide | kGenreFin}},
                                parametresNumerotation());
  l.getAt(3).setLibelle("Pont");
  l.getAt(3).libelleManuel = 1;
  const listePointsCotes avant = l;
  l.inverser(90.0);
  l.renumeroter();
  std::vector<double> distances;
  for (const pointCote& p : l.points) distances.push_back(p.distance);
  EXPECT_EQ(distances, (std::vector<double>{0, 30, 40, 45, 60, 90}));
  EXPECT_EQ(libelles(l), (std::vector<std::string>{"CL1", "OC1-FCL1", "Pont", "MC1", "FC1-CL2", "FCL2"}));
  EXPECT_EQ(l.getAt(0).genre, kGenreDebut | kGenreDebutClothoide);
  l.inverser(90.0);
  for (int i = 0; i < l.nombre(); ++i) {
    EXPECT_EQ(l.getAt(i).distance, avant.getAt(i).distance) << i;
    EXPECT_EQ(l.getAt(i).genre, avant.getAt(i).genre) << i;
  }
}

// A label two stations come to hold, and only such a one: the pair is named.
TEST(Stations, NewDuplicateLabels) {
  listePointsCotes avant = stations({{0, 0}, {20, 0}, {40, 0}, {60, 0}}, parametresNumerotation());
  avant.renumeroter();
  listePointsCotes apres = avant;
  apres.getAt(1).setLibelle("3");
  apres.getAt(1).libelleManuel = 1;
  int a = -1, b = -1;
  EXPECT_FALSE(doublonNouveau(avant, avant, &a, &b));
  ASSERT_TRUE(doublonNouveau(avant, apres, &a, &b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // Labels already shared before ("*" of stations not yet numbered) are not new.
  const listePointsCotes etoiles = stations({{0, 0}, {20, 0}}, parametresNumerotation());
  EXPECT_FALSE(doublonNouveau(etoiles, etoiles, &a, &b));
}

TEST(StockageStations, BothStoresAndTheOlderLayouts) {
  DossierTest dossier;
  listePointsCotes l;
  l.params.numeroDepart = 7;
  parametresNumerotation::ecrirePrefixe(l.params.prefixeDebutClothoide, "Cé");
  l.ajouter(0, kGenreDebut | kGenreDroite);
  l.ajouter(12.5, kGenreMilieuArc);
  l.renumeroter();
  l.getAt(1).setLibelle("Été");
  l.getAt(1).libelleManuel = 1;

  const auto pareil = [](const listePointsCotes& a, const listePointsCotes& b) {
    ASSERT_EQ(a.nombre(), b.nombre());
    for (int i = 0; i < a.nombre(); ++i) {
      EXPECT_EQ(a.getAt(i).distance, b.getAt(i).distance);
      EXPECT_EQ(a.getAt(i).genre, b.getAt(i).genre);
      EXPECT_EQ(a.getAt(i).libelleManuel, b.getAt(i).libelleManuel);
      EXPECT_EQ(a.getAt(i).getLibelle(), b.getAt(i).getLibelle());
    }
    EXPECT_EQ(0, std::memcmp(&a.params, &b.params, sizeof a.params));
  };
  const int fd = ouvrirFichier("stations.dat");
  ASSERT_EQ(l.SaveToFile(fd), 1);
  rembobiner(fd);
  listePointsCotes luFichier;
  ASSERT_EQ(luFichier.LoadFromFile(fd), 1);
  _close(fd);
  pareil(l, luFichier);
  CResbuf chaine;
  ASSERT_EQ(l.SaveToXrecord(chaine), 1);
  chaine.rewind();
  listePointsCotes luChaine;
  ASSERT_EQ(luChaine.LoadFromXrecord(chaine), 1);
  pareil(l, luChaine);

  // Older station: the byte after the label is the kind itself.
  CResbuf ancien;
  ancien.addDouble(3.0);
  ancien.addString("A");
  ancien.addChar(static_cast<char>(kGenreDebutArc));
  ancien.addChar(1);
  ancien.rewind();
  pointCote p;
  ASSERT_EQ(p.LoadFromXrecord(ancien), 1);
  EXPECT_EQ(p.genre, kGenreDebutArc);
  EXPECT_EQ(p.libelleManuel, 1);
  EXPECT_EQ(p.getLibelle(), "A");

  // Older settings: no mark after the arc end, the clothoid settings keep their values.
  const int f2 = ouvrirFichier("ancien.dat");
  double reel = 20.0;
  ecrireReel(f2, &reel);
  ecrireReel(f2, &reel);
  unsigned char octet = 1;
  ecrireOctet(f2, &octet);
  ecrireReel(f2, &reel);
  char prefixe[10] = "X";
  for (int k = 0; k < 4; ++k) ecrireBloc(f2, prefixe, 10);
  octet = 0;  // arcs not apart
  ecrireOctet(f2, &octet);
  int entier = 3;
  ecrireEntier(f2, &entier);
  ecrireEntier(f2, &entier);
  rembobiner(f2);
  parametresNumerotation reglages;
  parametresNumerotation::ecrirePrefixe(reglages.prefixeFinClothoide, "Z");
  reglages.numeroPremiereClothoide = 9;
  ASSERT_EQ(reglages.LoadFromFile(f2), 1);
  _close(f2);
  // The record is packed: its fields are compared through copies.
  const int arcsSepares = reglages.arcsSepares, depart = reglages.numeroDepart,
            clothoide = reglages.numeroPremiereClothoide;
  EXPECT_EQ(arcsSepares, 0);
  EXPECT_EQ(depart, 3);
  EXPECT_EQ(parametresNumerotation::lirePrefixe(reglages.prefixeFinClothoide), "Z");
  EXPECT_EQ(clothoide, 9);

  // A station whose distance is not a number, and a count larger than the record, are refused
  // without touching the list.
  CResbuf abime;
  abime.addInt(1);
  pointCote nan(std::nan(""));
  nan.SaveToXrecord(abime);
  l.params.SaveToXrecord(abime);
  abime.rewind();
  EXPECT_EQ(luChaine.LoadFromXrecord(abime), 0);
  CResbuf enorme;
  enorme.addInt(1 << 30);
  enorme.rewind();
  EXPECT_EQ(luChaine.LoadFromXrecord(enorme), 0);
  pareil(l, luChaine);
}

// The first numbers are bounded so that counting on from them never leaves a 32-bit integer:
// beyond 1000000 in magnitude the writers refuse the settings and the readers refuse a record
// holding them (the extremes of an int32 once overflowed when the next station was numbered).
TEST(StockageStations, FirstNumbersBeyondTheirBoundAreRefused) {
  const struct {
    const char* cas;
    int depart, arc;
    bool admis;
  } cas[] = {
      {"the bound", 1000000, -1000000, true},
      {"the largest int32", 2147483647, 1, false},
      {"the smallest int32", -2147483648, 1, false},
      {"one past the bound in the arcs", 1, 1000001, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    parametresNumerotation p;
    p.numeroDepart = c.depart;
    p.numeroPremierArc = c.arc;
    CResbuf chaine;
    EXPECT_EQ(p.SaveToXrecord(chaine), c.admis ? 1 : 0);
    // The same numbers in a record written by another program (the older file layout).
    DossierTest dossier;
    const int fd = ouvrirFichier("reglages.dat");
    double reel = 20.0;
    unsigned char octet = 1;
    char prefixe[10] = "X";
    ecrireReel(fd, &reel);
    ecrireReel(fd, &reel);
    ecrireOctet(fd, &octet);
    ecrireReel(fd, &reel);
    for (int k = 0; k < 4; ++k) ecrireBloc(fd, prefixe, 10);
    ecrireOctet(fd, &octet);
    int depart = c.depart, arc = c.arc;
    ecrireEntier(fd, &depart);
    ecrireEntier(fd, &arc);
    rembobiner(fd);
    parametresNumerotation lu;
    EXPECT_EQ(lu.LoadFromFile(fd), c.admis ? 1 : 0);
    _close(fd);
    const int departLu = lu.numeroDepart;
    EXPECT_EQ(departLu, c.admis ? c.depart : 1);
    // A refused record leaves the settings as they were, not half read.
    const double largeurLue = lu.largeurReperes;
    EXPECT_EQ(largeurLue, c.admis ? 20.0 : 15.0);
    EXPECT_STREQ(lu.prefixeGeneral, c.admis ? "X" : "");
  }
  // Counted on from the bound, the labels go on past it.
  parametresNumerotation p;
  p.numeroDepart = 1000000;
  listePointsCotes l = stations({{0, kGenreDebut | kGenreDroite}, {10, kGenreDroite}, {20, kGenreFin}}, p);
  l.renumeroter();
  EXPECT_EQ(libelles(l), (std::vector<std::string>{"1000000", "1000001", "1000002"}));
}

}  // namespace
