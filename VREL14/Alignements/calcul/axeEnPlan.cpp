// The horizontal alignment: stations, points and directions along it, nearest points, the
// joining of elements at its ends and its reversal, and the order of points by x then y.
#include "axeEnPlan.h"

#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "gisement.h"
#include "tolerancesAlignements.h"

namespace {

// An end of a joined element must lie closer than this to the alignment's start or end point for
// raccorder to place it there.
constexpr double kToleranceJonction = tolJonctionAxePlan();
// Coordinates closer than this are equal in comparerPointsXY.
constexpr double kToleranceOrdre = 1e-8;
// An element passing this close to another runs over it; two directions this close to
// opposite turn straight back.
constexpr double kToleranceChevauchement = 1e-3;

// Whether a point at a quarter, half or three quarters of `e` lies on `autre`, away from its
// ends (where elements that only meet touch).
bool pointsSur(const elementAxePlan& e, const elementAxePlan& autre) {
  const double L = e.longueur();
  AcGePoint2d A, B;
  autre.getPointDebut(A);
  autre.getPointFin(B);
  for (const double f : {0.25, 0.5, 0.75}) {
    AcGePoint3d P;
    e.pointEtAngleA(f * L, P);
    const AcGePoint2d Q(P.x, P.y);
    if (Q.distanceTo(A) < kToleranceChevauchement || Q.distanceTo(B) < kToleranceChevauchement) continue;
    AcGePoint2d pied;
    // The sample lies on `autre` when a perpendicular foot on it is found and that foot is within
    // 1e-3 of the sample.
    if (autre.piedPerpendiculaire(Q, pied) && Q.distanceTo(pied) < kToleranceChevauchement) return true;
  }
  return false;
}

// Whether the direction `apres` turns straight back from `avant`.
bool demiTour(double avant, double apres) {
  return std::fabs(reduireDemiTour(apres - avant, 2.0 * std::numbers::pi)) >
         std::numbers::pi - kToleranceChevauchement;
}

// The direction halfway between two directions: that of the sum of their unit vectors (the
// mean of the angles as numbers would point the other way across east). Opposite directions
// have no mean: the second one is kept.
double directionMoyenne(double avant, double apres) {
  // Example: avant 6.109 (350°) and apres 0.1745 (10°) give x = 1.9696 and y = 0, so the result is
  // 0 (east), not the numeric mean near pi (west).
  const double x = std::cos(avant) + std::cos(apres);
  const double y = std::sin(avant) + std::sin(apres);
  if (std::hypot(x, y) < 1e-12) return apres;
  return atan2Positive(y, x);
}

}  // namespace

void axeEnPlan::vider() { elements.RemoveAll(); }

elementAxePlan* axeEnPlan::getElement(int i) {
  return i >= 0 && i < nbElements() ? &elements.ElementAt(i) : nullptr;
}

const elementAxePlan* axeEnPlan::getElement(int i) const {
  return i >= 0 && i < nbElements() ? &elements.GetAt(i) : nullptr;
}

double axeEnPlan::longueur() const {
  double total = 0.0;
  for (const elementAxePlan& e : elements) total += e.longueur();
  return total;
}

// There are n + 1 vertices, indexed 0 to n. With n = 3, i = 2 gives the end of element 1 and i = 3
// gives the end of element 2. A single element is handled apart because i = 0 would otherwise read
// elements[-1].
int axeEnPlan::getSommet(int i, AcGePoint2d& P) const {
  const int n = nbElements();
  if (n == 0 || i < 0 || i > n) return 0;
  if (n == 1) {
    P = i == 0 ? elements[0].getPoint2dDebut() : elements[0].getPoint2dFin();
    return 1;
  }
  P = i < n - 1 ? elements[i].getPoint2dDebut() : elements[i - 1].getPoint2dFin();
  return 1;
}

// The chainage is the sum of the lengths of the elements before the first one P projects onto,
// plus the distance along that element. With lengths 100 and 50 and P at 20 along the second
// element, pk is 120. Without a projection, pk becomes 0 and the result is 0.
int axeEnPlan::calculerPk(const AcGePoint2d& P, double& pk) const {
  double cumul = 0.0;
  for (const elementAxePlan& e : elements) {
    double d = 0.0;
    if (e.projeter(P, d)) {
      pk = cumul + d;
      return 1;
    }
    cumul += e.longueur();
  }
  pk = 0.0;
  return 0;
}

