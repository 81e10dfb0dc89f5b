// PROJPOLY: a polyline rebuilt through the surveyed points found near it.
#include "projectionPolyligne.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CUndoMark.h"
#include "blocInfo.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "Topo/Commandes/demandesTopo.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/userio.h"
#include "Topo/Commandes/lispTopo.h"
#include "outilsTopo.h"

namespace {

// Positions along the polyline closer than this are one position.
constexpr double kEcartParametres = 1e-6;
// The distance used when the person answers Enter at the search prompt.
constexpr double kDistanceRechercheDefaut = 2.0;
// The view shows the search band with this margin while the person chooses the code.
constexpr double kMargeVue = 5.0;

// A point with the parameter of its foot on the polyline. Sorting on `t` orders the points along
// the polyline.
struct pointProjete {
  double t;
  AcGePoint3d p;
};

// Both x and y move by `d`, so a negative `d` widens a lower-left corner: (10, 20) with -5 gives
// (5, 15).
AcGePoint3d decale(const AcGePoint3d& p, double d) { return AcGePoint3d(p.x + d, p.y + d, p.z); }

// The points of the selection PROJPOLY works with: host points, and point blocks of the code
// (every block for kTousLesCodes; otherwise its "CODE" attribute must be that code, never 0).
AcGePoint3dArray pointsSelectionnes(const ads_name selection, int code) {
  AcGePoint3dArray points;
  long n = 0;
  if (acedSSLength(selection, &n) != RTNORM) return points;
  for (long j = 0; j < n; ++j) {
    ads_name nom;
    AcDbObjectId id;
    AcDbEntity* entite = nullptr;
    if (acedSSName(selection, j, nom) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk ||
        acdbOpenAcDbEntity(entite, id, AcDb::kForRead) != Acad::eOk) {
      continue;
    }
    // Host points are taken whatever the code. Entities of other types are only closed.
    if (auto* point = AcDbPoint::cast(entite)) {
      points.append(point->position());
    } else if (auto* reference = AcDbBlockReference::cast(entite)) {
      CString valeur;
      // A CODE text without digits reads as 0, so it never matches a code other than
      // kTousLesCodes.
      const bool pris = code == kTousLesCodes ||
                        (getAttributeValue(reference, "CODE", valeur) && entierDuTexte(valeur) != 0 &&
                         entierDuTexte(valeur) == code);
      if (pris) points.append(reference->position());
    }
    entite->close();
  }
  return points;
}

}  // namespace

int projeterPolyligne(AcDbPolyline* polyligne, const AcGePoint3dArray& points, double distance, bool extension) {
  if (polyligne == nullptr) return 0;
  // The polyline arrives open, so it is closed here too.
  if (points.length() < 2) {
    polyligne->close();
    return 0;
  }
  const AcGeVector3d normale = polyligne->normal();
  std::vector<pointProjete> projetes;
  for (const AcGePoint3d& p : points) {
    AcGePoint3d pied;
    double t = 0.0;
    // With `extension`, the foot may lie on the polyline's prolongation beyond its ends.
    if (polyligne->getClosestPointTo(p, normale, pied, extension) != Acad::eOk) continue;
    // Measured across the polyline: a point's altitude is no distance from it.
    const AcGeVector3d ecart = p - pied;
    // The component along the normal is removed: normal (0,0,1) and gap (3,4,10) give 5.
    const double travers = (ecart - normale * ecart.dotProduct(normale)).length();
    // A point at exactly `distance` is left out, and a NaN gap fails the test as well.
    if (distance > 0.0 && !(travers < distance)) continue;
    if (polyligne->getParamAtPoint(pied, t) != Acad::eOk) continue;
    projetes.push_back({t, p});
  }
  // The stable sort keeps selection order among equal parameters, so the dedup below keeps the
  // first of them.
  std::stable_sort(projetes.begin(), projetes.end(), [](const pointProjete& a, const pointProjete& b) { return a.t < b.t; });
  std::vector<AcGePoint2d> sommets;
  double dernier = 0.0;
  for (const pointProjete& pp : projetes) {
    // Each parameter is compared with the last kept one. For 1.0, 1.0000004 and 1.0000008, only
    // 1.0 stays. The emptiness test keeps a first point even at t near 0.
    if (!sommets.empty() && std::fabs(pp.t - dernier) < kEcartParametres) continue;
    // The vertex takes the surveyed point, not its foot, so the polyline runs through the points.
    sommets.emplace_back(pp.p.x, pp.p.y);
    dernier = pp.t;
  }
  if (sommets.size() < 2) {
    polyligne->close();
    return 0;
  }
  while (polyligne->numVerts() > sommets.size()) polyligne->removeVertexAt(polyligne->numVerts() - 1);
  for (unsigned l = 0; l < sommets.size(); ++l) {
    if (l < polyligne->numVerts()) {
      polyligne->setPointAt(l, sommets[l]);
    } else {
      polyligne->addVertexAt(l, sommets[l]);
    }
  }
  // Every bulge is cleared so that arcs of the old shape do not bend the new sides.
  for (unsigned l = 0; l < polyligne->numVerts(); ++l) polyligne->setBulgeAt(l, 0.0);
  polyligne->close();
  return 1;
}

