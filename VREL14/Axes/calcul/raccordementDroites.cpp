// The clothoid-arc-clothoid bend between two lines: its geometry, the dialog's recomputation
// and the checks of typed values.
#include "raccordementDroites.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "Geometrie.h"

namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;
// Below this an arc angle or length is none: the clothoids meet on the circle.
constexpr double kArcNul = 1e-8;

bool positifFini(double x) { return std::isfinite(x) && x > 0.0; }

// The crossing of the lines (p, direction u) and (q, direction v); false when parallel.
bool croisement(const AcGePoint2d& p, const AcGeVector2d& u, const AcGePoint2d& q, const AcGeVector2d& v,
                AcGePoint2d& x) {
  const double det = u.x * v.y - u.y * v.x;
  if (std::fabs(det) <= 1e-12 * u.length() * v.length()) return false;
  const AcGeVector2d w = q - p;
  const double t = (w.x * v.y - w.y * v.x) / det;
  x = p + u * t;
  return std::isfinite(x.x) && std::isfinite(x.y);
}

// The clothoid leaving `depart` along `u` on a line that goes on to `sommet` and then towards
// `suite`; it turns towards `suite`.
bool clothoideSurDroite(const AcGePoint2d& depart, const AcGePoint2d& sommet, const AcGePoint2d& suite, double L,
                        double A, clothoide& K) {
  const AcGeVector2d u = (sommet - depart).normal();
  const double p1[2] = {depart.x, depart.y}, p2[2] = {sommet.x, sommet.y}, p3[2] = {suite.x, suite.y};
  K.setOrientation(atan2Positive(u.y, u.x));
  K.setMiroir(orientationPoints(p1, p2, p3) > 0.0 ? 1 : 0);
  K.setOrigine(depart.x, depart.y);
  K.setAbscissesEtParametre(0.0, L, A);
  return true;
}

double longueurDeA(double A, double R) { return A * A / R; }
double aDeLongueur(double L, double R) { return std::sqrt(L * R); }

// Completes one clothoid from the value its mode gives.
void completerClothoide(int mode, double R, double& A, double& L, double& ouverture) {
  switch (mode) {
    case parParametre:
      L = longueurDeA(A, R);
      ouverture = L / (2.0 * R);
      break;
    case parLongueur:
      ouverture = L / (2.0 * R);
      A = aDeLongueur(L, R);
      break;
    default:
      L = 2.0 * R * ouverture;
      A = aDeLongueur(L, R);
      break;
  }
}

std::string formater(const char* format, double x) {
  char tampon[96];
  std::snprintf(tampon, sizeof tampon, format, x);
  return tampon;
}

}  // namespace

int calculerRaccordement(const droitesRaccordement& d, double A1, double A2, double L1, double L2, double R,
                         raccordementDroites& r) {
  if (!positifFini(A1) || !positifFini(A2) || !positifFini(L1) || !positifFini(L2) || !positifFini(R)) return 0;
  const AcGePoint2d P = d.debut1, I = d.fin1;
  // Line 2 normally runs from the crossing; when its far end is the crossing, the other end is.
  AcGePoint2d S = d.fin2;
  if (S.isEqualTo(I)) S = d.debut2;
  if (P.isEqualTo(I) || S.isEqualTo(I)) return 0;
  const AcGeVector2d u = (I - P).normal(), v = (I - S).normal();

  raccordementDroites n;
  clothoideSurDroite(P, I, S, L1, A1, n.K1);
  clothoideSurDroite(S, I, P, L2, A2, n.K2);
  AcGePoint2d B1, B2;
  if (!n.K1.getCentreCourbure(L1, B1) || !n.K2.getCentreCourbure(L2, B2)) return 0;
  // Each clothoid slides along its line until its end circle is centred on X.
  AcGePoint2d X;
  if (!croisement(B1, u, B2, v, X)) return 0;
  n.K1.deplacerOrigine(X - B1);
  n.K2.deplacerOrigine(X - B2);

  AcGePoint2d E1, E2;
  AcGeVector2d T1, T2;
  if (!n.K1.getPointA(L1, E1) || !n.K2.getPointA(L2, E2)) return 0;
  n.K1.getTangente(L1, T1);
  n.K2.getTangente(L2, T2);
  // T1 + T2 points from the centre to the middle of the arc to draw (the side of the corner).
  AcGeVector2d milieu = (T1 + T2) * 0.5;
  if (milieu.length() <= 1e-12) milieu = (E1 - X) + (E2 - X);
  const AcGePoint2d M = X + milieu.normal() * R;
  double a1 = atan2Positive(E1.y - X.y, E1.x - X.x);
  double a2 = atan2Positive(E2.y - X.y, E2.x - X.x);
  double balayage = a2 - a1;
  if (balayage < 0.0) balayage += kDeuxPi;
  const double m = a1 + balayage / 2.0;
  const AcGePoint2d milieuSens = X + AcGeVector2d(std::cos(m), std::sin(m)) * R;
  if (M.distanceTo(milieuSens) > R / 2.0) std::swap(a1, a2);
  if (!std::isfinite(a1) || !std::isfinite(a2)) return 0;
  n.centre = X;
  n.angleDebut = a1;
  n.angleFin = a2;
  r = n;
  return 1;
}

