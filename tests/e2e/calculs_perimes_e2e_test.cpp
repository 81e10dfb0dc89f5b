// Computed cross sections that no longer belong to their profile, in zurerev: after CALCULER a
// station added by PLANGREP leaves the set out of date. CHECKLIST says so; EXPORTCUB, PUTINCB, the
// sheets, the 3D lines and models refuse, naming CALCULER, and write or draw nothing; UNDO of the
// edit makes the set current again; the mark holds through SAVEPRJ and LOADPRJ and through the
// drawing saved and reopened; CALCULER again makes the set current, its table one row longer.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "terrain_run.h"

namespace {

class CalculsPerimes : public TerrainRun {
 protected:
  // The checklist's line of the computations, as `dlg show` prints it.
  static constexpr const char* kAJour = "Oui\tCalculs faits";
  static constexpr const char* kPerime = "Non\tCalculs faits : périmés, relancez Calculer";
  static constexpr const char* kRefus = "Calculs périmés : le profil a changé depuis le dernier Calculer";
  static std::string checklist(const std::string& etiquette) {
    return "(princ \"\\n<" + etiquette + ">\")\nCHECKLIST\ndlg show\ndlg ok\n";
  }
  // What `dlg show` of the checklist printed after the marker `etiquette`.
  static std::string ligneCalculs(const std::string& sortie, const std::string& etiquette) {
    const size_t debut = sortie.find("<" + etiquette + ">");
    if (debut == std::string::npos) return "absent";
    const size_t fin = sortie.find("dlg ok", debut);
    const std::string bloc = sortie.substr(debut, fin - debut);
    if (bloc.find(kPerime) != std::string::npos) return "perime";
    if (bloc.find(kAJour) != std::string::npos) return "a jour";
    return "autre";
  }
  static int occurrences(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
    return n;
  }
  // The checklist's line of the ground line after the marker: "a jour", "perime" or what else.
  static std::string ligneTn(const std::string& sortie, const std::string& etiquette) {
    const size_t debut = sortie.find("<" + etiquette + ">");
    if (debut == std::string::npos) return "absent";
    const std::string bloc = sortie.substr(debut, sortie.find("dlg ok", debut) - debut);
    if (bloc.find("Non\tAltitudes TN prélevées : périmées, le MNT « TN » a changé ; relancez PrelevAltis") !=
        std::string::npos)
      return "perime";
    if (bloc.find("Oui\tAltitudes TN prélevées") != std::string::npos) return "a jour";
    return "autre";
  }
  // The points of the study's terrain (zr_etude_route), raised by `dz`: the lines of a point file.
  static std::string terrainEtude(double dz) {
    std::string points;
    for (int i = 0; i <= 16; ++i)
      for (int j = 0; j <= 12; ++j) {
        const double x = -30.0 + 10.0 * i + 0.37 * j, y = -60.0 + 10.0 * j;
        char ligne[96];
        std::snprintf(ligne, sizeof ligne, "%.6f %.6f %.6f\n", x, y, 101.0 + 0.015 * x + 0.05 * y + dz);
        points += ligne;
      }
    return points;
  }
  // `commande` alone on the drawing `dessin`, whose sections are out of date: it refuses, naming
  // CALCULER, asks nothing, and gives up (the line after it does not run).
  void refuseSurPerime(const std::string& commande, const std::string& dessin) {
    SCOPED_TRACE(commande);
    const Outcome c = script(commande + "\n(princ \"jamais\")\n", dessin);
    EXPECT_EQ(c.status, 1) << c.out;
    // Said once by the command, and named by the script's stop.
    std::string nom = commande;
    for (char& l : nom) l = static_cast<char>(std::toupper(static_cast<unsigned char>(l)));
    EXPECT_EQ(occurrences(c.out, kRefus), 2) << c.out;
    EXPECT_NE(c.out.find("travail.scr:1: " + nom + " abandonnée : ** " + kRefus), std::string::npos) << c.out;
    EXPECT_EQ(c.out.find("jamais"), std::string::npos) << c.out;
    for (const char* demande : {"Nom du fichier destination", "Position du premier profil", "Choisissez les couches"})
      EXPECT_EQ(c.out.find(demande), std::string::npos) << demande << "\n" << c.out;
    EXPECT_EQ(c.out.find("ligne(s) 3D"), std::string::npos) << c.out;
    EXPECT_EQ(c.out.find("contour(s)"), std::string::npos) << c.out;
  }
  std::string lire(const std::string& nom) const {
    std::ifstream in(dir_ / nom, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(CalculsPerimes, AStationAddedAfterCalculerStopsTheStaleResults) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const std::string calculer = "Calculer\n20\n\n";
  const std::string station = "PlanGrep\nDistance\n50\nFin\n";
  const Outcome r = script(
      "LoadPrj\netude.DAT\n" + calculer + checklist("calcule") + station + checklist("station") +
      "UNDO\n1\n" + checklist("annule") + station +
      "SavePrj\nperime.DAT\nLoadPrj\nperime.DAT\n" + checklist("projet relu") +
      "SAVEAS perime.dxf\nCLOSE\nOPEN perime.dxf\n" + checklist("dessin rouvert") + calculer +
      checklist("recalcule") + "ExportCub\nresultats.txt\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "calcule"), "a jour") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "station"), "perime") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "annule"), "a jour") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "projet relu"), "perime") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "dessin rouvert"), "perime") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "recalcule"), "a jour") << r.out;

  // Ten commands refused on the drawing saved out of date, none asking anything nor writing or
  // drawing.
  for (const char* commande : {"ExportCub", "PutInCB", "DessTous", "DessSerie", "Dess1", "LICAR", "LIMITESLICAR2D",
                               "LIMITESLICAR3D", "PTRAVTOMNT", "PTRAVTO3DFACES"})
    refuseSurPerime(commande, "perime.dxf");

  // Computed again: the six stations and the one added, each row under its own label.
  const std::string table = lire("resultats.txt");
  EXPECT_EQ(occurrences(table, "\r\n"), 2 + 7 - 1) << table;
  EXPECT_NE(table.find("\t50.000000\t"), std::string::npos) << table;
}

// The terrain model the sections were cut from triangulated again 50 m higher: the sections and
// the ground line are out of date (CHECKLIST says so, naming the command of each), EXPORTCUB
// refuses; PRELEVALTIS samples the line again, CALCULER makes the sections current, the table then
// 50 m deeper in cut.
TEST_F(CalculsPerimes, ANewTerrainModelLeavesTheSectionsAndTheGroundLineOutOfDate) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  write("plus50.xyz", terrainEtude(50.0));
  const std::string calculer = "Calculer\n20\n\n";
  const Outcome r = script("LoadPrj\netude.DAT\n" + calculer + "ExportCub\navant.txt\n" + checklist("calcule") +
                           "TriangulFXYZ\nplus50.xyz\n" + checklist("nouveau modele") + "SAVEAS nouveau.dxf\n" +
                           "SavePrj\nnouveau.DAT\nLoadPrj\nnouveau.DAT\n" + checklist("projet relu") +
                           "PrelevAltis\n" + checklist("preleve") + calculer + checklist("recalcule") +
                           "ExportCub\napres.txt\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "calcule"), "a jour") << r.out;
  EXPECT_EQ(ligneTn(r.out, "calcule"), "a jour") << r.out;
  EXPECT_NE(r.out.find("Modèle TN remplacé : 221 points"), std::string::npos) << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "nouveau modele"), "perime") << r.out;
  EXPECT_EQ(ligneTn(r.out, "nouveau modele"), "perime") << r.out;
  refuseSurPerime("ExportCub", "nouveau.dxf");
  EXPECT_EQ(ligneCalculs(r.out, "projet relu"), "perime") << r.out;
  EXPECT_EQ(ligneTn(r.out, "projet relu"), "perime") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "preleve"), "perime") << r.out;
  EXPECT_EQ(ligneTn(r.out, "preleve"), "a jour") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "recalcule"), "a jour") << r.out;
  EXPECT_NE(lire("avant.txt"), lire("apres.txt"));
}

