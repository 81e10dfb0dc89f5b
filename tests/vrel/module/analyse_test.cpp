// The terrain plug-in's analysis commands as the host drives them: COMPAREMNT (its questions, the
// suggested exchange of the models, the printed results and the report's name), the outlines and
// the cutting of a picked line, 3DDIST, TN3DFACES, MOVEMNT, REMOVEHIDDEN and VOIRTRIANGULATION.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Donnees/donneesDessin.h"
#include "db/acdb.h"
#include "host_fixture.h"
#include "lisp/value.h"
#include "outils_module.h"
#include "outils_terrain.h"

namespace {

// A 9 x 9 grid over [0, 100]^2 with heights f, or its corners and 7 inner points (fewer and
// larger triangles) when `grossier`.
std::vector<PointTest> carre(bool grossier, double (*f)(double, double)) {
  std::vector<PointTest> points;
  if (grossier) {
    for (const double x : {0.0, 100.0})
      for (const double y : {0.0, 100.0}) points.push_back({x, y, f(x, y)});
    for (int i = 1; i < 8; ++i) {
      const double x = 12.5 * i + 0.3 * (i % 3), y = 100.0 * ((i * 37) % 8) / 8 + 3.1;
      points.push_back({x, y, f(x, y)});
    }
  } else {
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 8; ++j) points.push_back({12.5 * i, 12.5 * j, f(12.5 * i, 12.5 * j)});
  }
  return points;
}

double plat(double, double) { return 100.0; }
double incline(double x, double) { return 100.0 + 0.1 * (x - 50.0); }

class Analyse : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
    host.takeOutput();
  }
  listeModelesTerrain& modeles() { return gestionDuModule().donneesDocument(host.current())->modeles; }
  // Two models: "fin" (the grid, flat) current and "grossier" (coarse, tilted).
  void deuxModeles() {
    host.answers({"dlg set 1237 x", "dlg click 1234", "dlg ok"});
    ASSERT_TRUE(host.command("GERERMNT")) << host.lastError();
    ASSERT_EQ(modeles().nbModeles(), 2);
    modeles().getModele(0)->definirNom("fin");
    modeles().getModele(1)->definirNom("grossier");
    trianguler(*modeles().getModele(0), carre(false, plat));
    trianguler(*modeles().getModele(1), carre(true, incline));
    host.takeOutput();
  }
  std::string sortie(std::initializer_list<std::string> reponses, const char* commande) {
    host.answers(reponses);
    EXPECT_TRUE(host.command(commande)) << host.lastError();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    return host.takeOutput();
  }
  DossierTest dossier;
  zr::test::HostSession host;
};

bool contient(const std::string& texte, const std::string& morceau) { return texte.find(morceau) != std::string::npos; }

TEST_F(Analyse, CompareMntAsksSuggestsAndPrints) {
  // With one model the command fails (a script stops there).
  EXPECT_FALSE(host.command("COMPAREMNT"));
  EXPECT_EQ(host.lastError(), "COMPAREMNT abandonnée : Vous devez avoir au moins deux MNT pour comparer");
  EXPECT_EQ(host.takeOutput(), "\nVous devez avoir au moins deux MNT pour comparer");
  deuxModeles();

  // The coarse model's triangles are larger: the program suggests the exchange, naming the
  // comparison it gives, the default answer exchanges them, and the report is named after the
  // model cut.
  std::string s = sortie({"Oui", "2", "1", ""}, "COMPAREMNT");
  EXPECT_TRUE(contient(s, "\n1 ==> fin\n2 ==> grossier")) << s;
  EXPECT_TRUE(contient(s, "\nSurface moyenne des triangles de grossier : ")) << s;
  EXPECT_TRUE(contient(s, "\nSurface moyenne des triangles de fin : 78.125000")) << s;
  EXPECT_TRUE(contient(s, "\nNous suggérons de calculer grossier par rapport à fin ")) << s;
  EXPECT_TRUE(contient(s, "\nComparaison de [grossier] par rapport à [fin]"
                          "\n\nSurface de [grossier] au dessus  de [fin]: 5000.000000"
                          "\n\nSurface de [grossier] au dessous de [fin]: 5000.000000"
                          "\nSurface Nulle:0.000000"
                          "\n\nVolume de [grossier] au dessus  de [fin]: 12500.000000"
                          "\n\nVolume de [grossier] au dessous de [fin]: 12500.000000"))
      << s;
  EXPECT_TRUE(contient(s, "\nSurface totale commune =10000.000000")) << s;
  EXPECT_EQ(dossier.fichiers(), std::vector<std::string>{"Comparaison MNT [fin] vs MNT [grossier].txt"});
  EXPECT_TRUE(contient(s, "\nRapport écrit : Comparaison MNT [fin] vs MNT [grossier].txt (")) << s;
  // The report is not replaced unasked: "non" keeps it as it was, the figures still printed, and
  // the command gives up (a script stops there).
  dossier.ecrire("Comparaison MNT [fin] vs MNT [grossier].txt", "garde");
  host.answers({"Oui", "2", "1", "", "non"});
  EXPECT_FALSE(host.command("COMPAREMNT"));
  EXPECT_EQ(host.pendingAnswers(), 0u);
  s = host.takeOutput();
  EXPECT_TRUE(contient(s, "existe déjà.\nVoulez-vous le remplacer ?")) << s;
  EXPECT_TRUE(contient(s, "\n\nVolume de [grossier] au dessus  de [fin]: 12500.000000")) << s;
  EXPECT_EQ(dossier.lire("Comparaison MNT [fin] vs MNT [grossier].txt"), "garde");

  // Declined, the suggestion keeps the order asked; no report.
  s = sortie({"", "2", "1", "Non"}, "COMPAREMNT");
  EXPECT_TRUE(contient(s, "\nComparaison de [fin] par rapport à [grossier]")) << s;
  EXPECT_TRUE(contient(s, "\n\nVolume de [fin] au dessous de [grossier]: 12500.000000")) << s;
  EXPECT_EQ(dossier.fichiers().size(), 1u);

  // Numbers that are equal, out of range or not given end the command silently, after both
  // questions.
  for (const auto& [premier, second] : {std::pair{"1", "1"}, {"3", "1"}, {"1", ""}}) {
    s = sortie({"", premier, second}, "COMPAREMNT");
    EXPECT_FALSE(contient(s, "Comparaison de")) << s;
  }
  s = sortie({"*cancel*"}, "COMPAREMNT");
  EXPECT_FALSE(contient(s, "Modele 1")) << s;

  // A model without triangles: nothing compared, every result 0.
  modeles().getModele(1)->modifierTin().vider();
  s = sortie({"", "1", "2"}, "COMPAREMNT");
  EXPECT_FALSE(contient(s, "Surface moyenne")) << s;
  EXPECT_TRUE(contient(s, "\n\nVolume de [grossier] au dessus  de [fin]: 0.000000")) << s;
}

