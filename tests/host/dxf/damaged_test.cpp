// Drawings whose structure a person or another program damaged: names of sections and tables in
// another case, with spaces around them or misspelt. What the reader can place it reads as
// meant; what it cannot is kept, counted and said, and the drawing is then not written over its
// file without the user's word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"

namespace zr::dxf {
namespace {

// A drawing of every kind of content (tables, blocks, entities, layouts, unknown objects).
std::string fixture() { return test::fileText(std::string(ZR_TEST_DATA) + "/dxf/kept.dxf"); }

// `text` with the line `from` (a whole line) replaced by `to`, the first time it stands after
// the line `after`.
std::string withLine(std::string text, const std::string& after, const std::string& from, const std::string& to) {
  const size_t start = text.find("\n" + after + "\n");
  EXPECT_NE(start, std::string::npos) << after;
  const size_t at = text.find("\n" + from + "\n", start + after.size() + 1);
  EXPECT_NE(at, std::string::npos) << from;
  if (start != std::string::npos && at != std::string::npos) text.replace(at + 1, from.size(), to);
  return text;
}

// The drawing read from `text` and written again; `message` receives what the reader said.
std::string readAndWritten(const std::string& text, std::string& message, std::string* leftOut = nullptr) {
  AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  EXPECT_EQ(readDxfText(text, &db, message), Acad::eOk) << message;
  if (leftOut != nullptr) *leftOut = db.zrLeftOut();
  std::string out, why;
  EXPECT_EQ(writeDxfText(&db, out, why), Acad::eOk) << why;
  return out;
}

// Names another reader takes for what they look like: the drawing is the one the sound file
// holds, written byte for byte the same, and the reader says what it read as what.
TEST(DxfDamaged, NamesInAnotherCaseOrWithSpacesAreReadAsMeant) {
  const std::string sound = fixture();
  std::string message;
  const std::string expected = readAndWritten(sound, message);
  const struct {
    const char* after;  // the line before the name
    const char* from;
    const char* to;
    const char* said;
  } cases[] = {
      {"TABLE", "BLOCK_RECORD", "block_record", "« block_record » lu comme BLOCK_RECORD"},
      {"TABLE", "LAYER", "layer", "« layer » lu comme LAYER"},
      {"TABLE", "STYLE", "Style ", "« Style  » lu comme STYLE"},
      {"TABLE", "LTYPE", "\tLTYPE", "lu comme LTYPE"},
      {"SECTION", "HEADER", "header", "« header » lu comme HEADER"},
      {"SECTION", "TABLES", " TABLES", "«  TABLES » lu comme TABLES"},
      {"SECTION", "BLOCKS", "BLOCKS ", "« BLOCKS  » lu comme BLOCKS"},
      {"SECTION", "ENTITIES", "entities", "« entities » lu comme ENTITIES"},
      {"SECTION", "OBJECTS", "objects", "« objects » lu comme OBJECTS"},
      {"SECTION", "CLASSES", "Classes", "« Classes » lu comme CLASSES"},
      // Records and structure entries of the same kinds.
      {"ENDTAB", "LAYER", "Layer", "« Layer » lu comme LAYER"},
      {"ENTITIES", "ENDSEC", "endsec", "« endsec » lu comme ENDSEC"},
      {"BLOCKS", "BLOCK", "block ", "« block  » lu comme BLOCK"},
      {"OBJECTS", "EOF", "EOF ", "« EOF  » lu comme EOF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const std::string damaged = withLine(sound, c.after, c.from, c.to);
    std::string leftOut;
    EXPECT_EQ(readAndWritten(damaged, message, &leftOut), expected);
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(leftOut, "");
  }
}

// A table whose name is misspelt is the table of its records' type: nothing is lost.
TEST(DxfDamaged, TableOfAnUnknownNameIsTheTableOfItsRecords) {
  const std::string sound = fixture();
  std::string message;
  const std::string expected = readAndWritten(sound, message);
  for (const auto& [from, to] : {std::pair{"BLOCK_RECORD", "BLOCK_RESORD"}, {"LAYER", "LAYRR"}, {"LTYPE", "LTYPES"}}) {
    SCOPED_TRACE(to);
    std::string leftOut;
    EXPECT_EQ(readAndWritten(withLine(sound, "TABLE", from, to), message, &leftOut), expected);
    EXPECT_NE(message.find(std::string("table « ") + to + " » lue comme table " + from), std::string::npos) << message;
    EXPECT_EQ(leftOut, "");
  }
}

// A section whose name is misspelt is the one its content tells, unless that one came already.
TEST(DxfDamaged, SectionOfAnUnknownNameIsWhatItHolds) {
  const std::string sound = fixture();
  std::string message;
  const std::string expected = readAndWritten(sound, message);
  for (const auto& [from, to] : {std::pair{"HEADER", "HEADR"}, {"CLASSES", "CLASSEZ"}, {"TABLES", "TABLEZ"},
                                 {"BLOCKS", "BLOCKZ"}, {"ENTITIES", "ENTITIEZ"}, {"OBJECTS", "OBJECTZ"}}) {
    SCOPED_TRACE(to);
    std::string leftOut;
    EXPECT_EQ(readAndWritten(withLine(sound, "SECTION", from, to), message, &leftOut), expected);
    EXPECT_NE(message.find(std::string("section « ") + to + " » lue comme section " + from +
                           ", d'après ce qu'elle contient"),
              std::string::npos)
        << message;
    EXPECT_EQ(leftOut, "");
  }
}

// A second section of entities under a misspelt name, before the end of the file.
std::string withSecondEntities(const std::string& text) {
  std::string out = text;
  out.replace(out.rfind("  0\nEOF"), 0,
              "  0\nSECTION\n  2\nENTITIEZ\n  0\nLINE\n  5\n3A\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
              " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDSEC\n");
  return out;
}

// What no reader can place is kept as read (written back the same), counted and said; the
// drawing knows what it lacks of its file.
TEST(DxfDamaged, WhatCannotBePlacedIsKeptCountedAndSaid) {
  const std::string sound = fixture();
  // A block with an entity, without a name and without a record.
  std::string nameless = sound;
  const std::string entities = "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  nameless.replace(nameless.find(entities), 0,
                   "  0\nBLOCK\n  8\n0\n  2\n\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
                   "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDBLK\n  8\n0\n");
  std::string notes = sound;
  notes.replace(notes.rfind("  0\nEOF"), 0, "  0\nSECTION\n  2\nNOTES\n  0\nNOTE\n  1\nx\n  0\nNOTE\n  1\ny\n  0\nENDSEC\n");
  const struct {
    const char* name;
    std::string text;
    const char* said;
    const char* leftOut;
    const char* kept;  // the name the saved drawing keeps the part under
  } cases[] = {
      {"a second section of entities, misspelt", withSecondEntities(sound),
       "section « ENTITIEZ » inconnue, conservée sans être lue : 1 entité(s) et 0 définition(s)",
       "1 entité(s) et 0 définition(s) non lue(s)", "ENTITIEZ"},
      {"a section of unknown name and content", notes,
       "section « NOTES » inconnue, conservée sans être lue : 0 entité(s) et 2 définition(s)",
       "0 entité(s) et 2 définition(s) non lue(s)", "NOTES"},
      {"table and records of an unknown name", withLine(withLine(sound, "TABLE", "STYLE", "STYLR"), "ENDTAB", "STYLE", "STYLR"),
       "table « STYLR » inconnue, conservée sans être lue : 0 entité(s) et 1 définition(s)",
       "0 entité(s) et 1 définition(s) non lue(s)", "STYLR"},
      {"block without name nor record", nameless,
       "bloc «  » sans nom ni enregistrement dans la table BLOCK_RECORD, ignoré",
       "1 entité(s) et 1 définition(s) non lue(s)", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message, leftOut;
    const std::string out = readAndWritten(c.text, message, &leftOut);
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(leftOut, c.leftOut);
    EXPECT_NE(message.find(std::string("dessin incomplet : ") + c.leftOut +
                           " ; il ne sera pas enregistré sur son fichier sans confirmation"),
              std::string::npos)
        << message;
    if (c.kept != nullptr) {
      EXPECT_NE(out.find(std::string("\n") + c.kept + "\n"), std::string::npos);
    }
  }
}

// Entities the reader leaves out (a number no double holds, a reach past the largest double,
// a vertex or attribute with no entity before it) count in what the drawing lacks of its file:
// it is said incomplete, as for an unknown section, and not saved over its file unasked.
TEST(DxfDamaged, EntitiesLeftOutWhileReadingMakeTheDrawingIncomplete) {
  const std::string entities = "  0\nSECTION\n  2\nENTITIES\n";
  auto first = [&](const std::string& entity) {
    std::string text = fixture();
    text.replace(text.find(entities) + entities.size(), 0, entity);
    return text;
  };
  const std::string line = "  0\nLINE\n  5\n3A\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n%X%\n 20\n0\n 30\n0\n"
                           " 11\n1\n 21\n1\n 31\n0\n";
  auto lineAt = [&](const char* x) {
    std::string l = line;
    l.replace(l.find("%X%"), 3, x);
    return first(l);
  };
  const struct {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"a line at nan", lineAt("nan"), "entité « LINE » ignorée"},
      {"a line at 1e999", lineAt("1e999"), "entité « LINE » ignorée"},
      {"a circle reaching past the largest double",
       first("  0\nCIRCLE\n  5\n3A\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n1.7e308\n 20\n0\n 30\n0\n 40\n1e308\n"),
       "centre et rayon hors de l'étendue des nombres : entité « CIRCLE » ignorée"},
      {"a vertex with no polyline", first("  0\nVERTEX\n  5\n3A\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"),
       "VERTEX sans entité principale avant lui, ignoré"},
      {"an attribute with no insert", first("  0\nATTRIB\n  5\n3A\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nx\n  2\nA\n 70\n0\n"),
       "ATTRIB sans entité principale avant lui, ignoré"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message, leftOut;
    readAndWritten(c.text, message, &leftOut);
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(leftOut, "1 entité(s) et 0 définition(s) non lue(s)");
    EXPECT_NE(message.find("dessin incomplet : 1 entité(s) et 0 définition(s) non lue(s) ; il ne sera pas enregistré sur "
                           "son fichier sans confirmation"),
              std::string::npos)
        << message;
  }
}

// Over the file it came from, a drawing read incomplete is written only once the user allows
// it: the file is left as it was until then; another file may be written at once.
TEST(DxfDamaged, IncompleteDrawingIsNotWrittenOverItsFileUnlessAllowed) {
  test::ScratchDir dir;
  const std::string path = dir.file("abime.dxf");
  const std::string damaged = withSecondEntities(fixture());
  {
    std::ofstream(path, std::ios::binary) << damaged;
  }
  AcDbDatabase* read = nullptr;
  std::string message;
  ASSERT_EQ(readDxf(path, read, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> db(read);
  EXPECT_TRUE(savingOverLeftOut(db.get(), path));
  EXPECT_EQ(writeDxf(db.get(), path, message), Acad::eFileAccessErr);
  EXPECT_EQ(message, path + " : enregistrement refusé : le dessin a été lu incomplet (1 entité(s) et 0 définition(s) "
                            "non lue(s)) et ce fichier les contient encore ; enregistrez-le sous un autre nom");
  EXPECT_EQ(test::fileText(path), damaged);

  const std::string other = dir.file("copie.dxf");
  EXPECT_FALSE(savingOverLeftOut(db.get(), other));
  ASSERT_EQ(writeDxf(db.get(), other, message), Acad::eOk) << message;
  EXPECT_EQ(test::fileText(path), damaged);

  db->zrAllowSaveOverOriginal();
  ASSERT_EQ(writeDxf(db.get(), path, message), Acad::eOk) << message;
  EXPECT_EQ(test::fileText(dir.file("abime.bak")), damaged);  // the file as it was, kept aside
  EXPECT_EQ(db->zrLeftOut(), "");  // the file now holds the drawing as it is
}

}  // namespace
}  // namespace zr::dxf
