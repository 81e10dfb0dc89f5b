// The set of point tables: its tables and current table, the chain it is stored as, and its
// record in the drawing (loading, saving, purging, damaged records).
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "CResbufObjet.h"
#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "projetsTopo.h"
#include "Topo/Points/codesDessin.h"
#include "Topo/Points/stockageTopo.h"
#include "topo_fixture.h"

namespace {

// Gives the table names in the set's order, for comparing whole sets in one step.
std::vector<std::string> nomsTables(projetsTopo& set) {
  std::vector<std::string> noms;
  for (listePointsDuDessin* t : set.tables) noms.emplace_back(t->nomTable.GetString());
  return noms;
}

void creerTables(projetsTopo& set, std::initializer_list<const char*> noms) {
  // Calls removeAll first, so the set holds exactly the named tables. This also leaves current at
  // -1, which creerTablePoints does not change, so callers set current themselves.
  set.removeAll();
  for (const char* nom : noms) set.creerTablePoints(nom);
}

// The nodes of a chain as text, to compare two chains.
std::string texte(const resbuf* rb) {
  std::string s;
  for (; rb != nullptr; rb = rb->rbnext) {
    s += std::to_string(rb->restype) + ":";
    switch (rb->restype) {
      case 300: s += rb->resval.rstring; break;
      case 90: case 92: s += std::to_string(rb->resval.rlong); break;
      case 40: s += std::to_string(rb->resval.rreal); break;
      case 310: s += std::string(rb->resval.rbinary.buf, rb->resval.rbinary.clen); break;
      default: s += "?"; break;
    }
    s += ";";
  }
  return s;
}

AcDbObjectId calqueZero() {
  AcDbObjectId id;
  // Uses EXPECT because an ASSERT cannot sit in a function returning a value. On failure the error
  // is reported and a null id is returned.
  EXPECT_EQ(getOrCreateLayer("0", &id, 7), Acad::eOk);
  return id;
}

// The record's nodes as text; "absent" when the drawing has no such record.
std::string recordDuDessin(const char* cle = "ZUREREV4_SPOT_DATA") {
  // Returns "absent" when layer 0 or its extension dictionary cannot be opened or the key is
  // missing. A record that exists but has no nodes gives "", which is how an empty save or a purge
  // shows.
  AcDbObject* calque = nullptr;
  if (acdbOpenAcDbObject(calque, calqueZero(), AcDb::kForRead) != Acad::eOk) return "absent";
  AcDbDictionary* dictionnaire = nullptr;
  const AcDbObjectId idDictionnaire = calque->extensionDictionary();
  calque->close();
  if (acdbOpenObject(dictionnaire, idDictionnaire, AcDb::kForRead) != Acad::eOk) return "absent";
  const bool present = dictionnaire->has(cle);
  dictionnaire->close();
  if (!present) return "absent";
  // The chain is read only once the key is known to exist, and it is released after being turned
  // into text.
  resbuf* chaine = loadXrecordFromExtDict(calqueZero(), cle);
  std::string s = texte(chaine);
  if (chaine != nullptr) acutRelRb(chaine);
  return s;
}

TEST(ProjetsTopo, ANewSetHoldsOneEmptyTableLeve) {
  projetsTopo set;
  ASSERT_EQ(nomsTables(set), (std::vector<std::string>{"LEVE"}));
  EXPECT_EQ(set.currTable(), set.tables[0]);
  EXPECT_EQ(set.currTable()->nbPoint(), 0);
  // Removing the only table is refused, so the count stays 1.
  set.removeTablePoints(0);
  EXPECT_EQ(set.tables.GetSize(), 1);
}

TEST(ProjetsTopo, RemovingATableKeepsTheCurrentOneCurrent) {
  struct Cas { int courant; int retiree; std::vector<std::string> restent; const char* courante; };
  // Each case gives the current index, the table removed and what remains. Removing a table before
  // the current one shifts the index down with its table: current 2 (R) with P removed stays on R
  // at index 1. Removing the current table makes the first remaining table current. An index
  // outside 0..2 changes nothing.
  const Cas cas[] = {
      {2, 0, {"Q", "R"}, "R"},
      {1, 1, {"P", "R"}, "P"},
      {0, 0, {"Q", "R"}, "Q"},
      {0, 2, {"P", "Q"}, "P"},
      {1, 3, {"P", "Q", "R"}, "Q"},   // out of range: nothing
      {1, -1, {"P", "Q", "R"}, "Q"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << "courant " << c.courant << ", retiree " << c.retiree);
    projetsTopo set;
    creerTables(set, {"P", "Q", "R"});
    set.current = c.courant;
    set.removeTablePoints(c.retiree);
    EXPECT_EQ(nomsTables(set), c.restent);
    ASSERT_NE(set.currTable(), nullptr);
    EXPECT_EQ(set.currTable()->nomTable, c.courante);
  }
}

TEST(ProjetsTopo, AfterRemoveAllThereIsNoCurrentTableUntilReset) {
  projetsTopo set;
  set.removeAll();
  EXPECT_EQ(set.current, -1);
  EXPECT_EQ(set.currTable(), nullptr);
  set.creerTablePoints("P");
  // Creating a table does not make it current. Only reset, which restores LEVE alone, sets current
  // to 0.
  EXPECT_EQ(set.current, -1);
  EXPECT_EQ(set.currTable(), nullptr);
  set.reset();
  EXPECT_EQ(nomsTables(set), (std::vector<std::string>{"LEVE"}));
  EXPECT_EQ(set.current, 0);
}

TEST(ProjetsTopo, ASetComesBackWholeFromItsChain) {
  zr::test::HostSession host;
  host.newDrawing();
  AcDbObjectId bloc;
  ASSERT_EQ(addLine2d(0, 0, 1, 1, &bloc, 1), Acad::eOk);

  projetsTopo ecrit;
  creerTables(ecrit, {"Levé nord", "VIDE"});
  ecrit.current = 1;
  // The points cover an accented name, a Z of 1e38, negative coordinates and code 9999. Only the
  // first point gets a block id, so the other two round-trip a null id.
  remplir(*ecrit.tables[0], {{"1", 1000.25, 2000.5, 101.75, 5}, {"Borne né", 3, 4, 1e38, 100}, {"P3", -1, -2, -3, 9999}});
  ecrit.tables[0]->points[0].setId(bloc);
  CResbuf chaine;
  ASSERT_EQ(ecrit.SaveToXrecord(chaine), 1);
  // The name goes as 10 bytes of the ANSI code page.
  EXPECT_EQ(chaine.getAt(5)->restype, 310);
  EXPECT_EQ(std::string(chaine.getAt(5)->resval.rbinary.buf, 10), std::string("1\0\0\0\0\0\0\0\0\0", 10));
  // "Borne né" has eight characters and é is written as one byte, so two zero bytes pad it to 10.
  EXPECT_EQ(std::string(chaine.getAt(12)->resval.rbinary.buf, 10), std::string("Borne n\xE9\0\0", 10));

  projetsTopo lu;
  ASSERT_EQ(lu.LoadFromXrecord(chaine), 1);
  EXPECT_EQ(nomsTables(lu), nomsTables(ecrit));
  // The current position is stored as well, so the second table is current again.
  EXPECT_EQ(lu.current, 1);
  ASSERT_EQ(lu.tables[0]->nbPoint(), 3);
  EXPECT_EQ(lu.tables[1]->nbPoint(), 0);
  for (int i = 0; i < 3; ++i) {
    pointDuDessin& a = ecrit.tables[0]->points[i];
    pointDuDessin& b = lu.tables[0]->points[i];
    EXPECT_STREQ(b.getNomPoint(), a.getNomPoint());
    EXPECT_EQ(b.getCode(), a.getCode());
    EXPECT_EQ(b.getAs3dPnt(), a.getAs3dPnt());
    EXPECT_EQ(AcDbObjectId(b.getId()), AcDbObjectId(a.getId()));
  }
  int i = -1;
  // The reloaded table has its name index too, and lookups fold the case of accented letters.
  EXPECT_EQ(lu.tables[0]->existPoint("borne NÉ", i), 1);  // accented capitals fold too
  EXPECT_EQ(lu.tables[0]->existPoint("borne né", i), 1);
}

TEST(ProjetsTopo, AStoredCurrentOutsideTheTablesReadsAsTheFirst) {
  projetsTopo ecrit;
  creerTables(ecrit, {"P", "Q"});
  // The value 7 lies past both tables, and loading turns it into 0.
  ecrit.current = 7;
  CResbuf chaine;
  ASSERT_EQ(ecrit.SaveToXrecord(chaine), 1);
  projetsTopo lu;
  ASSERT_EQ(lu.LoadFromXrecord(chaine), 1);
  EXPECT_EQ(lu.current, 0);
}

TEST(ProjetsTopo, ADamagedChainLeavesTheSetAsItWas) {
  projetsTopo source;
  creerTables(source, {"P", "Q"});
  remplir(*source.tables[1], {{"1", 1, 2, 3, 4}, {"2", 5, 6, 7, 8}});
  CResbuf entiere;
  ASSERT_EQ(source.SaveToXrecord(entiere), 1);
  // P is empty and Q holds two points. The chain is the current position and table count, P's name
  // and count, then Q's name and count and seven nodes per point: 20 in all. So node 1 is the
  // table count, node 5 is Q's point count, and nodes 9 and 10 are the first point's X and Y.
  const int noeuds = entiere.count();  // 2 + (2) + (2 + 2 × 7)

  // Each case keeps the first nodes of the whole chain, changing one of them, or adds nodes.
  struct Cas { const char* quoi; int garder; int noeud; int entier; double reel; int ajoutes; };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Cas cas[] = {
      {"second table cut in its last point", noeuds - 1, -1, 0, 0, 0},
      {"second table without its count", 5, -1, 0, 0, 0},
      {"only the current position", 1, -1, 0, 0, 0},
      {"a negative table count", noeuds, 1, -1, 0, 0},
      {"a point count lower than the points stored", noeuds, 5, 1, 0, 0},
      {"nodes left over after the last table", noeuds, -1, 0, 0, 2},
      {"an infinite X", noeuds, 9, 0, std::numeric_limits<double>::infinity(), 0},
      {"a Y that is not a number", noeuds, 10, 0, nan, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CResbuf coupee;
    for (int k = 0; k < c.garder + c.ajoutes; ++k) {
      // Taking k % noeuds makes the nodes added past the end repeat the chain's first ones.
      const resbuf* n = entiere.getAt(k % noeuds);
      // Each node gets its own copy of any string or binary buffer rather than sharing the whole
      // chain's; other types copy their value.
      resbuf* copie = acutNewRb(n->restype);
      if (n->restype == 300) copie->resval.rstring = strdup(n->resval.rstring);
      else if (n->restype == 310) {
        copie->resval.rbinary.clen = n->resval.rbinary.clen;
        copie->resval.rbinary.buf = static_cast<char*>(malloc(n->resval.rbinary.clen));
        std::memcpy(copie->resval.rbinary.buf, n->resval.rbinary.buf, n->resval.rbinary.clen);
      } else {
        copie->resval = n->resval;
      }
      // A change applies only when the node at that position has the matching type, so a noeud of
      // -1 changes nothing.
      if (k == c.noeud && n->restype == 90) copie->resval.rlong = c.entier;
      if (k == c.noeud && n->restype == 40) copie->resval.rreal = c.reel;
      coupee.append(copie);
    }
    projetsTopo lu;
    creerTables(lu, {"A"});
    lu.current = 0;
    // Every damaged chain is refused with 0, and the set stays as it was: one table A, current 0.
    EXPECT_EQ(lu.LoadFromXrecord(coupee), 0);
    EXPECT_EQ(nomsTables(lu), (std::vector<std::string>{"A"}));
    EXPECT_EQ(lu.current, 0);
  }

  // An empty chain also returns 0, but unlike a damaged one it resets the set to that of a new
  // drawing, dropping A and B.
  CResbuf vide;
  projetsTopo lu;
  creerTables(lu, {"A", "B"});
  EXPECT_EQ(lu.LoadFromXrecord(vide), 0);  // nothing stored: the set of a new drawing
  EXPECT_EQ(nomsTables(lu), (std::vector<std::string>{"LEVE"}));
}

TEST(ProjetsTopo, ANameChunkWithoutTerminatorStillGivesANineCharacterName) {
  CResbuf chaine;
  const char octets[10] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'};
  // Writes ten name bytes with no zero among them, then the code, X, Y, Z and a null block id, in
  // the order the point reads them back.
  chaine.addBinary(octets, 10);
  chaine.addInt(3);
  chaine.addDouble(1);
  chaine.addDouble(2);
  chaine.addDouble(3);
  addObjectId(chaine, AcDbObjectId());
  // Moves the read position back to the first node before the point reads the chain.
  chaine.rewind();
  pointDuDessin p;
  ASSERT_EQ(p.readFromXRecord(chaine), 1);
  // The name is cut at nine characters even though the chunk has no terminator.
  EXPECT_STREQ(p.getNomPoint(), "ABCDEFGHI");
  EXPECT_TRUE(p.getId().isNull());
}

// The module's code library for one test, read in an installation folder of its own (the two
// default codes), and forgotten after it.
struct Bibliotheque {
  // Installs its codes as the module's bibliothequeCodes and clears that pointer on destruction.
  // Copying is deleted because a copy's destructor would clear the pointer while the original
  // still holds the library.
  Bibliotheque() { bibliothequeCodes = &codes; }
  ~Bibliotheque() { bibliothequeCodes = nullptr; }
  Bibliotheque(const Bibliotheque&) = delete;
  Bibliotheque& operator=(const Bibliotheque&) = delete;
  // Declared before codes, so the installation folder exists before the library is built from it.
  DossierInstallation dossier;
  tableCodification codes{nullptr};
};

// The set of the drawing as the plug-in holding it hands it over, with the drawing's record.
class StockageTopo : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    // Drops the output so far, so that each test sees only its own messages.
    host.takeOutput();
  }
  // Detaches the set, so the module is no longer given the fixture's set once that set is
  // destroyed.
  void TearDown() override { setSrcInfosTopo(nullptr, nullptr, 0, 0); }
  zr::test::HostSession host;
  projetsTopo set;
};