TEST_F(Analyse, OutlinesAndCuttingOfTheCurrentModel) {
  // No model: each gives up.
  for (const char* commande : {"LIMITESTN", "LIMITESTN3D", "COUPERENTITE"}) EXPECT_FALSE(host.command(commande));
  EXPECT_EQ(host.alerts(), std::vector<std::string>(3, "\nTerrain non spécifié"));
  trianguler(*modeles().getModele(0), carre(false, incline));
  ASSERT_TRUE(host.commands({"LIMITESTN", "LIMITESTN3D"})) << host.lastError();
  EXPECT_EQ(entitesDe<AcDbPolyline>(host.database()).size(), 1u);
  EXPECT_EQ(entitesDe<AcDb3dPolyline>(host.database()).size(), 1u);

  // A line across the model, picked at its far end, is cut in three; the first piece keeps it.
  zr::lisp::Value ligne;
  ASSERT_TRUE(host.lisp("(entmake '((0 . \"LINE\") (10 -20.0 45.0 0.0) (11 130.0 45.0 0.0)))", ligne));
  const std::vector<AcDbObjectId> avant = entitesDe<AcDbLine>(host.database());
  ASSERT_EQ(avant.size(), 1u);
  host.answer("125,45");
  ASSERT_TRUE(host.command("COUPERENTITE")) << host.lastError();
  const std::vector<AcDbObjectId> lignes = entitesDe<AcDbLine>(host.database());
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0], avant[0]);
  AcDbObjectPointer<AcDbLine> premiere(lignes[0], AcDb::kForRead);
  EXPECT_NEAR(premiere->endPoint().distanceTo(AcGePoint3d(0, 45, 0)), 0.0, 1e-12);
}

