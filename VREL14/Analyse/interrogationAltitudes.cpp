// C:TRI_ALTI_PT.
#include "interrogationAltitudes.h"

#include <cstdio>
#include <memory>

#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/calcul/grilleLocalisation.h"
#include "Terrain/calcul/modeleTerrain.h"

// Reads picked points until the prompt returns anything but a point, printing each point's terrain
// altitude and, for a text size above 0, drawing a cross and its X, Y, Z labels at height 0.
void interrogerAltitudes(modeleTerrain& modele) {
  ads_real s = 2.0;
  acedInitGet(RSG_NONEG, nullptr);
  const int reponse = acedGetDist(nullptr, "\nTaille des textes  (0 pour ne pas reporter) <2.0>:", &s);
  // Enter keeps 2.0; Escape or any other failure ends the command before any point is asked.
  if (reponse == RTNONE) s = 2.0;
  else if (reponse != RTNORM) return;
  // Each point located from the model's grid, the model's own starting point carried along.
  const std::shared_ptr<const grilleLocalisation> grille = modele.grille();
  repereLocalisation repere = modele.tin().repereCourant();
  const auto altitude = [&](double* q) {
    return grille != nullptr ? grille->calculerAltitude(modele.tin(), q, repere) : modele.modifierTin().calculerAltitude(q, repere);
  };
  ads_point p;
  while (acedGetPoint(nullptr, "\nPoint:", p) == RTNORM) {
    const int trouve = altitude(p);
    // Restored whether or not the point was found, so each query starts from the same frame.
    modele.modifierTin().restaurerRepere(repere);
    if (!trouve) continue;
    const double x = p[0], y = p[1], z = p[2];
    acutPrintf("\t Altitude =%.3f", z);
    if (s == 0.0) continue;
    addLine3d(x - s / 2, y - s / 2, 0.0, x + s / 2, y + s / 2, 0.0, 256);
    addLine3d(x - s / 2, y + s / 2, 0.0, x + s / 2, y - s / 2, 0.0, 256);
    char texte[64];
    std::snprintf(texte, sizeof texte, "X=%.2f", x);
    // Labels sit one size to the right of the point, 1.4 sizes apart: X above, Y level with it, Z
    // below.
    addText(texte, AcGePoint3d(x + s, y + 1.4 * s, 0.0), s, 0.0);
    std::snprintf(texte, sizeof texte, "Y=%.2f", y);
    addText(texte, AcGePoint3d(x + s, y, 0.0), s, 0.0);
    std::snprintf(texte, sizeof texte, "Z=%.2f", z);
    addText(texte, AcGePoint3d(x + s, y - 1.4 * s, 0.0), s, 0.0);
  }
}
