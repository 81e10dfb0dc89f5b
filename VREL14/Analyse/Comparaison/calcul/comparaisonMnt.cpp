// The comparison engine of two TINs: clipping, prisms and the pair table. It never calls the
// host: the command writes the report (comparaisonMntRapport.cpp).
#include "Analyse/Comparaison/calcul/comparaisonMnt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <limits>
#include <utility>
#include <vector>

#include "Analyse/Comparaison/calcul/grilleTriangles.h"
#include "Geometrie.h"
#include "mntTriangles.h"
#include "predicatsExacts.h"

namespace {

// Heights closer than this fraction of the models' size are equal.
constexpr double kHauteurRelative = 1e-9;
// A common part smaller than this fraction of the cut triangle is a touch along a side, not an
// overlap; the area left outside the second model below it is rounding.
constexpr double kAireRelative = 1e-12;
// Area counted twice beyond this is reported as a problem.
constexpr double kEcartProbleme = 0.001;
// The pair table's number of buckets, which gives the report its order.
constexpr int kNbCasiers = 17;
// The progress line is printed every this many triangles.
constexpr int kPasTrace = 500;
// Longest model name kept in a report's file name, in bytes.
constexpr int kLongueurNomMax = 100;

using cumulPaire = paireComparaison;

// The pairs met, kept in 17 chains by (tri1 + tri2) mod 17, each new pair at the head of its
// chain: the order of the report. A pair is met once: the clip triangles of one triangle of the
// first model are distinct, and its pieces over one of them are summed together.
class tablePaires {
 public:
  tablePaires() { std::fill(std::begin(tetes_), std::end(tetes_), -1); }

  // A new pair at the head of its chain; valid until the next one is added.
  cumulPaire& ajouter(int tri1, int tri2) {
    const int casier = static_cast<int>((static_cast<int64_t>(tri1) + tri2) % kNbCasiers);
    entree e;
    e.paire.tri1 = tri1;
    e.paire.tri2 = tri2;
    e.suivante = tetes_[casier];
    tetes_[casier] = static_cast<int32_t>(entrees_.size());
    entrees_.push_back(e);
    return entrees_.back().paire;
  }

  template <typename F>
  void parcourir(F f) const {
    for (int casier = 0; casier < kNbCasiers; ++casier)
      for (int32_t i = tetes_[casier]; i >= 0; i = entrees_[static_cast<size_t>(i)].suivante)
        f(entrees_[static_cast<size_t>(i)].paire);
  }

 private:
  struct entree {
    cumulPaire paire;
    int32_t suivante = -1;
  };
  std::vector<entree> entrees_;
  int32_t tetes_[kNbCasiers];
};

// A point of the plane (coordinates relative to the comparison's origin).
struct point2 {
  double v[2];
};

// A corner of a piece: its place, the first model's height, the second's, and their difference.
struct sommetPiece {
  double x, y, z1, d;
};

// A triangle's plane z = z0 + gx (x - x0) + gy (y - y0), taken at its first corner so that
// large coordinates lose nothing to cancellation. A triangle flat in plan gets its mean height.
struct planTriangle {
  double x0 = 0, y0 = 0, z0 = 0, gx = 0, gy = 0;

