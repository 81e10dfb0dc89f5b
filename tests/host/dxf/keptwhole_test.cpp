// Drawings whose entities and objects another writer or a damage left in an odd shape: groups in
// another subclass part than their class's, texts of no height or with a null byte, records
// whose points lack a coordinate, a handle that an entity and a layout share, a file cut inside
// a layout. What they hold is read as other readers read it, or kept as read and said, and
// written once: the save passes ezdxf's plain reader and audit, and a second save gives the
// bytes of the first.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"

namespace zr::dxf::keptwhole {
namespace {

using test::ScratchDir;
using test::expectEzdxfReads;
using test::ezdxfSays;
using test::readText;
using test::saveTwice;
using test::written;

const std::string kEntities = "  0\nSECTION\n  2\nENTITIES\n";
const std::string kTail = "  0\nENDSEC\n  0\nEOF\n";

std::string attdef(const std::string& handle, const std::string& tag, const std::string& height = " 40\n1\n") {
  return "  0\nATTDEF\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n" + height +
         "  1\n\n100\nAcDbAttributeDefinition\n  3\n" + tag + " ?\n  2\n" + tag + "\n 70\n0\n";
}

std::string attrib(const std::string& handle, const std::string& tag, const std::string& value,
                   const std::string& height = " 40\n1\n") {
  return "  0\nATTRIB\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n5\n 20\n5\n 30\n0\n" + height +
         "  1\n" + value + "\n100\nAcDbAttribute\n  2\n" + tag + "\n 70\n0\n";
}

// An R2000 drawing: a layer "boxes", a block FLAG of three attribute definitions (the first one's
// groups given by `firstAttdef` when not empty), then `entities`, and `objects` when given.
std::string drawing(const std::string& entities, const std::string& firstAttdef = "", const std::string& objects = "") {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
         "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nboxes\n 70\n0\n"
         " 62\n3\n  6\nContinuous\n  0\nENDTAB\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n50\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nFLAG\n"
         " 70\n2\n 10\n0\n 20\n0\n 30\n0\n  3\nFLAG\n  1\n\n" +
         (firstAttdef.empty() ? attdef("51", "A") : firstAttdef) + attdef("52", "B") + attdef("53", "C") +
         "  0\nENDBLK\n  5\n54\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n" + kEntities + entities +
         (objects.empty() ? kTail : "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n" + objects + kTail);
}

// The root dictionary naming the record DONNEES (handle 80), whose groups after its cloning flag
// are `data`.
std::string record(const std::string& data) {
  return "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n  3\nDONNEES\n350\n80\n"
         "  0\nXRECORD\n  5\n80\n330\nC\n100\nAcDbXrecord\n280\n1\n" +
         data;
}

// The drawing of kept.dxf (tables, blocks, entities, two layouts, objects of other programs).
std::string fixture() { return test::fileText(std::string(ZR_TEST_DATA) + "/dxf/kept.dxf"); }

// The tags of the group of `handle` in a saved text (its type first), up to its extended data.
std::vector<std::pair<int, std::string>> groupOf(const std::string& text, const std::string& handle) {
  std::vector<std::pair<int, std::string>> tags, group;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) tags.emplace_back(std::stoi(code), value);
  for (size_t i = 0; i < tags.size(); ++i) {
    if (tags[i].first != 0 || i + 1 >= tags.size() || tags[i + 1].first != 5 || tags[i + 1].second != handle) continue;
    group.push_back(tags[i]);
    for (size_t j = i + 1; j < tags.size() && tags[j].first != 0 && tags[j].first != 1001; ++j) group.push_back(tags[j]);
    break;
  }
  return group;
}

size_t countOf(const std::vector<std::pair<int, std::string>>& group, int code) {
  size_t n = 0;
  for (const auto& t : group) n += t.first == code;
  return n;
}

template <class T>
AcDbObjectPointer<T> byHandle(AcDbDatabase* db, uint64_t handle) {
  AcDbObjectId id;
  EXPECT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk) << handle;
  return AcDbObjectPointer<T>(id);
}

