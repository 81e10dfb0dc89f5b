// The coordinate grid of a closed region, computed on its outline's vertices and bulges.
#include "carroyage.h"
#include "Geometrie.h"
#include "gisement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;
constexpr double kQuartDeTour = 0.5 * std::numbers::pi;
// Grid lines between two looks at the user's stop.
constexpr long kLignesEntreInterrogations = 32;

// A side of the outline: the segment (x0, y0) - (x1, y1), or, when `arc`, the arc of that chord
// about (cx, cy) that starts at angle `debut` and sweeps `balayage` (positive counter-clockwise).
struct cote {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool arc = false;
  double cx = 0.0, cy = 0.0, rayon = 0.0, debut = 0.0, balayage = 0.0;
  double min[2] = {0.0, 0.0};  // its box, by axis (0 x, 1 y)
  double max[2] = {0.0, 0.0};
};

// Whether the angle lies on the arc, or within `marge` radians of its ends.
bool surArc(const cote& c, double angle, double marge) {
  const double d = reduireTour((angle - c.debut) * (c.balayage < 0.0 ? -1.0 : 1.0));
  return d <= std::fabs(c.balayage) + marge || d >= kDeuxPi - marge;
}

void etendre(cote& c, double x, double y) {
  c.min[0] = std::min(c.min[0], x);
  c.max[0] = std::max(c.max[0], x);
  c.min[1] = std::min(c.min[1], y);
  c.max[1] = std::max(c.max[1], y);
}

// The side leaving `a` as an arc when its bulge makes one: false when the bulge is so small
// that the arc cannot be told from its chord in doubles (its centre would not be finite).
bool faireArc(cote& c, double renflement) {
  const double dx = c.x1 - c.x0;
  const double dy = c.y1 - c.y0;
  // The centre lies on the chord's perpendicular through its middle, left of the chord for a
  // counter-clockwise arc: at (1/b - b) / 4 chords from the middle, the radius (|b| + 1/|b|) / 4
  // chords.
  const double decalage = 0.25 * (1.0 / renflement - renflement);
  const double rayon = 0.25 * distanceXY(c.x0, c.y0, c.x1, c.y1) * (std::fabs(renflement) + 1.0 / std::fabs(renflement));
  const double cx = 0.5 * (c.x0 + c.x1) - dy * decalage;
  const double cy = 0.5 * (c.y0 + c.y1) + dx * decalage;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rayon) || !(rayon > 0.0)) return false;
  c.arc = true;
  c.cx = cx;
  c.cy = cy;
  c.rayon = rayon;
  c.debut = std::atan2(c.y0 - cy, c.x0 - cx);
  c.balayage = 4.0 * std::atan(renflement);
  // The box reaches the circle's extreme points the arc passes.
  const double extremes[4][2] = {{cx + rayon, cy}, {cx, cy + rayon}, {cx - rayon, cy}, {cx, cy - rayon}};
  for (int q = 0; q < 4; ++q) {
    if (surArc(c, q * kQuartDeTour, 0.0)) etendre(c, extremes[q][0], extremes[q][1]);
  }
  return true;
}

// The sides of the closed outline; false when a value is not finite. Sides of no length are left
// out: they cross nothing.
bool decouper(const std::vector<sommetCarroyage>& region, std::vector<cote>& cotes) {
  const size_t n = region.size();
  for (const sommetCarroyage& s : region) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.renflement)) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const sommetCarroyage& a = region[i];
    const sommetCarroyage& b = region[(i + 1) % n];
    if (a.x == b.x && a.y == b.y) continue;
    cote c;
    c.x0 = a.x;
    c.y0 = a.y;
    c.x1 = b.x;
    c.y1 = b.y;
    c.min[0] = c.max[0] = a.x;
    c.min[1] = c.max[1] = a.y;
    etendre(c, b.x, b.y);
    if (a.renflement != 0.0) faireArc(c, a.renflement);
    cotes.push_back(c);
  }
  return true;
}

// A stretch of the line covered by a side that runs along it.
struct troncon {
  double debut, fin;
};

