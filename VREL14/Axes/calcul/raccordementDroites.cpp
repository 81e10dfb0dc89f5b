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
#include "gisement.h"

namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;
// Below this an arc angle or length is none: the clothoids meet on the circle.
constexpr double kArcNul = 1e-8;

bool positifFini(double x) { return std::isfinite(x) && x > 0.0; }

// The crossing of the lines (p, direction u) and (q, direction v); false when parallel.
bool croisement(const AcGePoint2d& p, const AcGeVector2d& u, const AcGePoint2d& q, const AcGeVector2d& v,
                AcGePoint2d& x) {
  const double pp[2] = {p.x, p.y}, pu[2] = {u.x, u.y}, pq[2] = {q.x, q.y}, pv[2] = {v.x, v.y};
  const droitesCroisees k = croiserDirections(pp, pu, pq, pv);
  if (std::fabs(k.det) <= 1e-12 * u.length() * v.length()) return false;
  x = p + u * (k.numA / k.det);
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

double aDeLongueur(double L, double R) { return std::sqrt(L * R); }

// Completes one clothoid from the value its mode gives.
void completerClothoide(int mode, double R, double& A, double& L, double& ouverture) {
  switch (mode) {
    case kParParametre:
      L = abscisseDeRayonClothoide(A, R);
      ouverture = L / (2.0 * R);
      break;
    case kParLongueur:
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

// A bound as the person reads it: 4 decimals at most, no trailing zeros ("0", "314.1593"); a
// huge bound in exponent form.
std::string texteBorne(double x) {
  if (!(std::fabs(x) < 1e15)) return formater("%g", x);
  std::string t = formater("%.4f", x);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t == "-0" ? "0" : t;
}

// A bound below this is named in the messages; above, it is no practical limit.
constexpr double kBorneSansLimite = 1e30;

// What a mask and bounds accept, in words: "un nombre plus grand que 0", "un nombre de 0 à
// 314.1593" ...; the maximum named when it is a practical limit or `avecMaximum`.
std::string plageAcceptee(int masque, double minimum, double maximum, bool avecMaximum) {
  const bool maxi = avecMaximum || maximum < kBorneSansLimite;
  const bool zero = (masque & 1) != 0, negatifs = (masque & 2) != 0, positifs = (masque & 4) != 0;
  if (positifs && !negatifs && minimum <= 0.0) {
    if (!zero) return "un nombre plus grand que 0" + (maxi ? " et au plus " + texteBorne(maximum) : std::string());
    return maxi ? "un nombre de 0 à " + texteBorne(maximum) : std::string("un nombre positif ou nul");
  }
  return "un nombre de " + texteBorne(minimum) + " à " + texteBorne(maximum);
}

// The typed text without the blanks around it.
std::string sansBlancs(const char* texte) {
  std::string t = texte != nullptr ? texte : "";
  const size_t debut = t.find_first_not_of(" \t");
  if (debut == std::string::npos) return {};
  return t.substr(debut, t.find_last_not_of(" \t") - debut + 1);
}

// Tangent points are on their line within the tolerance with which elements of an alignment
// join: a bend that starts exactly where its line starts is the usual design.
constexpr double kTolTangence = 1e-4;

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
  const double balayage = ecartAntihoraire(a1, a2);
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
  n.angleArc = reduireTour(calcul.angleFin - calcul.angleDebut);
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
    erreur = formater("Valeur %.10g refusée : ", longueurArc) + plageAcceptee(5, 0.0, maximum, true) +
             " est attendu (une longueur d'arc plus grande ne laisserait pas d'ouverture à une clothoïde).";
    return 0;
  }
  valeursRaccordement n = v;
  n.longueurArc = std::min(longueurArc, maximum);
  const double partage = (n.angleArc - n.longueurArc / R) / 2.0;
  n.ouverture1 = std::max(0.0, n.longueur1 / (2.0 * R) + partage);
  n.ouverture2 = std::max(0.0, n.longueur2 / (2.0 * R) + partage);
  const int mode1 = n.mode1, mode2 = n.mode2;
  n.mode1 = n.mode2 = kParOuverture;
  if (!recalculerRaccordement(d, n, nullptr, erreur)) return 0;
  n.mode1 = mode1;
  n.mode2 = mode2;
  v = n;
  return 1;
}

bool ouverturesExcessives(const valeursRaccordement& v, double angleLignes) {
  // An arc length of 0 gives the clothoids the whole deflection, up to rounding.
  return v.ouverture1 + v.ouverture2 > std::numbers::pi - angleLignes + kArcNul;
}

int verifierRaccordement(const droitesRaccordement& d, const valeursRaccordement& v, std::string& erreur) {
  raccordementDroites r;
  if (!calculerRaccordement(d, v.parametre1, v.parametre2, v.longueur1, v.longueur2, v.rayon, r)) {
    erreur = "Raccordement impossible avec ces valeurs : rien n'est dessiné.";
    return 0;
  }
  // The openings from the lengths the bend is built with (those the labels showed may be older).
  const double o1 = v.longueur1 / (2.0 * v.rayon), o2 = v.longueur2 / (2.0 * v.rayon);
  const double deviation = std::numbers::pi - angleEntreDroites(d);
  if (o1 + o2 > deviation + kArcNul) {
    char texte[512];
    std::snprintf(texte, sizeof texte,
                  "Raccordement refusé : les clothoïdes tournent de %.4f gr (%.4f + %.4f) pour une déviation de "
                  "%.4f gr entre les droites ; l'arc reviendrait en boucle. Raccourcissez les clothoïdes ou "
                  "augmentez le rayon.",
                  versUnite(o1 + o2, kUniteGrades), versUnite(o1, kUniteGrades), versUnite(o2, kUniteGrades),
                  versUnite(deviation, kUniteGrades));
    erreur = texte;
    return 0;
  }
  // Each line runs from its far end to the crossing I: the bend takes the part from its tangent
  // point to I.
  const struct {
    const char* nom;
    AcGePoint2d loin;
    const clothoide& K;
  } lignes[] = {{"la ligne de départ", d.debut1, r.K1}, {"la deuxième ligne", d.fin2, r.K2}};
  const AcGePoint2d I = d.fin1;
  for (const auto& l : lignes) {
    const double disponible = l.loin.distanceTo(I);
    const AcGeVector2d u = (I - l.loin).normal();
    const double pris = (I - l.K.getPointDebut()).dotProduct(u);
    if (pris <= disponible + kTolTangence) continue;
    char texte[512];
    std::snprintf(texte, sizeof texte,
                  "Raccordement refusé : il prend %.3f m de %s (du point de tangence au sommet) où il n'en reste que "
                  "%.3f m ; son point de tangence tomberait %.3f m au-delà de l'extrémité de la ligne, sur ce qui la "
                  "précède. Raccourcissez les clothoïdes ou diminuez le rayon.",
                  pris, l.nom, disponible, pris - disponible);
    erreur = texte;
    return 0;
  }
  return 1;
}

int validerValeur(const char* texte, int masque, double minimum, double maximum, double& valeur,
                  std::string& message) {
  const std::string saisi = sansBlancs(texte);
  char* fin = nullptr;
  errno = 0;
  const double x = texte != nullptr ? std::strtod(texte, &fin) : 0.0;
  // The whole text must be the number (spaces around it aside).
  while (fin != nullptr && (*fin == ' ' || *fin == '\t')) ++fin;
  const bool nombre = texte != nullptr && fin != texte && fin != nullptr && *fin == '\0';
  if (!nombre) {
    message = "Erreur dans la saisie : « " + saisi + " » n'est pas un nombre ; " +
              plageAcceptee(masque, minimum, maximum, false) + " est attendu.";
    return 0;
  }
  const bool accepte = ((masque & 1) && x == 0.0) || ((masque & 2) && x < 0.0) || ((masque & 4) && x > 0.0);
  const bool audela = !(x <= maximum);
  if (!accepte || x < minimum || audela) {
    message = "Valeur " + saisi + " refusée : " + plageAcceptee(masque, minimum, maximum, audela) + " est attendu.";
    return 0;
  }
  valeur = x;
  return 1;
}
