// The commands that edit terrain models, as the host drives them, on a plane model of 7 x 7
// points (a 60 m square, z = 100 + x / 2): the zones of a polygon inside, across or outside the
// model's edge (areas by hand), what each edit says it did (counts by hand), UNDO after LTER, the
// model names GERERMNT refuses and the deletion it asks about, and the points STATTRIANG counts.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Donnees/donneesDessin.h"
#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "host_fixture.h"
#include "outils_module.h"
#include "outils_terrain.h"

namespace modeles_commandes {
namespace {

bool contient(const std::string& texte, const std::string& morceau) { return texte.find(morceau) != std::string::npos; }

const modeleTerrain* nomme(const listeModelesTerrain& liste, const std::string& nom) {
  for (int i = 0; i < liste.nbModeles(); ++i)
    if (nom == liste.getModele(i)->nom().GetString()) return liste.getModele(i);
  return nullptr;
}

class ModelesCommandes : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
    modeles().getModele(0)->definirNom("Sol");
    plan(*modeles().getModele(0));
    host.takeOutput();
  }
  listeModelesTerrain& modeles() { return gestionDuModule().donneesDocument(host.current())->modeles; }
  modeleTerrain& sol() { return *modeles().getModele(0); }
  static void plan(modeleTerrain& m) {
    std::vector<PointTest> points;
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) points.push_back({10.0 * i, 10.0 * j, 100.0 + 5.0 * i});
    trianguler(m, points);
  }
  // A closed polyline through the corners, as the last entity.
  void polyligne(const std::vector<std::pair<double, double>>& coins) {
    std::string e = "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . " +
                    std::to_string(coins.size()) + ") (70 . 1)";
    for (const auto& [x, y] : coins) e += " (10 " + std::to_string(x) + " " + std::to_string(y) + ")";
    zr::lisp::Value v;
    ASSERT_TRUE(host.lisp(e + "))", v)) << host.lastError();
  }
  std::string lancer(const std::string& commande, std::initializer_list<std::string> reponses, bool* ok = nullptr) {
    host.takeOutput();
    host.answers(reponses);
    const bool r = host.command(commande);
    if (ok != nullptr) *ok = r;
    else EXPECT_TRUE(r) << host.lastError();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    return host.takeOutput();
  }
  // Areas (XY) of the model's triangles, all and hidden.
  static std::pair<double, double> aires(const modeleTerrain& m) {
    double tout = 0.0, caches = 0.0;
    for (int t = 0; t < m.tin().nbTriangles(); ++t) {
      double a[3], b[3], c[3];
      m.tin().coordonneesTriangle(t, a, b, c);
      const double s = std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
      tout += s;
      if (!m.tin().triangle(t).visible) caches += s;
    }
    return {tout, caches};
  }
  DossierTest dossier;
  zr::test::HostSession host;
};

