// Static element records: written and read back, entities that no longer open left out, damaged
// records read as far as they parse without hanging, the list lookups, the interactive editing
// answered as a person would, and the project element record.
#include <vector>

#include "descripteurPlong.h"
#include "elementsStatiques.h"
#include "outils_lienprofil.h"
#include "utilitairesCourbes.h"

using namespace test_lienprofil;

namespace {

class ElementsStatiques : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.newDrawing(), nullptr);
    groupe = ligne(-100, -100, -90, -90);
  }
  void effacer(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
  std::vector<AcDbObjectId> vecteur(const AcDbObjectIdArray& a) { return a.vector(); }
  // A pick by handle ("#2F"), built by appending (g++ 12 warns wrongly on "#" + a string).
  static std::string diese(AcDbObjectId id) {
    std::string s("#");
    s.append(handle(id));
    return s;
  }

  zr::test::HostSession host;
  AcDbObjectId groupe;
};

TEST_F(ElementsStatiques, RecordRoundTripAndErasedEntities) {
  const AcDbObjectId d1 = ligne(0, 0, 1, 1), d2 = ligne(2, 0, 3, 1), b1 = ligne(4, 0, 5, 1);
  {
    listeElementsStatiques l;
    elementStatique* e = l.trouverOuCreer(12.0, 0.001);
    e->y = 101.5;
    e->doublons.append(d1);
    e->doublons.append(d2);
    e->base.append(b1);
    elementStatique* seulementBase = l.trouverOuCreer(30.0, 0.001);
    seulementBase->base.append(b1);
    l.trouverOuCreer(40.0, 0.001);  // nothing attached: not written
    l.sauverDansObjet(groupe);
  }
  listeElementsStatiques lu;
  ASSERT_EQ(lu.chargerDepuisObjet(groupe), 2);
  EXPECT_EQ(lu.element(0)->x, 12.0);
  EXPECT_EQ(lu.element(0)->y, 101.5);
  EXPECT_EQ(vecteur(lu.element(0)->doublons), (std::vector<AcDbObjectId>{d1, d2}));
  EXPECT_EQ(vecteur(lu.element(0)->base), (std::vector<AcDbObjectId>{b1}));
  // A base without duplicates is written as the duplicates.
  EXPECT_EQ(vecteur(lu.element(1)->doublons), (std::vector<AcDbObjectId>{b1}));
  EXPECT_TRUE(lu.element(1)->base.isEmpty());

  effacer(d1);
  effacer(d2);
  effacer(b1);
  lu.sauverDansObjet(groupe);
  listeElementsStatiques vide;
  EXPECT_EQ(vide.chargerDepuisObjet(groupe), 0);
}

TEST_F(ElementsStatiques, FindOrCreateWithinTolerance) {
  listeElementsStatiques l;
  elementStatique* e = l.trouverOuCreer(12.0, 0.001);
  EXPECT_EQ(l.trouverOuCreer(12.0005, 0.001), e);
  EXPECT_NE(l.trouverOuCreer(12.002, 0.001), e);
  EXPECT_EQ(l.nombre(), 2);
}

// Damaged records: elements cut short or with a wrong item are skipped, the reading ends.
TEST_F(ElementsStatiques, DamagedRecordsAreReadAsFarAsTheyParse) {
  ads_name n;
  nom(ligne(0, 0, 1, 1), n);
  const ads_point p = {5, 100, 0};
  struct cas {
    const char* nom;
    resbuf* chaine;
    int attendus;
  } cas_[] = {
      {"cut after the duplicates", acutBuildList(102, "{", 10, p, 102, "{", 330, n, 0), 0},
      {"no point", acutBuildList(102, "{", 102, "{", 330, n, 102, "}", 102, "}", 102, "{", 10, p, 102, "{", 330, n, 102, "}", 102, "}", 0), 1},
      {"stray items first", acutBuildList(1000, "x", 102, "}", 102, "{", 10, p, 102, "{", 330, n, 102, "}", 102, "}", 0), 1},
      {"lone braces", acutBuildList(102, "{", 102, "{", 102, "{", 0), 0},
      {"an empty base list", acutBuildList(102, "{", 10, p, 102, "{", 330, n, 102, "}", 102, "{", 102, "}", 102, "}", 0), 1},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    auto enregistrement = chaine(c.chaine);
    ASSERT_EQ(saveXrecordInExtDict(groupe, "ELEMS_STATIQUES_PLONG", c.chaine), Acad::eOk);
    listeElementsStatiques l;
    EXPECT_EQ(l.chargerDepuisObjet(groupe), c.attendus);
  }
}

TEST_F(ElementsStatiques, ProjectElementsReadOnceAndWrittenWithoutErased) {
  const AcDbObjectId a = ligne(0, 0, 1, 1), b = ligne(1, 1, 2, 2);
  ads_name na;
  nom(a, na);
  auto c = chaine(acutBuildList(330, na, 1000, "x", 330, na, 0));
  ASSERT_EQ(saveXrecordInExtDict(groupe, "ELEMS_PROJET_PLONG", c.get()), Acad::eOk);
  AcDbObjectIdArray ids;
  descripteurPlong::lireElemsProjet(groupe, ids);
  EXPECT_EQ(vecteur(ids), (std::vector<AcDbObjectId>{a}));
  ids.append(b);
  effacer(a);
  descripteurPlong::ecrireElemsProjet(groupe, ids);
  descripteurPlong::lireElemsProjet(groupe, ids);
  EXPECT_EQ(vecteur(ids), (std::vector<AcDbObjectId>{b}));
  descripteurPlong::lireElemsProjet(ligne(5, 5, 6, 6), ids);
  EXPECT_TRUE(ids.isEmpty());
}

// Editing: a position, then two entities added as duplicates; "D" to the base mode and one
// entity added there; "E" to the base removal, one removed; "F" ends. In the duplicate removal
// mode, "D" leads to the base mode and "A" back to adding duplicates.
TEST_F(ElementsStatiques, EditingModesAndKeywords) {
  const AcDbObjectId d1 = ligne(100, 0, 110, 10), d2 = ligne(200, 0, 210, 10), b1 = ligne(300, 0, 310, 10);
  listeElementsStatiques l;
  host.answers({"1012,0", diese(d1), diese(d2), "", "D", "1012,0", diese(b1), "", "E",
                diese(b1), "F"});
  l.editer(AcGePoint3d(1000, 0, 0));
  EXPECT_EQ(host.pendingAnswers(), 0u);
  ASSERT_EQ(l.nombre(), 1);
  EXPECT_EQ(l.element(0)->x, 12.0);
  EXPECT_EQ(vecteur(l.element(0)->doublons), (std::vector<AcDbObjectId>{d1, d2}));
  EXPECT_TRUE(l.element(0)->base.isEmpty());

  host.answers({"E", diese(d1), "D", "B", "A", "*cancel*"});
  l.editer(AcGePoint3d(1000, 0, 0));
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_EQ(vecteur(l.element(0)->doublons), (std::vector<AcDbObjectId>{d2}));
  EXPECT_NE(host.takeOutput().find("Ajouter Doublons Reset Fin Voir <element à enlever>:"), std::string::npos);
  // Reset empties the list; the editing does not save it.
  host.answers({"R", "F"});
  l.editer(AcGePoint3d());
  EXPECT_EQ(l.nombre(), 0);
}

}  // namespace
