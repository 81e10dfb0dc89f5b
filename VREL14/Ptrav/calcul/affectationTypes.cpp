// The edits of a profile's assignment and of its road sets.
#include "affectationTypes.h"

#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"

namespace {

// Whether any item of the assignment has type identifier idSet, by a plain scan; false on an empty
// assignment.
bool estNomme(const affectationsPtrav& affectations, int idSet) {
  for (int i = 0; i < affectations.nbAffect(); ++i)
    if (affectations.getAt(i)->getIdType().getValue() == idSet) return true;
  return false;
}

}  // namespace

int purgerParamsVoirie(profilTravail& profil) {
  etudePtrav* e = etudeModifiable(profil);
  if (e == nullptr) return 0;
  int retires = 0;
  // Walks from the end so that RemoveAt(i) only shifts sets already visited.
  for (int i = e->getParamsVoirie().GetSize() - 1; i >= 0; --i) {
    // A set that some item names is kept; only unnamed ones are removed and counted.
    if (estNomme(e->getAffectations(), e->getParamsVoirie()[i].getId())) continue;
    e->modifierParamsVoirie().RemoveAt(i);
    ++retires;
  }
  return retires;
}

void reinitialiserAffectation(profilTravail& profil) {
  etudePtrav* e = etudeModifiable(profil);
  if (e == nullptr) return;
  e->modifierAffectations().vider();
  // Only a road profile's items name road sets, so only then are the sets emptied; the model
  // stays, since vider keeps it.
  if (profil.getTypeProfil() == PROFIL_ROUTES) e->modifierParamsVoirie().RemoveAll();
}

bool aUneAffectation(const profilTravail& profil, double d) {
  int index = 0;
  // The index found is dropped; chercher floors d to 1e-8 and matches within
  // kToleranceAffectation.
  return etude(profil).getAffectations().chercher(d, &index);
}

paramsPtravRoute preparerParamsVoirie(const profilTravail& profil) {
  const CArray<paramsPtravRoute>& jeux = etude(profil).getParamsVoirie();
  const int n = jeux.GetSize();
  paramsPtravRoute set = n > 0 ? jeux[n - 1] : paramsPtravRoute();
  set.setId(identifiant().getValue());
  return set;
}

bool affecterType(profilTravail& profil, double d, const identifiant& modele, const identifiant& type,
                  messagesCalcul& messages, AcGePoint3d* point, double* direction) {
  etudePtrav* e = etudeModifiable(profil, &messages);
  if (e == nullptr) return false;
  // The model is taken before the alignment is checked, so it may change even when false is
  // returned below.
  if (!type.isNull()) e->modifierAffectations().setModele(modele, &messages);
  AcGePoint3d P;
  double angle = 0.0;
  if (!profil.getTrace().pointEtAngleAPk(d, P, angle)) return false;
  // A type of another model is refused by the assignment: nothing was assigned then.
  if (e->modifierAffectations().affecter(d, modele, type) < 0) return false;
  if (point != nullptr) *point = P;
  if (direction != nullptr) *direction = angle;
  return true;
}

bool supprimerAffectation(profilTravail& profil, double d, const identifiant& type) {
  etudePtrav* e = etudeModifiable(profil);
  // supprimerProche removes the nearest item however far from d it lies.
  if (e == nullptr || !e->modifierAffectations().supprimerProche(d)) return false;
  if (profil.getTypeProfil() != PROFIL_ROUTES) return true;
  CArray<paramsPtravRoute>& jeux = e->modifierParamsVoirie();
  for (int i = 0; i < jeux.GetSize(); ++i) {
    if (jeux[i].getId() != type.getValue()) continue;
    // Only the first set with that identifier goes; break stops the scan right after the removal.
    jeux.RemoveAt(i);
    break;
  }
  return true;
}

bool changerType(profilTravail& profil, double d, const identifiant& type) {
  etudePtrav* e = etudeModifiable(profil);
  if (e == nullptr) return false;
  affectationsPtrav& affectations = e->modifierAffectations();
  int index = 0;
  if (!affectations.chercher(d, &index)) return false;
  // The new type is set without any check against the assignment's model.
  affectations.getAt(index)->setIdType(type);
  return true;
}

paramsPtravRoute* paramsVoirieDe(profilTravail& profil, const identifiant& idSet) {
  etudePtrav* e = etudeModifiable(profil);
  if (e == nullptr) return nullptr;
  CArray<paramsPtravRoute>& jeux = e->modifierParamsVoirie();
  for (int i = 0; i < jeux.GetSize(); ++i)
    if (jeux[i].getId() == idSet.getValue()) return &jeux.ElementAt(i);
  return nullptr;
}
