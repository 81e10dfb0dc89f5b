// The rectangle by three points and its command.
#include "jigRectangle.h"

#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "db/dbpl.h"
#include "ed/output.h"

namespace {

// A side shorter than this makes a flat rectangle, and a rotation point this close to the origin
// gives no direction.
constexpr double kCoteMinimal = 1e-8;
// Samples this close to the previous one, in the same step, change nothing.
constexpr double kMemeEchantillon = 1e-6;
// Length below which the first side does not exist yet (the third point then gives the direction).
constexpr double kSansPremierCote = 1e-12;
// Far points on the two axes of the rectangle, for the distances of a diagonal corner.
constexpr double kLongueurAxe = 1000.0;

double distance2d(const AcGePoint2d& a, double x, double y) { return distanceXY(x, y, a.x, a.y); }

}  // namespace

CJigRectangle::CJigRectangle() : polyligne_(new AcDbPolyline()), dernierPoint_(-1e36, -1e36, -1e36) {
  const AcGePoint2d carre[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (unsigned k = 0; k < 4; ++k) polyligne_->addVertexAt(k, carre[k]);
  polyligne_->setClosed(true);
}

CJigRectangle::~CJigRectangle() { delete polyligne_; }

void CJigRectangle::placerSommets() {
  const AcGeVector2d d(std::cos(angle_), std::sin(angle_));
  const AcGeVector2d n(-d.y, d.x);
  const AcGePoint2d a = origine_;
  const AcGePoint2d b = a + longueur_ * d;
  const AcGePoint2d c = b + largeur_ * n;
  const AcGePoint2d e = c - longueur_ * d;
  polyligne_->setPointAt(0, a);
  polyligne_->setPointAt(1, b);
  polyligne_->setPointAt(2, c);
  polyligne_->setPointAt(3, e);
}

bool CJigRectangle::plat() const {
  // The third point gives the second side, and in diagonal mode the first one too; a first side
  // of no length picked on purpose at the rotation is drawn as a rectangle of no width.
  return std::fabs(largeur_) < kCoteMinimal || (etat_ == kDiagonale && std::fabs(longueur_) < kCoteMinimal);
}

bool CJigRectangle::executer() {
  for (;;) {
    // The sides before this step: a refused third point gives them back, so that a diagonal
    // point on an axis (which flattens the first side) does not cost the side that was given.
    const double angle = angle_, longueur = longueur_, largeur = largeur_;
    const DragStatus statut = etape();
    if (statut == kCancel || statut == kNull) return false;
    if (statut != kNormal || (etat_ != kCoteOppose && etat_ != kDiagonale)) continue;
    if (plat()) {
      angle_ = angle;
      longueur_ = longueur;
      largeur_ = largeur;
      placerSommets();
      acutPrintf(etat_ == kDiagonale
                     ? "\nRectangle plat refusé : indiquez un coin opposé hors des axes du premier côté."
                     : "\nRectangle plat refusé : indiquez un point hors de la ligne du premier côté.");
      continue;
    }
    if (append().isNull()) return false;
    polyligne_ = nullptr;  // the drawing's now
    return true;
  }
}

AcEdJig::DragStatus CJigRectangle::etape() {
  AcGePoint3d point;
  switch (etat_) {
    case kOrigine: {
      setDispPrompt("\nOrigine:");
      setKeywordList("");
      setUserInputControls(kNullResponseAccepted);
      const DragStatus statut = acquirePoint(point);
      if (statut != kNormal) return statut;
      origine_.set(point.x, point.y);
      placerSommets();
      etat_ = kRotation;
      return statut;
    }
    case kRotation: {
      setDispPrompt("\nRotation ");
      setKeywordList("");
      setUserInputControls(kNullResponseAccepted);
      const DragStatus statut = acquirePoint(point, AcGePoint3d(origine_.x, origine_.y, 0.0));
      if (statut != kNormal) return statut;
      // On the origin the first side has no length: the third point then gives the direction
      // of the second side (atan2 of nothing is 0 until then).
      angle_ = std::atan2(point.y - origine_.y, point.x - origine_.x);
      longueur_ = distance2d(origine_, point.x, point.y);
      etat_ = kCoteOppose;
      placerSommets();
      return kOther;
    }
    default: {
      const bool diagonale = etat_ == kDiagonale;
      dernierPoint_.set(-1e36, -1e36, -1e36);
      dernierEtat_ = -1;
      setDispPrompt(diagonale ? "\nOrigine Rotation Cote <Point sur le côté opposé>"
                              : "\nOrigine Rotation Diagonale <Point sur le côté opposé>");
      const DragStatus statut = drag();
      if (statut == kNormal) placerSommets();
      if (statut == kKW1) etat_ = kOrigine;
      if (statut == kKW2) etat_ = kRotation;
      if (statut == kKW3) etat_ = diagonale ? kCoteOppose : kDiagonale;
      return statut;
    }
  }
}

AcEdJig::DragStatus CJigRectangle::sampler() {
  if (etat_ != kCoteOppose && etat_ != kDiagonale) return kNull;
  setUserInputControls(static_cast<UserInputControls>(kNoZeroResponseAccepted | kNoNegativeResponseAccepted |
                                                      kNullResponseAccepted));
  setKeywordList(etat_ == kCoteOppose ? "Origine Rotation Diagonale" : "Origine Rotation Cote");
  AcGePoint3d p;
  const DragStatus statut = acquirePoint(p);
  if (statut != kNormal) return statut;
  if (etat_ == dernierEtat_ && p.distanceTo(dernierPoint_) < kMemeEchantillon) return kNoChange;
  dernierPoint_ = p;
  dernierEtat_ = etat_;

  const double o[3] = {origine_.x, origine_.y, 0.0};
  const double q[3] = {p.x, p.y, 0.0};
  const AcGeVector2d d(std::cos(angle_), std::sin(angle_));
  if (etat_ == kCoteOppose) {
    if (std::fabs(longueur_) < kSansPremierCote) {
      // No first side yet: the third point gives the direction of the second.
      largeur_ = distance2d(origine_, p.x, p.y);
      angle_ = std::atan2(p.y - origine_.y, p.x - origine_.x) - std::numbers::pi / 2;
    } else {
      const double fin[3] = {o[0] + longueur_ * d.x, o[1] + longueur_ * d.y, 0.0};
      largeur_ = std::sqrt(distance2PointLineParam(q, o, fin, nullptr));
      // On the right of the first side (taken in its direction of travel) the width is negative.
      if (orientationPoints(o, fin, q) * longueur_ > 0) largeur_ = -largeur_;
    }
  } else {
    const double u[3] = {o[0] + kLongueurAxe * d.x, o[1] + kLongueurAxe * d.y, 0.0};
    const double w[3] = {o[0] - kLongueurAxe * d.y, o[1] + kLongueurAxe * d.x, 0.0};
    if (distance2d(origine_, p.x, p.y) < kCoteMinimal) {
      longueur_ = 0.0;
      largeur_ = 0.0;
    } else {
      longueur_ = std::sqrt(distance2PointLineParam(q, o, w, nullptr));
      if (orientationPoints(o, w, q) < 0) longueur_ = -longueur_;
      largeur_ = std::sqrt(distance2PointLineParam(q, o, u, nullptr));
      if (orientationPoints(o, u, q) > 0) largeur_ = -largeur_;
    }
  }
  placerSommets();
  return statut;
}

bool CJigRectangle::update() {
  placerSommets();
  return true;
}

AcDbEntity* CJigRectangle::entity() const { return polyligne_; }

void commandeRect3pt() {
  CJigRectangle rectangle;
  rectangle.executer();
}
