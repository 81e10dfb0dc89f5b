// The triangulation of a grid's nodes from its cells.
//
// A cell whose four corners are nodes (a whole cell) is a rectangle: its corners lie on one
// circle, and every other node lies outside it (beyond the cell's column range or its row
// range, so further from its centre than the corners). Its two triangles are thus Delaunay
// ones, and the tie rule of the insertion (`dansCercleDepartage`: of four cocircular points,
// the diagonal that touches the first in (x, y) order) keeps the diagonal from the south-west
// corner, the first, to the north-east one:
//
//      NW ---- NE        face 2c     (SW, SE, NE): across its sides the east neighbour's face
//      |    /  |                      2c' + 1, the face 2c + 1, the south neighbour's face 2c'' + 1;
//      |  /    |         face 2c + 1 (SW, NE, NW): the north neighbour's face 2c''', the west
//      SW ---- SE                     neighbour's face 2c'''', the face 2c.
//
// What is left of the hull (holes, notches, missing corners) holds the triangles of the
// network whose circles pass through no whole cell's inside; their corners are nodes that are
// not inside the whole cells (a node is inside when its four cells are whole), and a circle
// empty of every node is empty of those: they are triangles of the insertion's network of
// those nodes alone, the ones that lie outside the whole cells. That network is made, its
// triangles inside the whole cells dropped (found from the cells' outline, which its edges
// follow: an outline side joins two nodes and passes through no other), and the rest joined to
// the cells' triangles along the outline.
#include "grilleDelaunay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "memoire.h"
#include "mntMemoire.h"
#include "suiviCalcul.h"
#include "travauxParalleles.h"

namespace {

// Points looked at before the whole layer is: the grid is given up at once when their x and
// their y values both repeat too little.
constexpr int kEchantillon = 16384;
// Most crossings a grid may have per point (the rest are holes).
constexpr size_t kCroisementsParPoint = 4;

inline int suivant(int i) { return i == 2 ? 0 : i + 1; }
inline int precedent(int i) { return i == 0 ? 2 : i - 1; }

// The grid under the points.
struct grille {
  int nx = 0, ny = 0;
  double x0 = 0, y0 = 0, pasX = 0, pasY = 0;  // to find a point's column and row
  std::vector<double> xs, ys;                 // each column's x, each row's y (NaN: none)
  std::vector<int32_t> noeud;                 // the point at column i, row j: [j * nx + i], -1 none

  int32_t at(int i, int j) const { return noeud[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)]; }
  int colonne(double x) const { return static_cast<int>(std::llround((x - x0) / pasX)); }
  int rangee(double y) const { return static_cast<int>(std::llround((y - y0) / pasY)); }
};

// The smallest gap between the distinct values of a sorted sample, with their count; 0 when
// there is one value.
double plusPetitEcart(std::vector<double>& v, size_t& distinctes) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  distinctes = v.size();
  double ecart = 0.0;
  for (size_t k = 1; k < v.size(); ++k) {
    const double d = v[k] - v[k - 1];
    if (ecart == 0.0 || d < ecart) ecart = d;
  }
  return ecart;
}

