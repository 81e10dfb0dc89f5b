// A work profile: construction, emptying, name and ground lines.
#include "profilTravail.h"

#include <cstring>
#include <string>

#include "compat/codepage.h"
#include "Terrain/calcul/modeleTerrain.h"

namespace {

// Installed by the module that keeps the part of each profile, through the call its program's
// start makes (installerEtudesPtrav); a plain pointer, set before any profile is made.
fabriqueSuiteProfil fabriqueInstallee = nullptr;

}  // namespace

// Stores the maker in the file-scope pointer. Only profiles constructed after this call get a
// suiteProfil from it (creerSuite); those made earlier keep a null one, so their records can be
// neither written nor read.
void installerFabriqueSuiteProfil(fabriqueSuiteProfil fabrique) { fabriqueInstallee = fabrique; }

profilTravail::profilTravail(const parametresNumerotation& numerotation) {
  construirePremierePartie(PROFIL_STANDARD, numerotation);
  creerSuite();
}

// The name and type are set before creerSuite, so the maker already sees them. The type given
// replaces the PROFIL_STANDARD that construirePremierePartie put in.
profilTravail::profilTravail(const char* texte, int type, const parametresNumerotation& numerotation) {
  construirePremierePartie(PROFIL_STANDARD, numerotation);
  setNom(texte);
  typeProfil_ = type;
  creerSuite();
}

profilTravail::~profilTravail() { vider(); }

void profilTravail::creerSuite() {
  // With no maker installed, suite_ stays null and getSuite() returns null.
  if (fabriqueInstallee != nullptr) suite_ = fabriqueInstallee(*this);
}

void profilTravail::setSuite(std::unique_ptr<suiteProfil> suite) {
  // The profile's own stamp is raised before the replacement. Moving into suite_ destroys the part
  // it held before.
  marque_.noter();
  suite_ = std::move(suite);
}

marquesProfil profilTravail::modifications() const {
  // A profile without a suiteProfil reports 0 as the suite's stamp.
  return {marque_.valeur(), suite_ != nullptr ? suite_->marque() : 0};
}

void profilTravail::setId(const identifiant& id) {
  marque_.noter();
  id_ = id;
}

void profilTravail::construirePremierePartie(int type, const parametresNumerotation& numerotation) {
  initialiser();
  pointsCotes_.params = numerotation;
  typeProfil_ = type;
}

void profilTravail::initialiser() {
  marque_.noter();
  std::memset(nom_, 0, sizeof nom_);
  elevationProjet_.setNom("Projet");
}

void profilTravail::viderElevationsTn() {
  marque_.noter();
  // The profile owns its ground lines. Each one is deleted here because RemoveAll only drops the
  // pointers.
  for (int i = 0; i < elevationsTn_.GetSize(); ++i) delete elevationsTn_[i];
  elevationsTn_.RemoveAll();
}

void profilTravail::vider() {
  marque_.noter();
  trace_.vider();
  viderElevationsTn();
  elevationProjet_.vider();
  pointsCotes_.vider();
  if (suite_ != nullptr) suite_->vider();
  // Runs last, so the project line, just emptied, is named "Projet" again and the name is cleared.
  // The identifier and type are not touched.
  initialiser();
}

CString profilTravail::getNom() const {
  // strnlen bounds the read to the 26 bytes of the field, even if no zero byte were found.
  return CString(zr::cp1252ToUtf8(std::string_view(nom_, strnlen(nom_, sizeof nom_))));
}

void profilTravail::setNom(const char* texte) {
  // Windows-1252 has one byte per character: the first 25 bytes are the first 25 characters.
  const std::string octets = zr::utf8ToCp1252(texte != nullptr ? texte : "");
  marque_.noter();
  std::memset(nom_, 0, sizeof nom_);
  // At most 25 bytes are copied, so the last byte, zeroed by the memset, always ends the name. For
  // example, a 30-character name keeps its first 25 bytes and nom_[25] stays 0.
  const size_t n = octets.size() < sizeof nom_ - 1 ? octets.size() : sizeof nom_ - 1;
  std::memcpy(nom_, octets.data(), n);
}

int profilTravail::inverserAxe() {
  marque_.noter();
  trace_.inverser();
  return 1;
}

const axeElevation* profilTravail::getElevationTn(int i) const {
  return i >= 0 && i < nbElevationsTn() ? elevationsTn_.GetAt(i) : nullptr;
}

axeElevation* profilTravail::modifierElevationTn(int i) {
  // An index out of range returns null without marking the profile changed.
  if (i < 0 || i >= nbElevationsTn()) return nullptr;
  marque_.noter();
  return elevationsTn_.GetAt(i);
}

axeElevation* profilTravail::ajouterElevationTn(const modeleTerrain& mnt) { return ajouterElevationTn(mnt.nom(), mnt.id()); }

axeElevation* profilTravail::ajouterElevationTn(const CString& nomMnt, const identifiant& idMnt) {
  marque_.noter();
  auto* ligne = new axeElevation(nomMnt, idMnt);
  elevationsTn_.Add(ligne);
  return ligne;
}

// Negative n counts as 0. Lines are deleted from the end down to index n, e.g. 5 lines and n = 2
// remove indices 4, 3, 2. When n is at least the count, nothing is deleted, but the profile is
// still marked changed.
int profilTravail::tronquerElevationsTn(int n) {
  if (n < 0) n = 0;
  marque_.noter();
  for (int i = nbElevationsTn() - 1; i >= n; --i) {
    delete elevationsTn_[i];
    elevationsTn_.RemoveAt(i);
  }
  return 1;
}
