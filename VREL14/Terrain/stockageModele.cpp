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
#include "Terrain/calcul/modeleTerrain.h"
#include "texteUtil.h"

namespace {

// First four bytes of a model section written without identifier (older project files).
constexpr int kSectionSansIdentifiant = 40152;

}  // namespace

int modeleTerrain::sauverDat(int fd, bool avecNom) const {
  if (!ecrireIdent(fd, id)) return 0;
  if (avecNom && !ecrireChaine(fd, nom)) return 0;
  return mntSommets::SaveToFile(fd) && mntSegments::SaveToFile(fd) && mntTriangles::SaveToFile(fd) ? 1 : 0;
}

int modeleTerrain::chargerDat(int fd, bool avecNom) {
  if (peekInt32(fd) == kSectionSansIdentifiant) {
    // The mark stands where the identifier would be: it is passed and a new identifier drawn.
    int32_t marque = 0;
    if (_read(fd, &marque, sizeof marque) != static_cast<int>(sizeof marque)) return 0;
    id = identifiant();
  } else if (!lireIdent(fd, id)) {
    return 0;
  }
  if (avecNom && !lireChaine(fd, nom)) return 0;
  const int lu = mntSommets::LoadFromFile(fd) && mntSegments::LoadFromFile(fd) && mntTriangles::LoadFromFile(fd);
  if (!lu) return 0;
  if (verifier()) return lu;
  acutPrintf("\nErreur ! fichier de données corrompu");
  acedInitGet(RSG_NONULL, "Oui Non");
  char reponse[133] = "";
  const int r = acedGetKword("\nVoulez vous recalculer le modele TN <Oui> ? ", reponse);
  // "Oui" is also what stands when the host gives no answer.
  if (r == RTNORM && reponse[0] != 'O') {
    vider();
    return 0;
  }
  trianguler();
  return lu;
}

int modeleTerrain::SaveToXrecord(CResbuf& rb, bool avecNom) const {
  if (!rb.addIdent(id)) return 0;
  if (avecNom && !rb.addString(nomStockableCoupe(nom))) return 0;
  return mntSommets::SaveToXrecord(rb) && mntSegments::SaveToXrecord(rb) && mntTriangles::SaveToXrecord(rb) ? 1 : 0;
}

int modeleTerrain::LoadFromXrecord(CResbuf& rb, bool avecNom) {
  if (!rb.getIdent(id)) return 0;
  if (avecNom && !rb.getString(nom)) return 0;
  if (avecNom) nom = nomStockableCoupe(nom);
  const int lu =
      mntSommets::LoadFromXrecord(rb) && mntSegments::LoadFromXrecord(rb) && mntTriangles::LoadFromXrecord(rb);
  if (lu && !verifier()) {
    acutPrintf("\nErreur ! fichier de données corrompu\nRecalcul de la triangulation");
    trianguler();
  }
  return lu;
}
