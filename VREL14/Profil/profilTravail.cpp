// A work profile: construction, emptying, name and ground lines.
#include "profilTravail.h"

#include <cstring>
#include <string>

#include "Terrain/Donnees/donneesDessin.h"
#include "compat/codepage.h"
#include "Terrain/modeleTerrain.h"
#include "PtravType/calcul/tableModelesPtravType.h"

profilTravail::profilTravail() { construirePremierePartie(PROFIL_STANDARD); }

// Only PROFIL_ROUTES is given the default cross-section model here.
profilTravail::profilTravail(const char* texte, int type) {
  construirePremierePartie(PROFIL_STANDARD);
  setNom(texte);
  typeProfil = type;
  if (type == PROFIL_ROUTES) affectations.setModele(identifiant(idModeleDefautPtrav));
}

// vider leaves the computed cross sections alone, so they are emptied here separately.
profilTravail::~profilTravail() {
  vider();
  ptravCalcules.vider();
}

void profilTravail::construirePremierePartie(int type) {
  initialiser();
  // A copy of the drawing's settings as they are now: later changes to them reach new profiles
  // only.
  if (donneesCourantes.numerotation != nullptr) pointsCotes.params = *donneesCourantes.numerotation;
  typeProfil = type;
}

// Shared by construction and vider: the name is zeroed, the project line is named "Projet" and the
// surfaces are removed.
void profilTravail::initialiser() {
  std::memset(nom, 0, sizeof nom);
  elevationProjet.setNom("Projet");
  surfaces.RemoveAll();
}

void profilTravail::viderElevationsTn() {
  for (int i = 0; i < elevationsTn.GetSize(); ++i) delete elevationsTn[i];
  elevationsTn.RemoveAll();
}

void profilTravail::vider() {
  trace.vider();
  viderElevationsTn();
  elevationProjet.vider();
  pointsCotes.vider();
  affectations.vider();
  initialiser();
  cotations.RemoveAll();
  paramsVoirie.RemoveAll();
}

// strnlen stops at the array's size, so a name filling all of nom without a zero is still read
// within bounds before its conversion to UTF-8.
CString profilTravail::getNom() const {
  return CString(zr::cp1252ToUtf8(std::string_view(nom, strnlen(nom, sizeof nom))));
}

void profilTravail::setNom(const char* texte) {
  // Windows-1252 has one byte per character: the first 25 bytes are the first 25 characters.
  const std::string octets = zr::utf8ToCp1252(texte != nullptr ? texte : "");
  std::memset(nom, 0, sizeof nom);
  // At most sizeof nom - 1 bytes are copied, so the zeroed array always keeps a terminating zero
  // after the name.
  const size_t n = octets.size() < sizeof nom - 1 ? octets.size() : sizeof nom - 1;
  std::memcpy(nom, octets.data(), n);
}

int profilTravail::inverserAxe() {
  trace.inverser();
  return 1;
}

axeElevation* profilTravail::getElevationTn(int i) const {
  return i >= 0 && i < nbElevationsTn() ? elevationsTn.GetAt(i) : nullptr;
}

// The new line is owned by the profile and is deleted by viderElevationsTn or
// tronquerElevationsTn.
axeElevation* profilTravail::ajouterElevationTn(const modeleTerrain& mnt) {
  auto* ligne = new axeElevation(mnt.nom, mnt.id);
  elevationsTn.Add(ligne);
  return ligne;
}

// Deletes from the end down to index n: a negative n removes every ground line, and an n at or
// above the count removes none.
int profilTravail::tronquerElevationsTn(int n) {
  if (n < 0) n = 0;
  for (int i = nbElevationsTn() - 1; i >= n; --i) {
    delete elevationsTn[i];
    elevationsTn.RemoveAt(i);
  }
  return 1;
}

modelePtravType* profilTravail::getModelePtravType(const tableModelesPtravType& table) const {
  return table.getModele(affectations.getIdModele());
}
