// Ear clipping of a simple polygon, and the TIN made from it.
#include "Analyse/Plateforme/calcul/triangulateurPolygone.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Geometrie.h"
#include "predicatsExacts.h"
#include "triangulateurMnt.h"

namespace {

// A corner whose doubled area is below this fraction of the product of its two sides is flat
// (its angle is within about 1e-10 radian of 0 or pi): the test keeps its meaning at any scale.
constexpr double kCoinPlatRelatif = 1e-10;
// The ring's signed area is lost in rounding below this fraction of the sum of its terms.
constexpr double kAireAnneauRelative = 1e-12;

// Holds a point's x and y as a double array so the exact predicates can read it; z is dropped, so
// every test here is in the XY plane.
struct xy {
  double v[2];
  explicit xy(const AcGePoint3d& p) : v{p.x, p.y} {}
  operator const double*() const { return v; }
};

// Two points count as one vertex when their XY distance is at most the tolerance, the boundary
// included; z plays no part.
bool proches(const AcGePoint3d& a, const AcGePoint3d& b) {
  return distanceXY(a, b) <= kToleranceSommetsPolygone;
}

// Whether p lies in the triangle abc or on its border (exact tests; abc of either sense).
bool dansTriangleOuBord(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
  const xy pp(p), pa(a), pb(b), pc(c);
  const int s1 = orientationExacte(pa, pb, pp), s2 = orientationExacte(pb, pc, pp), s3 = orientationExacte(pc, pa, pp);
  // p is inside or on the border when no two edge signs oppose, whatever the triangle's winding; a
  // zero sign puts p on that edge's line.
  const bool aucunNegatif = s1 >= 0 && s2 >= 0 && s3 >= 0;
  const bool aucunPositif = s1 <= 0 && s2 <= 0 && s3 <= 0;
  return aucunNegatif || aucunPositif;
}

template <typename T>
std::unique_ptr<T[]> allouerZeros(int n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(n)]());
}

}  // namespace

int orientationTriangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
  return -orientationExacte(xy(a), xy(b), xy(c));
}

int orientationPolygone(const AcGePoint3dArray& points) {
  const int n = points.length();
  if (n < 3) return 0;
  // The pivot is the smallest point by x, then y, and the strict comparisons keep the first of
  // equal points. The corner of a simple polygon at that extreme point is convex, so its turn
  // gives the whole polygon's sense.
  int pivot = 0;
  for (int i = 1; i < n; ++i) {
    const AcGePoint3d& p = points[i];
    const AcGePoint3d& q = points[pivot];
    if (p.x < q.x || (p.x == q.x && p.y < q.y)) pivot = i;
  }
  const int precedent = pivot == 0 ? n - 1 : pivot - 1;
  const int suivant = (pivot + 1) % n;
  return orientationTriangle(points[precedent], points[pivot], points[suivant]);
}

triangulateurPolygone::~triangulateurPolygone() { liberer(); }

void triangulateurPolygone::libererIndices() {
  suivant_.reset();
  precedent_.reset();
  triangles_.reset();
  source_.reset();
  capacite_ = 0;
}

bool triangulateurPolygone::assurerCapacite(int n) {
  // Arrays already allocated and large enough are reused untouched; with null arrays even n = 0
  // reallocates.
  if (n <= capacite_ && suivant_ != nullptr) return true;
  libererIndices();
  const int capacite = n + 10;
  suivant_ = allouerZeros<int32_t>(capacite);
  precedent_ = allouerZeros<int32_t>(capacite);
  triangles_ = allouerZeros<triangleIndices>(capacite + 2);
  source_ = allouerZeros<int32_t>(capacite);
  // One failed allocation frees all four, so the arrays are either all present or all null.
  if (suivant_ == nullptr || precedent_ == nullptr || triangles_ == nullptr || source_ == nullptr) {
    libererIndices();
    return false;
  }
  capacite_ = capacite;
  return true;
}

bool triangulateurPolygone::reserver(int n) {
  nbTriangles_ = 0;
  nbSommetsAnneau_ = 0;
  sommets_.removeAll();
  if (n < 0 || !assurerCapacite(n)) {
    liberer();
    return false;
  }
  sommets_.setPhysicalLength(capacite_);
  return true;
}

