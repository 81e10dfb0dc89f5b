// The edits of the assignment loop on a profile: road sets kept in step with the items (purged,
// copied from the last one, deleted with their item, all gone on a reset), items refused where
// the model differs or the alignment gives no point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ptrav/calcul/affectationTypes.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

const identifiant kRoutes(kIdModeleRoutes);

class AffectationTypes : public ::testing::Test {
 protected:
  AffectationTypes() { route.modifierTrace().ajouterElement(0, 0, 100, 0, 0); }
  // A road set appended and assigned at d; its identifier.
  int ajouterRoute(double d, double largeur) {
    paramsPtravRoute set = preparerParamsVoirie(route);
    set.voieGauche.largeur = largeur;
    etudeModifiable(route)->modifierParamsVoirie().Add(set);
    EXPECT_TRUE(affecterType(route, d, kRoutes, identifiant(set.getId()), messages, nullptr, nullptr));
    return set.getId();
  }
  profilTravail route{"R", PROFIL_ROUTES};
  messagesCalculRecueillis messages;
};

TEST_F(AffectationTypes, RoadSetsFollowTheirItems) {
  // The first set starts from the road defaults, the next from a copy of the last one, each with
  // its own identifier.
  const paramsPtravRoute premier = preparerParamsVoirie(route);
  EXPECT_EQ(premier.voieGauche.largeur, paramsPtravRoute().voieGauche.largeur);
  const int a = ajouterRoute(0.0, 6.0);
  const paramsPtravRoute copie = preparerParamsVoirie(route);
  EXPECT_EQ(copie.voieGauche.largeur, 6.0);
  EXPECT_NE(copie.getId(), a);
  const int b = ajouterRoute(50.0, 7.0);
  // A set whose dialog was confirmed but never assigned goes at the next run's purge.
  etudeModifiable(route)->modifierParamsVoirie().Add(preparerParamsVoirie(route));
  EXPECT_EQ(purgerParamsVoirie(route), 1);
  ASSERT_EQ(etude(route).getParamsVoirie().GetSize(), 2);

  // Deleting an item deletes its set, and only it.
  EXPECT_TRUE(supprimerAffectation(route, 50.0, identifiant(b)));
  ASSERT_EQ(etude(route).getAffectations().nbAffect(), 1);
  ASSERT_EQ(etude(route).getParamsVoirie().GetSize(), 1);
  EXPECT_EQ(etude(route).getParamsVoirie()[0].getId(), a);
  EXPECT_NE(paramsVoirieDe(route, identifiant(a)), nullptr);
  EXPECT_EQ(paramsVoirieDe(route, identifiant(b)), nullptr);

  // A reset empties both.
  ajouterRoute(30.0, 5.0);
  reinitialiserAffectation(route);
  EXPECT_EQ(etude(route).getAffectations().nbAffect(), 0);
  EXPECT_EQ(etude(route).getParamsVoirie().GetSize(), 0);
  EXPECT_FALSE(supprimerAffectation(route, 0.0, identifiant(a)));
}

TEST_F(AffectationTypes, ItemsOfAnotherModelOrOffTheAxisAreRefused) {
  profilTravail standard("S", PROFIL_STANDARD);
  standard.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  AcGePoint3d point;
  double direction = -1.0;
  ASSERT_TRUE(affecterType(standard, 20.0, identifiant(7), identifiant(70), messages, &point, &direction));
  EXPECT_NEAR(point.x, 20.0, 1e-12);
  EXPECT_EQ(direction, 0.0);
  EXPECT_TRUE(aUneAffectation(standard, 20.000009));
  EXPECT_FALSE(aUneAffectation(standard, 20.00002));
  // Another model while items exist: said, and nothing assigned.
  EXPECT_FALSE(affecterType(standard, 40.0, identifiant(8), identifiant(80), messages, nullptr, nullptr));
  ASSERT_EQ(messages.textes.size(), 1u);
  EXPECT_EQ(messages.textes[0], "\nAttention changement de classe !!!\nEst ce correct ???");
  // Beyond the alignment there is no point: nothing assigned.
  EXPECT_FALSE(affecterType(standard, 140.0, identifiant(7), identifiant(71), messages, nullptr, nullptr));
  EXPECT_EQ(etude(standard).getAffectations().nbAffect(), 1);
  // The type of an item changes where one lies.
  EXPECT_TRUE(changerType(standard, 20.0, identifiant(72)));
  EXPECT_EQ(etude(standard).getAffectations().getAt(0)->getIdType().getValue(), 72);
  EXPECT_FALSE(changerType(standard, 30.0, identifiant(73)));
}

}  // namespace
