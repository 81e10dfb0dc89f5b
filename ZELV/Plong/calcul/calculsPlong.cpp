// Plain computations of the profile drawing module.
#include "calculsPlong.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "LienProfil/calcul/profilPlong.h"
#include "compat/cstring.h"
#include "ge/gemat3d.h"

// Rise over run with the vertical exaggeration removed: (0,0) to (10,5) at echelle 10 gives 0.5 /
// 10 = 0.05. A vertical segment has no slope and gives the sentinel 1e36.
double penteSegment(double x1, double y1, double x2, double y2, double echelle) {
  if (x2 - x1 == 0.0) return 1e36;
  return ((y2 - y1) / echelle) / (x2 - x1);
}

// The end nearer to xPique stays, and the other end's y is set so that the segment has slope pente
// at scale echelle; when the distances are equal, b moves. For xa 0, ya 0, xb 10, xPique 2, pente
// 0.05 and echelle 10, a is nearer, so yb = 0.05 × 10 × 10 = 5.
void appliquerPente(double xa, double* ya, double xb, double* yb, double xPique, double pente, double echelle) {
  const double dx = std::fabs(xb - xa);
  if (std::fabs(xPique - xb) < std::fabs(xPique - xa)) {
    *ya = xb > xa ? *yb - pente * echelle * dx : *yb + pente * echelle * dx;
  } else {
    *yb = xb > xa ? *ya + pente * echelle * dx : *ya - pente * echelle * dx;
  }
}

double yLePlusBas(const AcGePoint3dArray& points) {
  // An empty array gives 1e36, which is above any real y.
  double y = points.isEmpty() ? 1e36 : points[0].y;
  for (const AcGePoint3d& p : points) y = std::min(y, p.y);
  return y;
}

// Gives the 1-based index of the end vertex of the first segment whose x range holds x. A shared
// vertex picks the earlier segment, and 0 means no segment holds x.
int segmentSousAbscisse(const AcGePoint2dArray& sommets, double x) {
  for (int i = 1; i < sommets.length(); ++i) {
    const AcGePoint2d& p = sommets[i - 1];
    const AcGePoint2d& q = sommets[i];
    if (std::min(p.x, q.x) <= x && x <= std::max(p.x, q.x)) return i;
  }
  return 0;
}

bool parabolePar3Points(const double x[3], const double y[3], double abc[3]) {
  // Abscissas measured from the middle point: chainages of a few thousand metres would otherwise
  // make the matrix look singular for the relative test, and cost digits.
  const double x0 = x[1];
  AcGeMatrix3d m;
  for (int i = 0; i < 3; ++i) {
    const double u = x[i] - x0;
    m.entry[i][0] = u * u;
    m.entry[i][1] = u;
    m.entry[i][2] = 1.0;
  }
  // Two equal abscissas make the matrix singular, so there is no parabola and the result is false.
  if (m.isSingular()) return false;
  const AcGeMatrix3d inverse = m.inverse();
  double k[3];
  for (int i = 0; i < 3; ++i) k[i] = inverse.entry[i][0] * y[0] + inverse.entry[i][1] * y[1] + inverse.entry[i][2] * y[2];
  // a (x - x0)^2 + b' (x - x0) + c' expanded.
  abc[0] = k[0];
  // With x0 = 1000 and k = (1, 2, 3): b = 2 − 2000 = −1998, and c = 3 − 2000 + 1 000 000 = 998
  // 003.
  abc[1] = k[1] - 2.0 * k[0] * x0;
  abc[2] = k[2] - k[1] * x0 + k[0] * x0 * x0;
  return std::isfinite(abc[0]) && std::isfinite(abc[1]) && std::isfinite(abc[2]);
}

// Takes the level of the last section whose start is at or before r, with 1e-12 of slack. An r
// before the first start takes the first level, and an index past niveaux takes the last. For
// starts {0, 100} and r 150, the loop stops at 2, giving niveaux[1].
double niveauReferenceEnX(const AcGeDoubleArray& debuts, const AcGeDoubleArray& niveaux, double r) {
  if (niveaux.isEmpty()) return 0.0;
  int i = 0;
  while (i < debuts.length() && debuts[i] + 1e-12 <= r) ++i;
  i = i - 1 < 0 ? 0 : i - 1;
  return niveaux[i < niveaux.length() ? i : niveaux.length() - 1];
}

// True when x is strictly right of both, or strictly right of one while within 1e-6 of the other.
bool aDroiteDesDeux(double x, double x3, double x4) {
  return (x > x3 && x > x4) || (x > x3 && std::fabs(x - x4) < 1e-6) || (x > x4 && std::fabs(x - x3) < 1e-6);
}