int couperDroitesAuSommet(const AcGePoint2d& a1, const AcGePoint2d& b1, const AcGePoint2d& a2,
                          const AcGePoint2d& b2, droitesRaccordement& d) {
  if (a1.isEqualTo(b1) || a2.isEqualTo(b2)) return 0;
  AcGePoint2d I;
  if (!croisement(a1, b1 - a1, a2, b2 - a2, I)) return 0;
  // Each line keeps its end farther from the crossing.
  d.debut1 = a1.distanceTo(I) > b1.distanceTo(I) ? a1 : b1;
  d.fin1 = I;
  d.debut2 = I;
  d.fin2 = b2.distanceTo(I) > a2.distanceTo(I) ? b2 : a2;
  return 1;
}

double angleEntreDroites(const droitesRaccordement& d) {
  const AcGeVector2d versP = d.debut1 - d.fin1, versS = d.fin2 - d.debut2;
  if (versP.length() == 0.0 || versS.length() == 0.0) return std::numbers::pi;
  return versP.angleTo(versS);
}

int recalculerRaccordement(const droitesRaccordement& d, valeursRaccordement& v, raccordementDroites* r,
                           std::string& erreur) {
  if (!positifFini(v.rayon)) {
    erreur = "Rayon incorrect: le raccordement n'est pas calculé";
    return 0;
  }
  valeursRaccordement n = v;
  const double R = n.rayon;
  completerClothoide(n.mode1, R, n.parametre1, n.longueur1, n.ouverture1);
  if (n.symetrique) {
    n.longueur2 = n.longueur1;
    n.ouverture2 = n.ouverture1;
    n.parametre2 = n.parametre1;
  } else {
    completerClothoide(n.mode2, R, n.parametre2, n.longueur2, n.ouverture2);
  }
  raccordementDroites calcul;
  if (!calculerRaccordement(d, n.parametre1, n.parametre2, n.longueur1, n.longueur2, R, calcul)) {
    erreur = "Raccordement impossible avec ces valeurs: les précédentes sont gardées";
    return 0;
  }
  n.angleArc = calcul.angleFin - calcul.angleDebut;
  while (n.angleArc < 0.0) n.angleArc += kDeuxPi;
  if (std::fabs(n.angleArc - kDeuxPi) < kArcNul) n.angleArc = 0.0;
  n.longueurArc = n.angleArc * R;
  if (n.longueurArc < kArcNul) n.longueurArc = 0.0;
  v = n;
  if (r != nullptr) *r = calcul;
  return 1;
}

double longueurArcMaximale(const valeursRaccordement& v) {
  const double R = v.rayon;
  const double plusCourte = std::min(v.longueur1, v.longueur2) / (2.0 * R);
  return std::min(R * (v.angleArc + 2.0 * plusCourte), kDeuxPi * R);
}

int appliquerLongueurArc(const droitesRaccordement& d, double longueurArc, valeursRaccordement& v,
                         std::string& erreur) {
  const double R = v.rayon;
  const double maximum = longueurArcMaximale(v);
  // A small tolerance lets the person type back the largest value as shown with 4 decimals.
  if (!(longueurArc >= 0.0) || longueurArc > maximum + 5e-5) {
    erreur = formater("Valeur Maximale:%.4f", maximum);
    return 0;
  }
  valeursRaccordement n = v;
  n.longueurArc = std::min(longueurArc, maximum);
  const double partage = (n.angleArc - n.longueurArc / R) / 2.0;
  n.ouverture1 = std::max(0.0, n.longueur1 / (2.0 * R) + partage);
  n.ouverture2 = std::max(0.0, n.longueur2 / (2.0 * R) + partage);
  const int mode1 = n.mode1, mode2 = n.mode2;
  n.mode1 = n.mode2 = parOuverture;
  if (!recalculerRaccordement(d, n, nullptr, erreur)) return 0;
  n.mode1 = mode1;
  n.mode2 = mode2;
  v = n;
  return 1;
}

bool ouverturesExcessives(const valeursRaccordement& v, double angleLignes) {
  return v.ouverture1 + v.ouverture2 > std::numbers::pi - angleLignes;
}

int validerValeur(const char* texte, int masque, double minimum, double maximum, double& valeur,
                  std::string& message) {
  message = "Erreur dans la saisie";
  if (texte == nullptr) return 0;
  char* fin = nullptr;
  errno = 0;
  const double x = std::strtod(texte, &fin);
  bool valide = ((masque & 1) && x == 0.0) || ((masque & 2) && x < 0.0) || ((masque & 4) && x > 0.0);
  if (x < minimum) {
    valide = false;
    message = formater("Valeur minimale :%.4f", minimum);
  } else if (x > maximum) {
    valide = false;
    message = formater("Valeur Maximale:%.4f", maximum);
  }
  // The whole text must be the number (spaces around it aside).
  while (fin != nullptr && (*fin == ' ' || *fin == '\t')) ++fin;
  const bool entier = fin != texte && fin != nullptr && *fin == '\0';
  if (!valide || !entier || !std::isfinite(x)) return 0;
  valeur = x;
  return 1;
}