// A group that belongs to the entity is read wherever the writer put it in the entity, and saved
// once in its own part: the layer, colour, linetype and line weight after a line's marker, a
// text's string before the text's marker, a grid reference's block name before its marker, an
// attribute definition's height before its text's marker. Before, the entity kept the
// defaults (layer 0, an empty text, no block, height 0) and the stray group was written again
// beside them. Where the entity's own part gives another value, that one stays and the other is
// said. ezdxf reads the same values from the damaged file and from the save. The same for the
// layer after the marker of a hatch or a leader (before, layer 0 without a word), for a subclass
// marker misspelt (before, the class's defaults were written, then the values read again after
// the misspelt marker) and for a group of extended data among a text's groups (before, the text's
// height and string after it were written twice).
TEST(DxfKeptWhole, GroupsInAnotherSubclassPartAreTheEntitys) {
  const std::string line = "  0\nLINE\n  5\n40\n100\nAcDbEntity\n100\nAcDbLine\n  8\nboxes\n 62\n5\n  6\nDASHED\n370\n50\n"
                           " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
  const std::string text = "  0\nTEXT\n  5\n41\n100\nAcDbEntity\n  8\nboxes\n  1\nBONJOUR\n100\nAcDbText\n"
                           " 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n100\nAcDbText\n";
  const std::string grid = "  0\nINSERT\n  5\n60\n100\nAcDbEntity\n  8\n0\n  2\nFLAG\n100\nAcDbMInsertBlock\n 66\n1\n"
                           " 10\n5\n 20\n5\n 30\n0\n 70\n2\n 71\n2\n 44\n10\n 45\n10\n" +
                           attrib("61", "A", "a") + attrib("62", "B", "b") + attrib("63", "C", "c") +
                           "  0\nSEQEND\n  5\n64\n100\nAcDbEntity\n  8\n0\n";
  const std::string movedHeight =
      "  0\nATTDEF\n  5\n51\n100\nAcDbEntity\n  8\n0\n 40\n1.5\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n  1\n\n"
      "100\nAcDbAttributeDefinition\n  3\nA ?\n  2\nA\n 70\n0\n";
  const std::string twice = "  0\nLINE\n  5\n42\n100\nAcDbEntity\n  8\nboxes\n 62\n5\n100\nAcDbLine\n  8\nautre\n"
                            " 62\n5\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
  // Entities the database keeps as read: their own part holds none of the entity's codes.
  const std::string hatch = "  0\nHATCH\n  5\n43\n100\nAcDbEntity\n100\nAcDbHatch\n  8\nboxes\n 62\n5\n"
                            " 10\n0\n 20\n0\n 30\n0\n210\n0\n220\n0\n230\n1\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n"
                            " 92\n2\n 72\n0\n 73\n1\n 93\n3\n 10\n0\n 20\n0\n 10\n4\n 20\n0\n 10\n4\n 20\n3\n"
                            " 97\n0\n 75\n0\n 76\n1\n 98\n0\n";
  const std::string leader = "  0\nLEADER\n  5\n44\n100\nAcDbEntity\n100\nAcDbLeader\n  8\nboxes\n  3\nStandard\n"
                             " 71\n1\n 72\n0\n 73\n3\n 74\n1\n 75\n0\n 40\n1\n 41\n1\n 76\n2\n"
                             " 10\n0\n 20\n0\n 30\n0\n 10\n5\n 20\n5\n 30\n0\n";
  // Subclass markers misspelt, and a group of extended data before the extended data.
  const std::string misspeltEntity = "  0\nLINE\n  5\n45\n100\nAcDbEntitty\n  8\nboxes\n 62\n5\n100\nAcDbLine\n"
                                     " 10\n0\n 20\n0\n 30\n0\n 11\n5\n 21\n5\n 31\n0\n";
  const std::string misspeltCircle = "  0\nCIRCLE\n  5\n46\n100\nAcDbEntity\n  8\nboxes\n 62\n5\n100\nAcDbCirle\n"
                                     " 10\n0\n 20\n0\n 30\n0\n 40\n2\n";
  std::string misspeltRecord = fixture();
  misspeltRecord.replace(misspeltRecord.find("AcDbSymbolTableRecord", misspeltRecord.find("LTYPE\n  5\n14\n")), 21,
                         "AcDbSymbolTabelRecord");
  const std::string strayXData = "  0\nMTEXT\n  5\n47\n100\nAcDbEntity\n  8\nboxes\n 62\n5\n100\nAcDbMText\n"
                                 " 10\n0\n 20\n0\n 30\n0\n1006\nzz\n 40\n20\n  1\nbonjour\n";
  auto onBoxes = [](uint64_t handle) {
    return [handle](AcDbDatabase* db) {
      auto e = byHandle<AcDbEntity>(db, handle);
      ASSERT_EQ(e.openStatus(), Acad::eOk);
      EXPECT_STREQ(e->layer(), "boxes");
      EXPECT_EQ(e->colorIndex(), 5);
    };
  };
  auto lineOnBoxes = [onBoxes](uint64_t handle) {
    return [handle, onBoxes](AcDbDatabase* db) {
      onBoxes(handle)(db);
      if (handle != 0x40) return;
      auto l = byHandle<AcDbLine>(db, handle);
      ASSERT_EQ(l.openStatus(), Acad::eOk);
      EXPECT_STREQ(l->linetype(), "DASHED");
      EXPECT_EQ(l->lineWeight(), AcDb::kLnWt050);
    };
  };
  struct Case {
    const char* what;
    std::string file;
    const char* handle;
    std::vector<int> once;  // codes the saved entity holds once
    const char* said;       // "" when the reading says nothing of it
    std::function<void(AcDbDatabase*)> check;
    bool readAlike = true;  // ezdxf reads the file and the save alike
  } cases[] = {
      {"a line's properties after its marker", drawing(line), "40", {8, 62, 6, 370}, "", lineOnBoxes(0x40)},
      {"a text's string before its marker", drawing(text), "41", {8, 1}, "",
       [](AcDbDatabase* db) {
         auto t = byHandle<AcDbText>(db, 0x41);
         ASSERT_EQ(t.openStatus(), Acad::eOk);
         EXPECT_STREQ(t->textStringConst(), "BONJOUR");
         EXPECT_STREQ(t->layer(), "boxes");
       }},
      {"a grid reference's block name before its marker", drawing(grid), "60", {2}, "",
       [](AcDbDatabase* db) {
         auto ref = byHandle<AcDbMInsertBlock>(db, 0x60);
         ASSERT_EQ(ref.openStatus(), Acad::eOk);
         EXPECT_EQ(ref->attributeIds().size(), 3u);
         AcDbObjectPointer<AcDbBlockTableRecord> block(ref->blockTableRecord());
         ASSERT_EQ(block.openStatus(), Acad::eOk);
         EXPECT_STREQ(block->name(), "FLAG");
       }},
      {"an attribute definition's height before its text's marker", drawing("", movedHeight), "51", {40}, "",
       [](AcDbDatabase* db) {
         auto def = byHandle<AcDbAttributeDefinition>(db, 0x51);
         ASSERT_EQ(def.openStatus(), Acad::eOk);
         EXPECT_EQ(def->height(), 1.5);
       }},
      {"a layer and a colour given twice", drawing(twice), "42", {8, 62},
       "LINE (handle 42) : code de groupe 8 donné deux fois, une fois hors de sa partie : « boxes » gardé, "
       "« autre » laissé de côté",
       lineOnBoxes(0x42), /*readAlike=*/false},
      {"a hatch's properties after its marker", drawing(hatch), "43", {8, 62}, "", onBoxes(0x43)},
      {"a leader's properties after its marker", drawing(leader), "44", {8}, "",
       [](AcDbDatabase* db) {
         auto e = byHandle<AcDbEntity>(db, 0x44);
         ASSERT_EQ(e.openStatus(), Acad::eOk);
         EXPECT_STREQ(e->layer(), "boxes");
       }},
      {"the entity's marker misspelt", drawing(misspeltEntity), "45", {8, 62, 10, 11},
       "LINE (handle 45) : marqueur de sous-classe « AcDbEntitty » lu comme « AcDbEntity »",
       [](AcDbDatabase* db) {
         auto l = byHandle<AcDbLine>(db, 0x45);
         ASSERT_EQ(l.openStatus(), Acad::eOk);
         EXPECT_STREQ(l->layer(), "boxes");
         EXPECT_EQ(l->endPoint(), AcGePoint3d(5, 5, 0));
       }},
      {"the circle's marker misspelt", drawing(misspeltCircle), "46", {8, 10, 40},
       "CIRCLE (handle 46) : marqueur de sous-classe « AcDbCirle » lu comme « AcDbCircle »",
       [](AcDbDatabase* db) {
         auto c = byHandle<AcDbCircle>(db, 0x46);
         ASSERT_EQ(c.openStatus(), Acad::eOk);
         EXPECT_EQ(c->radius(), 2.0);
       }},
      {"a linetype's marker misspelt", misspeltRecord, "14", {2, 3, 73},
       "LTYPE (handle 14) : marqueur de sous-classe « AcDbSymbolTabelRecord » lu comme « AcDbSymbolTableRecord »",
       [](AcDbDatabase* db) {
         auto t = byHandle<AcDbLinetypeTableRecord>(db, 0x14);
         ASSERT_EQ(t.openStatus(), Acad::eOk);
         EXPECT_STREQ(t->name(), "TEXTE");
       }},
      {"a group of extended data among a text's groups", drawing(strayXData), "47", {40, 1, 1006},
       "MTEXT (handle 47) : groupe 1006 hors des données étendues, gardé à sa place",
       [](AcDbDatabase* db) {
         auto t = byHandle<AcDbMText>(db, 0x47);
         ASSERT_EQ(t.openStatus(), Acad::eOk);
         EXPECT_EQ(t->textHeight(), 20.0);
         EXPECT_STREQ(t->contents(), "bonjour");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    auto db = readText(c.file, message);
    if (*c.said == '\0') {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
    EXPECT_EQ(message.find("62 donné deux fois"), std::string::npos) << "the same value twice says nothing";
    c.check(db.get());
    const test::Saves saves = saveTwice(c.file);
    const auto group = groupOf(saves.first, c.handle);
    ASSERT_FALSE(group.empty());
    for (int code : c.once) EXPECT_EQ(countOf(group, code), 1u) << "code " << code;
    EXPECT_EQ(saves.second, saves.first);
    ScratchDir dir;
    expectEzdxfReads(dir, saves.first);
    // ezdxf takes the last of two values of a line's group: the conflict is the reader's to say.
    if (c.readAlike) {
      EXPECT_EQ(test::keepDifferences(dir, c.file, saves.first), "");
    }
  }
}

// Texts of no height, or without one, and block references naming no block are kept as read,
// as the reading says, and written as read; the next reading says the same, and the next save
// gives the same bytes. An attribute stays among its reference's attributes: before, the
// reading said it was kept and the save had it no more; one without a height was saved with
// 40 0 and lost at the next save. Before, a multiline text of no height was saved with 2.5
// without a word, a text without a height with 40 0 (its extents then 0), and a reference
// without a block name was kept silently, then named only at the next reading.
TEST(DxfKeptWhole, TextsOfNoHeightAndReferencesOfNoBlockAreKeptAsRead) {
  const std::string reference = "  0\nINSERT\n  5\n60\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n"
                                "  2\nFLAG\n 10\n5\n 20\n5\n 30\n0\n";
  const std::string seqend = "  0\nSEQEND\n  5\n64\n100\nAcDbEntity\n  8\n0\n";
  // Its own part holds groups of other meanings in some files: a height there is not taken.
  const std::string heightInItsPart =
      "  0\nATTDEF\n  5\n51\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n  1\n\n"
      "100\nAcDbAttributeDefinition\n 40\n1.5\n  3\nA ?\n  2\nA\n 70\n0\n";
  struct Case {
    const char* what;
    std::string entities;
    const char* handle;
    const char* said;
    const char* height;  // the height the save gives, as read; null: none
    std::string firstAttdef = "";
  } cases[] = {
      {"an attribute of height 0", reference + attrib("61", "A", "a", " 40\n0\n") + seqend, "61",
       "hauteur de texte 0.000000 non positive : objet « ATTRIB » conservé tel qu'il a été lu", "0"},
      {"an attribute of a negative height", reference + attrib("61", "A", "a", " 40\n-1.5\n") + seqend, "61",
       "hauteur de texte -1.500000 non positive : objet « ATTRIB » conservé tel qu'il a été lu", "-1.5"},
      {"an attribute without a height", reference + attrib("61", "A", "a", "") + seqend, "61",
       "hauteur de texte (code de groupe 40) absente : objet « ATTRIB » conservé tel qu'il a été lu", nullptr},
      {"a multiline text of height 0",
       "  0\nMTEXT\n  5\n70\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n0\n  1\nnote\n", "70",
       "hauteur de texte 0.000000 non positive : objet « MTEXT » conservé tel qu'il a été lu", "0"},
      {"a multiline text of a negative height",
       "  0\nMTEXT\n  5\n70\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n-2\n  1\nnote\n", "70",
       "hauteur de texte -2.000000 non positive : objet « MTEXT » conservé tel qu'il a été lu", "-2"},
      {"a text without a height",
       "  0\nTEXT\n  5\n71\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n  1\nnote\n100\nAcDbText\n",
       "71", "hauteur de texte (code de groupe 40) absente : objet « TEXT » conservé tel qu'il a été lu", nullptr},
      {"an attribute definition whose height is in its own part", "", "51",
       "hauteur de texte (code de groupe 40) absente : objet « ATTDEF » conservé tel qu'il a été lu", "1.5",
       heightInItsPart},
      {"a reference without a block name",
       "  0\nINSERT\n  5\n72\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 10\n1\n 20\n1\n 30\n0\n", "72",
       "nom de bloc (code de groupe 2) absent : objet « INSERT » conservé tel qu'il a été lu", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = drawing(c.entities, c.firstAttdef);
    const test::Saves saves = saveTwice(file);
    EXPECT_NE(saves.message.find(c.said), std::string::npos) << saves.message;
    std::string again;
    auto db = readText(saves.first, again);
    EXPECT_NE(again.find(c.said), std::string::npos) << "the save read says the same: " << again;
    EXPECT_EQ(saves.second, saves.first);
    const auto group = groupOf(saves.first, c.handle);
    ASSERT_FALSE(group.empty()) << saves.first;
    if (c.height == nullptr) {
      EXPECT_EQ(countOf(group, 40), 0u);
    } else {
      ASSERT_EQ(countOf(group, 40), 1u);
      for (const auto& t : group) {
        if (t.first == 40) {
          EXPECT_EQ(std::stod(t.second), std::stod(c.height));
        }
      }
    }
    auto ent = byHandle<AcDbEntity>(db.get(), std::stoull(c.handle, nullptr, 16));
    ASSERT_EQ(ent.openStatus(), Acad::eOk);
    EXPECT_NE(ZrKeptEntity::cast(ent.object()), nullptr);
    ScratchDir dir;
    expectEzdxfReads(dir, saves.first);
    if (std::string(c.handle) == "61") {
      // The reference lists it, and ezdxf finds it after the reference with its text.
      auto ref = byHandle<AcDbBlockReference>(db.get(), 0x60);
      ASSERT_EQ(ref.openStatus(), Acad::eOk);
      EXPECT_EQ(ref->attributeIds().size(), 1u);
      EXPECT_EQ(ezdxfSays(dir, saves.first, "print([a.dxf.text for a in doc.entitydb['60'].attribs])"), "['a']\n");
    }
  }
}

// A null byte inside a text value is read as "^@", the caret form of that character, and the
// text goes on past it; the reading says so with the entity's handle. Before, the text was cut
// there without a word ("avant\0apres" saved as "avant"); so was it at the escape "\U+0000" of a
// file of a code page.
TEST(DxfKeptWhole, ANullByteInATextKeepsTheTextWhole) {
  const std::string nul("\0", 1);
  const std::string text = "  0\nTEXT\n  5\n41\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n"
                           " 40\n2.5\n  1\navant" + nul + "apres\n100\nAcDbText\n";
  const std::string mtext = "  0\nMTEXT\n  5\n70\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n"
                            " 40\n2.5\n  1\nun" + nul + "deux" + nul + "trois\n";
  const std::string escaped = "  0\nTEXT\n  5\n43\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n"
                              " 40\n2.5\n  1\navant\\U+0000apres\n100\nAcDbText\n";
  const struct {
    const char* what;
    std::string file;
    const char* handle;
    const char* said;
    const char* kept;  // the text as the database and the save hold it
  } cases[] = {
      {"a text", drawing(text), "41", "1 caractère(s) nul(s) dans les textes de « TEXT » (handle 41)", "avant^@apres"},
      {"a multiline text", drawing(mtext), "70", "2 caractère(s) nul(s) dans les textes de « MTEXT » (handle 70)",
       "un^@deux^@trois"},
      {"a record's string", drawing("", "", record("  1\ncle" + nul + "valeur\n")), "80",
       "1 caractère(s) nul(s) dans les textes de « XRECORD » (handle 80)", "cle^@valeur"},
      // The escape of that character in a file of a code page is the same character.
      {"an escape of the null character", drawing(escaped), "43",
       "1 caractère(s) nul(s) dans les textes de « TEXT » (handle 43)", "avant^@apres"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Saves saves = saveTwice(c.file);
    EXPECT_NE(saves.message.find(std::string(c.said) + " : textes gardés entiers, chaque caractère nul écrit ^@"),
              std::string::npos)
        << saves.message;
    const auto group = groupOf(saves.first, c.handle);
    bool found = false;
    for (const auto& t : group) found = found || (t.first == 1 && t.second == c.kept);
    EXPECT_TRUE(found) << saves.first;
    EXPECT_EQ(saves.first.find(nul), std::string::npos);
    EXPECT_EQ(saves.second, saves.first);
    ScratchDir dir;
    expectEzdxfReads(dir, saves.first);
  }
  std::string message;
  auto db = readText(drawing(text), message);
  auto t = byHandle<AcDbText>(db.get(), 0x41);
  ASSERT_EQ(t.openStatus(), Acad::eOk);
  EXPECT_STREQ(t->textStringConst(), "avant^@apres");
}

// A record's data is another application's: its groups are kept in their order, whatever their
// pairing (a normal without its z, a y alone), whether the record is read whole or a batch at a
// time. An x without its y, which no reader takes (ezdxf: "Missing required y coordinate"), is
// written with the y of 0 the host's getters give it, and the reading says so; so is a point of
// extended data. Before, the lone x was saved as read and ezdxf could not open the save.
TEST(DxfKeptWhole, RecordDataKeepsItsOrderAndEveryPointItsY) {
  const std::string data = " 10\n1.5\n 40\n2.0\n210\n0.0\n220\n1.0\n 90\n7\n 11\n3.0\n 21\n4.0\n 31\n5.0\n 20\n9.0\n"
                           " 10\n7.5\n 20\n8.5\n 12\n6.0\n";
  const std::vector<int> codes = {10, 20, 40, 210, 220, 90, 11, 21, 31, 20, 10, 20, 12, 22};
  const std::vector<double> values = {1.5, 0, 2, 0, 1, 7, 3, 4, 5, 9, 7.5, 8.5, 6, 0};
  const std::string file = drawing("", "", record(data));
  for (size_t batch : {size_t(1) << 16, size_t(3)}) {
    SCOPED_TRACE(batch);
    setRecordBatchTags(batch);
    const test::Saves saves = saveTwice(file);
    setRecordBatchTags(size_t(1) << 16);
    EXPECT_NE(saves.message.find("XRECORD (handle 80) : 2 point(s) sans y (code de groupe 10, 12) : "
                                 "enregistré(s) avec y = 0"),
              std::string::npos)
        << saves.message;
    EXPECT_EQ(saves.second, saves.first);
    auto group = groupOf(saves.first, "80");
    while (!group.empty() && group.front().first != 280) group.erase(group.begin());
    ASSERT_EQ(group.size(), codes.size() + 1) << saves.first;
    for (size_t i = 0; i < codes.size(); ++i) {
      EXPECT_EQ(group[i + 1].first, codes[i]) << i;
      EXPECT_EQ(std::stod(group[i + 1].second), values[i]) << i;
    }
    ScratchDir dir;
    expectEzdxfReads(dir, saves.first);
  }
  // The host's getters and entity lists give the coordinates a point lacks as 0.
  std::string message;
  auto db = readText(file, message);
  auto rec = byHandle<AcDbXrecord>(db.get(), 0x80);
  ASSERT_EQ(rec.openStatus(), Acad::eOk);
  resbuf* chain = nullptr;
  ASSERT_EQ(rec->rbChain(&chain), Acad::eOk);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->restype, 10);
  EXPECT_EQ(chain->resval.rpoint[0], 1.5);
  EXPECT_EQ(chain->resval.rpoint[1], 0.0);
  EXPECT_EQ(chain->resval.rpoint[2], 0.0);
  acutRelRb(chain);
  // Groups of extended data codes in a record's data, with no application's name (a dimension
  // style's settings as one program writes them): the record's data, in its order, unsaid.
  // Before, the first save wrote them then the cloning flag, and the second the other way round.
  {
    const std::string settings = "1000\nDSTYLE\n1002\n{\n1070\n278\n 70\n44\n1002\n}\n";
    const test::Saves saves =
        saveTwice(drawing("", "", "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n  3\nDONNEES\n350\n80\n"
                                  "  0\nXRECORD\n  5\n80\n330\nC\n100\nAcDbXrecord\n" + settings));
    EXPECT_EQ(saves.message.find("XRECORD"), std::string::npos) << saves.message;
    EXPECT_NE(saves.first.find("AcDbXrecord\n280\n1\n" + settings), std::string::npos) << saves.first;
    EXPECT_EQ(saves.second, saves.first);
    ScratchDir dir;
    expectEzdxfReads(dir, saves.first);
  }
  // A point of extended data without its y: the line keeps it, completed.
  const std::string line = "  0\nLINE\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n"
                           " 11\n1\n 21\n1\n 31\n0\n1001\nACAD\n1010\n4.5\n1000\nfin\n";
  const test::Saves saves = saveTwice(drawing(line));
  EXPECT_NE(saves.message.find("LINE (handle 40) : 1 point(s) sans y (code de groupe 1010) : enregistré(s) avec y = 0"),
            std::string::npos)
      << saves.message;
  EXPECT_NE(saves.first.find("1001\nACAD\n1010\n4.5\n1020\n0\n1030\n0\n1000\nfin\n"), std::string::npos) << saves.first;
  EXPECT_EQ(saves.second, saves.first);
  ScratchDir dir;
  expectEzdxfReads(dir, saves.first);
}

// An entity holding the handle of a layout (read first, it keeps it; the layout gets another):
// the references that expect a layout (the layouts' dictionary, the paper space's block record)
// follow the layout to its new handle, and the save opens in ezdxf. Before, they named the line,
// and ezdxf could not open the save even in its recovering reading.
TEST(DxfKeptWhole, ReferencesToAHandleTwoObjectsHadFollowTheOneTheyExpect) {
  const std::string sound = fixture();
  std::string damaged = sound;
  const std::string line = "LINE\n  5\n40\n";
  ASSERT_NE(damaged.find(line), std::string::npos);
  damaged.replace(damaged.find(line), line.size(), "LINE\n  5\n1E\n");
  const test::Saves saves = saveTwice(damaged);
  EXPECT_NE(saves.message.find("handle 1E en double : l'objet « LAYOUT » reçoit un nouveau handle"), std::string::npos)
      << saves.message;
  EXPECT_NE(saves.message.find("2 référence(s) au handle 1E dirigée(s) vers l'objet « LAYOUT » qui l'avait aussi"),
            std::string::npos)
      << saves.message;
  EXPECT_EQ(saves.second, saves.first);
  ScratchDir dir;
  expectEzdxfReads(dir, saves.first);
  const std::string layouts =
      "for name in sorted(doc.layouts.names()):\n"
      "    l = doc.layouts.get(name)\n"
      "    print(name, l.dxf_layout.dxftype(), l.block_record.dxf.name, len(l))";
  EXPECT_EQ(ezdxfSays(dir, saves.first, layouts), ezdxfSays(dir, sound, layouts));
  EXPECT_EQ(ezdxfSays(dir, saves.first, "print(doc.entitydb['1E'].dxftype())"), "LINE\n");
}

// A save never names an object of another kind than the reference expects: a dictionary's entry
// naming an entity is left out of the file, a block record's layout naming no layout is written
// as none. Before, such references went to the file as they were, and ezdxf refused it.
TEST(DxfKeptWhole, ASaveNamesNoObjectOfTheWrongKind) {
  // A block record of the file naming a line as its layout.
  std::string damaged = fixture();
  const std::string link = "*Paper_Space\n 70\n0\n340\n1E\n";
  ASSERT_NE(damaged.find(link), std::string::npos);
  damaged.replace(damaged.find(link), link.size(), "*Paper_Space\n 70\n0\n340\n40\n");
  std::string message;
  auto db = readText(damaged, message);
  // A dictionary of the drawing given an entity.
  {
    AcDbDictionary* root = nullptr;
    ASSERT_EQ(acdbOpenObject(root, db->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0);
    ASSERT_EQ(root->setAt("CERCLE", circle, id), Acad::eOk);
    circle->close();
    root->close();
  }
  const std::string saved = written(db.get());
  EXPECT_EQ(saved.find("CERCLE"), std::string::npos);
  const auto record = groupOf(saved, "1B");
  ASSERT_FALSE(record.empty());
  for (const auto& t : record) {
    if (t.first == 340) {
      EXPECT_EQ(t.second, "0");
    }
  }
  ScratchDir dir;
  expectEzdxfReads(dir, saved);
}

// A file cut inside a layout: the layout, which lacks its name and its link to its block, is
// left out and said with its handle, the drawing read incomplete; the save opens in ezdxf.
// Before, the half layout was written as it stood, and ezdxf could not open the save. The model
// space's layout left out so is made again: other readers show a model space without one empty.
// A layout cut short of its own part or of its name, the file going on, is made whole: before,
// ezdxf could not open the save.
TEST(DxfKeptWhole, ALayoutCutShortIsLeftOutOrMadeWhole) {
  const std::string sound = fixture();
  const size_t model = sound.find("LAYOUT\n  5\n22\n");
  const size_t after = sound.find("  0\nWIDGETOBJECT", model);
  ASSERT_NE(model, std::string::npos);
  auto cutAt = [&](const char* handle) {
    return sound.substr(0, sound.find("100\nAcDbLayout\n", sound.find(std::string("LAYOUT\n  5\n") + handle + "\n")));
  };
  const std::string withoutOwnPart = sound.substr(0, sound.find("100\nAcDbLayout\n", model)) + sound.substr(after);
  std::string withoutName = sound;
  withoutName.erase(withoutName.find("  1\nModel\n", model), 10);
  const struct {
    const char* what;
    std::string text;
    const char* handle;
    bool leftOut;  // the layout is left out, the drawing read incomplete
    const char* said;
  } cases[] = {
      {"a file cut inside a paper layout", cutAt("1E"), "1E", true, "« LAYOUT » (handle 1E) coupé par la fin du fichier : ignoré"},
      {"a file cut inside the model layout", cutAt("22"), "22", true, "présentation « Model » de l'espace objet absente : refaite"},
      {"the model layout without its own part", withoutOwnPart, "22", false,
       "présentation « Model » (handle 22) sans sa partie AcDbLayout : refaite"},
      {"the model layout without its name", withoutName, "22", false,
       "présentation (handle 22) sans nom : nommée « Model »"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Saves saves = saveTwice(c.text);
    EXPECT_NE(saves.message.find(c.said), std::string::npos) << saves.message;
    const bool incomplete =
        saves.message.find("dessin incomplet : 0 entité(s) et 1 définition(s) non lue(s), fin de fichier inattendue "
                           "dans la section OBJECTS") != std::string::npos;
    EXPECT_EQ(incomplete, c.leftOut) << saves.message;
    const auto group = groupOf(saves.first, c.handle);
    EXPECT_EQ(group.empty(), c.leftOut);
    EXPECT_EQ(saves.second, saves.first);
    ScratchDir dir;
    expectEzdxfReads(dir, saves.first);
    EXPECT_EQ(ezdxfSays(dir, saves.first, "print(sorted(doc.layouts.names()), len(doc.modelspace()))"),
              "['Layout1', 'Model'] 6\n");
  }
}

}  // namespace
}  // namespace zr::dxf::keptwhole
