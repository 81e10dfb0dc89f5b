// Label places improved in memory: the places tried, the areas in common, the passes.
#include "superpositionEtiquettes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Half the distance between a block's insertion point and its labels, per unit of scale.
constexpr double kEcartPlaces = 0.5 * 1.1;
// Movable labels between two looks at the user's stop.
constexpr int kEtiquettesEntreInterrogations = 16;
// A box over more cells than this is looked up by scanning every label.
constexpr int64_t kCellulesMax = 256;

// The labels near a box, so that the area a label has in common with the others costs its
// neighbours rather than every label: a uniform grid of square cells, each listing the labels
// whose box reaches it. Two boxes that share area share a cell, so the labels outside the cells
// of a box add exactly 0 to its sum; the neighbours are given in increasing index, the order of
// a scan of every label, so the sums are the same to the last bit.
class grilleEtiquettes {
 public:
  explicit grilleEtiquettes(std::span<const enregEtiquette> etiquettes) {
    // Cells about twice the usual label: the median of the larger side of the boxes.
    std::vector<double> tailles;
    tailles.reserve(etiquettes.size());
    for (const enregEtiquette& e : etiquettes) {
      const double t = std::max(std::fabs(e.largeur), std::fabs(e.hauteur));
      if (std::isfinite(t) && t > 0.0) tailles.push_back(t);
    }
    if (tailles.empty()) return;
    std::nth_element(tailles.begin(), tailles.begin() + static_cast<ptrdiff_t>(tailles.size() / 2), tailles.end());
    taille_ = 2.0 * tailles[tailles.size() / 2];
    for (size_t k = 0; k < etiquettes.size(); ++k) ajouter(static_cast<int>(k), boiteDe(etiquettes[k]));
  }

  // The labels that may share area with `b`, in increasing index (k's own index among them);
  // false when every label must be scanned (no grid, or a box over too many cells).
  bool voisines(const boiteEtiquette& b, std::vector<int>& sortie) const {
    plage p;
    if (taille_ == 0.0 || !couvrir(b, p)) return false;
    sortie.assign(partout_.begin(), partout_.end());
    for (int64_t i = p.i0; i <= p.i1; ++i) {
      for (int64_t j = p.j0; j <= p.j1; ++j) {
        const auto c = cellules_.find(cle(i, j));
        if (c != cellules_.end()) sortie.insert(sortie.end(), c->second.begin(), c->second.end());
      }
    }
    std::sort(sortie.begin(), sortie.end());
    sortie.erase(std::unique(sortie.begin(), sortie.end()), sortie.end());
    return true;
  }

  void deplacer(int k, const boiteEtiquette& avant, const boiteEtiquette& apres) {
    if (taille_ == 0.0) return;
    retirer(k, avant);
    ajouter(k, apres);
  }

 private:
  struct plage {
    int64_t i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  };

  static uint64_t cle(int64_t i, int64_t j) {
    // Cell rows and columns within +-2^31 pack into one key; farther ones are never filed.
    return (static_cast<uint64_t>(i) << 32) ^ (static_cast<uint64_t>(j) & 0xffffffffu);
  }

  // The cells the box reaches; false when it reaches too many, or lies where cells cannot be
  // numbered (beyond 2^31 cells from the origin, or not finite).
  bool couvrir(const boiteEtiquette& b, plage& p) const {
    const double x0 = std::min(b.x, b.x + b.largeur) / taille_;
    const double x1 = std::max(b.x, b.x + b.largeur) / taille_;
    const double y0 = std::min(b.y, b.y + b.hauteur) / taille_;
    const double y1 = std::max(b.y, b.y + b.hauteur) / taille_;
    constexpr double kLimite = 2147483647.0;
    for (double v : {x0, x1, y0, y1}) {
      if (!(std::fabs(v) < kLimite)) return false;
    }
    p.i0 = static_cast<int64_t>(std::floor(x0));
    p.i1 = static_cast<int64_t>(std::floor(x1));
    p.j0 = static_cast<int64_t>(std::floor(y0));
    p.j1 = static_cast<int64_t>(std::floor(y1));
    const int64_t colonnes = p.i1 - p.i0 + 1;
    const int64_t rangees = p.j1 - p.j0 + 1;
    return colonnes <= kCellulesMax && rangees <= kCellulesMax && colonnes * rangees <= kCellulesMax;
  }

  void ajouter(int k, const boiteEtiquette& b) {
    plage p;
    if (!couvrir(b, p)) {
      partout_.push_back(k);
      return;
    }
    for (int64_t i = p.i0; i <= p.i1; ++i) {
      for (int64_t j = p.j0; j <= p.j1; ++j) cellules_[cle(i, j)].push_back(k);
    }
  }

  void retirer(int k, const boiteEtiquette& b) {
    plage p;
    if (!couvrir(b, p)) {
      std::erase(partout_, k);
      return;
    }
    for (int64_t i = p.i0; i <= p.i1; ++i) {
      for (int64_t j = p.j0; j <= p.j1; ++j) {
        const auto c = cellules_.find(cle(i, j));
        if (c != cellules_.end()) std::erase(c->second, k);
      }
    }
  }

  double taille_ = 0.0;  // side of a cell; 0 without grid
  std::unordered_map<uint64_t, std::vector<int>> cellules_;
  std::vector<int> partout_;  // labels looked at from every box
};

// The working state of the passes.
class placement {
 public:
  placement(std::span<const enregSupport> supports, std::span<enregEtiquette> etiquettes)
      : supports_(supports), etiquettes_(etiquettes), grille_(etiquettes) {}

