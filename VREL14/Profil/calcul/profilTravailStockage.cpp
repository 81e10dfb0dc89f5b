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
// A surface to compute: an empty name, two identifiers, two integers, two raw bytes.
constexpr long kOctetsSurface = 8 + 12 + 10 + 2;
constexpr int kNoeudsSurface = 7;
// A title-block line in the older layout: identifier, empty label, three shorts.
constexpr long kOctetsCotation = 6 + 8 + 9;
constexpr int kNoeudsCotation = 5;
// A road set: one 640-byte block (a blob of six chunks in a chain).
constexpr long kOctetsRoute = 1 + static_cast<long>(sizeof(paramsPtravRoute));
constexpr int kNoeudsRoute = 1 + (static_cast<int>(sizeof(paramsPtravRoute)) + 126) / 127;

}  // namespace

template <class Ecrivain>
int profilTravail::ecrire(Ecrivain& e, messagesCalcul* progression, messagesCalcul* refus) const {
  // An item whose values a record cannot hold is named: the save that fails says what to mend.
  const auto nonEnregistrable = [&](const std::string& quoi) {
    if (refus != nullptr)
      refus->message("\nProfil \"" + std::string(getNom().GetString()) + "\" : " + quoi + " non enregistrable.");
    return 0;
  };
  if (!e.entier(typeProfil) || !e.ident(id) || !e.bloc(nom, kOctetsNomProfil) || !e.objet(affectations) ||
      !e.entier(nbElevationsTn()))
    return 0;
  for (const axeElevation* ligne : elevationsTn)
    if (!e.objet(*ligne)) return nonEnregistrable("ligne \"" + std::string(ligne->getNom().GetString()) + "\"");
  if (!e.objet(elevationProjet)) return nonEnregistrable("ligne de projet");
  if (!e.objet(trace)) return nonEnregistrable("axe en plan");
  if (!e.objet(pointsCotes)) return nonEnregistrable("numérotation des profils en travers");
  if (progression != nullptr) progression->message("\nSauvegarde des éléments à calculer");
  if (!e.entier(surfaces.GetSize())) return 0;
  for (const elementACalculer& s : surfaces)
    if (!e.objet(s)) return nonEnregistrable("surface \"" + std::string(s.nom.GetString()) + "\"");
  if (progression != nullptr) progression->message("\nSauvegarde des éléments à coter");
  if (!e.entier(cotations.GetSize())) return 0;
  for (const elementACoter& c : cotations)
    if (!e.objet(c)) return nonEnregistrable("ligne de cartouche \"" + std::string(c.libelle.GetString()) + "\"");
  // Only a road profile stores its road sets.
  if (typeProfil == PROFIL_ROUTES) {
    if (!e.entier(paramsVoirie.GetSize())) return 0;
    for (const paramsPtravRoute& p : paramsVoirie)
      if (!e.bloc(&p, sizeof p)) return 0;
  }
  return e.objet(ptravCalcules) ? 1 : nonEnregistrable("profils en travers calculés");
}

template <class Lecteur>
int profilTravail::lire(Lecteur& l) {
  int type = 0, n = 0;
  if (!l.entier(&type) || !l.ident(id) || !l.bloc(nom, kOctetsNomProfil)) return 0;
  nom[kOctetsNomProfil - 1] = '\0';
  typeProfil = type;
  if (!l.objet(affectations)) return 0;

  if (!l.entier(&n) || !l.plausible(n, kOctetsLigne, kNoeudsLigne)) return 0;
  tronquerElevationsTn(0);
  for (int i = 0; i < n; ++i) {
    auto* ligne = new axeElevation("Projet", identifiant(-1));
    elevationsTn.Add(ligne);
    if (!l.objet(*ligne)) return 0;
  }
  if (!l.objet(elevationProjet) || !l.objet(trace) || !l.objet(pointsCotes)) return 0;

  surfaces.RemoveAll();
  if (!l.entier(&n) || !l.plausible(n, kOctetsSurface, kNoeudsSurface)) return 0;
  for (int i = 0; i < n; ++i) {
    elementACalculer s;
    if (!l.objet(s)) return 0;
    surfaces.Add(s);
  }
  cotations.RemoveAll();
  if (!l.entier(&n) || !l.plausible(n, kOctetsCotation, kNoeudsCotation)) return 0;
  for (int i = 0; i < n; ++i) {
    elementACoter c;
    if (!l.objet(c)) return 0;
    cotations.Add(c);
  }
  paramsVoirie.RemoveAll();
  if (typeProfil == PROFIL_ROUTES) {
    if (!l.entier(&n) || !l.plausible(n, kOctetsRoute, kNoeudsRoute)) return 0;
    for (int i = 0; i < n; ++i) {
      paramsPtravRoute p;
      if (!l.bloc(&p, sizeof p)) return 0;
      paramsVoirie.Add(p);
    }
  }
  return l.objet(ptravCalcules) ? 1 : 0;
}

int profilTravail::SaveToFile(int fd, messagesCalcul* messages) const {
  ecrivainFichier e(fd);
  return ecrire(e, messages, messages);
}

LECTURES_STOCKAGE(profilTravail)

int profilTravail::SaveToXrecord(CResbuf& rb, messagesCalcul* messages) const {
  ecrivainChaine e(rb);
  return ecrire(e, nullptr, messages);
}

