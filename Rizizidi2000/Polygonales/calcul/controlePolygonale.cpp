// The tolerances of a traverse and where its blunder likely lies.
#include "Polygonales/calcul/controlePolygonale.h"

#include <algorithm>
#include <cmath>

#include "Geometrie.h"
#include "texteUtil.h"

namespace {

// The names a row keeps, as the dialogs read them back: so many are compared.
constexpr int kCaracteresCompares = 18;
// Legs named at most for a distance: more along the misclosure's bearing designate none.
constexpr size_t kLignesNommeesMax = 3;
// What a leg leaves of the misclosure below which it runs along it whatever the others leave: the
// rounding of coordinates and distances kept to a tenth of a millimetre.
constexpr double kResteArrondi = 1e-4;

struct point {
  double x, y;
};

// The traverse computed from both of its ends with its measured values: legs of `distances`,
// each bearing carried from the previous one by the angle measured between them (`angles[i - 1]`
// at the station between legs i - 1 and i, clockwise from the back-sight, radians); forward from
// `a` with the first leg's bearing `gA`, backward from `b` with the last leg's `gB`. The gap
// between the two at each station, from the first to the last.
std::vector<double> ecartsDepuisLesDeuxBouts(point a, double gA, point b, double gB, const std::vector<double>& angles,
                                             const std::vector<double>& distances) {
  const size_t m = distances.size();
  std::vector<point> avant(m + 1), arriere(m + 1);
  avant[0] = a;
  double g = gA;
  for (size_t i = 0; i < m; ++i) {
    if (i > 0) g += angles[i - 1] + M_PI;
    avant[i + 1] = {avant[i].x + distances[i] * std::sin(g), avant[i].y + distances[i] * std::cos(g)};
  }
  arriere[m] = b;
  g = gB;
  for (size_t i = m; i-- > 0;) {
    arriere[i] = {arriere[i + 1].x - distances[i] * std::sin(g), arriere[i + 1].y - distances[i] * std::cos(g)};
    if (i > 0) g -= angles[i - 1] + M_PI;
  }
  std::vector<double> ecarts;
  for (size_t i = 0; i <= m; ++i) ecarts.push_back(distanceXY(avant[i], arriere[i]));
  return ecarts;
}

// The measured values of the rows in radians and metres: the angles of rows 1 to n - 1 (at the
// stations between legs), the distances of all.
void valeursMesurees(const observationsPolygonale& l, int unite, std::vector<double>& angles,
                     std::vector<double>& distances) {
  for (int i = 0; i < l.GetSize(); ++i) {
    if (i > 0) angles.push_back(depuisUnite(l[i].angle, unite));
    distances.push_back(l[i].distance);
  }
}

// The station of the smallest gap; `memeStation` tells two indexes of one station (the closed
// traverse's start is its first and its last).
template <typename MemeStation>
angleSuspect plusPetitEcart(const std::vector<double>& ecarts, MemeStation memeStation) {
  angleSuspect s;
  for (size_t i = 0; i < ecarts.size(); ++i) {
    if (s.station < 0 || ecarts[i] < s.ecart) {
      s.station = static_cast<int>(i);
      s.ecart = ecarts[i];
    }
  }
  for (size_t i = 0; i < ecarts.size(); ++i) {
    if (memeStation(static_cast<int>(i), s.station)) continue;
    if (s.ecartAilleurs < 0.0 || ecarts[i] < s.ecartAilleurs) s.ecartAilleurs = ecarts[i];
  }
  return s;
}

// The legs along the misclosure, whose start and end names `extremites` gives.
//
// A distance wrong by b on leg i adds b along its bearing g_i to the misclosure: blamed on leg i,
// the misclosure e leaves r_i = |e| |sin(gf - g_i)| across the leg, the part that the ordinary
// errors of the other measurements make. A leg explains the misclosure when what it leaves is
// within the linear tolerance; the one that leaves least is the blunder's, and with it the legs
// that leave no more than three times as much: those run alike within the angle that this
// ordinary error, as the best leg shows it, turns the misclosure by (the sides of a rectangle run
// alike exactly). The tolerance alone would not tell the legs apart near it: a misclosure barely
// beyond it lets every leg within 60 degrees of its bearing explain it.
template <typename Extremites>
std::vector<distanceSuspecte> lignesLeLongDeLaFermeture(const compensationJambes& j, int unite, double limite,
                                                        Extremites extremites) {
  std::vector<distanceSuspecte> lignes;
  const double ex = -j.fx, ey = -j.fy;  // measured less theoretical
  const double f = std::hypot(ex, ey);
  if (!(f > 0.0) || !(limite > 0.0)) return lignes;
  const double tolerance = j.sommeDistances / limite;
  const double gf = std::atan2(ex, ey);
  std::vector<double> restes;
  for (size_t i = 0; i < j.gisements.size(); ++i) {
    const double g = depuisUnite(j.gisements[i], unite);
    const double ecart = std::remainder(gf - g, M_PI);
    const double reste = f * std::fabs(std::sin(ecart));
    if (reste > tolerance) continue;
    distanceSuspecte d;
    d.ligne = static_cast<int>(i);
    extremites(d.ligne, d.debut, d.fin);
    d.ecartGisement = versUnite(ecart, unite);
    d.faute = ex * std::sin(g) + ey * std::cos(g);
    lignes.push_back(d);
    restes.push_back(reste);
  }
  if (lignes.empty()) return lignes;
  // Best first; legs that run alike within rounding (the sides of a rectangle) in their order.
  std::vector<size_t> ordre(lignes.size());
  for (size_t k = 0; k < ordre.size(); ++k) ordre[k] = k;
  const auto rang = [&](size_t k) { return std::llround(restes[k] * 1e9); };
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return rang(a) < rang(b); });
  // Rounding of the coordinates aside (a tenth of a millimetre), the legs that leave at most
  // three times what the best one leaves.
  const double seuil = std::max(3.0 * restes[ordre[0]], kResteArrondi);
  std::vector<distanceSuspecte> nommees;
  for (size_t k : ordre) {
    if (restes[k] <= seuil) nommees.push_back(lignes[k]);
  }
  return nommees;
}

