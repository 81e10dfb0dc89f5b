// The terrain section between two points.
#include "coupeTerrain.h"

#include <cmath>

#include "curseurMnt.h"
#include "Geometrie.h"
#include "mntRapport.h"
#include "suiviCalcul.h"

namespace {

// Points closer than this in space are one point of the section.
constexpr double kEcartPoints = 1e-8;

}  // namespace

int pointsCoupeTn(const mntTriangles& tin, const double* debut, const double* fin, AcGePoint3dArray& points,
                  bool partielAdmis, messagesCalcul& messages) {
  points.removeAll();
  cheminMnt chemin;
  // A walk that inserts nothing leaves the network as it is: only the TIN's hint of where the
  // last point was found moves.
  auto& reseau = const_cast<mntTriangles&>(tin);
  if (!cheminSurTin(reseau, debut, fin, chemin, 0, partielAdmis ? 1 : 0, messages)) return 0;
  for (const etapeChemin& etape : chemin) {
    const AcGePoint3d p(etape.point[0], etape.point[1], etape.point[2]);
    if (points.isEmpty() || points.last().distanceTo(p) > kEcartPoints) points.append(p);
  }
  return 1;
}

std::vector<AcGePoint2d> profilCoupeTn(const mntTriangles& tin, const double* debut, const double* fin,
                                       bool partielAdmis, messagesCalcul& messages) {
  AcGePoint3dArray points;
  std::vector<AcGePoint2d> profil;
  if (!pointsCoupeTn(tin, debut, fin, points, partielAdmis, messages) || points.length() < 2) return profil;
  profil.reserve(static_cast<size_t>(points.length()));
  for (const AcGePoint3d& p : points) profil.emplace_back(distanceXY(p.x, p.y, debut[0], debut[1]), p.z);
  return profil;
}

int pointsCoupeTn(const mntTriangles& tin, const double* debut, const double* fin, AcGePoint3dArray& points,
                  bool partielAdmis) {
  return pointsCoupeTn(tin, debut, fin, points, partielAdmis, tin.environnement().messages());
}

int coupeTnSegments(const mntTriangles& tin, const double* debut, const double* fin, CArray<segment2d>& ligne,
                    bool partielAdmis) {
  const std::vector<AcGePoint2d> profil = profilCoupeTn(tin, debut, fin, partielAdmis, tin.environnement().messages());
  if (profil.empty()) return 0;
  for (size_t i = 0; i + 1 < profil.size(); ++i)
    ligne.Add(segment2d(profil[i].x, profil[i].y, profil[i + 1].x, profil[i + 1].y, 1));
  return 1;
}
