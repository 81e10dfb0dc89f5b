// The computations of the link between work profiles and drawn profiles, on plain data: the band
// of alignment geometry and cross falls under a drawn profile (recorded), the settings of the
// profile to plan transfer, the project line read back from project curves, the ground line
// placed on a sheet, and where a crossing is marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Alignements/calcul/axeElevation.h"
#include "Alignements/calcul/axeEnPlan.h"
#include "Alignements/calcul/elementAxePlan.h"
#include "Profil/calcul/bandeTracePlong.h"
#include "Profil/calcul/lienPlongCalcul.h"
#include "Profil/calcul/parametresTransfert.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string fmt(const char* format, double a, double b) {
  char t[128];
  std::snprintf(t, sizeof t, format, a, b);
  return t;
}

// What the band draws, as texts rounded to 1e-3.
class enregistreur : public dessinBandePlong {
 public:
  void ligne(const AcGePoint2d& a, const AcGePoint2d& b) override {
    lignes.push_back(fmt("%.3f %.3f", a.x, a.y) + " " + fmt("%.3f %.3f", b.x, b.y));
  }
  void arc(const AcGePoint2d& c, double r, double a0, double a1) override { arcs.push_back({c, r, a0, a1}); }
  void texte(const char* t, const AcGePoint2d& p, alignement a) override {
    textes.push_back(std::string(t) + " @" + fmt("%.3f %.3f", p.x, p.y) + " " + std::to_string(static_cast<int>(a)));
  }
  void polyligneFermee(const AcGePoint2dArray& s) override {
    std::string t;
    for (int i = 0; i < s.length(); ++i) {
      if (i > 0) t += ' ';
      t += fmt("(%.3f %.3f)", s[i].x, s[i].y);
    }
    polylignes.push_back(t);
  }
  struct arcVu {
    AcGePoint2d centre;
    double rayon, debut, fin;
    AcGePoint2d point(double a) const { return {centre.x + rayon * std::cos(a), centre.y + rayon * std::sin(a)}; }
  };
  std::vector<std::string> lignes, textes, polylignes;
  std::vector<arcVu> arcs;
};

using A = dessinBandePlong::alignement;
std::string texte(const char* t, double x, double y, A a) {
  return std::string(t) + " @" + fmt("%.3f %.3f", x, y) + " " + std::to_string(static_cast<int>(a));
}

// O = (1000, 400), T = 2.5: alignment row from y 375 (top) to 362.5 (bottom), middle 368.75.
cadreBandePlong cadre(double debut, double longueur) {
  cadreBandePlong c;
  c.origine = AcGePoint2d(1000, 400);
  c.hauteurTexte = 2.5;
  c.debut = debut;
  c.longueur = longueur;
  return c;
}

TEST(BandeAxe, StraightElementsTickedAndLabelledWhereInsideTheProfile) {
  axeEnPlan axe;
  ASSERT_TRUE(axe.ajouterElement(0, 0, 120, 0, 0.0));
  {
    // Wholly inside: a tick at each end, the line, its length.
    enregistreur e;
    dessinerBandeAxe(axe, cadre(0, 120), e);
    EXPECT_EQ(e.lignes, (std::vector<std::string>{"1000.000 362.500 1000.000 375.000", "1120.000 362.500 1120.000 375.000",
                                                  "1000.000 368.750 1120.000 368.750"}));
    EXPECT_EQ(e.textes, (std::vector<std::string>{texte("Di=120.00", 1060, 369.25, A::basCentre)}));
  }
  {
    // Both ends beyond the profile by more than 0.005: no tick, drawn over the profile, both
    // lengths told.
    enregistreur e;
    dessinerBandeAxe(axe, cadre(10, 100), e);
    EXPECT_EQ(e.lignes, (std::vector<std::string>{"1000.000 368.750 1100.000 368.750"}));
    EXPECT_EQ(e.textes, (std::vector<std::string>{texte("l=100.00 L=120.00", 1050, 369.25, A::basCentre)}));
  }
  {
    // An end within 0.005 of the profile's end is inside.
    enregistreur e;
    dessinerBandeAxe(axe, cadre(0.004, 119.992), e);
    EXPECT_EQ(e.lignes.size(), 3u);
  }
  {
    // An element wholly left of the profile draws nothing.
    enregistreur e;
    dessinerBandeAxe(axe, cadre(120, 50), e);
    EXPECT_TRUE(e.lignes.empty() && e.textes.empty());
  }
}

