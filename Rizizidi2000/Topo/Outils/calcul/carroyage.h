// The coordinate grid ("carroyage") of one closed region, computed apart from the drawing: the
// crosses at the grid nodes inside the region and, where each grid line leaves it, a tick and the
// line's coordinate. The drawing side (`carroyageDessin.h`) turns the pieces into entities.
#pragma once

#include <string>
#include <vector>

#include "suiviCalcul.h"

// A vertex of the region's outline with the bulge of the side that leaves it (the tangent of a
// quarter of the side's arc angle, positive counter-clockwise, 0 straight). The outline is
// closed: the side leaving the last vertex returns to the first.
struct sommetCarroyage {
  double x = 0.0;
  double y = 0.0;
  double renflement = 0.0;
};

struct parametresCarroyage {
  double pasX = 100.0;
  double pasY = 100.0;
  double tailleCroix = 5.0;
  double tailleTextes = 2.0;
  bool ecrituresInternes = false;  // labels inside the region, else outside
  int decimales = 2;               // of the written coordinates, taken within [0, 9]
};

// One piece of the grid. A stroke runs from (x1, y1) to (x2, y2); a text stands at (x1, y1):
// a left-aligned one by the start of its baseline, a right-aligned one by the right end of its
// bottom; its height is the settings' text height.
struct elementCarroyage {
  enum class genre : unsigned char { trait, texteGauche, texteDroite };
  genre type = genre::trait;
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  double rotation = 0.0;  // of a text: 0 along x, a quarter turn along y
  std::string texte;
};

enum class issueCarroyage {
  fait,          // the pieces are there (none when no grid line meets the region)
  refuse,        // steps or sizes that cannot serve, or a grid too large: nothing to draw (said)
  interrompu,    // stopped by the user: nothing to draw (said)
};

struct carroyageRegion {
  issueCarroyage issue = issueCarroyage::fait;
  std::vector<elementCarroyage> elements;  // in drawing order
};

// The grid lines one direction may have over a region, and the pieces one region may give:
// beyond, the grid is refused rather than drawn.
constexpr double kLignesCarroyageMax = 10000;
constexpr size_t kElementsCarroyageMax = 200000;

// The grid of a closed region. Horizontal lines y = k * pasY over the region's extents, bottom
// to top: a cross at every node strictly between the two crossings of each pair (first and
// second, third and fourth ... along x; a node on the outline, within rounding of a crossing
// or on a side lying along the line, gets none), then a tick and the label at the first and the last
// crossing; then vertical lines x = k * pasX, left to right, ticks and labels only. Crossings at
// one vertex count once; a side along a grid line gives no crossing of its own. Steps that the
// coordinates cannot tell apart (y + step == y), more than kLignesCarroyageMax lines in a
// direction or more than kElementsCarroyageMax pieces are refused with a message. An outline
// with a value that is not finite gives nothing.
carroyageRegion calculerCarroyage(const std::vector<sommetCarroyage>& region, const parametresCarroyage& parametres,
                                  suiviCalcul& suivi, messagesCalcul& messages);
