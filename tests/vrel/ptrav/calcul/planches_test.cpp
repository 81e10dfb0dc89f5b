// Cross-section sheets laid out without a drawing: the comparison plane, the spreading of labels
// around the axis label, the rows of sheets, the band rows (elevations, partial distances that
// fit their text), the header and the sizes of the band and title column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Ptrav/calcul/planchesPtrav.h"
#include "Profil/calcul/pointsCotes.h"
#include "suiviCalcul.h"

namespace {

// A text is 0.8 h wide per character: enough to tell which texts fit.
double largeurFixe(const std::string& texte, double hauteur) { return 0.8 * hauteur * static_cast<double>(texte.size()); }

void forme(elementPtrav& e, const std::vector<std::pair<double, double>>& p, int kind = 2) {
  e.segments.RemoveAll();
  for (size_t i = 1; i < p.size(); ++i)
    e.segments.Add(segment2d(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, kind));
}

const textePlanche* texte(const planchePtrav& p, const std::string& debut) {
  for (const textePlanche& t : p.textes)
    if (t.texte.rfind(debut, 0) == 0) return &t;
  return nullptr;
}

std::vector<std::string> textes(const planchePtrav& p) {
  std::vector<std::string> v;
  for (const textePlanche& t : p.textes) v.push_back(t.texte);
  return v;
}

TEST(PlanchesPtrav, ComparisonPlaneCentresTheSectionsOnAWholeNumber) {
  EXPECT_EQ(planComparaison(102.3, 107.9, 10), 100.0);  // floor(102.3 - (10 - 5.6) x 0.5)
  EXPECT_EQ(planComparaison(-3.5, -1.0, 4), -5.0);      // floor(-4.25)
  // A frame barely taller than the sections: floor(99.95) = 99 would put the top at 3 in a frame
  // of 2.1; the plane rises to 100 so that 100 .. 102 fits.
  EXPECT_EQ(planComparaison(100, 102, 2.1), 100.0);
  // Sections taller than the frame cannot fit: the centred plane stays.
  EXPECT_EQ(planComparaison(100, 110, 4), 103.0);
}

TEST(PlanchesPtrav, LabelsArePushedAwayFromTheAxisLabel) {
  struct Cas {
    std::vector<double> offsets, attendu;
    const char* pourquoi;
  } cas[] = {
      {{-10, -0.3, -0.1, 0, 0.1, 0.25, 10}, {-10, -0.48, -0.24, 0, 0.24, 0.48, 10}, "pushed 1.2 t out on both sides"},
      {{-10, -5, 0, 0.1, 0.15}, {-10, -5, 0, 0.24, 0.15}, "the last label never moves"},
      {{-0.1, 0, 3}, {-0.1, 0, 3}, "the first label never moves"},
      {{1, 1.1, 1.2, 5}, {1, 1.24, 1.48, 5}, "no axis label: spread to the right"},
      {{-4, -2, 0, 2, 4}, {-4, -2, 0, 2, 4}, "apart: unchanged"},
      {{}, {}, "no label"},
  };
  for (const Cas& c : cas) {
    const std::vector<double> p = espacerTextes(c.offsets, 0.2);
    ASSERT_EQ(p.size(), c.attendu.size()) << c.pourquoi;
    for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], c.attendu[i], 1e-12) << c.pourquoi << " " << i;
  }
  EXPECT_TRUE(textesSeChevauchent(1.0, 1.2, 0.2));
  EXPECT_FALSE(textesSeChevauchent(1.0, 1.2001, 0.2));
}

// A row of the band at the origin, top at y = -1, 1 high, text 0.2, plane 100.
rangeeBande rangee(bool rappel) { return rangeeBande{AcGePoint3d(0, 0, 0), -1.0, 1.0, 0.2, 100.0, 2, rappel}; }

