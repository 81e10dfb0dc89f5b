// The checks of a traverse against the surveyor's tolerances: traverses made from a known truth
// with small field errors, then one blunder on one angle or one distance; the tolerance, what is
// said beyond it, and the station or leg named, which the truth tells.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Polygonales/calcul/controlePolygonale.h"
#include "Polygonales/calcul/rapportPolygonale.h"
#include "polygonale_neuf.h"
#include "texteUtil.h"
#include "traverses.h"

namespace {

using neuf::kNoms;

observationsPolygonale rangeesFermee(int faute = -1, double angle = 0, double distance = 0) {
  observationsPolygonale o;
  for (const neuf::ligne& r : neuf::rangees(faute, angle, distance)) o.Add(lignes({{r.nom, r.angle, r.distance, 0}})[0]);
  return o;
}

// The nine-station traverse of polygonale_neuf.h computed.
polygonaleFermee fermee(const observationsPolygonale& l) {
  const neuf::point a = neuf::vrais()[0];
  polygonaleFermee p;
  messagesCalculRecueillis m;
  EXPECT_TRUE(calculerPolygonaleFermee(station("ST1", a.x, a.y, 100, neuf::nord()), kSansNivellement,
                                       kUniteGrades, l, p, m));
  return p;
}

// The default tolerance by hand: 5 milligrades per angle, 0.0045 degree, 5e-3 pi / 200 radian;
// nine angles tolerate 3 times as much.
TEST(ControlePolygonale, TheDefaultAngularToleranceInEveryUnit) {
  EXPECT_DOUBLE_EQ(toleranceAngulaireParDefaut(kUniteGrades), 0.005);
  EXPECT_DOUBLE_EQ(toleranceAngulaireParDefaut(kUniteDegres), 0.0045);
  EXPECT_DOUBLE_EQ(toleranceAngulaireParDefaut(kUniteRadians), 0.005 * M_PI / 200);
  EXPECT_DOUBLE_EQ(convertirAngle(0.0045, kUniteDegres, kUniteGrades), 0.005);
  const fermetureAngulaire f{0.0151, 9, kUniteGrades};
  EXPECT_NEAR(f.tolerance(0.005), 0.015, 1e-15);
  EXPECT_TRUE(f.depassee(0.005));
  EXPECT_FALSE(f.depassee(0.006));
}

// The nine-station traverse: sound, within both tolerances, says nothing; 5 and 10 centigrades
// on one angle (within the unit check of 9 grades, under the linear tolerance for 5) are beyond
// the angular tolerance of 0.015 grades, and the station named is the one of the wrong angle,
// the start's among them; 1 m on one leg leaves the angles within theirs, and the leg named is
// the wrong one, its blunder about +1 m (the misclosure along it, field errors aside).
TEST(ControlePolygonale, ABlunderIsNamedWhereItLies) {
  const tolerancesPolygonale t = tolerancesParDefaut(kUniteGrades);
  const polygonaleFermee juste = fermee(rangeesFermee());
  EXPECT_LT(std::fabs(juste.erreur), 0.002);
  EXPECT_EQ(avertissementsFermeture(juste, t), "");

  for (int faute : {0, 3, 8}) {
    for (double angle : {0.05, -0.10}) {
      SCOPED_TRACE(std::to_string(faute) + " " + std::to_string(angle));
      const polygonaleFermee p = fermee(rangeesFermee(faute, angle));
      EXPECT_NEAR(p.erreur, angle, 0.002);
      const angleSuspect s = stationAngleSuspect(p);
      EXPECT_EQ(s.station, faute);
      EXPECT_EQ(s.nom, kNoms[faute]);
      // Both computations meet within the field errors there, a leg turned by the blunder away.
      EXPECT_LT(s.ecart, 0.02);
      EXPECT_GT(s.ecartAilleurs, 5 * s.ecart);
      const std::string dit = avertissementsFermeture(p, t);
      EXPECT_NE(dit.find(formatText("\nPolygonale fermée : fermeture angulaire de %.5f grades, au-delà de la tolérance de "
                                     "0.01500 grades (0.005 × √9 angles) ; vérifiez les angles. L'angle mesuré en %s "
                                     "est probablement faux",
                                     p.erreur, kNoms[faute])),
                std::string::npos)
          << dit;
      // The linear misclosure an angle makes names no leg.
      EXPECT_EQ(dit.find("La fermeture linéaire suit"), std::string::npos) << dit;
    }
  }

  for (int faute : {1, 6}) {
    SCOPED_TRACE(faute);
    const polygonaleFermee p = fermee(rangeesFermee(faute, 0, 1.0));
    EXPECT_LT(std::fabs(p.erreur), 0.002);
    const std::vector<distanceSuspecte> d = distancesSuspectes(p, t.lineaire);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].ligne, faute);
    EXPECT_EQ(d[0].debut, kNoms[faute]);
    EXPECT_EQ(d[0].fin, kNoms[faute + 1]);
    EXPECT_NEAR(d[0].faute, 1.0, 0.02);
    EXPECT_LT(std::fabs(d[0].ecartGisement), 1.0);
    const std::string dit = avertissementsFermeture(p, t);
    EXPECT_EQ(dit.find("fermeture angulaire"), std::string::npos) << dit;
    EXPECT_NE(dit.find(formatText(" ; vérifiez les distances et les angles. La fermeture linéaire suit le gisement de la "
                                   "ligne %s → %s (écart ",
                                   kNoms[faute], kNoms[faute + 1])),
              std::string::npos)
        << dit;
    EXPECT_NE(dit.find(" m) : sa distance est probablement fausse."), std::string::npos) << dit;
  }
}