// The crossings of a side with the line where coordinate `axe` (0 x, 1 y) equals v: the other
// coordinate of each is appended, and the stretch a side lying on the line covers.
// `tol` is how far off its side a crossing may fall to count.
void croiser(const cote& c, int axe, double v, double tol, std::vector<double>& sortie,
             std::vector<troncon>& leLong) {
  if (!c.arc) {
    const double a0 = axe == 1 ? c.y0 : c.x0;
    const double a1 = axe == 1 ? c.y1 : c.x1;
    const double o0 = axe == 1 ? c.x0 : c.y0;
    const double o1 = axe == 1 ? c.x1 : c.y1;
    const double longueur = distanceXY(c.x1, c.y1, c.x0, c.y0);
    // A side along the line gives no crossing of its own: its ends come from the sides beside it.
    if (std::fabs(a1 - a0) <= 1e-12 * longueur) {
      if (std::fabs(a0 - v) <= tol) leLong.push_back({std::min(o0, o1), std::max(o0, o1)});
      return;
    }
    const double t = (v - a0) / (a1 - a0);
    const double marge = tol / longueur;
    // Weighted from both ends: exact where the products are, so that a grid node on a slanted
    // side with round coordinates is found on it.
    if (t >= -marge && t <= 1.0 + marge) sortie.push_back((o0 * (a1 - v) + o1 * (v - a0)) / (a1 - a0));
    return;
  }
  const double centre = axe == 1 ? c.cy : c.cx;
  const double autre = axe == 1 ? c.cx : c.cy;
  const double d = std::fabs(v - centre);
  if (d > c.rayon + tol) return;
  const double marge = tol / c.rayon;
  const auto garder = [&](double o) {
    const double angle = axe == 1 ? std::atan2(v - c.cy, o - c.cx) : std::atan2(o - c.cy, v - c.cx);
    if (surArc(c, angle, marge)) sortie.push_back(o);
  };
  // A line touching the circle meets it once.
  if (std::fabs(d - c.rayon) <= tol) {
    garder(autre);
    return;
  }
  const double demiCorde = std::sqrt((c.rayon - d) * (c.rayon + d));
  garder(autre - demiCorde);
  garder(autre + demiCorde);
}

// Crossings closer than this are one point, and a node that close to a crossing lies on the
// outline.
double distanceFusion(double tol) { return std::max(10.0 * tol, 1e-9); }

// The crossings of the outline with the lines of one direction, taken in increasing order: a
// line looks only at the sides whose box reaches it, so a grid costs its crossings rather than
// its lines times the sides.
class balayageCotes {
 public:
  balayageCotes(const std::vector<cote>& cotes, int axe, double tol)
      : cotes_(cotes), axe_(axe), tol_(tol), fusion_(distanceFusion(tol)) {
    ordre_.resize(cotes.size());
    for (size_t i = 0; i < ordre_.size(); ++i) ordre_[i] = i;
    std::sort(ordre_.begin(), ordre_.end(), [&](size_t a, size_t b) { return cotes[a].min[axe] < cotes[b].min[axe]; });
  }

  // The crossings of the line at v (not below the last one asked), sorted; crossings closer
  // than the merging distance (a vertex on the line, shared by two sides) count once. The
  // stretches of the line that sides lying on it cover go to `leLong`.
  void croisements(double v, std::vector<double>& sortie, std::vector<troncon>& leLong) {
    while (suivant_ < ordre_.size() && cotes_[ordre_[suivant_]].min[axe_] - tol_ <= v) actifs_.push_back(ordre_[suivant_++]);
    std::erase_if(actifs_, [&](size_t i) { return cotes_[i].max[axe_] + tol_ < v; });
    sortie.clear();
    leLong.clear();
    for (size_t i : actifs_) croiser(cotes_[i], axe_, v, tol_, sortie, leLong);
    std::sort(sortie.begin(), sortie.end());
    sortie.erase(std::unique(sortie.begin(), sortie.end(), [&](double a, double b) { return b - a <= fusion_; }),
                 sortie.end());
  }

 private:
  const std::vector<cote>& cotes_;
  int axe_;
  double tol_;
  double fusion_;
  std::vector<size_t> ordre_;  // sides by the low end of their box
  size_t suivant_ = 0;
  std::vector<size_t> actifs_;
};