// pk is reduced element by element and taken by the first element it does not exceed by more than
// tolAxePlan(). With lengths 100 and 50, pk 130 gives 30 along the second element. A negative or
// NaN pk gives 0.
int axeEnPlan::pointAPk(double pk, AcGePoint3d& P) const {
  if (!(pk >= 0.0)) return 0;
  for (const elementAxePlan& e : elements) {
    const double L = e.longueur();
    if (L + tolAxePlan() >= pk) {
      e.pointEtAngleA(pk, P);
      return 1;
    }
    pk -= L;
  }
  return 0;
}

int axeEnPlan::pointEtAngleAPk(double pk, AcGePoint3d& P, double& direction) const {
  const int n = nbElements();
  if (n == 0 || !(pk >= 0.0)) return 0;
  int i = 0;
  double L = elements[0].longueur();
  // This loop ends either on the element holding pk, with pk reduced to a distance along it, or
  // past the last element (i == n).
  while (pk > L) {
    pk -= L;
    if (++i == n) break;
    L = elements[i].longueur();
  }
  if (i == n) {
    // Past the end, only a remainder within tolAxePlan() is accepted; it is taken as the last
    // element's end point.
    if (!(std::fabs(pk) < tolAxePlan())) return 0;
    const elementAxePlan& dernier = elements[n - 1];
    direction = dernier.pointEtAngleA(dernier.longueur(), P);
    return 1;
  }
  // At a joint, from either side: the point where the next element starts.
  int suivant = -1;
  // A remainder near 0 means pk slightly overshot the previous element. A remainder near L means
  // pk lies just before the next one. Either way the station sits on the joint.
  if (std::fabs(pk) < tolAxePlan() && i > 0) {
    suivant = i;
  } else if (i < n - 1 && pk >= L - tolAxePlan()) {
    suivant = i + 1;
  }
  if (suivant < 0) {
    direction = elements[i].pointEtAngleA(pk, P);
    return 1;
  }
  const elementAxePlan& avant = elements[suivant - 1];
  const elementAxePlan& apres = elements[suivant];
  AcGePoint3d ignore;
  const double directionAvant = avant.pointEtAngleA(avant.longueur(), ignore);
  const double directionApres = apres.pointEtAngleA(0.0, P);
  AcGePoint2d debut;
  apres.getPointDebut(debut);
  // The point is replaced by the next element's start with z set to 0. At a joint from heading 0
  // into heading pi/2, the direction is pi/4.
  P.set(debut.x, debut.y, 0.0);
  direction = directionMoyenne(directionAvant, directionApres);
  return 1;
}

// This keeps the nearest perpendicular foot among all elements that have one; on equal distances
// the first is kept. When no element has a foot, the result is 0 and `pied` is left untouched.
int axeEnPlan::pointLePlusProche(const AcGePoint2d& P, AcGePoint3d& pied) const {
  int trouve = 0;
  double meilleure = 0.0;
  for (const elementAxePlan& e : elements) {
    AcGePoint2d F;
    if (!e.piedPerpendiculaire(P, F)) continue;
    const double d = P.distanceTo(F);
    if (trouve && !(d < meilleure)) continue;
    trouve = 1;
    meilleure = d;
    pied.set(F.x, F.y, 0.0);
  }
  return trouve;
}

// This is true when element i turns straight back at its joint with its neighbour on either side,
// or when it and any other element carry a sample point of one lying on the other. The test runs
// both ways, so a short element lying over a long one is caught too.
bool axeEnPlan::elementChevauche(int i) const {
  const int n = nbElements();
  if (i < 0 || i >= n) return false;
  const elementAxePlan& e = elements[i];
  AcGePoint3d ignore;
  if (i > 0) {
    const elementAxePlan& avant = elements[i - 1];
    if (demiTour(avant.pointEtAngleA(avant.longueur(), ignore), e.pointEtAngleA(0.0, ignore))) return true;
  }
  if (i < n - 1 && demiTour(e.pointEtAngleA(e.longueur(), ignore), elements[i + 1].pointEtAngleA(0.0, ignore)))
    return true;
  for (int j = 0; j < n; ++j) {
    if (j != i && (pointsSur(e, elements[j]) || pointsSur(elements[j], e))) return true;
  }
  return false;
}