  // The area label k has in common with every other label.
  double surfaceCommune(int k) {
    const boiteEtiquette b = boiteDe(etiquettes_[k]);
    double somme = 0.0;
    if (grille_.voisines(b, voisines_)) {
      for (int i : voisines_) {
        if (i != k) somme += surfaceIntersection(b, boiteDe(etiquettes_[i]));
      }
      return somme;
    }
    for (int i = 0; i < static_cast<int>(etiquettes_.size()); ++i) {
      if (i != k) somme += surfaceIntersection(b, boiteDe(etiquettes_[i]));
    }
    return somme;
  }

  // Tries the eight places of label k of owner l, keeps the first strictly better one; its area
  // in common.
  double meilleurePosition(int l, int k) {
    enregEtiquette& e = etiquettes_[k];
    double commune = surfaceCommune(k);
    if (commune == 0.0) return 0.0;
    const boiteEtiquette depart = boiteDe(e);
    double meilleurX = e.coin[0];
    double meilleurY = e.coin[1];
    for (int i = 0; i < 8; ++i) {
      double x = 0.0, y = 0.0;
      positionCandidate(i, supports_[l], e.largeur, e.hauteur, x, y);
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      e.coin[0] = x;
      e.coin[1] = y;
      const double f = surfaceCommune(k);
      if (f < commune) {
        commune = f;
        meilleurX = x;
        meilleurY = y;
        e.deplace = 1;
      }
    }
    e.coin[0] = meilleurX;
    e.coin[1] = meilleurY;
    if (meilleurX != depart.x || meilleurY != depart.y) grille_.deplacer(k, depart, boiteDe(e));
    return commune;
  }

 private:
  std::span<const enregSupport> supports_;
  std::span<enregEtiquette> etiquettes_;
  grilleEtiquettes grille_;
  std::vector<int> voisines_;
};

}  // namespace

double surfaceIntersection(const boiteEtiquette& a, const boiteEtiquette& b) {
  const double dx = std::min(a.x + a.largeur, b.x + b.largeur) - std::max(a.x, b.x);
  const double dy = std::min(a.y + a.hauteur, b.y + b.hauteur) - std::max(a.y, b.y);
  return dx > 0.0 && dy > 0.0 ? dx * dy : 0.0;
}

void positionCandidate(int i, const enregSupport& s, double w, double h, double& x, double& y) {
  const double echelleX = s.echelleX;  // copies: the packed record's members bind to no reference
  const double echelleY = s.echelleY;
  const double d = kEcartPlaces * std::max(echelleX, echelleY);
  const double px = s.position[0];
  const double py = s.position[1];
  const double gauche = px - d - w, milieuX = px - w / 2, droite = px + d;
  const double bas = py - d - h, milieuY = py - h / 2, haut = py + d;
  const double places[8][2] = {{milieuX, haut}, {droite, haut}, {droite, milieuY}, {droite, bas},
                               {milieuX, bas},  {gauche, bas},  {gauche, milieuY}, {gauche, haut}};
  x = places[i][0];
  y = places[i][1];
}

bilanSuperpositions placerEtiquettes(std::span<const enregSupport> supports, std::span<enregEtiquette> etiquettes,
                                     suiviCalcul& suivi, messagesCalcul& messages) {
  bilanSuperpositions bilan;
  const int nombreSupports = static_cast<int>(supports.size());
  const int nombre = static_cast<int>(etiquettes.size());
  if (nombreSupports == 0 || nombre == 0) return bilan;
  // The labels whose owner is known, owner after owner; those of one owner keep their order.
  std::vector<int> ordre;
  ordre.reserve(etiquettes.size());
  for (int k = 0; k < nombre; ++k) {
    if (etiquettes[k].support >= 0 && etiquettes[k].support < nombreSupports) ordre.push_back(k);
  }
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](int a, int b) { return etiquettes[a].support < etiquettes[b].support; });
  // The places as given, put back when the user stops.
  std::vector<double> coins(2 * etiquettes.size());
  for (int k = 0; k < nombre; ++k) {
    coins[2 * k] = etiquettes[k].coin[0];
    coins[2 * k + 1] = etiquettes[k].coin[1];
  }

  placement travail(supports, etiquettes);
  messages.message("\nVerification des superpositions\n");
  double total = -1.0;
  double precedent = 1e15;
  int examinees = 0;
  // Long enough for any total written in full.
  char ligne[400];
  for (int passe = 1; passe <= kPassesSuperpositionMax && total < precedent && total != 0.0; ++passe) {
    if (passe > 1) precedent = total;
    total = 0.0;
    for (int k : ordre) {
      const int l = etiquettes[k].support;
      if (supports[l].genre == kSupportTexte) continue;
      if (++examinees % kEtiquettesEntreInterrogations == 0 && suivi.interrompu()) {
        for (int m = 0; m < nombre; ++m) {
          etiquettes[m].coin[0] = coins[2 * m];
          etiquettes[m].coin[1] = coins[2 * m + 1];
          etiquettes[m].deplace = 0;
        }
        messages.message("\nVérification interrompue : aucune étiquette n'est déplacée.");
        bilan.interrompu = true;
        return bilan;
      }
      std::snprintf(ligne, sizeof ligne, "\rIteration %d Element %d / %d (%8.2f %%)", passe, k, nombre,
                    100.0 * k / nombre);
      messages.message(ligne);
      total += travail.meilleurePosition(l, k);
    }
    std::snprintf(ligne, sizeof ligne, "\t Surface commune: %12.3f\n", total);
    messages.message(ligne);
    bilan.passes = passe;
    bilan.surfaceCommune = total;
  }
  return bilan;
}