  planTriangle(const double (*p)[3]) {
    const double ux = p[1][0] - p[0][0], uy = p[1][1] - p[0][1], uz = p[1][2] - p[0][2];
    const double vx = p[2][0] - p[0][0], vy = p[2][1] - p[0][1], vz = p[2][2] - p[0][2];
    const double det = ux * vy - uy * vx;
    x0 = p[0][0];
    y0 = p[0][1];
    if (det == 0.0) {
      z0 = (p[0][2] + p[1][2] + p[2][2]) / 3.0;
      return;
    }
    z0 = p[0][2];
    gx = (uz * vy - vz * uy) / det;
    gy = (vz * ux - uz * vx) / det;
  }
  double z(double x, double y) const { return z0 + gx * (x - x0) + gy * (y - y0); }
};

double aire(const sommetPiece& a, const sommetPiece& b, const sommetPiece& c) {
  return 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The point of the segment pq on the line uv, knowing that p and q lie strictly on either side.
point2 croisement(const point2& p, const point2& q, const point2& u, const point2& v) {
  const double dx = v.v[0] - u.v[0], dy = v.v[1] - u.v[1];
  const double dp = dx * (p.v[1] - u.v[1]) - dy * (p.v[0] - u.v[0]);
  const double dq = dx * (q.v[1] - u.v[1]) - dy * (q.v[0] - u.v[0]);
  double f = dp != dq ? dp / (dp - dq) : 0.5;
  f = std::clamp(f, 0.0, 1.0);
  return {{p.v[0] + f * (q.v[0] - p.v[0]), p.v[1] + f * (q.v[1] - p.v[1])}};
}

// The part of triangle p inside the counter-clockwise triangle c, clipped side by side with exact
// side tests (a corner on a side is inside); its corner count (0 when nothing is left).
int intersecterTriangles(const point2 p[3], const point2 c[3], point2 out[9]) {
  point2 a[9], b[9];
  int n = 3;
  std::copy(p, p + 3, a);
  for (int k = 0; k < 3 && n >= 3; ++k) {
    const point2& u = c[k];
    const point2& v = c[(k + 1) % 3];
    int cote[9];
    for (int i = 0; i < n; ++i) cote[i] = orientationExacte(u.v, v.v, a[i].v);
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      if (cote[i] >= 0) b[m++] = a[i];
      if (cote[i] * cote[j] < 0) b[m++] = croisement(a[i], a[j], u, v);
    }
    std::copy(b, b + m, a);
    n = m;
  }
  if (n < 3) return 0;
  std::copy(a, a + n, out);
  return n;
}

// At most the 9 corners of a triangle clipped by a triangle.
double airePolygone(const point2* p, int n) {
  double xy[18];
  for (int i = 0; i < n; ++i) std::copy(p[i].v, p[i].v + 2, xy + 2 * i);
  return ::airePolygone(xy, n);
}

// The box of the vertices the triangles use.
void boiteTriangles(const mntTriangles& m, double bas[3], double haut[3]) {
  for (int t = 0; t < m.nbTriangles(); ++t) {
    double c[3][3];
    m.coordonneesTriangle(t, c[0], c[1], c[2]);
    for (const auto& p : c)
      for (int i = 0; i < 3; ++i) {
        bas[i] = std::min(bas[i], p[i]);
        haut[i] = std::max(haut[i], p[i]);
      }
  }
}

CString nomNettoye(const char* nom) {
  std::string s = nom != nullptr ? nom : "";
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '.' && s[i + 1] == '.') s[i] = s[i + 1] = '_';
  if (static_cast<int>(s.size()) > kLongueurNomMax) {
    size_t fin = kLongueurNomMax;
    while (fin > 0 && (static_cast<unsigned char>(s[fin]) & 0xC0) == 0x80) --fin;
    s.resize(fin);
  }
  return CString(s);
}

// Whether triangle t of `premier` may overlap the box of `second`: it is left out only when each
// of its sides lies wholly beyond one side of the box (outcodes of its ends sharing a bit).
bool triangleDansEmprise(const limitesMnt& second, const mntTriangles& premier, int t) {
  double c[3][3];
  premier.coordonneesTriangle(t, c[0], c[1], c[2]);
  int code[3];
  for (int k = 0; k < 3; ++k) {
    code[k] = (c[k][0] < second.xmin ? 1 : 0) | (c[k][0] > second.xmax ? 2 : 0) | (c[k][1] < second.ymin ? 8 : 0) |
              (c[k][1] > second.ymax ? 4 : 0);
  }
  for (int k = 0; k < 3; ++k)
    if ((code[k] & code[(k + 1) % 3]) == 0) return true;
  return false;
}

// One comparison: the first model's triangles clipped against the second's, the sums and the
// pairs.
class comparateurMnt {
 public:
  comparateurMnt(const mntTriangles& premier, const mntTriangles& second, bool paires, resultatsComparaison& r)
      : premier_(premier), second_(second), boiteSecond_(second.limites()), grille_(second), paires_(paires),
        r_(r) {
    double bas[3], haut[3];
    for (int i = 0; i < 3; ++i) {
      bas[i] = std::numeric_limits<double>::infinity();
      haut[i] = -bas[i];
    }
    boiteTriangles(premier, bas, haut);
    boiteTriangles(second, bas, haut);
    double taille = 0.0, grandeur = 0.0;
    for (int i = 0; i < 3; ++i) {
      taille = std::max(taille, haut[i] - bas[i]);
      grandeur = std::max({grandeur, std::fabs(bas[i]), std::fabs(haut[i])});
    }
    // Rounding in the planes grows with the coordinates themselves: the threshold never falls
    // below a few units in their last place.
    toleranceZ_ = std::max(kHauteurRelative * taille, 64.0 * std::numeric_limits<double>::epsilon() * grandeur);
    origine_[0] = std::isfinite(bas[0]) ? bas[0] : 0.0;
    origine_[1] = std::isfinite(bas[1]) ? bas[1] : 0.0;
  }

