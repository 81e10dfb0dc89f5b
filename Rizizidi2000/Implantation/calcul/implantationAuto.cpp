// The automatic stake-out engine.
#include "implantationAuto.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "Geometrie.h"
#include "gisement.h"

namespace {

// Cells by distance, then by the station's table position.
bool avant(const distancePointStation& a, const distancePointStation& b) {
  // Ties in distance are broken by the station's table position, so every sort using this order
  // gives the same result.
  return a.distance < b.distance || (a.distance == b.distance && a.station < b.station);
}

}  // namespace

// This is the bearing, in grades, from the station (xs, ys) to the reference (xr, yr).
double gisementGrades(double xs, double ys, double xr, double yr) { return gisement(xr - xs, yr - ys, kUniteGrades); }

double angleGrades(double xs, double ys, double xr, double yr, double xp, double yp) {
  // The difference is the reference's direction minus the point's, both as counter-clockwise
  // angles. This gives the angle turned clockwise from the reference to the point. A value
  // reaching 400 grades is returned as 0.
  const double a = versUnite(reduireTour(std::atan2(yr - ys, xr - xs) - std::atan2(yp - ys, xp - xs)), kUniteGrades);
  return a < 400.0 ? a : 0.0;
}

void matriceDistances::allouer(int lignes, int colonnes) {
  // If either size is not positive, the matrix is 0 × 0. The cell count is computed in size_t so
  // the product cannot overflow an int.
  lignes_ = lignes > 0 && colonnes > 0 ? lignes : 0;
  colonnes_ = lignes > 0 && colonnes > 0 ? colonnes : 0;
  cellules_.assign(static_cast<size_t>(lignes_) * static_cast<size_t>(colonnes_), distancePointStation());
}

// Column 0 of a row is that point's assigned station (stationDuPoint reads it), so assigning a
// point means swapping a station into column 0.
void matriceDistances::echanger(int ligne, int a, int b) { std::swap(cellule(ligne, a), cellule(ligne, b)); }

void implantationAuto::reinitialiser() {
  premierNumero = 1;
  modeReference = 0;
  plusProche = 0;
  codeStation = -1;
  suffixe = "";
  prefixe = "pi.";
  points.clear();
  noms.RemoveAll();
  matrice.liberer();
  candidates.clear();
  references.clear();
  positionsReferences.clear();
  table_.clear();
  distanceMinimum = 0.0;
  // With an infinite maximum, no sighting is flagged out of limits until definirLimites is called.
  distanceMaximum = std::numeric_limits<double>::infinity();
}

void implantationAuto::definirLimites(double minimum, double maximum) {
  // The limits are swapped when given in reverse: (400, 2) gives minimum 2 and maximum 400.
  distanceMinimum = std::min(minimum, maximum);
  distanceMaximum = std::max(minimum, maximum);
}

bool implantationAuto::pointTable(int point) const {
  return point >= 0 && point < static_cast<int>(table_.size());
}

CString implantationAuto::nomPointTable(int point) const {
  return pointTable(point) ? table_[static_cast<size_t>(point)].nom : CString();
}

AcGePoint2d implantationAuto::positionPointTable(int point) const {
  if (!pointTable(point)) return AcGePoint2d(0.0, 0.0);
  const pointTableImplantation& p = table_[static_cast<size_t>(point)];
  return AcGePoint2d(p.x, p.y);
}

double implantationAuto::distancePoints(int a, int b) const {
  if (!pointTable(a) || !pointTable(b)) return 0.0;
  const AcGePoint2d pa = positionPointTable(a);
  const AcGePoint2d pb = positionPointTable(b);
  return distanceXY(pb, pa);
}

