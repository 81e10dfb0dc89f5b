// A work profile's computed cross sections made into terrain models, kept in the drawing's model
// list or drawn as 3D faces.
#include "Ptrav/profilPtravDessin.h"

#include <memory>

#include "CDlgChoix.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/modeleTerrainDessin.h"
#include "Ptrav/calcul/etudePtrav.h"

namespace {

// Shared body of both commands. Each computed list gets a label shown unticked in the choice
// dialog. Each ticked list that yields a model becomes a terrain model named after its label, then
// is either handed to `modeles` or drawn as 3D faces, as `enFaces` chooses. The result is 1 once
// the dialog is confirmed, even when no ticked list gave a model.
int ptravVersModeles(const profilTravail& profil, listeModelesTerrain& modeles, bool enFaces) {
  const ensemblePtravCalcules& ens = etude(profil).getPtravCalcules();
  // No computed list: no dialog, nothing made, 0.
  if (ens.nbListes() == 0) return 0;
  CStringArray libelles;
  CWordArray coches;
  for (int i = 0; i < ens.nbListes(); ++i) {
    CString libelle;
    libelle.Format("Profil %s (%s)", profil.getNom().GetString(), ens.getListe(i)->nom.GetString());
    libelles.Add(libelle);
    // Every box starts unticked, so only the lists the person ticks are processed.
    coches.Add(0);
  }
  const int choisi =
      enFaces ? chooseItems(&libelles, &coches, "Choisissez les couches que vous voulez visualiser sous forme de facettes 3D",
                            "Prof en Trav vers 3DFaces")
              : chooseItems(&libelles, &coches, "Choisissez les couches que vous voulez transformer en TN",
                            "Prof en Trav vers MNT");
  // A cancelled dialog makes nothing.
  if (choisi == 0) return 0;
  const bool ferme = profil.getTrace().estFerme();
  // Also bounded by the tick array, so a shorter array than the list count cannot be read past its
  // end.
  for (int i = 0; i < ens.nbListes() && i < coches.GetSize(); ++i) {
    if (coches[i] == 0) continue;
    const listePtrav* liste = ens.getListe(i);
    acutPrintf("\nGenere Mnt pour ptrav [%s]", liste->nom.GetString());
    // The unique_ptr owns the model. In the model-list branch, release hands it over to the list.
    // In the faces branch, it is freed at the end of the iteration, once its faces are drawn.
    std::unique_ptr<modeleTerrain> mnt(
        liste->creerMnt3D(profil.getTypeProfil(), /*sansControle=*/true, ferme, modeles));
    // A list with no point gives null and is skipped, its line already printed.
    if (mnt == nullptr) continue;
    mnt->definirNom(libelles[i]);
    if (!enFaces) {
      ajouterModeleNomme(modeles, mnt.release(), "PTRAVTOMNT");
      continue;
    }
    AcDbObjectIdArray faces;
    dessinerFaces3d(*mnt, nullptr, &faces);
    // Each list's faces get their own group, made only when at least one face was drawn.
    if (!faces.isEmpty()) getOrCreateGroup(faces, "*");
  }
  return 1;
}

}  // namespace

int ptravVers3dFaces(const profilTravail& profil, listeModelesTerrain& modeles) {
  return ptravVersModeles(profil, modeles, true);
}

int ptravVersMnt(const profilTravail& profil, listeModelesTerrain& modeles) {
  return ptravVersModeles(profil, modeles, false);
}
