// The cutting of a terrain model along paths: the streams, the cut of one element with the
// points added between crossings, and the arrays of a cut. The sections along the drawing's lines
// and polylines, and the daylight lines, are in decoupeurMntDessin.cpp and entreesEnTerre.cpp.
#include "decoupeurMnt.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "Geometrie.h"
#include "gisement.h"

namespace {

// One full turn, the largest angular step an arc cut may take.
constexpr double kDeuxPi = 2.0 * std::numbers::pi;
// An element's point count is stored in an int16_t, so an element takes at most this many points.
constexpr int kMaxPointsElement = INT16_MAX;
constexpr const char* kMemoireInsuffisante = "\nErreur, mémoire insuffisante !!!";

// The records are packed: their doubles are copied out before being passed by address.
struct xyz {
  double v[3];
  explicit xyz(const pointCoupe& p) : v{p.x, p.y, p.z} {}
  xyz(double x, double y, double z) : v{x, y, z} {}
  // Lets a copy stand wherever the geometry functions take a const double*.
  operator const double*() const { return v; }
};

}  // namespace

// Streams ------------------------------------------------------------------------------------

fluxMemoire::~fluxMemoire() { std::free(octets_); }

// Comparing against limite - n keeps position_ + n from overflowing. Capacity grows in whole steps
// up to the end of the write, capped at limite: with capacity 2048, step 2048 and an end at 5000,
// the stream reallocates to 6144. A write inside the stream overwrites its bytes, and the size
// only grows when the write passes it.
bool fluxMemoire::ecrire(const void* octets, int n) {
  if (n < 0 || position_ > limite - n) return false;
  const int fin = position_ + n;
  if (fin > capacite_) {
    long long voulue = capacite_;
    while (voulue < fin) voulue += pas_;
    if (voulue > limite) voulue = limite;
    void* p = std::realloc(octets_, static_cast<size_t>(voulue));
    if (p == nullptr) return false;
    octets_ = static_cast<uint8_t*>(p);
    capacite_ = static_cast<int>(voulue);
  }
  if (n > 0) std::memcpy(octets_ + position_, octets, static_cast<size_t>(n));
  position_ = fin;
  if (fin > taille_) taille_ = fin;
  return true;
}

// A read never goes past the size. A negative count reads nothing and leaves the position where it
// is.
int fluxMemoire::lire(void* octets, int n) {
  const int lus = n < 0 ? 0 : std::min(n, taille_ - position_);
  if (lus > 0) std::memcpy(octets, octets_ + position_, static_cast<size_t>(lus));
  position_ += lus;
  return lus;
}

// Only shrinks the size; the allocation is kept for later writes.
void fluxMemoire::tronquer(int taille) {
  if (taille < 0 || taille >= taille_) return;
  taille_ = taille;
  if (position_ > taille_) position_ = taille_;
}

decoupeurMnt::decoupeurMnt(const mntTriangles& tin, traceurVecteurs& traceur)
    : tin_(tin), traceur_(traceur), repere_(tin.repereCourant()) {
  // Located without a hint, a point is looked for from the border, found among all the edges: a
  // cutter over a model that has no hint walks from its first triangle instead.
  if (repere_.triangle < 0 && tin.nbTriangles() > 0) repere_.triangle = 0;
}

// fermerFlux nulls both pointers, so closing before destruction deletes nothing twice.
decoupeurMnt::~decoupeurMnt() { fermerFlux(); }

// Both streams grow 2048 bytes at a time. The point count restarts because no element is pending
// in the new streams.
int decoupeurMnt::ouvrirFlux() {
  fermerFlux();
  fluxElements = new (std::nothrow) fluxMemoire(2048);
  fluxPoints = new (std::nothrow) fluxMemoire(2048);
  nbPoints = 0;
  return fluxElements != nullptr && fluxPoints != nullptr ? 1 : 0;
}

void decoupeurMnt::fermerFlux() {
  delete fluxElements;
  delete fluxPoints;
  fluxElements = nullptr;
  fluxPoints = nullptr;
}

// The limit is checked before writing, so the count cast to int16_t in ecrireElement stays in
// range. echecEcriture_ tells couperElement to drop the whole element.
int decoupeurMnt::ajouterPoint(int16_t tag, const double* point) {
  if (fluxPoints == nullptr) return 0;
  if (nbPoints >= kMaxPointsElement) {
    afficherMnt(tin_.environnement(), "\nErreur, plus de %d points dans un élément du chemin.", kMaxPointsElement);
    echecEcriture_ = true;
    return 0;
  }
  const pointCoupe p{point[0], point[1], point[2], tag};
  if (!fluxPoints->ecrire(&p, sizeof p)) {
    afficherMnt(tin_.environnement(), "%s", kMemoireInsuffisante);
    echecEcriture_ = true;
    return 0;
  }
  ++nbPoints;
  return static_cast<int>(sizeof p);
}