TEST(BandeAxe, ArcSymbolBulgesWithTheTurnAndIsCutAtTheProfileEnd) {
  // A quarter arc turning left over a chord of 100: radius 100 / sqrt 2, length 111.07.
  axeEnPlan axe;
  ASSERT_TRUE(axe.ajouterElement(0, 0, 100, 0, std::tan(kPi / 8)));
  const double longueur = axe.longueur();
  {
    enregistreur e;
    dessinerBandeAxe(axe, cadre(0, 200), e);
    ASSERT_EQ(e.arcs.size(), 1u);
    const auto& a = e.arcs[0];
    // From the element's start to its end on the middle line, through a point 6.25 below it.
    const AcGePoint2d debut = a.point(a.debut), fin = a.point(a.fin), milieu = a.point((a.debut + a.fin) / 2);
    EXPECT_NEAR(std::min(debut.x, fin.x), 1000, 1e-9);
    EXPECT_NEAR(std::max(debut.x, fin.x), 1000 + longueur, 1e-9);
    EXPECT_NEAR(debut.y, 368.75, 1e-9);
    EXPECT_NEAR(milieu.y, 368.75 - 6.25, 1e-9);
    const double x = 1000 + longueur / 2;
    EXPECT_EQ(e.textes, (std::vector<std::string>{texte("R=70.71", x, 371.25, A::basCentre),
                                                  texte("A=100.00 gr", x, 367.5, A::basCentre),
                                                  texte("D=111.07", x, 363.75, A::basCentre)}));
  }
  {
    // The profile starts 20 into the arc: the symbol starts on the profile's left edge.
    enregistreur e;
    dessinerBandeAxe(axe, cadre(20, 200), e);
    ASSERT_EQ(e.arcs.size(), 1u);
    const auto& a = e.arcs[0];
    const AcGePoint2d debut = a.point(a.debut), fin = a.point(a.fin);
    EXPECT_NEAR(std::min(debut.x, fin.x), 1000, 1e-9);
    EXPECT_NEAR(std::max(debut.x, fin.x), 1000 + longueur - 20, 1e-9);
    EXPECT_EQ(e.lignes.size(), 1u);  // the end tick only
  }
  {
    // A right turn bulges up.
    axeEnPlan droite;
    ASSERT_TRUE(droite.ajouterElement(0, 0, 100, 0, -std::tan(kPi / 8)));
    enregistreur e;
    dessinerBandeAxe(droite, cadre(0, 200), e);
    ASSERT_EQ(e.arcs.size(), 1u);
    const auto& a = e.arcs[0];
    EXPECT_NEAR(a.point((a.debut + a.fin) / 2).y, 368.75 + 6.25, 1e-9);
  }
}

TEST(BandeAxe, ClothoidEndsShowAbscissaRadiusAndHand) {
  // The default piece: abscissas 0 to 200, A 200, run forwards, not mirrored (turned down).
  axeEnPlan axe;
  ASSERT_TRUE(axe.raccorderElement(elementAxePlan(ELEM_CLOTHOIDE)));
  enregistreur e;
  dessinerBandeAxe(axe, cadre(0, 300), e);
  ASSERT_EQ(e.arcs.size(), 2u);
  EXPECT_NEAR(e.arcs[0].centre.x, 1005, 1e-9);
  EXPECT_NEAR(e.arcs[0].centre.y, 367.5, 1e-9);
  EXPECT_NEAR(e.arcs[0].debut, kPi, 1e-12);
  EXPECT_NEAR(e.arcs[1].centre.x, 1195, 1e-9);
  EXPECT_NEAR(e.arcs[1].debut, 1.5 * kPi, 1e-12);
  EXPECT_EQ(e.textes, (std::vector<std::string>{
                          texte("s=0.00", 1001.25, 370, A::gauche), texte("R=INF", 1001.25, 363.75, A::gauche),
                          texte("s=200.00", 1198.75, 370, A::basDroite), texte("R=200.00", 1198.75, 363.75, A::basDroite),
                          texte("A=200.00 L=200.00", 1100, 368.75, A::milieu)}));
  // Cut by the profile's end: no end symbol, the shown length added.
  enregistreur coupe;
  dessinerBandeAxe(axe, cadre(0, 150), coupe);
  EXPECT_EQ(coupe.arcs.size(), 1u);
  EXPECT_EQ(coupe.textes.back(), texte("A=200.00 L=200.00 d=150.00", 1075, 368.75, A::milieu));
}

