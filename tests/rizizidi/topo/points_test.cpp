// Survey points and point tables: names, lookups, numbering, duplicates and removal.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "db/dbents.h"
#include "dessinUtil.h"
#include "Topo/Points/pointXYZ.h"
#include "topo_fixture.h"

namespace {

// Gives the names of the table's points in table order, so a whole table can be compared with one
// vector after renumbering, removal or deduplication.
std::vector<std::string> noms(listePointsDuDessin& table) {
  std::vector<std::string> resultat;
  for (int i = 0; i < table.nbPoint(); ++i) resultat.emplace_back(table.points[i].getNomPoint());
  return resultat;
}

// Starts at -2 so that a lookup which left the index unwritten stands apart from a miss, which
// writes -1 (as the test starting from 7 shows).
int position(listePointsDuDessin& table, const char* nom) {
  int i = -2;
  table.existPoint(nom, i);
  return i;
}

TEST(PointDuDessin, ANewPointHasNoValuesAndNamesKeepNineCharacters) {
  pointDuDessin p;
  EXPECT_EQ(p.getX(), 1e38);
  EXPECT_EQ(p.getY(), 1e38);
  EXPECT_EQ(p.getZ(), 1e38);
  EXPECT_EQ(p.getCode(), 1);
  EXPECT_STREQ(p.getNomPoint(), "");
  EXPECT_TRUE(p.getId().isNull());

  struct Cas { const char* nom; const char* garde; };
  const Cas cas[] = {
      {"ABCDEFGHIJKL", "ABCDEFGHI"},
      {"P12", "P12"},
      {"éèàçùâêîôû", "éèàçùâêîô"},  // characters, not bytes
      {"", ""},
  };
  // Each name is set on the same point in turn. The copy then checks that copying carries the
  // truncated name, not the one given.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    p.setNomPoint(c.nom);
    EXPECT_STREQ(p.getNomPoint(), c.garde);
    pointDuDessin copie = p;
    EXPECT_STREQ(copie.getNomPoint(), c.garde);
  }
}

TEST(PointDuDessin, TakingARecordKeepsTheBlockAndNineCharactersOfItsName) {
  zr::test::HostSession host;
  host.newDrawing();
  AcDbObjectId ligne;
  ASSERT_EQ(addLine2d(0, 0, 1, 1, &ligne, 1), Acad::eOk);
  pointDuDessin p;
  p.setId(ligne);
  pointXYZ enregistrement(1.5, 2.5, 3.5);
  enregistrement.code = 12;
  enregistrement.nom = "BORNE12345AB";
  // Assigning the record takes its name, coordinates and code but keeps the block id set just
  // above. "BORNE12345AB" has twelve characters, so its first nine, "BORNE1234", are kept.
  p = enregistrement;
  EXPECT_STREQ(p.getNomPoint(), "BORNE1234");
  EXPECT_EQ(AcDbObjectId(p.getId()), ligne);
  EXPECT_EQ(p.getAs3dPnt(), AcGePoint3d(1.5, 2.5, 3.5));
  EXPECT_EQ(p.getCode(), 12);
}

TEST(ListePoints, NamesAreFoundWithoutCaseOrSurroundingSpaces) {
  listePointsDuDessin table;
  remplir(table, {{"A1", 0, 0, 1, 1}, {"p12", 5, 5, 2, 1}});
  // " P12 " matches the stored "p12" at position 1, because the lookup trims the spaces and
  // ignores case.
  EXPECT_EQ(position(table, " P12 "), 1);
  // Starts at 7 to show that a miss both returns 0 and overwrites the index with -1.
  int i = 7;
  EXPECT_EQ(table.existPoint("P13", i), 0);
  EXPECT_EQ(i, -1);
}

TEST(ListePoints, GetAtFindsThePointWithinAMicron) {
  listePointsDuDessin table;
  remplir(table, {{"1", 100, 200, 10, 1}, {"2", 100, 200, 20, 2}});
  pointDuDessin trouve;
  // Half a micron off on each axis still matches. Both points share X and Y, so the first in table
  // order is the one copied out. At 2e-6 off nothing matches and the output point keeps what it
  // held.
  ASSERT_EQ(table.getAt(100 + 5e-7, 200 - 5e-7, trouve), 1);
  EXPECT_STREQ(trouve.getNomPoint(), "1");  // the first in table order
  pointDuDessin inchange = point({"X", 1, 2, 3, 4});
  EXPECT_EQ(table.getAt(100 + 2e-6, 200, inchange), 0);
  EXPECT_STREQ(inchange.getNomPoint(), "X");
}

