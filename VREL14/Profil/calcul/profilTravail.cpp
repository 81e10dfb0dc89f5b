// A work profile: construction, emptying, name and ground lines.
#include "profilTravail.h"

#include <cstring>
#include <string>

#include "compat/codepage.h"
#include "Terrain/calcul/modeleTerrain.h"

namespace {

// Installed by the module that keeps the part of each profile (its engine's static set-up); a
// plain pointer, set before any profile is made.
fabriqueSuiteProfil fabriqueInstallee = nullptr;

}  // namespace

void installerFabriqueSuiteProfil(fabriqueSuiteProfil fabrique) { fabriqueInstallee = fabrique; }

profilTravail::profilTravail(const parametresNumerotation& numerotation) {
  construirePremierePartie(PROFIL_STANDARD, numerotation);
  creerSuite();
}

profilTravail::profilTravail(const char* texte, int type, const parametresNumerotation& numerotation) {
  construirePremierePartie(PROFIL_STANDARD, numerotation);
  setNom(texte);
  typeProfil = type;
  creerSuite();
}

profilTravail::~profilTravail() { vider(); }

void profilTravail::creerSuite() {
  if (fabriqueInstallee != nullptr) suite_ = fabriqueInstallee(*this);
}

void profilTravail::setSuite(std::unique_ptr<suiteProfil> suite) { suite_ = std::move(suite); }

void profilTravail::construirePremierePartie(int type, const parametresNumerotation& numerotation) {
  initialiser();
  pointsCotes.params = numerotation;
  typeProfil = type;
}

void profilTravail::initialiser() {
  std::memset(nom, 0, sizeof nom);
  elevationProjet.setNom("Projet");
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
  if (suite_ != nullptr) suite_->vider();
  initialiser();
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
