// The road cross-section builder: one station's four road layers from an interpolated road
// parameter set, the level on the axis and the terrain section.
#pragma once

#include "identifiant.h"

class elementPtrav;
class messagesCalcul;
struct paramsPtravRoute;

// Four new elements (layers 0 "Assise", 1 "Projet", 2 "Projet Fini", 3 "Decapage", parent P),
// owned by the caller, always created. The finished surface is joined to the terrain by the end
// ditches, slopes and berms of S; foot and crest ditches go on the formation level only. 1; 0
// (the elements left empty, said through `messages`) when the pipe is wider than the central
// reserve.
int construireProfilRoute(const paramsPtravRoute& S, double Z, const elementPtrav& T, elementPtrav** couche0,
                          elementPtrav** couche1, elementPtrav** couche2, elementPtrav** couche3,
                          const identifiant& P, messagesCalcul& messages);