void triangulateurPolygone::liberer() {
  libererIndices();
  sommets_.setPhysicalLength(0);
  nbTriangles_ = 0;
  nbSommetsAnneau_ = 0;
}

int triangulateurPolygone::ajouterSommet(const AcGePoint3d& p) {
  if (!sommets_.isEmpty() && proches(p, sommets_.last())) return sommets_.length();
  return sommets_.append(p);
}

bool triangulateurPolygone::triangulerPoints(const AcGePoint3dArray& points) {
  nbTriangles_ = 0;
  orientation_ = 0;
  if (points.length() < 3 || !reserver(points.length())) return false;
  // Copied point by point; a point within the tolerance of the last kept one replaces nothing
  // and is not kept.
  sommets_.append(points[0]);
  // source_ maps each kept vertex to its index in points: input A, A', B, C with A' within
  // tolerance of A keeps A, B, C with sources 0, 2, 3.
  source_[0] = 0;
  for (int i = 1; i < points.length(); ++i) {
    if (proches(points[i], sommets_.last())) continue;
    source_[sommets_.length()] = i;
    sommets_.append(points[i]);
  }
  nbSommetsAnneau_ = sommets_.length();
  // A last vertex back on the first closes the ring: it stays in sommets_ but lies past
  // nbSommetsAnneau_, outside the ring.
  if (nbSommetsAnneau_ > 1 && proches(sommets_[nbSommetsAnneau_ - 1], sommets_[0])) --nbSommetsAnneau_;
  if (nbSommetsAnneau_ < 3) return false;
  orientation_ = orientationAnneau();
  if (orientation_ == 0) return false;
  return lierEtDecouper();
}

bool triangulateurPolygone::trianguler() {
  nbTriangles_ = 0;
  orientation_ = 0;
  const int n = sommets_.length();
  if (n < 3 || !assurerCapacite(n)) return false;
  for (int i = 0; i < n; ++i) source_[i] = i;
  nbSommetsAnneau_ = n;
  if (proches(sommets_[n - 1], sommets_[0])) --nbSommetsAnneau_;
  if (nbSommetsAnneau_ < 3) return false;
  // An undecided sense is not refused: a ring of three is still its triangle, a longer one finds
  // no ear and fails with the alert.
  orientation_ = orientationAnneau();
  return lierEtDecouper();
}

int triangulateurPolygone::orientationAnneau() const {
  const AcGePoint3d& o = sommets_[0];
  double somme = 0.0, termes = 0.0;
  // Fan from vertex 0: each term is the cross product of a - o and b - o, so somme is twice the
  // signed area. The unit square (0,0), (1,0), (1,1), (0,1) gives 1 + 1 = 2, hence -1. termes sums
  // the magnitudes of the products and gives the scale for the rounding test.
  for (int i = 1; i + 1 < nbSommetsAnneau_; ++i) {
    const AcGePoint3d& a = sommets_[i];
    const AcGePoint3d& b = sommets_[i + 1];
    const double gauche = (a.x - o.x) * (b.y - o.y), droite = (a.y - o.y) * (b.x - o.x);
    somme += gauche - droite;
    termes += std::fabs(gauche) + std::fabs(droite);
  }
  // Written as a negated comparison so that a NaN sum also returns 0.
  if (!(std::fabs(somme) > kAireAnneauRelative * termes)) return 0;
  return somme > 0.0 ? -1 : 1;
}

bool triangulateurPolygone::lierEtDecouper() {
  const int r0 = nbSommetsAnneau_;
  for (int i = 0; i < r0; ++i) {
    suivant_[i] = i + 1;
    precedent_[i] = i - 1;
  }
  precedent_[0] = r0 - 1;
  suivant_[r0 - 1] = 0;

  int courant = 0;
  int restants = r0;
  // essais allows two full laps with no ear; each clipped ear resets it to twice the new ring
  // size, so the loop ends at three vertices or after two empty laps.
  int essais = 2 * restants;
  while (restants > 3 && essais > 0) {
    if (estOreille(courant)) {
      const int apres = suivant_[courant];
      couperOreille(courant);
      --restants;
      essais = 2 * restants;
      // The search resumes two links past the clipped vertex, at the vertex after its former next
      // neighbour.
      courant = suivant_[apres];
    } else {
      --essais;
      courant = suivant_[courant];
    }
  }
  if (restants > 3) {
    messages_->message("\nAlerte: echec triangulation !!!!");
    nbTriangles_ = 0;
    return false;
  }
  // The last three vertices become the final triangle whatever their shape, so a ring of r0
  // vertices yields r0 - 2 triangles: 5 vertices give 3.
  couperOreille(courant);
  return nbTriangles_ > 0;
}

