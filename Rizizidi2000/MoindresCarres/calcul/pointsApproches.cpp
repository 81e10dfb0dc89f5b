// The approximate coordinates and heights.
#include "pointsApproches.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "Geometrie.h"
#include "lieuxGeometriques.h"

namespace {

constexpr double kTolerance = 1e-6;
// The person's stop is looked at after this many pairs of equations of one point.
constexpr long kPairesEntreInterrogations = 4096;

rolePoint roleDans(const observationMoindresCarres& o, int d) {
  if (o.station == d) return rolePoint::station;
  if (o.pointVise == d) return rolePoint::vise;
  return rolePoint::reference;
}

// The positions found for one point, each weighed by how squarely its two loci cross (the
// square of the sine of their angle): loci that nearly touch turn a small error of the points
// they come from into a large one along them, so such a position counts for little in the mean.
// A floor keeps a position alone (or several that all touch) as it is.
constexpr double kPoidsCroisementMin = 1e-6;

struct somme {
  double x = 0.0, y = 0.0, poids = 0.0;
  int nombre = 0;
  void ajouter(const candidat& c, double sinus) {
    const double p = std::max(sinus * sinus, kPoidsCroisementMin);
    x += p * c.x;
    y += p * c.y;
    poids += p;
    ++nombre;
  }
  void retirer(const candidat& c, double sinus) {
    const double p = std::max(sinus * sinus, kPoidsCroisementMin);
    x -= p * c.x;
    y -= p * c.y;
    poids -= p;
    --nombre;
  }
  double moyenneX() const { return x / poids; }
  double moyenneY() const { return y / poids; }
};

// A candidate farther than this from one of the two loci it comes from (two circles that miss
// each other, a line that misses a circle: the midpoint between them) stands for observations
// that contradict each other beyond any field error, a blunder of metres included: it is not
// taken, and the report says so.
constexpr double kEcartCandidatMax = 5.0;

bool fini(const candidat& c) { return std::isfinite(c.x) && std::isfinite(c.y); }

// Of two candidates, the one nearer to (x, y); the second on equal distances.
const candidat& plusProche(const candidat c[2], double x, double y) {
  return distanceXY(c[0].x, c[0].y, x, y) < distanceXY(c[1].x, c[1].y, x, y) ? c[0] : c[1];
}

class calculPoint {
 public:
  calculPoint(reseauMoindresCarres& reseau, int d, const std::vector<int>& equations, suiviCalcul& suivi,
              std::string* rapport)
      : reseau_(reseau), d_(d), equations_(equations), suivi_(suivi), rapport_(rapport) {
    lieux_.reserve(equations.size());
    for (int e : equations) {
      const observationMoindresCarres& o = reseau.observations[static_cast<size_t>(e)];
      lieux_.push_back(lieuObservation(reseau, o, roleDans(o, d)));
    }
  }

  // Runs over every pair; with `tester`, two candidates met before any position are decided by
  // the angles. False when the person stopped it.
  bool paires(somme& s, bool tester, bool& depuisCandidat) {
    for (size_t i = 0; i < lieux_.size(); ++i) {
      for (size_t j = i + 1; j < lieux_.size(); ++j) {
        if (++paires_ % kPairesEntreInterrogations == 0 && suivi_.interrompu()) return false;
        candidat c[2];
        const int n = croiser(i, j, c);
        if (n == 1 && fini(c[0])) {
          s.ajouter(c[0], sinusCroisement(lieux_[i], lieux_[j], c[0]));
        } else if (n == 2 && fini(c[0]) && fini(c[1])) {
          if (s.nombre > 0) {
            const candidat& p = plusProche(c, s.moyenneX(), s.moyenneY());
            s.ajouter(p, sinusCroisement(lieux_[i], lieux_[j], p));
          } else if (tester) {
            const int choisi = testAngles(i, j, c);
            if (choisi >= 0) {
              s = somme();
              s.ajouter(c[choisi], sinusCroisement(lieux_[i], lieux_[j], c[choisi]));
              depuisCandidat = true;
            }
          }
        }
      }
    }
    return true;
  }

  // Whether the loci fix a point at (x, y): one of them crosses the first there, not only touches
  // it. Loci that all touch at a position (two circles that touch, or miss each other by a
  // hair, and whose single candidate lies on the line of their centres) leave the point free
  // along them: the observations do not place it, however small the gap.
  bool fixent(double x, double y) const {
    const candidat p{x, y};
    for (size_t j = 1; j < lieux_.size(); ++j) {
      if (sinusCroisement(lieux_[0], lieux_[j], p) >= kSinusCroisementMin) return true;
    }
    return false;
  }

