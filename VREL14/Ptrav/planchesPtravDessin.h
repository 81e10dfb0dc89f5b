// The cross-section sheets of a work profile's computed set drawn in model space.
#pragma once

#include <vector>

#include "ge/gepnt2d.h"

class profilTravail;

// Asks the layout ("Position du premier profil", and for a series the sheets per row and both
// gaps, then the text height) and draws the sheets of stations premier .. dernier (0-based; -1
// for the first or the last). 0 when nothing was computed or a prompt was cancelled.
int dessinerPlanchesPtrav(profilTravail& profil, int premier, int dernier);

// A polyline of these vertices in model space on layer `calque` (created in colour `couleur` when
// missing, "0" for an empty name), colour ByLayer. Nothing with fewer than two vertices.
void tracerSectionPtrav(const std::vector<AcGePoint2d>& sommets, const char* calque, int couleur);