void implantationAuto::preparer(std::vector<pointTableImplantation> table, const std::vector<AcGePoint3d>& aImplanter,
                                int code, const CStringArray* nomsDonnes) {
  // The numbering settings are saved and restored around reinitialiser, which would otherwise
  // reset them to "pi.", 1 and "".
  const int premier = premierNumero;
  const CString prefixeGarde = prefixe;
  const CString suffixeGarde = suffixe;
  reinitialiser();
  premierNumero = premier;
  prefixe = prefixeGarde;
  suffixe = suffixeGarde;
  codeStation = code;
  table_ = std::move(table);
  points = aImplanter;
  const int n = nombrePoints();
  for (int i = 0; i < n; ++i) {
    // Given names are used first. Missing names are generated from the point's own index. Example:
    // with 2 given names, 3 points, prefix "pi." and first number 1, the third point is "pi.3".
    if (nomsDonnes != nullptr && i < nomsDonnes->GetSize()) {
      noms.Add((*nomsDonnes)[i]);
      continue;
    }
    CString nom;
    // The number is formed in long long, so a first number near INT_MAX plus the index cannot
    // overflow.
    nom.Format("%s%lld%s", prefixe.GetString(), static_cast<long long>(i) + premierNumero, suffixe.GetString());
    noms.Add(nom);
  }
  for (int j = 0; j < static_cast<int>(table_.size()); ++j) {
    // The candidates are the table positions whose code equals the station code, kept in table
    // order.
    if (table_[static_cast<size_t>(j)].code == codeStation) candidates.push_back(j);
  }
  references.assign(candidates.size(), kSansReference);
  positionsReferences.assign(candidates.size(), AcGePoint2d(0.0, 0.0));

  // Each point keeps at most kColonnesImplantation nearest candidates. With no candidate, the
  // matrix is 0 × 0 and every point is left without a station.
  const int colonnes = std::min(nombreCandidates(), kColonnesImplantation);
  matrice.allouer(n, colonnes);
  std::vector<distancePointStation> rang(candidates.size());
  for (int i = 0; i < matrice.lignes(); ++i) {
    for (size_t k = 0; k < candidates.size(); ++k) {
      const AcGePoint2d s = positionPointTable(candidates[k]);
      // rang is reused for every row and fully overwritten before each partial sort.
      rang[k] = {i, candidates[k], distanceXY(points[i], s)};
    }
    std::partial_sort(rang.begin(), rang.begin() + colonnes, rang.end(), avant);
    for (int c = 0; c < colonnes; ++c) matrice.cellule(i, c) = rang[static_cast<size_t>(c)];
  }
  // The initial references are the nearest other candidate between 1 and 1000.
  choisirReferences(/*plusProche=*/true, 1.0, 1000.0);
}

int implantationAuto::choisirReference(int position, bool proche, double minimum, double maximum) const {
  // The result is a table position. It is -1 when the position is invalid or when there is no
  // other candidate.
  if (position < 0 || position >= nombreCandidates()) return -1;
  const int station = candidates[static_cast<size_t>(position)];
  int dansIntervalle = -1, horsIntervalle = -1;
  double dIntervalle = 0.0, dHors = 0.0;
  // Two bests are kept: one inside [minimum, maximum], and a fallback ignoring the range, which
  // skips coincident stations (≤ 1e-6) when choosing the nearest. Comparisons are strict, so ties
  // keep the earlier candidate. Example: others at 0.5, 3 and 1500 with range 1–1000 and nearest
  // wanted give 3. With range 10–1000 they give 0.5.
  for (int k = 0; k < nombreCandidates(); ++k) {
    if (k == position) continue;
    const int autre = candidates[static_cast<size_t>(k)];
    const double d = distancePoints(station, autre);
    if (d >= minimum && d <= maximum &&
        (dansIntervalle < 0 || (proche ? d < dIntervalle : d > dIntervalle))) {
      dansIntervalle = autre;
      dIntervalle = d;
    }
    const bool eligible = proche ? d > 1e-6 : true;
    if (eligible && (horsIntervalle < 0 || (proche ? d < dHors : d > dHors))) {
      horsIntervalle = autre;
      dHors = d;
    }
  }
  return dansIntervalle >= 0 ? dansIntervalle : horsIntervalle;
}

