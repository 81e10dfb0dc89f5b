// What a work profile keeps of its study when its plan alignment is defined again.
#include "nouveauTrace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Alignements/calcul/axeEnPlan.h"
#include "Profil/calcul/placementStations.h"
#include "Profil/calcul/pointsCotes.h"
#include "Ptrav/calcul/etudePtrav.h"

namespace {

// The kinds of a station that say where it stands on the plan alignment.
constexpr int kGenresPlan = kGenreDroite | kGenreDebutArc | kGenreMilieuArc | kGenreFinArc | kGenreDebutClothoide |
                            kGenreFinClothoide;
// A station this close to a key point stands on it.
constexpr double kSurPointCle = 1e-3;
// A distance this far beyond the alignment's end is still on it.
constexpr double kFinTrace = 1e-6;

bool memesPoints(const AcGePoint2d& a, const AcGePoint2d& b) {
  return std::fabs(a.x - b.x) <= 1e-9 && std::fabs(a.y - b.y) <= 1e-9;
}

// The start of each element, the alignment's end last.
std::vector<double> debutsElements(const axeEnPlan& axe) {
  std::vector<double> s(1, 0.0);
  for (int i = 0; i < axe.nbElements(); ++i) s.push_back(s.back() + axe.getElement(i)->longueur());
  return s;
}

// The distance of the same key point on the new alignment: the start of the same element, or
// the middle of the same arc. False when `d` is no key point of the former alignment.
bool memePointCle(double d, const axeEnPlan& ancien, const std::vector<double>& s0, const std::vector<double>& s1,
                  double* nouvelle) {
  for (size_t i = 0; i + 1 < s0.size(); ++i) {
    if (std::fabs(d - s0[i]) < kSurPointCle) {
      *nouvelle = s1[i];
      return true;
    }
    if (ancien.getElement(static_cast<int>(i))->getType() == ELEM_ARC &&
        std::fabs(d - (s0[i] + s0[i + 1]) / 2.0) < kSurPointCle) {
      *nouvelle = (s1[i] + s1[i + 1]) / 2.0;
      return true;
    }
  }
  return false;
}

bool estTape(const pointCote& p) { return p.libelleManuel == 1 && !p.getLibelle().IsEmpty(); }

// Stations in order of distance, two within 0.001 made one: their kinds joined, a typed label kept.
void ordonner(CArray<pointCote>& points) {
  std::vector<pointCote> v;
  for (const pointCote& p : points) v.push_back(p);
  std::stable_sort(v.begin(), v.end(), [](const pointCote& a, const pointCote& b) { return a.distance < b.distance; });
  points.RemoveAll();
  for (const pointCote& p : v) {
    const int n = points.GetSize();
    if (n > 0 && std::fabs(points[n - 1].distance - p.distance) < kToleranceLocaliser) {
      pointCote& garde = points[n - 1];
      garde.genre |= p.genre;
      if (!estTape(garde) && estTape(p)) {
        garde.setLibelle(p.getLibelle().GetString());
        garde.libelleManuel = 1;
      }
      continue;
    }
    points.Add(p);
  }
}

}  // namespace

bool memeTrace(const axeEnPlan& a, const axeEnPlan& b) {
  if (a.nbElements() != b.nbElements()) return false;
  for (int i = 0; i < a.nbElements(); ++i) {
    const elementAxePlan& x = *a.getElement(i);
    const elementAxePlan& y = *b.getElement(i);
    AcGePoint2d xa, xb, ya, yb;
    x.getPointDebut(xa);
    x.getPointFin(xb);
    y.getPointDebut(ya);
    y.getPointFin(yb);
    if (x.getType() != y.getType() || !memesPoints(xa, ya) || !memesPoints(xb, yb) || x.getBulge() != y.getBulge() ||
        x.getSens() != y.getSens() || std::fabs(x.longueur() - y.longueur()) > 1e-9)
      return false;
  }
  return true;
}

