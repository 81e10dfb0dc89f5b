// The project's steps: which are done, for the commands' checks and for the checklist.
#include "etatProjet.h"

#include "Profil/calcul/echantillonnageTn.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/sourcesCalcul.h"
#include "texteUtil.h"

namespace {

struct etape {
  // The step's flag, tested against the mask given to etapesManquantes and used by faite to pick
  // the check.
  unsigned bit;
  bool duProfil;  // tested only with a current profile
  const char* message;
};

// In the order of the checks; each message but the first begins with a line break.
constexpr etape kEtapes[] = {
    {kEtapeTerrain, false, "Terrain intial inconnu !"},
    {kEtapeTrace, true, "\nAxe en plan inconnu !"},
    {kEtapeAltitudesTn, true, "\nAltitudes TN pas encore prélevées"},
    {kEtapeElevations, true, "\nElevations non entierement précisées !"},
    {kEtapeSurfaces, true, "\nSurfaces a calculer non précisées !"},
    {kEtapeCotations, true, "\nCotations non précisées !"},
    {kEtapeCalculs, true, "\nCalculs non faits !"},
    {kEtapeTypesAffectes, true, "\nProfils en travers types non mis en place"},
    {kEtapeEmplacements, true, "\nEmplacements des profils en travers non définis !"},
    {kEtapeTypesDefinis, false, "\nProfils en travers type indéfinis!"},
};

// The ground line counts as sampled when the profile has a TN elevation and the first one has
// elements; only the first is looked at.
bool tnPreleve(const profilTravail& p) { return p.nbElevationsTn() > 0 && p.getElevationTn(0)->nbElements() > 0; }

// Whether a step is done for the current state. The profile steps dereference p, so callers must
// skip them without a profile, as etapesManquantes does. With more than one TN line, the
// elevations, the types affected and the types defined count as done. An unknown bit is done.
bool faite(unsigned bit, const etatDessin& etat) {
  const profilTravail* p = etat.profil;
  const bool plusieursTn = p != nullptr && p->nbElevationsTn() > 1;
  switch (bit) {
    case kEtapeTerrain: return etat.terrainTriangule;
    case kEtapeTrace: return p->getTrace().nbElements() > 0;
    case kEtapeAltitudesTn: return tnPreleve(*p);
    case kEtapeElevations: return p->getElevationProjet()->nbElements() > 0 || plusieursTn;
    case kEtapeSurfaces: return etude(*p).getSurfaces().GetSize() > 0;
    case kEtapeCotations: return etude(*p).getCotations().GetSize() > 0;
    // Sections computed but from another state of the profile, types or models do not count.
    case kEtapeCalculs: return etude(*p).getPtravCalcules().nbProfils() > 0 && !calculsPerimes(*p, etat.types, etat.modeles);
    case kEtapeTypesAffectes: return etude(*p).getAffectations().nbAffect() > 0 || plusieursTn;
    case kEtapeEmplacements: return p->getPointsCotes().nombre() > 0;
    case kEtapeTypesDefinis: return etat.nbModelesTypes > 0 || plusieursTn;
    default: return true;
  }
}

// "Oui" or "Non" followed by the text, which carries its own tab: ligne(true, "\tTerrain connu")
// gives "Oui\tTerrain connu".
std::string ligne(bool oui, const char* texte) { return std::string(oui ? "Oui" : "Non") + texte; }

// The ground line sampled, and still the trace of its model: a model triangulated again or edited
// since, or gone, leaves it out of date, naming the command that samples it again.
std::string ligneAltitudesTn(const profilTravail& p, const listeModelesTerrain* modeles) {
  if (!tnPreleve(p) || modeles == nullptr) return ligne(tnPreleve(p), "\tAltitudes TN prélevées");
  const std::string nom = p.getElevationTn(0)->getNom().GetString();
  switch (etatLigneTerrain(p, 0, *modeles)) {
    case etatLigneTn::mntChange:
      return "Non\tAltitudes TN prélevées : périmées, le MNT « " + nom + " » a changé ; relancez PrelevAltis";
    case etatLigneTn::mntAbsent:
      return "Non\tAltitudes TN prélevées : le MNT « " + nom + " » n'existe plus ; relancez PrelevAltis";
    default: return ligne(true, "\tAltitudes TN prélevées");
  }
}

// The project line's row: known, and over which part when stations lie beyond its ends (they get
// no project section).
std::string ligneProjet(const profilTravail& p) {
  const axeElevation& projet = *p.getElevationProjet();
  double debut = 0.0, fin = 0.0;
  // Without an extent the project line is unknown, whatever the stations.
  if (!projet.etendue(&debut, &fin)) return ligne(false, "\tAltitudes projet connues");
  int hors = 0;
  // Counts the stations whose chainage falls outside the project's extent: an extent from 100 to
  // 900 with stations at 50, 500 and 950 gives 2.
  for (const pointCote& station : p.getPointsCotes().points) {
    double z = 0.0;
    if (!projet.calculerZDansEtendue(station.distance, &z)) ++hors;
  }
  if (hors == 0) return ligne(true, "\tAltitudes projet connues");
  return formatText("Oui\tAltitudes projet connues de %.3f à %.3f seulement : %d point(s) coté(s) hors, sans profil "
                    "projet",
                    debut, fin, hors);
}

}  // namespace

