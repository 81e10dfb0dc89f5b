// Delaunay triangulation of the terrain vertices.
#include "triangulateurMnt.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

#include "Geometrie.h"
#include "mntRapport.h"

namespace {

// Position of (x, y) on a Hilbert curve over a 2^16 x 2^16 grid: orders the records of one
// ring-and-sector cell so that successive insertions stay close together.
uint32_t indiceHilbert(uint32_t x, uint32_t y) {
  uint32_t d = 0;
  for (uint32_t s = 1u << 15; s > 0; s >>= 1) {
    uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
    d += s * s * ((3 * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = s - 1 - x;
        y = s - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

double secondesDepuis(std::clock_t debut) {
  return static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
}

}  // namespace

int comparerPointsOrdonnes(const void* a, const void* b) {
  const auto* u = static_cast<const pointOrdonne*>(a);
  const auto* v = static_cast<const pointOrdonne*>(b);
  if (u->anneau != v->anneau) return u->anneau < v->anneau ? -1 : 1;
  if (u->secteur == v->secteur) return 0;
  bool croissant = (u->anneau % 2) != 0;
  if (croissant) return u->secteur < v->secteur ? -1 : 1;
  return u->secteur > v->secteur ? -1 : 1;
}

double tolerance1e8Triangulation() { return 1e-8; }

triangulateurMnt::triangulateurMnt() : curseurDerniers(-1) {
  std::fill(std::begin(derniersTriangles), std::end(derniersTriangles), -1);
}

void triangulateurMnt::preparerInsertion(int capacite) {
  std::fill(std::begin(derniersTriangles), std::end(derniersTriangles), -1);
  curseurDerniers = -1;
  pileLegalisation.allouer(capacite);
  pileLegalisation.vider();
}

void triangulateurMnt::memoriserTriangle(int t) {
  for (int slot : derniersTriangles)
    if (slot == t) return;
  curseurDerniers = (curseurDerniers + 1) % kNbDerniers;
  derniersTriangles[curseurDerniers] = t;
}

int triangulateurMnt::localiserPourInsertion(const sommetMnt* point, int* triangle, int* segment,
                                             int* sommet, int* trouve) {
  *segment = -1;
  const double p[3] = {point->x, point->y, point->z};
  int depart = nbTriangles - 1;
  double meilleur = 1e38;
  for (int slot : derniersTriangles) {
    if (slot < 0) break;
    if (slot >= nbTriangles) continue;
    int s[3];
    sommetsTriangle(slot, s);
    double c[3][3];
    for (int k = 0; k < 3; ++k) coord(s[k], c[k]);
    if (pointDansTriangleTol(p, c[0], c[1], c[2])) {
      depart = slot;
      break;
    }
    for (int k = 0; k < 3; ++k) {
      double d = (c[k][0] - p[0]) * (c[k][0] - p[0]) + (c[k][1] - p[1]) * (c[k][1] - p[1]);
      if (d < meilleur) {
        meilleur = d;
        depart = slot;
      }
    }
  }
  int t = marcherVersPoint(depart, p, segment, sommet);
  for (int k = 0; t < 0 && k < kNbDerniers; ++k) {
    int slot = derniersTriangles[k];
    if (slot < 0) break;
    if (slot == depart || slot >= nbTriangles) continue;
    *segment = -1;
    t = marcherVersPoint(slot, p, segment, sommet);
  }
  if (t < 0) return 0;
  *triangle = t;
  *trouve = 1;
  return 1;
}

int triangulateurMnt::insererPoint(int v) {
  int t = -1, e = -1, coincident = -1, trouve = 0;
  sommetMnt point = sommets[v];
  if (!localiserPourInsertion(&point, &t, &e, &coincident, &trouve)) {
    mntAfficher("\nEchec dans l'insertion du point numéro %d %.4f,%.4f,%.4f\nVeuillez prendre "
                "sauvegarder ces données et les envoyer \nA l'equipe de developpement. Merci !",
                v, point.x, point.y, point.z);
    return 0;
  }
  if (coincident >= 0) return 1;
  pileLegalisation.vider();
  if (e < 0) {
    // Split t in three: t = A-B-P, T1 = B-C-P, T2 = C-A-P.
    int e1 = triangles[t].s1, e2 = triangles[t].s2, e3 = triangles[t].s3;
    int a = segments[e1].p1, b = segments[e1].p2;
    int c = (segments[e2].p1 != a && segments[e2].p1 != b) ? segments[e2].p1 : segments[e2].p2;
    if (segments[e3].p1 == std::min(b, c) && segments[e3].p2 == std::max(b, c)) std::swap(e2, e3);
    int nA = ajouterSegment(a, v, -1, -1);
    int nB = ajouterSegment(b, v, -1, -1);
    int nC = ajouterSegment(c, v, -1, -1);
    if (nA < 0 || nB < 0 || nC < 0) return 0;
    int t1 = ajouterTriangle(nB, nC, e2);
    int t2 = t1 < 0 ? -1 : ajouterTriangle(nA, nC, e3);
    if (t2 < 0) return 0;
    triangles[t].s2 = nA;
    triangles[t].s3 = nB;
    remplacerLien(e2, t, t1);
    remplacerLien(e3, t, t2);
    segments[nA].tri1 = t;
    segments[nA].tri2 = t2;
    segments[nB].tri1 = t;
    segments[nB].tri2 = t1;
    segments[nC].tri1 = t1;
    segments[nC].tri2 = t2;
    memoriserTriangle(t1);
    memoriserTriangle(t2);
    for (int k = 0; k < 3; ++k)
      for (int tri : {t, t1, t2}) pileLegalisation.empiler(cote(tri, k), 0);
    int n = pileLegalisation.getNombre();
    for (int i = 0; i < n; ++i) {
      int tri1 = segments[pileLegalisation.getDonnees()[i]].tri1;
      if (tri1 < 0) continue;
      for (int k = 0; k < 3; ++k) pileLegalisation.empiler(cote(tri1, k), 0);
    }
  } else {
    int r[4] = {-1, -1, -1, -1};
    if (!couperSegment(e, v, &r[0], &r[1], &r[2], &r[3])) return 0;
    for (int tri : r)
      if (tri >= 0) memoriserTriangle(tri);
    for (int tri : r) {
      if (tri < 0) continue;
      for (int k = 0; k < 3; ++k) pileLegalisation.empiler(cote(tri, k), 0);
    }
    int n = pileLegalisation.getNombre();
    for (int i = 0; i < n; ++i) {
      const segmentMnt& s = segments[pileLegalisation.getDonnees()[i]];
      for (int tri : {s.tri1, s.tri2}) {
        if (tri < 0) continue;
        for (int k = 0; k < 3; ++k) pileLegalisation.empiler(cote(tri, k), 0);
      }
    }
  }
  while (!pileLegalisation.estVide()) {
    int arete = pileLegalisation.depiler();
    if (!basculerSiNonDelaunay(arete, 0)) continue;
    for (int k = 0; k < 3; ++k) {
      for (int tri : {segments[arete].tri1, segments[arete].tri2}) {
        if (tri < 0) continue;
        int c = cote(tri, k);
        if (c != arete && pileLegalisation.getNombre() < 64) pileLegalisation.empiler(c, 0);
      }
    }
  }
  return 1;
}

void triangulateurMnt::supprimerSuperTriangle() {
  for (int t = nbTriangles - 1; t >= 0; --t) {
    if (t >= nbTriangles) continue;
    int s[3];
    sommetsTriangle(t, s);
    if (estSuperSommet(s[0]) || estSuperSommet(s[1]) || estSuperSommet(s[2])) supprimerTriangle(t);
  }
}

void triangulateurMnt::trianguler() {
  const int n = nbSommets;
  if (n < 3) return;
  mntSegments::allouer(3 * n + 20, 100);
  mntTriangles::allouer(2 * n + 20, 50);
  triangleCourant = -1;
  mntProgressionDebut("Tri des données", 0, 4);
  mntProgressionPosition(0);

  xmin = xmax = sommets[0].x;
  ymin = ymax = sommets[0].y;
  zmin = zmax = sommets[0].z;
  for (int i = 0; i < n; ++i) {
    const sommetMnt& s = sommets[i];
    if (s.x < xmin) xmin = s.x; else if (s.x > xmax) xmax = s.x;
    if (s.y < ymin) ymin = s.y; else if (s.y > ymax) ymax = s.y;
    if (s.z < zmin) zmin = s.z; else if (s.z > zmax) zmax = s.z;
  }
  mntProgressionPosition(1);

  const double diag = std::ceil(std::hypot(xmax - xmin, ymax - ymin));
  const double cxr = std::ceil((xmin + xmax) / 2.0), cyr = std::ceil((ymin + ymax) / 2.0);
  preparerInsertion(68);
  mntProgressionPosition(2);

  const double z0 = sommets[0].z;
  for (double angle : {0.0, 2.0943951023931953, -2.0943951023931953}) {
    if (ajouterSommet(cxr + 1.1 * diag * std::cos(angle), cyr + 1.1 * diag * std::sin(angle), z0,
                      1) < 0) {
      nbSommets = n;
      mntProgressionFin();
      return;
    }
  }
  if (creerTriangle(n, n + 1, n + 2) < 0) {
    nbSegments = nbTriangles = 0;
    nbSommets = n;
    mntProgressionFin();
    return;
  }
  std::clock_t debut = std::clock();

  const int m = n + 3;
  int h = static_cast<int>(std::sqrt(static_cast<double>(m)));
  if (h < 100) h = 100;
  if (h > 20000) h = 20001;
  int secteurs = m / h;
  if (secteurs < 7) secteurs = 7;
  if (secteurs > 37) secteurs = 37;
  secteurs |= 1;

  const double w = xmax - xmin, ht = ymax - ymin;
  if (w < 1e-8 || ht < 1e-8) {
    // No extent in one direction: nothing to triangulate.
    nbSegments = 0;
    nbTriangles = 0;
    nbSommets = n;
    mntProgressionFin();
    return;
  }
  const double cx = xmin + w / 2.0, cy = ymin + ht / 2.0;

  // Sort keys: ring, serpentine sector, then the Hilbert position inside the cell.
  std::vector<std::pair<uint64_t, int32_t>> ordre(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const sommetMnt& s = sommets[i];
    int secteur = static_cast<int>(secteurs * atan2Positive(s.y - cyr, s.x - cxr) /
                                   6.283185307179586);
    secteur = std::min(secteur, secteurs - 1);  // a direction rounded up to 2 pi
    int anneau = std::max(std::abs(static_cast<int>((s.x - cx) / w * h)),
                          std::abs(static_cast<int>((s.y - cy) / ht * h)));
    int rangSecteur = (anneau % 2) ? secteur : (secteurs - 1 - secteur);
    uint32_t hx = static_cast<uint32_t>(std::clamp((s.x - xmin) / w, 0.0, 1.0) * 65535.0);
    uint32_t hy = static_cast<uint32_t>(std::clamp((s.y - ymin) / ht, 0.0, 1.0) * 65535.0);
    uint64_t cle = (static_cast<uint64_t>(anneau) << 40) |
                   (static_cast<uint64_t>(rangSecteur) << 32) | indiceHilbert(hx, hy);
    ordre[static_cast<size_t>(i)] = {cle, i};
  }
  mntProgressionPosition(3);
  std::sort(ordre.begin(), ordre.end());
  mntProgressionPosition(4);

  mntProgressionDebut("Triangulation", 0, m - 1);
  mntProgressionPosition(0);
  for (int k = 0; k < n; ++k) {
    if (k % 100 == 0) mntProgressionPosition(k);
    int v = ordre[static_cast<size_t>(k)].second;
    if (k > 0) {
      const sommetMnt& a = sommets[v];
      const sommetMnt& b = sommets[ordre[static_cast<size_t>(k - 1)].second];
      if ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) <= 1e-8) continue;
    }
    insererPoint(v);
  }
  mntProgressionPosition(m - 1);
  ordre.clear();
  ordre.shrink_to_fit();
  dureeInsertion = secondesDepuis(debut);
  mntAfficher("\nTriangulation Nbpt= %5d\t T= %10.4f", nbSommets, dureeInsertion);

  debut = std::clock();
  optimiser(1);
  dureeOptimisation = secondesDepuis(debut);
  mntAfficher("\t Amélioration = %10.4f", dureeOptimisation);

  supprimerSuperTriangle();
  nbSommets -= 3;
  completerEnveloppe();
}

int triangulateurMnt::completerEnveloppe() {
  int ajoutes = 0;
  std::vector<int> bordsParSommet;  // per vertex: up to two border edges, or -2 past two
  for (int tour = 0; tour < 100000; ++tour) {
    std::vector<int> bords;
    for (int e = 0; e < nbSegments; ++e)
      if (segments[e].tri1 >= 0 && segments[e].tri2 < 0) bords.push_back(e);
    bordsParSommet.assign(2 * static_cast<size_t>(nbSommets), -1);
    for (int e : bords) {
      for (int v : {segments[e].p1, segments[e].p2}) {
        int* cases = &bordsParSommet[2 * static_cast<size_t>(v)];
        if (cases[0] == -1)
          cases[0] = e;
        else if (cases[1] == -1)
          cases[1] = e;
        else
          cases[0] = cases[1] = -2;  // a pinched vertex: left as it is
      }
    }
    std::vector<bool> touche(static_cast<size_t>(nbSommets), false);
    int ajoutesCeTour = 0;
    for (int b = 0; b < nbSommets; ++b) {
      int e1 = bordsParSommet[2 * static_cast<size_t>(b)];
      int e2 = bordsParSommet[2 * static_cast<size_t>(b) + 1];
      if (e1 < 0 || e2 < 0) continue;
      int a = segments[e1].p1 == b ? segments[e1].p2 : segments[e1].p1;
      int c = segments[e2].p1 == b ? segments[e2].p2 : segments[e2].p1;
      if (touche[static_cast<size_t>(a)] || touche[static_cast<size_t>(b)] ||
          touche[static_cast<size_t>(c)])
        continue;
      double pa[3], pb[3], pc[3], o1[3], o2[3];
      coord(a, pa);
      coord(b, pb);
      coord(c, pc);
      coord(sommetOppose(segments[e1].tri1, e1), o1);
      coord(sommetOppose(segments[e2].tri1, e2), o2);
      // c beyond the edge a-b and a beyond b-c, each seen from its triangle's apex.
      if (!(orientationPoints(pa, pb, pc) * orientationPoints(pa, pb, o1) < 0.0)) continue;
      if (!(orientationPoints(pb, pc, pa) * orientationPoints(pb, pc, o2) < 0.0)) continue;
      bool libre = true;
      for (int e : bords) {
        int u = segments[e].p1, v = segments[e].p2;
        for (int w : {u, v}) {
          if (w == a || w == b || w == c) continue;
          double pw[3];
          coord(w, pw);
          if (pointDansTriangle(pa, pb, pc, pw)) libre = false;
        }
        if (libre && segmentsSeCroisent(a, c, u, v)) libre = false;
        if (!libre) break;
      }
      if (!libre) continue;
      if (creerTriangle(a, b, c) < 0) return ajoutes;
      touche[static_cast<size_t>(a)] = touche[static_cast<size_t>(b)] =
          touche[static_cast<size_t>(c)] = true;
      ++ajoutesCeTour;
    }
    ajoutes += ajoutesCeTour;
    if (ajoutesCeTour == 0) break;
  }
  if (ajoutes > 0) optimiser(0);
  return ajoutes;
}