TEST(PlanchesPtrav, ElevationsLabelTheAxisPointAndSkipVerticalPiecesAndPipeChords) {
  elementPtrav e(identifiant(1), 0);
  // A slope crossing the axis, then a vertical step, pipe chords (kind 31) and a last rise.
  e.segments.Add(segment2d(-10, 100, 10, 102, 2));
  e.segments.Add(segment2d(10, 102, 10, 101, 2));
  e.segments.Add(segment2d(10, 101, 14, 101, 31));
  e.segments.Add(segment2d(14, 101, 20, 103, 2));
  planchePtrav p;
  messagesCalculRecueillis m;
  coterCotes(e.segments, rangee(true), p, &m);
  EXPECT_EQ(textes(p), (std::vector<std::string>{"100.00", "101.00", "101.00", "103.00"}));
  // Vertical, centred in the row, at the spread offsets.
  const double x[] = {-10, 0, 14, 20};
  for (size_t i = 0; i < p.textes.size(); ++i) {
    EXPECT_NEAR(p.textes[i].rotation, std::numbers::pi / 2, 1e-12);
    EXPECT_TRUE(p.textes[i].centre);
    EXPECT_NEAR(p.textes[i].position.x, x[i], 1e-12);
    EXPECT_NEAR(p.textes[i].position.y, -1.5, 1e-12);
  }
  // One reference line per label, from the drawn point down to the frame's bottom.
  ASSERT_EQ(p.traits.size(), 4u);
  EXPECT_NEAR(p.traits[1].debut.y, 1.0, 1e-12);  // axis point at 101 over the plane 100
  EXPECT_NEAR(p.traits[1].fin.y, 0.0, 1e-12);
  EXPECT_TRUE(m.textes.empty());

  planchePtrav q;
  coterDistancesAxe(e.segments, rangee(false), q, &m);
  EXPECT_EQ(textes(q), (std::vector<std::string>{"-10.00", "0.00", "14.00", "20.00"}));
  EXPECT_TRUE(q.traits.empty());
}

TEST(PlanchesPtrav, PartialDistancesShorterThanTheirTextAreNotWritten) {
  elementPtrav e(identifiant(1), 0);
  forme(e, {{-5, 100}, {-4.7, 100.1}, {5, 100}});  // 0.3, then 9.7 cut at the axis: 4.7 and 5
  planchePtrav p;
  // "0.30" is 0.64 wide at 0.2: not written, and no reference line at its start (-5).
  coterDistancesPartielles(e.segments, rangee(true), p, largeurFixe, nullptr);
  EXPECT_EQ(textes(p), (std::vector<std::string>{"4.70", "5.00"}));
  EXPECT_NEAR(p.textes[0].position.x, -4.7 + 4.7 / 2, 1e-12);
  EXPECT_EQ(p.textes[0].rotation, 0.0);
  std::vector<double> tics, rappels;
  for (const traitPlanche& t : p.traits) (t.debut.y == -1.0 ? tics : rappels).push_back(t.debut.x);
  EXPECT_EQ(tics, (std::vector<double>{-5, -4.7, 0, 5}));
  EXPECT_EQ(rappels, (std::vector<double>{-4.7, 0, 5}));
}

// Two lists (a terrain and the finished project) over five stations 20 m apart, framed 22 wide
// (half width 10) and 10 high.
class PlanchesSerie : public ::testing::Test {
 protected:
  void SetUp() override {
    ens.ajouterListe("TN", tn, 0);
    ens.ajouterListe("Projet Fini", projet, 2);
    for (int s = 0; s < 5; ++s) {
      const int i = ens.getListe(0)->ajouterElement(tn, 0, AcGePoint2d(100 + s, 200), 20.0 * s, 0);
      ens.getListe(1)->ajouterElement(projet, 2, AcGePoint2d(100 + s, 200), 20.0 * s, 0);
      forme(*ens.getElementAt(0, i), {{-30, 102.3}, {30, 102.3}}, 3);
      forme(*ens.getElementAt(1, i), {{-6, 107.9}, {6, 107.9}});
    }
    ens.params.demiLargeur = 10;
    ens.params.hauteurCadre = 10;
    elementACalculer remblai;
    remblai.nom = "Remblai";
    remblai.idDessus = projet;
    remblai.indexDessus = 2;
    remblai.idDessous = tn;
    remblai.indexDessous = 0;
    surfaces.Add(remblai);
    ens.surfaces.SetSize(5);
    for (int s = 0; s < 5; ++s) {
      ens.surfaces[s].SetSize(1);
      ens.surfaces[s][0].surface = 12.5 + s;
    }
    elementACoter altitudes;
    altitudes.libelle = "Altitude TN";
    altitudes.idSource = tn;
    altitudes.index = 0;
    altitudes.code = kCotationAltitudes;
    elementACoter partielles = altitudes;
    partielles.libelle = "Dist. Part. TN";
    partielles.code = kCotationDistancesPartielles;
    cotations.Add(altitudes);
    cotations.Add(partielles);
  }
  ensemblePtravCalcules ens;
  identifiant tn{11}, projet{101};
  CArray<elementACalculer> surfaces;
  CArray<elementACoter> cotations;
  miseEnPagePtrav page{AcGePoint3d(1000, 500, 0), 3, 2.0, 3.0, 0.2};
};

