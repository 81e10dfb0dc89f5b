// The vertical alignment: altitudes, appending, inserting and cutting pieces, and the vertices
// between two abscissas.
#include "axeElevation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tolerancesAlignements.h"

namespace {

// Abscissa differences below this make no grade segment.
constexpr double kEcartAbscisseMin = 1e-5;
// A straight piece merged from several segments passes this close to each of their vertices.
constexpr double kToleranceAlignement = tolFusionElevation();
constexpr double kEps = tolAxeElevation();

// The piece with its end moved to x (its altitude there on its own curve): a straight piece
// stays straight between its ends, a parabola keeps its coefficients.
elementAxeElevation finEn(const elementAxeElevation& e, double x) {
  elementAxeElevation r = e;
  double z = e.z2;
  e.calculerZ(x, &z, /*extrapoler=*/true);
  if (e.type == ELEV_DROITE) {
    r.definirDroite(e.x1, e.z1, x, z);
  } else {
    r.x2 = x;
    r.z2 = z;
  }
  return r;
}

elementAxeElevation debutEn(const elementAxeElevation& e, double x) {
  elementAxeElevation r = e;
  double z = e.z1;
  e.calculerZ(x, &z, /*extrapoler=*/true);
  if (e.type == ELEV_DROITE) {
    r.definirDroite(x, z, e.x2, e.z2);
  } else {
    r.x1 = x;
    r.z1 = z;
  }
  return r;
}

// std::max and std::min by value: they would bind references to the packed fields.
double plusGrand(double a, double b) { return std::max(a, b); }
double plusPetit(double a, double b) { return std::min(a, b); }

bool tropCourt(const elementAxeElevation& e) { return !(std::fabs(e.x2 - e.x1) >= kEps); }

bool memePiece(const elementAxeElevation& a, const elementAxeElevation& b) {
  return a.type == b.type && a.x1 == b.x1 && a.z1 == b.z1 && a.x2 == b.x2 && a.z2 == b.z2;
}

// Narrows [bas, haut], the grades from (x0, z0), to those passing within the tolerance of (x, z),
// x beyond x0.
void resserrer(double& bas, double& haut, double x0, double z0, double x, double z) {
  const double dx = x - x0;
  bas = std::max(bas, (z - z0 - kToleranceAlignement) / dx);
  haut = std::min(haut, (z - z0 + kToleranceAlignement) / dx);
}

}  // namespace

void elementAxeElevation::definirDroite(double xa, double za, double xb, double zb) {
  type = ELEV_DROITE;
  x1 = xa;
  z1 = za;
  x2 = xb;
  z2 = zb;
  a = 0.0;
  b = xb != xa ? (zb - za) / (xb - xa) : 0.0;
  c = za - xa * b;
}

int elementAxeElevation::calculerZ(double x, double* z, bool extrapoler) const {
  if (std::fabs(x1 - x) < kEps) {
    *z = z1;
    return 1;
  }
  if (std::fabs(x2 - x) < kEps) {
    *z = z2;
    return 1;
  }
  if (!extrapoler && (x < x1 - kEps || x > x2 + kEps)) return 0;
  // A piece shorter than the tolerance (none is made so; a damaged record may hold one) has no
  // grade to extend: dividing by its length would give an infinite altitude.
  if (std::fabs(x2 - x1) < kEps) {
    *z = z1;
    return 1;
  }
  if (type == ELEV_DROITE) {
    *z = z1 + (x - x1) * (z2 - z1) / (x2 - x1);
    return 1;
  }
  if (type == ELEV_PARABOLE) {
    *z = a * x * x + b * x + c;
    return 1;
  }
  return 0;
}

axeElevation::axeElevation() : nom("Axe Elevation 1") {}

axeElevation::axeElevation(const CString& texte, const identifiant& identifiantDonne) : nom(texte) {
  id = identifiantDonne;
}

const elementAxeElevation* axeElevation::getElement(int i) const {
  return i >= 0 && i < nbElements() ? &elements.GetAt(i) : nullptr;
}

