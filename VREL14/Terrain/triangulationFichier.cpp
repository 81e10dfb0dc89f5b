// A point file chosen by the user, read into a model (choisirFichierPoints) or triangulated aside
// and taken as the model's network when it makes triangles (TRIANGULFXYZ, TRIANGULFNXYZ).
#include <cstdlib>
#include <memory>
#include <string>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "CUndoMark.h"
#include "debugUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/modeleTerrainDessin.h"
#include "Terrain/vecteursDistancesHote.h"

namespace {

// The point file the user chooses; false when the dialog was cancelled.
bool demanderFichierPoints(std::string& chemin) {
  char* base = getDwgPathNoExt();
  const std::string defaut = std::string(base != nullptr ? base : "") + ".TXT";
  std::free(base);
  resbuf reponse{};
  const int r = acedGetFileD("Fichier de points a charger", defaut.c_str(), "txt;xyz", 6, &reponse);
  const bool choisi = r == RTNORM && reponse.restype == RTSTR && reponse.resval.rstring != nullptr;
  if (choisi) chemin = reponse.resval.rstring;
  if (reponse.restype == RTSTR) std::free(reponse.resval.rstring);
  return choisi;
}

}  // namespace

int choisirFichierPoints(modeleTerrain& mnt, int colonnesIgnorees) {
  std::string chemin;
  if (!demanderFichierPoints(chemin)) return 0;
  chargerFichierPoints(mnt.modifierTin(), chemin.c_str(), colonnesIgnorees, nullptr, lireDistanceHote);
  return 1;
}

int triangulerFichier(modeleTerrain& mnt, int colonnesIgnorees) {
  // The file is asked for first, so that a cancelled dialog leaves the model as it was; the new
  // network is built aside and replaces the model's only when it has triangles.
  std::string chemin;
  if (!demanderFichierPoints(chemin)) return mnt.tin().nbTriangles() > 0 ? 1 : 0;
  auto nouveau = std::make_unique<modeleTerrain>(kCapaciteModele);
  nouveau->modifierTin().vider();
  nouveau->viderBoite();
  bilanFichierPoints bilan;
  chargerFichierPoints(nouveau->modifierTin(), chemin.c_str(), colonnesIgnorees, &bilan, lireDistanceHote);
  // A file the memory could not hold is a failure of the command (a script stops there), as a
  // failed save is.
  // So is a file refused (not opened, empty, binary, not of the expected layout).
  if (bilan.memoire || !bilan.accepte()) {
    zrGiveUp("\nTriangulation abandonnée : le modèle %s reste tel qu'il était.", mnt.nom().GetString());
    return mnt.tin().nbTriangles() > 0 ? 1 : 0;
  }
  if (nouveau->tin().nbSommets() > 2) nouveau->modifierTin().trianguler();
  // Points that make no triangle (collinear, one point repeated, two points) are a failure of
  // the command too: a script stops there rather than go on with the model it had.
  if (nouveau->tin().nbTriangles() == 0) {
    zrGiveUp("\nAucun triangle construit : le modèle %s reste tel qu'il était.", mnt.nom().GetString());
    return mnt.tin().nbTriangles() > 0 ? 1 : 0;
  }
  mnt.echangerTin(*nouveau);
  noterModeleHorsAnnulation(mnt, colonnesIgnorees == 0 ? "TRIANGULFXYZ" : "TRIANGULFNXYZ");
  // What was replaced, said: the former network is gone (its sections and ground lines then say
  // they are out of date).
  if (nouveau->tin().nbTriangles() > 0)
    acutPrintf("\nModèle %s remplacé : %d points et %d triangles, à la place de %d points et %d triangles.",
               mnt.nom().GetString(), mnt.tin().nbSommets(), mnt.tin().nbTriangles(), nouveau->tin().nbSommets(), nouveau->tin().nbTriangles());
  return 1;
}