// A polygon over part of the model counts by that part, wherever its sides run: the area of the
// 60 m square it covers is hidden or deleted (or kept, outside), and the surface stays the plane.
// One that covers nothing of the model is refused and stops a script, the model as it was.
TEST_F(ModelesCommandes, PolygonZonesCountThePartOverTheModel) {
  struct Cas {
    const char* nom;
    std::vector<std::pair<double, double>> coins;
    double commune;  // its area over the model, by hand
  } cas[] = {
      {"inside", {{12, 15}, {34, 15}, {34, 45}, {12, 45}}, 22.0 * 30.0},
      {"across the east edge", {{40, 10}, {80, 10}, {80, 30}, {40, 30}}, 20.0 * 20.0},
      {"across a corner", {{-10, -10}, {25, -10}, {25, 25}, {-10, 25}}, 25.0 * 25.0},
      {"across the model, every corner off it", {{-10, 25}, {70, 25}, {70, 35}, {-10, 35}}, 60.0 * 10.0},
      {"sides along edges through vertices, past the edge", {{20, 20}, {70, 20}, {70, 40}, {20, 40}}, 40.0 * 20.0},
      {"around the model", {{-5, -5}, {65, -5}, {65, 65}, {-5, 65}}, 3600.0},
      {"outside", {{70, 0}, {90, 0}, {90, 20}, {70, 20}}, 0.0},
  };
  const char* const commandes[] = {"POLHIDE", "POLHIDEOUT", "POLDELTRIS", "POLDELOUT"};
  for (const Cas& c : cas) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(std::string(c.nom) + " " + commandes[k]);
      plan(sol());
      polyligne(c.coins);
      bool ok = false;
      const std::string s = lancer(commandes[k], {"(entlast)"}, &ok);
      const auto [tout, caches] = aires(sol());
      if (c.commune == 0.0) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(contient(host.lastError(), "réponse refusée: Le contour n'entoure aucune partie du terrain")) << host.lastError();
        EXPECT_EQ(sol().tin().nbSommets(), 49);
        EXPECT_EQ(tout, 3600.0);
        EXPECT_EQ(caches, 0.0);
        continue;
      }
      ASSERT_TRUE(ok) << host.lastError() << s;
      const double attendu[4][2] = {{3600.0, c.commune}, {3600.0, 3600.0 - c.commune}, {3600.0 - c.commune, 0.0}, {c.commune, 0.0}};
      EXPECT_NEAR(tout, attendu[k][0], 1e-9) << s;
      EXPECT_NEAR(caches, attendu[k][1], 1e-9) << s;
      // Said: the triangles and their area, and the vertices the contour added.
      const double change = k < 2 ? caches : 3600.0 - tout;
      char aire[40];
      std::snprintf(aire, sizeof aire, " (%.3f m²)", change);
      EXPECT_TRUE(contient(s, std::string(k < 2 ? " triangle(s) caché(s)" : " triangle(s) supprimé(s)") + aire)) << s;
      EXPECT_TRUE(contient(s, " ; " + std::to_string(sol().tin().nbSommets() - 49) + " sommet(s) ajouté(s) au modèle")) << s;
      EXPECT_EQ(contient(s, "Le contour dépasse le bord du modèle"), std::string(c.nom) != "inside") << s;
      // The surface is the plane's, at every vertex, those the contour added included.
      for (int v = 0; v < sol().tin().nbSommets(); ++v)
        EXPECT_NEAR(sol().tin().sommet(v).z, 100.0 + sol().tin().sommet(v).x / 2, 1e-9) << v;
    }
  }
}

