// superpos, the label overlap removal, as LISP programs call it: labels moved apart, labels and
// texts that do not overlap left alone, aligned labels moved with their alignment point, one
// UNDO, and the scratch files gone.
#include <cstring>
#include <filesystem>
#include <string>

#include "points_lisp_fixture.h"

namespace {

// (places e): (tag 10 11) of each attribute of a block reference.
const char* const kPlaces =
    "(defun places (e / r) (setq e (entnext e))"
    " (while (and e (= (cdr (assoc 0 (entget e))) \"ATTRIB\"))"
    "  (setq r (cons (list (cdr (assoc 2 (entget e))) (cdr (assoc 10 (entget e))) (cdr (assoc 11 (entget e)))) r))"
    "  (setq e (entnext e)))"
    " (reverse r))";

class Superpos : public PointsLisp {
 protected:
  void SetUp() override {
    PointsLisp::SetUp();
    ASSERT_EQ(host.lispPrinted(kPlaces), "PLACES");
  }
  std::string places(const char* nom) { return host.lispPrinted(std::string("(places (ename_pt \"") + nom + "\"))"); }
  // The number of passes superpos printed since the last take.
  static int passes(const std::string& sortie) {
    int n = 0;
    for (size_t p = sortie.find("\t Surface commune:"); p != std::string::npos; p = sortie.find("\t Surface commune:", p + 1)) {
      ++n;
    }
    return n;
  }
};

TEST_F(Superpos, LabelsOfTwoBlocksAtOneSpotMoveApartAndOneUndoPutsThemBack) {
  point("1", 1, 0, 0);
  point("2", 1, 0, 0);
  const std::string avant1 = places("1");
  const std::string avant2 = places("2");
  ASSERT_EQ(avant1, avant2);
  host.takeOutput();
  ASSERT_TRUE(host.command("(superpos (select_all))")) << host.lastError();
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nVerification des superpositions\n"), std::string::npos) << sortie;
  EXPECT_NE(places("1") + places("2"), avant1 + avant2);
  // The scratch files are named, and gone once the call is over.
  for (const char* marque : {"\nNom du fichier blocks=", "\nNom du fichier attribs="}) {
    const size_t debut = sortie.find(marque);
    ASSERT_NE(debut, std::string::npos) << sortie;
    const std::string fichier = sortie.substr(debut + std::strlen(marque), sortie.find('\n', debut + 1) - debut - std::strlen(marque));
    EXPECT_FALSE(std::filesystem::exists(fichier)) << fichier;
  }
  ASSERT_TRUE(host.command("UNDO 1")) << host.lastError();
  EXPECT_EQ(places("1"), avant1);
  EXPECT_EQ(places("2"), avant2);

  // Once apart, a second call finds nothing in common after one pass and moves nothing.
  ASSERT_TRUE(host.command("(superpos (select_all))")) << host.lastError();
  const std::string apres = places("1") + places("2");
  host.takeOutput();
  ASSERT_TRUE(host.command("(superpos (select_all))")) << host.lastError();
  const std::string seconde = host.takeOutput();
  EXPECT_EQ(passes(seconde), 1) << seconde;
  EXPECT_NE(seconde.find("\t Surface commune:        0.000\n"), std::string::npos) << seconde;
  EXPECT_EQ(places("1") + places("2"), apres);
}

TEST_F(Superpos, LabelsAndTextsApartStayWhereTheyAre) {
  point("1", 1, 0, 0);
  point("2", 1, 50, 0);
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"TEXT\") (10 20.0 20.0 0.0) (40 . 1.0) (1 . \"borne\")))"), "nil");
  const std::string avant = places("1") + places("2");
  host.takeOutput();
  EXPECT_EQ(host.lispPrinted("(superpos (ssget \"X\"))"), "");
  std::string sortie = host.takeOutput();
  EXPECT_EQ(passes(sortie), 1) << sortie;
  EXPECT_NE(sortie.find("\t Surface commune:        0.000\n"), std::string::npos) << sortie;
  EXPECT_EQ(places("1") + places("2"), avant);

  // Texts alone, even on top of one another, never move and count nothing.
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"TEXT\") (10 20.0 20.0 0.0) (40 . 1.0) (1 . \"borne\")))"), "nil");
  const std::string textes = host.lispPrinted("(mapcar '(lambda (g) (assoc 10 (entget g))) (list (entlast)))");
  EXPECT_EQ(host.lispPrinted("(superpos (ssget \"X\" '((0 . \"TEXT\"))))"), "");
  sortie = host.takeOutput();
  EXPECT_EQ(passes(sortie), 1) << sortie;
  EXPECT_NE(sortie.find("\t Surface commune:        0.000\n"), std::string::npos) << sortie;
  EXPECT_EQ(host.lispPrinted("(mapcar '(lambda (g) (assoc 10 (entget g))) (list (entlast)))"), textes);

  // Anything but a selection set examines nothing.
  EXPECT_EQ(host.lispPrinted("(superpos \"tout\")"), "");
  sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nNom du fichier attribs="), std::string::npos) << sortie;
  EXPECT_EQ(sortie.find("Verification"), std::string::npos) << sortie;
}

TEST_F(Superpos, ALabelPlacedByItsAlignmentPointMovesWithIt) {
  point("1", 1, 0, 0);
  point("2", 1, 0, 0);
  // The number of point 1 centred on its alignment point.
  ASSERT_NE(host.lispPrinted("(setq a (entnext (entnext (ename_pt \"1\"))))"), "nil");
  ASSERT_EQ(host.lispPrinted("(cdr (assoc 2 (entget a)))"), "\"NUMPT\"");
  ASSERT_NE(host.lispPrinted("(entmod (subst '(72 . 1) '(72 . 0) (subst '(11 1.0 0.5 0.0) (assoc 11 (entget a)) (entget a))))"),
            "nil");
  const std::string avant10 = host.lispPrinted("(cdr (assoc 10 (entget a)))");
  ASSERT_EQ(host.lispPrinted("(cdr (assoc 11 (entget a)))"), "(1.0 0.5 0.0)");
  ASSERT_TRUE(host.command("(superpos (select_all))")) << host.lastError();
  const std::string apres11 = host.lispPrinted("(cdr (assoc 11 (entget a)))");
  EXPECT_NE(apres11, "(1.0 0.5 0.0)");
  // Its box went where it was placed: the start moved as much as the alignment point.
  EXPECT_EQ(host.lispPrinted("(mapcar '- (cdr (assoc 10 (entget a))) (cdr (assoc 11 (entget a))))"),
            host.lispPrinted("(mapcar '- '" + avant10 + " '(1.0 0.5 0.0))"));
}

}  // namespace