TEST_F(Analyse, Distance3dBetweenTwoPointsOnTheModel) {
  trianguler(*modeles().getModele(0), carre(false, incline));
  struct Cas {
    const char* nom;
    std::string p1, p2;
    std::vector<std::string> lignes;
  };
  const Cas cas[] = {
      {"both on the model", "10,20", "40,60",
       {"\n Distance 3D du point 10.000,20.000,0.000   au point 40.000,60.000,0.000", "\nDistance plane:50.000",
        "\nDistance 3D :50.090", "\nPente: 6.0000 (en %)", "\nDx = 30.000  Dy = 40.000  Dz= 3.000"}},
      {"same plan position", "10,20,5", "10,20,9", {"\nPente non calculee", "\nDx = 0.000  Dy = 0.000  Dz= 0.000"}},
      {"first outside", "-10,20", "40,60",
       {"\nLe premier point se trouve a l'exterieur de la triangulation\nDx = 50.000  Dy = 40.000"
        "\nDistance plane:64.031"}},
      {"second outside", "10,20", "140,60", {"\nLe second point se trouve a l'exterieur de la triangulation"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string s = sortie({c.p1, c.p2}, "3DDIST");
    for (const std::string& l : c.lignes) EXPECT_TRUE(contient(s, l)) << s;
    if (contient(s, "exterieur")) {
      EXPECT_FALSE(contient(s, "Distance 3D")) << s;
    }
  }
  EXPECT_EQ(sortie({"10,20", "*cancel*"}, "3DDIST").find("Distance plane"), std::string::npos);
}

TEST_F(Analyse, ModelsDrawnAsFacesOrMovedAsChosen) {
  deuxModeles();
  host.answers({"dlg set 1237 vide", "dlg click 1234", "dlg ok"});
  ASSERT_TRUE(host.command("GERERMNT")) << host.lastError();
  // Every model ticked: one group of faces per model with triangles.
  sortie({"dlg click 1387", "dlg ok"}, "TN3DFACES");
  const int n0 = modeles().getModele(0)->tin().nbTriangles(), n1 = modeles().getModele(1)->tin().nbTriangles();
  EXPECT_EQ(entitesDe<AcDbFace>(host.database()).size(), static_cast<size_t>(n0 + n1));
  AcDbDictionary* groupes = nullptr;
  ASSERT_EQ(host.database()->getGroupDictionary(groupes, AcDb::kForRead), Acad::eOk);
  std::vector<uint32_t> tailles;
  AcDbDictionaryIterator* it = groupes->newIterator();
  for (; !it->done(); it->next()) {
    AcDbObjectPointer<AcDbGroup> g(it->objectId(), AcDb::kForRead);
    tailles.push_back(g->numEntities());
  }
  delete it;
  groupes->close();
  EXPECT_EQ(tailles, (std::vector<uint32_t>{static_cast<uint32_t>(n0), static_cast<uint32_t>(n1)}));

  // The second model moved by (1000, -50): its vertices and its box; the first one stays.
  const modeleTerrain& fin = *modeles().getModele(0);
  const modeleTerrain& grossier = *modeles().getModele(1);
  const double x0 = grossier.tin().sommet(0).x, z0 = grossier.tin().sommet(0).z, xmaxFin = fin.tin().xmax();
  const std::string s = sortie({"dlg check 1300 1 1", "dlg ok", "5,5", "1005,-45"}, "MOVEMNT");
  EXPECT_TRUE(contient(s, "\nDeplacement de grossier")) << s;
  EXPECT_FALSE(contient(s, "\nDeplacement de fin")) << s;
  EXPECT_EQ(grossier.tin().sommet(0).x, x0 + 1000);
  EXPECT_EQ(grossier.tin().sommet(0).z, z0);
  EXPECT_EQ(grossier.tin().xmin(), 1000.0);
  EXPECT_EQ(grossier.tin().xmax(), 1100.0);
  EXPECT_EQ(grossier.tin().ymax(), 50.0);
  EXPECT_EQ(fin.tin().xmax(), xmaxFin);
}

TEST_F(Analyse, HiddenTrianglesRemovedAndTheModelShownAgain) {
  for (const char* commande : {"REMOVEHIDDEN", "VOIRTRIANGULATION"}) EXPECT_FALSE(host.command(commande));
  EXPECT_EQ(host.alerts().size(), 2u);
  modeleTerrain& m = *modeles().getModele(0);
  trianguler(m, carre(false, incline));
  const int n = m.tin().nbTriangles();
  m.modifierTin().definirVisibilite(3, false);
  m.modifierTin().definirVisibilite(10, false);
  ASSERT_TRUE(host.command("REMOVEHIDDEN"));
  EXPECT_EQ(m.tin().nbTriangles(), n - 2);
  ASSERT_TRUE(host.command("VOIRTRIANGULATION"));
  const auto& graphiques = host.view().graphics;
  auto it = graphiques.find(host.view().currentViewport);
  ASSERT_NE(it, graphiques.end());
  EXPECT_GE(it->second.size(), static_cast<size_t>(m.tin().nbSegments()));
}

// INJLICAR says what it could not lay: the stretches whose ends stand for no vertex (with the
// first such point), and in all the stretches laid and those left out.
TEST_F(Analyse, InjlicarReportsWhatItDidNotLay) {
  trianguler(*modeles().getModele(0), carre(false, incline));
  zr::lisp::Value e;
  ASSERT_TRUE(host.lisp("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 25.0 12.5 0.0)))", e));
  ASSERT_TRUE(host.lisp("(entmake '((0 . \"LINE\") (10 50.0 50.0 0.0) (11 53.0 50.0 0.0)))", e));
  ASSERT_TRUE(host.lisp("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) "
                        "(70 . 0) (10 75.0 75.0) (42 . 0.5) (10 100.0 75.0)))",
                        e));
  host.takeOutput();
  const std::string s = sortie({"tout", ""}, "INJLICAR");
  EXPECT_TRUE(contient(s, "\nLigne 2 : 1 tronçon(s) non injecté(s), 1 point(s) à plus de 1.000 d'un sommet du terrain "
                          "(le premier en 53.000,50.000).")) << s;
  EXPECT_TRUE(contient(s, "\n1 tronçon(s) injecté(s). Non injectés : 1 sans sommet du terrain à moins de 1.000, "
                          "1 en arc, 0 impossibles à forcer.")) << s;
}

}  // namespace
