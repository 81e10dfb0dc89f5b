// The columns of C:ListerPtrav's station table.
#pragma once

#include <vector>

#include "CDlgInfos.h"

// The first n columns over the rows of listeStationsPtrav.h: the five always shown, the altitudes,
// then the assignment's four, those of a road set or of the two types.
std::vector<colonneInfos> colonnesListePtrav(int n, bool route);