TEST(ListePoints, CountsAndLargestNumber) {
  listePointsDuDessin table;
  EXPECT_EQ(table.getMaxNum(), 0);
  remplir(table, {{"A1", 0, 0, 1, 3}, {"15B", 1, 0, 1, 3}, {"-3", 2, 0, 1, 1}, {"*", 3, 0, 1, 3}});
  // Of the names A1, 15B, -3 and *, the largest number found is 15, from 15B.
  EXPECT_EQ(table.getMaxNum(), 15);
  EXPECT_EQ(table.nombreAyantCode(3), 3);
  EXPECT_EQ(table.nombreAyantCode(2), 0);

  AcGePoint3d auSol(5, 5, 0);
  // A point at altitude 0 is not added, so the count stays 4. One at 0.001 is added, named "*" and
  // given the code passed.
  table.CreerPoint(auSol, 9);
  EXPECT_EQ(table.nbPoint(), 4);
  AcGePoint3d leve(5, 5, 0.001);
  table.CreerPoint(leve, 9);
  ASSERT_EQ(table.nbPoint(), 5);
  EXPECT_STREQ(table.points[4].getNomPoint(), "*");
  EXPECT_EQ(table.points[4].getCode(), 9);

  // Merging a table with itself appends each of its points once.
  table.fusionnerAvec(table);
  EXPECT_EQ(table.nbPoint(), 10);
}

