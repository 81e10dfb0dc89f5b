// The positioned clothoid: local evaluation, conversions, the local frame, world queries,
// placements and the construction from the end points, the tangent vertex and the radii.
#include "clothoide.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Geometrie.h"
#include "gisement.h"
#include "ge/gelinear2d.h"
#include "integralesFresnel.h"

namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;
// This scales the Fresnel argument; it is computed at start-up because std::sqrt is not constexpr.
const double kRacinePi = std::sqrt(std::numbers::pi);

bool fini(double v) { return std::isfinite(v); }
bool fini(const AcGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

int pointClothoideLocal(double s, double A, double& x, double& y) {
  // A = 0 describes no clothoid. The 0 result lets evaluerDansLeMonde report the failure.
  if (A == 0.0) {
    x = y = 0.0;
    return 0;
  }
  // With A = 100 and s = 0 the argument is 0 and the point is the inflection point (0, 0).
  const double echelle = A * kRacinePi;
  double S = 0.0, C = 0.0;
  integralesFresnel(s / echelle, S, C);
  x = echelle * C;
  y = echelle * S;
  return 1;
}

// Squaring s makes the angle the same for s and -s, whatever the sign of A.
double angleTangenteClothoide(double s, double A) { return A == 0.0 ? 0.0 : s * s / (2.0 * A * A); }

double virageClothoide(double bas, double haut, double A) {
  // s |s| keeps the sign of each side. With bas = -10, haut = 10 and A = 10 this gives |100 + 100|
  // / 200 = 1, both halves of the turn.
  return A == 0.0 ? 0.0 : std::fabs(haut * std::fabs(haut) - bas * std::fabs(bas)) / (2.0 * A * A);
}

double abscisseDeRayonClothoide(double A, double rayon) {
  // Written so that a NaN radius fails the test and gives 0, the straight end.
  return rayon > kToleranceClothoide ? A * A / rayon : 0.0;
}

int centreCourbureLocal(double s, double A, double& x, double& y) {
  if (pointClothoideLocal(s, A, x, y) == 0) return 0;
  // At the inflection the radius is infinite, so the point itself stands for the centre.
  if (std::fabs(s) <= kToleranceClothoide) return 1;
  // The centre lies on the left normal at the distance R = A^2 / s (on the right for s < 0,
  // where R is negative).
  const double rayon = A * A / s;
  const double theta = angleTangenteClothoide(s, A);
  x -= rayon * std::sin(theta);
  y += rayon * std::cos(theta);
  return 1;
}

// The matrices start invalid, so the first world query builds them.
clothoide::clothoide()
    : sDebut(0.0), sFin(200.0), A(200.0), origine(0.0, 0.0), orientation(0.0), miroir(0), matricesValides(0) {}

// s = 0 gives 0, read as an infinite radius.
double clothoide::rayonA(double s) const { return s == 0.0 ? 0.0 : A * A / s; }
double clothoide::abscisseDeRayon(double rayon) const { return abscisseDeRayonClothoide(A, rayon); }

double clothoide::angleTangenteLocal(double s) const {
  if (std::fabs(s) <= kToleranceClothoide || A == 0.0) return 0.0;
  return angleTangenteClothoide(s, A);
}

void clothoide::setAbscissesEtParametre(double s1, double s2, double parametre) {
  // Negative inputs are folded to their magnitude and the order is kept, so sDebut may exceed
  // sFin.
  sDebut = std::fabs(s1);
  sFin = std::fabs(s2);
  A = std::fabs(parametre);
  invaliderMatrices();
}

// The matrices are built only from origine, orientation and miroir, so changing the abscissas
// leaves them valid.
void clothoide::setAbscisses(double a, double b) {
  sDebut = a < b ? a : b;
  sFin = a < b ? b : a;
}

void clothoide::setRayons(double R1, double R2) {
  sDebut = abscisseDeRayon(R1);
  sFin = abscisseDeRayon(R2);
  if (sDebut > sFin) std::swap(sDebut, sFin);
  invaliderMatrices();
}

void clothoide::setParametre(double parametre) {
  A = parametre;
  invaliderMatrices();
}

void clothoide::setOrigine(double x, double y) {
  origine.set(x, y);
  invaliderMatrices();
}

void clothoide::setOrientation(double angle) {
  orientation = angle;
  invaliderMatrices();
}

void clothoide::setMiroir(int flag) {
  miroir = flag != 0 ? 1 : 0;
  invaliderMatrices();
}

void clothoide::deplacerOrigine(const AcGeVector2d& v) {
  origine += v;
  invaliderMatrices();
}

void clothoide::actualiserMatrices() const {
  // Every setter of origine, orientation or miroir must call invaliderMatrices; otherwise queries
  // use the old placement.
  if (matricesValides) return;
  // u is the unit direction of the local x axis. v is u turned a quarter turn, and it is negated
  // under the mirror so that the local y axis is reversed.
  const AcGeVector2d u = AcGeVector2d(std::cos(orientation), std::sin(orientation)).normal();
  AcGeVector2d v = u.perpVector();
  if (miroir) v = -v;
  localVersMonde = AcGeMatrix2d::alignCoordSys(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis, AcGeVector2d::kYAxis,
                                               origine, u, v.normal());
  // The inverse is kept for mapping world points back to the local frame.
  mondeVersLocal = localVersMonde.inverse();
  matricesValides = 1;
}

int clothoide::evaluerDansLeMonde(int (*local)(double, double, double&, double&), double s, AcGePoint2d& P) const {
  double x = 0.0, y = 0.0;
  // On failure P is the world point (0, 0), not the piece's origin.
  if (local(s, A, x, y) == 0) {
    P.set(0.0, 0.0);
    return 0;
  }
  actualiserMatrices();
  P = localVersMonde * AcGePoint2d(x, y);
  return 1;
}

AcGePoint2d clothoide::versMonde(const AcGePoint2d& local) const {
  actualiserMatrices();
  return localVersMonde * local;
}

int clothoide::getPointA(double s, AcGePoint2d& P) const { return evaluerDansLeMonde(pointClothoideLocal, s, P); }

AcGePoint2d clothoide::getPointDebut() const {
  AcGePoint2d P;
  getPointA(sDebut, P);
  return P;
}

AcGePoint2d clothoide::getPointFin() const {
  AcGePoint2d P;
  getPointA(sFin, P);
  return P;
}

int clothoide::getCentreCourbure(double s, AcGePoint2d& P) const {
  return evaluerDansLeMonde(centreCourbureLocal, s, P);
}

int clothoide::getTangente(double s, AcGeVector2d& T) const {
  actualiserMatrices();
  const double theta = A == 0.0 ? 0.0 : angleTangenteClothoide(s, A);
  // The local tangent is carried by the matrix (a vector ignores the translation), so the mirror
  // flips its y part. When A = 0, T is still set, to the world image of the local x axis.
  T = AcGeVector2d(std::cos(theta), std::sin(theta)).transformBy(localVersMonde).normal();
  return A == 0.0 ? 0 : 1;
}

int clothoide::getSommetTangentes(AcGePoint2d& V) const {
  AcGePoint2d debut, fin;
  AcGeVector2d tDebut, tFin;
  // Both end points must evaluate before the tangents are used. Parallel tangents make the host
  // intersection fail and the result 0.
  if (!getPointA(sDebut, debut) || !getPointA(sFin, fin)) return 0;
  getTangente(sDebut, tDebut);
  getTangente(sFin, tFin);
  return AcGeLine2d(debut, tDebut).intersectWith(AcGeLine2d(fin, tFin), V) ? 1 : 0;
}

int clothoide::placer(bool valide, const AcGePoint2d& nouvelleOrigine, double nouvelleOrientation,
                      const char* erreur, messagesCalcul& messages) {
  // On failure nothing is changed and the caller's error text goes to `messages`.
  if (!valide) {
    messages.message(erreur);
    return 0;
  }
  origine = nouvelleOrigine;
  orientation = nouvelleOrientation;
  invaliderMatrices();
  return 1;
}

int clothoide::alignerSur(const AcGePoint2d& P1, const AcGePoint2d& P2, const AcGePoint2d& P3,
                          const AcGePoint2d& P4, messagesCalcul& messages) {
  // delta is the counter-clockwise angle from P1->P3 to P2->P4. Translating by P2 - P1 and then
  // rotating about P2 by delta brings P1 onto P2.
  const double delta = ecartAntihoraire(atan2Positive(P3.y - P1.y, P3.x - P1.x), atan2Positive(P4.y - P2.y, P4.x - P2.x));
  AcGePoint2d nouvelleOrigine = origine + (P2 - P1);
  nouvelleOrigine.rotateBy(delta, P2);
  const double nouvelleOrientation = reduireTour(orientation + delta);
  return placer(fini(nouvelleOrigine) && fini(nouvelleOrientation), nouvelleOrigine, nouvelleOrientation,
                "\nErreur CL1 !!!", messages);
}

int clothoide::placerEnAbscisse(double s, const AcGePoint2d& P, double angle, messagesCalcul& messages) {
  double qx = 0.0, qy = 0.0;
  const bool evalue = pointClothoideLocal(s, A, qx, qy) != 0;
  // The world tangent at s makes the angle orientation + theta, or orientation - theta once
  // the local y axis is reversed.
  const double theta = evalue ? angleTangenteClothoide(s, A) : 0.0;
  // The mirror flips the local y before the rotation, matching the world formula of the header.
  if (miroir) qy = -qy;
  // Unmirrored, with angle = 0.5 and theta = 0.2, the orientation is 0.3, so the rotated local
  // tangent points along 0.5.
  const double nouvelleOrientation = reduireTour(miroir ? angle + theta : angle - theta);
  // The origin is chosen so that the rotated local point lands on P.
  const AcGePoint2d nouvelleOrigine = P - AcGeVector2d(qx, qy).rotateBy(nouvelleOrientation);
  return placer(evalue && fini(nouvelleOrigine) && fini(nouvelleOrientation), nouvelleOrigine,
                nouvelleOrientation, "\nErreur CL2 !!!", messages);
}

etatConstruction clothoide::construireSelonTangentes(double R1, double R2, const AcGePoint2d& Pa,
                                                     const AcGePoint2d& Pb, const AcGePoint2d& V,
                                                     messagesCalcul& messages) {
  // The negated tests treat a NaN radius as a straight end.
  if (!(R1 > kToleranceClothoide) && !(R2 > kToleranceClothoide)) return etatConstruction::deuxRayonsInfinis;
  const double alpha1 = atan2Positive(V.y - Pa.y, V.x - Pa.x);
  const double alpha2 = atan2Positive(Pb.y - V.y, Pb.x - V.x);
  // The angle from alpha1 to alpha2 is folded to at most pi: 300 degrees becomes 60.
  double deviation = ecartAntihoraire(alpha2, alpha1);
  if (deviation > std::numbers::pi) deviation = kDeuxPi - deviation;
  // Collinear points give no turn: a deflection of 0 (V on the chord) or of pi (V beyond an
  // end, the tangents running back), and neither makes a clothoid.
  const double tour = orientationPoints(&Pa.x, &V.x, &Pb.x);
  if (tour == 0.0) return etatConstruction::sansDeviation;
  return construireSelonDeviation(R1, R2, Pa, Pb, deviation, /*gauche=*/tour < 0.0, messages);
}

etatConstruction clothoide::construireSelonDeviation(double R1, double R2, const AcGePoint2d& Pa,
                                                     const AcGePoint2d& Pb, double deviation, bool gauche,
                                                     messagesCalcul& messages) {
  const bool debutCourbe = R1 > kToleranceClothoide;
  const bool finCourbe = R2 > kToleranceClothoide;
  if (!debutCourbe && !finCourbe) return etatConstruction::deuxRayonsInfinis;
  // A NaN deviation fails the first test.
  if (!(deviation > 0.0) || !fini(deviation)) return etatConstruction::sansDeviation;
  // The abscissa at a radius R is A^2 / R and the deflection between abscissas s1 and s2 is
  // (s2^2 - s1^2) / (2 A^2); both radii given, these fix A and the two abscissas.
  double s1 = 0.0, s2 = 0.0, parametre = 0.0;
  if (debutCourbe && finCourbe) {
    // The test is relative to the larger radius. Equal radii would make d zero in the divisions
    // below.
    if (std::fabs(R1 - R2) <= kToleranceClothoide * std::max(R1, R2)) return etatConstruction::rayonsEgaux;
    const double d = R1 * R1 - R2 * R2;
    // With R1 = 100, R2 = 50 and deviation 0.3: d = 7500, s1 = 20, s2 = 40, A^2 = 2000. Check: A^2
    // / R1 = 20, A^2 / R2 = 40, and (1600 - 400) / 4000 = 0.3.
    s1 = std::fabs(2.0 * deviation * R1 * R2 * R2 / d);
    s2 = std::fabs(2.0 * deviation * R1 * R1 * R2 / d);
    parametre = std::sqrt((s1 * R1 + s2 * R2) / 2.0);
  } else {
    // From the inflection point (abscissa 0) at the straight end to the curved one.
    const double rayon = debutCourbe ? R1 : R2;
    // With one radius, A^2 = 2 R^2 deviation. With R = 100 and deviation 0.5: A = 100 and the
    // abscissa is 100 = A^2 / R.
    parametre = std::sqrt(2.0 * deviation) * rayon;
    (debutCourbe ? s1 : s2) = 2.0 * rayon * deviation;
  }
  // Overflow or NaN from extreme radii or a huge deviation ends the construction here, before the
  // piece is changed.
  if (!fini(s1) || !fini(s2) || !fini(parametre) || !(parametre > 0.0)) {
    return debutCourbe && finCourbe ? etatConstruction::rayonsEgaux : etatConstruction::sansDeviation;
  }
  // A snapshot is taken because the parameters and the mirror change before alignerSur can still
  // fail.
  const clothoide avant = *this;
  setAbscissesEtParametre(s1, s2, parametre);
  // Unmirrored, the clothoid turns left as the abscissa grows. The abscissa grows from Pa to
  // Pb when the curvature does (straight start, or R1 > R2); running the other way the piece
  // turns right.
  const bool croissante = !debutCourbe || (finCourbe && R1 > R2);
  setMiroir(croissante ? !gauche : gauche);
  AcGePoint2d Q1, Q2;
  // Q1 and Q2 are the ends of the unaligned piece; a zero radius maps to abscissa 0, the
  // inflection point. alignerSur moves Q1 onto Pa and turns Q1->Q2 along Pa->Pb.
  getPointA(abscisseDeRayon(R1), Q1);
  getPointA(abscisseDeRayon(R2), Q2);
  if (alignerSur(Q1, Pa, Q2, Pb, messages) == 0) {
    *this = avant;
    return etatConstruction::placementImpossible;
  }
  return etatConstruction::construite;
}
