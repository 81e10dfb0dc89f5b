// Labels of the master contour lines and the breaking of a line under them.
#include "Analyse/Courbes/etiquettesCourbes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Geometrie.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "gisement.h"
#include "idDessinHote.h"

namespace {

const double kPi = std::acos(-1.0);
// Most labels one line carries, whatever its length and spacing.
constexpr size_t kMaxEtiquettesCourbe = 10000;

// The text style of that name in the working drawing; null when there is none.
AcDbObjectId styleTexte(const CString& nom) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTextStyleTable* styles = nullptr;
  AcDbObjectId id;
  if (db == nullptr || nom.IsEmpty() || db->getTextStyleTable(styles, AcDb::kForRead) != Acad::eOk) return id;
  if (styles->getAt(nom.GetString(), id) != Acad::eOk) id.setNull();
  styles->close();
  return id;
}

}  // namespace

void cadreEtiquette::decaler(double leLong, double travers) {
  x += leLong * std::cos(angle) - travers * std::sin(angle);
  y += leLong * std::sin(angle) + travers * std::cos(angle);
}

bool cadreEtiquette::contient(const AcGePoint2d& p) const {
  if (distanceXY(p.x, p.y, x, y) < 1e-8) return true;
  const double dx = p.x - x, dy = p.y - y;
  const double c = std::cos(angle), s = std::sin(angle);
  const double u = dx * c + dy * s, v = -dx * s + dy * c;
  return u >= 0.0 && u <= longueur && v >= 0.0 && v <= hauteur;
}

AcDbPolyline* cadreEtiquette::polyligne(double elevation) const {
  const double c = std::cos(angle), s = std::sin(angle);
  const AcGePoint2d coin(x, y), le_long(x + longueur * c, y + longueur * s);
  const AcGePoint2d oppose(le_long.x - hauteur * s, le_long.y + hauteur * c), travers(x - hauteur * s, y + hauteur * c);
  auto* pl = new AcDbPolyline(4);
  pl->addVertexAt(0, coin);
  pl->addVertexAt(1, le_long);
  pl->addVertexAt(2, oppose);
  pl->addVertexAt(3, travers);
  pl->setClosed(true);
  pl->setElevation(elevation);
  return pl;
}

std::vector<poseEtiquette> posesEtiquettes(const std::vector<AcGePoint2d>& p, double espacement, double largeur) {
  std::vector<poseEtiquette> poses;
  if (!(espacement > 0.0) || !std::isfinite(espacement) || p.size() < 2) return poses;
  double total = 0.0;
  for (size_t k = 0; k + 1 < p.size(); ++k) total += p[k].distanceTo(p[k + 1]);
  // A line shorter than the spacing is walked with a spacing of 0.55 of its length: one label
  // near its middle.
  if (total < espacement) espacement = total / 2 + total / 20;
  if (!(espacement > 0.0)) return poses;
  // c: where the walk stands; a: the length walked since the last label, carried over the
  // segments too short to take one.
  double a = 0.0;
  AcGePoint2d c = p[0];
  for (size_t k = 1; k < p.size() && poses.size() < kMaxEtiquettesCourbe; ++k) {
    double g = c.distanceTo(p[k]);
    if (a + g < espacement || 1.4 * g < largeur) {
      a += g;
    } else {
      const double angle = atan2Positive(p[k].y - p[k - 1].y, p[k].x - p[k - 1].x);
      const double ux = std::cos(angle), uy = std::sin(angle);
      // Each label half the remaining length further on; what is left after the last one is
      // not carried to the next segment. A label never leaves its segment: on a segment longer
      // than about three spacings the halving would carry the next ones past its end, on a
      // long border segment kilometres off the terrain, so the walk stops at the segment's end.
      // The walk of a segment starts at its first point (c is p[k - 1] here).
      const double longueur = g;
      double avance = 0.0;
      while (a + g > espacement && poses.size() < kMaxEtiquettesCourbe) {
        avance += g / 2;
        if (avance > longueur * (1 + 1e-12)) break;
        c = AcGePoint2d(c.x + g / 2 * ux, c.y + g / 2 * uy);
        poses.push_back({c, angle});
        g = a + g - espacement;
        a = 0.0;
      }
    }
    c = p[k];
  }
  return poses;
}

