// POINTSPARDECALAGE: the offset of a polyline through a point, with a new survey point at each
// vertex of the offset whose vertex of the polyline stands on a point of the current table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CUndoMark.h"
#include "Geometrie.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "ge/gearc2d.h"
#include "ge/gelinear2d.h"
#include "ge/getol.h"
#include "Topo/Commandes/lispTopo.h"
#include "listePointsDuDessin.h"
#include "projetsTopo.h"

namespace {

// The offset is never nearer than this.
constexpr double kDecalageMinimum = 1e-4;
// Vertices nearer than this to the one before are one vertex.
constexpr double kSommetsConfondus = 1e-6;
// The foot is computed in the drawing's coordinates, where its rounding grows with their size: at
// survey-grid coordinates (5,290,000) one unit in the last place is 1e-9, beyond the host's
// tolerance of 1e-10, and a foot on a slanted side missed it. The on-side test takes this
// fraction of the largest coordinate (about 500 units in the last place; half a micrometre there),
// never less than the host's tolerance.
constexpr double kToleranceRelativeCote = 1e-13;

// The tolerance of the on-side test for a foot and a through point: relative to the size of their
// coordinates.
AcGeTol toleranceSurCote(const AcGePoint2d& pied, const AcGePoint2d& p) {
  const double taille = std::max({std::fabs(pied.x), std::fabs(pied.y), std::fabs(p.x), std::fabs(p.y)});
  const double ecart = std::max(AcGeContext::gTol.equalPoint(), kToleranceRelativeCote * taille);
  return AcGeTol(ecart, AcGeContext::gTol.equalVector());
}

// The distance from the foot to P on side i that holds the foot, negative when P lies to the left
// of the direction of travel (0 on the side itself). False when the side does not hold the foot.
bool distanceSigneeSurCote(const AcDbPolyline& polyligne, unsigned i, const AcGePoint2d& pied, const AcGePoint2d& p,
                           double& distance) {
  const double ecart = pied.distanceTo(p);
  const AcGeTol tolerance = toleranceSurCote(pied, p);
  const double pointP[2] = {p.x, p.y};
  switch (polyligne.segType(i)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg2d cote;
      if (polyligne.getLineSegAt(i, cote) != Acad::eOk || !cote.isOn(pied, tolerance)) return false;
      const double debut[2] = {cote.startPoint().x, cote.startPoint().y};
      const double fin[2] = {cote.endPoint().x, cote.endPoint().y};
      distance = orientationPoints(debut, fin, pointP) < 0.0 ? -ecart : ecart;
      return true;
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc2d cote;
      double bulge = 0.0;
      if (polyligne.getArcSegAt(i, cote) != Acad::eOk || !cote.isOn(pied, tolerance)) return false;
      polyligne.getBulgeAt(i, bulge);
      // The direction of travel at the foot: the radius turned a quarter counter-clockwise for a
      // counter-clockwise side (bulge > 0), clockwise otherwise.
      const AcGeVector2d rayon = pied - cote.center();
      const AcGeVector2d tangente = bulge > 0.0 ? AcGeVector2d(-rayon.y, rayon.x) : AcGeVector2d(rayon.y, -rayon.x);
      const AcGeVector2d versP = p - pied;
      const double gauche = tangente.x * versP.y - tangente.y * versP.x;
      distance = gauche > 0.0 ? -ecart : ecart;
      return true;
    }
    default:
      return false;
  }
}

void supprimerCourbes(AcDbVoidPtrArray& courbes) {
  for (void* c : courbes) delete static_cast<AcDbEntity*>(c);
  courbes.setLogicalLength(0);
}

