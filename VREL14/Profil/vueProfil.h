// A profile view drawn in the drawing: where its abscissa 0 and comparison level lie and its
// vertical scale. A point (x, y) of the view stands for the distance x - origin x along the
// profile and the altitude (y - origin y) / scale + reference.
#pragma once

#include <cmath>

#include "core/ads.h"
#include "ge/gepnt3d.h"

struct vueProfil {
  AcGePoint3d origine;     // z 0
  double reference = 0.0;  // the comparison level, at origin y
  double echelle = 1.0;    // vertical scale

  double distance(double x) const { return x - origine.x; }
  double altitude(double y) const { return (y - origine.y) / echelle + reference; }
  double ordonnee(double z) const { return origine.y + (z - reference) * echelle; }
};

// The comparison level proposed for lines whose lowest altitude is zmin: the multiple of 10 at or
// below it (123.4567 gives 120, -0.5 gives -10).
inline double niveauComparaisonDefaut(double zmin) { return std::floor(zmin / 10.0) * 10.0; }

enum class resultatVueProfil { lue, refuse, memoire };

// The view of a drawn profile line: the entity must be a polyline drawn for the profile
// `idProfil` as one of its lines (extended data "ZUREREV4" of kind 1 with its origin, level and
// scale; values within the records' bound, kValeurMaxStockee, and a scale that is not 0). `memoire` when the request for its extended
// data cannot be built.
resultatVueProfil lireVueProfil(const ads_name entite, int idProfil, vueProfil& vue);