bool axeElevation::calculerZ(double x, double* z, bool extrapoler) const {
  const int n = nbElements();
  for (const elementAxeElevation& e : elements) {
    if (x >= e.x1 - kEps && x <= e.x2 + kEps) return e.calculerZ(x, z, /*extrapoler=*/false) != 0;
  }
  if (!extrapoler || n == 0) return false;
  int i = 0;
  if (x < elements[0].x1) {
    i = 0;
  } else if (x > elements[n - 1].x2) {
    i = n - 1;
  } else {
    // In a gap: the piece before it.
    while (i < n && elements[i].x2 < x) ++i;
    i = std::max(i - 1, 0);
  }
  return elements[i].calculerZ(x, z, /*extrapoler=*/true) != 0;
}

bool axeElevation::etendue(double* debut, double* fin) const {
  if (nbElements() == 0) return false;
  *debut = elements[0].x1;
  *fin = elements[nbElements() - 1].x2;
  return true;
}

bool axeElevation::calculerZDansEtendue(double x, double* z) const {
  double debut = 0.0, fin = 0.0;
  if (!etendue(&debut, &fin) || x < debut - tolEtendueElevation() || x > fin + tolEtendueElevation()) return false;
  return calculerZ(x, z, /*extrapoler=*/true);
}

int axeElevation::ajouterSegment(double xa, double za, double xb, double zb) {
  if (!(std::fabs(xb - xa) >= kEcartAbscisseMin)) return 1;
  if (!(std::hypot(xb - xa, zb - za) >= kEps)) return nbElements();
  const int n = nbElements();
  if (n > 0 && prolonger(xa, za, xb, zb)) return n;
  elementAxeElevation e;
  e.definirDroite(xa, za, xb, zb);
  elements.Add(e);
  constexpr double kInfini = std::numeric_limits<double>::infinity();
  fusion = {n, e, -kInfini, kInfini};
  return nbElements();
}

// The segment continues the last straight piece only from its end (no gap, no jump back), and
// only while the line from the piece's start to the new end passes within the tolerance of every
// vertex the piece would then hold. Testing the newest vertex alone let the errors add up: a
// curve drawn with 1 m pieces merged into pieces a centimetre off the drawing.
bool axeElevation::prolonger(double xa, double za, double xb, double zb) {
  const int n = nbElements();
  elementAxeElevation& dernier = elements[n - 1];
  if (dernier.type != ELEV_DROITE || !(xb > xa) || !(std::fabs(xa - dernier.x2) < kEps)) return false;
  if (!(dernier.x2 - dernier.x1 >= kEps)) return false;
  if (fusion.indice != n - 1 || !memePiece(fusion.piece, dernier)) {
    constexpr double kInfini = std::numeric_limits<double>::infinity();
    fusion = {n - 1, dernier, -kInfini, kInfini};
  }
  double bas = fusion.penteMin, haut = fusion.penteMax;
  resserrer(bas, haut, dernier.x1, dernier.z1, dernier.x2, dernier.z2);
  resserrer(bas, haut, dernier.x1, dernier.z1, xa, za);
  const double pente = (zb - dernier.z1) / (xb - dernier.x1);
  if (!(pente >= bas && pente <= haut)) return false;
  dernier.definirDroite(dernier.x1, dernier.z1, xb, zb);
  fusion = {n - 1, dernier, bas, haut};
  return true;
}

void axeElevation::insererSegment(double xa, double za, double xb, double zb) {
  if (xb < xa) {
    std::swap(xa, xb);
    std::swap(za, zb);
  }
  if (!(std::fabs(xb - xa) >= kEps)) return;
  elementAxeElevation e;
  e.definirDroite(xa, za, xb, zb);
  const int n = nbElements();
  int position = n;
  if (n > 0 && elements[n - 1].x1 > xa) {
    position = 0;
    while (position < n && elements[position].x1 < xa) ++position;
  }
  elements.InsertAt(position, e);
}

void axeElevation::rogner(double xmin, double xmax) {
  CArray<elementAxeElevation> gardes;
  for (const elementAxeElevation& e : elements) {
    if ((e.x1 <= xmin && e.x2 <= xmin) || (e.x1 >= xmax && e.x2 >= xmax)) continue;
    elementAxeElevation r = e;
    if (r.x1 < xmin) r = debutEn(r, xmin);
    if (r.x2 > xmax) r = finEn(r, xmax);
    if (std::fabs(r.x1 - r.x2) < kEps) continue;
    gardes.Add(r);
  }
  elements.RemoveAll();
  for (const elementAxeElevation& e : gardes) elements.Add(e);
}

