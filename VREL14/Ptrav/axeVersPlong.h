// AXEVERSPL's drawing in a drawn profile.
#pragma once

#include "db/dbid.h"
#include "descripteurPlong.h"
#include "ge/gepnt3d.h"

class profilTravail;

// The insertion point of the road part's block; false when it cannot be opened or is no block
// reference.
bool positionVoirie(AcDbObjectId id, AcGePoint3d* position);
// The band of the profile's plan alignment, and for a road profile the cross falls of its road
// sets, drawn under the road part placed at `origine`, in one anonymous group.
void dessinerBandeAxePlong(const descripteurPlong& d, const AcGePoint3d& origine, const profilTravail& profil);
