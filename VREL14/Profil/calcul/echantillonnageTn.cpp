// Ground lines sampled exactly along the plan alignment: the alignment is cut against the
// triangulation and every crossing of a triangle edge (and each end) becomes a point of the line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Alignements/calcul/axeElevation.h"
#include "gisement.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "echantillonnageTn.h"
#include "suiviCalcul.h"

namespace {

// Chord error of the polyline standing for a clothoid, in drawing units.
constexpr double kErreurCordeClothoide = 0.001;
// Step of the cut: larger than any alignment, so that no point is added between two crossings.
constexpr double kPasCoupe = 1000000.0;
// Two points closer than this in station are one.
constexpr double kToleranceStation = 1e-8;

// The vertices of a clothoid element's polyline in the element's running direction.
AcArray<AcGePoint2d> cordesClothoide(const elementAxePlan& e) {
  AcArray<AcGePoint2d> sommets;
  e.getClothoide().sommetsPolyligne(kErreurCordeClothoide, sommets);
  if (sommets.length() < 2) return sommets;
  AcGePoint2d debut, fin;
  e.getPointDebut(debut);
  e.getPointFin(fin);
  // The polyline runs from the clothoid's smaller abscissa: walk it backwards when the element
  // starts at its other end.
  if (fin.distanceTo(sommets[0]) < debut.distanceTo(sommets[0])) {
    AcArray<AcGePoint2d> inverses;
    for (int i = sommets.length() - 1; i >= 0; --i) inverses.append(sommets[i]);
    return inverses;
  }
  return sommets;
}

// A chord inside the model: its ends inside, its middle too when both ends are on the boundary,
// and no border edge crossed away from its ends.
bool segmentDansMnt(const modeleTerrain& mnt, const AcGePoint2d& a, const AcGePoint2d& b) {
  const double p1[3] = {a.x, a.y, 0.0}, p2[3] = {b.x, b.y, 0.0};
  int bord1 = 0, bord2 = 0;
  if (!mnt.tin().pointDansContour(p1, &bord1) || !mnt.tin().pointDansContour(p2, &bord2)) return false;
  if (bord1 && bord2) {
    const double milieu[3] = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0};
    int bord = 0;
    if (!mnt.tin().pointDansContour(milieu, &bord)) return false;
  }
  return segmentCoupeBord(mnt.tin(), p1, p2) == 0;
}

// An arc is described counter-clockwise: for a negative bulge its two angles are exchanged.
struct arcCcw {
  AcGePoint2d centre;
  double rayon = 0.0, debut = 0.0, fin = 0.0;
};

bool arcElement(const elementAxePlan& e, arcCcw& arc) {
  if (!e.calculerArc(arc.centre, arc.rayon, arc.debut, arc.fin)) return false;
  if (e.getBulge() < 0.0) std::swap(arc.debut, arc.fin);
  return true;
}

AcGePoint2d pointArc(const arcCcw& arc, double angle) {
  return {arc.centre.x + arc.rayon * std::cos(angle), arc.centre.y + arc.rayon * std::sin(angle)};
}

bool arcDansMnt(const modeleTerrain& mnt, const arcCcw& arc) {
  const AcGePoint2d a = pointArc(arc, arc.debut), b = pointArc(arc, arc.fin);
  const double p1[3] = {a.x, a.y, 0.0}, p2[3] = {b.x, b.y, 0.0};
  int bord1 = 0, bord2 = 0;
  if (!mnt.tin().pointDansContour(p1, &bord1) || !mnt.tin().pointDansContour(p2, &bord2)) return false;
  if (bord1 && bord2) {
    const double ecart = ecartAntihoraire(arc.debut, arc.fin);
    const AcGePoint2d m = pointArc(arc, arc.debut + ecart / 2.0);
    const double milieu[3] = {m.x, m.y, 0.0};
    int bord = 0;
    if (!mnt.tin().pointDansContour(milieu, &bord)) return false;
  }
  const double centre[3] = {arc.centre.x, arc.centre.y, 0.0};
  return arcCoupeBord(mnt.tin(), centre, arc.rayon, arc.debut, arc.fin) == 0;
}