TEST_F(StockageTopo, ADrawingWithoutRecordGivesTheNewSetAndSavesAnEmptyRecordWithoutSaveFlag) {
  creerTables(set, {"A", "B"});
  // There is no record and the last argument is 1, so the set is reset to LEVE alone, dropping A
  // and B, and a reading message is printed. Nothing is written to the drawing yet.
  setSrcInfosTopo(host.database(), &set, 0, 1);
  EXPECT_EQ(tablesPoints, &set);
  EXPECT_EQ(nomsTables(set), (std::vector<std::string>{"LEVE"}));
  EXPECT_NE(host.takeOutput().find("Lecture des données Topo"), std::string::npos);
  EXPECT_EQ(recordDuDessin(), "absent");
  // With the third argument 0, the save writes a record that has no nodes, which shows as ""
  // rather than "absent".
  sauverTablesPoints();
  EXPECT_EQ(recordDuDessin(), "");
}

TEST_F(StockageTopo, SavedTablesLoadBackAndAPurgeEmptiesThem) {
  // The last argument 0 leaves the set as constructed, with LEVE only, before NORD is added.
  setSrcInfosTopo(host.database(), &set, 1, 0);
  set.creerTablePoints("NORD");
  remplir(*set.tables[1], {{"12", 10, 20, 30, 2}});
  set.current = 1;
  sauverTablesPoints();
  CResbuf attendue;
  // The stored record is exactly the set's own chain.
  set.SaveToXrecord(attendue);
  EXPECT_EQ(recordDuDessin(), texte(attendue.getHead()));

  projetsTopo relu;
  // Arguments 1, 1 load the record into another set: both tables come back, with NORD current.
  setSrcInfosTopo(host.database(), &relu, 1, 1);
  EXPECT_EQ(nomsTables(relu), (std::vector<std::string>{"LEVE", "NORD"}));
  ASSERT_EQ(relu.currTable()->nbPoint(), 1);
  EXPECT_EQ(relu.currTable()->points[0].getAs3dPnt(), AcGePoint3d(10, 20, 30));

  // The purge empties the record instead of removing it. Loading that empty record then gives the
  // set of a new drawing.
  purgeInfosTopo();
  EXPECT_EQ(recordDuDessin(), "");
  setSrcInfosTopo(host.database(), &relu, 1, 1);
  EXPECT_EQ(nomsTables(relu), (std::vector<std::string>{"LEVE"}));
}

