// The reports of the traverses, page for page: each writer's pages for a traverse with levelling
// (names to escape, a unit other than grades) and one without. The expected pages in
// tests/data/polygonales were written by the reports as they stood before the engine returned
// its results, and differ from those pages only by the lines mended since: the angular error
// and correction with their unit, the correction as what each interior angle receives, the
// linear misclosure and its ratio, the open traverse's heights table giving the altitude of the
// station aimed at, "Compensation" spelt right, the direction of travel said, the angular
// tolerance, and the open traverse's angular misclosure said as the closed one's with its
// column of corrections named so; then the page's title, the first leg's bearing and the open
// traverse's references named, "Dénivelée", the linear misclosure's tolerance, one sign for
// every misclosure (measured less theoretical) and every correction (what is added), and the
// angular tolerance per angle times the root of the angles, in place of the unit check.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Polygonales/calcul/rapportPolygonale.h"
#include "traverses.h"

namespace {

std::string attendu(const char* fichier) {
  std::ifstream in(std::string(ZR_TEST_DATA "/polygonales/") + fichier, std::ios::binary);
  EXPECT_TRUE(in.good()) << fichier;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RapportPolygonale, ClosedTraversePagesAreUnchanged) {
  struct cas {
    const char* fichier;
    stationConnue depart;
    int mode, unite;
    observationsPolygonale lignes;
  } const table[] = {
      {"fermee_degres_distances.html", station("A", 1000, 1000, 100, 10), kNivellementDistances, kUniteDegres,
       lignes({{"<B&1>", 270.001, 100, 0.2}, {"C", 270, 100.02, 0}, {"D", 270, 100, 0}, {"A", 270, 100, -0.1}})},
      {"fermee_sans_nivellement.html", station("A", 1000, 1000, 100, 0), kSansNivellement, kUniteGrades,
       lignes({{"B", 300, 100, 1}, {"C", 300, 400, 2}, {"D", 300, 100, -1}, {"A", 300, 400, -1.94}})},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.fichier);
    polygonaleFermee p;
    messagesCalculRecueillis m;
    ASSERT_TRUE(calculerPolygonaleFermee(c.depart, c.mode, c.unite, c.lignes, p, m));
    CHtmlDocument document;
    rapportPolygonaleFermee(p, tolerancesParDefaut(p.unite), {"Polygonale fermée", "", ""}, document);
    EXPECT_EQ(document.page(), attendu(c.fichier));
  }
}

// The same square run both ways, its first angle 0.004 grades too large. Run clockwise (north,
// then east) the angles measured are exterior ones: interior angles add up to 399.996, error
// -0.004, each interior angle receives +0.001. Run anticlockwise (north, then west) they are the
// interior ones: they add up to 400.004, error +0.004, each receives -0.001. By hand, the
// first row: exterior, interior, corrected interior, corrected exterior.
TEST(RapportPolygonale, ClosedTraverseNamesItsAnglesByTheDirectionOfTravel) {
  struct cas {
    double angle;  // measured at every station, clockwise from the back-sight
    const char* sens;
    const char* erreur;
    const char* correction;
    const char* premiereLigne;
    const char* somme;
  } const table[] = {
      {300, "sens horaire : les angles mesurés sont les angles extérieurs.", "Erreur angulaire=-0.00400 grades (tolérance 0.01000 grades : 0.005 × √4 angles)",
       "Correction angulaire=+0.00100 grades ajoutés à chaque angle intérieur",
       ">300.0040<TD class=celnorm align=right>99.9960<TD class=celnorm align=right>99.9970<TD class=celnorm "
       "align=right>300.0030<", "Somme<TD class=celnorm align=right>399.9960<"},
      {100, "sens antihoraire : les angles mesurés sont les angles intérieurs.",
       "Erreur angulaire=0.00400 grades (tolérance 0.01000 grades : 0.005 × √4 angles)",
       "Correction angulaire=-0.00100 grades ajoutés à chaque angle intérieur",
       ">299.9960<TD class=celnorm align=right>100.0040<TD class=celnorm align=right>100.0030<TD class=celnorm "
       "align=right>299.9970<", "Somme<TD class=celnorm align=right>400.0040<"},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.sens);
    const double a = c.angle;
    polygonaleFermee p;
    messagesCalculRecueillis m;
    ASSERT_TRUE(calculerPolygonaleFermee(
        station("A", 1000, 1000, 100, 0), kSansNivellement, kUniteGrades,
        lignes({{"B", a + 0.004, 100, 0}, {"C", a, 100, 0}, {"D", a, 100, 0}, {"A", a, 100, 0}}), p, m));
    CHtmlDocument document;
    rapportPolygonaleFermee(p, tolerancesParDefaut(p.unite), {"Polygonale fermée", "", ""}, document);
    const std::string page = document.page();
    for (const char* attendue : {c.sens, c.erreur, c.correction, c.premiereLigne, c.somme}) {
      EXPECT_NE(page.find(attendue), std::string::npos) << attendue;
    }
    // The coordinates do not depend on how the angles are named: the third corner.
    EXPECT_NEAR(p.X[2], a == 300 ? 1100 : 900, 0.01);
    EXPECT_NEAR(p.Y[2], 1100, 0.01);
  }
}

