// Stations placed automatically: at the breaks of the vertical lines and of the plan alignment,
// then at a maximum spacing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "placementStations.h"

namespace {

// Plan elements of this length or less give no station.
constexpr double kLongueurMinimale = 1e-8;
// A gap within this of a whole number of spacings counts as that number.
constexpr double kToleranceEcart = 1e-8;

// Rising (1), falling (-1) or level (0) piece.
int sensPiece(const elementAxeElevation& e) {
  if (e.getZFin() > e.getZDebut()) return 1;
  if (e.getZFin() < e.getZDebut()) return -1;
  return 0;
}

}  // namespace

void ajouterReperesElevation(profilTravail& profil, const axeElevation& ligne) {
  const int n = ligne.nbElements();
  if (n == 0) return;
  listePointsCotes& pointsCotes = profil.modifierPointsCotes();
  pointsCotes.ajouter(0.0, kGenreDebut);
  for (int i = 1; i < n; ++i) {
    const elementAxeElevation& e = *ligne.getElement(i);
    if (sensPiece(e) != sensPiece(*ligne.getElement(i - 1))) pointsCotes.ajouter(e.getXDebut(), kGenreChangementPente);
  }
  pointsCotes.ajouter(ligne.getElement(n - 1)->getXFin(), kGenreFin);
}

int ajouterReperesPlan(profilTravail& profil) {
  listePointsCotes& pointsCotes = profil.modifierPointsCotes();
  const axeEnPlan& trace = profil.getTrace();
  const int n = trace.nbElements();
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const elementAxePlan& e = *trace.getElement(i);
    const double longueurElement = e.longueur();
    if (longueurElement > kLongueurMinimale) {
      const int debut = i == 0 ? kGenreDebut : 0;
      const int fin = i == n - 1 ? kGenreFin : 0;
      switch (e.getType()) {
        case ELEM_ARC:
          pointsCotes.ajouter(s, kGenreDebutArc | debut);
          pointsCotes.ajouter(s + longueurElement / 2.0, kGenreMilieuArc);
          pointsCotes.ajouter(s + longueurElement, kGenreFinArc | fin);
          break;
        case ELEM_CLOTHOIDE:
          pointsCotes.ajouter(s, kGenreDebutClothoide | debut);
          pointsCotes.ajouter(s + longueurElement, kGenreFinClothoide | fin);
          break;
        default:
          pointsCotes.ajouter(s, kGenreDroite | debut);
          pointsCotes.ajouter(s + longueurElement, kGenreDroite | fin);
          break;
      }
    }
    s += longueurElement;
  }
  return n;
}

namespace {

// The word in lower case, its words separated by one space.
std::string motNormalise(const char* mot) {
  std::string n;
  for (const char* c = mot; c != nullptr && *c != '\0'; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (std::isspace(u)) {
      if (!n.empty() && n.back() != ' ') n += ' ';
    } else {
      n += static_cast<char>(std::tolower(u));
    }
  }
  if (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

// Whether `mot` is `entier` or its beginning.
bool debutDe(std::string_view mot, std::string_view entier) {
  return !mot.empty() && mot.size() <= entier.size() && entier.substr(0, mot.size()) == mot;
}

}  // namespace

int modeRepartitionDepuisMot(const char* mot) {
  const std::string m = motNormalise(mot);
  if (debutDe(m, "exacte")) return REPARTITION_EXACTE;
  if (debutDe(m, "proportionnelle")) return REPARTITION_PROPORTIONNELLE;
  if (debutDe(m, "longueur fixe") || debutDe(m, "fixe")) return REPARTITION_LONGUEUR_FIXE;
  if (debutDe(m, "distance exacte")) return REPARTITION_DISTANCE;
  return 0;
}

double espacementMinimal(const profilTravail& profil) {
  return std::max(kEspacementMinimal, profil.longueur() / kStationsMaximales);
}

int placerPtrav(profilTravail& profil, double dmax, int mode) {
  const double L = profil.longueur();
  if (!(dmax > kEspacementMinimal) || !(L / dmax <= kStationsMaximales)) return 0;
  listePointsCotes& pointsCotes = profil.modifierPointsCotes();
  if (mode == REPARTITION_LONGUEUR_FIXE || mode == REPARTITION_DISTANCE) {
    for (int k = 0; k * dmax < L; ++k) pointsCotes.ajouter(k * dmax);
    pointsCotes.ajouter(L);
    return 1;
  }
  if (mode != REPARTITION_EXACTE && mode != REPARTITION_PROPORTIONNELLE) return 1;
  // Each insertion moves the scan on: every pass either inserts after station i or steps past it.
  for (int i = 0; i + 1 < pointsCotes.nombre();) {
    const double di = pointsCotes.getAt(i).distance;
    const double g = pointsCotes.getAt(i + 1).distance - di;
    if (!(g > dmax + kToleranceEcart)) {
      ++i;
      continue;
    }
    int n = static_cast<int>(std::floor(g / dmax));
    if (std::fabs(n * dmax - g) < kToleranceEcart) --n;
    const double pas = mode == REPARTITION_EXACTE ? dmax : g / (n + 1);
    const int avant = pointsCotes.nombre();
    for (int j = 1; j <= n; ++j) pointsCotes.ajouter(di + j * pas);
    const int inseres = pointsCotes.nombre() - avant;
    // Exact: on from the old station i + 1; proportional: from the last inserted station.
    i += mode == REPARTITION_EXACTE ? inseres + 1 : (inseres > 0 ? inseres : 1);
  }
  return 1;
}
