// The project and static element lists of a profile's disciplines: elements added from a
// selection or by name, static elements at a position, the listing, and the interactive editing
// answered as a person would (a cancel keeps the record but not the flags already changed).
#include "descripteurPlong.h"
#include "elementsStatiques.h"
#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

std::vector<AcDbObjectId> elemsProjet(AcDbObjectId objet) {
  AcDbObjectIdArray ids;
  descripteurPlong::lireElemsProjet(objet, ids);
  return ids.vector();
}

TEST_F(Zelv, ProjectElementsFromASelectionOrByName) {
  const AcDbObjectId profil = profilType();
  const AcDbObjectId a = ligne(1000, 510, 1050, 515), b = ligne(1050, 515, 1100, 520), c = ligne(1100, 520, 1150, 515);
  surCalque(a, "VOIE");
  surCalque(b, "VOIE");
  EXPECT_EQ(lisp("(pl_elem_prj " + e(profil) + " \"Projet\" (ssget \"X\" '((8 . \"VOIE\"))))"), "nil");
  EXPECT_EQ(elemsProjet(idProjet()), (std::vector<AcDbObjectId>{a, b}));
  EXPECT_TRUE(estElementDuProjet(a));
  EXPECT_TRUE(estElementDuProjet(b));
  // By name: one already there, one new; their flags stay as they are.
  EXPECT_EQ(lisp("(pl_elem_prj " + e(profil) + " \"PROJET\" " + e(a) + " 12 " + e(c) + " " + e(c) + ")"), "nil");
  EXPECT_EQ(elemsProjet(idProjet()), (std::vector<AcDbObjectId>{a, b, c}));
  EXPECT_FALSE(estElementDuProjet(c));
  // A discipline that is none of the seven, or that the profile lacks, changes nothing.
  EXPECT_EQ(lisp("(pl_elem_prj " + e(profil) + " \"X\" " + e(c) + ")"), "nil");
  EXPECT_EQ(lisp("(pl_elem_prj " + e(profil) + " \"AEP\" " + e(c) + ")"), "nil");
  EXPECT_EQ(lisp("(pl_elem_prj " + e(a) + " \"PROJET\" " + e(c) + ")"), "nil");
  EXPECT_EQ(elemsProjet(idProjet()).size(), 3u);
}

TEST_F(Zelv, StaticElementsAtAPositionAndTheListing) {
  const AcDbObjectId profil = profilType();
  const AcDbObjectId a = ligne(1240, 560, 1260, 560), b = ligne(1245, 570, 1255, 570);
  EXPECT_EQ(lisp("(pl_elem_ponct " + e(profil) + " \"tn\" '(1250 80) " + e(a) + " " + e(b) + ")"), "nil");
  EXPECT_EQ(lisp("(pl_elem_ponct " + e(profil) + " \"tn\" '(1250 80) " + e(a) + ")"), "nil");
  listeElementsStatiques l;
  ASSERT_EQ(l.chargerDepuisObjet(tn), 2);
  EXPECT_EQ(l.element(0)->x, 250.0);
  EXPECT_EQ(l.element(0)->y, 80.0);
  EXPECT_EQ(l.element(0)->doublons.vector(), (std::vector<AcDbObjectId>{a, b}));
  EXPECT_TRUE(l.element(0)->base.isEmpty());
  EXPECT_EQ(l.element(1)->doublons.vector(), (std::vector<AcDbObjectId>{a}));

  host.takeOutput();
  EXPECT_EQ(lisp("(pl_dumpdata " + e(profil) + ")"), "nil");
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nTN\nElements statiques 6 \n{\t X=250.0000 Y=80.0000{\t ["), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\nProjet\nElements statiques 4 \n\nElements projet:"), std::string::npos) << sortie;

  // A profile whose disciplines have no objects: the seven titles only.
  const AcDbObjectId nu = blocProfil(acutBuildList(1000, "ECHV", 1040, 10.0, 0));
  EXPECT_EQ(lisp("(pl_dumpdata " + e(nu) + ")"), "nil");
  EXPECT_EQ(host.takeOutput(), "\nVoirie\nAssainissement\nAEP\nTerrassements\nProjet\nGénérique\nTN");
}

// pl_assoc_prj on an object without record: a pick adds, "P" marks a project element; Enter ends
// and writes the record. Then in the removal mode a pick unmarks and removes, and a cancel keeps
// the record as it was.
TEST_F(Zelv, ProjectListEditedInteractively) {
  const AcDbObjectId objet = ligne(-500, -500, -490, -490);
  const AcDbObjectId a = ligne(0, 0, 10, 0), b = ligne(0, 20, 10, 20);
  host.answers({"5,0", "P", "5,20", "", ""});
  EXPECT_EQ(lisp("(pl_assoc_prj " + e(objet) + ")"), "nil");
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_EQ(elemsProjet(objet), (std::vector<AcDbObjectId>{a, b}));
  EXPECT_FALSE(estElementDuProjet(a));
  EXPECT_TRUE(estElementDuProjet(b));
  EXPECT_TRUE(host.view().highlighted.empty());

  // The word the prompt shows, whole: "Non_projet" unmarks a project element, kept in the list.
  host.answers({"Non_projet", "5,20", "", ""});
  EXPECT_EQ(lisp("(pl_assoc_prj " + e(objet) + ")"), "nil");
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_FALSE(estElementDuProjet(b));
  EXPECT_EQ(elemsProjet(objet), (std::vector<AcDbObjectId>{a, b}));

  host.answers({"E", "5,20", "*cancel*"});
  EXPECT_EQ(lisp("(pl_assoc_prj " + e(objet) + ")"), "nil");
  EXPECT_EQ(elemsProjet(objet), (std::vector<AcDbObjectId>{a, b}));
  EXPECT_FALSE(estElementDuProjet(b));

  host.answers({"E", "T", ""});
  EXPECT_EQ(lisp("(pl_assoc_prj " + e(objet) + ")"), "nil");
  EXPECT_TRUE(elemsProjet(objet).empty());
}

TEST_F(Zelv, StaticElementsEditedAndSaved) {
  const AcDbObjectId profil = profilType();
  const AcDbObjectId a = ligne(1300, 600, 1310, 600);
  // The words the prompt shows are taken whole ("Voir", "Fin"): nothing is refused.
  host.answers({"Voir", "1300,0", "1305,600", "", "Fin"});
  host.takeOutput();
  EXPECT_EQ(lisp("(pl_efix " + e(profil) + " \"TN\")"), "nil");
  EXPECT_EQ(host.takeOutput().find("requis"), std::string::npos);
  listeElementsStatiques l;
  ASSERT_EQ(l.chargerDepuisObjet(tn), 1);
  EXPECT_EQ(l.element(0)->x, 300.0);
  EXPECT_EQ(l.element(0)->doublons.vector(), (std::vector<AcDbObjectId>{a}));
  EXPECT_EQ(lisp("(pl_efix " + e(profil) + " \"AEP\")"), "nil");  // no such object: nothing asked
}

}  // namespace