  // The first two pairs whose loci meet give the starting position: of the second pair's
  // candidates, the one nearest to the first pair's candidate that comes closest to them.
  bool graine(candidat& g, double& sinus) {
    candidat a[2], b[2];
    std::pair<size_t, size_t> paireB{0, 0};
    int trouvees = 0;
    for (size_t i = 0; i < lieux_.size() && trouvees < 2; ++i) {
      for (size_t j = i + 1; j < lieux_.size() && trouvees < 2; ++j) {
        candidat c[2];
        if (croiser(i, j, c) == 0 || !fini(c[0])) continue;
        candidat* cible = trouvees == 0 ? a : b;
        cible[0] = c[0];
        cible[1] = c[1];  // unset: at VALEUR_INCONNUE, never nearest
        if (trouvees == 1) paireB = {i, j};
        ++trouvees;
      }
    }
    if (trouvees < 2) return false;
    auto dist = [](const candidat& p, const candidat& q) { return distanceXY(p, q); };
    const double a0 = std::min(dist(a[0], b[0]), dist(a[0], b[1]));
    const double a1 = std::min(dist(a[1], b[0]), dist(a[1], b[1]));
    const candidat& proche = a0 < a1 ? a[0] : a[1];
    g = dist(proche, b[0]) < dist(proche, b[1]) ? b[0] : b[1];
    sinus = sinusCroisement(lieux_[paireB.first], lieux_[paireB.second], g);
    return true;
  }

 private:
  // The intersection of the loci of equations i and j, without the candidates that lie farther
  // than kEcartCandidatMax from either of them (each said once in the report).
  int croiser(size_t i, size_t j, candidat c[2]) {
    candidat brut[2];
    const int n = intersecterLieux(lieux_[i], lieux_[j], brut);
    c[0] = c[1] = candidat();
    int gardes = 0;
    for (int k = 0; k < n; ++k) {
      const double ei = ecartAuLieu(lieux_[i], brut[k].x, brut[k].y);
      const double ej = ecartAuLieu(lieux_[j], brut[k].x, brut[k].y);
      if (std::max(ei, ej) > kEcartCandidatMax) {
        signalerDouteux(i, j, ei >= ej ? i : j, std::max(ei, ej));
        continue;
      }
      c[gardes++] = brut[k];
    }
    return gardes;
  }

  void signalerDouteux(size_t i, size_t j, size_t contredite, double ecart) {
    if (rapport_ == nullptr || !signales_.insert({i, j}).second) return;
    const auto nom = [&](size_t k) { return reseau_.designationObservation(equations_[k]); };
    nouvelleLigne(*rapport_, texteFormate("Approximation douteuse du point %s : le croisement de %s et de %s est à %.3f m "
                                          "de %s (au-delà de %.0f m) : il n'est pas retenu.",
                                          reseau_.points[static_cast<size_t>(d_)].nom.GetString(), nom(i).c_str(),
                                          nom(j).c_str(), ecart, nom(contredite).c_str(), kEcartCandidatMax));
  }

  // For equation i then j: an angle not measured at d decides between the two candidates when d
  // placed on one of them gives back the observed angle and placed on the other does not.
  int testAngles(size_t i, size_t j, const candidat c[2]) {
    for (size_t k : {i, j}) {
      const int e = equations_[k];
      const observationMoindresCarres& o = reseau_.observations[static_cast<size_t>(e)];
      if (o.type != OBS_ANGLE || o.station == d_) continue;
      pointMoindresCarres& p = reseau_.points[static_cast<size_t>(d_)];
      const pointMoindresCarres garde = p;
      bool juste[2];
      for (int n = 0; n < 2; ++n) {
        p.x = c[n].x;
        p.y = c[n].y;
        // The difference taken the short way round, so that 0 and 2 pi agree.
        juste[n] = std::fabs(angleReduit(reseau_.valeurCalculee(e) - o.valeur)) < kTolerance;
      }
      p = garde;
      if (juste[0] != juste[1]) return juste[0] ? 0 : 1;
    }
    return -1;
  }

