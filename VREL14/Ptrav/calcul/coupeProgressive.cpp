// The terrain section of a station cut step by step (see coupeProgressive.h).
#include "coupeProgressive.h"

#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "bordMnt.h"
#include "mntTriangles.h"

namespace {

// The doubled signed area of abc (the side of c against the line a -> b).
double aireSignee(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// A crossing this close to an edge's end is the vertex itself, as the walk snaps it.
constexpr double kTolSommet = 1e-6;

}  // namespace

void coupeProgressive::demarrer(decoupeurMnt& decoupeur, const elementPtrav& e, bool gauche, marche& m) {
  m = marche{};
  const mntTriangles& tin = decoupeur.modele();
  if (tin.nbTriangles() <= 0) return;
  const double diagonale = distanceXY(tin.xmax(), tin.ymax(), tin.xmin(), tin.ymin());
  if (!std::isfinite(diagonale)) return;
  // Beyond the model whatever the axis point: the walk ends on the border.
  const double L = 1.1 * diagonale;
  const double pi = std::numbers::pi;
  const double direction = e.rotation + (gauche ? pi / 2.0 : 3.0 * pi / 2.0);
  m.chemin.type = kElementDroite;
  m.chemin.droite.debut[0] = e.x;
  m.chemin.droite.debut[1] = e.y;
  m.chemin.droite.fin[0] = e.x + L * std::cos(direction);
  m.chemin.droite.fin[1] = e.y + L * std::sin(direction);
  decoupeur.premierPoint(&m.point, &m.triangle, &m.segment, &m.sommet, &m.etat, &m.chemin);
  if (m.etat == kMarcheFinie) return;
  // A section starts on its axis: an axis point off the model gives nothing on that side.
  if (distanceXY(m.point, e) >= kTolerancePtrav) return;
  m.dPrec = 0.0;
  m.zPrec = m.point.z;
  // Each step crosses an edge or passes a vertex: more steps than the model has means a walk
  // that no longer moves.
  m.pasRestants = 2LL * (tin.nbSegments() + tin.nbSommets()) + 16;
  m.finie = false;
}

void coupeProgressive::avancer(decoupeurMnt& decoupeur, elementPtrav& e, bool gauche, marche& m, double portee) {
  CArray<segment2d> nouveaux;
  const auto auBout = [&m]() {
    return (m.etat & (kMarcheFinie | kMarcheBout)) != 0 || m.pasRestants <= 0 ||
           (m.triangle == -1 && (m.etat & kMarcheSegment) != 0);
  };
  while (!m.finie && !(m.dPrec > portee)) {
    if (auBout()) {
      m.finie = true;
      break;
    }
    --m.pasRestants;
    decoupeur.pointSuivant(&m.point, &m.triangle, &m.segment, &m.sommet, &m.etat, &m.chemin);
    if (m.etat & kMarcheFinie) {
      m.finie = true;
      break;
    }
    const double d = distanceXY(m.point, e);
    const double z = m.point.z;
    if (!(d > m.dPrec) || !std::isfinite(z)) continue;
    if (gauche)
      nouveaux.Add(segment2d(-d, z, -m.dPrec, m.zPrec, 3));
    else
      nouveaux.Add(segment2d(m.dPrec, m.zPrec, d, z, 3));
    m.dPrec = d;
    m.zPrec = z;
  }
  if (!m.finie && auBout()) m.finie = true;
  if (nouveaux.IsEmpty()) return;
  if (!gauche) {
    e.segments.Append(nouveaux);
    return;
  }
  // The left side is held from its far end: the new segments, farther out, go first.
  CArray<segment2d> tout;
  for (int i = nouveaux.GetSize() - 1; i >= 0; --i) tout.Add(nouveaux[i]);
  tout.Append(e.segments);
  e.segments.Copy(tout);
}

void coupeProgressive::majPortee(elementPtrav& e) const {
  e.portee.gauche = gauche_.finie ? porteeSection::kInfinie : gauche_.dPrec;
  e.portee.droite = droite_.finie ? porteeSection::kInfinie : droite_.dPrec;
}

void coupeProgressive::commencer(decoupeurMnt& decoupeur, elementPtrav& e, double portee) {
  e.segments.RemoveAll();
  e.portee = porteeSection{};
  // The left walk located and cut before the right one is located: the cutter's location hint
  // follows the starts in the order of a whole cut.
  demarrer(decoupeur, e, true, gauche_);
  avancer(decoupeur, e, true, gauche_, portee);
  demarrer(decoupeur, e, false, droite_);
  avancer(decoupeur, e, false, droite_, portee);
  majPortee(e);
}

void coupeProgressive::prolonger(decoupeurMnt& decoupeur, elementPtrav& e, double portee) {
  // The last vertex kept lies beyond the offsets asked by more than the margin of the checks.
  const double cible = portee + 2.0 * porteeSection::kMarge;
  if (!gauche_.finie && !(gauche_.dPrec > cible)) avancer(decoupeur, e, true, gauche_, cible);
  if (!droite_.finie && !(droite_.dPrec > cible)) avancer(decoupeur, e, false, droite_, cible);
  majPortee(e);
}

double coupeProgressive::bord(const mntTriangles& tin, double x, double y, const marche& m) const {
  // The walk goes on along its line from the last vertex kept and ends on the first border edge
  // it crosses; the crossing is placed as the walk places it.
  const double ax = m.chemin.droite.debut[0], ay = m.chemin.droite.debut[1];
  const double bx = m.chemin.droite.fin[0], by = m.chemin.droite.fin[1];
  double meilleure = -1.0;
  for (const bordMnt::arete& r : tin.bord().aretes()) {
    const double da = aireSignee(ax, ay, bx, by, r.x1, r.y1), db = aireSignee(ax, ay, bx, by, r.x2, r.y2);
    if ((da > 0.0 && db > 0.0) || (da < 0.0 && db < 0.0)) continue;
    double px = r.x1, py = r.y1;
    if (da == 0.0) {
      px = r.x1;
      py = r.y1;
    } else if (db == 0.0) {
      px = r.x2;
      py = r.y2;
    } else {
      const double t = std::fmin(1.0, std::fmax(0.0, da / (da - db)));
      px = r.x1 + (r.x2 - r.x1) * t;
      py = r.y1 + (r.y2 - r.y1) * t;
      if (distanceXY(px, py, r.x1, r.y1) < kTolSommet) {
        px = r.x1;
        py = r.y1;
      } else if (distanceXY(px, py, r.x2, r.y2) < kTolSommet) {
        px = r.x2;
        py = r.y2;
      }
    }
    // Ahead of the walk only: on its side of the axis and beyond the last vertex kept.
    if ((px - ax) * (bx - ax) + (py - ay) * (by - ay) <= 0.0) continue;
    const double d = distanceXY(px, py, x, y);
    if (!(d > m.dPrec)) continue;
    if (meilleure < 0.0 || d < meilleure) meilleure = d;
  }
  return meilleure;
}

void coupeProgressive::extremites(const mntTriangles& tin, const elementPtrav& e, double* gauche,
                                  double* droite) const {
  *gauche = e.xDebut();
  *droite = e.xFin();
  if (!gauche_.finie) *gauche = std::fmin(*gauche, -bord(tin, e.x, e.y, gauche_));
  if (!droite_.finie) *droite = std::fmax(*droite, bord(tin, e.x, e.y, droite_));
}

void coupesTerrainEnCours::prolonger(int liste, int station, elementPtrav& e, double portee) {
  if (liste < 0 || liste >= static_cast<int>(coupes.size()) || liste >= static_cast<int>(decoupeurs.size())) return;
  std::vector<coupeProgressive>& l = coupes[static_cast<size_t>(liste)];
  if (station < 0 || station >= static_cast<int>(l.size())) return;
  l[static_cast<size_t>(station)].prolonger(*decoupeurs[static_cast<size_t>(liste)], e, portee);
}