  // Cuts triangle t of the first model along the second (a triangle away from the second's box
  // is left out whole); returns the number of clip triangles.
  int comparerTriangle(int t) {
    double p[3][3];
    premier_.coordonneesTriangle(t, p[0], p[1], p[2]);
    point2 piece[3];
    double local[3][3];
    for (int k = 0; k < 3; ++k) {
      local[k][0] = p[k][0] - origine_[0];
      local[k][1] = p[k][1] - origine_[1];
      local[k][2] = p[k][2];
      piece[k] = {{local[k][0], local[k][1]}};
    }
    const double airePiece = airePolygone(piece, 3);
    if (!(airePiece > 0.0)) return 0;
    if (!triangleDansEmprise(boiteSecond_, premier_, t)) {
      r_.surfaceIgnoree += airePiece;
      return 0;
    }
    const planTriangle plan1(local);
    grille_.candidats(p[0], p[1], p[2], candidats_);
    double commune = 0.0;
    for (const int32_t T : candidats_) {
      double c[3][3];
      second_.coordonneesTriangle(T, c[0], c[1], c[2]);
      point2 clip[3];
      for (int k = 0; k < 3; ++k) {
        c[k][0] -= origine_[0];
        c[k][1] -= origine_[1];
        clip[k] = {{c[k][0], c[k][1]}};
      }
      const int sens = orientationExacte(clip[0].v, clip[1].v, clip[2].v);
      if (sens == 0) continue;
      if (sens < 0) std::swap(clip[1], clip[2]);
      point2 poly[9];
      const int n = intersecterTriangles(piece, clip, poly);
      if (n < 3) continue;
      const double a = airePolygone(poly, n);
      if (!(a > kAireRelative * airePiece)) continue;
      commune += a;
      cumulPaire* paire = paires_ ? &table_.ajouter(t, T) : nullptr;
      const planTriangle plan2(c);
      auto sommet = [&](const point2& q) {
        const double z1 = plan1.z(q.v[0], q.v[1]);
        return sommetPiece{q.v[0], q.v[1], z1, z1 - plan2.z(q.v[0], q.v[1])};
      };
      const sommetPiece s0 = sommet(poly[0]);
      sommetPiece precedent = sommet(poly[1]);
      for (int i = 2; i < n; ++i) {
        const sommetPiece courant = sommet(poly[i]);
        volumesMorceau(paire, s0, precedent, courant);
        precedent = courant;
      }
    }
    const double reste = airePiece - commune;
    if (reste > kAireRelative * airePiece)
      r_.surfaceIgnoree += reste;
    else if (-reste > kEcartProbleme)
      r_.surfaceAvecProbleme += -reste;
    return static_cast<int>(candidats_.size());
  }

  const tablePaires& paires() const { return table_; }

 private:
  int signe(double d) const { return d > toleranceZ_ ? 1 : (d < -toleranceZ_ ? -1 : 0); }

  // The point of side pq where the two surfaces cross (the heights of both there are equal).
  static sommetPiece pointCroisement(const sommetPiece& p, const sommetPiece& q) {
    const double f = p.d != q.d ? std::clamp(p.d / (p.d - q.d), 0.0, 1.0) : 0.5;
    return {p.x + f * (q.x - p.x), p.y + f * (q.y - p.y), p.z1 + f * (q.z1 - p.z1), 0.0};
  }