  reseauMoindresCarres& reseau_;
  int d_;
  const std::vector<int>& equations_;
  suiviCalcul& suivi_;
  std::string* rapport_;
  std::set<std::pair<size_t, size_t>> signales_;
  std::vector<lieuGeometrique> lieux_;
  long paires_ = 0;
};

bool estDetermine(const std::vector<unsigned char>& marques, int i) { return i < 0 || marques[static_cast<size_t>(i)] != 0; }

// Passes over the points not yet marked, in index order, until one marks none: each point's
// usable observations (`equations`), its report line, then `resoudre`, which writes what it finds
// and says whether the point is now known. With `parVagues` the points found in a pass are marked
// at its end, so that each pass only builds on the points of the passes before it: every point
// then comes from the fixed points by the fewest steps the observations allow, and the errors of
// a chain do not grow with the size of the network. Otherwise a point found is marked at once
// (later points of the pass may use it). False when the person stopped it; the points found so
// far keep what they got.
template <typename Equations, typename Resoudre>
bool passes(reseauMoindresCarres& reseau, std::vector<unsigned char>& marques, bool parVagues, const char* libelle,
            std::string& rapport, suiviCalcul& suivi, Equations equations, Resoudre resoudre) {
  const size_t n = reseau.points.size();
  suivi.debut(libelle, static_cast<int64_t>(n));
  int64_t trouves = 0;
  std::vector<size_t> trouvesDeLaPasse;
  for (bool ajout = true; ajout;) {
    ajout = false;
    for (size_t d : trouvesDeLaPasse) marques[d] = 1;
    trouvesDeLaPasse.clear();
    for (size_t d = 0; d < n; ++d) {
      if (marques[d] != 0) continue;
      const int di = static_cast<int>(d);
      const std::vector<int> liste = equations(di);
      nouvelleLigne(rapport, texteFormate("Calcul du point %s  à l'aide de %zu %s ", reseau.points[d].nom.GetString(),
                                          liste.size(), liste.size() < 2 ? "équation" : "équations"));
      if (resoudre(di, liste)) {
        if (parVagues) {
          trouvesDeLaPasse.push_back(d);
        } else {
          marques[d] = 1;
        }
        ajout = true;
        suivi.avancer(++trouves);
      }
      if (suivi.interrompu()) {
        for (size_t t : trouvesDeLaPasse) marques[t] = 1;
        nouvelleLigne(rapport, "Calcul interrompu.");
        suivi.fin();
        return false;
      }
    }
  }
  suivi.fin();
  return true;
}

}  // namespace

std::vector<std::vector<int>> observationsParPoint(const reseauMoindresCarres& reseau) {
  std::vector<std::vector<int>> liste(reseau.points.size());
  for (size_t i = 0; i < reseau.observations.size(); ++i) {
    const observationMoindresCarres& o = reseau.observations[i];
    const int membres[3] = {o.station, o.pointVise, o.reference};
    for (int k = 0; k < 3; ++k) {
      const int p = membres[k];
      if (p < 0 || (k > 0 && p == membres[0]) || (k > 1 && p == membres[1])) continue;
      liste[static_cast<size_t>(p)].push_back(static_cast<int>(i));
    }
  }
  return liste;
}

bool calculerPointApproche(reseauMoindresCarres& reseau, int d, const std::vector<int>& equations,
                           pointMoindresCarres& resultat, suiviCalcul& suivi, std::string* rapport) {
  calculPoint calcul(reseau, d, equations, suivi, rapport);
  somme s;
  bool depuisCandidat = false;
  if (!calcul.paires(s, /*tester=*/true, depuisCandidat)) return false;
  if (s.nombre == 0) {
    candidat g;
    double sinus = 1.0;
    if (!calcul.graine(g, sinus)) return false;
    s.ajouter(g, sinus);
    depuisCandidat = true;
    if (!calcul.paires(s, /*tester=*/false, depuisCandidat)) return false;
    if (s.nombre > 1) s.retirer(g, sinus);
  }
  if (s.nombre == 0 || !calcul.fixent(s.moyenneX(), s.moyenneY())) return false;
  resultat.x = s.moyenneX();
  resultat.y = s.moyenneY();
  if (depuisCandidat) resultat.z = VALEUR_INCONNUE;
  return true;
}

