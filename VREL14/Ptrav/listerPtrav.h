// The columns of C:ListerPtrav's station table.
#pragma once

#include <vector>

#include "CDlgInfos.h"

// The first n columns over the rows of listeStationsPtrav.h: the five always shown, the altitudes,
// then the assignment's: a road set's six (carriageways, falls, widenings) or the two types' four.
std::vector<colonneInfos> colonnesListePtrav(int n, bool route);
