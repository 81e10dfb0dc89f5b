// The alignment and cross-fall rows under a drawn profile: plain geometry handed to a receiver.
#include "bandeTracePlong.h"

#include <cmath>
#include <cstdio>

#include "Alignements/calcul/axeEnPlan.h"
#include "Alignements/calcul/elementAxePlan.h"
#include "Geometrie.h"
#include "gisement.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeuxPi = 2.0 * kPi;
// An element end closer than this to the profile's end counts as inside (a tick is drawn).
constexpr double kToleranceBout = 0.005;
// Parts of an element shorter than this are not drawn.
constexpr double kLongueurMinimale = 1e-8;

using alignement = dessinBandePlong::alignement;

// The counter-clockwise sweep from a to b, in [0, 2 pi).
double balayage(double a, double b) { return reduireTour(b - a); }

// One shown part of an element: chainages [a, b] within the profile, and whether each end of the
// element lies inside it.
struct partie {
  double s, e;  // the element's chainages
  double a, b;
  bool debutDedans, finDedans;
};

// Rows of the alignment band (offsets from O.y, in text heights).
struct rangee {
  double haut, milieu, bas;
};

// The circle through three points; false when they are aligned.
bool cercleTroisPoints(const AcGePoint2d& p, const AcGePoint2d& q, const AcGePoint2d& r, AcGePoint2d* centre,
                       double* rayon) {
  const double d = 2.0 * (p.x * (q.y - r.y) + q.x * (r.y - p.y) + r.x * (p.y - q.y));
  if (std::fabs(d) < 1e-14) return false;
  const double p2 = p.x * p.x + p.y * p.y, q2 = q.x * q.x + q.y * q.y, r2 = r.x * r.x + r.y * r.y;
  centre->x = (p2 * (q.y - r.y) + q2 * (r.y - p.y) + r2 * (p.y - q.y)) / d;
  centre->y = (p2 * (r.x - q.x) + q2 * (p.x - r.x) + r2 * (q.x - p.x)) / d;
  *rayon = distanceXY(p.x, p.y, centre->x, centre->y);
  return true;
}

// An arc of a circle, counter-clockwise from debut over balayage.
struct arcCercle {
  AcGePoint2d centre;
  double rayon = 0.0, debut = 0.0, balayage = 0.0;
  double angle(const AcGePoint2d& p) const { return reduireTour(std::atan2(p.y - centre.y, p.x - centre.x)); }
  // Position of the angle along the arc, in [0, 2 pi).
  double position(double a) const { return ::balayage(debut, a); }
  bool contient(double a) const { return position(a) <= balayage + 1e-12; }
};

// The point of the arc on the vertical line x = xv when there is exactly one.
bool intersectionUnique(const arcCercle& arc, double xv, AcGePoint2d* point) {
  const double dx = xv - arc.centre.x;
  const double h2 = arc.rayon * arc.rayon - dx * dx;
  if (h2 < 0.0) return false;
  const double h = std::sqrt(h2);
  int n = 0;
  for (double dy : {h, -h}) {
    if (n == 1 && h == 0.0) break;  // tangent: one point
    const AcGePoint2d p(xv, arc.centre.y + dy);
    if (!arc.contient(arc.angle(p))) continue;
    *point = p;
    ++n;
  }
  return n == 1;
}

class traceurBande {
 public:
  traceurBande(const cadreBandePlong& cadre, dessinBandePlong& dessin) : c_(cadre), d_(dessin) {
    const double T = c_.hauteurTexte;
    r_ = {c_.origine.y - 10.0 * T, c_.origine.y - 12.5 * T, c_.origine.y - 15.0 * T};
  }

  void element(const elementAxePlan& el, const partie& p) {
    const double xa = c_.x(p.a), xb = c_.x(p.b);
    if (p.debutDedans) d_.ligne(AcGePoint2d(xa, r_.bas), AcGePoint2d(xa, r_.haut));
    if (p.finDedans) d_.ligne(AcGePoint2d(xb, r_.bas), AcGePoint2d(xb, r_.haut));
    AcGePoint2d centre;
    double rayon = 0.0, angleDebut = 0.0, angleFin = 0.0;
    if (el.getType() == ELEM_ARC && el.calculerArc(centre, rayon, angleDebut, angleFin)) {
      arc(el, p, rayon, balayage(angleDebut, angleFin));
    } else if (el.getType() == ELEM_CLOTHOIDE) {
      clothoide(el, p);
    } else {
      droite(el, p);
    }
  }