TEST_F(StockageTopo, AnUnreadableRecordIsKeptAsideAtTheSaveAndTheTablesAreSaved) {
  CResbuf abimee;
  // The damaged record has current 0 and one table, NORD, announcing five points with none stored,
  // so the load refuses it.
  abimee.addInt(0);
  abimee.addInt(1);
  abimee.addString("NORD");
  abimee.addInt(5);  // five points announced, none present
  ASSERT_EQ(saveXrecordInExtDict(calqueZero(), "ZUREREV4_SPOT_DATA", abimee.getHead()), Acad::eOk);
  // A name taken by an earlier record kept aside: the next free one is used.
  ASSERT_EQ(saveXrecordInExtDict(calqueZero(), "ZUREREV4_SPOT_DATA_ILLISIBLE", nullptr), Acad::eOk);
  // Kept to check that the copy set aside at the save is the damaged record unchanged.
  const std::string avant = recordDuDessin();

  creerTables(set, {"EN MEMOIRE"});
  set.current = 0;
  // The record fails to load, so the set keeps its own table. The message names the free key
  // ending in _2, since the _ILLISIBLE key is taken.
  setSrcInfosTopo(host.database(), &set, 1, 1);
  EXPECT_NE(host.takeOutput().find("illisibles : elles ne sont pas chargées ; à l'enregistrement elles seront gardées "
                                   "à part sous « ZUREREV4_SPOT_DATA_ILLISIBLE_2 »"),
            std::string::npos);
  EXPECT_EQ(nomsTables(set), (std::vector<std::string>{"EN MEMOIRE"}));

  // The save copies the damaged record under the _2 key, then writes the set's chain under the
  // main key.
  sauverTablesPoints();
  EXPECT_NE(host.takeOutput().find("gardées à part sous « ZUREREV4_SPOT_DATA_ILLISIBLE_2 »"), std::string::npos);
  resbuf* aPart = loadXrecordFromExtDict(calqueZero(), "ZUREREV4_SPOT_DATA_ILLISIBLE_2");
  EXPECT_EQ(texte(aPart), avant);
  acutRelRb(aPart);
  CResbuf attendue;
  set.SaveToXrecord(attendue);
  EXPECT_EQ(recordDuDessin(), texte(attendue.getHead()));
  // Once aside, later saves replace the record as usual.
  sauverTablesPoints();
  EXPECT_EQ(host.takeOutput().find("illisibles"), std::string::npos);
}

