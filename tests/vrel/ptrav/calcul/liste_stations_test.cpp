// The station table of a work profile: the columns it has data for, the plan point and section
// bearing, the altitudes, and what the assignment gives at each station (road set values, or
// the two types with their shares), values that cannot be found left empty.
#include <gtest/gtest.h>

#include <vector>

#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listeStationsPtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

constexpr double A = kValeurAbsente;

// An axis heading north from (10, 0) over 100 m, stations at 0, 25, 50, 75 and 130 (beyond the
// axis).
void stations(profilTravail& p) {
  p.modifierTrace().ajouterElement(10, 0, 10, 100, 0);
  for (double d : {0.0, 25.0, 50.0, 75.0, 130.0}) p.modifierPointsCotes().ajouter(d);
}

TEST(ListeStations, ColumnsPointsAndAltitudes) {
  profilTravail p("P", PROFIL_STANDARD);
  stations(p);
  EXPECT_EQ(nbColonnesListePtrav(p), 5);
  std::vector<ligneListePtrav> l = lignesListePtrav(p, nullptr);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[1].distance, 25.0);
  EXPECT_DOUBLE_EQ(l[1].x, 10.0);
  EXPECT_DOUBLE_EQ(l[1].y, 25.0);
  // Heading north, the section line runs west to east: bearing 100 grads.
  EXPECT_DOUBLE_EQ(l[1].gisement, 100.0);
  EXPECT_EQ(l[1].zTn, A);
  // Off the axis: no point, no bearing.
  EXPECT_EQ(l[4].x, A);
  EXPECT_EQ(l[4].gisement, A);

  // A ground line over 0..60 and a project line over 0..50: neither is extended, a station
  // beyond what was drawn has no altitude; the one at the project line's end has its end.
  modeleTerrain mnt(kCapaciteModele);
  axeElevation* tn = p.ajouterElevationTn(mnt);
  tn->insererSegment(0, 100, 60, 106);
  p.modifierElevationProjet()->insererSegment(0, 102, 50, 97);
  EXPECT_EQ(nbColonnesListePtrav(p), 7);
  l = lignesListePtrav(p, nullptr);
  EXPECT_DOUBLE_EQ(l[1].zTn, 102.5);
  EXPECT_EQ(l[3].zTn, A);
  EXPECT_DOUBLE_EQ(l[2].zProjet, 97.0);
  EXPECT_EQ(l[3].zProjet, A);
  EXPECT_EQ(l[1].valeur1, A);
}

TEST(ListeStations, TypesAndTheirShares) {
  tableModelesPtravType table;
  auto* modele = new modelePtravType(0);
  modele->ajouterCouche("C", nullptr);
  table.ajouterModele(modele);
  ptravType* t1 = modele->nouveauType();
  t1->nom = "T1";
  ptravType* t2 = modele->nouveauType();
  t2->nom = "T2";
  modele->ajouterType(t1);
  modele->ajouterType(t2);
  profilTravail p("P", PROFIL_STANDARD);
  stations(p);
  modeleTerrain mnt(kCapaciteModele);
  p.ajouterElevationTn(mnt);
  etudeModifiable(p)->modifierAffectations().affecter(20, modele->id, t1->id);
  etudeModifiable(p)->modifierAffectations().affecter(60, modele->id, t2->id);
  EXPECT_EQ(nbColonnesListePtrav(p), 11);
  const std::vector<ligneListePtrav> l = lignesListePtrav(p, &table);
  struct Cas {
    double distance, part1, part2;
    const char *nom1, *nom2;
  };
  // 0: before the first entry, T1 alone. 25: an eighth of the way from T1 to T2. 50: three
  // quarters. 75: after the last entry, T2 alone. The shares are the weights of the shapes
  // computed there.
  const Cas cas[] = {{0, 100, A, "T1", ""}, {25, 87.5, 12.5, "T1", "T2"}, {50, 25, 75, "T1", "T2"},
                     {75, 100, A, "T2", ""}};
  for (size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(l[i].valeur1, cas[i].part1);
    EXPECT_DOUBLE_EQ(l[i].valeur2, cas[i].part2);
    EXPECT_EQ(l[i].nomType1, cas[i].nom1);
    EXPECT_EQ(l[i].nomType2, cas[i].nom2);
  }
  // An entry naming a type the model lacks, or no type table: nothing shown.
  etudeModifiable(p)->modifierAffectations().affecter(0, modele->id, identifiant(987654));
  EXPECT_EQ(lignesListePtrav(p, &table)[0].valeur1, A);
  EXPECT_EQ(lignesListePtrav(p, &table)[0].nomType1, "");
  EXPECT_EQ(lignesListePtrav(p, nullptr)[1].valeur1, A);
}

TEST(ListeStations, RoadSetsInterpolated) {
  profilTravail p("R", PROFIL_ROUTES);
  stations(p);
  modeleTerrain mnt(kCapaciteModele);
  p.ajouterElevationTn(mnt);
  paramsPtravRoute a, b;
  a.voieGauche.largeur = 3.0;
  a.voieGauche.pente = 0.025;
  a.voieDroite.largeur = 3.5;
  a.voieDroite.pente = -0.025;
  b = a;
  b.setId(a.getId() + 1);
  b.voieGauche.largeur = 5.0;
  b.voieDroite.pente = -0.045;
  b.voieDroite.surlargeur = 2.0;
  etudeModifiable(p)->modifierParamsVoirie().Add(a);
  etudeModifiable(p)->modifierParamsVoirie().Add(b);
  etudeModifiable(p)->modifierAffectations().affecter(0, identifiant(kIdModeleRoutes), identifiant(a.getId()));
  etudeModifiable(p)->modifierAffectations().affecter(100, identifiant(kIdModeleRoutes), identifiant(b.getId()));
  EXPECT_EQ(nbColonnesListePtrav(p), 13);
  std::vector<ligneListePtrav> l = lignesListePtrav(p, nullptr);
  EXPECT_DOUBLE_EQ(l[1].valeur1, 3.5);
  EXPECT_DOUBLE_EQ(l[1].valeur2, 2.5);
  EXPECT_DOUBLE_EQ(l[1].valeur3, 3.5);
  EXPECT_DOUBLE_EQ(l[1].valeur4, -3.0);
  // The widening beyond the right carriageway, a quarter of the way from 0 to 2 m.
  EXPECT_DOUBLE_EQ(l[1].valeur5, 0.0);
  EXPECT_DOUBLE_EQ(l[1].valeur6, 0.5);
  EXPECT_EQ(l[1].nomType1, "");
  // A set that is gone: the four values empty.
  etudeModifiable(p)->modifierParamsVoirie().RemoveAt(1);
  l = lignesListePtrav(p, nullptr);
  for (double v : {l[1].valeur1, l[1].valeur2, l[1].valeur3, l[1].valeur4, l[1].valeur5, l[1].valeur6}) EXPECT_EQ(v, A);
}

}  // namespace
