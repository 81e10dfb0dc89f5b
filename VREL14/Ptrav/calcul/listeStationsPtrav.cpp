// The rows of the station table of a work profile.
#include "Ptrav/calcul/listeStationsPtrav.h"

#include "Alignements/calcul/gisements.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/affectationsPtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// The road sets bracketing the distance, interpolated there: both carriageways and widenings.
void valeursRoute(const profilTravail& profil, double distance, const identifiant& id1, double pk1,
                  const identifiant& id2, double pk2, ligneListePtrav& l) {
  paramsPtravRoute avant, apres;
  // If either bracketing road set cannot be found, the row keeps kValeurAbsente in all six road
  // columns.
  if (!etude(profil).trouverParamsRoute(id1, &avant) || !etude(profil).trouverParamsRoute(id2, &apres)) return;
  paramsPtravRoute ici;
  // The parameters are interpolated at the station's distance between the two sets placed at pk1
  // and pk2.
  ici.interpoler(distance, avant, pk1, apres, pk2);
  l.valeur1 = ici.voieGauche.largeur;
  // Falls are stored as ratios and shown in per cent: a fall of 0.025 becomes 2.5.
  l.valeur2 = ici.voieGauche.pente * 100.0;
  l.valeur3 = ici.voieDroite.largeur;
  l.valeur4 = ici.voieDroite.pente * 100.0;
  l.valeur5 = ici.voieGauche.surlargeur;
  l.valeur6 = ici.voieDroite.surlargeur;
}

// The two types bracketing the distance with their shares: the share of each is its weight in
// the shape computed there, 100 for the first at its own chainage.
void valeursTypes(const profilTravail& profil, const tableModelesPtravType* table, double distance,
                  const identifiant& id1, double pk1, const identifiant& id2, double pk2, ligneListePtrav& l) {
  // Without a table or a type model for the profile, both type names stay empty and the shares
  // stay absent.
  const modelePtravType* modele = table != nullptr ? etude(profil).getModelePtravType(*table) : nullptr;
  ptravType* type1 = nullptr;
  ptravType* type2 = nullptr;
  if (modele == nullptr || !modele->elems.chercherType(id1, &type1) || !modele->elems.chercherType(id2, &type2))
    return;
  l.nomType1 = type1->nom;
  // When a single type applies, or both chainages coincide, the first type gets 100 and the second
  // stays absent. This also avoids a division by zero.
  if (id1 == id2 || pk1 == pk2) {
    l.valeur1 = 100.0;
    return;
  }
  // The shares are linear and always sum to 100. For example, pk1 = 100, pk2 = 200 and distance =
  // 125 give valeur1 = 75 and valeur2 = 25.
  l.valeur1 = (pk2 - distance) * 100.0 / (pk2 - pk1);
  l.valeur2 = (distance - pk1) * 100.0 / (pk2 - pk1);
  l.nomType2 = type2->nom;
}

}  // namespace

int nbColonnesListePtrav(const profilTravail& profil) {
  if (profil.nbElevationsTn() == 0) return 5;
  if (etude(profil).getAffectations().nbAffect() == 0) return 7;
  // This gives 5 columns without a ground line, and 7 with one but no assignment. With an
  // assignment it is 13 on a road profile and 11 otherwise.
  return profil.getTypeProfil() == PROFIL_ROUTES ? 13 : 11;
}

std::vector<ligneListePtrav> lignesListePtrav(const profilTravail& profil, const tableModelesPtravType* table,
                                              const listeModelesTerrain* modeles) {
  const int colonnes = nbColonnesListePtrav(profil);
  std::vector<ligneListePtrav> lignes;
  lignes.reserve(static_cast<size_t>(profil.getPointsCotes().nombre()));
  for (const pointCote& station : profil.getPointsCotes().points) {
    ligneListePtrav l;
    l.libelle = station.getLibelle();
    l.distance = station.distance;
    AcGePoint3d P;
    double direction = 0.0;
    // A station the plan alignment cannot place keeps its x, y and bearing as kValeurAbsente.
    if (profil.getTrace().pointEtAngleAPk(l.distance, P, direction)) {
      l.x = P.x;
      l.y = P.y;
      l.gisement = gisementCoupeGrades(direction);
    }
    if (colonnes >= 7) {
      double z = 0.0;
      // Only the first ground line is sampled. A failed sample leaves zTn absent.
      if (altitudeTn(profil, 0, l.distance, modeles, &z)) l.zTn = z;
      if (profil.getElevationProjet()->calculerZDansEtendue(l.distance, &z)) l.zProjet = z;
    }
    identifiant id1(-1), id2(-1);
    double pk1 = 0.0, pk2 = 0.0;
    // More than 7 columns means an assignment exists. The station is filled only when two
    // assignments bracket its distance.
    if (colonnes > 7 && etude(profil).getAffectations().getEncadrement(l.distance, &id1, &pk1, &id2, &pk2)) {
      if (profil.getTypeProfil() == PROFIL_ROUTES)
        valeursRoute(profil, l.distance, id1, pk1, id2, pk2, l);
      else
        valeursTypes(profil, table, l.distance, id1, pk1, id2, pk2, l);
    }
    lignes.push_back(l);
  }
  return lignes;
}
