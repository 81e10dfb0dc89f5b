// Vertices of a terrain model lying far outside the others: a coordinate read as 0 (a vertex
// at -0.0 or 5e-324 among points 600 km away) or a unit slip, which a load says rather than
// taking the model as sound.
#pragma once

#include <span>
#include <vector>

#include "sommetMnt.h"

struct etendueSommets {
  double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
};

struct sommetsEloignes {
  etendueSommets modele;      // every vertex
  etendueSommets autres;      // the vertices but the far ones
  std::vector<int> eloignes;  // the far ones, by index
  double distance = 0.0;      // the farthest one's distance to the others' extent (plan)
};

// The vertices lying farther from the extent of the central mass of the others (the box from
// the 10th to the 90th centile in x and in y) than kFacteurEloignement times that box's larger
// side (at least a metre), and how far. None for fewer than kSommetsMinEloignement vertices,
// where no mass tells what is far.
inline constexpr double kFacteurEloignement = 20.0;
inline constexpr int kSommetsMinEloignement = 10;
sommetsEloignes chercherSommetsEloignes(std::span<const sommetMnt> sommets);