std::string texteAngle(const angleSuspect& s) {
  if (s.station < 0) return {};
  std::string texte = formatText("L'angle mesuré en %s est probablement faux : calculées depuis chaque bout avec les "
                                   "angles et les distances mesurés, les stations s'y rejoignent (écart %.4f m)",
                                   s.nom.GetString(), s.ecart);
  if (s.ecartAilleurs >= 0.0) texte += formatText(" et s'écartent ailleurs d'au moins %.4f m", s.ecartAilleurs);
  return texte;
}

std::string texteDistances(const std::vector<distanceSuspecte>& lignes, int unite) {
  if (lignes.empty()) {
    return "La fermeture linéaire ne suit le gisement d'aucune ligne : plutôt un angle, ou plusieurs fautes";
  }
  if (lignes.size() > kLignesNommeesMax) return "La fermeture linéaire est trop près de la tolérance pour désigner une ligne";
  const char* const nom = nomUniteAngle(unite);
  std::string texte = "La fermeture linéaire suit le gisement de la ligne ";
  for (size_t i = 0; i < lignes.size(); ++i) {
    const distanceSuspecte& d = lignes[i];
    if (i > 0) texte += " ou de la ligne ";
    texte += formatText("%s → %s (écart %.4f %s, faute de %+.4f m)", d.debut.GetString(), d.fin.GetString(),
                          std::fabs(d.ecartGisement), nom, d.faute);
  }
  texte += lignes.size() == 1 ? " : sa distance est probablement fausse" : " : l'une de ces distances est probablement fausse";
  return texte;
}

// The closed traverse's station i, named after row i - 1.
CString nomStationFermee(const polygonaleFermee& p, int i) {
  const int n = p.mesures.GetSize();
  return p.mesures[((i - 1) % n + n) % n].nom;
}

// The open traverse's station i: the start, then the station of row i - 1 (the last: the arrival).
CString nomStationOuverte(const polygonaleOuverte& p, int i) { return i == 0 ? p.depart.nom : p.mesures[i - 1].nom; }

std::string avertissements(const char* sorte, const fermetureAngulaire& fa, const compensationJambes& jambes,
                           const tolerancesPolygonale& t, const std::string& angle, const std::string& distance) {
  std::string texte;
  if (fa.depassee(t.angulaire)) {
    const char* const nom = nomUniteAngle(fa.unite);
    texte = formatText("\nPolygonale %s : fermeture angulaire de %.5f %s, au-delà de la tolérance de %.5f %s (%.5g × √%d "
                         "angles) ; vérifiez les angles. %s.",
                         sorte, fa.erreur, nom, fa.tolerance(t.angulaire), nom, t.angulaire, fa.angles, angle.c_str());
  }
  const std::string lineaire = avertissementFermetureLineaire(sorte, jambes, t.lineaire);
  if (!lineaire.empty()) {
    texte += lineaire;
    // An angle beyond its tolerance makes the linear misclosure too: no leg to name then.
    if (!fa.depassee(t.angulaire)) texte += " " + distance + ".";
  }
  return texte;
}

}  // namespace

double toleranceAngulaireParDefaut(int unite) { return kToleranceAngulaireParDefaut * tourUnite(unite); }

tolerancesPolygonale tolerancesParDefaut(int unite) { return {kToleranceLineaireParDefaut, toleranceAngulaireParDefaut(unite)}; }

double convertirAngle(double valeur, int de, int vers) { return de == vers ? valeur : valeur / tourUnite(de) * tourUnite(vers); }

double fermetureAngulaire::tolerance(double parAngle) const { return parAngle * std::sqrt(static_cast<double>(angles)); }

bool fermetureAngulaire::depassee(double parAngle) const { return std::fabs(erreur) > tolerance(parAngle); }

fermetureAngulaire fermetureAngulaireDe(const polygonaleFermee& p) { return {p.erreur, p.mesures.GetSize(), p.unite}; }