// The grid under m's vertices, false when they are not the nodes of one (see trianglerGrille).
bool trouverGrille(const mntTriangles& m, double distanceDoublon, grille& g) {
  const int n = m.nbSommets();
  if (n < 4) return false;
  // A sample spread over the layer: on a grid, x values and y values repeat (a random sample of
  // a grid of c columns and r rows has at most c distinct x and r distinct y).
  const int s = std::min(n, kEchantillon);
  std::vector<double> ex(static_cast<size_t>(s)), ey(static_cast<size_t>(s));
  for (int k = 0; k < s; ++k) {
    const sommetMnt& p = m.sommet(static_cast<int>(static_cast<int64_t>(k) * n / s));
    ex[static_cast<size_t>(k)] = p.x;
    ey[static_cast<size_t>(k)] = p.y;
  }
  size_t cx = 0, cy = 0;
  g.pasX = plusPetitEcart(ex, cx);
  g.pasY = plusPetitEcart(ey, cy);
  if (std::min(cx, cy) > static_cast<size_t>(s) / 2 || !(g.pasX > 0.0) || !(g.pasY > 0.0)) return false;

  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
  for (const sommetMnt& p : m.sommets()) {
    const double x = p.x, y = p.y;  // the records are packed: values, not references
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  // Coordinates the insertion refuses are its to report.
  for (double v : {xmin, xmax, ymin, ymax})
    if (!std::isfinite(v) || std::fabs(v) > kCoordonneeMaxMnt) return false;
  const double colonnes = std::round((xmax - xmin) / g.pasX) + 1, rangees = std::round((ymax - ymin) / g.pasY) + 1;
  if (!(colonnes >= 2 && rangees >= 2) || colonnes * rangees > static_cast<double>(kCroisementsParPoint) * n + 64.0)
    return false;
  g.nx = static_cast<int>(colonnes);
  g.ny = static_cast<int>(rangees);
  g.x0 = xmin;
  g.y0 = ymin;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  g.xs.assign(static_cast<size_t>(g.nx), nan);
  g.ys.assign(static_cast<size_t>(g.ny), nan);
  g.noeud.assign(static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny), -1);
  // Each point on its crossing: the same x for a whole column, the same y for a whole row,
  // one point a crossing.
  for (int k = 0; k < n; ++k) {
    const sommetMnt& p = m.sommet(k);
    const double u = (p.x - xmin) / g.pasX, v = (p.y - ymin) / g.pasY;
    const double i = std::round(u), j = std::round(v);
    if (std::fabs(u - i) > 0.25 || std::fabs(v - j) > 0.25 || i < 0 || i >= g.nx || j < 0 || j >= g.ny) return false;
    const size_t ci = static_cast<size_t>(i), cj = static_cast<size_t>(j);
    if (std::isnan(g.xs[ci]))
      g.xs[ci] = p.x;
    else if (g.xs[ci] != p.x)
      return false;
    if (std::isnan(g.ys[cj]))
      g.ys[cj] = p.y;
    else if (g.ys[cj] != p.y)
      return false;
    int32_t& place = g.noeud[cj * static_cast<size_t>(g.nx) + ci];
    if (place >= 0) return false;
    place = k;
  }
  // Columns and rows in order, further apart than the duplicate distance (no point merged).
  auto ordonnees = [&](const std::vector<double>& valeurs) {
    double avant = -std::numeric_limits<double>::infinity();
    for (double v : valeurs) {
      if (std::isnan(v)) continue;
      if (!(v - avant > distanceDoublon)) return false;
      avant = v;
    }
    return true;
  };
  return ordonnees(g.xs) && ordonnees(g.ys);
}

// Whole cells: 1 when the cell's four corners are nodes.
std::vector<uint8_t> cellulesEntieres(const grille& g, size_t& nbEntieres) {
  const int cx = g.nx - 1, cy = g.ny - 1;
  std::vector<uint8_t> entiere(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0);
  nbEntieres = 0;
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i) {
      const bool oui = g.at(i, j) >= 0 && g.at(i + 1, j) >= 0 && g.at(i, j + 1) >= 0 && g.at(i + 1, j + 1) >= 0;
      entiere[static_cast<size_t>(j) * static_cast<size_t>(cx) + static_cast<size_t>(i)] = oui ? 1 : 0;
      nbEntieres += oui ? 1 : 0;
    }
  return entiere;
}

class assembleur {
 public:
  assembleur(const mntTriangles& m, const grille& g, const std::vector<uint8_t>& entiere)
      : m_(m), g_(g), entiere_(entiere), cx_(g.nx - 1), cy_(g.ny - 1) {}