int axeEnPlan::indiceElementSousPoint(const AcGePoint2d& P) const {
  for (int i = 0; i < nbElements(); ++i) {
    double d = 0.0;
    if (elements[i].projeter(P, d)) return i;
  }
  return -1;
}

// The alignment counts as closed when the squared distance from the first start to the last end is
// below tolAxePlan().
bool axeEnPlan::estFerme() const {
  const int n = nbElements();
  if (n == 0) return false;
  const AcGePoint2d F = elements[0].getPoint2dDebut(), G = elements[n - 1].getPoint2dFin();
  const double dx = F.x - G.x, dy = F.y - G.y;
  return dx * dx + dy * dy < tolAxePlan();
}

int axeEnPlan::raccorderElement(const elementAxePlan& element) {
  return raccorder(element, extremite::toutes, nullptr);
}

int axeEnPlan::raccorder(const elementAxePlan& element, extremite preferee, extremite* ou) {
  // An element shorter than tolAxePlan(), or of NaN length, is refused.
  if (!(element.longueur() >= tolAxePlan())) return 0;
  if (nbElements() == 0) {
    elements.Add(element);
    if (ou != nullptr) *ou = extremite::fin;
    return 1;
  }
  AcGePoint2d A, B, F, G;
  element.getPointDebut(A);
  element.getPointFin(B);
  elements[0].getPointDebut(F);
  elements[nbElements() - 1].getPointFin(G);
  const bool avantPossible = B.distanceTo(F) < kToleranceJonction || A.distanceTo(F) < kToleranceJonction;
  const bool apresPossible = A.distanceTo(G) < kToleranceJonction || B.distanceTo(G) < kToleranceJonction;
  // The front wins whenever it is possible, unless the caller prefers the end and the end is
  // possible too. So with extremite::toutes, an element touching both ends goes in front.
  const bool avant = avantPossible && !(preferee == extremite::fin && apresPossible);
  if (avant) {
    elementAxePlan copie = element;
    // The element is reversed when only its start touches: its end must meet the alignment's
    // start. Likewise, on appending, its start must meet the alignment's end.
    if (!(B.distanceTo(F) < kToleranceJonction)) copie.inverser();
    elements.InsertAt(0, copie);
    if (ou != nullptr) *ou = extremite::debut;
    return 1;
  }
  if (!apresPossible) return 0;
  elementAxePlan copie = element;
  if (!(A.distanceTo(G) < kToleranceJonction)) copie.inverser();
  elements.Add(copie);
  if (ou != nullptr) *ou = extremite::fin;
  return 1;
}

void axeEnPlan::supprimerElement(int i) {
  if (i >= 0 && i < nbElements()) elements.RemoveAt(i);
}

int axeEnPlan::ajouterElement(double xa, double ya, double xb, double yb, double bulge) {
  elementAxePlan e;
  e.definirArc(AcGePoint2d(xa, ya), AcGePoint2d(xb, yb), bulge);
  return raccorderElement(e);
}

// The elements are reversed in order, then each one is reversed itself, so the chain runs from the
// old end to the old start.
void axeEnPlan::inverser() {
  const int n = nbElements();
  for (int i = 0; i < n / 2; ++i) std::swap(elements[i], elements[n - 1 - i]);
  for (elementAxePlan& e : elements) e.inverser();
}

// Points are ordered by x, then by y, with coordinates within 1e-8 counted as equal. For example,
// (1, 5) against (1 + 1e-9, 2) has equal x, so the y values decide and the result is 1.
int comparerPointsXY(const AcGePoint2d& a, const AcGePoint2d& b) {
  if (std::fabs(a.x - b.x) >= kToleranceOrdre) return a.x < b.x ? -1 : 1;
  if (std::fabs(a.y - b.y) < kToleranceOrdre) return 0;
  return a.y < b.y ? -1 : 1;
}
