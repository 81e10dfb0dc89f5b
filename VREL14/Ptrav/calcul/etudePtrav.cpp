// The cross-section study of a work profile and its part of the profile's record.
#include "Ptrav/calcul/etudePtrav.h"

#include <string>

#include "PtravType/calcul/tableModelesPtravType.h"
#include "suiviCalcul.h"
#include "supportStockage.h"

namespace {

// Least room the stored items take, to check their counts before reading them: bytes of a tagged
// file and nodes of a chain.
// A surface to compute: an empty name, two identifiers, two integers, two raw bytes.
constexpr long kOctetsSurface = 8 + 12 + 10 + 2;
constexpr int kNoeudsSurface = 7;
// A title-block line in the older layout: identifier, empty label, three shorts.
constexpr long kOctetsCotation = 6 + 8 + 9;
constexpr int kNoeudsCotation = 5;
// A road set: one 640-byte block (a blob of six chunks in a chain).
constexpr long kOctetsRoute = 1 + static_cast<long>(sizeof(paramsPtravRoute));
constexpr int kNoeudsRoute = 1 + (static_cast<int>(sizeof(paramsPtravRoute)) + 126) / 127;

std::unique_ptr<suiteProfil> nouvelleEtude(const profilTravail& profil) {
  return std::make_unique<etudePtrav>(profil.getTypeProfil());
}

}  // namespace

// Only a road profile's study starts with a model in its assignment, the default road model; a
// standard profile's starts with none.
etudePtrav::etudePtrav(int typeProfil) {
  if (typeProfil == PROFIL_ROUTES) affectations_.setModele(identifiant(kIdModeleRoutes));
}

// The computed sections are emptied here because vider() leaves them.
etudePtrav::~etudePtrav() { ptravCalcules_.vider(); }

void etudePtrav::vider() {
  // Marks the study changed before anything is emptied, so even an already empty study counts as
  // changed.
  noterModification();
  affectations_.vider();
  surfaces_.RemoveAll();
  cotations_.RemoveAll();
  paramsVoirie_.RemoveAll();
}

modelePtravType* etudePtrav::getModelePtravType(const tableModelesPtravType& table) const {
  return table.getModele(affectations_.getIdModele());
}

// Takes the first road set whose id matches and copies it into `*set`; when none matches, `*set`
// is left as it was.
bool etudePtrav::trouverParamsRoute(const identifiant& idSet, paramsPtravRoute* set) const {
  for (int i = 0; i < paramsVoirie_.GetSize(); ++i) {
    if (paramsVoirie_[i].getId() != idSet.getValue()) continue;
    *set = paramsVoirie_[i];
    return true;
  }
  return false;
}

bool etudePtrav::ecrireTete(ecrivainFichier& e) const { return e.objet(affectations_); }
bool etudePtrav::ecrireTete(ecrivainChaine& e) const { return e.objet(affectations_); }
// Reading the head goes through modifierAffectations, so a read marks the study changed.
bool etudePtrav::lireTete(lecteurFichier& l) { return l.objet(modifierAffectations()); }
bool etudePtrav::lireTete(lecteurChaine& l) { return l.objet(modifierAffectations()); }

template <class Ecrivain>
int etudePtrav::ecrire(Ecrivain& e, const profilTravail& profil, messagesCalcul* progression,
                       messagesCalcul* refus) const {
  if (progression != nullptr) progression->message("\nSauvegarde des éléments à calculer");
  // Each count is written before its records so that lire knows how many to read. A failed count
  // returns 0 with no message, while a failed record is named through refuserEnregistrement.
  if (!e.entier(surfaces_.GetSize())) return 0;
  for (const elementACalculer& s : surfaces_)
    if (!e.objet(s)) return profil.refuserEnregistrement(refus, "surface \"" + std::string(s.nom.GetString()) + "\"");
  if (progression != nullptr) progression->message("\nSauvegarde des éléments à coter");
  if (!e.entier(cotations_.GetSize())) return 0;
  for (const elementACoter& c : cotations_)
    if (!e.objet(c))
      return profil.refuserEnregistrement(refus, "ligne de cartouche \"" + std::string(c.libelle.GetString()) + "\"");
  // Only a road profile stores its road sets.
  if (profil.getTypeProfil() == PROFIL_ROUTES) {
    // The type test must match the one in lire: both sides read the profile's type to agree on
    // whether road sets are in the record.
    if (!e.entier(paramsVoirie_.GetSize())) return 0;
    for (const paramsPtravRoute& p : paramsVoirie_)
      if (!e.bloc(&p, sizeof p)) return 0;
  }
  // 1 only when every part, ending with the computed sections, was written.
  return e.objet(ptravCalcules_) ? 1 : profil.refuserEnregistrement(refus, "profils en travers calculés");
}