// What the edits say they did, on counts taken by hand.
TEST_F(ModelesCommandes, EditsSayWhatTheyChanged) {
  // The 72 triangles; the 8 whose centre lies in [20, 40] x [20, 40] hidden: of the 9 vertices
  // inside or on that square, only the middle one (30, 30) belongs to hidden triangles alone.
  auto cacherCarre = [&]() {
    for (int t = 0; t < sol().tin().nbTriangles(); ++t) {
      double c[3];
      sol().tin().centreTriangle(t, c);
      sol().modifierTin().definirVisibilite(t, !(c[0] > 20 && c[0] < 40 && c[1] > 20 && c[1] < 40));
    }
  };
  cacherCarre();
  ASSERT_EQ(sol().tin().nbTriangles(), 72);
  // REVERTTRI, ALLTRISVISIBLES, HIDEALLTRIS: how many each way.
  EXPECT_TRUE(contient(lancer("REVERTTRI", {}), "\n8 triangle(s) rendu(s) visible(s), 64 triangle(s) caché(s).")) << host.output();
  EXPECT_TRUE(contient(lancer("ALLTRISVISIBLES", {}), "\n64 triangle(s) rendu(s) visible(s).")) << host.output();
  EXPECT_TRUE(contient(lancer("HIDEALLTRIS", {}), "\n72 triangle(s) caché(s).")) << host.output();

  // TNTRANSFORMZ with the square hidden: the 48 vertices of visible triangles rise by 10; the
  // square's middle vertex (30, 30) is in hidden triangles alone and stays; the 8 hidden
  // triangles each have visible neighbours' vertices: a step of 10.
  cacherCarre();
  std::string s = lancer("TNTRANSFORMZ", {"1", "10"});
  EXPECT_TRUE(contient(s, "\n48 sommet(s) transformé(s), écart le plus grand 10.000.")) << s;
  EXPECT_TRUE(contient(s, "\nLes parties cachées (8 triangle(s)) restent telles quelles : 1 sommet(s) gardent leur altitude, "
                          "8 triangle(s) caché(s) au bord d'une partie visible prennent une marche jusqu'à 10.000."))
      << s;
  double milieu[3] = {30.0, 30.0, 0.0};
  ASSERT_TRUE(sol().modifierTin().calculerAltitude(milieu));
  EXPECT_NEAR(milieu[2], 115.0, 1e-9) << "the hidden middle kept its altitude";

  // REMOVEHIDDEN: the 8 hidden triangles go, and the one vertex they alone used.
  s = lancer("REMOVEHIDDEN", {});
  EXPECT_TRUE(contient(s, "\n8 triangle(s) caché(s) supprimé(s) ; 1 point(s) retiré(s), sommets d'aucun triangle restant.")) << s;
  EXPECT_FALSE(contient(s, "points confondus")) << s;
  EXPECT_EQ(sol().tin().nbTriangles(), 64);
  EXPECT_EQ(sol().tin().nbSommets(), 48);

  // ADOUCIRTN on four corners at 0 around a middle point at 10 (four triangles): the middle's four
  // neighbours lie at sqrt(50), each in two triangles: 0; a corner's two sides weigh 1/100 each
  // and the middle, in its two triangles, 2/50: (10 / 25) / (6 / 100) = 6.667.
  trianguler(sol(), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 10}});
  ASSERT_EQ(sol().tin().nbTriangles(), 4);
  s = lancer("ADOUCIRTN", {""});
  EXPECT_TRUE(contient(s, "\n5 sommet(s) adouci(s), écart le plus grand 10.000 (sommet en 5.000,5.000 : 10.000 -> 0.000).")) << s;
  for (int v = 0; v < 5; ++v) {
    const bool milieu = sol().tin().sommet(v).x == 5.0;
    EXPECT_NEAR(sol().tin().sommet(v).z, milieu ? 0.0 : 20.0 / 3, 1e-9) << v;
  }
}

// UNDO after LTER names the terrain it merged into and the project model it added, which it does
// not take back; a second project of the same name is numbered, said.
TEST_F(ModelesCommandes, UndoAfterLterNamesTheModelsItLeaves) {
  for (const char* attendu : {"PlateForme Pad", "PlateForme Pad (2)"}) {
    SCOPED_TRACE(attendu);
    plan(sol());
    polyligne({{20, 20}, {40, 20}, {40, 40}, {20, 40}});
    std::string s = lancer("LTER", {"dlg set 1322 Pad", "dlg click 1314", "(entlast)", "dlg set 1311 112", "dlg click 1328",
                                    "dlg check 1316 1", "dlg check 1321 1", "dlg ok"});
    ASSERT_TRUE(contient(s, "Fin intégration")) << s;
    ASSERT_NE(nomme(modeles(), attendu), nullptr) << s;
    if (std::string(attendu) != "PlateForme Pad") {
      EXPECT_TRUE(contient(s, "\nModèle nommé « PlateForme Pad (2) » : « PlateForme Pad » est déjà le nom d'un autre modèle.")) << s;
    }
    s = lancer("UNDO", {"1"});
    EXPECT_TRUE(contient(s, "Modèle Sol non rétabli")) << s;
    EXPECT_TRUE(contient(s, std::string("Modèle ") + attendu + " non rétabli")) << s;
  }
}