 private:
  void droite(const elementAxePlan& el, const partie& p) {
    const double xa = c_.x(p.a), xb = c_.x(p.b), T = c_.hauteurTexte;
    d_.ligne(AcGePoint2d(xa, r_.milieu), AcGePoint2d(xb, r_.milieu));
    const double longueur = el.longueur();
    char texte[96];
    if (std::fabs((p.b - p.a) - longueur) < kLongueurMinimale)
      std::snprintf(texte, sizeof texte, "Di=%.2f", p.b - p.a);
    else
      std::snprintf(texte, sizeof texte, "l=%.2f L=%.2f", p.b - p.a, longueur);
    d_.texte(texte, AcGePoint2d((xa + xb) / 2.0, r_.milieu + 0.2 * T), alignement::basCentre);
  }

  // The symbol is a circle arc over the whole element, bulging down for a left turn (positive
  // bulge), cut at the profile's ends.
  void arc(const elementAxePlan& el, const partie& p, double rayon, double ecartAntihoraire) {
    const double T = c_.hauteurTexte;
    const double xs = c_.x(p.s), xe = c_.x(p.e);
    AcGePoint2d premier(xs, r_.milieu), dernier(xe, r_.milieu);
    const AcGePoint2d milieu((xs + xe) / 2.0, el.getBulge() > 0.0 ? r_.milieu - 2.5 * T : r_.milieu + 2.5 * T);
    arcCercle cercle;
    if (cercleTroisPoints(premier, milieu, dernier, &cercle.centre, &cercle.rayon)) {
      // The arc from the first point to the last through the middle one.
      const double a1 = cercle.angle(premier), am = cercle.angle(milieu), a3 = cercle.angle(dernier);
      if (balayage(a1, am) <= balayage(a1, a3)) {
        cercle.debut = a1;
        cercle.balayage = balayage(a1, a3);
      } else {
        cercle.debut = a3;
        cercle.balayage = balayage(a3, a1);
      }
      AcGePoint2d coupe;
      if (!p.debutDedans && intersectionUnique(cercle, c_.origine.x, &coupe)) premier = coupe;
      if (!p.finDedans && intersectionUnique(cercle, c_.origine.x + c_.longueur, &coupe)) dernier = coupe;
      // The part of the symbol between the two points, within the first arc.
      double u = cercle.angle(premier), v = cercle.angle(dernier);
      if (cercle.position(u) > cercle.position(v)) std::swap(u, v);
      d_.arc(cercle.centre, cercle.rayon, u, v);
    }
    const double x = (c_.x(p.a) + c_.x(p.b)) / 2.0;
    char texte[96];
    std::snprintf(texte, sizeof texte, "R=%.2f", rayon);
    d_.texte(texte, AcGePoint2d(x, r_.haut - 1.5 * T), alignement::basCentre);
    std::snprintf(texte, sizeof texte, "A=%.2f gr", std::fabs(kPi - ecartAntihoraire) * 200.0 / kPi);
    d_.texte(texte, AcGePoint2d(x, r_.haut - 3.0 * T), alignement::basCentre);
    std::snprintf(texte, sizeof texte, "D=%.2f", el.longueur());
    d_.texte(texte, AcGePoint2d(x, r_.haut - 4.5 * T), alignement::basCentre);
  }

  void rayonTexte(const ::clothoide& c, double s, char* texte, size_t taille) const {
    if (s == 0.0)
      std::snprintf(texte, taille, "R=INF");
    else
      std::snprintf(texte, taille, "R=%.2f", c.rayonA(s));
  }

