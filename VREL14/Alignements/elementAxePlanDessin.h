// The horizontal alignment element and the drawing: read from a LINE, an ARC or a clothoid
// polyline, and drawn as one of them. The element itself (`Alignements/calcul/elementAxePlan.h`)
// holds the geometry; these functions read and make entities.
#pragma once

#include "Alignements/calcul/elementAxePlan.h"
#include "core/ads.h"
#include "db/dbid.h"

class AcDbEntity;

// From a drawing entity: an ARC in the plane (its bulge signed by its real turn: an arc whose
// normal points down turns clockwise), a LINE (x and y of its ends), or a lightweight polyline
// carrying clothoid drawing data (the element's sens kept). 1 when set; 0 (element unchanged)
// for any other entity, an arc out of the plane or of no length, an unreadable name.
int elementDepuisEntite(elementAxePlan& element, const ads_name nom);
// A new entity of the element, in no drawing (the caller owns it): LINE, ARC (counter-clockwise,
// its angles exchanged for a negative bulge) or the clothoid's polyline with its drawing data
// within the chord error (without argument: the plug-in's clothoid setting). Null for an
// unknown kind.
AcDbEntity* creerEntiteElement(const elementAxePlan& element);
AcDbEntity* creerEntiteElement(const elementAxePlan& element, double erreurCorde);
// creerEntiteElement on `calque` (when not null) appended to model space; true with its id.
bool dessinerElement(const elementAxePlan& element, AcDbObjectId calque, AcDbObjectId& id);