// The element takes the count of the points written since the previous element, so points belong
// to elements in stream order. The return is the position in whole 62-byte records.
int decoupeurMnt::ecrireElement(elementChemin* element) {
  if (fluxElements == nullptr) return 0;
  element->nbPoints = static_cast<int16_t>(nbPoints);
  nbPoints = 0;
  if (!fluxElements->ecrire(element, sizeof *element)) {
    afficherMnt(tin_.environnement(), "%s", kMemoireInsuffisante);
    echecEcriture_ = true;
    return 0;
  }
  return fluxElements->position() / static_cast<int>(sizeof *element);
}

bool decoupeurMnt::ajouterMarque(int16_t tag, const double* point) {
  marquerPoint(point, 3);
  return ajouterPoint(tag, point) != 0;
}

// Each vector runs from the point to a corner offset by ±0.25 in X and Y, at the same z.
void decoupeurMnt::marquerPoint(const double* point, int couleur) const {
  static constexpr double kSignes[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (const auto& s : kSignes) {
    const double coin[3] = {point[0] + s[0] * 0.25, point[1] + s[1] * 0.25, point[2]};
    traceur_.tracer(point, coin, couleur, 0);
  }
}

// One element ------------------------------------------------------------------------------------

int decoupeurMnt::couperElement(elementChemin* element, double pas) {
  if (fluxElements == nullptr || fluxPoints == nullptr) return kCoupeErreur;
  // The points stream's size is kept so that a failed element can be cut back to it.
  const int debutPoints = fluxPoints->taille();
  fluxElements->positionner(fluxElements->taille());
  fluxPoints->positionner(debutPoints);
  // The tag comes from the element stream's byte size, so an empty stream gives tag 1. A tag past
  // int16_t range refuses the element before any point is written.
  const int tag = fluxElements->taille() / 4 + 1;
  if (tag > INT16_MAX) {
    afficherMnt(tin_.environnement(), "\nErreur, chemin trop long : plus d'éléments que n'en numérote un point de coupe.");
    return kCoupeErreur;
  }
  nbPoints = 0;
  echecEcriture_ = false;
  int statut = element->type == kElementArc ? couperArc(element, pas, static_cast<int16_t>(tag))
                                            : couperDroite(element, pas, static_cast<int16_t>(tag));
  // An element outside the model wrote no point. A failed write skips the element record, and a
  // failed ecrire writes nothing.
  if (statut != kCoupeHors && !echecEcriture_) ecrireElement(element);
  if (echecEcriture_) {
    // The element and its points go together or not at all.
    fluxPoints->tronquer(debutPoints);
    nbPoints = 0;
    statut = kCoupeErreur;
  }
  return statut;
}

int decoupeurMnt::couperDroite(elementChemin* e, double pas, int16_t tag) {
  pointCoupe p{};
  int triangle = -1, segment = -1, sommet = -1, etat = kMarcheFinie;
  premierPoint(&p, &triangle, &segment, &sommet, &etat, e);
  if (etat == kMarcheFinie) return kCoupeHors;
  // The first point counts as the element's start when it is within 1e-6 of it in XY.
  int statut = distanceXY(xyz(p), xyz(e->droite.debut[0], e->droite.debut[1], 0.0)) < 1e-6 ? kCoupeDebut : 0;
  // The status so far is returned; couperElement turns the set failure flag into kCoupeErreur.
  if (!ajouterMarque(tag, xyz(p))) return statut;
  // A walk that reaches a border edge with nothing beyond ends there. It is said to have
  // stopped on the border (4) when it started inside a triangle and the border is its first
  // crossing; otherwise the cut ends without its end, so that a line entering and leaving the
  // model with both ends off it has the status 0.
  const bool departDansTriangle = etat == kMarcheTriangle;
  int pasFaits = 0;
  // Each step crosses an edge or passes a vertex once: more steps than that means no progress.
  for (long long pasRestants = 2LL * (tin_.nbSegments() + tin_.nbSommets()) + 16;
       !(etat & (kMarcheFinie | kMarcheBout)) && pasRestants > 0; --pasRestants, ++pasFaits) {
    // The walk stands on an edge with no triangle beyond it, which is the model's border.
    if (triangle == -1 && (etat & kMarcheSegment)) {
      if (departDansTriangle && pasFaits == 1) return kCoupeArret;
      break;
    }
    const pointCoupe q = p;
    pointSuivant(&p, &triangle, &segment, &sommet, &etat, e);
    if (etat & kMarcheFinie) break;
    const double l = distanceXYZ(p, q);
    // Added points fall at multiples of pas strictly below the step's length: for a length of 25
    // and a step of 10, at 10 and 20, then the crossing at 25.
    if (pas > 0.0 && l > pas) {
      for (double d = pas; d < l; d += pas) {
        const double r = d / l;
        const double m[3] = {q.x + (p.x - q.x) * r, q.y + (p.y - q.y) * r, q.z + (p.z - q.z) * r};
        if (!ajouterMarque(tag, m)) return statut;
      }
    }
    if (!ajouterMarque(tag, xyz(p))) return statut;
  }
  if (distanceXY(xyz(p), xyz(e->droite.fin[0], e->droite.fin[1], 0.0)) < 1e-6) statut |= kCoupeFin;
  return statut;
}

int decoupeurMnt::couperArc(elementChemin* e, double pas, int16_t tag) {
  const double c[2] = {e->arc.centre[0], e->arc.centre[1]};
  const double rayon = e->arc.rayon, debut = e->arc.angleDebut, fin = e->arc.angleFin;
  const double balayage = ecartAntihoraire(debut, fin);
  const bool avant = e->arc.bulge >= 0.0;
  const double moitie = balayage / 2.0;
  // The angular step is pas / rayon: radius 50 and step 5 give 0.1 rad. A zero radius or step
  // leaves one turn.
  const double pasAngulaire = rayon > 0.0 && pas > 0.0 ? std::fmin(pas / rayon, kDeuxPi) : kDeuxPi;

  pointCoupe p{};
  int triangle = -1, segment = -1, sommet = -1, etat = kMarcheFinie;
  premierPoint(&p, &triangle, &segment, &sommet, &etat, e);
  if (etat == kMarcheFinie) return kCoupeHors;
  // No status has been computed yet, so a storage failure here returns 0.
  if (!ajouterMarque(tag, xyz(p))) return 0;
  // Angles just below the start, within 1e-6, count as 0. Others below it wrap into the turn
  // through reduireTour.
  auto angleRelatif = [&](const double* x) {
    double a = atan2Positive(x[1] - c[1], x[0] - c[0]) - debut;
    return a < -1e-6 ? reduireTour(a) : a < 1e-6 ? std::fmax(a, 0.0) : a;
  };
  // With a negative bulge the angles were exchanged, so the arc's start angle is the polyline
  // segment's end.
  int statut = std::fabs(angleRelatif(xyz(p))) < 1e-6 ? (avant ? kCoupeDebut : kCoupeFin) : 0;
  // The arc point at relative angle rho, with its height on the model.
  auto pointArc = [&](double rho) {
    const double a = reduireTour(debut + rho);
    double m[3] = {c[0] + rayon * std::cos(a), c[1] + rayon * std::sin(a), 0.0};
    // A point off the model is skipped without stopping the cut.
    if (!tin_.calculerAltitude(m, repere_)) return true;  // off the model: no point there
    return ajouterMarque(tag, m);
  };
  for (long long pasRestants = 2LL * (tin_.nbSegments() + tin_.nbSommets()) + 16;
       !(etat & (kMarcheFinie | kMarcheBout)) && pasRestants > 0; --pasRestants) {
    const pointCoupe q = p;
    pointSuivant(&p, &triangle, &segment, &sommet, &etat, e);
    if (etat & kMarcheFinie) break;
    const double a0 = angleRelatif(xyz(q));
    // On reaching the end, the whole sweep is the target angle; otherwise it is the new point's
    // angle.
    const double a1 = etat & kMarcheBout ? balayage : ecartAntihoraire(debut, atan2Positive(p.y - c[1], p.x - c[0]));
    const double ecart = ecartAntihoraire(a0, a1);
    // There are at least 5 subdivisions and at most 1e6. A gap of 0.3 rad at a step of 0.1 gives
    // 3, raised to 5: d is 0.06 and four points are added.
    const int k = std::max(5, static_cast<int>(std::fmin(ecart / pasAngulaire, 1e6)));
    const double d = ecart / k;
    if (d > 0.0) {
      double pos = a0 + d;
      for (int i = 1; i < k; ++i, pos += d) {
        // The arc's mid-sweep point is added when it falls strictly inside the interval just
        // passed.
        if (moitie > pos - d && moitie < pos && !pointArc(moitie)) return statut;
        if (!pointArc(pos)) return statut;
      }
      // The last interval, ending at the crossing itself, is checked for the midpoint too.
      if (moitie > pos - d && moitie < pos && !pointArc(moitie)) return statut;
    }
    if (tin_.environnement().arretDemande()) return kCoupeArret;
    if (!ajouterMarque(tag, xyz(p))) return statut;
    // Reaching the end of the sweep within 1e-6 ends the walk.
    if (std::fabs(angleRelatif(xyz(p)) - balayage) < 1e-6) etat |= kMarcheBout;
  }
  // For a negative bulge, reaching the walk's end means reaching the polyline segment's start.
  if (etat & kMarcheBout) statut |= avant ? kCoupeFin : kCoupeDebut;
  return statut;
}

// Points are stored contiguously in element order, so premier, the running sum of counts, indexes
// each element's first point. Swaps overwrite bytes in place and never grow the stream.
void decoupeurMnt::inverserArcsNegatifs() {
  if (fluxElements == nullptr || fluxPoints == nullptr) return;
  fluxElements->positionner(0);
  int premier = 0;
  elementChemin e;
  while (fluxElements->lire(&e, sizeof e) == static_cast<int>(sizeof e)) {
    const int n = e.nbPoints;
    if (e.type == kElementArc && e.arc.bulge < 0.0) {
      for (int i = 0, j = n - 1; i < j; ++i, --j) {
        pointCoupe a, b;
        fluxPoints->positionner((premier + i) * static_cast<int>(sizeof a));
        fluxPoints->lire(&a, sizeof a);
        fluxPoints->positionner((premier + j) * static_cast<int>(sizeof b));
        fluxPoints->lire(&b, sizeof b);
        fluxPoints->positionner((premier + i) * static_cast<int>(sizeof a));
        fluxPoints->ecrire(&b, sizeof b);
        fluxPoints->positionner((premier + j) * static_cast<int>(sizeof b));
        fluxPoints->ecrire(&a, sizeof a);
      }
    }
    premier += n;
  }
  fluxElements->positionner(0);
  fluxPoints->positionner(0);
}

// The radius is |d/4·(b + 1/b)|. A bulge of 1 (a half circle) over a chord of 10 gives radius 5,
// with k equal to 0 so the centre is the chord's midpoint.
void elementDepuisBulge(elementChemin* out, double b, const ads_point p1, const ads_point p2) {
  if (std::fabs(b) < 1e-6) {
    out->type = kElementDroite;
    for (int k = 0; k < 3; ++k) {
      out->droite.debut[k] = p1[k];
      out->droite.fin[k] = p2[k];
    }
    return;
  }
  out->type = kElementArc;
  const double d = distanceXYZ(p2, p1);
  out->arc.rayon = std::fabs(d / 4.0 * (b + 1.0 / b));
  const double k = (b - 1.0 / b) * -0.25;
  out->arc.centre[0] = (p1[0] + p2[0]) / 2.0 + (p1[1] - p2[1]) * k;
  out->arc.centre[1] = (p1[1] + p2[1]) / 2.0 + (p2[0] - p1[0]) * k;
  out->arc.centre[2] = 0.0;
  double a1 = atan2Positive(p1[1] - out->arc.centre[1], p1[0] - out->arc.centre[0]);
  double a2 = atan2Positive(p2[1] - out->arc.centre[1], p2[0] - out->arc.centre[0]);
  // A clockwise arc from p1 to p2 is stored as the counter-clockwise arc from p2 to p1.
  if (b < 0.0) std::swap(a1, a2);
  out->arc.angleDebut = a1;
  out->arc.angleFin = a2;
  out->arc.bulge = b;
}

// Lines and polylines --------------------------------------------------------------------------------

bool decoupeurMnt::copierFlux(int* nbElements, int* nbPointsTotal, elementChemin** elements, pointCoupe** points) {
  // Only whole records are counted from the streams' sizes.
  const int n = fluxElements->taille() / static_cast<int>(sizeof(elementChemin));
  const int m = fluxPoints->taille() / static_cast<int>(sizeof(pointCoupe));
  // At least one record is allocated, so empty streams still give arrays that are not null.
  auto* e = static_cast<elementChemin*>(std::malloc(sizeof(elementChemin) * static_cast<size_t>(std::max(n, 1))));
  auto* p = static_cast<pointCoupe*>(std::malloc(sizeof(pointCoupe) * static_cast<size_t>(std::max(m, 1))));
  if (e == nullptr || p == nullptr) {
    std::free(e);
    std::free(p);
    afficherMnt(tin_.environnement(), "%s", kMemoireInsuffisante);
    return false;
  }
  fluxElements->positionner(0);
  fluxPoints->positionner(0);
  // Read from the start, these calls return every stored record.
  fluxElements->lire(e, n * static_cast<int>(sizeof(elementChemin)));
  fluxPoints->lire(p, m * static_cast<int>(sizeof(pointCoupe)));
  *nbElements = n;
  *nbPointsTotal = m;
  *elements = e;
  *points = p;
  return true;
}
