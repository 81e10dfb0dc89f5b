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
  if (!ecrireIdent(fd, mnt.id())) return 0;
  if (avecNom && !ecrireChaine(fd, mnt.nom())) return 0;
  return mnt.tin().SaveToFile(fd);
}

int chargerDat(modeleTerrain& mnt, int fd, bool avecNom) {
  if (peekInt32(fd) == kSectionSansIdentifiant) {
    // The mark stands where the identifier would be: it is passed and a new identifier drawn.
    int32_t marque = 0;
    if (_read(fd, &marque, sizeof marque) != static_cast<int>(sizeof marque)) return 0;
    mnt.definirId(identifiant());
  } else {
    identifiant id = mnt.id();
    const bool idLu = lireIdent(fd, id);
    mnt.definirId(id);
    if (!idLu) return 0;
  }
  if (avecNom) {
    CString nom = mnt.nom();
    const bool nomLu = lireChaine(fd, nom);
    mnt.definirNom(nom);
    if (!nomLu) return 0;
  }
  const int lu = mnt.modifierTin().LoadFromFile(fd);
  if (!lu) return 0;
  if (mnt.modifierTin().verifier()) return lu;
  acutPrintf("\nErreur ! fichier de données corrompu");
  acedInitGet(RSG_NONULL, "Oui Non");
  char reponse[133] = "";
  const int r = acedGetKword("\nVoulez vous recalculer le modele TN <Oui> ? ", reponse);
  // "Oui" is also what stands when the host gives no answer.
  if (r == RTNORM && reponse[0] != 'O') {
    mnt.modifierTin().vider();
    return 0;
  }
  mnt.modifierTin().trianguler();
  return lu;
}

int SaveToXrecord(const modeleTerrain& mnt, CResbuf& rb, bool avecNom) {
  if (!rb.addIdent(mnt.id())) return 0;
  if (avecNom && !rb.addString(nomStockableCoupe(mnt.nom()))) return 0;
  return mnt.tin().SaveToXrecord(rb);
}

int LoadFromXrecord(modeleTerrain& mnt, CResbuf& rb, bool avecNom) {
  identifiant id = mnt.id();
  const bool idLu = rb.getIdent(id);
  mnt.definirId(id);
  if (!idLu) return 0;
  if (avecNom) {
    CString nom = mnt.nom();
    const bool nomLu = rb.getString(nom);
    mnt.definirNom(nomLu ? nomStockableCoupe(nom) : nom);
    if (!nomLu) return 0;
  }
  const int lu = mnt.modifierTin().LoadFromXrecord(rb);
  if (lu && !mnt.modifierTin().verifier()) {
    acutPrintf("\nErreur ! fichier de données corrompu\nRecalcul de la triangulation");
    mnt.modifierTin().trianguler();
  }
  return lu;
}
