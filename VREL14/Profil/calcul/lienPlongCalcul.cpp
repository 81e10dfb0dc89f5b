// The project line read back from a drawn profile, the ground line placed on it, the crossing
// marks: conversions between drawing coordinates and (distance, altitude).
#include "lienPlongCalcul.h"

#include <algorithm>
#include <cmath>

#include "Alignements/calcul/axeElevation.h"

namespace {
// Drawing-unit tolerance for curve ends: an end further left of the insertion point than this is
// brought to the sheet's left end (0), and a curve narrower than this is skipped.
constexpr double kTolCourbe = 1e-8;
// Pieces of the project line shorter than this are not inserted.
constexpr double kLongueurMinimalePiece = 1e-5;

// One straight piece of the project line in (distance along the profile, altitude); zA
// interpolates linearly and needs x1 != x2.
struct segmentProfil {
  double x1, z1, x2, z2;
  double zA(double x) const { return z1 + (z2 - z1) * (x - x1) / (x2 - x1); }
};
}  // namespace

// Works in two passes: the first removes the former project over every curve's extent and collects
// the converted segments, the second clips and inserts them, so a later curve's removal cannot
// take away segments already inserted from an earlier curve.
void transfererProjetDepuisPlong(const profilPlong& d, double longueurAxe,
                                 const std::vector<courbeProjetPlong>& courbes, axeElevation& projet) {
  const double ix = d.pointInsertion.x, iy = d.pointInsertion.y;
  const double L = longueurAxe;
  std::vector<segmentProfil> segments;
  for (const courbeProjetPlong& c : courbes) {
    double a = c.extremiteA.x - ix, b = c.extremiteB.x - ix;
    if (a > b) std::swap(a, b);
    if (a < -kTolCourbe) a = 0.0;
    if (b < -kTolCourbe) b = 0.0;
    if (d.getLongueur() <= a || std::fabs(b - a) < kTolCourbe) continue;
    const int k = d.getIndiceTroncon((a + b) / 2.0 + ix);
    // The former project is removed only over the sheet and the alignment.
    const double fin = std::min(d.distanceDebut + b, L);
    const double debut = std::max(d.distanceDebut, d.distanceDebut + a);
    if (fin > debut) projet.supprimerIntervalle(debut, fin);
    const int m = d.niveauxPC.length();
    // The level of the stretch under the curve's middle: its own when k is in range, the last
    // level beyond, 0 when the sheet has none.
    const double niveau = m == 0 ? 0.0 : (k < m ? d.niveauxPC[k] : d.niveauxPC[m - 1]);
    for (int i = 0; i < c.debuts.length() && i < c.fins.length(); ++i) {
      // Example: with echelleVerticale 10 and level 100, a drawing end 20 units above the
      // insertion point gives altitude 102; x becomes a distance by shifting from the insertion
      // point to distanceDebut.
      segmentProfil s{c.debuts[i].x - ix + d.distanceDebut, (c.debuts[i].y - iy) / d.echelleVerticale + niveau,
                      c.fins[i].x - ix + d.distanceDebut, (c.fins[i].y - iy) / d.echelleVerticale + niveau};
      if (s.x1 > s.x2) s = {s.x2, s.z2, s.x1, s.z1};
      segments.push_back(s);
    }
  }
  for (segmentProfil s : segments) {
    if (s.x1 > L || s.x2 <= 0.0) continue;
    // Clipping keeps the slope: a piece from x -2 (z 10) to 8 (z 20) becomes 0 (z 12) to 8 (z 20).
    if (s.x1 < 0.0 && s.x2 > s.x1) s = {0.0, s.zA(0.0), s.x2, s.z2};
    if (s.x2 > L && s.x2 > s.x1) s = {s.x1, s.z1, L, s.zA(L)};
    if (std::fabs(s.x2 - s.x1) < kLongueurMinimalePiece) continue;
    projet.insererSegment(s.x1, s.z1, s.x2, s.z2);
  }
}

bool sommetsTnSurPlong(const profilPlong& d, const axeElevation& tn, double origine, AcGePoint2dArray& sommets) {
  // s is the alignment distance at the sheet's left end, and pc the comparison level there; a
  // vertex at altitude 105 with pc 100 and scale 10 lands 50 units above the insertion point.
  // Vertices are appended to `sommets`, which is not cleared first.
  const double s = d.distanceDebut - origine;
  const double pc = d.getPCEnDistance(s);
  AcGePoint2dArray pieces;
  if (!tn.getSommetsEntre(s, s + d.getLongueur(), pieces) || pieces.length() < 2) return false;
  for (int i = 0; i < pieces.length(); ++i)
    sommets.append(AcGePoint2d(pieces[i].x - s + d.pointInsertion.x,
                               (pieces[i].y - pc) * d.echelleVerticale + d.pointInsertion.y));
  return true;
}

cadreBandePlong cadreBandeSurPlong(const profilPlong& d, const AcGePoint2d& voirie, double origine) {
  cadreBandePlong cadre;
  cadre.origine = voirie;
  cadre.hauteurTexte = d.hauteurTexte;
  cadre.debut = d.distanceDebut - origine;
  cadre.longueur = d.getLongueur();
  return cadre;
}

bool pointMarqueTn(const profilPlong& d, double c, AcGePoint2d* point) {
  const double r = c - d.distanceDebut;
  // r is c measured from the sheet's left end; only [0, length] lies on the sheet.
  if (r < 0.0 || r > d.getLongueur()) return false;
  const double z = d.interpolerValeur(r + d.pointInsertion.x);
  *point = AcGePoint2d(d.pointInsertion.x + r, d.altitudeVersY(r, z));
  return true;
}