bool aGaucheDesDeux(double x, double x3, double x4) {
  return (x < x3 && x < x4) || (x < x3 && std::fabs(x - x4) < 1e-6) || (x < x4 && std::fabs(x - x3) < 1e-6);
}

bool strictementEntre(double x, double x3, double x4) { return (x3 < x && x < x4) || (x4 < x && x < x3); }

void texteDifference(double difference, char* texte, int taille) {
  std::snprintf(texte, static_cast<size_t>(taille), "%+.2f", difference);
  // With %+, negative zero prints as "-0.00"; this test turns it into "+0.00", while −0.001 keeps
  // "-0.00".
  texte[0] = difference < 0.0 ? '-' : '+';
}

double niveauTroncon(const profilPlong& p, int k) {
  const int m = p.niveauxPC.length();
  if (m == 0) return 0.0;
  // A k past the end takes the last level and a negative k the first; no levels at all gives 0.
  return p.niveauxPC[std::clamp(k, 0, m - 1)];
}

// Each segment's ends become altitudes and are ordered left to right, and the segments are sorted
// by their left end. Then each profile distance that falls inside a segment gets its interpolated
// altitude. Only strictly increasing x is kept, so an abscissa shared by two touching segments
// comes from the first of them.
std::vector<std::pair<double, double>> pointsCotation(const profilPlong& p, double pc, const AcGePoint2dArray& debuts,
                                                      const AcGePoint2dArray& fins) {
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> segments;
  for (int i = 0; i < debuts.length() && i < fins.length(); ++i) {
    AcGePoint2d a(debuts[i].x, p.yVersAltitude(debuts[i].y, pc)), b(fins[i].x, p.yVersAltitude(fins[i].y, pc));
    if (a.x > b.x) std::swap(a, b);
    segments.emplace_back(a, b);
  }
  for (size_t i = 0; i < segments.size(); ++i) {
    for (size_t j = i + 1; j < segments.size(); ++j) {
      if (segments[i].first.x > segments[j].first.x) std::swap(segments[i], segments[j]);
    }
  }
  std::vector<std::pair<double, double>> points;
  for (const auto& [a, b] : segments) {
    const segmentInterpolation s{a.x, a.y, b.x, b.y};
    for (int j = 0; j < p.distancesValeurs.length(); ++j) {
      const double x = p.pointInsertion.x + p.distancesValeurs[j];
      double z = 0.0;
      if (!s.contientAbscisse(x) || !s.interpoler(x, &z)) continue;
      if (points.empty() || points.back().first < x) points.emplace_back(x, z);
    }
  }
  return points;
}

// True when both ends lie on or before x (avant) or on or after it, with 1e-6 of slack.
bool horsDuBord(double xa, double xb, double x, bool avant) {
  return avant ? (xa <= x + 1e-6 && xb <= x + 1e-6) : (xa >= x - 1e-6 && xb >= x - 1e-6);
}

// k must lie between the two sections, bounds included. For i1 3, i2 1 and k 2, the appended
// drawing x values are the insertion x plus distancesPC[2], then plus distancesPC[3].
bool bornesEntreTroncons(const profilPlong& p, int i1, int i2, int k, AcGeDoubleArray& abscisses) {
  const int a = std::min(i1, i2), b = std::max(i1, i2);
  if (k < a || k > b) return false;
  for (int j = a + 1; j <= b && j < p.distancesPC.length(); ++j) abscisses.append(p.pointInsertion.x + p.distancesPC[j]);
  return true;
}

// i is the first boundary at or past a; an i of 0 gives false. t is (ancien − level of section
// i−1) × the vertical scale, and the result is false when t is under 1e-6. With no later boundary,
// suivant is 1e36.
bool changementSuppression(const profilPlong& p, int n, double a, double ancien, changementTroncon* c) {
  const auto d = [&](int k) { return p.distancesPC[k]; };
  int i = 0;
  while (i < n && d(i) < a) ++i;
  if (i == 0) return false;
  c->i = i;
  c->suivant = i == n ? 1e36 : d(i);
  c->x1 = a + p.pointInsertion.x;
  c->xSuivant = c->suivant + p.pointInsertion.x;
  c->t = (ancien - niveauTroncon(p, i - 1)) * p.echelleVerticale;
  return std::fabs(c->t) >= 1e-6;
}

// Finds the boundary at a within 1e-6; t is the drawing shift from the old level to the new one.
bool changementModification(const profilPlong& p, int n, double a, double ancien, double nouveau, changementTroncon* c) {
  int i = 0;
  while (i < n && std::fabs(p.distancesPC[i] - a) >= 1e-6) ++i;
  c->i = i;
  c->suivant = i + 1 < n ? p.distancesPC[i + 1] : 1e36;
  c->x1 = a + p.pointInsertion.x;
  c->xSuivant = c->suivant + p.pointInsertion.x;
  c->t = (ancien - nouveau) * p.echelleVerticale;
  return std::fabs(c->t) >= 1e-6;
}

