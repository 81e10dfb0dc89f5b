// Measuring and drawing tools of the profile sheets: true lengths and areas of elements drawn
// with a vertical scale, arrows, texts, lines by points or by profile values, and string
// services.
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "argumentsPlong.h"
#include "calculsPlong.h"
#include "chaineResbuf.h"
#include "compat/cstring.h"
#include "db/acdb.h"
#include "db/dbents.h"
#include "descripteurPlong.h"
#include "dessinUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"

namespace {

// The entity and the positive vertical scale of pl_curvelength and pl_areacalc.
bool entiteEtEchelle(AcDbObjectId* id, double* echelle) {
  const resbuf* ename = argumentPlong(0);
  const resbuf* s = argumentPlong(1);
  if (!estType(ename, RTENAME) || !estNombreFiniLisp(s)) return false;
  *echelle = argumentVersReel(s);
  // The conversion to an id is attempted only for a positive scale.
  return *echelle > 0.0 && acdbGetObjectId(*id, ename->resval.rlname) == Acad::eOk;
}

}  // namespace

int pl_curvelength() {
  AcDbObjectId id;
  double s = 0.0;
  // Every refusal in these tools returns RTNORM without setting a result, so LISP receives nil.
  if (!entiteEtEchelle(&id, &s)) return RTNORM;
  AcDbSpline* spline = nullptr;
  // Opening the entity as a spline fails for any other entity type, which gives nil.
  if (acdbOpenObject(spline, id, AcDb::kForRead) != Acad::eOk) return RTNORM;
  // The measurement is made on a clone, so the drawn spline is left unchanged.
  std::unique_ptr<AcDbSpline> copie(AcDbSpline::cast(spline->clone()));
  spline->close();
  if (!copie || copie->numControlPoints() == 0) return RTNORM;
  // The vertical exaggeration is taken out around the first control point.
  AcGePoint3d p0;
  copie->getControlPointAt(0, p0);
  for (int i = 1; i < copie->numControlPoints(); ++i) {
    AcGePoint3d p;
    copie->getControlPointAt(i, p);
    // Example: with p0.y = 100, s = 10 and p.y = 110, the point moves to 101, its height without
    // the exaggeration.
    p.y = (p.y - p0.y) / s + p0.y;
    copie->setControlPointAt(i, p);
  }
  double t0 = 0.0, t1 = 0.0, d0 = 0.0, d1 = 0.0;
  if (copie->getStartParam(t0) != Acad::eOk || copie->getEndParam(t1) != Acad::eOk ||
      copie->getDistAtParam(t0, d0) != Acad::eOk || copie->getDistAtParam(t1, d1) != Acad::eOk)
    return RTNORM;
  // The arc length between the start and end parameters is the whole length of the corrected
  // spline.
  acedRetReal(d1 - d0);
  return RTNORM;
}

int pl_areacalc() {
  AcDbObjectId id;
  double s = 0.0;
  if (!entiteEtEchelle(&id, &s)) return RTNORM;
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return RTNORM;
  double aire = 0.0;
  Acad::ErrorStatus es = Acad::eNotApplicable;
  // Only curves and regions have an area here; any other entity gives nil.
  if (const auto* c = AcDbCurve::cast(e)) {
    es = c->getArea(aire);
  } else if (const auto* r = AcDbRegion::cast(e)) {
    es = r->getArea(aire);
    if (es != Acad::eOk) acutPrintf("\npl_areacalc : surface de la région illisible : %s.", r->zrAreaProblem().c_str());
  }
  e->close();
  // A tiny scale would give an infinite area: no area then.
  if (es == Acad::eOk && std::isfinite(aire / s)) acedRetReal(std::fabs(aire / s));
  return RTNORM;
}

