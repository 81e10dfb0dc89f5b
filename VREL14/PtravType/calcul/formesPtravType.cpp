// Shapes of cross-section types from polyline vertices, and their preview picture.
#include "formesPtravType.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "suiviCalcul.h"

namespace {

// A vertex may lie left of the one before it by this much (digitising noise) and still count as
// going right.
constexpr double kReculTolere = 1e-6;
// No control is that large: pixel positions are clamped to it before they become integers, so an
// axis far from the shapes never overflows.
constexpr double kPixelsMax = 1e6;

bool fini(const segmentTypePtrav& s) {
  const segment2d& g = s.segment;
  return std::isfinite(g.x1) && std::isfinite(g.y1) && std::isfinite(g.x2) && std::isfinite(g.y2);
}

}  // namespace

bool formeDepuisSommets(std::vector<sommetForme> sommets, bool fermee, double ox, double oy, formePtrav& forme,
                        messagesCalcul& messages) {
  forme.RemoveAll();
  const int n = static_cast<int>(sommets.size());
  messages.message("\tNombre de sommets dans la pline :" + std::to_string(n));
  if (fermee || n < 2) {
    messages.message("\nLa polyline ne doit pas etre fermee, et doit contenir au moins un sommet");
    return false;
  }
  if (sommets.front().x > sommets.back().x) std::reverse(sommets.begin(), sommets.end());
  for (int i = 0; i + 1 < n; ++i) {
    if (sommets[i].x - sommets[i + 1].x > kReculTolere) {
      messages.message("\nCette polyline n'est pas conforme");
      return false;
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    segmentTypePtrav s;
    s.segment = segment2d(sommets[i].x - ox, sommets[i].y - oy, sommets[i + 1].x - ox, sommets[i + 1].y - oy, 2);
    s.attribut = 0;
    forme.Add(s);
  }
  return true;
}

apercuPtrav calculerApercu(const ptravType& type, int gauche, int haut, int droite, int bas) {
  apercuPtrav apercu;
  double xmin = 1e36, ymin = 1e36, xmax = -1e36, ymax = -1e36;
  for (int f = 0; f < type.pts.GetSize(); ++f) {
    const formePtrav& forme = *type.pts.GetAt(f);
    for (int s = 0; s < forme.GetSize(); ++s) {
      if (!fini(forme.GetAt(s))) continue;
      const segment2d& g = forme.GetAt(s).segment;
      xmin = std::min({xmin, g.x1, g.x2});
      xmax = std::max({xmax, g.x1, g.x2});
      ymin = std::min({ymin, g.y1, g.y2});
      ymax = std::max({ymax, g.y1, g.y2});
    }
  }
  const int largeur = droite - gauche, hauteur = bas - haut;
  // Below 5 pixels the picture has no room inside its margin (and 4 would divide by zero).
  if (largeur < 5 || hauteur < 5 || xmin > xmax) return apercu;
  const double s = std::max((xmax - xmin) / (largeur - 4), (ymax - ymin) / (hauteur - 4));
  if (!(s > 0.0)) return apercu;
  const auto pixel = [&](double x, double y) {
    const auto rang = [](double v) { return static_cast<int>(std::trunc(std::clamp(v, -kPixelsMax, kPixelsMax))); };
    return pixelApercu{gauche + rang((x - xmin) / s) + 2, bas - (rang((y - ymin) / s) + 2)};
  };
  for (int f = 0; f < type.pts.GetSize(); ++f) {
    const formePtrav& forme = *type.pts.GetAt(f);
    std::vector<pixelApercu> trait;
    for (int s2 = 0; s2 < forme.GetSize(); ++s2) {
      if (!fini(forme.GetAt(s2))) continue;
      const segment2d& g = forme.GetAt(s2).segment;
      if (trait.empty()) trait.push_back(pixel(g.x1, g.y1));
      trait.push_back(pixel(g.x2, g.y2));
    }
    if (!trait.empty()) apercu.traits.push_back(std::move(trait));
  }
  apercu.axes = true;
  apercu.niveau[0] = pixel(xmin, 0.0);
  apercu.niveau[1] = pixel(xmax, 0.0);
  apercu.axe[0] = pixel(0.0, ymin);
  apercu.axe[1] = pixel(0.0, ymax);
  return apercu;
}