TEST(BandeDevers, SymbolFollowsTheSignsOfBothFalls) {
  // x = 1050, T = 2.5; rows y0 362.5, ym 356.25, y1 350.
  const struct {
    double pg, pd;
    const char* sommets;
  } cas[] = {
      {0.025, 0.025, "(1050.000 362.500) (1052.500 356.250) (1055.000 350.000)"},
      {0.025, -0.025, "(1050.000 362.500) (1052.500 356.250) (1050.000 350.000)"},
      {-0.025, 0.025, "(1052.500 362.500) (1050.000 356.250) (1052.500 350.000) (1050.000 350.000) (1050.000 362.500)"},
      {-0.025, 0.0, "(1052.500 362.500) (1050.000 356.250) (1052.500 350.000)"},
      {-0.025, -0.025, "(1055.000 362.500) (1052.500 356.250) (1050.000 350.000) (1050.000 362.500)"},
  };
  for (const auto& c : cas) {
    enregistreur e;
    ASSERT_TRUE(dessinerDevers(50, c.pg, c.pd, cadre(0, 100), e));
    EXPECT_EQ(e.polylignes, std::vector<std::string>{c.sommets}) << c.pg << " " << c.pd;
  }
  enregistreur e;
  dessinerDevers(50, 0.025, -0.025, cadre(0, 100), e);
  EXPECT_EQ(e.textes, (std::vector<std::string>{texte("P=2.50%", 1052.5, 358.75, A::gauche),
                                                texte("P=-2.50%", 1052.5, 351.25, A::gauche)}));
  // Just outside the profile still counts; further does not.
  EXPECT_TRUE(dessinerDevers(100.4, 0.0, 0.0, cadre(0, 100), e));
  EXPECT_TRUE(dessinerDevers(-0.4, 0.0, 0.0, cadre(0, 100), e));
  EXPECT_FALSE(dessinerDevers(100.6, 0.0, 0.0, cadre(0, 100), e));
}

// --- Settings of the profile to plan transfer ---

parametresTransfert lire(const std::string& texte) {
  parametresTransfert p;
  std::istringstream flux(texte);
  p.lire(flux);
  return p;
}

TEST(ParametresTransfert, SectionsAndRecords) {
  const parametresTransfert p = lire(
      "* network blocks\n"
      "  Regard , Tampon\n"
      "\"Z\" \"Z=\" \"m\" 1.5 -2 0\n"
      "ALT;\"\";\"\";2;3;0.5\n"
      "a b c 1 2\n"
      "fin\n"
      "vanne\n"
      "Vanne\tVAN extra\r\n"
      "diam \"d=\" \"mm\" 1 1 1\n"
      "fin\n");
  ASSERT_EQ(p.sections, (std::vector<std::string>{"regard", "vanne"}));
  EXPECT_EQ(p.dessins, (std::vector<std::string>{"tampon", "van"}));
  ASSERT_EQ(p.enregistrements.size(), 3u);
  const enregistrementTransfert& z = p.enregistrements[0];
  EXPECT_EQ(z.section, 0);
  EXPECT_STREQ(z.tag, "z");
  EXPECT_STREQ(z.prefixe, "z=");
  EXPECT_STREQ(z.suffixe, "m");
  EXPECT_EQ(z.dx, 1.5);
  EXPECT_EQ(z.dy, -2.0);
  EXPECT_EQ(z.troisiemeReel, 1.0);
  EXPECT_STREQ(p.enregistrements[1].tag, "alt");
  EXPECT_STREQ(p.enregistrements[1].prefixe, "");
  EXPECT_EQ(p.enregistrements[1].troisiemeReel, 0.5);
  EXPECT_EQ(p.enregistrements[2].section, 1);
  EXPECT_EQ(p.indexSection("REGARD"), 0);
  EXPECT_EQ(p.indexSection(" Vanne;,\t"), 1);
  EXPECT_EQ(p.indexSection("tampon"), -1);
  EXPECT_EQ(p.premierEnregistrement(1), 2);
  EXPECT_EQ(p.premierEnregistrement(5), -1);
}

