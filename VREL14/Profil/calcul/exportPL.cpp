// The lines of one profile in the ".PL" text a profile drawing program reads: text size,
// vertical scale, the layers to show, the comparison level and one line per station (label,
// chainage, ground altitude).
#include <algorithm>
#include <cmath>

#include "echantillonnageTn.h"
#include "exportPL.h"

namespace {

// The numbering settings as they were, put back (and the stations relabelled) however the export
// ends: the export switches to numbered labels for the file only.
class numerotationRetablie {
 public:
  numerotationRetablie(listePointsCotes& stations, const axeEnPlan& trace)
      : stations_(stations), trace_(trace), sauvees_(stations.params) {}
  ~numerotationRetablie() {
    stations_.params = sauvees_;
    stations_.renumeroter(trace_);
  }
  numerotationRetablie(const numerotationRetablie&) = delete;
  numerotationRetablie& operator=(const numerotationRetablie&) = delete;

 private:
  listePointsCotes& stations_;
  const axeEnPlan& trace_;
  parametresNumerotation sauvees_;
};

// The station at d, added (without kind) when none lies within 0.001; its index.
int stationA(listePointsCotes& stations, double d) {
  int indice = 0;
  if (!stations.localiser(d, &indice)) {
    stations.ajouter(d, 0);
    stations.localiser(d, &indice);
  }
  return indice;
}

CString ligne(const char* format, double valeur) {
  CString texte;
  texte.Format(format, valeur);
  return texte;
}

}  // namespace

int exporterPL(profilTravail& profil, const parametresExportPL& parametres, CStringArray& lignes) {
  const auto& [tailleTextes, echelleVerticale, tn, aep, assainissement, voirie, generique, terrassements, projet, debut,
               fin, modeles] = parametres;
  lignes.RemoveAll();
  const double L = profil.longueur();
  const axeElevation* terrain = profil.getElevationTn(0);
  if (L == 0.0 || terrain == nullptr || terrain->nbElements() == 0) return 0;
  // Stations may be added at the ends of the range, and the labels are numbered again.
  listePointsCotes& pointsCotes = profil.modifierPointsCotes();

  pointsCotes.renumeroter(profil.getTrace());
  lignes.Add(ligne("TAILLE TEXTES \t%.2f", tailleTextes));
  lignes.Add(ligne("ECHELLE VERTICALE \t%.2f", echelleVerticale));
  lignes.Add("DISTANCES CUMULEES ");
  CString ligneProfil;
  // The identifier goes last, as " ID <value>".
  CString identifiantTexte;
  identifiantTexte.Format(" ID %d", profil.getId().getValue());
  ligneProfil.Format("Profil \"%s\" %s %s %s %s %s %s %s %s", profil.getNom().GetString(), tn ? " TN" : "",
                     aep ? " AEP" : "", assainissement ? " ASSAINISSEMENT" : "", voirie ? " VOIRIE" : "",
                     generique ? " GENERIQUE" : "", terrassements ? " TERRASSEMENTS" : "", projet ? " PROJET" : "",
                     identifiantTexte.GetString());
  lignes.Add(ligneProfil);

  // From here on the labels are numbers, whatever the profile's settings; they come back at the end.
  numerotationRetablie retablie(pointsCotes, profil.getTrace());
  if (pointsCotes.params.numerotationSequentielle == 0) {
    pointsCotes.params.numerotationSequentielle = 1;
    pointsCotes.renumeroter(profil.getTrace());
  }
  const double o = pointsCotes.params.origine;
  const double depart = std::max(debut, o) - o;
  const double arrivee = std::min(fin, L + o) - o;
  stationA(pointsCotes, depart);
  stationA(pointsCotes, arrivee);
  // Both are there now: a second addition would have shifted the first index.
  const int iDepart = stationA(pointsCotes, depart);
  const int iArrivee = stationA(pointsCotes, arrivee);
  pointsCotes.renumeroter(profil.getTrace());

  AcGePoint2dArray sommets;
  if (terrain->getSommetsEntre(depart, arrivee, sommets) == 0 || sommets.length() == 0) return 1;
  double zmin = 1e36;
  for (int i = 0; i < sommets.length(); ++i) zmin = std::min(zmin, sommets[i].y);
  if (zmin > 1e30) return 1;
  lignes.Add(ligne("PC \t%.2f", std::floor((zmin - 1.0) / 5.0) * 5.0));

  for (int i = iDepart; i <= iArrivee; ++i) {
    const pointCote& station = pointsCotes.getAt(i);
    double z = 0.0;
    if (!altitudeTn(profil, 0, station.distance, modeles, &z)) z = 0.0;
    CString texte;
    texte.Format("\"%s\"\t%.4f\t%.4f", station.getLibelle().IsEmpty() ? "." : station.getLibelle().GetString(),
                 station.distance + o, z);
    lignes.Add(texte);
  }
  return 1;
}