// The square of 100 m legs with its first leg measured 101 m: the misclosure, 1 m due north by
// hand, runs along the first leg and along the third, due south: both are named, best first.
// Within a larger tolerance nothing is said.
TEST(ControlePolygonale, ParallelLegsAreNamedTogether) {
  polygonaleFermee p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleFermee(
      station("A", 1000, 1000, 100, 0), kSansNivellement, kUniteGrades,
      lignes({{"B", 300, 101, 0}, {"C", 300, 100, 0}, {"D", 300, 100, 0}, {"A", 300, 100, 0}}), p, m));
  const std::vector<distanceSuspecte> d = distancesSuspectes(p, 5000);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].debut + d[0].fin + d[1].debut + d[1].fin, "ABCD");
  EXPECT_NEAR(d[0].faute, 1.0, 1e-9);
  EXPECT_NEAR(d[1].faute, -1.0, 1e-9);  // measured along the south leg: too short
  EXPECT_EQ(texteDistanceSuspecte(p, 5000),
            "La fermeture linéaire suit le gisement de la ligne A → B (écart 0.0000 grades, faute de +1.0000 m) ou de la "
            "ligne C → D (écart 0.0000 grades, faute de -1.0000 m) : l'une de ces distances est probablement fausse");
  EXPECT_EQ(avertissementsFermeture(p, {400, 0.005}), "");
}

// The leg whose bearing is the misclosure's is named when one leg explains it, even when the
// misclosure is barely beyond the tolerance. By hand: the triangle A (1000, 1000), B 300 m due
// north, C 400 m east of A; bearings A → B 0, B → C 100 + atan(3/4) x 200 / pi = 140.96655 grades
// (500 m), C → A 300 (400 m); angles clockwise from the back-sight: 300 at A, 340.96655 at B,
// 359.03345 at C. B → C measured 500.28 m: the misclosure is 0.28 m along B → C, (+0.224, -0.168),
// on 1200.28 m (1:4287), beyond 1:5000 (0.24006 m). Blamed on B → C it leaves nothing; A → B and
// C → A, 59.03 and 40.97 grades away, would leave 0.224 and 0.168 m, within the tolerance too,
// but far from running along it: only B → C is named, its blunder +0.28 m.
TEST(ControlePolygonale, TheLegThatExplainsTheMisclosureIsNamedNearTheTolerance) {
  const double gBC = (M_PI / 2 - std::atan2(-300.0, 400.0)) * 200 / M_PI;
  polygonaleFermee p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleFermee(
      station("A", 1000, 1000, 100, 0), kSansNivellement, kUniteGrades,
      lignes({{"B", 300, 300, 0}, {"C", gBC + 200, 500.28, 0}, {"A", 500 - gBC, 400, 0}}), p, m));
  ASSERT_TRUE(p.jambes.fermetureDepassee(5000));
  const std::vector<distanceSuspecte> d = distancesSuspectes(p, 5000);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].ligne, 1);
  EXPECT_EQ(d[0].debut + d[0].fin, "BC");
  EXPECT_NEAR(d[0].faute, 0.28, 1e-9);
  EXPECT_NEAR(d[0].ecartGisement, 0.0, 1e-9);
  EXPECT_EQ(texteDistanceSuspecte(p, 5000),
            "La fermeture linéaire suit le gisement de la ligne B → C (écart 0.0000 grades, faute de +0.2800 m) : sa "
            "distance est probablement fausse");

  // The nine-station traverse with its field errors and a blunder that brings its misclosure just
  // beyond 1:5000: the wrong leg is named alone.
  const double longueur = fermee(rangeesFermee()).jambes.sommeDistances;
  for (int faute : {1, 4, 6}) {
    SCOPED_TRACE(faute);
    const polygonaleFermee q = fermee(rangeesFermee(faute, 0, 1.2 * longueur / 5000));
    ASSERT_TRUE(q.jambes.fermetureDepassee(5000));
    const std::vector<distanceSuspecte> n = distancesSuspectes(q, 5000);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].ligne, faute);
    EXPECT_NEAR(n[0].faute, 1.2 * longueur / 5000, 0.02);
  }
}

