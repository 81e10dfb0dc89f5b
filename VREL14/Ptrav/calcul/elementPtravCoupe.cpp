// A cross section cut through a terrain model: its vertices are where the section's line crosses
// the model's edges. No drawing here: the cut marks nothing on screen.
#include <cmath>
#include <numbers>

#include "Terrain/calcul/decoupeurMnt.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Terrain/calcul/modeleTerrain.h"

int elementPtrav::couperMnt(const modeleTerrain& mnt) {
  decoupeurMnt decoupeur(mnt);
  return couperMnt(decoupeur);
}

int elementPtrav::couperMnt(decoupeurMnt& decoupeur) {
  const mntTriangles& mnt = decoupeur.modele();
  segments.RemoveAll();
  if (mnt.nbTriangles <= 0) return 0;
  const double diagonale = std::hypot(mnt.xmax - mnt.xmin, mnt.ymax - mnt.ymin);
  if (!std::isfinite(diagonale)) return 0;
  const double L = 1.1 * diagonale;
  const double pi = std::numbers::pi;
  CArray<segment2d> gauche, droite;
  for (int passe = 0; passe < 2; ++passe) {
    const double direction = rotation + (passe == 0 ? pi / 2.0 : 3.0 * pi / 2.0);
    elementChemin chemin{};
    chemin.type = kElementDroite;
    chemin.droite.debut[0] = x;
    chemin.droite.debut[1] = y;
    chemin.droite.fin[0] = x + L * std::cos(direction);
    chemin.droite.fin[1] = y + L * std::sin(direction);
    pointCoupe p{};
    int triangle = -1, segment = -1, sommet = -1, etat = kMarcheFinie;
    decoupeur.premierPoint(&p, &triangle, &segment, &sommet, &etat, &chemin);
    if (etat == kMarcheFinie) continue;
    double dPrec = std::hypot(p.x - x, p.y - y);
    // A section starts on its axis: an axis point off the model gives nothing on either side.
    if (dPrec >= kTolerancePtrav) continue;
    dPrec = 0.0;
    double zPrec = p.z;
    CArray<segment2d>& cote = passe == 0 ? gauche : droite;
    // Each step crosses an edge or passes a vertex: more steps than the model has means a walk
    // that no longer moves.
    for (long long restants = 2LL * (mnt.nbSegments + mnt.nbSommets) + 16;
         !(etat & (kMarcheFinie | kMarcheBout)) && restants > 0; --restants) {
      if (triangle == -1 && (etat & kMarcheSegment)) break;
      decoupeur.pointSuivant(&p, &triangle, &segment, &sommet, &etat, &chemin);
      if (etat & kMarcheFinie) break;
      const double d = std::hypot(p.x - x, p.y - y);
      const double z = p.z;
      if (!(d > dPrec) || !std::isfinite(z)) continue;
      if (passe == 0)
        cote.Add(segment2d(-d, z, -dPrec, zPrec, 3));
      else
        cote.Add(segment2d(dPrec, zPrec, d, z, 3));
      dPrec = d;
      zPrec = z;
    }
  }
  for (int i = gauche.GetSize() - 1; i >= 0; --i) segments.Add(gauche[i]);
  for (const segment2d& s : droite) segments.Add(s);
  return nbSegments();
}
