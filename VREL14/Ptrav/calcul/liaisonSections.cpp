// Joining two consecutive cross sections of a layer by fans and strips of triangles.
#include "liaisonSections.h"

#include <cstdint>
#include <span>

#include "inserteurMnt.h"

namespace {

// The edge counts of a section's three zones, and the chain of its edges in order.
struct zonesSection {
  int gauche = 0, plateforme = 0, droite = 0;
  std::vector<uint32_t> aretes;
};

zonesSection decouper(const std::vector<pointSectionMnt>& points, int mode) {
  zonesSection z;
  const int n = static_cast<int>(points.size()) - 1;
  int i = 0;
  while (i < n && !estTypePlateforme(mode, points[static_cast<size_t>(i)].kind)) ++i;
  z.gauche = i;
  while (i < n && estTypePlateforme(mode, points[static_cast<size_t>(i)].kind)) ++i;
  z.plateforme = i - z.gauche;
  z.droite = n - i;
  for (int k = 0; k < n; ++k) z.aretes.push_back(static_cast<uint32_t>(points[static_cast<size_t>(k)].arete));
  return z;
}

// Makes the edges along the section that are not made yet.
bool relierPoints(mntTriangles& m, std::vector<pointSectionMnt>& points) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].arete != -1) continue;
    points[i].arete = m.ajouterSegment(points[i].sommet, points[i + 1].sommet, -1, -1);
    if (points[i].arete < 0) return false;
  }
  return true;
}

}  // namespace

bool estTypePlateforme(int mode, int kind) {
  if (kind == 2) return true;
  return mode == kModeSectionsRoute && kind >= 8 && kind <= 14;
}

void relierSections(mntTriangles& m, int mode, std::vector<pointSectionMnt>& a, std::vector<pointSectionMnt>& b) {
  if (a.empty() || b.empty()) return;
  // A section of one point has no edge to join.
  if (a.size() < 2 || b.size() < 2) return;
  if (!relierPoints(m, a) || !relierPoints(m, b)) return;
  const zonesSection za = decouper(a, mode), zb = decouper(b, mode);
  auto sommetA = [&](int i) { return a[static_cast<size_t>(i)].sommet; };
  auto sommetB = [&](int i) { return b[static_cast<size_t>(i)].sommet; };
  const std::vector<uint32_t>& ca = za.aretes;
  const std::vector<uint32_t>& cb = zb.aretes;
  // A fan is given only its own edges: started at the last edge of a longer chain, the fan
  // would take that edge's far end as its first rim vertex and append a second edge between
  // two vertices already joined.
  auto eventail = [&](int sommet, const std::vector<uint32_t>& chaine, int debut, int nombre) {
    triangulerEventail(m, sommet, std::span<const uint32_t>(chaine).subspan(static_cast<size_t>(debut),
                                                                         static_cast<size_t>(nombre)),
                         0, nombre);
  };
  // A strip from A's point debutA and B's point debutB. The edges the strip looks for before
  // making them (its first rung and its closing rung) are otherwise searched through the whole
  // edge layer: the closing rung, new in every strip here, is made first, so that the search
  // finds it at once; the first rung is A0-B0 (made below) or the last rung of the zone before.
  auto bande = [&](int debutA, int nombreA, int debutB, int nombreB) {
    if (m.ajouterSegment(sommetA(debutA + nombreA), sommetB(debutB + nombreB), -1, -1) < 0) return;
    triangulerBande(m, ca, sommetA(debutA), cb, sommetB(debutB), debutA, nombreA, debutB, nombreB);
  };
  // The first rung or spoke of the first zone: A0-B0, which no joining has made yet.
  if (m.ajouterSegment(sommetA(0), sommetB(0), -1, -1) < 0) return;

  // Left zones, from the first points.
  const int gA = za.gauche, gB = zb.gauche;
  if (gA == 0 && gB > 0) {
    eventail(sommetA(0), cb, 0, gB);
  } else if (gB == 0 && gA > 0) {
    eventail(sommetB(0), ca, 0, gA);
  } else if (gA > 0 && gA < gB) {
    eventail(sommetA(0), cb, 0, gB - gA);
    bande(0, gA, gB - gA, gA);
  } else if (gA > 0 && gA == gB) {
    bande(0, gA, 0, gB);
  } else if (gB > 0 && gA > gB) {
    eventail(sommetB(0), ca, 0, gA - gB);
    bande(gA - gB, gB, 0, gB);
  }

  // Platforms.
  const int pA = za.plateforme, pB = zb.plateforme;
  if (pA == 0 && pB > 0)
    eventail(sommetA(gA), cb, gB, pB);
  else if (pB == 0 && pA > 0)
    eventail(sommetB(gB), ca, gA, pA);
  else if (pA > 0 && pB > 0)
    bande(gA, pA, gB, pB);

  // Right zones, towards the last points.
  const int dA = za.droite, dB = zb.droite;
  const int rA = gA + pA, rB = gB + pB;
  if (dA < dB) {
    if (dA > 0) bande(rA, dA, rB, dA);
    eventail(sommetA(static_cast<int>(a.size()) - 1), cb, rB + dA, dB - dA);
  } else if (dA == dB) {
    if (dA > 0) bande(rA, dA, rB, dB);
  } else {
    if (dB > 0) bande(rA, dB, rB, dB);
    eventail(sommetB(static_cast<int>(b.size()) - 1), ca, rA + dB, dA - dB);
  }
}