TEST(ListePoints, RenumberingNamesTheUnnumberedOrEveryPoint) {
  listePointsDuDessin table;
  remplir(table, {{"12", 0, 0, 1, 1}, {"*", 1, 0, 1, 1}, {"", 2, 0, 1, 1}, {"7", 3, 0, 1, 1}, {" . ", 4, 0, 1, 1}});
  // With false, only the names "*", "" and " . " count as unnumbered. They take 13, 14 and 15 in
  // table order, after the largest number 12, while 12 and 7 stay. The index follows, so "13" is
  // found at 1.
  table.renumeroter(false);
  EXPECT_EQ(noms(table), (std::vector<std::string>{"12", "13", "14", "7", "15"}));
  EXPECT_EQ(position(table, "13"), 1);

  // With true, every point is renamed 1 to 5 in table order and the old names leave the index.
  table.renumeroter(true);
  EXPECT_EQ(noms(table), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(position(table, "12"), -1);
  EXPECT_EQ(position(table, "5"), 4);
}

TEST(ListePoints, DuplicatesKeepTheLowestCodeAndOtherwiseChangeNothing) {
  listePointsDuDessin doubles;
  remplir(doubles, {{"A", 10, 10, 1, 5}, {"B", 10 + 5e-9, 10, 2, 3}, {"C", 20, 0, 1, 1}});
  // A and B lie 5e-9 apart, so one point remains. It is B, with code 3 rather than A's 5, and it
  // takes the first position.
  doubles.delDups();
  EXPECT_EQ(noms(doubles), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(position(doubles, "B"), 0);
  EXPECT_EQ(position(doubles, "A"), -1);

  listePointsDuDessin distincts;
  remplir(distincts, {{"3", 9, 0, 1, 1}, {"1", 1, 0, 1, 1}, {"2", 5, 0, 1, 1}});
  // Points far apart keep both their order and their index positions.
  distincts.delDups();
  EXPECT_EQ(noms(distincts), (std::vector<std::string>{"3", "1", "2"}));
  EXPECT_EQ(position(distincts, "1"), 1);
}

TEST(ListePoints, DuplicatesOfManyCrowdedPlacesLeaveOnePointPerPlace) {
  // 300 places 1 m apart on a grid, three points each within 3e-9 of the place, in random order
  // and with random codes: each place keeps its lowest code and no two kept points coincide.
  std::mt19937 aleatoire(7);
  // The generator is seeded with 7, so the noise, codes and shuffle repeat on each run. Noise of
  // at most 1.5e-9 per axis keeps a place's three points close, while places stay 1 m apart.
  std::uniform_real_distribution<double> bruit(-1.5e-9, 1.5e-9);
  std::uniform_int_distribution<int> codes(1, 50);
  std::vector<pointDuDessin> tous;
  // 1000 exceeds any code drawn (1 to 50), so the first min at a place always takes the drawn
  // code.
  std::vector<int> codeMinimal(300, 1000);
  for (int place = 0; place < 300; ++place) {
    for (int k = 0; k < 3; ++k) {
      const int code = codes(aleatoire);
      codeMinimal[place] = std::min(codeMinimal[place], code);
      const std::string nom = std::to_string(place * 3 + k);
      // Place p lies at x = p % 20 and y = p / 20, so place 67 sits at (7, 3). The names place*3+k
      // never repeat.
      tous.push_back(point({nom.c_str(), place % 20 + bruit(aleatoire), place / 20 + bruit(aleatoire), 1.0, code}));
    }
  }
  std::shuffle(tous.begin(), tous.end(), aleatoire);
  listePointsDuDessin table;
  for (pointDuDessin& p : tous) table.Ajouter(p);
  table.delDups();

  ASSERT_EQ(table.nbPoint(), 300);
  for (int i = 0; i < table.nbPoint(); ++i) {
    pointDuDessin& p = table.points[i];
    // Rounding the kept point's coordinates gives back its place: x 7 and y 3 give 3*20+7 = 67.
    const int place = static_cast<int>(std::lround(p.getY())) * 20 + static_cast<int>(std::lround(p.getX()));
    EXPECT_EQ(p.getCode(), codeMinimal[place]) << "place " << place;
    EXPECT_EQ(position(table, p.getNomPoint()), i);
    if (i > 0) {
      EXPECT_GT(p.distanceTo(table.points[i - 1]), 0.5);  // sorted by place, one per place
    }
  }
}

TEST(ListePoints, RemovingAPointMovesTheLastOneIntoItsPlaceAndErasesItsBlock) {
  zr::test::HostSession host;
  host.newDrawing();
  AcDbObjectId bloc;
  ASSERT_EQ(addLine2d(0, 0, 1, 1, &bloc, 1), Acad::eOk);
  listePointsDuDessin table;
  remplir(table, {{"1", 0, 0, 1, 1}, {"2", 1, 0, 1, 1}, {"3", 2, 0, 1, 1}});
  table.points[0].setId(bloc);
  // The last point, "3", moves into slot 0, making the order 3, 2, and the entity given as point
  // 1's block is erased.
  table.supprimerPoint("1");
  EXPECT_EQ(noms(table), (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(position(table, "3"), 0);
  EXPECT_EQ(position(table, "1"), -1);
  EXPECT_TRUE(bloc.isErased());

  // A name the table does not hold changes nothing.
  table.supprimerPoint("absent");
  EXPECT_EQ(table.nbPoint(), 2);
}

TEST(ListePoints, RemovingAPointLeavesThePointsOfTheSameNameFindable) {
  // The last point, moved into the removed one's place, has the same key once tabs are trimmed.
  listePointsDuDessin tabulation;
  remplir(tabulation, {{"A", 0, 0, 1, 1}, {"X", 1, 0, 1, 1}, {"\tA", 2, 0, 1, 1}});
  // "\tA" keys as "A" once trimmed. After moving into slot 0, it is the point that the lookup of
  // "A" finds.
  tabulation.supprimerPoint("A");
  ASSERT_EQ(position(tabulation, "A"), 0);
  EXPECT_STREQ(tabulation.points[0].getNomPoint(), "\tA");

  // Two points of one name: removing the one the index names leaves the other.
  listePointsDuDessin repetes;
  remplir(repetes, {{"A", 0, 0, 1, 1}, {"A", 1, 0, 1, 1}, {"B", 2, 0, 1, 1}});
  // The result A, B shows that the second A was the one removed: B moved into slot 1, the first A
  // stayed at 0, and both names remain findable.
  repetes.supprimerPoint("A");
  EXPECT_EQ(noms(repetes), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(position(repetes, "A"), 0);
  EXPECT_EQ(position(repetes, "B"), 1);
}

}  // namespace
