// C:AffPtravType's loop: items of the assignment added at picked points or typed distances (a
// type chosen in dialog 150, or a road set edited in dialog 156), deleted or changed from their
// picked markers; every change shown by its marker and a new plan drawing. The edits themselves
// are affectationTypes.cpp's.
#include "Terrain/donneesCourantes.h"
#include "Ptrav/calcul/affectationTypes.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Profil/entiteMarquee.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Profil/profilTravailDessin.h"
#include "Ptrav/profilPtravDessin.h"
#include "suiviCalculHote.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "PtravType/paramsPtravDialogue.h"
#include "PtravType/tableModelesPtravDialogue.h"

namespace {

enum class suite { continuer, finir };

// An input that gave no value: Escape ends the loop (and says so), anything else asks again.
suite sansValeur(int r) {
  if (r != RTCAN) return suite::continuer;
  direArret();
  return suite::finir;
}

// The type to assign at a new item, chosen by the person: for a standard profile in dialog 150
// (the assignment's model, or any when it has none), for a road profile a new road set edited in
// dialog 156 and kept by the profile. False when the person gave none.
bool choisirNouveauType(profilTravail& profil, identifiant* modele, identifiant* type) {
  if (profil.getTypeProfil() == PROFIL_ROUTES) {
    messagesCalculHote refus;
    etudePtrav* e = etudeModifiable(profil, &refus);
    if (e == nullptr) return false;
    paramsPtravRoute set = preparerParamsVoirie(profil);
    if (!editerParamsRoute(set)) return false;
    // The set is the profile's once confirmed, assigned or not: the next run's purge removes it
    // when no item names it.
    e->modifierParamsVoirie().Add(set);
    *modele = identifiant(kIdModeleRoutes);
    *type = identifiant(set.getId());
    return true;
  }
  if (donneesCourantes.typesPtrav == nullptr) return false;
  *modele = etude(profil).getAffectations().getModele();
  identifiant initial(-1);
  return choisirType(*donneesCourantes.typesPtrav, modele, &initial, type) && !type->isNull();
}

// An item at station d, when none lies there and the person gives it a type. One there already
// is kept, and said: it is changed from its marker.
void ajouterA(profilTravail& profil, double d, messagesCalcul& messages) {
  int index = 0;
  if (etude(profil).getAffectations().chercher(d, &index)) {
    acutPrintf("\nLa distance %.2f a déjà %s (repère à %.2f) : il est gardé ; Editer puis son repère le modifie.", d,
               profil.getTypeProfil() == PROFIL_ROUTES ? "son jeu de paramètres route" : "son profil en travers type",
               etude(profil).getAffectations().getAt(index)->getPk());
    return;
  }
  identifiant modele(-1), type(-1);
  if (!choisirNouveauType(profil, &modele, &type)) return;
  AcGePoint3d point;
  double direction = 0.0;
  if (affecterType(profil, d, modele, type, messages, &point, &direction)) dessinerRepereType(profil, point, direction);
  dessinerTracePlan(profil);
}

// Reset: every item (and a road profile's road sets) removed, and how many said.
void reinitialiser(profilTravail& profil) {
  const int affectations = etude(profil).getAffectations().nbAffect();
  const int jeux = etude(profil).getParamsVoirie().GetSize();
  reinitialiserAffectation(profil);
  if (profil.getTypeProfil() == PROFIL_ROUTES)
    acutPrintf("\nReset : %d affectation(s) et %d jeu(x) de paramètres route supprimé(s) ; UNDO après la commande "
               "les rétablit.",
               affectations, jeux);
  else
    acutPrintf("\nReset : %d affectation(s) supprimée(s) ; UNDO après la commande les rétablit.", affectations);
}

// The add state: a point (or a distance) asked; the keywords switch the input, go to the edit
// state, end or reset.
suite etapeAjout(profilTravail& profil, bool& parDistance, bool& edition, messagesCalcul& messages) {
  ads_point p = {0.0, 0.0, 0.0};
  double distance = 0.0;
  int r = RTNONE;
  if (parDistance) {
    acedInitGet(0, "Position Editer Fin Reset");
    r = acedGetDist(nullptr, "\nPosition Editer / Fin / Reset < Distance par rapport au début >", &distance);
  } else {
    acedInitGet(0, "Distance Editer Fin Reset");
    r = acedGetPoint(nullptr, "\nDistance Editer / Fin / Reset < Point a ajouter >", p);
  }
  if (r == RTKWORD) {
    switch (initialeMotCle()) {
      case 'D': parDistance = true; break;
      case 'P': parDistance = false; break;
      case 'E': edition = true; break;
      case 'F': return suite::finir;
      case 'R': reinitialiser(profil); break;
      default: break;
    }
    return suite::continuer;
  }
  if (r != RTNORM) return sansValeur(r);
  double d = 0.0;
  if (parDistance) {
    if (!distanceSaisie(distance, 0.0, profil.longueur(), d)) return suite::continuer;
    AcGePoint3d point;
    if (!profil.getTrace().pointAPk(d, point)) return suite::continuer;
  } else if (!distanceDuPoint(profil.getTrace(), p[0], p[1], d)) {
    return suite::continuer;
  }
  ajouterA(profil, d, messages);
  return suite::continuer;
}

// The station of a picked type marker of this profile; false (after saying why) otherwise.
enum class choixRepere { station, refuse, memoire };
choixRepere stationDuRepere(const profilTravail& profil, const ads_name nom, double* d) {
  const entiteMarquee e = lireEntite(nom);
  if (!e.lue) return choixRepere::memoire;
  if (e.type != "LINE") {
    zrRefuseInput("\nEchec, ce n'est pas une ligne : %s.", decrireEntite(e).c_str());
    return choixRepere::refuse;
  }
  if (!e.marque.avecGenre || e.marque.genre != kGenreRepereType) {
    zrRefuseInput("\nMauvais choix : %s, pas un repère d'affectation (REPPTRAVTYPE les dessine).",
                  decrireEntite(e).c_str());
    return choixRepere::refuse;
  }
  if (!e.marque.avecProfil || e.marque.idProfil != profil.getId().getValue()) {
    zrRefuseInput("\nEchec, ce n'est pas une ligne de rappel pour le profil en cours");
    return choixRepere::refuse;
  }
  if (!distanceDuPoint(profil.getTrace(), (e.debut.x + e.fin.x) / 2.0, (e.debut.y + e.fin.y) / 2.0, *d)) {
    zrRefuseInput("\nPoint cote exterieur au profil");
    return choixRepere::refuse;
  }
  return choixRepere::station;
}

// The item at a picked marker deleted (with its road set and the marker) or changed.
void editerA(profilTravail& profil, double d, bool suppression, const ads_name nom) {
  int index = 0;
  if (!etude(profil).getAffectations().chercher(d, &index)) return;
  const identifiant v = etude(profil).getAffectations().getAt(index)->getIdType();
  if (suppression) {
    supprimerAffectation(profil, d, v);
    dessinerTracePlan(profil);
    acdbEntDel(nom);
    return;
  }
  if (profil.getTypeProfil() == PROFIL_ROUTES) {
    if (paramsPtravRoute* set = paramsVoirieDe(profil, v)) editerParamsRoute(*set);
    dessinerTracePlan(profil);
    return;
  }
  if (donneesCourantes.typesPtrav == nullptr) return;
  identifiant modele = etude(profil).getAffectations().getModele();
  identifiant initial = v, choisi(-1);
  // A confirmed dialog without a type selected keeps the item's type.
  if (choisirType(*donneesCourantes.typesPtrav, &modele, &initial, &choisi) && !choisi.isNull())
    changerType(profil, d, choisi);
  dessinerTracePlan(profil);
}

// The edit state: a marker picked, to delete or to change its item; the keywords go back to
// the add state, switch the mode or end.
suite etapeEdition(profilTravail& profil, bool& edition, bool& suppression) {
  ads_name nom;
  ads_point p;
  int r = RTNONE;
  if (suppression) {
    acedInitGet(0, "Ajouter Type Fin");
    r = acedEntSel("\nAjouter / Type / Fin < Ligne de rappel a supprimer >", nom, p);
  } else {
    acedInitGet(0, "Ajouter Supprimer Fin");
    r = acedEntSel("\nAjouter / Supprimer / Fin < Ligne de rappel a modifier >", nom, p);
  }
  if (r == RTKWORD) {
    switch (initialeMotCle()) {
      case 'A': edition = false; break;
      case 'S': suppression = true; break;
      case 'T': suppression = false; break;
      case 'F': return suite::finir;
      default: break;
    }
    return suite::continuer;
  }
  if (r != RTNORM) return sansValeur(r);
  double d = 0.0;
  switch (stationDuRepere(profil, nom, &d)) {
    case choixRepere::memoire: acutPrintf("\nEchec memoire"); return suite::finir;
    case choixRepere::refuse: return suite::continuer;
    case choixRepere::station: break;
  }
  editerA(profil, d, suppression, nom);
  return suite::continuer;
}

}  // namespace

void affecterTypes(profilTravail& profil) {
  // Sets that no item names (an edit left unfinished, an item gone beyond a shorter alignment's
  // end) go, said.
  if (const int purges = purgerParamsVoirie(profil); purges > 0)
    acutPrintf("\n%d jeu(x) de paramètres route qu'aucune affectation ne nomme supprimé(s).", purges);
  messagesCalculHote messages;
  bool parDistance = false, edition = false, suppression = true;
  for (;;) {
    const bool etaitEnAjout = !edition;
    const suite s = edition ? etapeEdition(profil, edition, suppression) : etapeAjout(profil, parDistance, edition, messages);
    if (s == suite::finir) return;
    // The edit state always starts in the delete mode.
    if (etaitEnAjout && edition) suppression = true;
  }
}