TEST(RapportPolygonale, OpenTraversePagesAreUnchanged) {
  struct cas {
    const char* fichier;
    stationConnue depart, arrivee;
    double fermeture;
    int mode;
    observationsPolygonale lignes;
  } const table[] = {
      {"ouverte_distances.html", station("<A>", 0, 0, 100, 100), station("B&", 1400, 0.07, 105.88, 100), 200.001,
       kNivellementDistances, lignes({{"1", 200.002, 100, 1}, {"2", 199.999, 400.03, 2}, {"B&", 200, 900, 3}})},
      {"ouverte_sans_nivellement.html", station("A", 0, 0, 10, 0), station("B", -100, 0, 10, 200), 100,
       kSansNivellement, lignes({{"B", 100, 100, 0}})},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.fichier);
    polygonaleOuverte p;
    messagesCalculRecueillis m;
    ASSERT_TRUE(calculerPolygonaleOuverte(c.depart, c.arrivee, c.fermeture, c.mode, kUniteGrades, c.lignes, p, m));
    CHtmlDocument document;
    rapportPolygonaleOuverte(p, tolerancesParDefaut(p.unite), {"Polygonale ouverte", "", ""}, document);
    EXPECT_EQ(document.page(), attendu(c.fichier));
  }
}

// The open traverse's angular misclosure as the closed report gives it: three legs, the bearing
// carried to B 0.004 grades beyond the known one (by hand: 100 + 200.004 + 3 x 200 + 200 =
// 100.004 plus whole turns), four angles: a tolerance of 0.005 sqrt(4) = 0.01 grades by default,
// -0.001 for each angle. The
// column of the bearings' shares holds corrections and is named so.
TEST(RapportPolygonale, OpenTraverseSaysItsAngularMisclosureWithItsUnitAndTolerance) {
  polygonaleOuverte p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(
      station("A", 0, 0, 100, 100), station("B", 300, 0.05, 103, 100), 200, kSansNivellement, kUniteGrades,
      lignes({{"1", 200.004, 100.02, 0}, {"2", 200, 99.99, 0}, {"B", 200, 100, 0}}), p, m));
  CHtmlDocument document;
  rapportPolygonaleOuverte(p, tolerancesParDefaut(p.unite), {"Polygonale ouverte", "", ""}, document);
  const std::string page = document.page();
  for (const char* attendue :
       {"Erreur angulaire=0.00400 grades (tolérance 0.01000 grades : 0.005 × √4 angles)",
        "Correction angulaire=-0.00100 grades ajoutés à chaque angle mesuré",
        "Gisement<TD class=celgris align=center>Correction ajoutée<TD class=celgris align=center>Gis.Compensé",
        ">Erreur (mesuré - théorique)<TD class=celnorm align=right>0.0040<",
        ">Correction ajoutée<TD class=celnorm align=right>-0.0010<"}) {
    EXPECT_NE(page.find(attendue), std::string::npos) << attendue;
  }
  EXPECT_EQ(page.find("Erreur :"), std::string::npos);
}