int pl_fleche() {
  const resbuf* r1 = argumentPlong(0);
  const resbuf* r2 = argumentPlong(1);
  const resbuf* taille = argumentPlong(2);
  const resbuf* texte = argumentPlong(3);
  if (!estPointLisp(r1) || !estPointLisp(r2) || !estNombreFiniLisp(taille) || !estType(texte, RTSTR)) return RTNORM;
  const AcGePoint2d p1(r1->resval.rpoint[0], r1->resval.rpoint[1]);
  const AcGePoint2d p2(r2->resval.rpoint[0], r2->resval.rpoint[1]);
  const double h = argumentVersReel(taille);
  geometrieFleche f;
  // Two coincident points give no direction: no arrow.
  if (!calculerFleche(p1, p2, h, &f)) return RTNORM;
  const ads_point a1 = {p1.x, p1.y, 0.0}, a2 = {p2.x, p2.y, 0.0};
  const double angle = acutAngle(a1, a2);
  auto fleche = std::make_unique<AcDbPolyline>();
  // Widths of -1 leave the segment at the polyline's default width.
  fleche->addVertexAt(0, p1, 0.0, -1.0, -1.0);
  // The segment from the base of the head to p2 narrows from h to 0, which draws the arrowhead.
  fleche->addVertexAt(1, f.baseTete, 0.0, h, 0.0);
  fleche->addVertexAt(2, p2, 0.0, -1.0, -1.0);
  if (addToModelSpaceOwned(fleche.release()) != Acad::eOk) return RTNORM;
  // The result is 1 once the arrow is added, whether or not the label is added after it.
  acedRetInt(1);

  auto etiquette = std::make_unique<AcDbText>();
  const AcGePoint3d position(f.etiquette.x, f.etiquette.y, 0.0);
  etiquette->setPosition(position);
  // With centred text the alignment point gives the position, so both are set to the same point.
  etiquette->setAlignmentPoint(position);
  etiquette->setTextString(texte->resval.rstring != nullptr ? texte->resval.rstring : "");
  etiquette->setHeight(h);
  // The label is turned along the direction from p1 to p2.
  etiquette->setRotation(angle);
  etiquette->setHorizontalMode(AcDb::kTextCenter);
  addToModelSpaceOwned(etiquette.release());
  return RTNORM;
}

int pl_text() {
  const resbuf* justif = argumentPlong(0);
  const resbuf* position = argumentPlong(1);
  const resbuf* hauteur = argumentPlong(2);
  const resbuf* rotation = argumentPlong(3);
  const resbuf* texte = argumentPlong(4);
  const auto reelOuCourt = [](const resbuf* rb) {
    return rb != nullptr && ((rb->restype == RTREAL && std::isfinite(rb->resval.rreal)) || rb->restype == RTSHORT);
  };
  // A missing argument is refused with the message of its kind, as a wrong one is.
  if (!estType(justif, RTSTR)) return acdbFail("\nparam justif: non str"), RTNORM;
  if (!estPointLisp(position)) return acdbFail("\nparam position: non point"), RTNORM;
  if (!reelOuCourt(hauteur)) return acdbFail("\n1er param: non reel"), RTNORM;
  if (!reelOuCourt(rotation)) return acdbFail("\nparam rot: non reel"), RTNORM;
  if (!estType(texte, RTSTR)) return acdbFail("\n1er param texte: non str"), RTNORM;
  const int code = codeJustification(justif->resval.rstring != nullptr ? justif->resval.rstring : "");
  const ads_point p = {position->resval.rpoint[0], position->resval.rpoint[1], 0.0};
  // Group 10 (insertion) and 11 (alignment) share the point; 40 is the height, 41 a width factor
  // of 0.8, 50 the rotation as given, and 72 the horizontal justification.
  resbuf* liste = acutBuildList(RTDXF0, "TEXT", 10, p, 11, p, 1, texte->resval.rstring != nullptr ? texte->resval.rstring : "",
                                40, argumentVersReel(hauteur), 41, 0.8, 50, argumentVersReel(rotation), 72, code, 0);
  if (liste == nullptr || acdbEntMake(liste) != RTNORM) acutPrintf("Error creating %s entity\n", "TEXT");
  acutRelRb(liste);
  acedRetVoid();
  return RTNORM;
}