// A study saved by an earlier version, its sections computed without the fingerprint of what they
// were computed from: read as current, written back byte for byte; PLANGREP adds a station and
// says so, the sections are then out of date, and stay so through SAVEPRJ and LOADPRJ.
TEST_F(CalculsPerimes, AStudySavedByAnEarlierVersionGoesOutOfDate) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " --calcule " + (dir_ / "ancien.DAT").string()).status, 0);
  const Outcome r = script("LoadPrj\nancien.DAT\n" + checklist("lu") + "SavePrj\ncopie.DAT\n" +
                           "PlanGrep\nDistance\n50\nFin\n" + checklist("station") + "SAVEAS station.dxf\n" +
                           "SavePrj\nperime.DAT\nLoadPrj\nperime.DAT\n" + checklist("relu"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "lu"), "a jour") << r.out;
  EXPECT_EQ(lire("copie.DAT"), lire("ancien.DAT"));
  EXPECT_NE(r.out.find("Points cotés du profil Route : 7 (1 ajouté(s), 0 supprimé(s)"), std::string::npos) << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "station"), "perime") << r.out;
  EXPECT_EQ(ligneCalculs(r.out, "relu"), "perime") << r.out;
  refuseSurPerime("ExportCub", "station.dxf");
}

}  // namespace