  // Whether cell (i, j) exists and is whole.
  bool estEntiere(int i, int j) const {
    return i >= 0 && j >= 0 && i < cx_ && j < cy_ &&
           entiere_[static_cast<size_t>(j) * static_cast<size_t>(cx_) + static_cast<size_t>(i)] != 0;
  }
  // The faces of the whole cells, two a cell in cell order (rang: each whole cell's number, -1
  // for the others), their sides towards cells that are not whole left at -1.
  void facesDesCellules(faceDelaunay* faces, std::vector<int32_t>& rang) const {
    rang.assign(static_cast<size_t>(cx_) * static_cast<size_t>(cy_), -1);
    int32_t r = 0;
    for (size_t c = 0; c < rang.size(); ++c)
      if (entiere_[c]) rang[c] = r++;
    auto face = [&](int i, int j, int k) -> int32_t {
      if (!estEntiere(i, j)) return -1;
      return 2 * rang[static_cast<size_t>(j) * static_cast<size_t>(cx_) + static_cast<size_t>(i)] + k;
    };
    for (int j = 0; j < cy_; ++j)
      for (int i = 0; i < cx_; ++i) {
        const int32_t f = face(i, j, 0);
        if (f < 0) continue;
        const int32_t so = g_.at(i, j), se = g_.at(i + 1, j), ne = g_.at(i + 1, j + 1), no = g_.at(i, j + 1);
        faces[f] = faceDelaunay{{so, se, ne}, {face(i + 1, j, 1), f + 1, face(i, j - 1, 1)}};
        faces[f + 1] = faceDelaunay{{so, ne, no}, {face(i, j + 1, 0), face(i - 1, j, 0), f}};
      }
  }
  // Where a side of a face of the nodes' network lies against the whole cells: an outline side
  // joins two neighbouring nodes with a whole cell on one side only. `dedans`: that cell lies
  // on the face's side; `face`, `cote`: the cell's face and side along it.
  struct contre {
    bool contour = false, dedans = false;
    int i = 0, j = 0, face = 0, cote = 0;
  };
  contre cote(const faceDelaunay& f, int s) const {
    contre r;
    const sommetMnt &a = m_.sommet(f.v[suivant(s)]), &b = m_.sommet(f.v[precedent(s)]), &c = m_.sommet(f.v[s]);
    const int ia = g_.colonne(a.x), ja = g_.rangee(a.y), ib = g_.colonne(b.x), jb = g_.rangee(b.y);
    if (ja == jb && std::abs(ia - ib) == 1) {
      const int i = std::min(ia, ib);
      const bool dessus = g_.rangee(c.y) > ja;  // the face lies north of the side
      const bool nord = estEntiere(i, ja), sud = estEntiere(i, ja - 1);
      if (nord == sud) return r;
      r.contour = true;
      r.dedans = nord == dessus;
      // North: that cell's first face, its south side; south: the second face, its north side.
      if (nord) r = {true, r.dedans, i, ja, 0, 2};
      else r = {true, r.dedans, i, ja - 1, 1, 0};
    } else if (ia == ib && std::abs(ja - jb) == 1) {
      const int j = std::min(ja, jb);
      const bool droite = g_.colonne(c.x) > ia;  // the face lies east of the side
      const bool est = estEntiere(ia, j), ouest = estEntiere(ia - 1, j);
      if (est == ouest) return r;
      r.contour = true;
      r.dedans = est == droite;
      // East: that cell's second face, its west side; west: the first face, its east side.
      if (est) r = {true, r.dedans, ia, j, 1, 1};
      else r = {true, r.dedans, ia - 1, j, 0, 0};
    }
    return r;
  }

 private:
  const mntTriangles& m_;
  const grille& g_;
  const std::vector<uint8_t>& entiere_;
  const int cx_, cy_;
};

// The sides of a whole cell: west, south, north, east.
enum : int { kOuest = 0, kSud = 1, kNord = 2, kEst = 3 };

// An outline side of a whole cell that a face outside the cells lies against: the cell and the
// side (cellule * 4 + side), that face, and the edge the cell numbers along it (the cell
// numbers it: cells come first).
struct coteContour {
  int64_t cle;
  int32_t face;
  int32_t arete;
};