// The codes the points use go with the drawing, beside the tables' record, which stays as it was;
// reopened with a library that lacks one, the drawing's definition joins it, while a code the
// library holds keeps the library's.
TEST_F(StockageTopo, TheCodesOfThePointsGoWithTheDrawing) {
  Bibliotheque bibliotheque;  // codes 1 "Point topo" and 100 "Station"
  tableCodification& codes = bibliotheque.codes;
  definitionCode sept;
  sept.code = 7;
  sept.libelle = "Code 7";  // as placing a point of a code the library lacks makes it
  sept.precisionAltitudes = 3;
  sept.nomsCalques[kCalqueObservations] = "OBS 7";
  sept.couleursCalques[kCalqueObservations] = 3;
  codes.codes.Add(sept);
  definitionCode inutile;
  inutile.code = 42;
  codes.codes.Add(inutile);
  // The set is not loaded (last argument 0) and gains NORD. Its points use codes 7 and 1 in LEVE,
  // and 100 and 7 in NORD.
  setSrcInfosTopo(host.database(), &set, 1, 0);
  set.creerTablePoints("NORD");
  remplir(*set.tables[0], {{"1", 0, 0, 1, 7}, {"2", 1, 0, 1, 1}});
  remplir(*set.tables[1], {{"S1", 5, 5, 2, 100}, {"3", 2, 0, 1, 7}});
  sauverTablesPoints();
  CResbuf tables;
  set.SaveToXrecord(tables);
  // The tables' record is unchanged by the codes, which go under a key of their own.
  EXPECT_EQ(recordDuDessin(), texte(tables.getHead()));
  // 1, 7 and 100 in code order, 42 being used by no point.
  const std::string record = recordDuDessin(RIZIZIDI_CLE_CODES_TOPO);
  // The codes record opens with the layout 1 and the count 3, then code 1 with its label. This is
  // the same order the writer in the next test uses.
  EXPECT_EQ(record.rfind("90:1;90:3;90:1;300:Point topo;", 0), 0u) << record;
  EXPECT_NE(record.find(";90:7;300:Code 7;"), std::string::npos) << record;
  EXPECT_NE(record.find(";90:100;300:Station;"), std::string::npos) << record;
  EXPECT_EQ(record.find(";90:42;"), std::string::npos) << record;

  // Another session: its library lacks 7 and labels 1 otherwise.
  codes.codes.RemoveAt(codes.indexDuCode(7));
  // The same library object, still installed as bibliothequeCodes, now lacks 7 and labels 1 as
  // Borne.
  codes.codes[codes.indexDuCode(1)].libelle = "Borne";
  host.takeOutput();
  projetsTopo relu;
  setSrcInfosTopo(host.database(), &relu, 1, 1);
  EXPECT_NE(host.takeOutput().find("\nCodes des points du dessin absents de la bibliothèque, repris du dessin : 7 (Code 7)."),
            std::string::npos);
  // Code 7 rejoins the library with the drawing's label, altitude precision, and observation layer
  // name and colour.
  ASSERT_GE(codes.indexDuCode(7), 0);
  const definitionCode& repris = codes.codes[codes.indexDuCode(7)];
  EXPECT_EQ(std::string(repris.libelle), "Code 7");
  EXPECT_EQ(repris.precisionAltitudes, 3);
  EXPECT_EQ(std::string(repris.nomsCalques[kCalqueObservations]), "OBS 7");
  EXPECT_EQ(repris.couleursCalques[kCalqueObservations], 3);
  // A code the library already has keeps the library's label, Borne, not the drawing's "Point
  // topo".
  EXPECT_EQ(std::string(codes.codes[codes.indexDuCode(1)].libelle), "Borne");
  EXPECT_EQ(nomsTables(relu), (std::vector<std::string>{"LEVE", "NORD"}));

  // Reopened once more, nothing is missing: nothing is said.
  setSrcInfosTopo(host.database(), &relu, 1, 1);
  EXPECT_EQ(host.takeOutput().find("Codes des points"), std::string::npos);
  // The purge empties the codes record as well.
  purgeInfosTopo();
  EXPECT_EQ(recordDuDessin(RIZIZIDI_CLE_CODES_TOPO), "");
}

