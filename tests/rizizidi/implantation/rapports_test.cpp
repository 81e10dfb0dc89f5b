// The stake-out reports and layouts from set-ups given by hand: the text report line by line,
// the HTML page with its names escaped, the table's columns and frames, and the schematic's
// arrows and labels (no arrow towards a reference at the station, nothing that is not a number).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Implantation/miseEnPageImplantation.h"
#include "Implantation/rapportImplantation.h"

namespace {

viseeImplantation visee(const char* nom, double x, double y, double xs, double ys, double angle) {
  viseeImplantation v;
  v.nom = nom;
  v.x = x;
  v.y = y;
  v.distance = std::hypot(x - xs, y - ys);
  v.angle = angle;
  return v;
}

// S<1>& on (0, 0) with its reference R2 due north, points east and south; S2 on (100, 0) with a
// picked position west of it; S3 on (0, 500) without reference.
std::vector<miseEnStation> misesEssai() {
  miseEnStation a;
  a.station = 0;
  a.nom = "S<1>&";
  a.reference = 4;
  a.nomReference = "R2";
  a.xReference = 0;
  a.yReference = 50;
  a.gisement = 0;
  a.visees = {visee("P1", 30, 0, 0, 0, 100), visee("P<3>", 0, -40, 0, 0, 200)};
  miseEnStation b;
  b.station = 1;
  b.nom = "S2";
  b.x = 100;
  b.reference = kReferenceGraphique;
  b.xReference = 90;
  b.gisement = 300;
  b.visees = {visee("P2", 100, 10, 100, 0, 100)};
  miseEnStation c;
  c.station = 2;
  c.nom = "S3";
  c.y = 500;
  c.visees = {visee("P4", 3, 504, 0, 500, 0)};
  return {a, b, c};
}

std::vector<std::string> lignes(const CString& texte) {
  std::vector<std::string> l;
  std::string t = texte.GetString(), ligne;
  for (char ch : t) {
    if (ch == '\n') {
      l.push_back(ligne);
      ligne.clear();
    } else {
      ligne += ch;
    }
  }
  l.push_back(ligne);
  return l;
}

// Sentences with blanks, the points' table with tabs and its units, every line ended (the last
// element, after the final line end, is empty).
TEST(RapportsImplantation, TextReportLines) {
  const std::vector<std::string> attendues = {
      "Implantation à partir de S<1>& (2 points visés)",
      "Station : S<1>& (X=0.0000 Y=0.0000)",
      "Station de référence R2 (X=0.0000 Y=50.0000) Gis=0.0000 gr",
      "Numéro\tAngle (gr)\tDistance (m)\tX (m)\tY (m)",
      "P1\t100.0000\t30.0000\t30.0000\t0.0000",
      "P<3>\t200.0000\t40.0000\t0.0000\t-40.0000",
      "",  // each set-up ends with a blank line
      "Implantation à partir de S2 (1 points visés)",
      "Station : S2 (X=100.0000 Y=0.0000)",
      "Station de référence en (X=90.0000 Y=0.0000) Gis=300.0000 gr",
      "Numéro\tAngle (gr)\tDistance (m)\tX (m)\tY (m)",
      "P2\t100.0000\t10.0000\t100.0000\t10.0000",
      "",
      "Implantation à partir de S3 (1 points visés)",
      "Station : S3 (X=0.0000 Y=500.0000)",
      "Station de référence : aucune",
      "Numéro\tAngle (gr)\tDistance (m)\tX (m)\tY (m)",
      "P4\t\t5.0000\t3.0000\t504.0000",
      "",
      "",
  };
  EXPECT_EQ(lignes(texteRapportImplantation(misesEssai())), attendues);
}

TEST(RapportsImplantation, HtmlPageEscapesNames) {
  CHtmlDocument page;
  rapportHtmlImplantation(page, misesEssai(), {"Implantation", "15/12/2026 à 08:00", ""});
  std::string corps;
  for (const CString& l : page.bodyLines) corps += l.GetString() + std::string("\n");
  ASSERT_EQ(page.styleSelectors.GetSize(), 5);
  EXPECT_EQ(page.styleSelectors[0], ".petit");
  for (const char* attendu :
       {"Implantation à partir de <b>S&lt;1&gt;&amp;</b> (2 points visés)", "Station: <b>S&lt;1&gt;&amp;</b>  (X=0.0000 Y=0.0000)",
        "Station de référence <b>R2</b> (X=0.0000 Y=50.0000 ) Gis=0.0000gr",
        "Station de référence en (X=90.0000 Y=0.0000 ) Gis=300.0000gr", "Station de référence : aucune",
        ">P&lt;3&gt;<", ">200.0000<", "N°", "Angle (gr)", "class=celgris align=center", "Calcul du 15/12/2026 à 08:00"}) {
    EXPECT_NE(corps.find(attendu), std::string::npos) << attendu << "\n" << corps;
  }
  EXPECT_EQ(corps.find("<3>"), std::string::npos) << corps;
  EXPECT_EQ(corps.find("S<1>"), std::string::npos) << corps;
}

// A set-up allowed 5 to 90 m: PT.14 at 30 m lies within, PT.15 at 145 m beyond. The text line of
// PT.15 and a cell of its HTML row say so, and a last line counts it.
TEST(RapportsImplantation, PointsBeyondTheDistancesAllowedAreMarked) {
  miseEnStation m;
  m.nom = "S1";
  m.reference = kReferenceGraphique;
  m.yReference = 10;
  m.distanceMinimum = 5;
  m.distanceMaximum = 90;
  m.visees = {visee("PT.14", 30, 0, 0, 0, 100), visee("PT.15", 0, 145, 0, 0, 0)};
  m.visees[1].horsLimites = true;
  const std::vector<std::string> texte = lignes(texteRapportImplantation({m}));
  ASSERT_EQ(texte.size(), 9u);
  EXPECT_EQ(texte[4], "PT.14\t100.0000\t30.0000\t30.0000\t0.0000");
  EXPECT_EQ(texte[5], "PT.15\t0.0000\t145.0000\t0.0000\t145.0000\thors limites (5.00 à 90.00 m)");
  EXPECT_EQ(texte[7], "1 point(s) hors des distances d'implantation (5.00 à 90.00 m), marqué(s) « hors limites ».");
  CHtmlDocument page;
  rapportHtmlImplantation(page, {m}, {"Implantation", "", ""});
  std::string corps;
  for (const CString& l : page.bodyLines) corps += l.GetString() + std::string("\n");
  for (const char* attendu : {"<TD class=celgris align=center>Remarque", ">145.0000<TD class=celnorm align=right>0.0000<TD "
                              "class=celnorm align=right>145.0000<TD class=celnorm align='left'>hors limites (5.00 à 90.00 m)",
                              "1 point(s) hors des distances d&#39;implantation (5.00 à 90.00 m)"}) {
    EXPECT_NE(corps.find(attendu), std::string::npos) << attendu << "\n" << corps;
  }
  // The report of set-ups within their distances has neither.
  m.visees[1].horsLimites = false;
  EXPECT_EQ(std::string(texteRapportImplantation({m}).GetString()).find("hors"), std::string::npos);
}

// Texts of the fake font: 0.5 h per character.
double largeurEssai(const char* texte, double h) { return 0.5 * h * static_cast<double>(std::string(texte).size()); }

const texteDessin* texteDe(const dessinMiseEnStation& d, const std::string& t) {
  for (const texteDessin& x : d.textes) {
    if (x.texte.GetString() == t) return &x;
  }
  return nullptr;
}

TEST(RapportsImplantation, TableColumnsAndFrames) {
  const double h = 2;
  const std::vector<miseEnStation> mises = misesEssai();
  const std::vector<dessinMiseEnStation> d = tableauImplantation(mises, h, AcGePoint2d(1000, 2000), largeurEssai);
  ASSERT_EQ(d.size(), 3u);
  // Widths: "Numéro" (7 bytes, as the fake font counts) against "P<3>", "Angle" (5) against
  // "200.0000" (8), "Distance" (8), "100.0000" (8) for X and "504.0000" (8) for Y: 7, 8, 8, 8, 8,
  // 1 unit each.
  const double w[] = {7, 8, 8, 8, 8};
  double bords[6] = {1000};
  for (int c = 0; c < 5; ++c) bords[c + 1] = bords[c] + w[c] + h;
  const dessinMiseEnStation& a = d[0];
  const texteDessin* titre = texteDe(a, "Implantation à partir de S<1>& (2 points visés)");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->position, AcGePoint2d(1000, 2000));
  ASSERT_NE(texteDe(a, "Station: S<1>&  (X=0.0000 Y=0.0000)"), nullptr);
  EXPECT_EQ(texteDe(a, "Station: S<1>&  (X=0.0000 Y=0.0000)")->position, AcGePoint2d(1000, 1997));
  ASSERT_NE(texteDe(a, "Station de référence R2 (X=0.0000 Y=50.0000 ) Gis=0.0000gr"), nullptr);
  const double haut = 2000 - 1.5 * h - 1.5 * h - 2 * h;
  const double entete = haut - 1.8 * h;
  const texteDessin* angle = texteDe(a, "Angle");
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->alignement, kAligneBasCentre);
  EXPECT_EQ(angle->position, AcGePoint2d((bords[1] + bords[2]) / 2, entete));
  // Rows 1.5 h apart from h under the header line, right-aligned h / 2 inside their column.
  const texteDessin* distance = texteDe(a, "40.0000");
  ASSERT_NE(distance, nullptr);
  EXPECT_EQ(distance->alignement, kAligneBasDroite);
  const double derniere = entete - h - 2 * 1.5 * h;
  EXPECT_EQ(distance->position, AcGePoint2d(bords[3] - h / 2, derniere + 0.2 * h));
  ASSERT_EQ(a.polylignes.size(), 1u);
  const polyligneDessin& cadre = a.polylignes[0];
  EXPECT_TRUE(cadre.fermee);
  const double droite = 1000 + 39 + 5.5 * h;
  EXPECT_EQ(cadre.sommets, (std::vector<AcGePoint2d>{{1000, haut}, {droite, haut}, {droite, derniere}, {1000, derniere}}));
  // The header line and the four column separators.
  ASSERT_EQ(a.lignes.size(), 5u);
  EXPECT_EQ(a.lignes[0].fin, AcGePoint2d(1000 + 39 + 5 * h, entete));
  for (int c = 1; c < 5; ++c) {
    EXPECT_EQ(a.lignes[c].debut, AcGePoint2d(bords[c], haut));
    EXPECT_EQ(a.lignes[c].fin, AcGePoint2d(bords[c], derniere));
  }
  // The next set-up 3 h under the last row; a station without reference leaves its angles out.
  EXPECT_EQ(texteDe(d[1], "Implantation à partir de S2 (1 points visés)")->position, AcGePoint2d(1000, derniere - 3 * h));
  EXPECT_NE(texteDe(d[2], "Station de référence : aucune"), nullptr);
  EXPECT_EQ(d[2].textes.size(), 3u + 5u + 4u);
}

