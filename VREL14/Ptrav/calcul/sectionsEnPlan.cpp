// Cross-section points placed back in plan: 3D lines and outlines of the computed sections.
#include "sectionsEnPlan.h"

#include <cmath>

#include "elementPtrav.h"
#include "ensemblePtravCalcules.h"
#include "listePtrav.h"

// For example, with rotation 0 and x = 2 the point lies 2 below the axis point in y, at
// (section.x, section.y - 2).
AcGePoint3d pointSection3d(const elementPtrav& section, double x, double altitude) {
  // The direction rotation - pi/2 is (sin r, -cos r): positive offsets lie to the right.
  return AcGePoint3d(section.x + x * std::sin(section.rotation), section.y - x * std::cos(section.rotation),
                     altitude);
}

void lignesSections3d(const ensemblePtravCalcules& ensemble,
                      const std::function<void(const AcGePoint3d&, const AcGePoint3d&, int kind)>& recepteur) {
  for (int l = 0; l < ensemble.nbListes(); ++l) {
    const listePtrav* liste = ensemble.getListe(l);
    if (liste == nullptr) continue;
    for (int i = 0; i < liste->nbElements(); ++i) {
      const elementPtrav* section = liste->getElement(i);
      if (section == nullptr) continue;
      // Each segment goes out on its own, so a point shared by two consecutive segments is handed
      // twice, once as an end and once as a start.
      for (const segment2d& s : section->segments)
        recepteur(pointSection3d(*section, s.x1, s.y1), pointSection3d(*section, s.x2, s.y2), s.kind);
    }
  }
}

std::vector<AcGePoint3d> contourSections(const listePtrav& liste) {
  std::vector<AcGePoint3d> gauche, droite;
  for (int i = 0; i < liste.nbElements(); ++i) {
    const elementPtrav* section = liste.getElement(i);
    if (section == nullptr || section->nbSegments() == 0) continue;
    // The first segment's start and the last segment's end are taken as the section's left and
    // right ends.
    const segment2d& premier = section->segmentAt(0);
    const segment2d& dernier = section->segmentAt(section->dernierIndice());
    gauche.push_back(pointSection3d(*section, premier.x1, premier.y1));
    droite.push_back(pointSection3d(*section, dernier.x2, dernier.y2));
  }
  // With sections A, B, C this gives left A, left B, left C, right C, right B, right A; the first
  // point is not repeated at the end.
  gauche.insert(gauche.end(), droite.rbegin(), droite.rend());
  return gauche;
}

std::vector<std::vector<AcGePoint3d>> contoursCouchesProjet(const ensemblePtravCalcules& ensemble,
                                                          const std::function<bool(const identifiant&)>& estTerrain) {
  std::vector<std::vector<AcGePoint3d>> contours;
  for (int l = 0; l < ensemble.nbListes(); ++l) {
    const listePtrav* liste = ensemble.getListe(l);
    // Lists with layer number -1 are skipped as well as terrain lists.
    if (liste == nullptr || liste->couche == -1 || estTerrain(liste->idParent)) continue;
    std::vector<AcGePoint3d> contour = contourSections(*liste);
    if (!contour.empty()) contours.push_back(std::move(contour));
  }
  return contours;
}
