// What a profile hands to other programs: the ".PL" lines of a profile (the worked example, the
// comparison level, empty labels, the stations added at the ends, the numbering settings back on
// every path), the ".PRV" and ".PL" cross-section text (element codes, project altitudes, the
// axis line, slopes of clothoids and road sets, a station without section left out without
// shifting the others), and the text files written through a replacement file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/syserror.h"
#include "Ptrav/calcul/exportCoupesTn.h"
#include "Profil/calcul/fichierTexteProfil.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "Profil/calcul/exportPL.h"
#include "Profil/calcul/placementStations.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "remplacement_table.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"

namespace {

// The .PL export the dialog makes with only "TN" checked, text size 2.5, vertical scale 10.
const parametresExportPL kTnSeul{.tailleTextes = 2.5, .echelleVerticale = 10, .tn = true};

// The plane z = 100 + 0.01 x over [-50, 150] x [-50, 50].
void modelePlan(modeleTerrain& m) {
  std::vector<PointTest> points;
  for (int i = 0; i <= 20; ++i)
    for (double y : {-50.0, -37.0, -24.0, -11.0, 2.5, 16.0, 29.0, 42.0, 50.0}) {
      const double x = -50.0 + 10.0 * i;
      points.push_back({x, y, 100.0 + 0.01 * x});
    }
  trianguler(m, points);
}

std::vector<std::string> lignes(const CStringArray& a) {
  std::vector<std::string> v;
  for (int i = 0; i < a.GetSize(); ++i) v.emplace_back(a[i].GetString());
  return v;
}

std::vector<std::string> libelles(const profilTravail& p) {
  std::vector<std::string> v;
  for (const pointCote& s : p.getPointsCotes().points) v.emplace_back(s.getLibelle().GetString());
  return v;
}

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    modelePlan(mnt);
    profil.setId(identifiant(5));
    profil.ajouterElevationTn(mnt);
  }
  // A straight alignment along +x from 0 to `longueur`, sampled, stations every 10.
  void droite(double longueur = 100.0) {
    profil.modifierTrace().ajouterElement(0, 0, longueur, 0, 0);
    ASSERT_EQ(calculerTn(profil, 0, mnt, messages), 1);
    placerPtrav(profil, 10, REPARTITION_LONGUEUR_FIXE);
    profil.modifierPointsCotes().renumeroter();
  }

  DossierTest dossier;
  modeleTerrain mnt{kCapaciteModele};
  profilTravail profil{"P1", PROFIL_STANDARD};
  messagesCalculRecueillis messages;
};

TEST_F(Exports, PlLinesOfAProfileAcrossAPlane) {
  droite();
  CStringArray l;
  ASSERT_EQ(exporterPL(profil, kTnSeul, l), 1);
  std::vector<std::string> attendues = {"TAILLE TEXTES \t2.50", "ECHELLE VERTICALE \t10.00", "DISTANCES CUMULEES ",
                                        "Profil \"P1\"  TN        ID 5", "PC \t95.00"};
  for (int i = 0; i <= 10; ++i) {
    char ligne[64];
    std::snprintf(ligne, sizeof ligne, "\"%d\"\t%.4f\t%.4f", i + 1, 10.0 * i, 100.0 + 0.1 * i);
    attendues.emplace_back(ligne);
  }
  EXPECT_EQ(lignes(l), attendues);
  // Every layer word in its place.
  exporterPL(profil,
             {.tailleTextes = 1, .echelleVerticale = 5, .tn = true, .aep = true, .assainissement = true,
              .voirie = true, .generique = true, .terrassements = true, .projet = true},
             l);
  EXPECT_EQ(lignes(l)[3], "Profil \"P1\"  TN  AEP  ASSAINISSEMENT  VOIRIE  GENERIQUE  TERRASSEMENTS  PROJET  ID 5");
}

TEST_F(Exports, PlComparisonLevelAndStationsAtTheEnds) {
  profil.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  struct cas {
    double zmin;
    const char* pc;
  };
  for (const cas& c : {cas{123.4, "PC \t120.00"}, cas{121.0, "PC \t120.00"}, cas{120.5, "PC \t115.00"}}) {
    axeElevation& tn = *profil.modifierElevationTn(0);
    tn.vider();
    tn.ajouterSegment(0, c.zmin + 3, 40, c.zmin);
    tn.ajouterSegment(40, c.zmin, 100, c.zmin + 5);
    profil.modifierPointsCotes().vider();
    profil.modifierPointsCotes().ajouter(40);
    CStringArray l;
    exporterPL(profil, kTnSeul, l);
    ASSERT_EQ(l.GetSize(), 8) << c.zmin;
    EXPECT_EQ(lignes(l)[4], c.pc);
  }
  // The stations at both ends were added and stay.
  ASSERT_EQ(profil.getPointsCotes().nombre(), 3);
  EXPECT_DOUBLE_EQ(profil.getPointsCotes().getAt(0).distance, 0.0);
  EXPECT_DOUBLE_EQ(profil.getPointsCotes().getAt(2).distance, 100.0);
}

