// Automatic dimensioning: the picked elements labelled with their altitude in the discipline's
// band and with their difference to the profile's values above them, marked as project elements
// and their difference labels attached to the static elements.
#include "descripteurPlong.h"
#include "elementsStatiques.h"
#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

std::vector<std::pair<std::string, AcGePoint3d>> textes(const std::vector<AcDbObjectId>& ids) {
  std::vector<std::pair<std::string, AcGePoint3d>> v;
  for (AcDbObjectId id : ids) {
    AcDbText* t = nullptr;
    if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
    v.emplace_back(t->textStringConst(), t->alignmentPoint());
    t->close();
  }
  return v;
}

// Profile values every 10 of value 55; the PROJET band at (1000, 400). A line at altitude 56 from
// x' = 0 to 20 gets "56.00" in the band and "+1.00" above it at each value pair; lines 0.004
// below and above the values, in the second stretch, get "-0.00" and "+0.00".
TEST_F(Zelv, ElementsLabelledAtTheValuePairs) {
  const AcDbObjectId profil = profilType();
  const AcDbObjectId haut = ligne(1000, 560, 1020, 560);
  // In the second stretch (level 60): altitudes 54.996 and 55.004.
  const AcDbObjectId sous = ligne(1125, 449.96, 1135, 449.96);
  const AcDbObjectId sur = ligne(1145, 450.04, 1155, 450.04);
  host.answers({"1010,560", "1130,449.96", "1150,450.04", ""});
  EXPECT_EQ(lisp("(sslength (pl_cotauto " + e(profil) + " \"PROJET\" -5.0 0.0))"), "3");
  const auto t = textes(entites("TEXT"));
  using T = std::pair<std::string, AcGePoint3d>;
  const std::vector<T> attendus = {
      {"56.00", {1000, 395, 0}}, {"56.00", {1010, 395, 0}}, {"56.00", {1020, 395, 0}},
      {"+1.00", {1000, 565, 0}}, {"+1.00", {1010, 565, 0}}, {"+1.00", {1020, 565, 0}},
      {"55.00", {1130, 395, 0}}, {"-0.00", {1130, 455, 0}},
      {"55.00", {1150, 395, 0}}, {"+0.00", {1150, 455.04, 0}},
  };
  ASSERT_EQ(t.size(), attendus.size());
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].first, attendus[i].first) << i;
    EXPECT_TRUE(t[i].second.isEqualTo(attendus[i].second, AcGeTol(1e-9, 1e-9))) << i << " " << t[i].second.x << " " << t[i].second.y;
  }
  for (AcDbObjectId id : {haut, sous, sur}) EXPECT_TRUE(estElementDuProjet(id));
  AcDbObjectIdArray ids;
  descripteurPlong::lireElemsProjet(idProjet(), ids);
  EXPECT_EQ(ids.length(), 3);
  listeElementsStatiques l;
  EXPECT_EQ(l.chargerDepuisObjet(idProjet()), 5);
}

TEST_F(Zelv, LabelsSwitchedOffAndRefusedArguments) {
  const AcDbObjectId profil = profilType();
  ligne(1000, 560, 1010, 560);
  host.answers({"1005,560", ""});
  lisp("(pl_cotauto " + e(profil) + " \"PROJET\" -5.0 0.0 0)");
  EXPECT_EQ(textes(entites("TEXT")).size(), 2u);  // differences only
  host.answers({"1005,560", ""});
  lisp("(pl_cotauto " + e(profil) + " \"PROJET\" -5.0 0.0 1 0)");
  EXPECT_EQ(textes(entites("TEXT")).size(), 4u);  // then altitudes only
  host.answers({"1005,560", ""});
  for (const char* refus : {" \"X\" -5.0 0.0)", " \"PROJET\" -5 0.0)", " \"PROJET\" -5.0)"}) {
    EXPECT_EQ(lisp("(pl_cotauto " + e(profil) + refus), "nil") << refus;
  }
  EXPECT_EQ(host.pendingAnswers(), 2u);
  // A discipline the profile lacks: picks draw nothing and the set is empty.
  EXPECT_EQ(lisp("(sslength (pl_cotauto " + e(profil) + " \"AEP\" -5.0 0.0))"), "0");
  EXPECT_EQ(textes(entites("TEXT")).size(), 4u);
}

}  // namespace