elementChemin segmentChemin(const AcGePoint2d& a, const AcGePoint2d& b) {
  elementChemin e{};
  e.type = kElementDroite;
  e.droite.debut[0] = a.x;
  e.droite.debut[1] = a.y;
  e.droite.fin[0] = b.x;
  e.droite.fin[1] = b.y;
  return e;
}

elementChemin arcChemin(const arcCcw& arc, double bulge) {
  elementChemin e{};
  e.type = kElementArc;
  e.arc.centre[0] = arc.centre.x;
  e.arc.centre[1] = arc.centre.y;
  e.arc.angleDebut = arc.debut;
  e.arc.angleFin = arc.fin;
  e.arc.rayon = arc.rayon;
  e.arc.bulge = bulge;
  return e;
}

// The path elements of one element of the alignment: a segment, an arc described counter-clockwise,
// or the chords of a clothoid's polyline in the element's running direction.
std::vector<elementChemin> cheminsElement(const elementAxePlan& e) {
  std::vector<elementChemin> chemins;
  if (e.getType() == ELEM_CLOTHOIDE) {
    const AcArray<AcGePoint2d> sommets = cordesClothoide(e);
    for (int k = 0; k + 1 < sommets.length(); ++k) chemins.push_back(segmentChemin(sommets[k], sommets[k + 1]));
    return chemins;
  }
  arcCcw arc;
  if (arcElement(e, arc)) {
    chemins.push_back(arcChemin(arc, e.getBulge()));
    return chemins;
  }
  AcGePoint2d debut, fin;
  e.getPointDebut(debut);
  e.getPointFin(fin);
  chemins.push_back(segmentChemin(debut, fin));
  return chemins;
}

// Stations of the cut points, searched from the element of the previous point on: the points come
// in the alignment's order, so an alignment that crosses itself still gives each point the
// station of the element being cut, never that of an earlier element passing there.
class stationsCroissantes {
 public:
  explicit stationsCroissantes(const axeEnPlan& trace) : trace_(trace) {
    double cumul = 0.0;
    for (int i = 0; i < trace.nbElements(); ++i) {
      debuts_.push_back(cumul);
      cumul += trace.getElement(i)->longueur();
    }
  }
  // The station of P; false when no element from the current one on holds it.
  bool station(const AcGePoint2d& P, double& s) {
    for (int i = courant_; i < trace_.nbElements(); ++i) {
      double d = 0.0;
      if (!trace_.getElement(i)->projeter(P, d)) continue;
      courant_ = i;
      s = debuts_[static_cast<size_t>(i)] + d;
      return true;
    }
    return false;
  }

 private:
  const axeEnPlan& trace_;
  std::vector<double> debuts_;
  int courant_ = 0;
};

// Points of a ground line closer than this along the profile make no grade segment of their own
// (axeElevation::ajouterSegment ignores them): the point before is left out instead, save the
// line's first point.
constexpr double kEcartStationsMin = 1e-5;

// The pieces of a ground line through its points (station, altitude), in order, appended as
// grade segments: a run of points becomes one piece while every point inside it lies within
// 0.002 of the piece (the rule of axeElevation::ajouterSegment). Merging by the joint alone would
// let a run drift away from the terrain: along a curve crossing a large triangle the altitudes
// bend slowly, each joint within the tolerance, the middle of the run decimetres off.
void ajouterPieces(axeElevation& ligne, const std::vector<std::pair<double, double>>& points) {
  std::vector<std::pair<double, double>> gardes;
  gardes.reserve(points.size());
  for (const auto& p : points) {
    if (gardes.size() >= 2 && p.first - gardes.back().first < kEcartStationsMin) gardes.pop_back();
    if (gardes.size() == 1 && p.first - gardes.back().first < kEcartStationsMin) continue;
    gardes.push_back(p);
  }
  for (size_t k = 1; k < gardes.size(); ++k)
    ligne.ajouterSegment(gardes[k - 1].first, gardes[k - 1].second, gardes[k].first, gardes[k].second);
}

// Elements cut in one pair of streams: the cutter numbers the points of a stream's elements on 16
// bits, which a long clothoid's chords would exceed.
constexpr size_t kCheminsParFlux = 1000;