TEST_F(Exports, PlNumberedLabelsForTheFileSettingsBackOnEveryPath) {
  droite();
  profil.modifierPointsCotes().params.numerotationSequentielle = 0;
  profil.modifierPointsCotes().params.origine = 1000;
  profil.modifierPointsCotes().renumeroter();
  const std::vector<std::string> avant = libelles(profil);
  EXPECT_EQ(avant[1], "PK 1 + 10.000");
  CStringArray l;
  exporterPL(profil, kTnSeul, l);
  EXPECT_EQ(lignes(l)[6], "\"2\"\t1010.0000\t100.1000");
  EXPECT_EQ(profil.getPointsCotes().params.numerotationSequentielle, 0);
  EXPECT_EQ(libelles(profil), avant);
  // A range past the ground line stops the export after the header: the settings come back too.
  axeElevation& tn = *profil.modifierElevationTn(0);
  tn.vider();
  tn.ajouterSegment(0, 100, 40, 100.4);
  exporterPL(profil, {.tailleTextes = 2.5, .echelleVerticale = 10, .tn = true, .debut = 1060}, l);
  EXPECT_EQ(l.GetSize(), 4);
  EXPECT_EQ(profil.getPointsCotes().params.numerotationSequentielle, 0);
  EXPECT_EQ(libelles(profil)[1], "PK 1 + 10.000");
  // Nothing at all without a sampled ground line.
  tn.vider();
  EXPECT_EQ(exporterPL(profil, kTnSeul, l), 0);
  EXPECT_EQ(l.GetSize(), 0);
}

TEST_F(Exports, CrossSectionsAcrossAndAlong) {
  droite();
  profil.modifierPointsCotes().vider();
  profil.modifierPointsCotes().ajouter(0);
  profil.modifierPointsCotes().ajouter(50);
  profil.modifierPointsCotes().renumeroter();
  profil.modifierElevationProjet()->ajouterSegment(0, 103, 100, 105);
  const std::string travers = exporterCoupesTn(profil, mnt, kExportPtravTravers, 15, messages);
  // One line a station, each ended by its line end: no empty line first, none unfinished last.
  EXPECT_EQ(travers.rfind("AD 1 0.00 103.00  \t-15.00\t100.00\t", 0), 0u) << travers;
  const size_t second = travers.find("\nAD 2 50.00 104.00  \t-15.00\t100.50\t");
  ASSERT_NE(second, std::string::npos) << travers;
  EXPECT_EQ(travers.substr(second - 13, 13), "\t15.00\t100.00");
  EXPECT_EQ(travers.substr(travers.size() - 14), "\t15.00\t100.50\n");
  // Without project line, "____.__"; a half-width below 1 is 1.
  profil.modifierElevationProjet()->vider();
  EXPECT_EQ(exporterCoupesTn(profil, mnt, kExportPtravTravers, 0.5, messages).rfind("AD 1 0.00 ____.__  \t-1.00\t100.00", 0),
            0u);

  const std::string longue = exporterCoupesTn(profil, mnt, kExportPtravLong, 15, messages);
  EXPECT_EQ(longue.rfind("\n\nDISTANCES CUMULEES\nPROFIL \"1\" TN\nPC\t100.00\n1\t-15.00\t100.00\n", 0), 0u) << longue;
  // The section passes from the point at 2.5 to the point at -11 over the axis.
  EXPECT_NE(longue.find("\t-2.50\t100.00\nAXE\t0.00\t100.00\n"), std::string::npos) << longue;
  EXPECT_NE(longue.find("\nDISTANCES CUMULEES\nPROFIL \"2\" TN\nPC\t100.00"), std::string::npos);
  EXPECT_TRUE(messages.textes.empty());
}

TEST_F(Exports, AStationWithoutSectionIsLeftOutWithoutShiftingTheOthers) {
  // Along y = 0, up out of the model and back: the station at (50, 70) has no terrain across.
  profil.modifierTrace().ajouterElement(0, 0, 50, 0, 0);
  profil.modifierTrace().ajouterElement(50, 0, 50, 80, 0);
  profil.modifierTrace().ajouterElement(50, 80, 100, 80, 0);
  profil.modifierTrace().ajouterElement(100, 80, 100, 0, 0);
  for (double d : {25.0, 120.0, 240.0}) profil.modifierPointsCotes().ajouter(d);
  profil.modifierPointsCotes().getAt(0).setLibelle("A");
  profil.modifierPointsCotes().getAt(1).setLibelle("B");
  profil.modifierPointsCotes().getAt(2).setLibelle("C");
  int ecrites = 0;
  const std::string texte = exporterCoupesTn(profil, mnt, kExportPtravTravers, 10, messages, nullptr, &ecrites);
  EXPECT_EQ(ecrites, 2);
  EXPECT_EQ(messages.textes, std::vector<std::string>{"\nPas de coupe au point coté B : il est ignoré."});
  EXPECT_EQ(texte.rfind("AD A 0.00 ____.__  \t-10.00\t100.25", 0), 0u) << texte;
  // C under its own label, at its own distance from B; its section is across x = 100.
  EXPECT_NE(texte.find("\nAD C 120.00 ____.__  \t-10.00\t101.10"), std::string::npos) << texte;
  EXPECT_EQ(texte.find(" B "), std::string::npos);
}