// A codes record that cannot be read changes neither the library nor the tables: it is said, kept
// aside at the save, and the session's codes are saved.
TEST_F(StockageTopo, AnUnreadableCodesRecordIsKeptAside) {
  Bibliotheque bibliotheque;
  tableCodification& codes = bibliotheque.codes;
  codes.codes.RemoveAll();
  // One code well written, then each row's damage.
  const auto ecrire = [](CResbuf& c, int disposition, int nombre, int code, double echelle, int decimales, int couleur) {
    c.addInt(disposition);
    c.addInt(nombre);
    c.addInt(code);
    c.addString("Borne");
    c.addString("biblio\\spotblk1.dwg");
    c.addDouble(echelle);
    c.addInt(decimales);
    for (int k = 0; k < kNombreCalquesCode; ++k) {
      c.addString("0");
      c.addInt(couleur);
    }
  };
  // Only "whole" reads, giving one code. Each other row changes one value and is refused, for
  // example code 0 or 10000, a scale of 0, 9 decimals or colour 257, while 5, 1.0, 2 and 7 pass.
  const struct {
    const char* quoi;
    int disposition, nombre, code;
    double echelle;
    int decimales, couleur;
    bool enTrop;
  } cas[] = {
      {"whole", 1, 1, 5, 1.0, 2, 7, false},
      {"another layout", 2, 1, 5, 1.0, 2, 7, false},
      {"a negative count", 1, -1, 5, 1.0, 2, 7, false},
      {"more codes announced than stored", 1, 2, 5, 1.0, 2, 7, false},
      {"nodes left over", 1, 1, 5, 1.0, 2, 7, true},
      {"code 0", 1, 1, 0, 1.0, 2, 7, false},
      {"code 10000", 1, 1, 10000, 1.0, 2, 7, false},
      {"a scale of 0", 1, 1, 5, 0.0, 2, 7, false},
      {"9 decimals", 1, 1, 5, 1.0, 9, 7, false},
      {"colour 257", 1, 1, 5, 1.0, 2, 257, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    CResbuf chaine;
    ecrire(chaine, c.disposition, c.nombre, c.code, c.echelle, c.decimales, c.couleur);
    // Adds an extra node after the last code.
    if (c.enTrop) chaine.addInt(5);
    std::vector<definitionCode> lus;
    const bool entier = std::string(c.quoi) == "whole";
    EXPECT_EQ(lireCodesDessin(chaine, lus), entier ? 1 : 0);
    EXPECT_EQ(lus.size(), entier ? 1u : 0u);
  }

  CResbuf abimee;
  // Announces two codes but stores one, so the record cannot be read; the copy set aside at the
  // save must match it unchanged.
  ecrire(abimee, 1, 2, 5, 1.0, 2, 7);
  ASSERT_EQ(saveXrecordInExtDict(calqueZero(), RIZIZIDI_CLE_CODES_TOPO, abimee.getHead()), Acad::eOk);
  const std::string avant = recordDuDessin(RIZIZIDI_CLE_CODES_TOPO);
  // The current table's point uses code 5, which only the damaged record defines.
  remplir(*set.currTable(), {{"1", 0, 0, 1, 5}});
  setSrcInfosTopo(host.database(), &set, 1, 1);
  EXPECT_NE(host.takeOutput().find("\nCodes des points du dessin illisibles : ils ne sont pas repris ; à l'enregistrement "
                                   "ils seront gardés à part sous « ZUREREV4_SPOT_CODES_ILLISIBLE »"),
            std::string::npos);
  // The library stays empty: nothing from the damaged record joins it.
  EXPECT_EQ(codes.codes.GetSize(), 0);
  sauverTablesPoints();
  EXPECT_NE(host.takeOutput().find("Codes des points illisibles gardés à part sous « ZUREREV4_SPOT_CODES_ILLISIBLE »"),
            std::string::npos);
  EXPECT_EQ(recordDuDessin("ZUREREV4_SPOT_CODES_ILLISIBLE"), avant);
  EXPECT_EQ(recordDuDessin(RIZIZIDI_CLE_CODES_TOPO), "90:1;90:0;");  // the library has no code 5 to keep
}

TEST_F(StockageTopo, WithoutASetNothingIsSavedAndTheCommandsSaySo) {
  // No set has been given to the module, so saving writes no record, and tableEnCours returns null
  // and prints a message.
  EXPECT_EQ(tablesPoints, nullptr);
  sauverTablesPoints();
  EXPECT_EQ(recordDuDessin(), "absent");
  EXPECT_EQ(tableEnCours(), nullptr);
  EXPECT_NE(host.takeOutput().find("Pas de tables de points"), std::string::npos);

  set.removeAll();
  // A set with no tables is given without reloading (last argument 0), so it has no current table
  // and tableEnCours says so.
  setSrcInfosTopo(host.database(), &set, 1, 0);
  EXPECT_EQ(tableEnCours(), nullptr);
  EXPECT_NE(host.takeOutput().find("Pas de table de points courante"), std::string::npos);
}

}  // namespace