// New points of the current table at the offset's vertices: for each distinct vertex of the
// polyline standing on a point of the table, a copy of that point numbered after the largest
// number, moved to the offset's vertex of the same index, its altitude shifted by `hauteur`. Each
// copy described, "41 (0.0000,3.0000 Z 10.5000)", in order.
std::vector<std::string> copierPointsDecales(const AcDbPolyline& polyligne, const AcDbPolyline& decalee, double hauteur) {
  std::vector<std::string> copies;
  listePointsDuDessin* table = tablesPoints != nullptr ? tablesPoints->currTable() : nullptr;
  if (table == nullptr || table->nbPoint() == 0) return copies;
  std::vector<unsigned> sommets;
  AcGePoint2d precedent;
  for (unsigned i = 0; i < polyligne.numVerts(); ++i) {
    AcGePoint2d s;
    polyligne.getPointAt(i, s);
    if (i > 0 && s.distanceTo(precedent) <= kSommetsConfondus) continue;
    sommets.push_back(i);
    precedent = s;
  }
  CString nom;
  for (unsigned i : sommets) {
    AcGePoint2d s, cible;
    pointDuDessin trouve;
    polyligne.getPointAt(i, s);
    if (decalee.getPointAt(i, cible) != Acad::eOk || !table->getAt(s.x, s.y, trouve)) continue;
    nom.Format("%d", table->getMaxNum() + 1);
    trouve.setNomPoint(nom);
    // A point without altitude stays without one.
    const double z = trouve.Z == kSansAltitude ? kSansAltitude : trouve.Z + hauteur;
    trouve.setXY(cible.x, cible.y, z);
    trouve.getId().setNull();
    table->Ajouter(trouve);
    table->points[table->nbPoint() - 1].updateDrawing();
    char texte[160];
    if (z == kSansAltitude)
      std::snprintf(texte, sizeof texte, "%s (%.4f,%.4f sans altitude)", nom.GetString(), cible.x, cible.y);
    else
      std::snprintf(texte, sizeof texte, "%s (%.4f,%.4f Z %.4f)", nom.GetString(), cible.x, cible.y, z);
    copies.emplace_back(texte);
  }
  return copies;
}

}  // namespace

int lispPointsParDecalage() {
  CUndoMark groupe;
  ads_name nom;
  ads_point pique;
  AcDbObjectId id;
  if (acedEntSel("\nSelectionnez la polyline", nom, pique) != RTNORM) return RTNORM;
  AcDbObjectPointer<AcDbPolyline> polyligne;
  if (acdbGetObjectId(id, nom) != Acad::eOk || polyligne.open(id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf("\nCe n'est pas une polyline, recommencez ");
    return RTNORM;
  }
  ads_point passage;
  AcGePoint3d pied;
  do {
    if (acedGetPoint(pique, "\nPoint de passage:", passage) != RTNORM) return RTNORM;
  } while (polyligne->getClosestPointTo(AcGePoint3d(passage[0], passage[1], passage[2]), AcGeVector3d::kZAxis, pied,
                                        false) != Acad::eOk);

  const AcGePoint2d pied2d(pied.x, pied.y);
  const AcGePoint2d p(passage[0], passage[1]);
  double distance = 0.0;
  bool trouve = false;
  for (unsigned i = 0; i < polyligne->numVerts() && !trouve; ++i) {
    trouve = distanceSigneeSurCote(*polyligne, i, pied2d, p, distance);
  }
  if (!trouve) {
    acutPrintf("\nAucun côté de la polyline ne porte le point de passage.");
    return RTNORM;
  }

  CString invite;
  invite.Format("\nDistance :[%.4f]", std::fabs(distance));
  double saisie = 0.0;
  const int reponse = acedGetReal(invite, &saisie);
  if (reponse != RTNORM && reponse != RTNONE) return RTNORM;
  const double d = std::max(reponse == RTNORM ? std::fabs(saisie) : std::fabs(distance), kDecalageMinimum);
  const double decalage = distance < 0.0 ? -d : d;

  AcDbVoidPtrArray courbes;
  const Acad::ErrorStatus es = polyligne->getOffsetCurves(decalage, courbes);
  AcDbPolyline* decalee = courbes.length() == 1 ? AcDbPolyline::cast(static_cast<AcDbEntity*>(courbes[0])) : nullptr;
  if (es != Acad::eOk || decalee == nullptr || decalee->numVerts() != polyligne->numVerts()) {
    acutPrintf("\nEchec, cette polyline dégénère ");
    supprimerCourbes(courbes);
    return RTNORM;
  }
  double hauteur = 0.0;
  if (acedGetReal("\nDecalage :", &hauteur) != RTNORM) {
    supprimerCourbes(courbes);
    return RTNORM;
  }
  // What was made is said: the offset and its side, the copies with their new names and heights.
  const std::vector<std::string> copies = copierPointsDecales(*polyligne, *decalee, hauteur);
  const char* cote = decalage < 0.0 ? "gauche" : "droite";
  if (copies.empty()) {
    acutPrintf("\nPolyligne décalée de %.4f à %s ; aucun point de la table sur ses sommets : aucun point copié.", d, cote);
  } else {
    std::string liste;
    for (size_t i = 0; i < copies.size(); ++i) liste += (i > 0 ? ", " : "") + copies[i];
    acutPrintf("\nPolyligne décalée de %.4f à %s ; %d point(s) de la table copié(s) sur ses sommets, altitude %+.4f : %s.",
               d, cote, static_cast<int>(copies.size()), hauteur, liste.c_str());
  }
  decalee->setPropertiesFrom(polyligne.object());
  polyligne.close();
  if (addToModelSpace(decalee) != Acad::eOk) delete decalee;
  return RTNORM;
}
