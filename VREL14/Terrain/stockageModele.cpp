// The model sections of project files (tagged binary file) and drawing records (resbuf chain):
// identifier, name when asked, then the vertex, edge and triangle layers. A network that fails
// its consistency check after reading is triangulated again from its vertices.
#include <cstring>

#include "CResbuf.h"
#include "bornesStockage.h"
#include "compat/io.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "fichierTague.h"
#include "Terrain/modeleTerrainDessin.h"
#include "texteUtil.h"

namespace {

// First four bytes of a model section written without identifier (older project files).
constexpr int kSectionSansIdentifiant = 40152;

}  // namespace

int sauverDat(const modeleTerrain& mnt, int fd, bool avecNom) {
  if (!ecrireIdent(fd, mnt.id)) return 0;
  if (avecNom && !ecrireChaine(fd, mnt.nom)) return 0;
  return mnt.SaveToFile(fd);
}

int chargerDat(modeleTerrain& mnt, int fd, bool avecNom) {
  if (peekInt32(fd) == kSectionSansIdentifiant) {
    // The mark stands where the identifier would be: it is passed and a new identifier drawn.
    int32_t marque = 0;
    if (_read(fd, &marque, sizeof marque) != static_cast<int>(sizeof marque)) return 0;
    mnt.id = identifiant();
  } else if (!lireIdent(fd, mnt.id)) {
    return 0;
  }
  if (avecNom && !lireChaine(fd, mnt.nom)) return 0;
  const int lu = mnt.LoadFromFile(fd);
  if (!lu) return 0;
  if (mnt.verifier()) return lu;
  acutPrintf("\nErreur ! fichier de données corrompu");
  acedInitGet(RSG_NONULL, "Oui Non");
  char reponse[133] = "";
  const int r = acedGetKword("\nVoulez vous recalculer le modele TN <Oui> ? ", reponse);
  // "Oui" is also what stands when the host gives no answer.
  if (r == RTNORM && reponse[0] != 'O') {
    mnt.vider();
    return 0;
  }
  mnt.trianguler();
  return lu;
}

int SaveToXrecord(const modeleTerrain& mnt, CResbuf& rb, bool avecNom) {
  if (!rb.addIdent(mnt.id)) return 0;
  if (avecNom && !rb.addString(nomStockableCoupe(mnt.nom))) return 0;
  return mnt.SaveToXrecord(rb);
}

int LoadFromXrecord(modeleTerrain& mnt, CResbuf& rb, bool avecNom) {
  if (!rb.getIdent(mnt.id)) return 0;
  if (avecNom && !rb.getString(mnt.nom)) return 0;
  if (avecNom) mnt.nom = nomStockableCoupe(mnt.nom);
  const int lu = mnt.LoadFromXrecord(rb);
  if (lu && !mnt.verifier()) {
    acutPrintf("\nErreur ! fichier de données corrompu\nRecalcul de la triangulation");
    mnt.trianguler();
  }
  return lu;
}