// The streams of a cut, closed on every path.
class fluxOuverts {
 public:
  explicit fluxOuverts(decoupeurMnt& decoupeur) : decoupeur_(decoupeur), ouverts_(decoupeur.ouvrirFlux() != 0) {}
  ~fluxOuverts() { decoupeur_.fermerFlux(); }
  fluxOuverts(const fluxOuverts&) = delete;
  fluxOuverts& operator=(const fluxOuverts&) = delete;
  bool ouverts() const { return ouverts_; }

 private:
  decoupeurMnt& decoupeur_;
  bool ouverts_;
};

// Cuts the path elements in order and appends their points to `points`, each arc's points in its
// running direction. False when the streams cannot be opened or a record could not be stored
// (the cutter says why).
bool couperChemins(decoupeurMnt& decoupeur, std::vector<elementChemin>& chemins, std::vector<pointCoupe>& points) {
  for (size_t debut = 0; debut < chemins.size(); debut += kCheminsParFlux) {
    fluxOuverts flux(decoupeur);
    if (!flux.ouverts()) return false;
    const size_t fin = std::min(chemins.size(), debut + kCheminsParFlux);
    for (size_t k = debut; k < fin; ++k)
      if (decoupeur.couperElement(&chemins[k], kPasCoupe) == kCoupeErreur) return false;
    decoupeur.inverserArcsNegatifs();
    fluxMemoire& lus = *decoupeur.fluxPoints;
    lus.positionner(0);
    pointCoupe p{};
    while (lus.lire(&p, sizeof p) == static_cast<int>(sizeof p)) points.push_back(p);
  }
  return true;
}

}  // namespace

int traceDansMnt(const profilTravail& profil, const modeleTerrain& mnt) {
  const axeEnPlan& trace = profil.getTrace();
  for (int i = 0; i < trace.nbElements(); ++i) {
    const elementAxePlan& e = *trace.getElement(i);
    if (e.getType() == ELEM_CLOTHOIDE) {
      const AcArray<AcGePoint2d> sommets = cordesClothoide(e);
      for (int k = 0; k + 1 < sommets.length(); ++k)
        if (!segmentDansMnt(mnt, sommets[k], sommets[k + 1])) return 0;
      continue;
    }
    arcCcw arc;
    if (arcElement(e, arc)) {
      if (!arcDansMnt(mnt, arc)) return 0;
      continue;
    }
    AcGePoint2d debut, fin;
    e.getPointDebut(debut);
    e.getPointFin(fin);
    if (!segmentDansMnt(mnt, debut, fin)) return 0;
  }
  return 1;
}

int calculerTn(profilTravail& profil, int i, const modeleTerrain& mnt, messagesCalcul& messages, suiviCalcul* suivi) {
  axeElevation* ligne = profil.modifierElevationTn(i);
  const axeEnPlan& trace = profil.getTrace();
  if (ligne == nullptr || trace.nbElements() == 0) return 0;
  ligne->vider();
  if (!traceDansMnt(profil, mnt)) {
    messages.message("\nEchec, le tracé en plan n'est pas entièrement dans le modele TN");
    return 0;
  }
  const int n = trace.nbElements();
  if (suivi != nullptr) suivi->debut("Prélèvement des altitudes TN", n);
  std::vector<pointCoupe> points;
  // One cutter for every element: each walk starts where the last one ended.
  decoupeurMnt decoupeur(mnt.tin());
  for (int k = 0; k < n; ++k) {
    if (suivi != nullptr && suivi->interrompu()) {
      suivi->fin();
      return 0;
    }
    std::vector<elementChemin> chemins = cheminsElement(*trace.getElement(k));
    if (!couperChemins(decoupeur, chemins, points)) {
      if (suivi != nullptr) suivi->fin();
      ligne->vider();
      messages.message("\nEchec du prélèvement des altitudes TN : la ligne reste vide.");
      return 0;
    }
    if (suivi != nullptr) suivi->avancer(k + 1);
  }
  if (suivi != nullptr) suivi->fin();

  const double longueurTrace = trace.longueur();
  const bool ferme = trace.estFerme();
  AcGePoint2d dernierSommet;
  trace.getSommet(trace.nbSommets() - 1, dernierSommet);
  stationsCroissantes stations(trace);
  std::vector<std::pair<double, double>> sommets;
  double s0 = 0.0;
  for (const pointCoupe& p : points) {
    // The record is packed: its altitude is taken by value.
    const AcGePoint2d P(p.x, p.y);
    const double z = p.z;
    double s = 0.0;
    // A point no element holds has no station: it is left out rather than put at 0, which
    // would draw the line back to the start.
    if (!stations.station(P, s)) continue;
    if (sommets.empty()) {
      sommets.emplace_back(s, z);
      s0 = s;
      continue;
    }
    if (s < s0 - kToleranceStation) {
      // Going back: only the closing point of a closed alignment, which belongs to its end.
      if (!ferme) continue;
      if (P.distanceTo(dernierSommet) > kToleranceStation) {
        char texte[96];
        std::snprintf(texte, sizeof texte, "\nErreur dans Adresse curviligne du point %14.6f,%14.6f", p.x, p.y);
        messages.message(texte);
      }
      s = longueurTrace;
    }
    if (std::fabs(s0 - s) > kToleranceStation) {
      sommets.emplace_back(s, z);
      s0 = s;
    }
  }
  ajouterPieces(*ligne, sommets);
  return 1;
}