bool changementAjout(const profilPlong& p, int n, double a, double nouveau, changementTroncon* c) {
  int i = 0;
  while (i < n && std::fabs(p.distancesPC[i] - a) >= 1e-6) ++i;
  // No boundary at a, or a match at the first boundary, leaves no section before it, so the result
  // is false.
  if (i == n || i == 0) return false;
  c->i = i;
  c->suivant = i + 1 < n ? p.distancesPC[i + 1] : 1e36;
  c->precedent = p.distancesPC[i - 1];
  c->x1 = a + p.pointInsertion.x;
  c->xSuivant = c->suivant + p.pointInsertion.x;
  c->xPrecedent = c->precedent + p.pointInsertion.x;
  c->t = (niveauTroncon(p, i - 1) - nouveau) * p.echelleVerticale;
  return true;
}

// The text is upper-cased, then cut at spaces, tabs, semicolons and double quotes. The appended
// space flushes the last word and empty words are dropped, so `a;"b c"` gives A, B, C.
std::vector<std::string> motsAnalyse(const char* texte) {
  CString majuscules(texte);
  majuscules.MakeUpper();
  const std::string s(static_cast<const char*>(majuscules));
  std::vector<std::string> mots;
  std::string mot;
  for (char c : s + " ") {
    if (c == ' ' || c == '\t' || c == ';' || c == '"') {
      if (!mot.empty()) mots.push_back(mot);
      mot.clear();
    } else {
      mot += c;
    }
  }
  return mots;
}

int codeJustification(const char* justification) {
  // Only the first letter counts, in either case: "Right" gives 2. An empty text reads its
  // terminator and gives 0.
  switch (std::toupper(static_cast<unsigned char>(justification[0]))) {
    case 'C': return 1;
    case 'R': return 2;
    case 'M': return 4;
    default: return 0;
  }
}

// The text is cut at each '|' and each part is trimmed. Nothing between two bars is skipped, but
// blanks between them give an empty part: "a| |b||c" gives a, "", b, c.
std::vector<std::string> partiesTexte(const std::string& texte) {
  const auto rogner = [](std::string s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
  };
  std::vector<std::string> p;
  size_t debut = 0;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '|') continue;
    if (i > debut) p.push_back(rogner(texte.substr(debut, i - debut)));
    debut = i + 1;
  }
  if (debut < texte.size()) p.push_back(rogner(texte.substr(debut)));
  return p;
}

// After sorting, a value within 1e-12 of the last value kept is dropped.
std::vector<double> abscissesDistinctes(std::vector<double> x) {
  std::sort(x.begin(), x.end());
  std::vector<double> gardes;
  for (double v : x) {
    if (gardes.empty() || std::fabs(v - gardes.back()) >= 1e-12) gardes.push_back(v);
  }
  return gardes;
}

// With h 2, s 1 and profondeur 1: hs is 2, longueur is 0.5, and y = yBas + 0.75. When profondeur
// reaches 0.75 hs, longueur becomes (h − 0.4) s instead.
textesBloc disposerTextesBloc(double profondeur, double h, double s, double yBas) {
  const double hs = h * s;
  textesBloc t;
  t.longueur = 0.75 * hs - profondeur;
  t.y = std::fabs(t.longueur / 2.0 + 0.25 * hs) + yBas;
  if (t.longueur <= 0.0) {
    t.longueur = (h - 0.4) * s;
    t.y = yBas + 0.5 * hs + 0.1 * s;
  }
  return t;
}

bool calculerFleche(const AcGePoint2d& p1, const AcGePoint2d& p2, double h, geometrieFleche* f) {
  const double d = p1.distanceTo(p2);
  if (!(d > 0.0) || !std::isfinite(d)) return false;
  const AcGeVector2d u = (p2 - p1) / d;
  f->baseTete = p1 + u * (d - 1.5 * h);
  // The label is placed from the leftmost end, taking the lower end on a tie, so it falls on the
  // same side whatever order the ends come in. For p1 (0,0), p2 (10,0) and h 1, the head's base is
  // (8.5, 0) and the label is (5, 0.75).
  const bool p1AGauche = p1.x < p2.x || (p1.x == p2.x && p1.y <= p2.y);
  const AcGePoint2d g = p1AGauche ? p1 : p2, dr = p1AGauche ? p2 : p1;
  const AcGeVector2d v = (dr - g) / d;
  f->etiquette = AcGePoint2d((g.x + dr.x) / 2.0 - v.y * 0.75 * h, (g.y + dr.y) / 2.0 + v.x * 0.75 * h);
  return true;
}
