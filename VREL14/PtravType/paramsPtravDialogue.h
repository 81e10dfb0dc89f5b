// The dialogs that edit a layer record and a road parameter set. Each works on a copy of the
// fields it shows and writes them back only on OK.
#pragma once

struct paramsPtravRoute;
struct paramsPtravType;

// dialoguesParamsPtrav.cpp: dialog 140 "Paramètres des fossés" (the three ditches), 138 "Pentes
// des talus" (the four slopes), 141 "Banquettes en déblais" and 149 "Banquettes en remblais".
void editerFosses(paramsPtravType& record);
void editerTalus(paramsPtravType& record);
void editerBanquettesDeblais(paramsPtravType& record);
void editerBanquettesRemblais(paramsPtravType& record);

// CDlgProfilsTraversRoute.cpp: dialog 156 "Profils en travers Route" on a copy of the set, copied
// back only on OK (the ditch, slope and berm dialogs opened from it included); true then.
bool editerParamsRoute(paramsPtravRoute& route);