// One sign convention in every table: a misclosure is measured (or carried) less theoretical, and
// a correction column holds what is added. An open traverse run due east from A (0, 0, 100), its
// angles all 200 grades, three legs of 100 m rising 1 m each, closing on B (300.1, 0, 102.97):
// by hand the legs carry B to 300, so the X misclosure is 300 - 300.1 = -0.1; the heights add up
// to 3 for 2.97, a misclosure of +0.03, and levelled "simple" each height difference receives
// -0.01 (0.99 corrected). The height difference row reads arrival less start, as the X and Y
// rows do: B-A = 2.97. The references are named with the way each bearing runs.
TEST(RapportPolygonale, OpenTraverseTablesShareOneSignConvention) {
  stationConnue a = station("A", 0, 0, 100, 100);
  stationConnue b = station("B", 300.1, 0, 102.97, 100);
  a.reference = "R1";
  polygonaleOuverte p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(a, b, 200, kNivellementSimple, kUniteGrades,
                                        lignes({{"1", 200, 100, 1}, {"2", 200, 100, 1}, {"B", 200, 100, 1}}), p, m));
  CHtmlDocument document;
  rapportPolygonaleOuverte(p, tolerancesParDefaut(p.unite), {"Polygonale ouverte", "15/12/2026 à 08:00", "ouverte.obs"},
                           document);
  const std::string page = document.page();
  for (const char* attendue :
       {"<title>Polygonale ouverte</title>", "Calcul du 15/12/2026 à 08:00, données : ouverte.obs",
        ">R1 vers A<", ">B vers sa référence<",
        ">Erreur (mesuré - théorique)<TD class=celnorm align=right>-0.1000<",
        "Correction ajoutée<TD class=celgris align=center>d.Z Corrigé",
        ">1.0000<TD class=celnorm align=right>-0.0100<TD class=celnorm align=right>0.9900<",
        ">B-A<TD class=celnorm align=right>2.9700<", ">Erreur (mesuré - théorique)<TD class=celnorm align=right>0.0300<"}) {
    EXPECT_NE(page.find(attendue), std::string::npos) << attendue;
  }
  EXPECT_EQ(page.find(">A-B<"), std::string::npos);
}

// The closed traverse's heights read as the open one's: a square of 100 m legs whose height
// differences add up to 0.04 (by hand), levelled "simple": each receives -0.01.
TEST(RapportPolygonale, ClosedTraverseHeightsSayWhatEachDifferenceReceives) {
  polygonaleFermee p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleFermee(
      station("A", 1000, 1000, 100, 0), kNivellementSimple, kUniteGrades,
      lignes({{"B", 300, 100, 1.01}, {"C", 300, 100, 0.01}, {"D", 300, 100, -1}, {"A", 300, 100, 0.02}}), p, m));
  CHtmlDocument document;
  rapportPolygonaleFermee(p, tolerancesParDefaut(p.unite), {"Polygonale fermée", "", ""}, document);
  const std::string page = document.page();
  for (const char* attendue :
       {"Vo=0.0000 grades (gisement de A vers B)", "Distance<TD CLASS=celgris>Dénivelée",
        "Correction ajoutée<TD class=celgris align=center>d.Z Corrigé",
        ">1.0100<TD class=celnorm align=right>-0.0100<TD class=celnorm align=right>1.0000<",
        ">Total = erreur<TD class=celnorm align=right>0.0400<", ">Erreur (mesuré - théorique)<"}) {
    EXPECT_NE(page.find(attendue), std::string::npos) << attendue;
  }
  EXPECT_EQ(page.find("Calcul du"), std::string::npos);  // no date given, none said
}