// The key points of an arc take names, so the plain stations after them are numbered behind
// their sheets: the fifth sheet is the station labelled "2". Its header and its row of the results
// table name that label; a header whose label is its number, or a station not yet labelled ("*"),
// stays as it was.
TEST_F(PlanchesSerie, SheetsAndResultsNameTheStationsLabel) {
  listePointsCotes stations;
  stations.params.numerotationSequentielle = 1;
  stations.params.numeroDepart = 1;
  for (const auto& [d, genre] : {std::pair{0.0, 0}, {20.0, kGenreDebutArc}, {40.0, kGenreMilieuArc},
                                 {60.0, kGenreFinArc}, {80.0, 0}})
    stations.ajouter(d, genre);
  stations.renumeroter();
  ASSERT_EQ(stations.getAt(4).getLibelle(), "2");
  planchesPtrav planches(ens, surfaces, cotations, 1000.0, largeurFixe);
  planches.nommerStations(&stations);
  const std::vector<planchePtrav> p = planches.dessinerSerie(-1, -1, page);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(texte(p[0], "Profil Num:")->texte, "Profil Num:1 au P.K:1000.00");
  EXPECT_EQ(texte(p[2], "Profil Num:")->texte, "Profil Num:3 au P.K:1040.00 (repère MC1)");
  EXPECT_EQ(texte(p[4], "Profil Num:")->texte, "Profil Num:5 au P.K:1080.00 (repère 2)");
  const std::string table = ens.texteResultats(surfaces, &stations).GetString();
  EXPECT_EQ(table.substr(0, table.find('\n', table.find('\n') + 1)), "Resultats des calculs\nNum\tAbscisse\tX\tY\tRemblai\tRepère");
  EXPECT_NE(table.find("\n5\t80.000000\t104.000000\t200.000000\t16.500000\t2"), std::string::npos) << table;
  EXPECT_NE(table.find("\n2\t20.000000\t101.000000\t200.000000\t13.500000\tOC1\n"), std::string::npos) << table;
  // A station not labelled yet is not named on its sheet.
  stations.getAt(4).libelle = "*";
  planchesPtrav encore(ens, surfaces, cotations, 1000.0, largeurFixe);
  encore.nommerStations(&stations);
  EXPECT_EQ(texte(encore.dessinerSerie(4, 4, page)[0], "Profil Num:")->texte, "Profil Num:5 au P.K:1080.00");
}