void implantationAuto::choisirReferences(bool proche, double minimum, double maximum) {
  for (int k = 0; k < nombreCandidates(); ++k) {
    const int reference = choisirReference(k, proche, minimum, maximum);
    // A station with no other candidate keeps the reference it had.
    if (reference >= 0) definirReference(k, reference);
  }
}

void implantationAuto::definirReference(int position, int point) {
  if (position < 0 || position >= nombreCandidates() || !pointTable(point)) return;
  references[static_cast<size_t>(position)] = point;
  positionsReferences[static_cast<size_t>(position)] = positionPointTable(point);
}

void implantationAuto::definirReferenceGraphique(int position, double x, double y) {
  if (position < 0 || position >= nombreCandidates() || !std::isfinite(x) || !std::isfinite(y)) return;
  // kReferenceGraphique marks a picked position with no table point. misesEnStation looks up a
  // name only for references ≥ 0.
  references[static_cast<size_t>(position)] = kReferenceGraphique;
  positionsReferences[static_cast<size_t>(position)] = AcGePoint2d(x, y);
}

int implantationAuto::stationDansRang(int ligne, int station) const {
  // This returns the column of `station` in the row, or -1 when the station is not among that
  // row's nearest columns.
  if (ligne < 0 || ligne >= matrice.lignes()) return -1;
  for (int c = 0; c < matrice.colonnes(); ++c) {
    if (matrice.cellule(ligne, c).station == station) return c;
  }
  return -1;
}

bool implantationAuto::stationAccessible(int ligne, int station, double minimum, double maximum) const {
  const int c = stationDansRang(ligne, station);
  if (c < 0) return false;
  const double d = matrice.cellule(ligne, c).distance;
  return d >= minimum && d <= maximum;
}

int implantationAuto::affecterPlusProches(double minimum, double maximum) {
  // Each row is reordered with in-range cells first, each group in avant order. Column 0 becomes
  // the nearest in-range station, or the nearest overall when none is in range. Such a point is
  // counted in the result.
  const auto dansIntervalle = [&](const distancePointStation& c) { return c.distance >= minimum && c.distance <= maximum; };
  int horsIntervalle = 0;
  for (int i = 0; i < matrice.lignes(); ++i) {
    if (matrice.colonnes() == 0) break;
    distancePointStation* debut = &matrice.cellule(i, 0);
    std::sort(debut, debut + matrice.colonnes(), [&](const distancePointStation& a, const distancePointStation& b) {
      const bool ia = dansIntervalle(a), ib = dansIntervalle(b);
      return ia != ib ? ia : avant(a, b);
    });
    if (!dansIntervalle(*debut)) ++horsIntervalle;
  }
  return horsIntervalle;
}

// This assigns greedily. Each pass takes the candidate that reaches the most unassigned points in
// range; on a tie, max_element keeps the lowest position. It then gives that candidate all those
// points. Example: A reaches p0 and p1, B reaches p1 and p2. A takes p0 and p1, then B takes p2,
// and 0 is returned.
int implantationAuto::affecterMoinsDeMisesEnStation(double minimum, double maximum) {
  std::unordered_map<int, int> position;
  for (int k = 0; k < nombreCandidates(); ++k) position.emplace(candidates[static_cast<size_t>(k)], k);
  std::vector<bool> affecte(static_cast<size_t>(matrice.lignes()), false);
  std::vector<int> comptes(candidates.size());
  int restants = nombrePoints();
  while (restants > 0) {
    // How many unassigned points each candidate reaches; each row counts each of its columns.
    std::fill(comptes.begin(), comptes.end(), 0);
    for (int i = 0; i < matrice.lignes(); ++i) {
      if (affecte[static_cast<size_t>(i)]) continue;
      for (int c = 0; c < matrice.colonnes(); ++c) {
        const distancePointStation& cellule = matrice.cellule(i, c);
        const auto k = position.find(cellule.station);
        if (k != position.end() && cellule.distance >= minimum && cellule.distance <= maximum) {
          ++comptes[static_cast<size_t>(k->second)];
        }
      }
    }
    const auto plus = std::max_element(comptes.begin(), comptes.end());
    // A positive count means at least one row is assigned in this pass, so the loop always ends.
    // Rows still unassigned keep their column 0 and are returned as the count.
    if (plus == comptes.end() || *plus == 0) break;
    const int meilleure = candidates[static_cast<size_t>(plus - comptes.begin())];
    for (int i = 0; i < matrice.lignes(); ++i) {
      if (affecte[static_cast<size_t>(i)] || !stationAccessible(i, meilleure, minimum, maximum)) continue;
      matrice.echanger(i, 0, stationDansRang(i, meilleure));
      affecte[static_cast<size_t>(i)] = true;
      --restants;
    }
  }
  return restants;
}

