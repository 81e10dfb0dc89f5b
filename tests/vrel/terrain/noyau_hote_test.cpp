// The TIN kernel run in the host, as the terrain model runs it: point files whose distances go
// to the host's parser when they are no plain decimals, reports on the command line, edges
// shown as transient vectors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "Terrain/mntDessin.h"
#include "core/console.h"
#include "ed/edstate.h"
#include "Terrain/environnementMntHote.h"
#include "Terrain/vecteursDistancesHote.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_mnt.h"

namespace {
// Inside its own namespace, this command line's output hides the recorder's of outils_mnt.h.
namespace hote {

std::string sortieConsole() { return zr::Console::instance().takeOutput(); }

std::string ecrireFichier(const std::string& nom, const std::string& contenu) {
  std::string chemin = std::string(ZR_BINARY_DIR) + "/" + nom;
  std::ofstream(chemin, std::ios::binary) << contenu;
  return chemin;
}

TEST(PointFile, TokensSkippedColumnsAndBadLines) {
  std::string longue = "7 8 9" + std::string(600, ' ') + "70 80 90";
  std::string chemin = ecrireFichier("points_mnt.txt",
                                     " 12;100.5;200.25;31\n"
                                     "13,\"100.5\",200.25\n"        // too few tokens after one skipped
                                     "14\t1e2\t+2\t-3.5\r\n"        // tabs, exponent, CR LF
                                     "15,1,5,2\n"                   // commas part the values
                                     "16 abc 2 3\n"                 // not a number: skipped
                                     "17 1.5x 2 3\n"                // trailing garbage: skipped
                                     "18 1'6 2 3\n" +               // feet and inches: 18
                                         longue + "\n");
  ModeleTest s;
  s.definirEnvironnement(&environnementMntHote());
  EXPECT_EQ(chargerFichierPoints(s, chemin.c_str(), 1, nullptr, lireDistanceHote), 5);
  ASSERT_EQ(s.nbSommets(), 5);
  EXPECT_DOUBLE_EQ(s.sommet(0).x, 100.5);
  EXPECT_DOUBLE_EQ(s.sommet(0).y, 200.25);
  EXPECT_DOUBLE_EQ(s.sommet(0).z, 31);
  EXPECT_DOUBLE_EQ(s.sommet(1).x, 100);
  EXPECT_DOUBLE_EQ(s.sommet(1).z, -3.5);
  EXPECT_DOUBLE_EQ(s.sommet(2).x, 1);
  // The 600-character line is one line: its first token is skipped, no vertex is invented
  // from its second half.
  EXPECT_DOUBLE_EQ(s.sommet(3).x, 18);
  EXPECT_DOUBLE_EQ(s.sommet(4).x, 8);
  EXPECT_DOUBLE_EQ(s.sommet(4).z, 70);
  EXPECT_DOUBLE_EQ(s.zmax(), 70);
  EXPECT_NE(sortieConsole().find("\nChargement du fichier :\n"), std::string::npos);

  // Infinite or not-a-number coordinates, which the number parsers accept: the line is left
  // out and named.
  std::string nonFinis = ecrireFichier("non_finis_mnt.txt", "1 2 3\nnan 2 3\n4 inf 6\n7 8 -infinity\n9 9 9\n");
  ModeleTest f;
  f.definirEnvironnement(&environnementMntHote());
  sortieConsole();
  EXPECT_EQ(chargerFichierPoints(f, nonFinis.c_str(), 0, nullptr, lireDistanceHote), 2);
  const std::string sortie = sortieConsole();
  for (int ligne : {2, 3, 4})
    EXPECT_NE(sortie.find("\nLigne " + std::to_string(ligne) + " : coordonnée non finie, point ignoré."),
              std::string::npos) << ligne;
  EXPECT_DOUBLE_EQ(f.xmax(), 9);

  ModeleTest vide;
  vide.definirEnvironnement(&environnementMntHote());
  EXPECT_EQ(chargerFichierPoints(vide, ecrireFichier("vide_mnt.txt", "").c_str(), 0, nullptr, lireDistanceHote), 0);
  EXPECT_EQ(vide.xmin(), 1e36);
  EXPECT_EQ(chargerFichierPoints(vide, "/nonexistent/points.txt", 0, nullptr, lireDistanceHote), 0);
}

// A file the memory could not hold gives no count of points read: none is kept.
TEST(PointFile, MemoryRunningOutKeepsNoPointAndCountsNone) {
  ModeleTest s;
  s.definirEnvironnement(&environnementMntHote());
  bilanFichierPoints bilan;
  bilan.ouvert = true;
  bilan.points = 40000;
  bilan.memoire = true;
  bilan.ligneMemoire = 40001;
  sortieConsole();
  direBilan(s.environnement(), bilan, 0);
  const std::string dit = sortieConsole();
  EXPECT_EQ(dit.find("points lus"), std::string::npos) << dit;
  EXPECT_NE(dit.find("Fichier non chargé : la mémoire a manqué à la ligne 40001, aucun point n'est gardé."), std::string::npos)
      << dit;
}

TEST(Display, EdgeColoursFollowTheirState) {
  ModeleTest m;
  m.definirEnvironnement(&environnementMntHote());
  chargerPoints(m, {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 3}});
  m.creerTriangle(0, 1, 2);
  m.creerTriangle(0, 2, 3);
  int seul = m.ajouterSegment(1, 3, -1, -1);
  auto& vecteurs = zr::ed::currentDocState().graphics[zr::ed::currentDocState().currentViewport];
  vecteurs.clear();
  struct Cas {
    int e, marque, couleur;
  } cas[] = {{m.chercherSegment(0, 2), 0, 253}, {m.chercherSegment(0, 1), 0, 1},
             {m.chercherSegment(0, 2), 1, 3},   {m.chercherSegment(0, 1), 1, 4},
             {seul, 0, 0}};
  for (const auto& c : cas) {
    m.definirMarque(c.e, static_cast<uint8_t>(c.marque));
    dessinerSegment(m, c.e);
    ASSERT_FALSE(vecteurs.empty());
    EXPECT_EQ(vecteurs.back().color, c.couleur) << c.e << " " << c.marque;
  }
  vecteurs.clear();
  dessinerTriangle(m, 1, 5, 1);
  ASSERT_EQ(vecteurs.size(), 3u);
  EXPECT_TRUE(vecteurs[0].highlight);
}

// The break key stops a triangulation run with the host behind the kernel, and only that one:
// the next runs whole.
TEST(Triangulation, BreakKeyStopsThisRunOnly) {
  ModeleTest m;
  m.definirEnvironnement(&environnementMntHote());
  chargerPoints(m, pointsAleatoires(500, 3));
  sortieConsole();
  zr::Console::instance().queue("*break*");
  m.trianguler();
  EXPECT_EQ(m.nbTriangles(), 0);
  EXPECT_NE(sortieConsole().find("\nTriangulation interrompue : aucun triangle."), std::string::npos);
  m.trianguler();
  EXPECT_GT(m.nbTriangles(), 900);
  EXPECT_EQ(sortieConsole().find("interrompue"), std::string::npos);
}

// A terrain model built by the glue's code reports on the command line, as in the plug-in.
TEST(Triangulation, TerrainModelsReportOnTheCommandLine) {
  modeleTerrain m(kCapaciteModele);
  EXPECT_EQ(&m.tin().environnement(), &environnementMntHote());
  chargerPoints(m.modifierTin(), pointsAleatoires(50, 5));
  sortieConsole();
  m.modifierTin().trianguler();
  EXPECT_NE(sortieConsole().find("\nTriangulation Nbpt=    53\t T="), std::string::npos);
}

}  // namespace hote
}  // namespace
