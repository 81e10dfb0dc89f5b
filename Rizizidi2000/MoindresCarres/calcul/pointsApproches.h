// Approximate coordinates and heights of the points to compute, from the fixed points outward:
// passes over the points until one adds nothing, each point found from its usable observations
// taken two by two (the intersections of their loci), each height as the mean of its height
// differences to points of known height. Progress lines go to the report.
#pragma once

#include <string>
#include <vector>

#include "reseauMoindresCarres.h"
#include "suiviCalcul.h"

// The planimetric phase: rebuilds the plane marks (fixed points determined), then writes x and y
// (and z as found) of every point it determines. False when the network has no fixed point, or
// when the person stopped it (the points found so far keep their coordinates).
bool calculerPointsApproches(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi);
// The height phase: rebuilds the height marks (fixed points with a height determined), forgets the
// heights of the points that are not fixed, then computes every height it can; `calcules` receives
// the points computed, in order. False when no fixed point has a height, or when stopped.
bool calculerAltitudesApprochees(reseauMoindresCarres& reseau, std::string& rapport, std::vector<int>& calcules,
                                 suiviCalcul& suivi);

// The plane coordinates of point d from its equations (observation indexes, in order), the
// current coordinates of the other points and the observed values: `resultat` receives x, y and a
// height (the point's own, or none when a single candidate was chosen to start from). False when
// no pair of equations gives a position, or when its loci only touch there (they do not fix it).
// A candidate farther than 5 m from one of the two loci it comes from is not taken; `rapport`,
// when given, receives a line "Approximation douteuse du point ..." for it.
bool calculerPointApproche(reseauMoindresCarres& reseau, int d, const std::vector<int>& equations,
                           pointMoindresCarres& resultat, suiviCalcul& suivi, std::string* rapport = nullptr);
// The mean height of point d from its height differences (observation indexes).
double altitudeMoyenne(const reseauMoindresCarres& reseau, int d, const std::vector<int>& equations);

// For each point, the observations it takes part in, in observation order.
std::vector<std::vector<int>> observationsParPoint(const reseauMoindresCarres& reseau);