// The distance limits are not checked here. Rows where the station is not among the columns are
// left as they are and not counted.
int implantationAuto::affecterStation(int station, const std::vector<int>& lignes) {
  int deplaces = 0;
  for (int i : lignes) {
    const int c = stationDansRang(i, station);
    if (c < 0) continue;
    matrice.echanger(i, 0, c);
    ++deplaces;
  }
  return deplaces;
}

int implantationAuto::stationDuPoint(int ligne) const {
  // Column 0 holds the point's assigned station. With no columns, the point has none and -1 is
  // returned.
  if (ligne < 0 || ligne >= matrice.lignes() || matrice.colonnes() == 0) return -1;
  return matrice.cellule(ligne, 0).station;
}

int implantationAuto::nbPointsStation(int position) const {
  if (position < 0 || position >= nombreCandidates()) return 0;
  const int station = candidates[static_cast<size_t>(position)];
  int n = 0;
  for (int i = 0; i < matrice.lignes(); ++i) n += stationDuPoint(i) == station ? 1 : 0;
  return n;
}

int implantationAuto::indiceStation(int station) const {
  const auto it = std::find(candidates.begin(), candidates.end(), station);
  return it == candidates.end() ? -1 : static_cast<int>(it - candidates.begin());
}

// Stations are taken in the order given. Those that are not candidates are skipped, and so are
// those with no assigned point.
std::vector<miseEnStation> implantationAuto::misesEnStation(const std::vector<int>& stations) const {
  std::vector<miseEnStation> mises;
  for (int station : stations) {
    const int position = indiceStation(station);
    if (position < 0) continue;
    miseEnStation m;
    m.station = station;
    m.nom = nomPointTable(station);
    const AcGePoint2d s = positionPointTable(station);
    m.x = s.x;
    m.y = s.y;
    m.reference = references[static_cast<size_t>(position)];
    // A graphic reference has no table point, so its name stays empty.
    if (m.reference >= 0) m.nomReference = nomPointTable(m.reference);
    m.xReference = positionsReferences[static_cast<size_t>(position)].x;
    m.yReference = positionsReferences[static_cast<size_t>(position)].y;
    if (m.avecReference()) m.gisement = gisementGrades(m.x, m.y, m.xReference, m.yReference);
    m.distanceMinimum = distanceMinimum;
    m.distanceMaximum = distanceMaximum;
    for (int i = 0; i < matrice.lignes(); ++i) {
      if (stationDuPoint(i) != station) continue;
      viseeImplantation v;
      v.ligne = i;
      v.nom = noms[i];
      v.x = points[static_cast<size_t>(i)].x;
      v.y = points[static_cast<size_t>(i)].y;
      v.distance = distanceXY(v, m);
      // The flag compares the distance with the engine's current limits, which may differ from the
      // range used when the points were assigned.
      v.horsLimites = v.distance < distanceMinimum || v.distance > distanceMaximum;
      if (m.avecReference()) v.angle = angleGrades(m.x, m.y, m.xReference, m.yReference, v.x, v.y);
      m.visees.push_back(v);
    }
    // A station is kept only if at least one point is assigned to it.
    if (!m.visees.empty()) mises.push_back(std::move(m));
  }
  return mises;
}
