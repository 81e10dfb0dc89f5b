// The network: points and observations, their lookups, the duplicate removal, the geometry of
// observations and the weight of one observation.
#include "reseauMoindresCarres.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "Geometrie.h"
#include "gisement.h"
#include "texteUtil.h"

namespace {

// One full turn in radians, the modulus that angles and bearings are brought back under.
constexpr double kDeuxPi = 2.0 * M_PI;

// A mark vector shorter than the point list (before any computation, or after effacerMarques)
// counts the missing points as not determined, and so do negative indexes.
bool marque(const std::vector<unsigned char>& marques, int i) {
  return i >= 0 && static_cast<size_t>(i) < marques.size() && marques[static_cast<size_t>(i)] != 0;
}

}  // namespace

// Two passes: the first, on a copy of the arguments because a va_list can be read only once,
// measures the text; the buffer gets one more byte for the terminator, which is then cut off. An
// empty result or a formatting error gives an empty string.
std::string texteFormate(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copie;
  va_copy(copie, args);
  const int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  std::string texte;
  if (n > 0) {
    texte.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(texte.data(), texte.size(), format, args);
    texte.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return texte;
}

// The line break goes before the text, so a report built with it starts with "\r\n".
void nouvelleLigne(std::string& rapport, const std::string& texte) {
  rapport += "\r\n";
  rapport += texte;
}

double distanceA(const pointMoindresCarres& p, const pointMoindresCarres& q) {
  return distanceXY(p, q);
}

double gisementVers(const pointMoindresCarres& p, const pointMoindresCarres& q, int unite) {
  return gisement(q.x - p.x, q.y - p.y, unite);
}

// With bearings clockwise from +y, g = pi/2 and d = 10 move p by (+10, 0): due east.
pointMoindresCarres pointPolaire(const pointMoindresCarres& p, double d, double g) {
  pointMoindresCarres r;
  r.x = p.x + d * std::sin(g);
  r.y = p.y + d * std::cos(g);
  r.z = p.z;
  return r;
}

// Traced with positiveModulo giving [0, 2 pi): a = 3 pi/2 gives pi - 3 pi/2 = -pi/2; a = -pi gives
// pi - 0 = pi, so both ends map to pi.
double angleReduit(double a) { return M_PI - positiveModulo(M_PI - a, kDeuxPi); }

// The name index must be emptied with the points, or a name would still lead to an index past the
// end of the list.
void reseauMoindresCarres::vider() {
  points.clear();
  observations.clear();
  indexNoms_.clear();
  effacerMarques();
}

// Everything a computation left is reset, while points, observations and formulas stay.
void reseauMoindresCarres::effacerMarques() {
  determinesPlani.clear();
  determinesAlti.clear();
  dernierCalcul = calcul::aucun;
  dernierCalculResolu = false;
  raisonSansSolution.clear();
  iterationsPlani = 0;
  derniereNormePlani = 0.0;
  etatPlani = etatPlanimetrie::aucun;
  raisonPlani.clear();
  bilanPlani = {};
  bilanAlti = {};
}

// For example, chi2 = 8 with a redundancy of 2 gives 2.
double bilanCompensation::sigma0() const {
  const int r = surabondance();
  return r > 0 ? std::sqrt(chi2 / r) : -1.0;
}

// " a1 " and "A1" give the same key "A1", so lookups and stored names agree whatever the blanks or
// case.
std::string reseauMoindresCarres::cleNom(const CString& nom) {
  CString cle = nom;
  cle.Trim(" \t");
  cle.MakeUpper();
  return cle.str();
}

// North is caught before the lookup, so "nord" in any case never becomes a point. A created point
// has no coordinates and is not fixed.
int reseauMoindresCarres::indicePoint(const CString& nom, bool creer) {
  const std::string cle = cleNom(nom);
  if (cle == kNord) return -1;
  auto trouve = indexNoms_.find(cle);
  if (trouve != indexNoms_.end()) return trouve->second;
  if (!creer) return -1;
  pointMoindresCarres p;
  p.nom = CString(cle);
  points.push_back(p);
  const int indice = static_cast<int>(points.size()) - 1;
  indexNoms_.emplace(cle, indice);
  return indice;
}

int reseauMoindresCarres::ajouterPointConnu(const CString& nom, double x, double y, double z) {
  const std::string cle = cleNom(nom);
  int indice = -1;
  auto trouve = indexNoms_.find(cle);
  if (trouve != indexNoms_.end()) {
    // Named by an observation first: that point is the known one.
    indice = trouve->second;
    // A second known point of the same name is refused, and the first keeps its coordinates.
    if (points[static_cast<size_t>(indice)].fixe != 0) return -1;
  } else {
    points.emplace_back();
    indice = static_cast<int>(points.size()) - 1;
    indexNoms_.emplace(cle, indice);
  }
  pointMoindresCarres& p = points[static_cast<size_t>(indice)];
  p.nom = CString(cle);
  p.x = x;
  p.y = y;
  p.z = z;
  p.fixe = 1;
  // VALEUR_INCONNUE as z means no height was given.
  p.zConnu = z != VALEUR_INCONNUE ? 1 : 0;
  return indice;
}

void reseauMoindresCarres::ajouterAngle(const CString& station, const CString& reference, const CString& vise,
                                        double valeur, int unite, double poids) {
  observationMoindresCarres o;
  o.valeur = depuisUnite(valeur, unite);
  o.type = OBS_ANGLE;
  // The order of resolution decides the indexes of new points: when all three names are new, the
  // reference gets the lowest. "NORD" as reference gives -1, which makes the observation a
  // bearing.
  o.reference = indicePoint(reference, true);
  o.station = indicePoint(station, true);
  o.pointVise = indicePoint(vise, true);
  o.poids = poids;
  o.numero = static_cast<int32_t>(observations.size());
  observations.push_back(o);
}

// The value is stored as given, in metres, with no unit conversion, and the reference stays -1.
void reseauMoindresCarres::ajouterMesure(int8_t type, const CString& station, const CString& vise, double valeur,
                                         double poids) {
  observationMoindresCarres o;
  o.valeur = valeur;
  o.type = type;
  o.station = indicePoint(station, true);
  o.pointVise = indicePoint(vise, true);
  o.poids = poids;
  o.numero = static_cast<int32_t>(observations.size());
  observations.push_back(o);
}

void reseauMoindresCarres::ajouterDistance(const CString& station, const CString& vise, double valeur, double poids) {
  ajouterMesure(OBS_DISTANCE, station, vise, valeur, poids);
}

void reseauMoindresCarres::ajouterDenivelee(const CString& station, const CString& vise, double valeur, double poids) {
  ajouterMesure(OBS_DENIVELEE, station, vise, valeur, poids);
}

// Only distances have their own wording; any other kind is written in the angle form, its value
// turned from radians into grades. supprimerDoublons calls it for angles and distances only.
std::string reseauMoindresCarres::decrireObservation(const observationMoindresCarres& o) const {
  // Points by their names, as the file writes them; north as the file names it.
  const auto nom = [this](int32_t i) -> std::string {
    if (i == -1) return kNord;
    if (i < 0 || static_cast<size_t>(i) >= points.size()) return "?";
    return points[static_cast<size_t>(i)].nom.GetString();
  };
  if (o.type == OBS_DISTANCE) {
    return texteFormate("obs Distance de %s à %s d=%14.4f", nom(o.station).c_str(), nom(o.pointVise).c_str(), o.valeur);
  }
  return texteFormate("obs Angle de %s à %s (ref=%s) angle=%14.4f", nom(o.station).c_str(), nom(o.pointVise).c_str(),
                      nom(o.reference).c_str(), versUnite(o.valeur, kUniteGrades));
}

// i is not checked; a negative reference gets the bearing wording.
std::string reseauMoindresCarres::designationObservation(int i) const {
  const observationMoindresCarres& o = observations[static_cast<size_t>(i)];
  const auto nom = [this](int32_t p) -> std::string {
    if (p < 0 || static_cast<size_t>(p) >= points.size()) return "?";
    return points[static_cast<size_t>(p)].nom.GetString();
  };
  const std::string s = nom(o.station), v = nom(o.pointVise);
  switch (o.type) {
    case OBS_DISTANCE: return "distance " + s + "–" + v;
    case OBS_DENIVELEE: return "dénivelée " + s + "–" + v;
    default:
      if (o.reference < 0) return "gisement " + s + "–" + v;
      return "angle en " + s + " de " + nom(o.reference) + " à " + v;
  }
}

void reseauMoindresCarres::supprimerDoublons(std::string& rapport) {
  // Each observation keeps the number it was read with, which the removals are told with.
  for (size_t i = 0; i < observations.size(); ++i) {
    // Numbering happens before the sort, so the numbers are still those of the reading order.
    if (observations[i].numero < 0) observations[i].numero = static_cast<int32_t>(i);
  }
  // Kinds sort as angles (0), distances (1), height differences (2). A stable sort keeps the
  // reading order within a kind, so the first one read stays. Each kind is also made contiguous,
  // and the inner scan relies on that to stop.
  std::stable_sort(observations.begin(), observations.end(),
                   [](const observationMoindresCarres& a, const observationMoindresCarres& b) { return a.type < b.type; });
  auto memePaire = [](const observationMoindresCarres& a, const observationMoindresCarres& b) {
    return (a.station == b.station && a.pointVise == b.pointVise) || (a.station == b.pointVise && a.pointVise == b.station);
  };
  // How many observations share each key (kind, the pair or the station, target and reference):
  // only an observation whose key others share is compared with the ones after it, so that a
  // network without duplicates costs one look-up per observation.
  auto cle = [](const observationMoindresCarres& o) {
    // Distances take the smaller index first, so A–B and B–A share a key. Angles keep station and
    // target in order and add the reference: station 2, target 5, reference 4 give {(2 << 32) | 5,
    // (4 << 8) | 0}. North's -1 becomes 0xFFFFFFFF.
    const uint64_t a = static_cast<uint32_t>(o.type == OBS_DISTANCE ? std::min(o.station, o.pointVise) : o.station);
    const uint64_t b = static_cast<uint32_t>(o.type == OBS_DISTANCE ? std::max(o.station, o.pointVise) : o.pointVise);
    const uint64_t c = static_cast<uint32_t>(o.type == OBS_DISTANCE ? -1 : o.reference);
    return std::array<uint64_t, 2>{(a << 32) | b, (c << 8) | static_cast<uint8_t>(o.type)};
  };
  struct hachage {
    // Both 64-bit words are folded into one value for std::hash, the first scaled before the xor.
    size_t operator()(const std::array<uint64_t, 2>& k) const { return std::hash<uint64_t>()(k[0] * 0x9E3779B97F4A7C15ull ^ k[1]); }
  };
  std::unordered_map<std::array<uint64_t, 2>, int, hachage> partages;
  for (const observationMoindresCarres& o : observations) {
    // Height differences are never counted, and never compared.
    if (o.type != OBS_DENIVELEE) ++partages[cle(o)];
  }
  for (size_t i = 0; i < observations.size(); ++i) {
    const observationMoindresCarres& oi = observations[i];
    if (oi.type == OBS_DENIVELEE) continue;
    int& restants = partages[cle(oi)];
    // restants is the number of observations with this key, from i on, that are still present.
    // Post-decrement: at 1 only oi is left and the scan is skipped. At 3 it becomes 2, the two
    // others after i.
    if (restants-- <= 1) continue;
    size_t j = i + 1;
    // The scan ends at the first observation of another kind, since the sort grouped them.
    while (j < observations.size() && observations[j].type == oi.type) {
      const observationMoindresCarres& oj = observations[j];
      const bool equivalente =
          oi.type == OBS_DISTANCE
              ? memePaire(oi, oj)
              : oi.station == oj.station && oi.pointVise == oj.pointVise && oi.reference == oj.reference;
      // After an erase, j stays, because the next observation has moved into its place.
      if (!equivalente) {
        ++j;
        continue;
      }
      nouvelleLigne(rapport, texteFormate("Suppression de l'observation %d (équivalente à l'observation %d)", oj.numero,
                                          oi.numero));
      nouvelleLigne(rapport, decrireObservation(oi));
      nouvelleLigne(rapport, decrireObservation(oj));
      nouvelleLigne(rapport, "---");
      // Erasing at j > i moves nothing before j, so the reference oi stays valid.
      observations.erase(observations.begin() + static_cast<std::ptrdiff_t>(j));
      // Keeps the count equal to the observations with this key still after i.
      --restants;
    }
  }
}

int reseauMoindresCarres::numeroObservation(int i) const {
  const int numero = observations[static_cast<size_t>(i)].numero;
  // An observation made otherwise (numero -1) is named by its position.
  return numero >= 0 ? numero : i;
}

double reseauMoindresCarres::angleCalcule(int reference, int station, int vise) const {
  const pointMoindresCarres& s = points[static_cast<size_t>(station)];
  const double versVise = gisementVers(s, points[static_cast<size_t>(vise)]);
  if (reference < 0) return versVise;
  // The bearing to the target minus the bearing to the reference, taken modulo 2 pi. Reference at
  // 3 pi/2 and target at pi/2 give -pi, hence pi.
  return positiveModulo(versVise - gisementVers(s, points[static_cast<size_t>(reference)]), kDeuxPi);
}

double reseauMoindresCarres::valeurCalculee(int i) const {
  const observationMoindresCarres& o = observations[static_cast<size_t>(i)];
  switch (o.type) {
    case OBS_ANGLE:
      return angleCalcule(o.reference, o.station, o.pointVise);
    case OBS_DISTANCE:
      return distanceA(points[static_cast<size_t>(o.station)], points[static_cast<size_t>(o.pointVise)]);
    default:
      // A height difference returns its own observed value, so computed minus observed is 0 for
      // it.
      return o.valeur;
  }
}

double reseauMoindresCarres::poidsObservation(int i) {
  const observationMoindresCarres& o = observations[static_cast<size_t>(i)];
  // VALEUR_INCONNUE as the weight asks for the formulas.
  if (o.poids != VALEUR_INCONNUE) return o.poids;
  if (o.type != OBS_ANGLE && o.type != OBS_DISTANCE) return 1.0;
  const pointMoindresCarres& s = points[static_cast<size_t>(o.station)];
  const pointMoindresCarres& v = points[static_cast<size_t>(o.pointVise)];
  // The distance comes from the current coordinates, so a formula weight can change from one
  // iteration to the next.
  const double d1 = distanceA(s, v);
  if (o.type == OBS_DISTANCE) return formules.poidsDistance(d1);
  if (o.reference < 0) return formules.poidsGisement(d1, o.valeur);
  const pointMoindresCarres& r = points[static_cast<size_t>(o.reference)];
  // An angle's weight takes the three sides of the station–target–reference triangle.
  return formules.poidsAngle(d1, distanceA(s, r), distanceA(v, r), o.valeur);
}

bool reseauMoindresCarres::estDeterminePlani(int i) const { return marque(determinesPlani, i); }
bool reseauMoindresCarres::estDetermineAlti(int i) const { return marque(determinesAlti, i); }

bool reseauMoindresCarres::estDetermineDernierCalcul(int i) const {
  switch (dernierCalcul) {
    case calcul::planimetrie: return estDeterminePlani(i);
    case calcul::altitudes: return estDetermineAlti(i);
    // Before any computation, and after effacerMarques, no point counts as determined.
    default: return false;
  }
}
