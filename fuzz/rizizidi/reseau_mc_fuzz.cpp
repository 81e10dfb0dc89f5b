// Feeds the ".mc" network reader with any text, then runs on what it accepted what the
// least-squares dialog runs: "Solution", a few "Itérer" and "Altitudes". A refused file leaves the
// network as it was; an accepted one holds finite values and indexes within its points; no
// computation leaves a coordinate that is infinite or not a number (a point without value keeps
// the value-missing mark).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MoindresCarres/calcul/compensation.h"
#include "MoindresCarres/calcul/fichierMc.h"
#include "core/console.h"

namespace {

bool indexValable(const reseauMoindresCarres& r, int i, bool nordPermis) {
  return (nordPermis && i == -1) || (i >= 0 && static_cast<size_t>(i) < r.points.size());
}

bool coordonneesFinies(const reseauMoindresCarres& r) {
  for (const pointMoindresCarres& p : r.points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  return true;
}

bool observationsValables(const reseauMoindresCarres& r) {
  for (const observationMoindresCarres& o : r.observations) {
    if (!std::isfinite(o.valeur) || !std::isfinite(o.poids)) return false;
    if (o.type != OBS_ANGLE && o.type != OBS_DISTANCE && o.type != OBS_DENIVELEE) return false;
    if (!indexValable(r, o.station, false) || !indexValable(r, o.pointVise, false)) return false;
    // An angle's reference is a point or north; other kinds have none.
    if (o.type == OBS_ANGLE ? !indexValable(r, o.reference, true) : o.reference != -1) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reseauMoindresCarres reseau;
  reseau.ajouterPointConnu("TEMOIN", 1.0, 2.0, 3.0);
  messagesCalculMuets messages;
  const bool lu = lireTexteMc(std::string_view(reinterpret_cast<const char*>(data), size), reseau, messages);
  if (!lu) {
    // Refused: the network is the one it was.
    if (reseau.points.size() != 1 || reseau.points[0].nom != "TEMOIN" || !reseau.observations.empty()) std::abort();
    zr::Console::instance().takeOutput();
    return 0;
  }
  if (!coordonneesFinies(reseau) || !observationsValables(reseau)) std::abort();

  suiviCalculMuet suivi;
  std::string rapport;
  bool encore = calculerSolution(reseau, rapport, true, suivi);
  if (!coordonneesFinies(reseau)) std::abort();
  for (int k = 0; k < 3 && encore; ++k) {
    encore = calculerSolution(reseau, rapport, false, suivi);
    if (!coordonneesFinies(reseau)) std::abort();
  }
  calculerAltitudes(reseau, rapport, suivi);
  if (!coordonneesFinies(reseau) || !observationsValables(reseau)) std::abort();
  zr::Console::instance().takeOutput();
  return 0;
}