TEST(ParametresTransfert, FieldsAreBoundedAndNumbersFinite) {
  const std::string tag(70, 't');
  // 18 ASCII bytes then a two-byte character: the character does not fit the 19 bytes whole.
  const std::string prefixe = std::string(18, 'p') + "\xc3\xa9";
  const parametresTransfert p = lire("r d\n" + tag + " " + prefixe + " s nan 1e999 x\n");
  ASSERT_EQ(p.enregistrements.size(), 1u);
  EXPECT_EQ(std::string(p.enregistrements[0].tag), std::string(59, 't'));
  EXPECT_EQ(std::string(p.enregistrements[0].prefixe), std::string(18, 'p'));
  EXPECT_EQ(p.enregistrements[0].dx, 0.0);
  EXPECT_EQ(p.enregistrements[0].dy, 0.0);
  EXPECT_EQ(p.enregistrements[0].troisiemeReel, 1.0);
  parametresTransfert absent;
  EXPECT_FALSE(absent.lire("/nonexistent/pltotrace.i"));
}

// --- The project line, the ground line and the marks ---

// A sheet at (1000, 500), scale 10, one stretch of level 95 over 100, starting at chainage 20.
profilPlong feuille(double debut = 20) {
  profilPlong d;
  d.pointInsertion = AcGePoint3d(1000, 500, 0);
  d.distanceDebut = debut;
  d.echelleVerticale = 10;
  for (double b : {0.0, 100.0}) d.distancesPC.append(b);
  d.niveauxPC.append(95);
  for (double v : {0.0, 100.0}) d.distancesValeurs.append(v);
  d.valeurs.append(100);
  d.valeurs.append(101);
  return d;
}

// A horizontal project curve drawn at altitude z between drawing x xa and xb.
courbeProjetPlong courbe(double xa, double xb, double z) {
  courbeProjetPlong c;
  const double y = 500 + (z - 95) * 10;
  c.extremiteA = AcGePoint2d(xa, y);
  c.extremiteB = AcGePoint2d(xb, y);
  c.debuts.append(AcGePoint2d(xb, y));  // drawn right to left: turned
  c.fins.append(AcGePoint2d(xa, y));
  return c;
}

std::vector<std::tuple<double, double, double, double>> pieces(const axeElevation& l) {
  std::vector<std::tuple<double, double, double, double>> v;
  for (int i = 0; i < l.nbElements(); ++i) {
    const elementAxeElevation* e = l.getElement(i);
    v.emplace_back(e->getXDebut(), e->getXFin(), e->getZDebut(), e->getZFin());
  }
  std::sort(v.begin(), v.end());
  return v;
}

TEST(ProjetDepuisPlong, CurvesReplaceTheProjectOverTheirExtent) {
  using P = std::tuple<double, double, double, double>;
  {
    // A curve from 10 left of the sheet to 30: the project goes from chainage 20 (the sheet's
    // start) to 50, the curve's piece from 10 to 50 is inserted.
    axeElevation projet;
    projet.ajouterSegment(0, 100, 100, 100);
    transfererProjetDepuisPlong(feuille(), 100, {courbe(990, 1030, 102)}, projet);
    EXPECT_EQ(pieces(projet), (std::vector<P>{{0, 20, 100, 100}, {10, 50, 102, 102}, {50, 100, 100, 100}}));
  }
  {
    // The alignment ends at 40: nothing is removed or inserted beyond it.
    axeElevation projet;
    projet.ajouterSegment(0, 100, 40, 100);
    transfererProjetDepuisPlong(feuille(), 40, {courbe(1000, 1030, 102)}, projet);
    EXPECT_EQ(pieces(projet), (std::vector<P>{{0, 20, 100, 100}, {20, 40, 102, 102}}));
  }
  {
    // Right of the sheet, or of no length: left out.
    axeElevation projet;
    projet.ajouterSegment(0, 100, 200, 100);
    transfererProjetDepuisPlong(feuille(), 200, {courbe(1100, 1120, 102), courbe(1050, 1050, 102)}, projet);
    EXPECT_EQ(pieces(projet), (std::vector<P>{{0, 200, 100, 100}}));
  }
}