int lispProjPoly() {
  CUndoMark groupe;
  ads_name nom;
  ads_point pique;
  AcDbObjectId id;
  // Every exit returns RTNORM, so a refused pick ends the command quietly.
  if (acedEntSel("\nSelectionnez la polyline à projeter ", nom, pique) != RTNORM) return RTNORM;
  AcDbPolyline* polyligne = nullptr;
  // The polyline is only read here. It is closed before the prompts and reopened for write at the
  // end.
  if (acdbGetObjectId(id, nom) != Acad::eOk || acdbOpenObject(polyligne, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf("\nSelectionnez une polyline ");
    return RTNORM;
  }
  double distance = kDistanceRechercheDefaut;
  const int reponse = acedGetDist(nullptr, "\nDistance de recherche <2.0>:", &distance);
  // RTNONE is the Enter answer and takes the default. Any other answer, such as a cancel, ends the
  // command.
  if (reponse == RTNONE) {
    distance = kDistanceRechercheDefaut;
  } else if (reponse != RTNORM) {
    polyligne->close();
    return RTNORM;
  }

  // The search band is drawn while the person chooses the code.
  AcDbExtents etendue;
  polyligne->getGeomExtents(etendue);
  AcDbObjectIdArray bande;
  // Offsets on both sides draw the band and widen the extents. A curve the model space refuses is
  // deleted, since nothing owns it.
  for (double decalage : {distance, -distance}) {
    AcDbVoidPtrArray courbes;
    if (polyligne->getOffsetCurves(decalage, courbes) != Acad::eOk) continue;
    for (void* c : courbes) {
      auto* courbe = static_cast<AcDbEntity*>(c);
      AcDbExtents e;
      if (courbe->getGeomExtents(e) == Acad::eOk) etendue.addExt(e);
      AcDbObjectId courbeId;
      if (addToModelSpaceGetId(courbe, &courbeId) == Acad::eOk) {
        bande.append(courbeId);
      } else {
        delete courbe;
      }
    }
  }
  polyligne->close();
  AcGePoint3d basVue, hautVue;
  // The view is saved so that each later exit can restore it.
  getViewWindow(basVue, hautVue);
  zoomWindow(decale(etendue.minPoint(), -kMargeVue), decale(etendue.maxPoint(), kMargeVue));
  int code = kTousLesCodes;
  if (!demanderCode(&code)) {
    eraseEntities(bande);
    zoomWindow(basVue, hautVue);
    return RTNORM;
  }
  // Taking the magnitude keeps the widened window the right way round.
  const double marge = std::fabs(distance);
  const AcGePoint3d bas = decale(etendue.minPoint(), -marge);
  const AcGePoint3d haut = decale(etendue.maxPoint(), marge);
  zoomWindow(bas, haut);
  // The band's curves are erased before the crossing selection, so they cannot be picked.
  eraseEntities(bande);
  const ads_point coin1 = {bas.x, bas.y, 0.0};
  const ads_point coin2 = {haut.x, haut.y, 0.0};
  ads_name selection;
  // A crossing window over the extents, widened by the distance, gathers the candidates.
  const int choisi = acedSSGet("C", coin1, coin2, nullptr, selection);
  zoomWindow(basVue, hautVue);
  if (choisi != RTNORM) return RTNORM;
  const AcGePoint3dArray points = pointsSelectionnes(selection, code);
  acedSSFree(selection);
  // projeterPolyligne closes the reopened polyline on every path.
  if (points.length() < 2 || acdbOpenObject(polyligne, id, AcDb::kForWrite) != Acad::eOk) return RTNORM;
  projeterPolyligne(polyligne, points, distance, true);
  return RTNORM;
}
