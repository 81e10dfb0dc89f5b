// The settings of the automatic stake-out: the station code, how the design is densified
// (straight lines, arcs, clothoids) and how the points to stake out are named. One record for the
// module, kept from one run of the stake-out to the next while the plug-in stays loaded.
#pragma once

#include "compat/cstring.h"

// How an arc or a clothoid is densified: points a fixed distance apart along it, or as few
// points as keep every chord within the error of the curve.
enum modeDensification : int { kParPas = 0, kParErreurCorde = 1 };

struct parametresImplantation {
  int codeStation = 100;
  int interpolerDroites = 0;
  double pasArcs = 20.0;        // step or chord error, by modeArcs
  double pasClothoides = 20.0;  // step or chord error, by modeClothoides
  double pasDroites = 100.0;
  int premierNumero = 1;
  CString prefixe = "PT.";
  CString suffixe = "";
  int modeClothoides = kParPas;
  int modeArcs = kParPas;
};

// The module's record.
parametresImplantation& parametresImplantationModule();
// Back to the defaults (the plug-in is loaded again; tests).
void reinitialiserParametresImplantation();