TEST(TnSurPlong, GroundLineFromTheSheetsStartAtTheInsertionPoint) {
  // The sheet starts at chainage 1100 of a profile whose origin is 1000: alignment distance 100.
  axeElevation tn;
  tn.ajouterSegment(0, 100, 200, 102);
  AcGePoint2dArray s;
  ASSERT_TRUE(sommetsTnSurPlong(feuille(1100), tn, 1000, s));
  ASSERT_EQ(s.length(), 2);
  EXPECT_NEAR(s[0].x, 1000, 1e-9);
  EXPECT_NEAR(s[0].y, 560, 1e-9);
  EXPECT_NEAR(s[1].x, 1100, 1e-9);
  EXPECT_NEAR(s[1].y, 570, 1e-9);
  // Off the line: nothing.
  AcGePoint2dArray rien;
  EXPECT_FALSE(sommetsTnSurPlong(feuille(5000), tn, 0, rien));
  EXPECT_EQ(rien.length(), 0);
}

// The band and the ground line take the numbering origin alike: the sheet's left end is the
// alignment distance distanceDebut - origine. A straight of 120 under a sheet of 100 whose road
// part is at (1000, 400): from its start the element runs past the sheet's end (a start tick,
// "l=100.00 L=120.00" at the sheet's middle); 10 further on both ends are outside.
TEST(BandeSurPlong, NumberingOriginTakenOffTheSheetsChainage) {
  axeEnPlan axe;
  ASSERT_TRUE(axe.ajouterElement(0, 0, 120, 0, 0.0));
  struct cas {
    double origine, debut;
    std::vector<std::string> lignes;
    std::vector<std::string> textes;
  } const table[] = {
      {0, 0, {"1000.000 362.500 1000.000 375.000", "1000.000 368.750 1100.000 368.750"},
       {texte("l=100.00 L=120.00", 1050, 369.25, A::basCentre)}},
      {1000, 1000, {"1000.000 362.500 1000.000 375.000", "1000.000 368.750 1100.000 368.750"},
       {texte("l=100.00 L=120.00", 1050, 369.25, A::basCentre)}},
      {1000, 1010, {"1000.000 368.750 1100.000 368.750"}, {texte("l=100.00 L=120.00", 1050, 369.25, A::basCentre)}},
      // Chainage 1000 without an origin lies far beyond the alignment: nothing.
      {0, 1000, {}, {}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.origine + c.debut);
    const cadreBandePlong k = cadreBandeSurPlong(feuille(c.debut), AcGePoint2d(1000, 400), c.origine);
    enregistreur e;
    dessinerBandeAxe(axe, k, e);
    EXPECT_EQ(e.lignes, c.lignes);
    EXPECT_EQ(e.textes, c.textes);
  }
  // A cross-fall assignment at alignment distance 50 sits at the sheet's middle with origin 1000.
  enregistreur e;
  EXPECT_TRUE(dessinerDevers(50, 0.025, -0.025, cadreBandeSurPlong(feuille(1000), AcGePoint2d(1000, 400), 1000), e));
  ASSERT_EQ(e.polylignes.size(), 1u);
  EXPECT_EQ(e.polylignes[0].substr(0, 19), "(1050.000 362.500) ");
}

TEST(MarqueTn, OnTheGroundLineOnlyWithinTheSheet) {
  const profilPlong d = feuille(20);
  AcGePoint2d p;
  ASSERT_TRUE(pointMarqueTn(d, 60, &p));
  EXPECT_NEAR(p.x, 1040, 1e-9);
  EXPECT_NEAR(p.y, 500 + (100.4 - 95) * 10, 1e-9);
  EXPECT_FALSE(pointMarqueTn(d, 19.9, &p));
  EXPECT_FALSE(pointMarqueTn(d, 120.1, &p));
}

}  // namespace