int sensMontee(mntTriangles& tin, const courbeNiveau& courbe) {
  const std::vector<AcGePoint2d>& p = courbe.points;
  for (size_t j = 0; j + 1 < p.size(); ++j) {
    const double a[2] = {p[j].x, p[j].y}, b[2] = {p[j + 1].x, p[j + 1].y};
    const int t = tin.localiserTrianglePoint((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0.0);
    if (t < 0) {
      acutPrintf("\nA revoir tri_selon_pt");
      continue;
    }
    int s[3];
    tin.sommetsTriangle(t, s);
    for (int v : s) {
      const double q[2] = {tin.sommet(v).x, tin.sommet(v).y};
      const double o = orientationPoints(a, b, q);
      if (std::fabs(o) <= 1e-8) continue;
      // The tracing's raised altitude of the vertex.
      const bool sousLeNiveau = courbe.niveau > tin.sommet(v).z + tolCourbes;
      return (o > 0) == sousLeNiveau ? 1 : -1;
    }
  }
  return 1;
}

bool creerEtiquetteNiveau(const AcGePoint2d& ancre, double niveau, double hauteur, double rotation, double echelleZ,
                          double decalageZ, AcDbObjectId style, AcDbObjectId calque, cadreEtiquette& cadre) {
  char texte[64];
  if (acdbRToS(niveau, 2, 2, texte, sizeof texte) != RTNORM) std::snprintf(texte, sizeof texte, "%.2f", niveau);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (style.isNull() && db != nullptr) style = db->textstyle();
  auto* t = new AcDbText();
  t->setTextString(texte);
  if (!style.isNull()) t->setTextStyle(style);
  t->setHorizontalMode(AcDb::kTextCenter);
  const AcGePoint3d position(ancre.x, ancre.y, niveau * echelleZ + decalageZ);
  t->setPosition(position);
  t->setAlignmentPoint(position);
  t->setHeight(hauteur);
  t->setRotation(rotation);
  if (!calque.isNull()) t->setLayer(calque);
  t->setColorIndex(256);
  if (addToModelSpaceOwned(t) != Acad::eOk) return false;
  cadre.x = ancre.x;
  cadre.y = ancre.y;
  cadre.hauteur = 1.2 * hauteur;
  cadre.longueur = getTextWidth(texte, hauteur, style) + hauteur / 2;
  cadre.angle = rotation;
  cadre.decaler(-cadre.longueur / 2, -0.1 * hauteur);
  return true;
}

namespace {

// The label points of a master line under the record (none when it asks for no labels or its
// height is below 1e-8), the record's text style resolved once into `style`.
std::vector<poseEtiquette> posesCourbe(const courbeNiveau& courbe, parametresPlacementCourbes& p, AcDbObjectId& style) {
  if (p.etiquettes == 0) return {};
  if (p.styleId.isNull()) p.styleId = versIdDessin(styleTexte(p.style));
  style = versObjectId(p.styleId);
  const double h = p.hauteurTexte;
  if (!(h >= 1e-8) || !std::isfinite(h)) return {};
  std::vector<AcGePoint2d> points = courbe.points;
  if (courbe.fermee && points.size() > 1 && points.back().distanceTo(points.front()) > 1e-8) points.push_back(points.front());
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.2f", courbe.niveau);
  return posesEtiquettes(points, p.espacement, getTextWidth(texte, h, style));
}

}  // namespace

int nombreEtiquettes(const courbeNiveau& courbe, parametresPlacementCourbes& p) {
  AcDbObjectId style;
  return static_cast<int>(posesCourbe(courbe, p, style).size());
}

void etiqueterCourbe(mntTriangles& tin, const courbeNiveau& courbe, parametresPlacementCourbes& p, AcDbObjectId calque,
                     std::vector<cadreEtiquette>& cadres) {
  cadres.clear();
  AcDbObjectId style;
  const std::vector<poseEtiquette> poses = posesCourbe(courbe, p, style);
  if (poses.empty()) return;
  const double h = p.hauteurTexte;
  const int sens = sensMontee(tin, courbe);
  for (const poseEtiquette& pose : poses) {
    double angle = pose.angle;
    if (sens == -1) angle = reduireTour(angle + kPi);
    AcGePoint2d ancre = pose.point;
    if (p.positionEtiquette != kEtiquetteAuDessus) {
      // The line then runs through the middle of the text.
      ancre.x += h / 2 * std::cos(angle - kPi / 2);
      ancre.y += h / 2 * std::sin(angle - kPi / 2);
    }
    cadreEtiquette cadre;
    if (creerEtiquetteNiveau(ancre, courbe.niveau, h, angle, p.echelleZ, p.decalageZ, style, calque, cadre))
      cadres.push_back(cadre);
  }
}

bool couperAuxParametres(const AcDbCurve& courbe, const std::vector<double>& parametres,
                         const std::vector<cadreEtiquette>& cadres, std::vector<AcDbCurve*>& morceaux) {
  morceaux.clear();
  if (parametres.empty()) return false;
  AcGeDoubleArray p;
  for (double t : parametres) p.append(t);
  // An open curve is split between its ends and the crossings; a closed one at the crossings
  // only, its piece across the start running on over it.
  AcDbVoidPtrArray pieces;
  if (courbe.getSplitCurves(p, pieces) != Acad::eOk) return false;
  for (void* element : pieces) {
    auto* piece = static_cast<AcDbCurve*>(element);
    double debut = 0.0, fin = 0.0;
    AcGePoint3d milieu;
    const bool mesuree = piece->getStartParam(debut) == Acad::eOk && piece->getEndParam(fin) == Acad::eOk &&
                         piece->getPointAtParam((debut + fin) / 2, milieu) == Acad::eOk;
    const bool couverte = mesuree && std::any_of(cadres.begin(), cadres.end(), [&milieu](const cadreEtiquette& c) {
                            return c.contient(AcGePoint2d(milieu.x, milieu.y));
                          });
    if (couverte) delete piece;
    else morceaux.push_back(piece);
  }
  return true;
}

bool couperCourbeParIntersections(const AcDbCurve& courbe, const std::vector<cadreEtiquette>& cadres, double elevation,
                                  std::vector<AcDbCurve*>& morceaux) {
  morceaux.clear();
  std::vector<double> parametres;
  for (const cadreEtiquette& cadre : cadres) {
    AcDbPolyline* contour = cadre.polyligne(elevation);
    AcGePoint3dArray points;
    if (courbe.intersectWith(contour, AcDb::kOnBothOperands, points) != Acad::eOk) points.removeAll();
    delete contour;
    for (const AcGePoint3d& point : points) {
      double t;
      if (courbe.getParamAtPoint(point, t) != Acad::eOk) continue;
      if (std::find(parametres.begin(), parametres.end(), t) == parametres.end()) parametres.push_back(t);
    }
  }
  std::sort(parametres.begin(), parametres.end());
  return couperAuxParametres(courbe, parametres, cadres, morceaux);
}