// The records of the whole cells and of the faces outside them, written straight: the records
// ecrireFacesDansCouches gives from the faces (the cells' two faces in cell order, then the
// faces outside, each numbering its sides whose face across is none or a later one), without
// them. Cell c (column i, row j) numbers with its first face its east side, its diagonal, then
// its south side where no whole cell lies across, and with its second face its north side, then
// its west side where no whole cell lies across; the rows' first edges are the sums of the rows before. `dehors`: the faces
// outside, their sides towards the cells naming the cells' faces, and the key of each such side
// in `clesDehors` (three a face, -1 elsewhere); `contour`: sorted by key.
bool ecrireGrilleDirecte(const grille& g, const std::vector<uint8_t>& cellules, const std::vector<int32_t>& rang, int32_t nbEntieres,
                         const std::vector<faceDelaunay>& dehors, const std::vector<int64_t>& clesDehors,
                         std::vector<coteContour>& contour, couchesConstruites& couches) {
  const int cx = g.nx - 1, cy = g.ny - 1;
  auto entiere = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < cx && j < cy && cellules[static_cast<size_t>(j) * static_cast<size_t>(cx) + static_cast<size_t>(i)] != 0;
  };
  // Edges each row of cells numbers, then each row's first.
  std::vector<int64_t> premiereRangee(static_cast<size_t>(cy) + 1, 0);
  executerEnParallele(cy, filsCalculDisponibles(), [&](int j) {
    int64_t k = 0;
    for (int i = 0; i < cx; ++i)
      if (entiere(i, j)) k += 3 + (entiere(i - 1, j) ? 0 : 1) + (entiere(i, j - 1) ? 0 : 1);
    premiereRangee[static_cast<size_t>(j) + 1] = k;
  });
  for (size_t j = 1; j < premiereRangee.size(); ++j) premiereRangee[j] += premiereRangee[j - 1];
  const int64_t aretesCellules = premiereRangee.back();
  // Every node a vertex, one piece: edges = vertices + triangles - 1.
  const int64_t nbTriangles = 2 * static_cast<int64_t>(nbEntieres) + static_cast<int64_t>(dehors.size());
  int64_t nbSommets = 0;
  for (int32_t k : g.noeud) nbSommets += k >= 0 ? 1 : 0;
  const int64_t nbAretes = nbSommets + nbTriangles - 1;
  if (nbAretes * static_cast<int64_t>(sizeof(segmentMnt)) > INT_MAX || nbAretes < aretesCellules) return false;
  auto* triangles = static_cast<triangleMnt*>(allocMem(static_cast<int>(nbTriangles * static_cast<int64_t>(sizeof(triangleMnt)))));
  auto* segments = static_cast<segmentMnt*>(allocMem(static_cast<int>(nbAretes * static_cast<int64_t>(sizeof(segmentMnt)))));
  if (triangles == nullptr || segments == nullptr) {
    libererMemoire(triangles);
    libererMemoire(segments);
    return false;
  }
  grandesPages(triangles, static_cast<size_t>(nbTriangles) * sizeof(triangleMnt));
  grandesPages(segments, static_cast<size_t>(nbAretes) * sizeof(segmentMnt));
  auto arete = [](int32_t p, int32_t q, int32_t t1, int32_t t2) {
    return segmentMnt{std::min(p, q), std::max(p, q), t1, t2, 1, 0};
  };
  auto versContour = [&](size_t c, int cote) -> coteContour* {
    const int64_t cle = static_cast<int64_t>(c) * 4 + cote;
    auto it = std::lower_bound(contour.begin(), contour.end(), cle, [](const coteContour& x, int64_t k) { return x.cle < k; });
    return it != contour.end() && it->cle == cle ? &*it : nullptr;
  };
  // An outline side: the face outside across it (-1: the hull), and the edge noted there.
  auto dehorsDe = [&](size_t c, int cote, int32_t e) -> int32_t {
    coteContour* k = versContour(c, cote);
    if (k == nullptr) return -1;
    k->arete = e;
    return k->face;
  };
  // The north sides of a row's cells (their edges), for the row above.
  auto nordsDeLaRangee = [&](int j, std::vector<int32_t>& nords) {
    int64_t e = premiereRangee[static_cast<size_t>(j)];
    for (int i = 0; i < cx; ++i) {
      if (!entiere(i, j)) continue;
      e += 2 + (entiere(i, j - 1) ? 0 : 1);
      nords[static_cast<size_t>(i)] = static_cast<int32_t>(e);
      e += 1 + (entiere(i - 1, j) ? 0 : 1);
    }
  };
  // Blocks of rows on the computation's threads: each writes its own cells' records.
  constexpr int kRangeesMorceau = 16;
  executerEnParallele((cy + kRangeesMorceau - 1) / kRangeesMorceau, filsCalculDisponibles(), [&](int morceau) {
    const int j0 = morceau * kRangeesMorceau, j1 = std::min(cy, j0 + kRangeesMorceau);
    std::vector<int32_t> nordsBas(static_cast<size_t>(cx), -1), nords(static_cast<size_t>(cx), -1);
    if (j0 > 0) nordsDeLaRangee(j0 - 1, nordsBas);
    for (int j = j0; j < j1; ++j) {
      int32_t e = static_cast<int32_t>(premiereRangee[static_cast<size_t>(j)]);
      int32_t estPrecedent = -1;
      // This row of cells, the rows below and above (null at the grid's edge), its nodes.
      const size_t c0 = static_cast<size_t>(j) * static_cast<size_t>(cx);
      const uint8_t* ligne = cellules.data() + c0;
      const uint8_t* bas = j > 0 ? ligne - cx : nullptr;
      const uint8_t* haut = j + 1 < cy ? ligne + cx : nullptr;
      const int32_t* rangs = rang.data() + c0;
      const int32_t* sud0 = g.noeud.data() + static_cast<size_t>(j) * static_cast<size_t>(g.nx);
      const int32_t* nord0 = sud0 + g.nx;
      for (int i = 0; i < cx; ++i) {
        if (!ligne[i]) continue;
        const size_t c = c0 + static_cast<size_t>(i);
        const int32_t t0 = 2 * rangs[i], t1 = t0 + 1;
        const int32_t so = sud0[i], se = sud0[i + 1], ne = nord0[i + 1], no = nord0[i];
        // The east neighbour's second face is t1 + 2: the two cells are numbered in turn.
        const int32_t est = e++, diagonale = e++;
        segments[est] = arete(se, ne, t0, i + 1 < cx && ligne[i + 1] ? t1 + 2 : dehorsDe(c, kEst, est));
        segments[diagonale] = arete(so, ne, t0, t1);
        int32_t sud, ouest = estPrecedent;
        if (bas != nullptr && bas[i]) {
          sud = nordsBas[static_cast<size_t>(i)];
        } else {
          sud = e++;
          segments[sud] = arete(so, se, t0, dehorsDe(c, kSud, sud));
        }
        const int32_t nord = e++;
        segments[nord] = arete(ne, no, t1, haut != nullptr && haut[i] ? 2 * rangs[i + cx] : dehorsDe(c, kNord, nord));
        if (i == 0 || !ligne[i - 1]) {
          ouest = e++;
          segments[ouest] = arete(no, so, t1, dehorsDe(c, kOuest, ouest));
        }
        triangles[t0] = triangleMnt{est, diagonale, sud, 1};
        triangles[t1] = triangleMnt{nord, ouest, diagonale, 1};
        nords[static_cast<size_t>(i)] = nord;
        estPrecedent = est;
      }
      std::swap(nords, nordsBas);
    }
  });
  // The faces outside, in order, after the cells: a side is numbered by its face unless the face
  // across came before (a cell, or an earlier face outside: its edge is taken from there).
  const int32_t premierDehors = 2 * nbEntieres;
  std::vector<int32_t> aretesDehors(3 * dehors.size(), -1);
  int64_t e = aretesCellules;
  for (size_t k = 0; k < dehors.size(); ++k) {
    const faceDelaunay& f = dehors[k];
    const int32_t id = premierDehors + static_cast<int32_t>(k);
    int32_t cotes[3];
    for (int s = 0; s < 3; ++s) {
      const int32_t h = f.voisin[s];
      int32_t numero = -1;
      if (h == -1 || h > id) {
        if (e < nbAretes) {
          numero = static_cast<int32_t>(e++);
          segments[numero] = arete(f.v[suivant(s)], f.v[precedent(s)], id, h);
        }
      } else if (h >= premierDehors) {
        const faceDelaunay& autre = dehors[static_cast<size_t>(h - premierDehors)];
        for (int t = 0; t < 3; ++t)
          if (autre.voisin[t] == id) numero = aretesDehors[3 * static_cast<size_t>(h - premierDehors) + static_cast<size_t>(t)];
      } else if (const coteContour* c = versContour(static_cast<size_t>(clesDehors[3 * k + static_cast<size_t>(s)] / 4),
                                                   static_cast<int>(clesDehors[3 * k + static_cast<size_t>(s)] % 4))) {
        numero = c->arete;  // the cell's side, numbered by the cell
      }
      if (numero < 0) {
        libererMemoire(triangles);
        libererMemoire(segments);
        return false;
      }
      aretesDehors[3 * k + static_cast<size_t>(s)] = numero;
      cotes[s] = numero;
    }
    triangles[id] = triangleMnt{cotes[0], cotes[1], cotes[2], 1};
  }
  if (e != nbAretes) {
    libererMemoire(triangles);
    libererMemoire(segments);
    return false;
  }
  couches = {segments, static_cast<int>(nbAretes), triangles, static_cast<int>(nbTriangles)};
  return true;
}

}  // namespace
issueGrille trianglerGrille(const mntTriangles& m, double distanceDoublon, suiviCalcul& suivi, bilanConstruction& bilan,
                            couchesConstruites& couches, ecritureGrille ecriture) {
  grille g;
  if (!trouverGrille(m, distanceDoublon, g)) return issueGrille::pasUneGrille;
  size_t nbEntieres = 0;
  const std::vector<uint8_t> entiere = cellulesEntieres(g, nbEntieres);
  if (nbEntieres == 0) return issueGrille::pasUneGrille;
  const int n = m.nbSommets();
  suivi.avancer(n / 4);
  if (suivi.interrompu()) {
    bilan.interrompue = true;
    return issueGrille::arretee;
  }
  assembleur a(m, g, entiere);

  // The nodes outside the whole cells or on their outline, and their network (none in a whole
  // grid: its cells make the hull).
  std::vector<int32_t> autour;
  const bool grilleEntiere = nbEntieres == static_cast<size_t>(g.nx - 1) * static_cast<size_t>(g.ny - 1);
  for (int j = 0; j < g.ny && !grilleEntiere; ++j)
    for (int i = 0; i < g.nx; ++i) {
      const int32_t k = g.at(i, j);
      if (k < 0) continue;
      const bool dedans = a.estEntiere(i - 1, j - 1) && a.estEntiere(i, j - 1) && a.estEntiere(i - 1, j) && a.estEntiere(i, j);
      if (!dedans) autour.push_back(k);
    }
  int nbAutour = 0;
  bilanConstruction b;
  faceDelaunay* reseau = grilleEntiere ? nullptr : trianglerSousEnsemble(m, autour, distanceDoublon, suivi, b, nbAutour);
  if (reseau == nullptr && !grilleEntiere) {
    if (b.memoire || b.interrompue) {
      bilan.memoire = b.memoire;
      bilan.interrompue = b.interrompue;
      return issueGrille::arretee;
    }
    return issueGrille::pasUneGrille;  // cannot be: the insertion of every point will say why
  }
  std::vector<int32_t>().swap(autour);

  // The network's faces outside the whole cells: those reached from the outline's inner sides
  // without crossing the outline are inside.
  std::vector<uint8_t> dedans(static_cast<size_t>(nbAutour), 0);
  {
    std::vector<int32_t> pile;
    for (int f = 0; f < nbAutour; ++f)
      for (int s = 0; s < 3; ++s) {
        const assembleur::contre c = a.cote(reseau[f], s);
        if (c.contour && c.dedans && !dedans[static_cast<size_t>(f)]) {
          dedans[static_cast<size_t>(f)] = 1;
          pile.push_back(f);
        }
      }
    while (!pile.empty()) {
      const int32_t f = pile.back();
      pile.pop_back();
      for (int s = 0; s < 3; ++s) {
        const int32_t h = reseau[f].voisin[s];
        if (h < 0 || dedans[static_cast<size_t>(h)] || a.cote(reseau[f], s).contour) continue;
        dedans[static_cast<size_t>(h)] = 1;
        pile.push_back(h);
      }
    }
  }
  // The whole cells' numbers, the faces outside numbered after theirs.
  const int cx = g.nx - 1;
  std::vector<int32_t> rang(static_cast<size_t>(cx) * static_cast<size_t>(g.ny - 1), -1);
  int32_t nbCellules = 0;
  for (size_t c = 0; c < rang.size(); ++c)
    if (entiere[c]) rang[c] = nbCellules++;
  std::vector<int32_t> numero(static_cast<size_t>(nbAutour), -1);
  int32_t nb = 2 * nbCellules;
  for (int f = 0; f < nbAutour; ++f)
    if (!dedans[static_cast<size_t>(f)]) numero[static_cast<size_t>(f)] = nb++;
  // The faces outside with their final numbers; across the outline, the whole cell's face.
  std::vector<faceDelaunay> dehors;
  std::vector<int64_t> clesDehors;
  std::vector<coteContour> contour;
  for (int f = 0; f < nbAutour; ++f) {
    const int32_t id = numero[static_cast<size_t>(f)];
    if (id < 0) continue;
    faceDelaunay r = reseau[f];
    for (int s = 0; s < 3; ++s) {
      clesDehors.push_back(-1);
      const int32_t h = r.voisin[s];
      if (h < 0) continue;
      if (!dedans[static_cast<size_t>(h)]) {
        r.voisin[s] = numero[static_cast<size_t>(h)];
        continue;
      }
      const assembleur::contre c = a.cote(reseau[f], s);
      if (!c.contour || c.dedans) {
        // A face inside the cells next to one outside them away from the outline cannot be;
        // should it be, the insertion of every point decides.
        libererMemoire(reseau);
        return issueGrille::pasUneGrille;
      }
      const size_t cellule = static_cast<size_t>(c.j) * static_cast<size_t>(cx) + static_cast<size_t>(c.i);
      r.voisin[s] = 2 * rang[cellule] + c.face;
      const int cote = c.face == 0 ? (c.cote == 0 ? kEst : kSud) : (c.cote == 0 ? kNord : kOuest);
      clesDehors.back() = static_cast<int64_t>(cellule) * 4 + cote;
      contour.push_back({clesDehors.back(), id, -1});
    }
    dehors.push_back(r);
  }
  libererMemoire(reseau);
  std::vector<uint8_t>().swap(dedans);
  std::vector<int32_t>().swap(numero);
  std::sort(contour.begin(), contour.end(), [](const coteContour& x, const coteContour& y) { return x.cle < y.cle; });

  if (ecriture == ecritureGrille::directe) {
    if (!ecrireGrilleDirecte(g, entiere, rang, nbCellules, dehors, clesDehors, contour, couches)) {
      bilan.memoire = true;
      return issueGrille::arretee;
    }
  } else {
    // The faces themselves, through the writer every build ends with.
    auto* faces = static_cast<faceDelaunay*>(allocMem(nb * static_cast<int>(sizeof(faceDelaunay))));
    if (faces == nullptr) {
      bilan.memoire = true;
      return issueGrille::arretee;
    }
    a.facesDesCellules(faces, rang);
    for (const coteContour& c : contour) {
      const int cote = static_cast<int>(c.cle % 4);
      const int32_t f = 2 * rang[static_cast<size_t>(c.cle / 4)] + (cote == kEst || cote == kSud ? 0 : 1);
      faces[f].voisin[cote == kSud ? 2 : (cote == kOuest ? 1 : 0)] = c.face;
    }
    std::copy(dehors.begin(), dehors.end(), faces + 2 * nbCellules);
    if (!ecrireFacesDansCouches(faces, nb, couches)) {
      bilan.memoire = true;
      return issueGrille::arretee;
    }
  }
  bilan.grille = true;
  return issueGrille::faite;
}
