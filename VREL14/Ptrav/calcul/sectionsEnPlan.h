// Where the points of computed cross sections stand in plan and elevation: each section point
// placed across the alignment at its station, the sections as 3D lines, and the outline of a
// project layer's sections.
#pragma once

#include <functional>
#include <vector>

#include "ge/gepnt3d.h"

class elementPtrav;
class ensemblePtravCalcules;
class identifiant;
class listePtrav;

// The point at offset x of the section (negative to the left), at that altitude: the axis point
// moved by x along the direction rotation - pi/2.
AcGePoint3d pointSection3d(const elementPtrav& section, double x, double altitude);

// Each segment of every section of every list of the set, in order, as a 3D line standing upright
// at its station, handed with the segment's kind. Missing sections are passed over.
void lignesSections3d(const ensemblePtravCalcules& ensemble,
                      const std::function<void(const AcGePoint3d&, const AcGePoint3d&, int kind)>& recepteur);

// The outline of a list's sections: the left ends in station order, then the right ends in the
// reverse order (the start of the first segment and the end of the last, at their altitudes).
// Sections without segments are passed over; empty when none has any.
std::vector<AcGePoint3d> contourSections(const listePtrav& liste);

// The outlines of the project layers of the set: the lists with a layer number whose parent is
// no terrain model (`estTerrain` says which identifiers are), in list order; lists that give no
// point are left out.
std::vector<std::vector<AcGePoint3d>> contoursCouchesProjet(const ensemblePtravCalcules& ensemble,
                                                          const std::function<bool(const identifiant&)>& estTerrain);