// A merge LTER cannot do says which step failed and stops a script, the terrain as it was: a pad
// on a bowl of whole and half metres whose daylight lines touch the corner lines at vertices.
TEST_F(ModelesCommandes, LterThatCannotMergeStopsTheScriptNamingTheStep) {
  std::vector<PointTest> cuvette;
  for (int i = -8; i <= 8; ++i)
    for (int j = -8; j <= 8; ++j) cuvette.push_back({10.0 * i, 10.0 * j, 100.0 + (i * i + j * j) / 2.0});
  trianguler(sol(), cuvette);
  const uint64_t avant = empreinteModele(sol());
  polyligne({{-30, -30}, {30, -30}, {30, 30}, {-30, 30}});
  bool ok = true;
  lancer("LTER", {"dlg set 1322 Pad", "dlg click 1314", "(entlast)", "dlg set 1311 105", "dlg click 1328", "dlg set 1312 100",
                  "dlg set 1313 100", "dlg check 1321 1", "dlg ok"},
         &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(host.lastError(), "réponse refusée: Echec de l'intégration des terrassements dans le MNT de référence : des faces "
                              "du projet se replient l'une sur l'autre ; le MNT Sol est laissé tel qu'il était.");
  EXPECT_EQ(empreinteModele(sol()), avant);
}

// GERERMNT keeps the names apart and asks before deleting a model.
TEST_F(ModelesCommandes, ModelNamesStayUniqueAndDeletingAsksFirst) {
  lancer("GERERMNT", {"dlg set 1237 Bas", "dlg click 1234", "dlg ok"});
  ASSERT_EQ(modeles().nbModeles(), 2);
  ASSERT_EQ(std::string(modeles().getModele(1)->nom().GetString()), "Nouveau Bas");
  const size_t boites = host.messageBoxTexts().size();
  // A name held by the other model, an empty one, a second "Nouveau Bas": refused, said.
  lancer("GERERMNT", {"dlg select 1223 1", "dlg set 1237 Sol", "dlg click 1239", "dlg ok", "dlg select 1223 1",
                      "dlg set 1237 \" \"", "dlg click 1239", "dlg ok", "dlg set 1237 Bas", "dlg click 1234", "dlg ok", "dlg ok"});
  EXPECT_EQ(modeles().nbModeles(), 2);
  EXPECT_EQ(std::string(modeles().getModele(1)->nom().GetString()), "Nouveau Bas");
  const std::vector<std::string> toutes = host.messageBoxTexts();
  const std::vector<std::string> textes(toutes.begin() + static_cast<long>(boites), toutes.end());
  EXPECT_EQ(textes, (std::vector<std::string>{"Le nom « Sol » est déjà celui d'un autre modèle : le modèle Nouveau Bas garde son nom.",
                                              "Nom vide : le modèle Nouveau Bas garde son nom.",
                                              "Le nom « Nouveau Bas » est déjà celui d'un autre modèle : aucun modèle créé."}));
  // Two copies of one model are told apart.
  lancer("GERERMNT", {"dlg select 1223 0", "dlg click 1240", "dlg select 1223 0", "dlg click 1240", "dlg ok"});
  ASSERT_EQ(modeles().nbModeles(), 4);
  EXPECT_EQ(std::string(modeles().getModele(2)->nom().GetString()), "copie de Sol");
  EXPECT_EQ(std::string(modeles().getModele(3)->nom().GetString()), "copie de Sol (2)");
  // Deleting asks, naming the model and its triangles: "non" keeps it, "oui" deletes it.
  lancer("GERERMNT", {"dlg select 1223 2", "dlg click 1187", "dlg non", "dlg ok"});
  EXPECT_EQ(modeles().nbModeles(), 4);
  EXPECT_EQ(host.messageBoxTexts().back(), "Supprimer le modèle copie de Sol (72 triangles) ?");
  lancer("GERERMNT", {"dlg select 1223 2", "dlg click 1187", "dlg oui", "dlg ok"});
  EXPECT_EQ(modeles().nbModeles(), 3);
  EXPECT_EQ(nomme(modeles(), "copie de Sol"), nullptr);
}

// STATTRIANG counts apart the points no triangle uses: after POLDELOUT around the middle square,
// the 40 grid points outside it.
TEST_F(ModelesCommandes, StatisticsCountThePointsWithoutTriangle) {
  polyligne({{20, 20}, {40, 20}, {40, 40}, {20, 40}});
  lancer("POLDELOUT", {"(entlast)"});
  ASSERT_EQ(sol().tin().nbTriangles(), 8);
  const std::string s = lancer("STATTRIANG", {"dlg show", "dlg ok"});
  EXPECT_TRUE(contient(s, "Nombre de points:\t49 (dont 40 sans triangle)")) << s;
}

}  // namespace
}  // namespace modeles_commandes