fermetureAngulaire fermetureAngulaireDe(const polygonaleOuverte& p) {
  return {p.erreurAngulaire, p.mesures.GetSize() + 1, p.unite};
}

angleSuspect stationAngleSuspect(const polygonaleFermee& p) {
  const observationsPolygonale& l = p.mesures;
  const int n = l.GetSize();
  if (n == 0) return {};
  std::vector<double> angles, distances;
  valeursMesurees(l, p.unite, angles, distances);
  // Back along the last leg: its bearing is the first leg's less the start's angle, turned round.
  const double nord = depuisUnite(p.depart.gisement, p.unite);
  const point depart{p.depart.x, p.depart.y};
  const std::vector<double> ecarts =
      ecartsDepuisLesDeuxBouts(depart, nord, depart, nord - depuisUnite(l[0].angle, p.unite) - M_PI, angles, distances);
  angleSuspect s = plusPetitEcart(ecarts, [n](int a, int b) { return a % n == b % n; });
  s.station %= n;
  s.nom = nomStationFermee(p, s.station);
  return s;
}

angleSuspect stationAngleSuspect(const polygonaleOuverte& p) {
  const observationsPolygonale& l = p.mesures;
  const int n = l.GetSize();
  if (n == 0) return {};
  std::vector<double> angles, distances;
  valeursMesurees(l, p.unite, angles, distances);
  // The first leg from the start's reference and angle; the last one back from the arrival's
  // reference and closing angle.
  const double gA = depuisUnite(p.depart.gisement + l[0].angle, p.unite) + M_PI;
  const double gB = depuisUnite(p.arrivee.gisement - p.fermeture, p.unite) - M_PI;
  const std::vector<double> ecarts =
      ecartsDepuisLesDeuxBouts({p.depart.x, p.depart.y}, gA, {p.arrivee.x, p.arrivee.y}, gB, angles, distances);
  angleSuspect s = plusPetitEcart(ecarts, [](int a, int b) { return a == b; });
  s.nom = nomStationOuverte(p, s.station);
  return s;
}

std::vector<distanceSuspecte> distancesSuspectes(const polygonaleFermee& p, double limite) {
  return lignesLeLongDeLaFermeture(p.jambes, p.unite, limite, [&](int i, CString& debut, CString& fin) {
    debut = nomStationFermee(p, i);
    fin = nomStationFermee(p, i + 1);
  });
}

std::vector<distanceSuspecte> distancesSuspectes(const polygonaleOuverte& p, double limite) {
  return lignesLeLongDeLaFermeture(p.jambes, p.unite, limite, [&](int i, CString& debut, CString& fin) {
    debut = nomStationOuverte(p, i);
    fin = nomStationOuverte(p, i + 1);
  });
}

std::string texteAngleSuspect(const polygonaleFermee& p) { return texteAngle(stationAngleSuspect(p)); }

std::string texteAngleSuspect(const polygonaleOuverte& p) { return texteAngle(stationAngleSuspect(p)); }

std::string texteDistanceSuspecte(const polygonaleFermee& p, double limite) {
  return texteDistances(distancesSuspectes(p, limite), p.unite);
}

std::string texteDistanceSuspecte(const polygonaleOuverte& p, double limite) {
  return texteDistances(distancesSuspectes(p, limite), p.unite);
}

std::string avertissementsFermeture(const polygonaleFermee& p, const tolerancesPolygonale& t) {
  const fermetureAngulaire fa = fermetureAngulaireDe(p);
  const bool angle = fa.depassee(t.angulaire), distance = !angle && p.jambes.fermetureDepassee(t.lineaire);
  return avertissements("fermée", fa, p.jambes, t, angle ? texteAngleSuspect(p) : "",
                        distance ? texteDistanceSuspecte(p, t.lineaire) : "");
}

std::string avertissementsFermeture(const polygonaleOuverte& p, const tolerancesPolygonale& t) {
  const fermetureAngulaire fa = fermetureAngulaireDe(p);
  const bool angle = fa.depassee(t.angulaire), distance = !angle && p.jambes.fermetureDepassee(t.lineaire);
  return avertissements("ouverte", fa, p.jambes, t, angle ? texteAngleSuspect(p) : "",
                        distance ? texteDistanceSuspecte(p, t.lineaire) : "");
}

std::string texteNomDepart(const polygonaleFermee& p) {
  const int n = p.mesures.GetSize();
  if (n == 0) return {};
  const CString& derniere = p.mesures[n - 1].nom;
  if (premiersCaracteres(derniere.GetString(), kCaracteresCompares) ==
      premiersCaracteres(p.depart.nom.GetString(), kCaracteresCompares)) {
    return {};
  }
  return formatText("Polygonale fermée : la dernière ligne vise %s, la station de départ est %s : la station de "
                      "départ est placée sous le nom %s. La dernière ligne revient à la station de départ : "
                      "nommez-la comme elle.",
                      derniere.GetString(), p.depart.nom.GetString(), derniere.GetString());
}