void axeElevation::inverser(double longueur) {
  const double L = longueur;
  // Piece e seen from the other end: over [L - x2, L - x1], from z2 to z1.
  const auto retournee = [L](const elementAxeElevation& e) {
    elementAxeElevation r = e;
    if (e.type == ELEV_DROITE) {
      r.definirDroite(L - e.x2, e.z2, L - e.x1, e.z1);
      return r;
    }
    r.x1 = L - e.x2;
    r.z1 = e.z2;
    r.x2 = L - e.x1;
    r.z2 = e.z1;
    r.b = -(2.0 * e.a * L + e.b);
    r.c = (e.a * L + e.b) * L + e.c;
    return r;
  };
  CArray<elementAxeElevation> inverses;
  for (int i = nbElements() - 1; i >= 0; --i) {
    const elementAxeElevation& e = elements[i];
    if (i + 1 < nbElements() && elements[i + 1].x1 - e.x2 >= kEps)
      inverses.Add(retournee(debutEn(finEn(e, elements[i + 1].x1), e.x2)));
    inverses.Add(retournee(e));
  }
  elements.RemoveAll();
  for (const elementAxeElevation& e : inverses) elements.Add(e);
  fusion = fenetreFusion{};
}

void axeElevation::supprimerIntervalle(double xa, double xb) {
  if (!(std::fabs(xa - xb) >= kEps)) return;
  if (xa > xb) std::swap(xa, xb);
  for (int i = 0; i < nbElements();) {
    const elementAxeElevation e = elements[i];
    if (e.x2 <= xa || e.x1 >= xb) {
      ++i;
      continue;
    }
    const double bas = plusGrand(e.x1, xa), haut = plusPetit(e.x2, xb);
    if (haut - bas < kEps) {
      ++i;
      continue;
    }
    if (std::fabs((haut - bas) - (e.x2 - e.x1)) < kEps) {
      elements.RemoveAt(i);
      continue;
    }
    const bool couvreDebut = std::fabs(e.x1 - bas) < kEps;
    const bool couvreFin = std::fabs(e.x2 - haut) < kEps;
    if (couvreDebut || couvreFin) {
      const elementAxeElevation reste = couvreDebut ? debutEn(e, haut) : finEn(e, bas);
      if (tropCourt(reste)) {
        elements.RemoveAt(i);
      } else {
        elements[i++] = reste;
      }
      continue;
    }
    // The interval lies inside the piece: its two outer parts stay.
    elements[i] = finEn(e, bas);
    elements.InsertAt(i + 1, debutEn(e, haut));
    i += 2;
  }
}

int axeElevation::getSommetsEntre(double xa, double xb, AcGePoint2dArray& sommets) const {
  const int n = nbElements();
  if (n == 0) return 0;
  const double debut = plusGrand(xa, elements[0].x1);
  const double fin = plusPetit(xb, elements[n - 1].x2);
  if (!(debut <= fin)) return 0;
  int p = 0;
  for (int i = 0; i < n; ++i) {
    if (elements[i].x1 < debut) p = i;
  }
  AcGePoint2dArray lus;
  double z = 0.0;
  if (std::fabs(elements[p].x1 - debut) > kEps) {
    // A limit in a gap has no altitude: nothing rather than a made-up one.
    if (!elements[p].calculerZ(debut, &z, /*extrapoler=*/false)) return 0;
    lus.append(AcGePoint2d(debut, z));
  } else {
    lus.append(AcGePoint2d(elements[p].x1, elements[p].z1));
  }
  while (elements[p].x2 < fin) {
    lus.append(AcGePoint2d(elements[p].x2, elements[p].z2));
    if (++p == n) return 0;
    // Across a gap the next piece's start is a vertex too.
    if (std::fabs(elements[p].x1 - elements[p - 1].x2) > kEps && elements[p].x1 < fin) {
      lus.append(AcGePoint2d(elements[p].x1, elements[p].z1));
    }
  }
  if (std::fabs(elements[p].x2 - fin) > kEps) {
    if (!elements[p].calculerZ(fin, &z, /*extrapoler=*/false)) return 0;
    lus.append(AcGePoint2d(fin, z));
  } else {
    lus.append(AcGePoint2d(elements[p].x2, elements[p].z2));
  }
  sommets.append(lus);
  return 1;
}
