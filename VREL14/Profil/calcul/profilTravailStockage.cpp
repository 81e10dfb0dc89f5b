// The record of a work profile, in project files and in drawing records.

#include <string>

#include "profilTravail.h"
#include "suiviCalcul.h"
#include "supportStockage.h"

namespace {

// Least room the stored items take, to check their counts before reading them: bytes of a tagged
// file and nodes of a chain.
// A vertical alignment: two identifiers, an empty name, a count.
constexpr long kOctetsLigne = 6 + 6 + 8 + 5;
constexpr int kNoeudsLigne = 4;

}  // namespace

int profilTravail::refuserEnregistrement(messagesCalcul* refus, const std::string& quoi) const {
  if (refus != nullptr)
    refus->message("\nProfil \"" + std::string(getNom().GetString()) + "\" : " + quoi + " non enregistrable.");
  return 0;
}

template <class Ecrivain>
int profilTravail::ecrire(Ecrivain& e, messagesCalcul* progression, messagesCalcul* refus) const {
  // An item whose values a record cannot hold is named: the save that fails says what to mend.
  const auto nonEnregistrable = [&](const std::string& quoi) { return refuserEnregistrement(refus, quoi); };
  // The record holds the study kept with the profile: without one (no maker installed when the
  // profile was made, suiteProfil.h) the profile is refused, saying why.
  if (suite_ == nullptr) return nonEnregistrable(kSansEtude);
  if (!e.entier(typeProfil_) || !e.ident(id_) || !e.bloc(nom_, kOctetsNomProfil) || !suite_->ecrireTete(e) ||
      !e.entier(nbElevationsTn()))
    return 0;
  for (const axeElevation* ligne : elevationsTn_)
    if (!e.objet(*ligne)) return nonEnregistrable("ligne \"" + std::string(ligne->getNom().GetString()) + "\"");
  if (!e.objet(elevationProjet_)) return nonEnregistrable("ligne de projet");
  if (!e.objet(trace_)) return nonEnregistrable("axe en plan");
  if (!e.objet(pointsCotes_)) return nonEnregistrable("numérotation des profils en travers");
  return suite_->ecrireFin(e, *this, progression, refus);
}

template <class Lecteur>
int profilTravail::lire(Lecteur& l) {
  int type = 0, n = 0;
  if (suite_ == nullptr) return 0;
  marque_.noter();
  if (!l.entier(&type) || !l.ident(id_) || !l.bloc(nom_, kOctetsNomProfil)) return 0;
  nom_[kOctetsNomProfil - 1] = '\0';
  typeProfil_ = type;
  if (!suite_->lireTete(l)) return 0;

  if (!l.entier(&n) || !l.plausible(n, kOctetsLigne, kNoeudsLigne)) return 0;
  tronquerElevationsTn(0);
  for (int i = 0; i < n; ++i) {
    auto* ligne = new axeElevation("Projet", identifiant(-1));
    elevationsTn_.Add(ligne);
    if (!l.objet(*ligne)) return 0;
  }
  if (!l.objet(elevationProjet_) || !l.objet(trace_) || !l.objet(pointsCotes_)) return 0;
  return suite_->lireFin(l, *this);
}

int profilTravail::SaveToFile(int fd, messagesCalcul* messages) const {
  ecrivainFichier e(fd);
  return ecrire(e, messages, messages);
}

ZR_LECTURES_STOCKAGE(profilTravail)

int profilTravail::SaveToXrecord(CResbuf& rb, messagesCalcul* messages) const {
  ecrivainChaine e(rb);
  return ecrire(e, nullptr, messages);
}