TEST_F(Exports, ClothoidsCarryTheirSlopesOrTheRoadSets) {
  clothoide k;
  k.setAbscissesEtParametre(0, 40, 60);
  k.placerEnAbscisse(0, AcGePoint2d(0, 0), 0.0);
  elementAxePlan e;
  e.definirClothoide(k, 1);
  ASSERT_EQ(profil.modifierTrace().raccorderElement(e), 1);
  profil.modifierPointsCotes().ajouter(20);
  profil.modifierPointsCotes().getAt(0).setLibelle("K");
  EXPECT_EQ(exporterCoupesTn(profil, mnt, kExportPtravTravers, 10, messages).rfind("AC K 0.00 ____.__  <PenteGauche> <PenteDroite> \t-10.00\t", 0),
            0u);
  // A road profile between two road sets gives their cross falls at the station.
  profilTravail route("R", PROFIL_ROUTES);
  route.modifierTrace().raccorderElement(e);
  route.modifierPointsCotes().ajouter(20);
  route.modifierPointsCotes().getAt(0).setLibelle("K");
  paramsPtravRoute a, b;
  b.voieGauche.pente = 0.025;
  etudeModifiable(route)->modifierParamsVoirie().Add(a);
  etudeModifiable(route)->modifierParamsVoirie().Add(b);
  etudeModifiable(route)->modifierAffectations().affecter(0, etude(route).getAffectations().getIdModele(), identifiant(a.getId()));
  etudeModifiable(route)->modifierAffectations().affecter(40, etude(route).getAffectations().getIdModele(), identifiant(b.getId()));
  EXPECT_EQ(exporterCoupesTn(route, mnt, kExportPtravTravers, 10, messages).rfind("AC K 0.00 ____.__  0.0350 -0.0450 \t", 0), 0u);
}

TEST_F(Exports, TextFilesAreReplacedOrAppendedWhole) {
  CStringArray l;
  l.Add("Profil \"é\"");
  l.Add("PC \t95.00");
  ASSERT_TRUE(ecrireFichierTexte("sortie.PL", l));
  EXPECT_EQ(dossier.lire("sortie.PL"), "Profil \"\xe9\"\r\nPC \t95.00\r\n");
  ASSERT_TRUE(ajouterAuFichierTexte("sortie.PL", "\nAD 1"));
  EXPECT_EQ(dossier.lire("sortie.PL"), "Profil \"\xe9\"\r\nPC \t95.00\r\n\r\nAD 1");
  ASSERT_TRUE(ajouterAuFichierTexte("neuf.PRV", "x"));
  EXPECT_EQ(dossier.lire("neuf.PRV"), "x");
  // After a last line left without its line end, the text starts on a line of its own.
  ASSERT_TRUE(ajouterAuFichierTexte("neuf.PRV", "y\n"));
  EXPECT_EQ(dossier.lire("neuf.PRV"), "x\r\ny\r\n");
  // A folder that does not exist: nothing written, and no temporary file left anywhere.
  std::string raison;
  EXPECT_FALSE(ecrireFichierTexte("absent/sortie.PL", l, &raison));
  EXPECT_NE(raison.find("« absent"), std::string::npos) << raison;
  EXPECT_NE(raison.find(zr::systemErrorText(ENOENT)), std::string::npos) << raison;
  EXPECT_FALSE(ajouterAuFichierTexte("absent/sortie.PRV", "x"));
  std::vector<std::string> fichiers = dossier.fichiers();
  std::sort(fichiers.begin(), fichiers.end());
  EXPECT_EQ(fichiers, (std::vector<std::string>{"neuf.PRV", "sortie.PL"}));
}

// EXPORTTOPTRAV's files meet the table of every writer; an append never waits on a named pipe.
TEST_F(Exports, TextFilesMeetTheTableOfEveryWriter) {
  CStringArray l;
  l.Add("PC \t95.00");
  std::string dit;
  zr::test::verifierRemplacement(dossier.chemin(), {"EXPORTTOPTRAV", "sortie.PL",
                                                    [&](const std::string& chemin) {
                                                      std::string raison;
                                                      const bool ok = ecrireFichierTexte(chemin.c_str(), l, &raison);
                                                      dit += raison;
                                                      return ok;
                                                    },
                                                    [&] { return std::exchange(dit, ""); }});
  const std::string tube = dossier.chemin() + "/tube.PRV";
  ASSERT_EQ(::mkfifo(tube.c_str(), 0644), 0);
  EXPECT_FALSE(ajouterAuFichierTexte(tube.c_str(), "x"));
}

}  // namespace
