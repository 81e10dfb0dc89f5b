// Drawings whose links another program or a person broke: owners (the root dictionary's, loops
// of owners), handles (missing, at the top of their range), application groups left open,
// layouts without handles, a block defined twice. Each is read whole, its repair listed, and
// saved so that another reader (ezdxf's plain readfile) finds what the sound drawing holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"

namespace zr::dxf::links_test {
namespace {

// A drawing of every kind of content (tables, blocks, entities, layouts, unknown objects).
std::string keptDrawing() { return test::fileText(std::string(ZR_TEST_DATA) + "/dxf/kept.dxf"); }

// `text` with `from` (which must be there) replaced, the first time, by `to`.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The drawing read from `text` and written again; `message` receives what the reader said.
std::string savedAgain(const std::string& text, std::string& message) {
  AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  EXPECT_EQ(readDxfText(text, &db, message), Acad::eOk) << message;
  std::string out, why;
  EXPECT_EQ(writeDxfText(&db, out, why), Acad::eOk) << why;
  return out;
}

// What ezdxf finds of the links of a saved drawing (see dxf_liens.py); the script's failure
// (the file unreadable without ezdxf's recover) in its place.
std::string linksSeen(const test::ScratchDir& dir, const std::string& saved) {
  const std::string path = dir.file("enregistre.dxf");
  std::ofstream(path, std::ios::binary) << saved;
  std::string out;
  const int status = test::runVerification(dir, "dxf_liens.py '" + path + "'", out);
  return status == 0 ? out : "échec : " + out;
}

// The sound drawing with two entities (the line 40, the ellipse 45) holding extension
// dictionaries (70, 71), each of them holding a record (72, 73), as dimension associations are.
std::string withExtensionDictionaries() {
  std::string text = keptDrawing();
  text = with(text, "LINE\n  5\n40\n", "LINE\n  5\n40\n102\n{ACAD_XDICTIONARY\n360\n70\n102\n}\n");
  text = with(text, "ELLIPSE\n  5\n45\n", "ELLIPSE\n  5\n45\n102\n{ACAD_XDICTIONARY\n360\n71\n102\n}\n");
  std::string objects;
  for (const auto& [dict, owner, record] : {std::tuple{"70", "40", "72"}, std::tuple{"71", "45", "73"}}) {
    objects += std::string("  0\nDICTIONARY\n  5\n") + dict + "\n330\n" + owner +
               "\n100\nAcDbDictionary\n280\n1\n281\n1\n  3\nASSOC\n360\n" + record + "\n";
    objects += std::string("  0\nXRECORD\n  5\n") + record + "\n330\n" + dict + "\n100\nAcDbXrecord\n280\n1\n  1\nlien\n";
  }
  return with(text, "  0\nXRECORD\n  5\nF0\n", objects + "  0\nXRECORD\n  5\nF0\n");
}

// The root dictionary (C) naming an owner is the root all the same: nothing under it is lost,
// the drawing is saved as the sound one. Two extension dictionaries owning each other go back
// to their entities, with what they hold.
TEST(DxfLinks, BrokenOwnersAreRepairedAndNothingIsLost) {
  const std::string sound = withExtensionDictionaries();
  std::string message;
  const std::string expected = savedAgain(sound, message);
  const std::string root = "DICTIONARY\n  5\nC\n330\n0\n";
  const struct {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"root owning itself", with(sound, root, "DICTIONARY\n  5\nC\n330\nC\n"), "dictionnaire racine rattaché à un propriétaire (handle C)"},
      {"root owned by an entity", with(sound, root, "DICTIONARY\n  5\nC\n330\n40\n"), "(handle 40) : lien supprimé"},
      {"root owned by a missing object", with(sound, root, "DICTIONARY\n  5\nC\n330\n99\n"), "(handle 99) : lien supprimé"},
      {"root owned by its own child", with(sound, root, "DICTIONARY\n  5\nC\n330\nD\n"), "(handle D) : lien supprimé"},
      {"extension dictionaries owning each other",
       with(with(sound, "  5\n70\n330\n40\n", "  5\n70\n330\n71\n"), "  5\n71\n330\n45\n", "  5\n71\n330\n70\n"),
       "objets propriétaires l'un de l'autre (handle 70, 71) : boucle rompue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(savedAgain(c.text, message), expected);
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
  }
  // What another reader finds: both dictionaries under their entities.
  test::ScratchDir dir;
  const std::string seen = linksSeen(dir, expected);
  EXPECT_NE(seen.find("dictionnaire 70 proprietaire LINE"), std::string::npos) << seen;
  EXPECT_NE(seen.find("dictionnaire 71 proprietaire ELLIPSE"), std::string::npos) << seen;
}

// An application group left open, opened in another or closed twice is closed where the
// entity's own groups resume: the entity keeps its reactors, extension dictionary, owner, layer
// and colour, and is saved with balanced groups, as the sound one.
TEST(DxfLinks, ApplicationGroupsLeftOpenAreClosedWhereTheEntityResumes) {
  const std::string sound = with(withExtensionDictionaries(), "AcDbEntity\n  8\n0\n 62\n1\n420", "AcDbEntity\n  8\nMURS\n 62\n1\n420");
  std::string message;
  const std::string expected = savedAgain(sound, message);
  // The line's head in the sound drawing, after its handle and the first 102.
  const std::string head = "{ACAD_XDICTIONARY\n360\n70\n102\n}\n102\n{ACAD_REACTORS\n330\n60\n102\n}\n330\n1F\n100\nAcDbEntity\n";
  const struct {
    const char* name;
    const char* head;
    const char* said;
  } cases[] = {
      {"reactors left open", "{ACAD_XDICTIONARY\n360\n70\n102\n}\n102\n{ACAD_REACTORS\n330\n60\n330\n1F\n100\nAcDbEntity\n",
       "groupe « {ACAD_REACTORS » non fermé : fermé avant le code de groupe 100"},
      {"extension dictionary left open", "{ACAD_XDICTIONARY\n360\n70\n102\n{ACAD_REACTORS\n330\n60\n102\n}\n330\n1F\n100\nAcDbEntity\n",
       "groupe « {ACAD_XDICTIONARY » non fermé avant « {ACAD_REACTORS » : fermé là"},
      {"reactors inside the extension dictionary's group",
       "{ACAD_XDICTIONARY\n360\n70\n102\n{ACAD_REACTORS\n330\n60\n102\n}\n102\n}\n330\n1F\n100\nAcDbEntity\n",
       "« } » sans groupe ouvert, ignoré"},
      {"both left open", "{ACAD_XDICTIONARY\n360\n70\n102\n{ACAD_REACTORS\n330\n60\n330\n1F\n100\nAcDbEntity\n",
       "groupe « {ACAD_REACTORS » non fermé"},
      {"a group closed twice", "{ACAD_XDICTIONARY\n360\n70\n102\n}\n102\n}\n102\n{ACAD_REACTORS\n330\n60\n102\n}\n330\n1F\n100\nAcDbEntity\n",
       "« } » sans groupe ouvert, ignoré"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damaged = with(sound, "LINE\n  5\n40\n102\n" + head, std::string("LINE\n  5\n40\n102\n") + c.head);
    EXPECT_EQ(savedAgain(damaged, message), expected);
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
  }
}

// Layouts read without a handle get new ones, and the references the file made to them (their
// dictionary's entry, their block record's link) follow: another reader finds every layout with
// what it holds, as in the sound drawing.
TEST(DxfLinks, LayoutsWithoutHandlesKeepTheirReferences) {
  test::ScratchDir dir;
  std::string message;
  const std::string sound = keptDrawing();
  const std::string expected = linksSeen(dir, savedAgain(sound, message));
  ASSERT_NE(expected.find("presentation Layout1 entites 1 lien oui"), std::string::npos) << expected;
  for (const auto& [name, handle] : {std::pair{"Layout1", "1E"}, {"Model", "22"}}) {
    SCOPED_TRACE(name);
    const std::string damaged = with(sound, std::string("LAYOUT\n  5\n") + handle + "\n", "LAYOUT\n");
    EXPECT_EQ(linksSeen(dir, savedAgain(damaged, message)), expected);
    EXPECT_NE(message.find(std::string("présentation « ") + name + " » lue sans handle : les références à elle sont réparées"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("objets absents"), std::string::npos) << message;
  }
}

// Layouts written without their link to their block (330), as a small library writes them:
// their block records name them (340), and the save holds both links, so that another reader
// opens it as the sound drawing.
TEST(DxfLinks, LayoutsWithoutTheirBlockLinkGetIt) {
  test::ScratchDir dir;
  std::string message;
  const std::string sound = keptDrawing();
  const std::string expected = linksSeen(dir, savedAgain(sound, message));
  std::string damaged = with(sound, "21\n297.0\n330\n1B\n", "21\n297.0\n");
  damaged = with(damaged, "21\n9.0\n330\n1F\n", "21\n9.0\n");
  EXPECT_EQ(linksSeen(dir, savedAgain(damaged, message)), expected);
  for (const char* name : {"Layout1", "Model"})
    EXPECT_NE(message.find(std::string("présentation « ") + name + " » : lien vers son bloc réparé"), std::string::npos)
        << message;
}

// Blocks that insert themselves, directly or through others, are named when read (other
// readers refuse such a drawing); the drawing keeps them as they are.
TEST(DxfLinks, BlockCyclesAreNamed) {
  auto block = [](const char* name, const char* inserted) {
    return std::string("  0\nBLOCK\n  8\n0\n  2\n") + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
           "  0\nINSERT\n  8\n0\n  2\n" + inserted + "\n 10\n1\n 20\n0\n 30\n0\n  0\nENDBLK\n  8\n0\n";
  };
  const std::string text = "  0\nSECTION\n  2\nBLOCKS\n" + block("A", "B") + block("B", "C") + block("C", "A") +
                           block("D", "D") + block("E", "A") +
                           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nE\n"
                           " 10\n0\n 20\n0\n 30\n0\n  0\nENDSEC\n  0\nEOF\n";
  AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  std::string message;
  ASSERT_EQ(readDxfText(text, &db, message), Acad::eOk) << message;
  EXPECT_NE(message.find("blocs qui s'insèrent eux-mêmes : A → B → C → A ; gardés tels quels"), std::string::npos)
      << message;
  EXPECT_NE(message.find("blocs qui s'insèrent eux-mêmes : D → D"), std::string::npos) << message;
  EXPECT_EQ(message.find("E →"), std::string::npos) << message;
  size_t cycles = 0;
  for (size_t at = message.find("s'insèrent"); at != std::string::npos; at = message.find("s'insèrent", at + 1)) ++cycles;
  EXPECT_EQ(cycles, 2u) << "each cycle named once: " << message;
}

// A second definition of a block is kept aside under a name of its own: the references draw
// the first one only, and the user is told.
TEST(DxfLinks, BlockDefinedTwiceKeepsItsFirstDefinition) {
  test::ScratchDir dir;
  const std::string second =
      "  0\nBLOCK\n  5\n90\n%OWNER%100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nGRILLE\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
      "  3\nGRILLE\n  1\n\n  0\nLINE\n  5\n91\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n"
      " 11\n5\n 21\n5\n 31\n0\n  0\nENDBLK\n  5\n92\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n";
  const std::string end = "AcDbBlockEnd\n  0\nENDSEC\n";
  for (const char* owner : {"330\n30\n", ""}) {
    SCOPED_TRACE(owner);
    std::string block = second;
    block.replace(block.find("%OWNER%"), 7, owner);
    std::string message;
    const std::string saved = savedAgain(with(keptDrawing(), end, "AcDbBlockEnd\n" + block + "  0\nENDSEC\n"), message);
    EXPECT_NE(message.find("bloc « GRILLE » défini deux fois : la seconde définition est gardée sous le nom « GRILLE_double »"),
              std::string::npos)
        << message;
    const std::string seen = linksSeen(dir, saved);
    EXPECT_NE(seen.find("bloc GRILLE entites 1\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("bloc GRILLE_double entites 1\n"), std::string::npos) << seen;
  }
}

// Handles: a style read without a handle named by a dimension style, a handle or a seed at the
// top of the range, handles used up to the ceiling. No handle wraps to 0 nor is given twice, the
// seed stays above every handle in use, and no message shows a stand-in handle.
TEST(DxfLinks, HandlesNeverWrapNorShowStandIns) {
  test::ScratchDir dir;
  const std::string sound = keptDrawing();
  const struct {
    const char* name;
    std::string text;
    const char* said;  // part of the message, or ""
  } cases[] = {
      {"style without a handle, named by its dimension style",
       with(with(sound, "STYLE\n  5\n11\n330\n3\n", "STYLE\n330\n3\n"), "0.18\n340\n11\n", "0.18\n340\nStandard\n"), ""},
      {"an entity's handle at the top", with(with(sound, "LINE\n  5\n40\n", "LINE\n  5\nFFFFFFFFFFFFFFFF\n"), "340\n40\n", "340\nFFFFFFFFFFFFFFFF\n"),
       "1 objet(s) au handle trop grand (FFFFFFFF00000000 ou plus) renuméroté(s)"},
      {"a seed at the top", with(sound, "$HANDSEED\n  5\n200\n", "$HANDSEED\n  5\nFFFFFFFFFFFFFFFF\n"),
       "$HANDSEED trop grand, ignoré"},
      // New objects then take the handles free below it.
      {"handles used up to the ceiling", with(sound, "LINE\n  5\n40\n", "LINE\n  5\nFFFFFFFEFFFFFFFF\n"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    std::string message;
    ASSERT_EQ(readDxfText(c.text, &db, message), Acad::eOk) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(message.find("FFFFFFFFFFFFFF"), std::string::npos) << message;
    // What the user adds next gets a handle of its own (ezdxf finds no handle twice), never 0.
    const AcDbObjectId added = test::addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    EXPECT_NE(added.handle().value(), 0u);
    EXPECT_LT(added.handle().value(), AcDbDatabase::kHandleCeiling);
    std::string out, why;
    ASSERT_EQ(writeDxfText(&db, out, why), Acad::eOk) << why;
    const std::string seen = linksSeen(dir, out);
    EXPECT_NE(seen.find("handseed oui\nhandles uniques oui"), std::string::npos) << seen;
    EXPECT_NE(seen.find("cotes Standard style Standard"), std::string::npos) << seen;
    EXPECT_EQ(out.find("\n  5\n0\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace zr::dxf::links_test
