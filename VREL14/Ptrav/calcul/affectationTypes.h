// The edits of a work profile's assignment that the assignment loop makes, apart from the
// prompts, dialogs and drawing: items added, deleted and retyped, and the profile's road sets
// kept in step with them (a road profile's item names one of the profile's road sets, which
// lives and dies with it).
#pragma once

#include "ge/gepnt3d.h"
#include "identifiant.h"
#include "PtravType/calcul/paramsPtravType.h"

class messagesCalcul;
class profilTravail;

// Removes every road set of the profile that no item names (sets left by an edit that was not
// finished); the number removed.
int purgerParamsVoirie(profilTravail& profil);
// Removes every item and, for a road profile, every road set.
void reinitialiserAffectation(profilTravail& profil);
// Whether an item lies within the assignment's tolerance of station d.
bool aUneAffectation(const profilTravail& profil, double d);
// The road set a new item of a road profile starts from: a copy of the profile's last set, or the
// road defaults when it has none; with a new identifier either way.
paramsPtravRoute preparerParamsVoirie(const profilTravail& profil);
// Type `type` of model `modele` from station d on. The model is taken when the assignment can
// take it (a different model while items exist is refused with "\nAttention changement de classe
// !!!\nEst ce correct ???" through `messages`); the item is assigned when the alignment gives a
// point and direction at d, which are then written out. True when the item was assigned.
bool affecterType(profilTravail& profil, double d, const identifiant& modele, const identifiant& type,
                  messagesCalcul& messages, AcGePoint3d* point, double* direction);
// Deletes the item nearest to station d and, for a road profile, the first road set named by
// the item found at d (`type`). False when the assignment is empty.
bool supprimerAffectation(profilTravail& profil, double d, const identifiant& type);
// The item at station d takes type `type`; false when no item lies at d.
bool changerType(profilTravail& profil, double d, const identifiant& type);
// The road set of that identifier; null when the profile has none.
paramsPtravRoute* paramsVoirieDe(profilTravail& profil, const identifiant& idSet);