// The linear misclosure beside its tolerance 1:N, said when exceeded, and on the command line;
// the coordinates spread the same whatever the tolerance. By hand: the square of 100 m legs with
// one leg measured 101 m misses by 1 m over 401 m (1:401); the open traverse above by 0.1 m
// over 300 m (1:3000).
TEST(RapportPolygonale, TheLinearMisclosureIsSaidBesideItsTolerance) {
  polygonaleFermee f;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleFermee(
      station("A", 1000, 1000, 100, 0), kSansNivellement, kUniteGrades,
      lignes({{"B", 300, 101, 0}, {"C", 300, 100, 0}, {"D", 300, 100, 0}, {"A", 300, 100, 0}}), f, m));
  polygonaleOuverte o;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 100, 100), station("B", 300.1, 0, 100, 100), 200,
                                        kSansNivellement, kUniteGrades,
                                        lignes({{"1", 200, 100, 0}, {"2", 200, 100, 0}, {"B", 200, 100, 0}}), o, m));
  const struct {
    bool fermee;
    double limite;
    const char* paragraphe;
    const char* ligne;  // on the command line; empty: nothing said
  } cas[] = {
      {true, 5000, "Fermeture linéaire=1.0000 m sur 401.0000 m (1:401), au-delà de la tolérance 1:5000 : vérifiez les "
                   "distances et les angles",
       "\nPolygonale fermée : fermeture linéaire de 1.0000 m sur 401.0000 m (1:401), au-delà de la tolérance 1:5000 ; "
       "vérifiez les distances et les angles."},
      {true, 400, "Fermeture linéaire=1.0000 m sur 401.0000 m (1:401), tolérance 1:400", ""},
      {false, 5000, "Fermeture linéaire=0.1000 m sur 300.0000 m (1:3000), au-delà de la tolérance 1:5000", "(1:3000)"},
      {false, 2000, "Fermeture linéaire=0.1000 m sur 300.0000 m (1:3000), tolérance 1:2000", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.paragraphe);
    CHtmlDocument document;
    if (c.fermee) rapportPolygonaleFermee(f, {c.limite, toleranceAngulaireParDefaut(kUniteGrades)}, {"Polygonale fermée", "", ""}, document);
    else rapportPolygonaleOuverte(o, {c.limite, toleranceAngulaireParDefaut(kUniteGrades)}, {"Polygonale ouverte", "", ""}, document);
    EXPECT_NE(document.page().find(c.paragraphe), std::string::npos);
    const std::string ligne = avertissementFermetureLineaire(c.fermee ? "fermée" : "ouverte",
                                                             c.fermee ? f.jambes : o.jambes, c.limite);
    if (*c.ligne == '\0') EXPECT_EQ(ligne, "");
    else EXPECT_NE(ligne.find(c.ligne), std::string::npos) << ligne;
  }
  // The misclosure is spread whatever the tolerance: the last leg ends on A.
  EXPECT_NEAR(f.X[3] + f.jambes.dx[3] + f.jambes.cx[3], 1000, 1e-9);
}

// A misclosure of exactly 1:limite of the traverse's length is within the tolerance; a hair
// beyond it is not. 5 m (a 3-4-5 triangle, exact in binary) over 25,000 m is exactly 1:5000.
TEST(RapportPolygonale, LinearMisclosureExactlyAtTheToleranceIsWithinIt) {
  compensationJambes jambes;
  jambes.fx = 3.0;
  jambes.fy = 4.0;
  jambes.sommeDistances = 25000.0;
  const struct {
    double limite;
    bool depassee;
  } cas[] = {{5000.0, false}, {5000.5, true}, {4999.5, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.limite);
    EXPECT_EQ(jambes.fermetureDepassee(c.limite), c.depassee);
    EXPECT_EQ(avertissementFermetureLineaire("fermée", jambes, c.limite).empty(), !c.depassee);
  }
}

}  // namespace