// The grid lines of one direction: coordinates (premier + k) * pas for k = 0 .. nombre - 1,
// where the region spans [minimum, maximum].
struct lignesGrille {
  double premier = 0.0;
  double nombre = 0.0;
  double pas = 1.0;
  double at(long k) const { return (premier + static_cast<double>(k)) * pas; }
};

// The lines of a direction, or false when the step cannot serve: not a positive number, too
// small for the coordinates to tell one line from the next, or giving too many lines.
bool preparer(double minimum, double maximum, double pas, lignesGrille& lignes) {
  if (!(pas > 0.0) || !std::isfinite(pas)) return false;
  const double etendue = std::max(std::fabs(minimum), std::fabs(maximum)) + pas;
  if (!std::isfinite(etendue) || etendue + pas == etendue) return false;
  lignes.premier = std::floor(minimum / pas);
  lignes.nombre = std::ceil(maximum / pas) - lignes.premier + 1.0;
  lignes.pas = pas;
  return lignes.nombre >= 1.0 && lignes.nombre <= kLignesCarroyageMax;
}

// The pieces of one grid, refused as a whole when one of them would not be finite or when
// there are too many.
class pieces {
 public:
  explicit pieces(std::vector<elementCarroyage>& elements) : elements_(elements) {}
  void trait(double x1, double y1, double x2, double y2) { ajouter(elementCarroyage::genre::trait, x1, y1, x2, y2, 0.0, {}); }
  void texte(bool aDroite, const std::string& texte, double x, double y, double rotation) {
    ajouter(aDroite ? elementCarroyage::genre::texteDroite : elementCarroyage::genre::texteGauche, x, y, x, y,
            rotation, texte);
  }
  bool valables() const { return valables_; }

 private:
  void ajouter(elementCarroyage::genre type, double x1, double y1, double x2, double y2, double rotation,
               const std::string& texte) {
    if (!valables_) return;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        elements_.size() >= kElementsCarroyageMax) {
      valables_ = false;
      return;
    }
    elements_.push_back({type, x1, y1, x2, y2, rotation, texte});
  }
  std::vector<elementCarroyage>& elements_;
  bool valables_ = true;
};

std::string ecrire(double valeur, int decimales) {
  // Enough for the largest double written in full with nine decimals.
  char tampon[400];
  std::snprintf(tampon, sizeof tampon, "%.*f", decimales, valeur);
  return tampon;
}

carroyageRegion refus(messagesCalcul& messages, const char* texte) {
  messages.message(texte);
  carroyageRegion r;
  r.issue = issueCarroyage::refuse;
  return r;
}

}  // namespace