  // Quarter circles at the inside ends, turned up or down with the clothoid's hand; the
  // abscissa and radius at each inside end, A and the length in the middle.
  void clothoide(const elementAxePlan& el, const partie& p) {
    const double T = c_.hauteurTexte, U = 2.0 * T;
    const double xa = c_.x(p.a), xb = c_.x(p.b);
    const ::clothoide& c = el.getClothoide();
    const bool sens = el.getSens();
    const bool versLeHaut = sens == (c.estMiroir() != 0);
    char texte[96];
    if (p.debutDedans) {
      if (versLeHaut)
        d_.arc(AcGePoint2d(xa + U, r_.haut - U), U, kPi / 2.0, kPi);
      else
        d_.arc(AcGePoint2d(xa + U, r_.bas + U), U, kPi, 1.5 * kPi);
      const double s = sens ? c.getAbscisseDebut() : c.getAbscisseFin();
      std::snprintf(texte, sizeof texte, "s=%.2f", s);
      d_.texte(texte, AcGePoint2d(xa + T / 2.0, r_.milieu + T / 2.0), alignement::gauche);
      rayonTexte(c, s, texte, sizeof texte);
      d_.texte(texte, AcGePoint2d(xa + T / 2.0, r_.bas + T / 2.0), alignement::gauche);
    }
    if (p.finDedans) {
      if (versLeHaut)
        d_.arc(AcGePoint2d(xb - U, r_.haut - U), U, 0.0, kPi / 2.0);
      else
        d_.arc(AcGePoint2d(xb - U, r_.bas + U), U, 1.5 * kPi, kDeuxPi);
      const double s = sens ? c.getAbscisseFin() : c.getAbscisseDebut();
      std::snprintf(texte, sizeof texte, "s=%.2f", s);
      d_.texte(texte, AcGePoint2d(xb - T / 2.0, r_.milieu + T / 2.0), alignement::basDroite);
      rayonTexte(c, s, texte, sizeof texte);
      d_.texte(texte, AcGePoint2d(xb - T / 2.0, r_.bas + T / 2.0), alignement::basDroite);
    }
    if (p.debutDedans && p.finDedans)
      std::snprintf(texte, sizeof texte, "A=%.2f L=%.2f", c.getParametre(), el.longueur());
    else
      std::snprintf(texte, sizeof texte, "A=%.2f L=%.2f d=%.2f", c.getParametre(), el.longueur(), p.b - p.a);
    d_.texte(texte, AcGePoint2d((xa + xb) / 2.0, r_.milieu), alignement::milieu);
  }

  const cadreBandePlong& c_;
  dessinBandePlong& d_;
  rangee r_;
};

}  // namespace

void dessinerBandeAxe(const axeEnPlan& axe, const cadreBandePlong& cadre, dessinBandePlong& dessin) {
  const double r0 = cadre.debut, r1 = cadre.debut + cadre.longueur;
  traceurBande traceur(cadre, dessin);
  double s = 0.0;
  for (int k = 0; k < axe.nbElements(); ++k) {
    const elementAxePlan& el = *axe.getElement(k);
    const double e = s + el.longueur();
    partie p{s, e, 0.0, 0.0, true, true};
    s = e;
    if (p.e <= r0 || p.s >= r1) continue;
    p.debutDedans = !(p.s < r0 - kToleranceBout);
    p.a = p.debutDedans ? p.s : r0;
    p.finDedans = !(p.e > r1 + kToleranceBout);
    p.b = p.finDedans ? p.e : r1;
    if (std::fabs(p.b - p.a) <= kLongueurMinimale) continue;
    traceur.element(el, p);
  }
}

bool dessinerDevers(double pk, double penteGauche, double penteDroite, const cadreBandePlong& cadre,
                    dessinBandePlong& dessin) {
  // An assignment just outside the drawn range still gets its symbol.
  if (pk < cadre.debut - 0.5 || pk > cadre.debut + cadre.longueur + 0.5) return false;
  const double T = cadre.hauteurTexte, x = cadre.x(pk);
  const double y0 = cadre.origine.y - 15.0 * T, ym = cadre.origine.y - 17.5 * T, y1 = cadre.origine.y - 20.0 * T;
  AcGePoint2dArray s;
  auto ajouter = [&s](double px, double py) { s.append(AcGePoint2d(px, py)); };
  if (penteGauche >= 0.0) {
    ajouter(x, y0);
    ajouter(x + T, ym);
    ajouter(penteDroite >= 0.0 ? x + 2.0 * T : x, y1);
  } else if (penteDroite > 0.0) {
    ajouter(x + T, y0);
    ajouter(x, ym);
    ajouter(x + T, y1);
    ajouter(x, y1);
    ajouter(x, y0);
  } else if (penteDroite == 0.0) {
    ajouter(x + T, y0);
    ajouter(x, ym);
    ajouter(x + T, y1);
  } else {
    ajouter(x + 2.0 * T, y0);
    ajouter(x + T, ym);
    ajouter(x, y1);
    ajouter(x, y0);
  }
  dessin.polyligneFermee(s);
  char texte[64];
  std::snprintf(texte, sizeof texte, "P=%.2f%%", penteGauche * 100.0);
  dessin.texte(texte, AcGePoint2d(x + T, y0 - 1.5 * T), dessinBandePlong::alignement::gauche);
  std::snprintf(texte, sizeof texte, "P=%.2f%%", penteDroite * 100.0);
  dessin.texte(texte, AcGePoint2d(x + T, y1 + T / 2.0), dessinBandePlong::alignement::gauche);
  return true;
}