bool calculerPointsApproches(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi) {
  const size_t n = reseau.points.size();
  std::vector<unsigned char>& marques = reseau.determinesPlani;
  marques.assign(n, 0);
  bool fixes = false;
  for (size_t i = 0; i < n; ++i) {
    if (reseau.points[i].fixe == 0) continue;
    marques[i] = 1;
    fixes = true;
  }
  if (!fixes) return false;
  const std::vector<std::vector<int>> parPoint = observationsParPoint(reseau);
  // An angle whose other two members are known (north counts as known), a distance whose other
  // end is known.
  auto equations = [&](int d) {
    std::vector<int> liste;
    for (int e : parPoint[static_cast<size_t>(d)]) {
      const observationMoindresCarres& o = reseau.observations[static_cast<size_t>(e)];
      if (o.type == OBS_DISTANCE) {
        if (estDetermine(marques, o.station == d ? o.pointVise : o.station) && o.station != o.pointVise) liste.push_back(e);
      } else if (o.type == OBS_ANGLE) {
        int connus = 0;
        if (o.station != d && estDetermine(marques, o.station)) ++connus;
        if (o.pointVise != d && estDetermine(marques, o.pointVise)) ++connus;
        if (o.reference != d && estDetermine(marques, o.reference)) ++connus;
        if (connus >= 2) liste.push_back(e);
      }
    }
    return liste;
  };
  auto resoudre = [&](int d, const std::vector<int>& liste) {
    pointMoindresCarres& p = reseau.points[static_cast<size_t>(d)];
    pointMoindresCarres copie = p;
    copie.x = 0.0;
    copie.y = 0.0;
    if (!calculerPointApproche(reseau, d, liste, copie, suivi, &rapport)) return false;
    p.x = copie.x;
    p.y = copie.y;
    p.z = copie.z;
    if (p.z == VALEUR_INCONNUE) {
      nouvelleLigne(rapport, texteFormate("Solution trouvée: X=%14.4f Y=%14.4f ", p.x, p.y));
    } else {
      nouvelleLigne(rapport, texteFormate("Solution trouvée: X=%14.4f Y=%14.4f Z=%14.4f", p.x, p.y, p.z));
    }
    return true;
  };
  return passes(reseau, marques, /*parVagues=*/true, "Coordonnées approchées", rapport, suivi, equations, resoudre);
}

double altitudeMoyenne(const reseauMoindresCarres& reseau, int d, const std::vector<int>& equations) {
  double somme = 0.0;
  for (int e : equations) {
    const observationMoindresCarres& o = reseau.observations[static_cast<size_t>(e)];
    if (o.pointVise == d) {
      somme += reseau.points[static_cast<size_t>(o.station)].z + o.valeur;
    } else {
      somme += reseau.points[static_cast<size_t>(o.pointVise)].z - o.valeur;
    }
  }
  return equations.empty() ? VALEUR_INCONNUE : somme / static_cast<double>(equations.size());
}

bool calculerAltitudesApprochees(reseauMoindresCarres& reseau, std::string& rapport, std::vector<int>& calcules,
                                 suiviCalcul& suivi) {
  const size_t n = reseau.points.size();
  std::vector<unsigned char>& marques = reseau.determinesAlti;
  marques.assign(n, 0);
  bool connue = false;
  for (size_t i = 0; i < n; ++i) {
    pointMoindresCarres& p = reseau.points[i];
    if (p.fixe == 0) p.z = VALEUR_INCONNUE;
    if (p.fixe != 0 && p.z != VALEUR_INCONNUE) {
      marques[i] = 1;
      connue = true;
    }
  }
  if (!connue) return false;
  const std::vector<std::vector<int>> parPoint = observationsParPoint(reseau);
  // The height differences whose other end has a height.
  auto equations = [&](int d) {
    std::vector<int> liste;
    for (int e : parPoint[static_cast<size_t>(d)]) {
      const observationMoindresCarres& o = reseau.observations[static_cast<size_t>(e)];
      if (o.type != OBS_DENIVELEE || o.station == o.pointVise) continue;
      if (marques[static_cast<size_t>(o.pointVise == d ? o.station : o.pointVise)] != 0) liste.push_back(e);
    }
    return liste;
  };
  auto resoudre = [&](int d, const std::vector<int>& liste) {
    if (liste.empty()) return false;
    pointMoindresCarres& p = reseau.points[static_cast<size_t>(d)];
    p.z = altitudeMoyenne(reseau, d, liste);
    calcules.push_back(d);
    // A point without plane coordinates shows its height alone (not the value-missing mark).
    nouvelleLigne(rapport, p.aDesCoordonnees() ? texteFormate("Solution trouvée: X=%14.4f Y=%14.4f Z=%14.4f", p.x, p.y, p.z)
                                               : texteFormate("Solution trouvée: Z=%14.4f", p.z));
    return true;
  };
  return passes(reseau, marques, /*parVagues=*/false, "Altitudes approchées", rapport, suivi, equations, resoudre);
}