template <class Lecteur>
int etudePtrav::lire(Lecteur& l, const profilTravail& profil) {
  int n = 0;
  noterModification();
  surfaces_.RemoveAll();
  // plausible weighs the count against the least room one surface takes, so a count that the data
  // left could not hold is refused before the loop. Each part is emptied just before its own count
  // is read.
  if (!l.entier(&n) || !l.plausible(n, kOctetsSurface, kNoeudsSurface)) return 0;
  for (int i = 0; i < n; ++i) {
    elementACalculer s;
    if (!l.objet(s)) return 0;
    surfaces_.Add(s);
  }
  cotations_.RemoveAll();
  if (!l.entier(&n) || !l.plausible(n, kOctetsCotation, kNoeudsCotation)) return 0;
  for (int i = 0; i < n; ++i) {
    elementACoter c;
    if (!l.objet(c)) return 0;
    cotations_.Add(c);
  }
  paramsVoirie_.RemoveAll();
  if (profil.getTypeProfil() == PROFIL_ROUTES) {
    // The road-set count is checked with kOctetsRoute and kNoeudsRoute: for a 640-byte set that is
    // 641 bytes, and (640 + 126) / 127 = 6 chunks plus one node, so 7 nodes.
    if (!l.entier(&n) || !l.plausible(n, kOctetsRoute, kNoeudsRoute)) return 0;
    for (int i = 0; i < n; ++i) {
      paramsPtravRoute p;
      if (!l.bloc(&p, sizeof p)) return 0;
      paramsVoirie_.Add(p);
    }
  }
  // The computed sections come last, in the order ecrire puts them.
  return l.objet(ptravCalcules_) ? 1 : 0;
}

int etudePtrav::ecrireFin(ecrivainFichier& e, const profilTravail& profil, messagesCalcul* progression,
                          messagesCalcul* refus) const {
  // Both writer overloads share the one template, so file and chain records keep the same layout.
  return ecrire(e, profil, progression, refus);
}

int etudePtrav::ecrireFin(ecrivainChaine& e, const profilTravail& profil, messagesCalcul* progression,
                          messagesCalcul* refus) const {
  return ecrire(e, profil, progression, refus);
}

int etudePtrav::lireFin(lecteurFichier& l, const profilTravail& profil) { return lire(l, profil); }
int etudePtrav::lireFin(lecteurChaine& l, const profilTravail& profil) { return lire(l, profil); }

// nouvelleEtude makes each new profile a study of its own type, so a road profile starts on the
// road model.
void installerEtudesPtrav() { installerFabriqueSuiteProfil(nouvelleEtude); }

etudePtrav* etudeModifiable(profilTravail& profil, messagesCalcul* refus) {
  // The cast relies on the profile's suite being an etudePtrav, as nouvelleEtude makes it.
  if (suiteProfil* suite = profil.getSuite(); suite != nullptr) return static_cast<etudePtrav*>(suite);
  profil.refuserEnregistrement(refus, kSansEtude);
  return nullptr;
}

const etudePtrav& etude(const profilTravail& profil) {
  if (const suiteProfil* suite = profil.getSuite(); suite != nullptr) return static_cast<const etudePtrav&>(*suite);
  // Made once on the first call and shared by every profile without a study. The road one carries
  // the default road model in its assignment.
  static const etudePtrav kVideRoutes(PROFIL_ROUTES);
  static const etudePtrav kVideStandard(PROFIL_STANDARD);
  return profil.getTypeProfil() == PROFIL_ROUTES ? kVideRoutes : kVideStandard;
}
