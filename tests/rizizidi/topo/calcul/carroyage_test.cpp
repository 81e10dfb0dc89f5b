// The coordinate grid computed without a drawing: the pieces of a rectangle in drawing order,
// arcs (their extreme points, a tangent grid line, the side of the circle they keep), nodes on
// the outline, refusals, regions that give nothing, a thin region across a large extent, and
// the user's stop.
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Topo/Outils/calcul/carroyage.h"

namespace {

using genre = elementCarroyage::genre;

struct piece {
  genre type;
  double x1, y1, x2, y2;
  std::string texte;
  bool vertical;
};

std::ostream& operator<<(std::ostream& os, const piece& p) {
  return os << static_cast<int>(p.type) << " (" << p.x1 << "," << p.y1 << ")-(" << p.x2 << "," << p.y2 << ") '"
            << p.texte << "'" << (p.vertical ? " vertical" : "");
}

bool proches(const piece& a, const elementCarroyage& b) {
  const bool vertical = std::fabs(b.rotation - std::numbers::pi / 2) < 1e-15;
  const bool memeTexte = a.texte == b.texte && a.vertical == vertical;
  if (a.type != b.type || !memeTexte || std::fabs(a.x1 - b.x1) > 1e-9 || std::fabs(a.y1 - b.y1) > 1e-9) return false;
  return a.type != genre::trait || (std::fabs(a.x2 - b.x2) <= 1e-9 && std::fabs(a.y2 - b.y2) <= 1e-9);
}

void comparer(const std::vector<elementCarroyage>& obtenus, const std::vector<piece>& attendus) {
  ASSERT_EQ(obtenus.size(), attendus.size());
  for (size_t k = 0; k < attendus.size(); ++k) EXPECT_TRUE(proches(attendus[k], obtenus[k])) << k << ": " << attendus[k];
}

std::vector<sommetCarroyage> rectangle(double x1, double y1, double x2, double y2) {
  return {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
}

parametresCarroyage parametres(double pas, double croix, int decimales) {
  parametresCarroyage p;
  p.pasX = p.pasY = pas;
  p.tailleCroix = croix;
  p.decimales = decimales;
  return p;
}

carroyageRegion calculer(const std::vector<sommetCarroyage>& region, const parametresCarroyage& p,
                         messagesCalcul& messages = aucunMessage()) {
  suiviCalculMuet suivi;
  return calculerCarroyage(region, p, suivi, messages);
}

TEST(CalculCarroyage, ARectangleGivesItsPiecesInDrawingOrder) {
  // Lines y = 100, x = 100 and x = 200 cross the rectangle; the nodes (100, 100) and (200, 100)
  // are inside. Crosses of 5, texts of 2, labels outside.
  const carroyageRegion g = calculer(rectangle(10, 10, 260, 160), parametres(100, 5, 2));
  EXPECT_EQ(g.issue, issueCarroyage::fait);
  comparer(g.elements, {
                           {genre::trait, 97.5, 100, 102.5, 100, "", false},
                           {genre::trait, 100, 97.5, 100, 102.5, "", false},
                           {genre::trait, 197.5, 100, 202.5, 100, "", false},
                           {genre::trait, 200, 97.5, 200, 102.5, "", false},
                           {genre::trait, 10, 100, 7.5, 100, "", false},
                           {genre::texteDroite, 5, 99, 0, 0, "100.00", false},
                           {genre::trait, 260, 100, 262.5, 100, "", false},
                           {genre::texteGauche, 265, 99, 0, 0, "100.00", false},
                           {genre::trait, 100, 7.5, 100, 10, "", false},
                           {genre::texteDroite, 101, 5, 0, 0, "100.00", true},
                           {genre::trait, 100, 162.5, 100, 160, "", false},
                           {genre::texteGauche, 101, 165, 0, 0, "100.00", true},
                           {genre::trait, 200, 7.5, 200, 10, "", false},
                           {genre::texteDroite, 201, 5, 0, 0, "200.00", true},
                           {genre::trait, 200, 162.5, 200, 160, "", false},
                           {genre::texteGauche, 201, 165, 0, 0, "200.00", true},
                       });
}

TEST(CalculCarroyage, ArcSidesBoundTheGridBothWaysRound) {
  // The lower half of the disc of centre (100, 0) and radius 100, its arc run counter-clockwise
  // (bulge 1) or clockwise (bulge -1); its chord lies on the grid line y = 0. The line y = -100
  // touches the arc once, at (100, -100); the circle's upper half is no part of the region.
  const double r3 = 50 * std::sqrt(3.0);  // half chord at 50 from the centre
  const std::vector<piece> textes = {
      {genre::texteDroite, 96, -101, 0, 0, "-100", false},      {genre::texteGauche, 104, -101, 0, 0, "-100", false},
      {genre::texteDroite, 100 - r3 - 4, -51, 0, 0, "-50", false}, {genre::texteGauche, 100 + r3 + 4, -51, 0, 0, "-50", false},
      {genre::texteDroite, -4, -1, 0, 0, "0", false},           {genre::texteGauche, 204, -1, 0, 0, "0", false},
      {genre::texteDroite, 1, -4, 0, 0, "0", true},             {genre::texteGauche, 1, 4, 0, 0, "0", true},
      {genre::texteDroite, 51, -r3 - 4, 0, 0, "50", true},      {genre::texteGauche, 51, 4, 0, 0, "50", true},
      {genre::texteDroite, 101, -104, 0, 0, "100", true},       {genre::texteGauche, 101, 4, 0, 0, "100", true},
      {genre::texteDroite, 151, -r3 - 4, 0, 0, "150", true},    {genre::texteGauche, 151, 4, 0, 0, "150", true},
      {genre::texteDroite, 201, -4, 0, 0, "200", true},         {genre::texteGauche, 201, 4, 0, 0, "200", true},
  };
  const std::vector<sommetCarroyage> sens[] = {{{0, 0, 1}, {200, 0, 0}}, {{200, 0, -1}, {0, 0, 0}}};
  for (const auto& region : sens) {
    SCOPED_TRACE(region[0].renflement);
    const carroyageRegion g = calculer(region, parametres(50, 4, 0));
    std::vector<elementCarroyage> lus;
    std::vector<std::pair<double, double>> croix;
    for (const elementCarroyage& e : g.elements) {
      if (e.type != genre::trait) lus.push_back(e);
      if (e.type == genre::trait && e.y1 == e.y2 && std::fabs(e.x2 - e.x1 - 4) < 1e-12) {
        croix.emplace_back(e.x1 + 2, e.y1);
      }
    }
    comparer(lus, textes);
    // Nodes strictly between the crossings of y = -50; those of y = 0 lie on the chord.
    const std::vector<std::pair<double, double>> attendues = {{50, -50}, {100, -50}, {150, -50}};
    EXPECT_EQ(croix, attendues);
  }
}

TEST(CalculCarroyage, ANodeOnASlantedSideGetsNoCross) {
  // The side from (-175, -15) to (-13, 147) passes through the node (-80, 80); computed from its
  // start alone, the crossing falls a rounding short of it and the node would get a cross.
  const carroyageRegion g = calculer({{-13, 147, 0}, {-168, 295, 0}, {-175, -15, 0}}, parametres(20, 2, 0));
  std::vector<double> croix;
  for (const elementCarroyage& e : g.elements) {
    if (e.type == genre::trait && e.y1 == 80 && e.y2 == 80 && std::fabs(e.x2 - e.x1 - 2) < 1e-12) croix.push_back(e.x1 + 1);
  }
  EXPECT_EQ(croix, (std::vector<double>{-160, -140, -120, -100}));
}

TEST(CalculCarroyage, GridsThatCannotServeAreRefusedWithNothingToDraw) {
  const char* const kTropPetit = "\nPas de carroyage trop petit pour cette région : rien n'est dessiné.";
  const char* const kTailles = "\nTaille des croix ou des textes invalide : rien n'est dessiné.";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* cas;
    double origine, cote, pas, croix;
    const char* message;
  } cas[] = {
      {"y + step == y", 1e12, 10, 1e-6, 1, kTropPetit},
      {"a million lines each way", 0, 1e6, 1, 1, kTropPetit},
      {"six million nodes inside", 0, 5000, 2, 1, kTropPetit},
      {"step of 0", 0, 100, 0, 1, kTropPetit},
      {"negative step", 0, 100, -10, 1, kTropPetit},
      {"step not a number", 0, 100, nan, 1, kTropPetit},
      {"cross of 0", 0, 100, 10, 0, kTailles},
      {"cross not a number", 0, 100, 10, nan, kTailles},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    messagesCalculRecueillis messages;
    const carroyageRegion g =
        calculer(rectangle(c.origine, c.origine, c.origine + c.cote, c.origine + c.cote), parametres(c.pas, c.croix, 2),
                 messages);
    EXPECT_EQ(g.issue, issueCarroyage::refuse);
    EXPECT_TRUE(g.elements.empty());
    EXPECT_EQ(messages.textes, std::vector<std::string>{c.message});
  }
}

TEST(CalculCarroyage, RegionsWithoutAreaGiveNothingQuietly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* cas;
    std::vector<sommetCarroyage> region;
  } cas[] = {
      {"no vertex", {}},
      {"one vertex on a node", {{100, 100, 0}}},
      {"one vertex twice", {{100, 100, 0.5}, {100, 100, 0}}},
      {"a vertex not a number", {{0, 0, 0}, {nan, 0, 0}, {100, 100, 0}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    messagesCalculRecueillis messages;
    const carroyageRegion g = calculer(c.region, parametres(100, 5, 2), messages);
    EXPECT_EQ(g.issue, issueCarroyage::fait);
    EXPECT_TRUE(g.elements.empty());
    EXPECT_TRUE(messages.textes.empty());
  }
}

TEST(CalculCarroyage, AThinRegionAcrossALargeExtentIsGridded) {
  // A strip 20 wide along the diagonal of a 50 km square, steps of 10: 25 million nodes in the
  // extents, one on each horizontal line (x = y + 10).
  const std::vector<sommetCarroyage> bande = {{0, 0, 0}, {20, 0, 0}, {50020, 50000, 0}, {50000, 50000, 0}};
  const carroyageRegion g = calculer(bande, parametres(10, 1, 0));
  ASSERT_EQ(g.issue, issueCarroyage::fait);
  size_t croix = 0;
  for (const elementCarroyage& e : g.elements) {
    if (e.type == genre::trait && e.y1 == e.y2 && std::fabs(e.x2 - e.x1 - 1) < 1e-9) {
      ++croix;
      EXPECT_NEAR(e.x1 + 0.5, e.y1 + 10, 1e-6);
    }
  }
  // The lines y = 0 and y = 50000 run along a side: their node x = y + 10 lies on it.
  EXPECT_EQ(croix, 4999u);
}

TEST(CalculCarroyage, TheUsersStopLeavesNothingToDraw) {
  struct arret final : suiviCalcul {
    bool interrompu() override { return true; }
  } suivi;
  messagesCalculRecueillis messages;
  const carroyageRegion g = calculerCarroyage(rectangle(10, 10, 260, 160), parametres(100, 5, 2), suivi, messages);
  EXPECT_EQ(g.issue, issueCarroyage::interrompu);
  EXPECT_TRUE(g.elements.empty());
  EXPECT_EQ(messages.textes, std::vector<std::string>{"\nCarroyage interrompu : rien n'est dessiné."});
}

}  // namespace