int reechantillonnerTn(profilTravail& profil, int i, const listeModelesTerrain& modeles, messagesCalcul& messages,
                       suiviCalcul* suivi) {
  axeElevation* ligne = profil.modifierElevationTn(i);
  if (ligne == nullptr) return 0;
  const modeleTerrain* mnt = modeles.trouverParId(ligne->getIdentifiant());
  if (mnt == nullptr) {
    ligne->vider();
    messages.message("\nLe MNT \"" + std::string(ligne->getNom().GetString()) +
                     "\" de la ligne TN n'existe plus : ligne laissée vide.");
    return 0;
  }
  return calculerTn(profil, i, *mnt, messages, suivi);
}

bool altitudeTn(const profilTravail& profil, int i, double d, const listeModelesTerrain* modeles, double* z) {
  const axeElevation* ligne = profil.getElevationTn(i);
  if (ligne == nullptr || z == nullptr) return false;
  // The line's own range: a distance beyond it has no ground, whatever the model holds there.
  double surLigne = 0.0;
  if (!ligne->calculerZ(d, &surLigne, false)) return false;
  *z = surLigne;
  const modeleTerrain* mnt = modeles != nullptr ? modeles->trouverParId(ligne->getIdentifiant()) : nullptr;
  AcGePoint3d P;
  if (mnt == nullptr || !profil.getTrace().pointAPk(d, P)) return true;
  double p[3] = {P.x, P.y, 0.0};
  repereLocalisation repere = mnt->tin().repereCourant();
  if (mnt->tin().calculerAltitude(p, repere) && std::isfinite(p[2])) *z = p[2];
  return true;
}

namespace {

// Whether every vertex of `a` lies within the tolerance of `b` at its distance.
bool sommetsSur(const axeElevation& a, const axeElevation& b) {
  for (int k = 0; k < a.nbElements(); ++k) {
    const elementAxeElevation& e = *a.getElement(k);
    for (const auto& [x, z] : {std::pair{e.getXDebut(), e.getZDebut()}, std::pair{e.getXFin(), e.getZFin()}}) {
      double surB = 0.0;
      if (!b.calculerZ(x, &surB, false) || !(std::fabs(surB - z) <= kEcartLigneTnPerimee)) return false;
    }
  }
  return true;
}

}  // namespace

etatLigneTn etatLigneTerrain(const profilTravail& profil, int i, const listeModelesTerrain& modeles) {
  const axeElevation* ligne = profil.getElevationTn(i);
  if (ligne == nullptr || ligne->nbElements() == 0) return etatLigneTn::aJour;
  const modeleTerrain* mnt = modeles.trouverParId(ligne->getIdentifiant());
  if (mnt == nullptr) return etatLigneTn::mntAbsent;
  profilTravail aPart;
  aPart.modifierTrace() = profil.getTrace();
  aPart.ajouterElevationTn(*mnt);
  messagesCalculMuets muets;
  if (!calculerTn(aPart, 0, *mnt, muets)) return etatLigneTn::mntChange;
  const axeElevation& nouvelle = *aPart.getElevationTn(0);
  return nouvelle.nbElements() > 0 && sommetsSur(nouvelle, *ligne) && sommetsSur(*ligne, nouvelle)
             ? etatLigneTn::aJour
             : etatLigneTn::mntChange;
}