// Concatenates the messages of the steps selected by masque that are not done, in the order of
// kEtapes; the profile steps are skipped without a profile. The result is empty when every
// selected step is done.
std::string etapesManquantes(unsigned masque, const etatDessin& etat) {
  std::string texte;
  for (const etape& e : kEtapes) {
    if ((masque & e.bit) == 0 || (e.duProfil && etat.profil == nullptr)) continue;
    if (faite(e.bit, etat)) continue;
    // Sections computed, but from another state of the profile.
    if (e.bit == kEtapeCalculs && etude(*etat.profil).getPtravCalcules().nbProfils() > 0)
      texte += kMessageCalculsPerimes;
    else
      texte += e.message;
  }
  return texte;
}

// Rows of "Oui" or "Non", a tab and a label, grouped under headings with empty rows between the
// groups. Without a profile the list stops after a "Non" row for the profile choice.
std::vector<std::string> lignesChecklist(const etatDessin& etat) {
  std::vector<std::string> lignes = {"\tTerrains naturels", ligne(etat.terrainTriangule, "\tTerrain connu"), ""};
  const profilTravail* p = etat.profil;
  if (p == nullptr) {
    lignes.push_back(ligne(false, "\tProfil choisi"));
    return lignes;
  }
  const ensemblePtravCalcules& calcules = etude(*p).getPtravCalcules();
  // The calculations row says stale only when there are at least two lists and a computed station;
  // otherwise it says whether the calculations were done.
  const std::vector<std::string> suite = {
      "\tProjet:",
      ligne(p->getTrace().nbElements() > 0, "\tTracé en plan connu"),
      ligneAltitudesTn(*p, etat.modeles),
      ligneProjet(*p),
      "",
      "\tProfils en travers",
      ligne(p->getPointsCotes().nombre() > 0, "\tEmplacements Prof en travers connus"),
      ligne(etat.nbModelesTypes > 0, "\tProfils en travers type connus"),
      ligne(etude(*p).getAffectations().nbAffect() > 0, "\tProfils en travers types mis en place"),
      "",
      "\tCalculs",
      ligne(etude(*p).getSurfaces().GetSize() > 0, "\tSurfaces à calculer définies"),
      ligne(etude(*p).getCotations().GetSize() > 0, "\tCotations à mettre en place définies"),
      calcules.nbListes() >= 2 && calcules.nbProfils() > 0 && calculsPerimes(*p, etat.types, etat.modeles)
          ? "Non\tCalculs faits : périmés, relancez Calculer"
          : ligne(calcules.nbListes() >= 2 && calcules.nbProfils() > 0, "\tCalculs faits"),
  };
  // The profile's rows follow the terrain rows and the empty separator.
  lignes.insert(lignes.end(), suite.begin(), suite.end());
  return lignes;
}
