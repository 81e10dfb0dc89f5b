// What UNDO says of a terrain model it does not take back.
#include <cstdio>

#include "core/ads.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

// The name the note goes under in the drawing's undo log.
constexpr const char* kApplicationModeles = "ZUREREV4_MNT";

}  // namespace

void noterModeleHorsAnnulation(const modeleTerrain& mnt, const char* commande) {
  noterModeleHorsAnnulation(mnt.nom().GetString(), commande);
}

void noterModeleHorsAnnulation(const char* nom, const char* commande) {
  AcDbDatabase* dessin = acdbHostApplicationServices()->workingDatabase();
  if (dessin == nullptr) return;
  char texte[512];
  std::snprintf(texte, sizeof texte,
                "Modèle %s non rétabli : UNDO ne reprend pas les modèles de terrain, il reste tel que %s l'a "
                "laissé (le modèle d'avant se refait de son fichier de points, ou LOADTRI d'un fichier .TRI).",
                nom, commande);
  if (resbuf* note = acutBuildList(999, texte, 0)) dessin->addUndoData(kApplicationModeles, note);
}
