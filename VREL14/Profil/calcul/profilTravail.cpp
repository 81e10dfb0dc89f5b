// A work profile: construction, emptying, name and ground lines.
#include "profilTravail.h"

#include <cstring>
#include <string>

#include "compat/codepage.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "PtravType/calcul/tableModelesPtravType.h"

profilTravail::profilTravail(const parametresNumerotation& numerotation) {
  construirePremierePartie(PROFIL_STANDARD, numerotation);
}

profilTravail::profilTravail(const char* texte, int type, const parametresNumerotation& numerotation) {
  construirePremierePartie(PROFIL_STANDARD, numerotation);
  setNom(texte);
  typeProfil = type;
  if (type == PROFIL_ROUTES) affectations.setModele(identifiant(kIdModeleRoutes));
}

profilTravail::~profilTravail() {
  vider();
  ptravCalcules.vider();
}

void profilTravail::construirePremierePartie(int type, const parametresNumerotation& numerotation) {
  initialiser();
  pointsCotes.params = numerotation;
  typeProfil = type;
}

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

CString profilTravail::getNom() const {
  return CString(zr::cp1252ToUtf8(std::string_view(nom, strnlen(nom, sizeof nom))));
}

void profilTravail::setNom(const char* texte) {
  // Windows-1252 has one byte per character: the first 25 bytes are the first 25 characters.
  const std::string octets = zr::utf8ToCp1252(texte != nullptr ? texte : "");
  std::memset(nom, 0, sizeof nom);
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

axeElevation* profilTravail::ajouterElevationTn(const modeleTerrain& mnt) {
  auto* ligne = new axeElevation(mnt.nom, mnt.id);
  elevationsTn.Add(ligne);
  return ligne;
}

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

bool profilTravail::trouverParamsRoute(const identifiant& idSet, paramsPtravRoute* set) const {
  for (int i = 0; i < paramsVoirie.GetSize(); ++i) {
    if (paramsVoirie[i].getId() != idSet.getValue()) continue;
    *set = paramsVoirie[i];
    return true;
  }
  return false;
}
