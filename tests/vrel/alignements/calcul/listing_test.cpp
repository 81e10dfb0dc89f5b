// The alignment listing (the HTML table of its elements) and the two bearings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Alignements/calcul/gisements.h"
#include "CHtmlDocument.h"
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

TEST(Gisements, AxisAndSectionLine) {
  struct cas {
    double dx, dy, axe, coupe;
  };
  // Heading north, east, south, west: the section line reads from left to right, a quarter turn
  // clockwise from the axis. Values read off the compass rose (north 0, east 100 grads).
  const cas liste[] = {{0, 10, 0, 100}, {10, 0, 100, 200}, {0, -10, 200, 300}, {-10, 0, 300, 0}, {10, 10, 50, 150}};
  for (const cas& c : liste) {
    EXPECT_NEAR(gisement(c.dx, c.dy, kUniteGrades), c.axe, 1e-9) << c.dx << " " << c.dy;
    EXPECT_NEAR(gisementCoupeGrades(std::atan2(c.dy, c.dx) < 0 ? std::atan2(c.dy, c.dx) + 2 * kPi
                                                                : std::atan2(c.dy, c.dx)),
                c.coupe, 1e-9)
        << c.dx << " " << c.dy;
  }
  // A hair past due west, the section line is a hair west of north: within [0, 400), never 400
  // itself (a turn added by hand to the -3e-14 grads there gives 400 exactly).
  const double coupe = gisementCoupeGrades(std::nextafter(kPi, 4.0));
  EXPECT_GE(coupe, 0.0);
  EXPECT_LT(coupe, 400.0);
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

}  // namespace