bool triangulateurPolygone::estOreille(int i) const {
  const int p = precedent_[i], n = suivant_[i];
  const AcGePoint3d& pp = sommets_[p];
  const AcGePoint3d& pi = sommets_[i];
  const AcGePoint3d& pn = sommets_[n];
  const double ux = pi.x - pp.x, uy = pi.y - pp.y, vx = pn.x - pi.x, vy = pn.y - pi.y;
  const double aire2 = ux * vy - uy * vx;
  // A near-flat corner is no ear: for (0,0), (1,0), (2,1e-12) the doubled area 1e-12 is below
  // 1e-10 times 1 times about 1.414.
  if (std::fabs(aire2) <= kCoinPlatRelatif * distanceXY(pp, pi) * distanceXY(pi, pn)) return false;
  // A corner turning against the ring's sense is reflex; with orientation_ 0 every non-flat corner
  // fails here, so no ear is ever found.
  if (orientationTriangle(pp, pi, pn) != orientation_) return false;
  // Every ring vertex except the corner's three is tested, walking from the one after n round to
  // the one before p.
  for (int v = suivant_[n]; v != p; v = suivant_[v])
    if (dansTriangleOuBord(sommets_[v], pi, pp, pn)) return false;
  return true;
}

void triangulateurPolygone::couperOreille(int i) {
  // Records past the capacite_ + 2 slots are dropped, not written.
  if (nbTriangles_ >= capacite_ + 2) return;
  const int p = precedent_[i], n = suivant_[i];
  triangles_[nbTriangles_++] = {i, p, n};
  suivant_[p] = n;
  precedent_[n] = p;
}

bool triangulateurPolygone::indicesTriangle(int i, int* a, int* b, int* c) const {
  if (i < 0 || i >= nbTriangles_) return false;
  const triangleIndices& t = triangles_[i];
  *a = source_[t.oreille];
  *b = source_[t.precedent];
  *c = source_[t.suivant];
  return true;
}

bool triangulateurPolygone::pointsTriangle(int i, AcGePoint3d& pa, AcGePoint3d& pb, AcGePoint3d& pc) const {
  if (i < 0 || i >= nbTriangles_) return false;
  const triangleIndices& t = triangles_[i];
  pa = sommets_[t.oreille];
  pb = sommets_[t.precedent];
  pc = sommets_[t.suivant];
  return true;
}

bool triangulateurPolygone::construireTin(triangulateurMnt& tin) const {
  if (nbTriangles_ <= 0) return false;
  // The arrays a terrain model gives n points: n vertices, 3n + 50 edges, 2n + 50 triangles.
  const int n = std::max(nbSommetsAnneau_, 5);
  tin.allouerSommets(n, n);
  tin.allouerSegments(3 * n + 50, 3 * n + 50);
  tin.allouerTriangles(2 * n + 50, 2 * n + 50);
  tin.definirLignesCaracteristiques(0);
  tin.oublierTriangleCourant();
  if (tin.capaciteSommets() == 0 || tin.capaciteSegments() == 0 || tin.capaciteTriangles() == 0) return false;
  for (int i = 0; i < nbSommetsAnneau_; ++i) {
    const double p[3] = {sommets_[i].x, sommets_[i].y, sommets_[i].z};
    // Only ring vertices are added, in ring order; the triangle records below pass their ring
    // indices straight to creerTriangle.
    if (tin.ajouterSommet3d(p) < 0) return false;
  }
  for (int i = 0; i < nbTriangles_; ++i) {
    const triangleIndices& t = triangles_[i];
    if (tin.creerTriangle(t.oreille, t.precedent, t.suivant) < 0) return false;
  }
  tin.optimiser(0);
  return true;
}