TEST_F(PlanchesSerie, FiveStationsAtThreePerRowMakeTwoRows) {
  planchesPtrav planches(ens, surfaces, cotations, 1000.0, largeurFixe);
  const std::vector<planchePtrav> p = planches.dessinerSerie(-1, -1, page);
  ASSERT_EQ(p.size(), 5u);
  const paramsDessinPtrav& P = planches.parametres();
  const double L = 22, H = 10, B = P.hauteurBande, W = P.largeurTitres;
  for (int s = 0; s < 5; ++s) {
    const int k = s % 3, r = s / 3;
    EXPECT_NEAR(p[s].origine.x, 1000 + L / 2 + W + k * (3.0 + L + W), 1e-9) << s;
    EXPECT_NEAR(p[s].origine.y, 500 + B - r * (2.0 + H + B), 1e-9) << s;
    // The outline holds the title column, the frame and the band.
    EXPECT_NEAR(p[s].coinCadre.x, p[s].origine.x - L / 2 - W, 1e-9);
    EXPECT_NEAR(p[s].coinCadre.y, p[s].origine.y - B, 1e-9);
    EXPECT_NEAR(p[s].largeurCadre, L + W, 1e-9);
    EXPECT_NEAR(p[s].hauteurCadre, B + H, 1e-9);
    // One polyline per list, the terrain clipped to the drawing's half width 10.
    ASSERT_EQ(p[s].sections.size(), 2u);
    EXPECT_NEAR(p[s].sections[0].sommets.front().x, p[s].origine.x - 10, 1e-9);
    EXPECT_NEAR(p[s].sections[0].sommets.back().x, p[s].origine.x + 10, 1e-9);
    EXPECT_NEAR(p[s].sections[1].sommets.front().y, p[s].origine.y + 7.9, 1e-9);
  }
  // The stored sections stay whole.
  EXPECT_EQ(ens.getElementAt(0, 0)->xDebut(), -30);
  // The second row sits lower by the gap, the frame and the band.
  EXPECT_NEAR(p[0].origine.y - p[3].origine.y, 2.0 + H + B, 1e-9);
  EXPECT_EQ(p[0].pc, 100.0);
  ASSERT_NE(texte(p[0], "P.C="), nullptr);
  EXPECT_EQ(texte(p[0], "P.C=")->texte, "P.C=100.00");
  // Header: station number from 1, chainage from the origin, position, surfaces.
  ASSERT_NE(texte(p[1], "Profil Num:"), nullptr);
  EXPECT_EQ(texte(p[1], "Profil Num:")->texte, "Profil Num:2 au P.K:1020.00");
  EXPECT_EQ(texte(p[1], "X=")->texte, "X=101.00");
  EXPECT_EQ(texte(p[1], "Y=")->texte, "Y=200.00");
  EXPECT_EQ(texte(p[1], "Remblai")->texte, "Remblai : 13.50");
  EXPECT_NEAR(texte(p[1], "Profil Num:")->position.y, p[1].origine.y + H - 0.3, 1e-9);
  // Band: elevations of the clipped terrain (-10, axis, 10), its partial distances.
  for (const char* t : {"102.30", "10.00", "Altitude TN", "Dist. Part. TN"}) EXPECT_NE(texte(p[2], t), nullptr) << t;
  EXPECT_EQ(P.noms.GetSize(), 2);
  EXPECT_EQ(P.noms[1], "Projet Fini");
}

TEST_F(PlanchesSerie, OneStationAndSeriesBounds) {
  planchesPtrav planches(ens, surfaces, cotations, 0.0, largeurFixe);
  const struct {
    int premier, dernier;
    std::vector<int> stations;
  } cas[] = {{3, 3, {3}}, {1, 2, {1, 2}}, {2, 99, {2, 3, 4}}, {-5, 0, {0}}};
  for (const auto& c : cas) {
    std::vector<int> s;
    for (const planchePtrav& p : planches.dessinerSerie(c.premier, c.dernier, page)) s.push_back(p.station);
    EXPECT_EQ(s, c.stations) << c.premier << " " << c.dernier;
  }
  ensemblePtravCalcules vide;
  planchesPtrav rien(vide, surfaces, cotations, 0.0, largeurFixe);
  EXPECT_TRUE(rien.dessinerSerie(-1, -1, page).empty());
}