int pl_li() {
  // Each point is joined to the next one: points a, b and c give the lines a-b and b-c; a single
  // point draws nothing, and the first non-point argument ends the drawing.
  for (const resbuf* rb = acedGetArgs(); estPointLisp(rb) && estPointLisp(rb->rbnext); rb = rb->rbnext) {
    const AcGePoint3d a = pointLisp(rb), b = pointLisp(rb->rbnext);
    addToModelSpaceOwned(new AcDbLine(a, b));
  }
  acedRetVoid();
  return RTNORM;
}

int pl_TracerLignes() {
  const resbuf* ename = argumentPlong(0);
  descripteurPlong profil;
  if (!estType(ename, RTENAME) || !profil.chargerDepuisEname(ename->resval.rlname)) return RTNORM;
  bool graphique = false, avecPrecedent = false;
  ads_point precedent = {0, 0, 0};
  const auto tracerVers = [&](double x, double y) {
    // The first point only starts the path; each later one draws a line from the point before it.
    if (avecPrecedent) addLine2d(precedent[0], precedent[1], x, y, nullptr, 256);
    precedent[0] = x;
    precedent[1] = y;
    avecPrecedent = true;
  };
  for (;;) {
    if (!graphique) {
      char saisie[512] = {0};
      const int rc = acedGetString(0, "\nPosition sur profil [Graphique]", saisie, sizeof saisie);
      // A cancel or an empty input ends the command; the lines already drawn stay.
      if (rc != RTNORM || saisie[0] == '\0') return RTNORM;
      if (saisie[0] == 'G' || saisie[0] == 'g') {
        graphique = true;
        continue;
      }
      char* virgule = std::strchr(saisie, ',');
      // An input without a comma is ignored, and the prompt is shown again.
      if (virgule == nullptr) continue;
      *virgule = '\0';
      ads_real distance = 0.0, altitude = 0.0;
      double x = 0.0, y = 0.0;
      if (acdbDisToF(saisie, 2, &distance) == RTNORM && acdbDisToF(virgule + 1, 2, &altitude) == RTNORM &&
          profil.profilVersDessin(distance, altitude, &x, &y)) {
        tracerVers(x, y);
      }
      continue;
    }
    acedInitGet(72, "P");
    ads_point pt;
    // The previous point is passed as the base point, which shows a rubber-band line from it.
    const int rc = acedGetPoint(avecPrecedent ? precedent : nullptr, "\nPosition [Profil]:", pt);
    // The keyword P switches back to typed distance and altitude; any other result than a point or
    // that keyword ends the command.
    if (rc == RTKWORD) {
      graphique = false;
    } else if (rc == RTNORM) {
      tracerVers(pt[0], pt[1]);
    } else {
      return RTNORM;
    }
  }
}

int pl_analyse() {
  const resbuf* arg = argumentPlong(0);
  if (!estType(arg, RTSTR) || arg->resval.rstring == nullptr) return RTNORM;
  // An empty list of words returns nil rather than an empty list.
  const std::vector<std::string> mots = motsAnalyse(arg->resval.rstring);
  if (mots.empty()) return RTNORM;
  chaineResbuf liste;
  for (const std::string& m : mots) liste.texte(RTSTR, m.c_str());
  acedRetList(liste.tete());
  return RTNORM;
}

namespace {
// pl_strequal and pl_strdiff: T when the strings are equal (or different) ignoring case.
int comparerChaines(bool egalite) {
  const resbuf* a = argumentPlong(0);
  const resbuf* b = argumentPlong(1);
  // Arguments of different kinds give nil silently, while two non-string arguments of the same
  // kind give a message as well.
  if (a == nullptr || b == nullptr || a->restype != b->restype) return RTNORM;
  if (a->restype != RTSTR) {
    acutPrintf("\nAppel de la mauvaise fonction pour effectuer la comparaison");
    return RTNORM;
  }
  // A null string is compared as "".
  const bool egales = _stricmp(a->resval.rstring != nullptr ? a->resval.rstring : "",
                               b->resval.rstring != nullptr ? b->resval.rstring : "") == 0;
  // Either way of failing the test sets no result, so LISP receives nil.
  if (egales == egalite) acedRetT();
  return RTNORM;
}
}  // namespace

int pl_strequal() { return comparerChaines(true); }
int pl_strdiff() { return comparerChaines(false); }