  // The prisms of one piece, split where the height difference changes sign.
  void volumesMorceau(cumulPaire* paire, const sommetPiece& a, const sommetPiece& b, const sommetPiece& c) {
    const sommetPiece q[3] = {a, b, c};
    const int s[3] = {signe(a.d), signe(b.d), signe(c.d)};
    const bool positif = s[0] > 0 || s[1] > 0 || s[2] > 0;
    const bool negatif = s[0] < 0 || s[1] < 0 || s[2] < 0;
    if (!(positif && negatif)) {
      cumulerPrisme(paire, q[0], q[1], q[2]);
      return;
    }
    for (int z = 0; z < 3; ++z) {
      if (s[z] != 0) continue;
      const sommetPiece& u = q[(z + 1) % 3];
      const sommetPiece& v = q[(z + 2) % 3];
      const sommetPiece x = pointCroisement(u, v);
      cumulerPrisme(paire, q[z], u, x);
      cumulerPrisme(paire, q[z], v, x);
      return;
    }
    // No zero corner: L is the corner whose sign the two others share the opposite of.
    const int l = s[0] == s[1] ? 2 : (s[0] == s[2] ? 1 : 0);
    const sommetPiece& l1 = q[(l + 1) % 3];
    const sommetPiece& l2 = q[(l + 2) % 3];
    const sommetPiece pa = pointCroisement(q[l], l1);
    const sommetPiece pb = pointCroisement(q[l], l2);
    cumulerPrisme(paire, q[l], pa, pb);
    cumulerPrisme(paire, l1, l2, pb);
    cumulerPrisme(paire, l1, pa, pb);
  }

  // One prism into the sums, and into the pair's when the report is written.
  void cumulerPrisme(cumulPaire* paire, const sommetPiece& a, const sommetPiece& b, const sommetPiece& c) {
    const double surface = aire(a, b, c);
    if (!(surface > 0.0)) return;
    const double moyenne = (a.d + b.d + c.d) / 3.0;
    // d = z1 - z2: the second model lies above the first where d < 0.
    const double v = moyenne * surface;
    if (std::fabs(moyenne) <= toleranceZ_) {
      r_.surfaceNulle += surface;
    } else if (v < 0.0) {
      r_.surfaceDessus += surface;
      r_.volumeDessus += -v;
    } else {
      r_.surfaceDessous += surface;
      r_.volumeDessous += v;
    }
    if (paire == nullptr) return;
    paire->surface += surface;
    if (v < 0.0)
      paire->volumeDessus += -v;
    else
      paire->volumeDessous += v;
  }

  const mntTriangles& premier_;
  const mntTriangles& second_;
  limitesMnt boiteSecond_;
  grilleTriangles grille_;
  bool paires_;
  resultatsComparaison& r_;
  tablePaires table_;
  std::vector<int32_t> candidats_;
  double toleranceZ_ = 0.0;
  double origine_[2] = {0.0, 0.0};
};

}  // namespace

CString nomFichierComparaison(const char* nom1, const char* nom2) {
  CString nom;
  nom.Format("Comparaison MNT [%s] vs MNT [%s].txt", nomNettoye(nom1).GetString(), nomNettoye(nom2).GetString());
  return nom;
}

comparaisonMnt comparerTins(const mntTriangles& premier, const mntTriangles& second, bool avecPaires,
                            suiviCalcul& suivi, messagesCalcul* trace) {
  comparaisonMnt resultat;
  resultatsComparaison& r = resultat.resultats;
  if (trace != nullptr) trace->message("\nTraitement: ");
  if (premier.nbTriangles() <= 0 || second.nbTriangles() <= 0) return resultat;
  comparateurMnt comparateur(premier, second, avecPaires, r);
  const int n = premier.nbTriangles();
  suivi.debut("Comparaison", n);
  for (int t = 0; t < n; ++t) {
    suivi.avancer(t);
    const int pile = comparateur.comparerTriangle(t);
    if (trace != nullptr && (t % kPasTrace == 0 || t == n - 1)) {
      char ligne[256];
      std::snprintf(ligne, sizeof ligne, "\rTriangle %d / %d Pile=%d, Sdeb=%f Sremb=%f SIgnoree=%f Surf avec Pb:%f", t,
                    n, pile, r.surfaceDessus, r.surfaceDessous, r.surfaceIgnoree, r.surfaceAvecProbleme);
      trace->message(ligne);
    }
    if (suivi.interrompu()) {
      resultat.interrompue = true;
      break;
    }
  }
  suivi.fin();
  if (avecPaires) comparateur.paires().parcourir([&](const paireComparaison& p) { resultat.paires.push_back(p); });
  return resultat;
}
