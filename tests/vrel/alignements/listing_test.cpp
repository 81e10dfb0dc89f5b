// The alignment listing (the HTML table of its elements and the two bearings) and the offset
// points of an alignment's stations with the rows of their table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Alignements/calcul/gisements.h"
#include "CHtmlDocument.h"
#include "axeDeporte.h"
#include "gisement.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

std::string corps(const CHtmlDocument& d) {
  std::string s;
  for (const CString& l : d.bodyLines) s += std::string(l.GetString()) + "\n";
  return s;
}

size_t compter(const std::string& texte, const std::string& motif) {
  size_t n = 0;
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

axeEnPlan axe(const std::vector<elementAxePlan>& elements) {
  axeEnPlan a;
  for (const elementAxePlan& e : elements) EXPECT_EQ(a.raccorderElement(e), 1);
  return a;
}

TEST(Gisements, AxisAndSectionLine) {
  struct cas {
    double dx, dy, axe, coupe;
  };
  // Heading north, east, south, west: the section line reads from left to right, a quarter turn
  // clockwise from the axis. Values read off the compass rose (north 0, east 100 grads).
  const cas liste[] = {{0, 10, 0, 100}, {10, 0, 100, 200}, {0, -10, 200, 300}, {-10, 0, 300, 0}, {10, 10, 50, 150}};
  for (const cas& c : liste) {
    EXPECT_NEAR(gisement(c.dx, c.dy, UNITE_GRADES), c.axe, 1e-9) << c.dx << " " << c.dy;
    EXPECT_NEAR(gisementCoupeGrades(std::atan2(c.dy, c.dx) < 0 ? std::atan2(c.dy, c.dx) + 2 * kPi
                                                                : std::atan2(c.dy, c.dx)),
                c.coupe, 1e-9)
        << c.dx << " " << c.dy;
  }
}

TEST(ListingAxe, RowsFollowTheStationsAndGiveEachKindsCharacteristics) {
  // A line east, a counter-clockwise quarter circle of radius 10, a clothoid from its straight
  // end (sens 1) and one run back towards its straight end (sens 0).
  const axeEnPlan a = axe({droite(0, 0, 10, 0), arc(10, 0, 20, 10, std::tan(kPi / 8))});
  CHtmlDocument d;
  ASSERT_EQ(a.ecrireListingHtml(d, "<A&B>", 1000.0, 1), 1);
  const std::string html = corps(d);
  EXPECT_EQ(d.styleSelectors.GetSize(), 5);
  EXPECT_NE(html.find("<P CLASS=grand>Listing des axes en plans</P>"), std::string::npos) << html;
  // The name shows as written.
  EXPECT_NE(html.find("Axe &lt;A&amp;B&gt; ( longueur=25.708 )"), std::string::npos) << html;
  EXPECT_NE(html.find(">1000.00<"), std::string::npos);
  EXPECT_NE(html.find(">1010.00<"), std::string::npos);
  EXPECT_EQ(compter(html, ">1010.00<"), 2u);  // the first row's end is the second row's start
  EXPECT_NE(html.find("A.Droit"), std::string::npos);
  EXPECT_NE(html.find("Longueur = 10.0000 </LI><LI> Gis=100.0000 gr"), std::string::npos) << html;
  EXPECT_NE(html.find("Xc=10.0000</LI><LI> Yc=10.0000</LI><LI> R=10.0000</LI><LI> Longueur=15.7080"),
            std::string::npos)
      << html;

  for (int sens : {1, 0}) {
    const axeEnPlan c = axe({elementClothoide(0, 50, 100, sens)});
    CHtmlDocument dc;
    c.ecrireListingHtml(dc, "C", 0.0, 0);
    const std::string h = corps(dc);
    EXPECT_EQ(dc.styleSelectors.GetSize(), 0);
    EXPECT_NE(h.find("Cloth"), std::string::npos);
    EXPECT_NE(h.find("Longueur=50.0000</LI><LI> param A=100.0000"), std::string::npos) << h;
    const std::string infini = sens == 1 ? "R1=INFINI </LI><LI> S1=0.0000</LI><LI> R2=200.0000 </LI><LI> S2=50.0000"
                                         : "R1=200.0000 </LI><LI> S1=50.0000</LI><LI> R2=INFINI </LI><LI> S2=0.0000";
    EXPECT_NE(h.find(infini), std::string::npos) << h;
  }
}

TEST(ListingAxe, TwoAlignmentsInOnePageAndAnEmptyOne) {
  CHtmlDocument d;
  axe({droite(0, 0, 0, 10)}).ecrireListingHtml(d, "P1", 0, 1);
  axeEnPlan().ecrireListingHtml(d, "P2", 0, 0);
  const std::string html = corps(d);
  EXPECT_EQ(d.styleSelectors.GetSize(), 5);
  EXPECT_EQ(compter(html, "Listing des axes en plans"), 1u);
  EXPECT_LT(html.find("Axe P1 ( longueur=10.000 )"), html.find("Axe P2 ( longueur=0.000 )"));
  EXPECT_NE(html.find("Gis=0.0000 gr"), std::string::npos);
  // The empty alignment's table holds its header row alone.
  const std::string fin = html.substr(html.find("Axe P2"));
  EXPECT_EQ(compter(fin, "<TR"), 1u) << fin;
}

TEST(AxeDeporte, DistancesAndTheirTable) {
  const axeEnPlan a = axe({droite(0, 0, 100, 0)});
  std::vector<stationDeport> st = stationsDeport(a, {0, 50, 150});
  deporterADistances(st, 5, 3);
  EXPECT_NEAR(st[1].gauche.y, 5, 1e-12);
  EXPECT_NEAR(st[1].droite.y, -3, 1e-12);
  EXPECT_NEAR(st[1].gauche.x, 50, 1e-12);
  EXPECT_FALSE(st[2].valide());  // beyond the end
  const std::vector<ligneTableauDeport> t = lignesTableauDeport(st, {"1", "2", "3"}, {1000, 1050, 1150});
  ASSERT_EQ(t.size(), 2u);  // no row for the station beyond the end
  EXPECT_EQ(t[1].numero, "2");
  EXPECT_DOUBLE_EQ(t[1].pk, 1050);
  EXPECT_NEAR(t[1].gisement, 200, 1e-12);
  EXPECT_NEAR(t[1].distanceGauche, 5, 1e-12);
  EXPECT_NEAR(t[1].distanceDroite, 3, 1e-12);

  // A negative left distance puts the left line on the right, and says so; north is 100.
  const axeEnPlan nord = axe({droite(0, 0, 0, 100)});
  std::vector<stationDeport> n = stationsDeport(nord, {10});
  deporterADistances(n, -4, 2);
  EXPECT_NEAR(n[0].gauche.x, 4, 1e-12);
  const std::vector<ligneTableauDeport> tn = lignesTableauDeport(n, {"A"}, {10});
  EXPECT_NEAR(tn[0].gisement, 100, 1e-12);
  EXPECT_NEAR(tn[0].distanceGauche, -4, 1e-12);
  EXPECT_NEAR(tn[0].distanceDroite, 2, 1e-12);
}

TEST(AxeDeporte, LimitPointsAndMissingOnes) {
  const AcGePoint2d P(50, 0);
  AcGePoint2dArray croisements;
  AcGePoint2d p(-1, -1);
  EXPECT_FALSE(pointLimite(P, croisements, 10, p));
  EXPECT_EQ(p, AcGePoint2d(-1, -1));
  croisements.append(AcGePoint2d(50, 25));
  croisements.append(AcGePoint2d(50, -30));
  ASSERT_TRUE(pointLimite(P, croisements, 10, p));
  EXPECT_NEAR(p.y, 10, 1e-12);  // 25 away, brought back to 10 towards it
  ASSERT_TRUE(pointLimite(P, croisements, 100, p));
  EXPECT_NEAR(p.y, 25, 1e-12);

  // A station without left point shows 1e36 as its left distance.
  const axeEnPlan a = axe({droite(0, 0, 100, 0)});
  std::vector<stationDeport> st = stationsDeport(a, {50});
  st[0].droite.set(50, -3);
  const std::vector<ligneTableauDeport> t = lignesTableauDeport(st, {"1"}, {50});
  EXPECT_EQ(t[0].distanceGauche, 1e36);
  EXPECT_NEAR(t[0].distanceDroite, 3, 1e-12);
}

}  // namespace