TEST(RapportsImplantation, SchematicArrowsLabelsAndColours) {
  parametresDessinImplantation p;
  p.hauteurTextes = 1;
  std::vector<miseEnStation> mises = misesEssai();
  // S2's reference placed on the station itself: no direction, no arrow.
  mises[1].xReference = 100;
  const std::vector<dessinMiseEnStation> d = schemaImplantation(mises, p);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].couleur, 1);
  EXPECT_EQ(d[1].couleur, 2);
  EXPECT_EQ(d[2].couleur, 3);
  // S<1>& towards R2 at 50 due north: the arrow head of length 4 in the middle, 2.4 wide.
  ASSERT_EQ(d[0].polylignes.size(), 1u);
  const polyligneDessin& fleche = d[0].polylignes[0];
  EXPECT_EQ(fleche.sommets, (std::vector<AcGePoint2d>{{0, 0}, {0, 23}, {0, 27}, {0, 50}}));
  EXPECT_EQ(fleche.largeursDebut, (std::vector<double>{0, 2.4, 0, 0}));
  EXPECT_EQ(fleche.largeursFin, (std::vector<double>{0, 0, 0, 0}));
  const texteDessin* ref = texteDe(d[0], "Ref=0.0");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->position, AcGePoint2d(0, 1));
  EXPECT_NEAR(ref->rotation, M_PI / 2, 1e-15);
  // The label of P1 (east): along S -> P, 0.2 h to its left (north), centred on the middle.
  const texteDessin* p1 = texteDe(d[0], "D=30.000 A=100.0000 gr");
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1->alignement, kAligneBasCentre);
  EXPECT_EQ(p1->position, AcGePoint2d(15, 0.2));
  EXPECT_EQ(p1->rotation, 0);
  const texteDessin* p3 = texteDe(d[0], "D=40.000 A=200.0000 gr");
  ASSERT_NE(p3, nullptr);
  EXPECT_EQ(p3->position, AcGePoint2d(0.2, -20));
  EXPECT_EQ(d[0].lignes.size(), 2u);
  ASSERT_NE(texteDe(d[0], "P<3>"), nullptr);
  EXPECT_EQ(texteDe(d[0], "P<3>")->position, AcGePoint2d(0, -40));
  // No arrow and no "Ref" text at S2; S3 without reference: distances only.
  EXPECT_TRUE(d[1].polylignes.empty());
  EXPECT_EQ(texteDe(d[1], "Ref=0.0"), nullptr);
  EXPECT_TRUE(d[2].polylignes.empty());
  EXPECT_NE(texteDe(d[2], "D=5.000"), nullptr);
  for (const dessinMiseEnStation& s : d) {
    for (const texteDessin& t : s.textes) {
      EXPECT_TRUE(std::isfinite(t.position.x) && std::isfinite(t.position.y) && std::isfinite(t.rotation)) << t.texte;
    }
  }
  // Each switch leaves its entities out.
  p.misesEnStation = p.implantations = p.numeros = p.textes = 0;
  for (const dessinMiseEnStation& s : schemaImplantation(mises, p)) {
    EXPECT_TRUE(s.textes.empty() && s.lignes.empty() && s.polylignes.empty());
  }
}

TEST(RapportsImplantation, SchematicColoursComeBackToOneAfter254) {
  std::vector<miseEnStation> mises(256, misesEssai()[1]);
  const std::vector<dessinMiseEnStation> d = schemaImplantation(mises, parametresDessinImplantation());
  ASSERT_EQ(d.size(), 256u);
  EXPECT_EQ(d[253].couleur, 254);
  EXPECT_EQ(d[254].couleur, 1);
  EXPECT_EQ(d[255].couleur, 2);
}

}  // namespace