// An open traverse of four legs due east from A (0, 0) to B (400, 0), A's reference due north (its
// bearing 200, from the reference to A), B's due south (200): by hand the angles are 100 at A from
// its reference, 200 at the stations, 300 at B towards its reference. 5 centigrades on
// the angle at A, at the second station, at B; the station named is the one of the wrong angle
// (A and B included: each end's computation is the right one then).
TEST(ControlePolygonale, AnOpenTraverseNamesTheStationOfItsWrongAngle) {
  const char* const noms[] = {"A", "P1", "P2", "P3", "B"};
  for (int faute : {0, 2, 4}) {
    SCOPED_TRACE(faute);
    observationsPolygonale l;
    for (int i = 0; i < 4; ++i) {
      observationPolygonale r;
      r.setNom(noms[i + 1]);
      r.angle = (i == 0 ? 100 : 200) + (i == faute ? 0.05 : 0) + 0.0005 * ((i * 7) % 3 - 1);
      r.distance = 100 + 0.003 * ((i * 5) % 3 - 1);
      l.Add(r);
    }
    polygonaleOuverte p;
    messagesCalculRecueillis m;
    ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 200), station("B", 400, 0, 0, 200),
                                          300 + (faute == 4 ? 0.05 : 0), kSansNivellement, kUniteGrades, l, p, m));
    const angleSuspect s = stationAngleSuspect(p);
    EXPECT_EQ(s.station, faute);
    EXPECT_EQ(s.nom, noms[faute]);
    const std::string dit = avertissementsFermeture(p, tolerancesParDefaut(kUniteGrades));
    EXPECT_NE(dit.find("\nPolygonale ouverte : fermeture angulaire de "), std::string::npos) << dit;
    EXPECT_NE(dit.find("(0.005 × √5 angles) ; vérifiez les angles. L'angle mesuré en " + std::string(noms[faute]) +
                       " est probablement faux"),
              std::string::npos)
        << dit;
  }
}

// The report of the nine-station traverse with 5 centigrades at ST5: the misclosure beyond its
// tolerance, the station named under it, no leg named under the linear misclosure; with 1 m on
// a leg, the leg named under the linear misclosure.
TEST(ControlePolygonale, TheReportNamesTheLikelyBlunder) {
  const tolerancesPolygonale t = tolerancesParDefaut(kUniteGrades);
  CHtmlDocument angle;
  rapportPolygonaleFermee(fermee(rangeesFermee(4, 0.05)), t, {"Polygonale fermée", "", ""}, angle);
  const std::string page = angle.page();
  EXPECT_NE(page.find(", au-delà de la tolérance de 0.01500 grades (0.005 × √9 angles) : vérifiez les angles</P>"),
            std::string::npos);
  EXPECT_NE(page.find("L&#39;angle mesuré en ST5 est probablement faux"), std::string::npos);
  EXPECT_EQ(page.find("La fermeture linéaire suit"), std::string::npos);
  CHtmlDocument distance;
  rapportPolygonaleFermee(fermee(rangeesFermee(2, 0, 1.0)), t, {"Polygonale fermée", "", ""}, distance);
  EXPECT_NE(distance.page().find("La fermeture linéaire suit le gisement de la ligne ST3 → ST4 (écart "), std::string::npos);
  EXPECT_EQ(distance.page().find("est probablement faux"), std::string::npos);
}

// The last row of a closed traverse returns to the start: named otherwise (in another case
// too), the start station is placed under the row's name, which is said.
TEST(ControlePolygonale, ALastRowNamedOtherwiseThanTheStartIsSaid) {
  for (const char* derniere : {"ST1", "st1", "S9"}) {
    SCOPED_TRACE(derniere);
    polygonaleFermee p;
    messagesCalculRecueillis m;
    ASSERT_TRUE(calculerPolygonaleFermee(
        station("ST1", 1000, 1000, 100, 0), kSansNivellement, kUniteGrades,
        lignes({{"B", 300, 100, 0}, {"C", 300, 100, 0}, {"D", 300, 100, 0}, {derniere, 300, 100, 0}}), p, m));
    const std::string dit = texteNomDepart(p);
    if (std::string(derniere) == "ST1") {
      EXPECT_EQ(dit, "");
      continue;
    }
    EXPECT_EQ(dit, "Polygonale fermée : la dernière ligne vise " + std::string(derniere) +
                       ", la station de départ est ST1 : la station de départ est placée sous le nom " + derniere +
                       ". La dernière ligne revient à la station de départ : nommez-la comme elle.");
  }
}

}  // namespace
