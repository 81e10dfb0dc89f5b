// Drawings other programs wrote, saved with what they hold where they hold it: the columns of
// multiline text, grids of block references as another library writes them, scales of zero,
// SEQEND entries, closing braces with spaces, object types in lower case, and the smaller
// values a file gives that the database would otherwise rewrite. The reference is ezdxf's
// reading of the original and of the save; a second save gives the bytes of the first.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbpoly.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"
#include "verifications.h"

namespace zr::dxf::keptasread {
namespace {

using test::ScratchDir;
using test::Saves;
using test::expectEzdxfReads;
using test::ezdxfSays;
using test::readText;
using test::saveTwice;
using test::written;

std::string header(const char* version) {
  return std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + version +
         "\n  9\n$HANDSEED\n  5\n400\n  0\nENDSEC\n";
}
const std::string kEntities = "  0\nSECTION\n  2\nENTITIES\n";
const std::string kTail = "  0\nENDSEC\n  0\nEOF\n";

// Multiline text whose embedded object (its columns) follows its own groups: the groups the
// save adds (a style, a width the file lacked) go before the embedded object, and what stood
// before or after it stays there. Before, the extrusion of a mirrored text and the whole text
// of one without a width landed after it, where no reader takes them.
TEST(DxfKeptAsRead, MultilineTextKeepsItsGroupsOnTheirSideOfItsEmbeddedObject) {
  const std::string columns =
      "101\nEmbedded Object\n 70\n1\n 10\n1\n 20\n0\n 30\n0\n 11\n5\n 21\n5\n 31\n0\n 40\n30\n 41\n0\n 42\n25\n"
      " 43\n3\n 71\n2\n 72\n1\n 44\n30\n 45\n500\n 73\n0\n 74\n0\n 46\n0\n";
  struct Case {
    const char* what;
    std::string mtext;
  };
  const Case cases[] = {
      {"mirrored, extrusion before the columns",
       "  0\nMTEXT\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n5\n 20\n5\n 30\n0\n 40\n2.5\n"
       " 41\n30\n 46\n0\n 71\n1\n 72\n5\n  1\nMiroir\n210\n0\n220\n0\n230\n-1\n 73\n1\n 44\n1\n" + columns},
      {"no width, the text last before the columns",
       "  0\nMTEXT\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n"
       " 46\n100\n 71\n1\n  1\ntexte en colonnes\n" + columns},
  };
  ScratchDir dir;
  const std::string show = "for e in doc.modelspace(): print(repr(e.text), tuple(e.dxf.extrusion))";
  for (const Case& c : cases) {
    const std::string text = header("AC1027") + kEntities + c.mtext + kTail;
    const Saves s = saveTwice(text);
    EXPECT_EQ(ezdxfSays(dir, s.first, show), ezdxfSays(dir, text, show)) << c.what;
    const size_t embedded = s.first.find("101\nEmbedded Object");
    ASSERT_NE(embedded, std::string::npos) << c.what;
    EXPECT_LT(s.first.find("\n  7\n"), embedded) << c.what << ": the style the file lacked, before the columns";
    EXPECT_EQ(s.second, s.first) << c.what;
    expectEzdxfReads(dir, s.first);
  }
}

// A grid of references as another library writes it (rows and columns under the plain
// reference's marker, z scale 0) and a reference of scale 0: written with one subclass, the
// grid and the scales as read. Before, the grid came back empty ("bloc "" inconnu") and the
// scales as 1.
TEST(DxfKeptAsRead, GridsAndScalesOfReferencesComeBackAsRead) {
  const std::string block =
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nTROU\n"
      " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  0\nCIRCLE\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n0\n 20\n0\n"
      " 30\n0\n 40\n0.25\n  0\nENDBLK\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n";
  const std::string text =
      header("AC1015") + block + kEntities +
      "  0\nINSERT\n  5\n56\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nTROU\n 10\n5\n 20\n6\n 30\n0\n"
      " 41\n1.5\n 42\n-1.5\n 43\n0\n 50\n120\n 70\n2\n 71\n3\n 44\n0.5\n 45\n-1\n"
      "  0\nINSERT\n  5\n57\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nTROU\n 10\n1\n 20\n1\n 30\n0\n"
      " 41\n0\n 42\n0\n 43\n0\n" +
      kTail;
  const Saves s = saveTwice(text);
  EXPECT_EQ(s.first.find("AcDbBlockReference\n  2\nTROU\n 10\n5"), std::string::npos) << "one subclass for the grid";
  std::string message;
  auto db = readText(s.first, message);
  EXPECT_EQ(message.find("inconnu"), std::string::npos) << message;
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
  ASSERT_EQ(ms.openStatus(), Acad::eOk);
  ASSERT_EQ(ms->entityIds().size(), 2u);
  AcDbObjectPointer<AcDbMInsertBlock> grid(ms->entityIds()[0]);
  ASSERT_EQ(grid.openStatus(), Acad::eOk);
  EXPECT_EQ(grid->columns(), 2);
  EXPECT_EQ(grid->rows(), 3);
  EXPECT_EQ(grid->columnSpacing(), 0.5);
  EXPECT_EQ(grid->rowSpacing(), -1.0);
  ScratchDir dir;
  const std::string show =
      "for e in doc.modelspace(): print(e.dxf.name, e.dxf.xscale, e.dxf.yscale, e.dxf.zscale, e.dxf.rotation,"
      " e.dxf.column_count, e.dxf.row_count, e.dxf.column_spacing, e.dxf.row_spacing)";
  EXPECT_EQ(ezdxfSays(dir, s.first, show), ezdxfSays(dir, text, show));
  EXPECT_EQ(s.second, s.first);
  expectEzdxfReads(dir, s.first);
}

// The SEQEND of a polyline on a layer, linetype and colour of its own with extended data, and
// references that say attributes follow but have none before their SEQEND: each SEQEND comes
// back with its groups. Before, its layer became the polyline's and the rest was dropped, and
// the references lost their 66 and their SEQEND.
TEST(DxfKeptAsRead, SeqendKeepsItsOwnGroups) {
  const std::string text =
      header("AC1015") +
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nPT\n"
      " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  0\nENDBLK\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n" +
      kEntities +
      "  0\nPOLYLINE\n  5\n40\n100\nAcDbEntity\n  8\nRESEAU\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n"
      "  0\nVERTEX\n  5\n41\n100\nAcDbEntity\n  8\nRESEAU\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n0\n 20\n0\n 30\n0\n"
      "  0\nVERTEX\n  5\n42\n100\nAcDbEntity\n  8\nRESEAU\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n4\n 20\n3\n 30\n0\n"
      "  0\nSEQEND\n  5\n43\n100\nAcDbEntity\n  8\nFIN\n  6\nDASHED\n 62\n3\n1001\nZUREREV\n1000\nfin de ligne\n"
      "  0\nINSERT\n  5\n50\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nPT\n 10\n0\n 20\n0\n 30\n0\n"
      "  0\nSEQEND\n  5\n51\n330\n50\n100\nAcDbEntity\n  8\n0\n" +
      kTail;
  const Saves s = saveTwice(text);
  ScratchDir dir;
  const std::string show =
      "for e in doc.modelspace():\n"
      "    q = e.seqend\n"
      "    x = q.get_xdata('ZUREREV') if q.has_xdata('ZUREREV') else None\n"
      "    print(e.dxftype(), q.dxf.handle, q.dxf.layer, q.dxf.get('linetype'), q.dxf.get('color'), x)";
  EXPECT_EQ(ezdxfSays(dir, s.first, show), ezdxfSays(dir, text, show));
  EXPECT_EQ(s.second, s.first);
  expectEzdxfReads(dir, s.first);
}

// A brace written with spaces around it, opening or closing, is that brace: the line keeps its
// points and layer, and saving it again adds nothing. Before, the line was read as one of length
// 0 on layer 0, and each save made it longer (an opening brace with spaces: one more owner).
TEST(DxfKeptAsRead, BracesWithSpacesMarkTheirGroup) {
  ScratchDir dir;
  const std::pair<const char*, const char*> braces[] = {
      {"{ACAD_REACTORS", " }"}, {"{ACAD_REACTORS", "}\t"}, {"{ACAD_REACTORS", "  } "},
      {" {ACAD_REACTORS ", "}"}, {"{ACAD_REACTORS\t", " } "}};
  for (const auto& [opening, brace] : braces) {
    const std::string text = header("AC1015") + kEntities + "  0\nLINE\n  5\n60\n102\n" + opening + "\n330\n1F\n102\n" +
                             brace +
                             "\n330\n1F\n100\nAcDbEntity\n  8\nTALUS\n100\nAcDbLine\n 10\n1\n 20\n2\n 30\n0\n 11\n4\n 21\n6\n "
                             "31\n0\n" +
                             kTail;
    const Saves s = saveTwice(text);
    std::string message;
    auto db = readText(s.first, message);
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
    ASSERT_EQ(ms->entityIds().size(), 1u);
    AcDbObjectPointer<AcDbLine> line(ms->entityIds()[0]);
    ASSERT_EQ(line.openStatus(), Acad::eOk) << opening << brace;
    EXPECT_STREQ(line->layer(), "TALUS") << opening << brace;
    EXPECT_EQ(line->endPoint(), AcGePoint3d(4, 6, 0)) << opening << brace;
    EXPECT_NE(s.first.find("102\n{ACAD_REACTORS\n330\n0\n102\n}\n330\n"), std::string::npos) << opening << brace;
    EXPECT_EQ(s.second, s.first) << opening << brace;
    expectEzdxfReads(dir, s.first);
  }
}

// The drawing of kept.dxf (tables, blocks, entities, two layouts, objects of other programs) with
// the run `from` replaced by `to`, the first time it stands after the run `after`.
std::string keptWith(const std::string& after, const std::string& from, const std::string& to) {
  std::string text = test::fileText(std::string(ZR_TEST_DATA) + "/dxf/kept.dxf");
  const size_t at = text.find(from, text.find(after));
  EXPECT_NE(at, std::string::npos) << after << " / " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Damaged inputs whose first save the second changed, or that lost what they hold: an extension
// dictionary the file lacks (written "360 0", then dropped), a block inserted inside another
// before its own definition in an R12 file whose BLOCK_RECORD table lists only some blocks
// (called unknown, then read), an ownerless root dictionary after the group dictionary it lists
// (the group dictionary taken as the root), a root dictionary owned by a dictionary that lists
// it (every object but the root left out of the save), groups after the extended data (written
// before it by the first save, dropped or moved by the second), table records with a number of
// no form (said kept, but left out of the save, a layer used by a line made again with another
// handle). Now the first save is what the second was, holds what the file named, and ezdxf
// reads it. Tables without their ENDTAB (the next TABLE or the ENDSEC comes first), which
// refused the drawing, are closed there and saved whole.
TEST(DxfKeptAsRead, DamagedInputsSaveTheSameTwice) {
  struct Case {
    const char* name;
    std::string text;
    const char* inFirst;  // what the first save holds
    const char* said = "";  // a part of the reading's message, "" for none
  };
  std::string rootOwned = keptWith("DICTIONARY\n  5\nC\n", "330\n0\n", "330\n9FFF0\n");
  rootOwned.replace(rootOwned.find("  0\nENDSEC\n  0\nEOF"), 0,
                    "  0\nDICTIONARY\n  5\n9FFF0\n330\nC\n100\nAcDbDictionary\n  3\nRACINE\n350\nC\n");
  const char* layer0 = "LAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n";
  const char* linetype = "LTYPE\n  5\n14\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nTEXTE\n";
  const Case cases[] = {
      {"dangling extension dictionary",
       header("AC1015") + kEntities +
           "  0\nLINE\n  5\n40\n102\n{ACAD_XDICTIONARY\n360\n99\n102\n}\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
           " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n" + kTail,
       "LINE\n  5\n40\n330\n"},
      {"block defined after its insert",
       header("AC1009") +
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n 70\n1\n  0\nBLOCK_RECORD\n  2\nA\n  0\nENDTAB\n"
           "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n"
           "  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
           "  0\nINSERT\n  8\n0\n  2\nB\n 10\n5\n 20\n5\n 30\n0\n  0\nENDBLK\n  8\n0\n"
           "  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
           "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n10\n 31\n0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n" +
           kEntities + "  0\nINSERT\n  8\n0\n  2\nA\n 10\n0\n 20\n0\n 30\n0\n" + kTail,
       "AcDbBlockReference\n  2\nB\n"},
      {"root dictionary after the one it lists",
       header("AC1015") +
           "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nD\n100\nAcDbDictionary\n"
           "  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n  3\nACAD_GROUP\n350\nD\n  3\nPLANS\n350\nE\n"
           "  0\nXRECORD\n  5\nE\n100\nAcDbXrecord\n  1\nplan\n" + kTail,
       "OBJECTS\n  0\nDICTIONARY\n  5\nC\n"},
      {"tables without their ENDTAB",
       header("AC1015") +
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
           "  0\nLAYER\n  2\nmurs\n 70\n0\n 62\n3\n  6\nTIRETS\n"
           "  0\nTABLE\n  2\nLTYPE\n 70\n1\n"
           "  0\nLTYPE\n  2\nTIRETS\n 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n 40\n1.5\n 49\n1\n 49\n-0.5\n"
           "  0\nENDSEC\n" +
           kEntities + "  0\nLINE\n  8\nmurs\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n" + kTail,
       "AcDbLayerTableRecord\n  2\nmurs\n 70\n0\n 62\n3\n  6\nTIRETS\n"},
      {"root dictionary owned by a dictionary that lists it", rootOwned, "OBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n",
       "dictionnaire racine rattaché à un propriétaire (handle 9FFF0) : lien supprimé, il reste la racine des objets"},
      {"dictionary entries after the extended data",
       keptWith("DICTIONARY\n  5\nC\n", "  3\nACAD_GROUP\n", "1001\nACAD\n1000\nnote\n  3\nACAD_GROUP\n"),
       "281\n1\n  3\nACAD_GROUP\n350\nD\n  3\nACAD_LAYOUT\n350\n1A\n  3\nZR_WIDGETS\n360\n60\n1001\nACAD\n1000\nnote\n",
       "DICTIONARY (handle C) : groupes après les données étendues lus avec ceux de l'objet"},
      {"a transparency after the extended data",
       keptWith(kEntities, "  0\nLINE\n",
                "  0\nMTEXT\n  5\n48\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                " 40\n2.5\n  1\nabc\n1001\nACAD\n1000\nnote\n440\n33554534\n  0\nLINE\n"),
       "MTEXT\n  5\n48\n330\n1F\n100\nAcDbEntity\n  8\n0\n440\n33554534\n100\nAcDbMText\n",
       "MTEXT (handle 48) : groupes après les données étendues lus avec ceux de l'objet"},
      {"a linetype's dash count out of its range", keptWith(linetype, " 73\n2\n", " 73\n70000\n"), linetype,
       "valeur invalide « 70000 » pour le code de groupe 73 : enregistrement « LTYPE » (handle 14) gardé sans ses valeurs invalides"},
      {"a linetype's dash of no length", keptWith(linetype, " 49\n1.0\n", " 49\ninf\n"), linetype,
       "valeur invalide « inf » pour le code de groupe 49 : enregistrement « LTYPE » (handle 14) gardé sans ses valeurs invalides"},
      {"a layer's flags out of their range", keptWith(layer0, " 70\n0\n", " 70\n-70000\n"), layer0,
       "valeur invalide « -70000 » pour le code de groupe 70 : enregistrement « LAYER » (handle 10) gardé sans ses valeurs invalides"},
      {"a text style's height of no form", keptWith("STYLE\n  5\n11\n", " 40\n0.0\n", " 40\n1.5.2\n"),
       "STYLE\n  5\n11\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\nStandard\n",
       "valeur invalide « 1.5.2 » pour le code de groupe 40 : enregistrement « STYLE » (handle 11) gardé sans ses valeurs invalides"},
      {"a dimension style's number with no exponent", keptWith("DIMSTYLE\n105\n27\n", " 41\n0.18\n", " 41\n1e\n"),
       "DIMSTYLE\n105\n27\n330\nA\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n  2\nStandard\n"},
      {"a dictionary's cloning flag out of its range", keptWith("DICTIONARY\n  5\nD\n", "281\n1\n", "281\n70000\n"),
       "DICTIONARY\n  5\nD\n330\nC\n100\nAcDbDictionary\n",
       "valeur invalide « 70000 » pour le code de groupe 281 : objet « DICTIONARY » (handle D) gardé sans ses valeurs invalides"},
      {"a block record's flags past 32 bits", keptWith("BLOCK_RECORD\n  5\n30\n", " 70\n0\n", " 70\n4294967296\n"),
       "BLOCK_RECORD\n  5\n30\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n  2\nGRILLE\n"},
      {"a group code no format has", keptWith("LINE\n  5\n40\n", " 10\n1.0\n", "2000\nx\n 10\n1.0\n"),
       "AcDbLine\n 10\n1\n 20\n2\n", "code de groupe inconnu 2000 dans « LINE » (handle 40) : groupe laissé de côté"},
      {"a true colour without a colour index", keptWith("LINE\n  5\n40\n", " 62\n1\n420\n", "420\n"),
       "  8\n0\n420\n16711680\n440\n"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Saves s = saveTwice(c.text);
    EXPECT_NE(s.first.find(c.inFirst), std::string::npos);
    if (*c.said != '\0') {
      EXPECT_NE(s.message.find(c.said), std::string::npos) << s.message;
    }
    EXPECT_EQ(s.second, s.first);
    expectEzdxfReads(dir, s.second);
  }
  // The tables without their end keep their records: ezdxf reads the layer's colour and linetype
  // and the linetype's dashes.
  EXPECT_EQ(ezdxfSays(dir, saveTwice(cases[3].text).first,
                      "l = doc.layers.get('murs')\nt = doc.linetypes.get('TIRETS')\n"
                      "print(l.color, l.dxf.linetype, [x.value for x in t.pattern_tags.tags if x.code == 49])"),
            "3 TIRETS [1.0, -0.5]\n");
  // The root dictionary that a dictionary listed keeps every object of the file.
  EXPECT_EQ(ezdxfSays(dir, saveTwice(cases[4].text).first,
                      "print([h for h in ['C', 'D', '1A', '1E', '22', '60', 'F0', '9FFF0'] if h in doc.entitydb])"),
            "['C', 'D', '1A', '1E', '22', '60', 'F0', '9FFF0']\n");
  // The block inserted before its definition counts in the drawing's extents: block A's insert
  // of B at (5, 5), B's line to (10, 10).
  std::string message;
  auto db = readText(cases[1].text, message);
  EXPECT_EQ(message.find("inconnu"), std::string::npos) << message;
  db->updateExt();
  EXPECT_DOUBLE_EQ(db->extmax().x, 15.0);
}

// Object types in lower case are the types they spell: one root dictionary, its layout read
// as a layout, and the save opens in ezdxf. Before, they were unknown objects beside the
// defaults made for them: two roots.
TEST(DxfKeptAsRead, ObjectTypesInAnotherCaseAreReadAsMeant) {
  const std::string text =
      header("AC1015") +
      "  0\nSECTION\n  2\nOBJECTS\n"
      "  0\ndictionary\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nACAD_GROUP\n350\nD\n  3\nPLANS\n350\nE\n"
      "  0\nDictionary\n  5\nD\n330\nC\n100\nAcDbDictionary\n"
      "  0\nxrecord\n  5\nE\n330\nC\n100\nAcDbXrecord\n  1\nplan de masse\n"
      "  0\nENDSEC\n  0\nEOF\n";
  std::string message;
  auto db = readText(text, message);
  EXPECT_NE(message.find("« dictionary » lu comme DICTIONARY"), std::string::npos) << message;
  AcDbObjectPointer<AcDbDictionary> root(db->namedObjectsDictionaryId());
  ASSERT_EQ(root.openStatus(), Acad::eOk);
  EXPECT_EQ(root->objectId().handle().value(), 0xCu);
  EXPECT_TRUE(root->has("PLANS"));
  root.close();
  const std::string out = written(db.get());
  EXPECT_EQ(out.find("dictionary"), std::string::npos);
  ScratchDir dir;
  EXPECT_EQ(ezdxfSays(dir, out, "print(doc.rootdict['PLANS'].dxftype(), doc.rootdict['PLANS'].tags)"),
            "XRECORD [DXFTag(1, 'plan de masse')]\n");
  expectEzdxfReads(dir, out);
}

// The smaller values a file gives that the database reads otherwise: each is written back as
// read, or the reading says what it did with it.
TEST(DxfKeptAsRead, SmallerValuesAreKeptOrSaid) {
  struct Case {
    const char* what;
    std::string entities;
    const char* inSave;   // a run of the save's text, "" for none
    const char* message;  // a part of the reading's message, "" for none
  };
  const std::string spline =
      "  0\nSPLINE\n  5\n70\n100\nAcDbEntity\n  8\n0\n100\nAcDbSpline\n";
  const std::string splineData =
      " 71\n1\n 72\n4\n 73\n2\n 74\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 10\n0\n 20\n0\n 30\n0\n 10\n3\n 20\n4\n 30\n0\n";
  const Case cases[] = {
      {"SPLINE planar bit 0", spline + "210\n0\n220\n0\n230\n1\n 70\n0\n" + splineData, "AcDbSpline\n210\n0\n220\n0\n230\n1\n 70\n0\n", ""},
      {"SPLINE extrusion 0,0,0", spline + "210\n0\n220\n0\n230\n0\n 70\n8\n" + splineData, "AcDbSpline\n210\n0\n220\n0\n230\n0\n", ""},
      {"SPLINE counts announced wrong", spline + "210\n0\n220\n0\n230\n1\n 70\n8\n 71\n1\n 72\n6\n 73\n2\n 74\n0\n 40\n0\n 40\n0\n"
       " 40\n1\n 40\n1\n 10\n0\n 20\n0\n 30\n0\n 10\n3\n 20\n4\n 30\n0\n", " 72\n4\n",
       "SPLINE (handle 70) : 6 nœuds annoncés (code de groupe 72), 4 lus"},
      {"MTEXT extrusion 0,0,0",
       "  0\nMTEXT\n  5\n71\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nz\n"
       "210\n0\n220\n0\n230\n0\n", "210\n0\n220\n0\n230\n0\n", ""},
      {"MTEXT direction in its last digits",
       "  0\nMTEXT\n  5\n72\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nd\n"
       " 11\n0.3420201433256687\n 21\n0.9396926207859084\n 31\n0\n",
       " 11\n0.3420201433256687\n 21\n0.9396926207859084\n 31\n0\n", ""},
      {"XLINE without direction",
       "  0\nXLINE\n  5\n73\n100\nAcDbEntity\n  8\n0\n100\nAcDbXline\n 10\n1\n 20\n1\n 30\n0\n 11\n0\n 21\n0\n 31\n0\n",
       " 11\n0\n 21\n0\n 31\n0\n", "direction nulle : objet « XLINE » conservé tel qu'il a été lu"},
      {"layer without a name",
       "  0\nLINE\n  5\n74\n100\nAcDbEntity\n  8\n\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n",
       "", "nom de calque vide : entité « LINE » placée sur le calque 0"},
      {"handle 0",
       "  0\nLINE\n  5\n0\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n",
       "", "handle 0 impossible : l'objet « LINE » reçoit un nouveau handle"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    const std::string text = header("AC1015") + kEntities + c.entities + kTail;
    const Saves s = saveTwice(text);
    if (*c.inSave != '\0') {
      EXPECT_NE(s.first.find(c.inSave), std::string::npos) << c.what << "\n" << s.first;
    }
    if (*c.message != '\0') {
      EXPECT_NE(s.message.find(c.message), std::string::npos) << c.what << ": " << s.message;
    }
    EXPECT_EQ(s.second, s.first) << c.what;
    expectEzdxfReads(dir, s.first);
  }
}

// A block whose BLOCK entry says it has no attributes though it defines one is written as the
// file gave it; a dictionary with a key twice keeps both entries, the earlier under a key of
// its own, and says so.
TEST(DxfKeptAsRead, BlockFlagsAndDictionaryKeysAreKept) {
  const std::string text =
      header("AC1015") +
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nPT\n"
      " 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
      "  0\nATTDEF\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\n\n"
      "100\nAcDbAttributeDefinition\n  3\nMatricule\n  2\nMAT\n 70\n0\n"
      "  0\nENDBLK\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nOBJECTS\n"
      "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nNOTES\n350\nE\n  3\nnotes\n350\nF\n"
      "  0\nXRECORD\n  5\nE\n330\nC\n100\nAcDbXrecord\n  1\npremiere\n"
      "  0\nXRECORD\n  5\nF\n330\nC\n100\nAcDbXrecord\n  1\nseconde\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const Saves s = saveTwice(text);
  EXPECT_NE(s.first.find("AcDbBlockBegin\n  2\nPT\n 70\n0\n"), std::string::npos);
  EXPECT_NE(s.message.find("clé « NOTES » en double dans le dictionnaire (handle C) : l'entrée précédente est "
                           "gardée sous la clé « NOTES_double »"),
            std::string::npos)
      << s.message;
  ScratchDir dir;
  EXPECT_EQ(ezdxfSays(dir, s.first, "r = doc.rootdict\nprint(r['notes'].tags, r['NOTES_double'].tags)"),
            "[DXFTag(1, 'seconde')] [DXFTag(1, 'premiere')]\n");
  EXPECT_EQ(s.second, s.first);
  expectEzdxfReads(dir, s.first);
}

// Block flags that are no integer of their range, or that hold bits no block has (1 to 64 are
// a block's), are said with the block and the value; the bits a block has are kept, and so are
// the entry's other groups (its extended data). Before, a damaged value cost the groups after
// it and other bits were written back without a word.
TEST(DxfKeptAsRead, BlockFlagsNoBlockHasAreSaid) {
  const struct {
    const char* value;
    const char* message;
    const char* written;  // the flags saved
  } cases[] = {
      {"1.0", "bloc « PT » (handle 30) : valeur invalide « 1.0 » pour le code de groupe 70 : indicateurs lus comme 0", "0"},
      {"99999", "bloc « PT » (handle 30) : valeur invalide « 99999 » pour le code de groupe 70 : indicateurs lus comme 0", "0"},
      {"144", "bloc « PT » (handle 30) : indicateurs 144 (code de groupe 70) avec des bits qu'aucun bloc n'a : lus comme 16", "16"},
      {"-1", "bloc « PT » (handle 30) : indicateurs -1 (code de groupe 70) avec des bits qu'aucun bloc n'a : lus comme 0", "0"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string text =
        header("AC1015") +
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nPT\n"
        " 70\n" + c.value + "\n 10\n0\n 20\n0\n 30\n0\n1001\nACAD\n1000\nrepere\n"
        "  0\nLINE\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
        "  0\nENDBLK\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n" +
        kEntities + "  0\nINSERT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nPT\n"
        " 10\n0\n 20\n0\n 30\n0\n" + kTail;
    const Saves s = saveTwice(text);
    EXPECT_NE(s.message.find(c.message), std::string::npos) << s.message;
    EXPECT_NE(s.first.find(std::string("AcDbBlockBegin\n  2\nPT\n 70\n") + c.written + "\n"), std::string::npos);
    EXPECT_NE(s.first.find("1001\nACAD\n1000\nrepere\n  0\nLINE"), std::string::npos) << "the entry's extended data";
    EXPECT_EQ(s.second, s.first);
    expectEzdxfReads(dir, s.first);
  }
}

// Objects whose owner the file lacks (the handle they name was given to no object, or to
// none but "0") get the dictionary that lists them as their owner, and that is said; the save
// passes ezdxf's audit. Before, they were saved with owner 0, which the audit refuses.
TEST(DxfKeptAsRead, ObjectsWithoutOwnerGetTheDictionaryThatListsThem) {
  const std::string text =
      header("AC1015") +
      "  0\nSECTION\n  2\nOBJECTS\n"
      "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nACAD_MLINESTYLE\n350\n17\n  3\nNOTES\n350\n18\n"
      "  0\nDICTIONARY\n  5\n17\n330\n99\n100\nAcDbDictionary\n"
      "  0\nXRECORD\n  5\n18\n330\n0\n100\nAcDbXrecord\n  1\nnote\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const Saves s = saveTwice(text);
  EXPECT_NE(s.message.find("2 objet(s) au propriétaire absent (handle 17, 18) rattaché(s) au dictionnaire qui les nomme"),
            std::string::npos)
      << s.message;
  ScratchDir dir;
  EXPECT_EQ(ezdxfSays(dir, s.first, "r = doc.rootdict\nprint(r['ACAD_MLINESTYLE'].dxf.owner, r['NOTES'].dxf.owner)"),
            "C C\n");
  EXPECT_EQ(s.second, s.first);
  expectEzdxfReads(dir, s.first);
}

// The preview image of a drawing is written back as the file gave it.
TEST(DxfKeptAsRead, ThumbnailImageIsKept) {
  const std::string image = " 90\n4\n310\n424D0A0B\n";
  const std::string text = header("AC1015") + kEntities +
                           "  0\nLINE\n  5\n60\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n"
                           " 11\n1\n 21\n0\n 31\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nTHUMBNAILIMAGE\n" + image + kTail;
  const Saves s = saveTwice(text);
  EXPECT_NE(s.first.find("THUMBNAILIMAGE\n" + image + "  0\nENDSEC\n"), std::string::npos) << s.first;
  EXPECT_EQ(s.second, s.first);
  ScratchDir dir;
  expectEzdxfReads(dir, s.first);
}

}  // namespace
}  // namespace zr::dxf::keptasread
