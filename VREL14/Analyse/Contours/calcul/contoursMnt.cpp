// Tracing the outline of a terrain model from its triangulation.
#include "Analyse/Contours/calcul/contoursMnt.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "mntTriangles.h"

// Any index outside 0..nbTriangles-1 counts as no surface, like a hidden triangle.
bool triangleDeSurface(const mntTriangles& m, int t) {
  return t >= 0 && t < m.nbTriangles() && m.triangle(t).visible != 0;
}

bool estSegmentBord(const mntTriangles& m, int e, int* triangle) {
  if (e < 0 || e >= m.nbSegments()) return false;
  const segmentMnt& s = m.segment(e);
  const bool premier = triangleDeSurface(m, s.tri1), second = triangleDeSurface(m, s.tri2);
  // Both sides visible (an inner edge) or neither (an edge between holes) is not a border.
  if (premier == second) return false;
  if (triangle != nullptr) *triangle = premier ? s.tri1 : s.tri2;
  return true;
}

// Excluding `precedent` gives, in a triangle, its other edge at `sommet`: the walk turns on around
// the vertex instead of going back the way it came.
int triangleSegmentSuivant(const mntTriangles& m, int t, int sommet, int precedent) {
  if (t < 0 || t >= m.nbTriangles()) return -1;
  for (int k = 0; k < 3; ++k) {
    const int e = m.cote(t, k);
    if (e == precedent || e < 0 || e >= m.nbSegments()) continue;
    if (m.segment(e).p1 == sommet || m.segment(e).p2 == sommet) return e;
  }
  return -1;
}

int extraireContoursMnt(const mntTriangles& m, std::vector<boucleContour>& boucles) {
  // Border edges not yet put in a loop; every edge added to a loop takes one off.
  int restants = 0;
  for (int e = 0; e < m.nbSegments(); ++e)
    if (estSegmentBord(m, e, nullptr)) ++restants;
  std::vector<uint8_t> vu(static_cast<size_t>(std::max(m.nbSegments(), 0)), 0);
  // Each step crosses an edge around one of its two ends, or takes a border edge: a sound
  // network is walked in fewer steps than this.
  const int64_t pasMax = 2 * static_cast<int64_t>(m.nbSegments()) + 16;
  int64_t pas = 0;
  // Edges before premierLibre are visited or not border edges, so the search for a start never
  // goes back.
  int premierLibre = 0;
  while (restants > 0) {
    int r = -1, t = -1;
    for (; premierLibre < m.nbSegments(); ++premierLibre) {
      if (vu[static_cast<size_t>(premierLibre)] == 0 && estSegmentBord(m, premierLibre, &t)) {
        r = premierLibre;
        break;
      }
    }
    if (r < 0) return 0;

    bool seul = true;
    // A triangle with all three edges on the border forms a loop of its own, made of its three
    // edges.
    for (int k = 0; k < 3; ++k) seul = seul && estSegmentBord(m, m.cote(t, k), nullptr);
    if (seul) {
      boucleContour boucle;
      for (int k = 0; k < 3; ++k) {
        const int e = m.cote(t, k);
        if (vu[static_cast<size_t>(e)] != 0) return 0;
        vu[static_cast<size_t>(e)] = 1;
        boucle.push_back(e);
      }
      boucles.push_back(std::move(boucle));
      restants -= 3;
      continue;
    }

    const int depart = r;
    boucleContour boucle{depart};
    // The walk leaves from the first edge's p2, so the loop runs the way that edge goes, p1 to p2.
    int c = m.segment(r).p2;
    for (;;) {
      vu[static_cast<size_t>(r)] = 1;
      // Inside t, take its other edge at c. A border edge is the loop's next edge, and c moves to
      // its far end. An inner edge is crossed into its other triangle, still turning around c.
      r = triangleSegmentSuivant(m, t, c, r);
      if (r < 0 || ++pas > pasMax) return 0;
      if (r == depart) break;
      if (estSegmentBord(m, r, nullptr)) {
        if (vu[static_cast<size_t>(r)] != 0) return 0;
        const segmentMnt& s = m.segment(r);
        c = s.p1 == c ? s.p2 : s.p1;
        boucle.push_back(r);
        --restants;
      } else {
        const segmentMnt& s = m.segment(r);
        t = s.tri1 == t ? s.tri2 : s.tri1;
        if (!triangleDeSurface(m, t)) return 0;
      }
    }
    // The starting edge is counted only here, when its loop closes.
    --restants;
    boucles.push_back(std::move(boucle));
  }
  return 1;
}

// Starts from the first edge's end that the second edge does not share, so each vertex pushed is
// the one its edge leaves from. Example: edges (5,7), (7,9), (9,5) give 5, 7, 9, and the walk
// comes back to 5.
std::vector<int> sommetsBoucle(const mntTriangles& m, const boucleContour& boucle) {
  std::vector<int> sommets;
  if (boucle.size() < 3) return sommets;
  const segmentMnt& e0 = m.segment(boucle[0]);
  const segmentMnt& e1 = m.segment(boucle[1]);
  const bool p1Libre = e0.p1 != e1.p1 && e0.p1 != e1.p2;
  const bool p2Libre = e0.p2 != e1.p1 && e0.p2 != e1.p2;
  // Both ends shared, or neither: the walking order cannot be read, so the result is empty.
  if (p1Libre == p2Libre) return sommets;
  const int depart = p1Libre ? e0.p1 : e0.p2;
  int courant = depart;
  for (size_t i = 0; i < boucle.size(); ++i) {
    const segmentMnt& s = m.segment(boucle[i]);
    if (courant < 0 || courant >= m.nbSommets()) return {};
    sommets.push_back(courant);
    if (s.p1 == courant)
      courant = s.p2;
    else if (s.p2 == courant)
      courant = s.p1;
    else
      return {};
  }
  if (courant != depart) return {};
  return sommets;
}