bilanNouveauTrace reporterSurNouveauTrace(profilTravail& profil, const axeEnPlan& ancien) {
  bilanNouveauTrace b;
  const axeEnPlan& nouveau = profil.getTrace();
  b.ancienneLongueur = ancien.longueur();
  b.longueur = nouveau.longueur();
  if (memeTrace(ancien, nouveau)) {
    b.inchange = true;
    return b;
  }
  const double L0 = b.ancienneLongueur, L1 = b.longueur;
  b.memesElements = ancien.nbElements() == nouveau.nbElements();
  for (int i = 0; b.memesElements && i < ancien.nbElements(); ++i)
    b.memesElements = ancien.getElement(i)->getType() == nouveau.getElement(i)->getType();
  const std::vector<double> s0 = debutsElements(ancien), s1 = debutsElements(nouveau);

  // The stations: at their chainages; the one at the former end at the new end; a key point with
  // its element when the elements are the same, else gone unless something else keeps it.
  bool avaitPointsCles = false;
  CArray<pointCote> gardes;
  for (const pointCote& source : profil.getPointsCotes().points) {
    pointCote p = source;
    const int plan = p.genre & kGenresPlan;
    avaitPointsCles = avaitPointsCles || plan != 0;
    if (std::fabs(p.distance - L0) < kSurPointCle) {
      b.finDeplacee = std::fabs(L1 - p.distance) > kFinTrace;
      p.distance = L1;
      if (!b.memesElements) p.genre &= ~kGenresPlan;
      gardes.Add(p);
      continue;
    }
    double d = 0.0;
    if (plan != 0 && b.memesElements && memePointCle(p.distance, ancien, s0, s1, &d)) {
      if (std::fabs(d - p.distance) > kFinTrace) ++b.pointsClesDeplaces;
      p.distance = d;
      gardes.Add(p);
      continue;
    }
    if (p.distance > L1 + kFinTrace) {
      b.pointsCotesSupprimes.push_back(source.distance);
      continue;
    }
    if (plan != 0 && !b.memesElements) {
      // A former key point: kept at its chainage only for what else it is (a break of a vertical
      // line, a label typed).
      p.genre &= ~kGenresPlan;
      if (p.genre == 0 && !estTape(p)) {
        ++b.pointsClesRetires;
        continue;
      }
    }
    gardes.Add(p);
  }
  ordonner(gardes);
  // The new elements' key points, when the stations held the former ones: joined to the stations
  // standing there (labels kept).
  if (!b.memesElements && avaitPointsCles) {
    profil.modifierPointsCotes().vider();
    ajouterReperesPlan(profil);
    const CArray<pointCote> cles = profil.getPointsCotes().points;
    for (const pointCote& c : cles) {
      const auto la = std::find_if(gardes.begin(), gardes.end(), [&](const pointCote& p) {
        return std::fabs(p.distance - c.distance) < kToleranceLocaliser;
      });
      if (la != gardes.end()) {
        la->genre |= c.genre;
      } else {
        gardes.Add(c);
        ++b.pointsClesPlaces;
      }
    }
    ordonner(gardes);
  }
  profil.modifierPointsCotes().points.Copy(gardes);

  // The design line up to the new end.
  double debut = 0.0, fin = 0.0;
  if (profil.getElevationProjet()->etendue(&debut, &fin)) {
    if (fin > L1 + kFinTrace) {
      b.finProjetAvant = fin;
      profil.modifierElevationProjet()->rogner(0.0, L1);
    }
    if (profil.getElevationProjet()->etendue(&debut, &fin)) {
      b.finProjet = fin;
      b.projetCourt = fin >= L0 - kSurPointCle && fin < L1 - kSurPointCle;
    }
  }

  // The assignment up to the new end; the road sets stay.
  if (etudePtrav* e = etudeModifiable(profil)) {
    for (int i = e->getAffectations().nbAffect() - 1; i >= 0; --i) {
      const double pk = e->getAffectations().getAt(i)->getPk();
      if (pk <= L1 + kFinTrace) continue;
      b.affectationsSupprimees.insert(b.affectationsSupprimees.begin(), pk);
      e->modifierAffectations().supprimerAt(i);
    }
    b.sectionsPerimees = e->getPtravCalcules().nbProfils();
  }
  return b;
}