TEST_F(PlanchesSerie, BandAndTitleSizes) {
  // A far larger elevation at another station than the last one examined: the label column is
  // as wide as the largest elevation needs.
  forme(*ens.getElementAt(0, 1), {{-5, 1234.2}, {5, 1234.2}}, 3);
  planchesPtrav planches(ens, surfaces, cotations, 0.0, largeurFixe);
  planches.dessinerSerie(-1, -1, page);
  const paramsDessinPtrav& P = planches.parametres();
  const double t = 0.2;
  EXPECT_NEAR(P.largeurNombre, largeurFixe(std::string(3 + 7, '5'), t), 1e-12);  // log10(1235) = 3.09
  EXPECT_NEAR(P.hauteurLigne, 1.6 * t, 1e-12);
  EXPECT_NEAR(P.hauteurBande, P.largeurNombre + P.hauteurLigne, 1e-12);
  EXPECT_NEAR(P.largeurTitres, largeurFixe("Dist. Part. TN", t) + largeurFixe("55555555.55", t), 1e-12);
  // The frame holds the largest span of one station's sections together: 107 .. 1235 at station
  // 1, where the terrain lies far above the project layer.
  EXPECT_EQ(P.hauteurCadre, 1235.0 - 107.0);
  // Many surfaces: the frame grows to hold the header's lines.
  forme(*ens.getElementAt(0, 1), {{-30, 102.3}, {30, 102.3}}, 3);
  ens.params.hauteurCadre = 10;
  elementACalculer sansNom = surfaces[0];
  sansNom.nom = "";
  for (int i = 0; i < 20; ++i) surfaces.Add(sansNom);
  planchesPtrav plus(ens, surfaces, cotations, 0.0, largeurFixe);
  const std::vector<planchePtrav> p = plus.dessinerSerie(0, 0, page);
  EXPECT_NEAR(plus.parametres().hauteurCadre, (2 * 21 + 3) * 1.2 * t, 1e-12);
  // Records of surfaces added after the computation are read as 0.
  const std::vector<std::string> t0 = textes(p[0]);
  EXPECT_NE(std::find(t0.begin(), t0.end(), " : 0.00"), t0.end());
}

// Its surfaces have no area there: the header says so rather than give the record's value.
TEST_F(PlanchesSerie, StationWithoutSectionGetsItsFrameAndHeaderOnly) {
  ens.getElementAt(0, 2)->segments.RemoveAll();
  ens.getElementAt(1, 2)->segments.RemoveAll();
  planchesPtrav planches(ens, surfaces, cotations, 0.0, largeurFixe);
  const std::vector<planchePtrav> p = planches.dessinerSerie(2, 2, page);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_FALSE(p[0].avecSections);
  EXPECT_TRUE(p[0].sections.empty());
  EXPECT_EQ(texte(p[0], "P.C="), nullptr);
  EXPECT_EQ(textes(p[0]), (std::vector<std::string>{"Altitude TN", "Dist. Part. TN", "Profil Num:3 au P.K:40.00",
                                                     "X=102.00", "Y=200.00", "Remblai : sans objet"}));
  // The row lines and the line between the title column and the frame; no axis.
  EXPECT_EQ(p[0].traits.size(), 3u);
}

TEST(PlanchesPtrav, UnframedSetTakesItsWidestSection) {
  ensemblePtravCalcules ens;
  ens.ajouterListe("TN", identifiant(3), 0);
  ens.getListe(0)->ajouterElement(identifiant(3), 0, AcGePoint2d(0, 0), 0, 0);
  forme(*ens.getElementAt(0, 0), {{-8, 0}, {12, 0}}, 3);
  ens.params.demiLargeur = paramsDessinPtrav::kDemiLargeurNonCadree;
  ens.params.hauteurCadre = -1e36;
  CArray<elementACalculer> surfaces;
  CArray<elementACoter> cotations;
  planchesPtrav planches(ens, surfaces, cotations, 0.0, largeurFixe);
  const std::vector<planchePtrav> p = planches.dessinerSerie(-1, -1, miseEnPagePtrav{});
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(planches.parametres().demiLargeur, 12.0);
  EXPECT_NEAR(planches.parametres().largeurCadre(), 2.2 * 12, 1e-12);
  EXPECT_NEAR(planches.parametres().hauteurCadre, 3 * 1.2 * 0.2, 1e-12);  // no span: the header's three lines
  // Centred, the plane would be -1 and the flat section 1 above it, out of the 0.72 frame.
  EXPECT_EQ(p[0].pc, 0.0);
  EXPECT_FALSE(std::signbit(p[0].pc));
  for (const AcGePoint2d& s : p[0].sections[0].sommets) EXPECT_TRUE(std::isfinite(s.y));
}

}  // namespace