carroyageRegion calculerCarroyage(const std::vector<sommetCarroyage>& region, const parametresCarroyage& p,
                                  suiviCalcul& suivi, messagesCalcul& messages) {
  carroyageRegion resultat;
  std::vector<cote> cotes;
  if (!decouper(region, cotes) || cotes.empty()) return resultat;
  double xmin = cotes[0].min[0], xmax = cotes[0].max[0], ymin = cotes[0].min[1], ymax = cotes[0].max[1];
  for (const cote& c : cotes) {
    xmin = std::min(xmin, c.min[0]);
    xmax = std::max(xmax, c.max[0]);
    ymin = std::min(ymin, c.min[1]);
    ymax = std::max(ymax, c.max[1]);
  }
  const char* const kTropPetit = "\nPas de carroyage trop petit pour cette région : rien n'est dessiné.";
  lignesGrille horizontales;
  lignesGrille verticales;
  if (!preparer(ymin, ymax, p.pasY, horizontales) || !preparer(xmin, xmax, p.pasX, verticales)) {
    return refus(messages, kTropPetit);
  }
  const double c = p.tailleCroix;
  const double h = p.tailleTextes;
  if (!(c > 0.0) || !std::isfinite(c) || !(h > 0.0) || !std::isfinite(h)) {
    return refus(messages, "\nTaille des croix ou des textes invalide : rien n'est dessiné.");
  }
  const int decimales = std::clamp(p.decimales, 0, 9);
  // Crossings computed near coordinates of a million carry rounding of about 1e-10: a crossing
  // that far off its side still counts, and two that close are one.
  const double grandeur = std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)});
  const double tol = std::max(1e-10, 1e-12 * grandeur);
  const double surContour = distanceFusion(tol);
  pieces g(resultat.elements);
  std::vector<double> croisements;
  std::vector<troncon> leLong;
  // A node on a side lying along its grid line is on the outline.
  const auto surLeContour = [&](double x) {
    return std::any_of(leLong.begin(), leLong.end(),
                       [&](const troncon& t) { return t.debut - surContour <= x && x <= t.fin + surContour; });
  };
  const auto interrompu = [&](long k) {
    if (k % kLignesEntreInterrogations != 0 || !suivi.interrompu()) return false;
    suivi.fin();
    messages.message("\nCarroyage interrompu : rien n'est dessiné.");
    resultat.elements.clear();
    resultat.issue = issueCarroyage::interrompu;
    return true;
  };
  const long nombreH = static_cast<long>(horizontales.nombre);
  const long nombreV = static_cast<long>(verticales.nombre);
  suivi.debut("Carroyage", nombreH + nombreV);

  // Horizontal lines: crosses between pairs of crossings, labels at the first and last.
  balayageCotes lignesH(cotes, 1, tol);
  for (long k = 0; k < nombreH && g.valables(); ++k) {
    if (interrompu(k)) return resultat;
    suivi.avancer(k);
    const double y = horizontales.at(k);
    lignesH.croisements(y, croisements, leLong);
    if (croisements.empty()) continue;
    for (size_t a = 0; a + 1 < croisements.size(); a += 2) {
      const double xa = croisements[a];
      const double xb = croisements[a + 1];
      lignesGrille noeuds;
      noeuds.premier = std::floor(xa / p.pasX);
      noeuds.pas = p.pasX;
      for (long n = 0; n <= nombreV && noeuds.at(n) < xb && g.valables(); ++n) {
        const double x = noeuds.at(n);
        if (!(xa + surContour < x && x < xb - surContour) || surLeContour(x)) continue;
        g.trait(x - c / 2, y, x + c / 2, y);
        g.trait(x, y - c / 2, x, y + c / 2);
      }
    }
    const std::string texte = ecrire(y, decimales);
    const double xf = croisements.front();
    const double xl = croisements.back();
    if (p.ecrituresInternes) {
      g.trait(xf, y, xf + c / 2, y);
      g.texte(false, texte, xf + c, y - h / 2, 0.0);
      g.trait(xl, y, xl - c / 2, y);
      g.texte(true, texte, xl - c / 2, y - h / 2, 0.0);
    } else {
      g.trait(xf, y, xf - c / 2, y);
      g.texte(true, texte, xf - c, y - h / 2, 0.0);
      g.trait(xl, y, xl + c / 2, y);
      g.texte(false, texte, xl + c, y - h / 2, 0.0);
    }
  }

  // Vertical lines: labels only, written along the line.
  balayageCotes lignesV(cotes, 0, tol);
  for (long k = 0; k < nombreV && g.valables(); ++k) {
    if (interrompu(k)) return resultat;
    suivi.avancer(nombreH + k);
    const double x = verticales.at(k);
    lignesV.croisements(x, croisements, leLong);
    if (croisements.empty()) continue;
    const std::string texte = ecrire(x, decimales);
    const double yf = croisements.front();
    const double yl = croisements.back();
    if (p.ecrituresInternes) {
      g.trait(x, yf + c / 2, x, yf);
      g.texte(false, texte, x + h / 2, yf + c, kQuartDeTour);
      g.trait(x, yl - c / 2, x, yl);
      g.texte(true, texte, x + h / 2, yl - c, kQuartDeTour);
    } else {
      g.trait(x, yf - c / 2, x, yf);
      g.texte(true, texte, x + h / 2, yf - c, kQuartDeTour);
      g.trait(x, yl + c / 2, x, yl);
      g.texte(false, texte, x + h / 2, yl + c, kQuartDeTour);
    }
  }
  suivi.fin();
  if (!g.valables()) {
    resultat.elements.clear();
    return refus(messages, kTropPetit);
  }
  return resultat;
}
