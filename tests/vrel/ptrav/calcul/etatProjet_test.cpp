// The project's steps: the missing steps a command's mask finds (in the order of the checks,
// the profile's steps only with a current profile) and the checklist's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ptrav/calcul/etatProjet.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Ptrav/calcul/etudePtrav.h"

namespace {

// One case: the mask given to etapesManquantes, whether the terrain is known, whether a profile is
// current, the number of type models, and the exact text expected, with the messages joined in the
// order the checks run.
struct Cas {
  const char* nom;
  unsigned masque;
  bool terrain;
  bool avecProfil;
  int modelesTypes;
  const char* attendu;
};

// All cases share one profile, built first and changed only after the loop, so each case sees the
// same alignment and single ground line.
TEST(EtatProjet, MissingStepsOfAMask) {
  // A profile with an alignment, one ground line with pieces, no project line, no station.
  profilTravail profil("P", PROFIL_STANDARD);
  profil.modifierTrace().ajouterElement(0, 0, 10, 0, 0);
  profil.ajouterElevationTn("TN", identifiant(1));
  profil.modifierElevationTn(0)->ajouterSegment(0, 1, 10, 2);
  const Cas cas[] = {
      {"nothing known, no profile", 0x7f5, false, false, 0,
       "Terrain intial inconnu !\nProfils en travers type indéfinis!"},
      {"a profile missing its later steps", 0x735, true, true, 1,
       "\nElevations non entierement précisées !\nSurfaces a calculer non précisées !\nProfils en travers types non mis "
       "en place\nEmplacements des profils en travers non définis !"},
      {"only what the mask names", 0x8, false, true, 0, ""},
      {"the alignment", 0x104, true, true, 1, ""},
      {"the computations", 0x80, true, true, 1, "\nCalculs non faits !"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // When avecProfil is false a null profile is passed, so the first case gets only the terrain
    // and types messages although its mask is wider.
    const etatDessin etat{c.terrain, c.avecProfil ? &profil : nullptr, c.modelesTypes};
    EXPECT_EQ(etapesManquantes(c.masque, etat), c.attendu);
  }
  // Two ground lines stand for the project line, the types and their assignment.
  profil.ajouterElevationTn("TN 2", identifiant(2));
  profil.modifierPointsCotes().ajouter(0.0);
  // With the same mask 0x735 as the second case, four profile messages shrink to the surfaces one
  // alone, with the terrain known and no type model given.
  EXPECT_EQ(etapesManquantes(0x735, etatDessin{true, &profil, 0}), "\nSurfaces a calculer non précisées !");
}

TEST(EtatProjet, ChecklistLines) {
  // Without a profile the checklist ends after the terrain block with a line saying no profile is
  // chosen, whatever the model count.
  EXPECT_EQ(lignesChecklist(etatDessin{true, nullptr, 1}),
            (std::vector<std::string>{"\tTerrains naturels", "Oui\tTerrain connu", "", "Non\tProfil choisi"}));
  profilTravail profil("P", PROFIL_STANDARD);
  profil.modifierTrace().ajouterElement(0, 0, 10, 0, 0);
  profil.ajouterElevationTn("TN", identifiant(1));
  profil.modifierElevationTn(0)->ajouterSegment(0, 1, 10, 2);
  profil.modifierPointsCotes().ajouter(0.0);
  // One computed list with a section: the checks pass, the checklist wants two lists.
  etudeModifiable(profil)->modifierPtravCalcules().ajouterListe("TN", identifiant(1), 0);
  etude(profil).getPtravCalcules().getListe(0)->ajouterElement(identifiant(1), 0, AcGePoint2d(0, 0), 0, 0);
  EXPECT_EQ(etapesManquantes(kEtapeCalculs, etatDessin{true, &profil, 1}), "");
  // The terrain is now unknown, so the first answer turns to Non, while the project and section
  // blocks answer from the profile and its study.
  const std::vector<std::string> lignes = lignesChecklist(etatDessin{false, &profil, 1});
  const std::vector<std::string> attendues = {"\tTerrains naturels",
                                              "Non\tTerrain connu",
                                              "",
                                              "\tProjet:",
                                              "Oui\tTracé en plan connu",
                                              "Oui\tAltitudes TN prélevées",
                                              "Non\tAltitudes projet connues",
                                              "",
                                              "\tProfils en travers",
                                              "Oui\tEmplacements Prof en travers connus",
                                              "Oui\tProfils en travers type connus",
                                              "Non\tProfils en travers types mis en place",
                                              "",
                                              "\tCalculs",
                                              "Non\tSurfaces à calculer définies",
                                              "Non\tCotations à mettre en place définies",
                                              "Non\tCalculs faits"};
  EXPECT_EQ(lignes, attendues);
}

}  // namespace
