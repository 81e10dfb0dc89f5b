// Daylight lines drawn from sections of a terrain model cut across a platform edge by the
// model's cutter (`Terrain/calcul/decoupeurMnt.h`).
#pragma once

#include "core/ads.h"

class decoupeurMnt;

// C:ENTREESTERRE: asks for the platform edge, altitude, step, side and slopes, then draws.
void entreesEnTerre(decoupeurMnt& decoupeur);
// Draws the daylight line of the edge debut-fin at altitude coteZ: sections every `pas` in the
// direction `direction` (radians); cut slope positive, fill slope negative (rise per unit).
// 1 when the last section gave a daylight point; 0 otherwise, and for a step that is not above
// 0 (refused with a message, nothing drawn).
int calculerEntreesEnTerre(decoupeurMnt& decoupeur, const ads_point debut, const ads_point fin, double pas,
                           double coteZ, double direction, double penteDeblai, double penteRemblai);
