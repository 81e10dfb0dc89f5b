// Texts of files older than AC1021 in the ANSI code page their header names: decoded into
// UTF-8 and saved so; a byte the code page gives no character is kept as an escape and said.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxfvalue.h"
#include "dxftestutil.h"
#include "verifications.h"

namespace zr::dxf::codepages {
namespace {

// An R12 drawing in `codePage` ("" for a header that names none): a text of bytes `text` on
// a layer of bytes `layer`.
std::string r12Drawing(const std::string& codePage, const std::string& layer, const std::string& text) {
  std::string out = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n";
  if (!codePage.empty()) out += "  9\n$DWGCODEPAGE\n  3\n" + codePage + "\n";
  out += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n" + layer + "\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\n" +
         text + "\n  0\nENDSEC\n  0\nEOF\n";
  return out;
}

std::string bytesOf(const std::string& hex) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(parseBinary(hex, bytes)) << hex;
  return std::string(bytes.begin(), bytes.end());
}

struct Read {
  std::string message, layer, text, saved;
};

Read readAndSave(const std::string& drawing) {
  Read r;
  AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  EXPECT_EQ(readDxfText(drawing, &db, r.message), Acad::eOk) << r.message;
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId());
  if (ms.openStatus() == Acad::eOk && !ms->entityIds().empty()) {
    AcDbObjectPointer<AcDbText> t(ms->entityIds()[0]);
    if (t.openStatus() == Acad::eOk) {
      r.layer = t->layer();
      char* text = t->textString();
      r.text = text != nullptr ? text : "";
      std::free(text);
    }
  }
  ms.close();
  std::string why;
  EXPECT_EQ(writeDxfText(&db, r.saved, why), Acad::eOk) << why;
  return r;
}

// Each code page's bytes (from Python's codecs: "测量点".encode("cp936") ...) read as the
// characters they are in it; the same bytes read as Windows-1252 would give other letters.
TEST(DxfCodePages, TextsAreReadInTheCodePageTheHeaderNames) {
  struct Case {
    const char* page;
    const char* layerHex;
    const char* textHex;
    const char* layer;
    const char* text;
  };
  const Case cases[] = {
      {"ANSI_936", "b8dfb3cc", "b2e2c1bfb5e3", "高程", "测量点"},
      {"ANSI_1251", "cff0e8e2e5f2", "cff0e8e2e5f2", "Привет", "Привет"},
      {"ANSI_932", "91aa935f", "91aa935f", "測点", "測点"},  // 0x5F, a trail byte that is also "_"
      {"ANSI_950", "b4fac249", "b4fac249", "測點", "測點"},
      {"ANSI_1250", "a3f3649f", "a3f3649f", "Łódź", "Łódź"},
      {"ANSI_949", "c3f8b7ae", "c3f8b7ae", "측량", "측량"},
      {"ANSI_1252", "e9", "e9", "é", "é"},
      {"", "e9", "e9", "é", "é"},
  };
  test::ScratchDir dir;
  std::string saves;  // the paths of the saves, for one audit of all
  for (const Case& c : cases) {
    const Read r = readAndSave(r12Drawing(c.page, bytesOf(c.layerHex), bytesOf(c.textHex)));
    EXPECT_EQ(r.layer, c.layer) << c.page;
    EXPECT_EQ(r.text, c.text) << c.page;
    EXPECT_EQ(r.message, "") << c.page;
    // Saved as UTF-8 (AC1024), the code page named as it was read.
    EXPECT_NE(r.saved.find(std::string("\n  1\n") + c.text + "\n"), std::string::npos) << c.page;
    EXPECT_NE(r.saved.find(std::string("$DWGCODEPAGE\n  3\n") + (*c.page != '\0' ? c.page : "ANSI_1252") + "\n"),
              std::string::npos)
        << c.page;
    const std::string saved = dir.file(std::string("enregistre_") + (*c.page != '\0' ? c.page : "sans") + ".dxf");
    std::ofstream(saved, std::ios::binary) << r.saved;
    saves += " '" + saved + "'";
  }
  // ezdxf's plain reader and audit, once for every save.
  const std::string report = dir.file("audit.out");
  const std::string cmd = zr::test::programmePython() +
                          " -c 'import sys, ezdxf\nfor p in sys.argv[1:]:\n"
                          "    a = ezdxf.readfile(p).audit()\n"
                          "    [print(p, e.message) for e in a.errors]\n"
                          "print(len(sys.argv) - 1, \"lus\")' " +
                          saves + " > '" + report + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(test::fileText(report), std::to_string(std::size(cases)) + " lus\n");
}

// A byte of no character in the code page is not guessed at: it stays as an escape of its
// value ("\U+00XX", or "\M+NXXXX" for two bytes of a double-byte page), and the reading says
// how many. "\M+N" escapes of the file are the characters they name.
TEST(DxfCodePages, BytesOfNoCharacterAreKeptAsEscapes) {
  struct Case {
    const char* page;
    const char* textHex;
    const char* text;
    size_t bytes;  // kept as escapes
  };
  const Case cases[] = {
      {"ANSI_1251", "41984142", "A\\U+0098AB", 1},               // 0x98: none in Windows-1251
      {"ANSI_936", "b2e2ff41", "测\\U+00FFA", 1},                // 0xFF leads no character
      {"ANSI_936", "b2e2b2", "测\\U+00B2", 1},                   // a lead byte cut by the end
      {"ANSI_936", "41d7fa42", "A\\M+5D7FA" "B", 2},             // two bytes of no character
      {"ANSI_1252", "5c4d2b354232453221", "测!", 0},             // "\M+5B2E2!" in a 1252 file
      {"ANSI_1252", "5c4d2b354646464621", "\\M+5FFFF!", 0},      // no character: as written
  };
  for (const Case& c : cases) {
    const Read r = readAndSave(r12Drawing(c.page, "0", bytesOf(c.textHex)));
    EXPECT_EQ(r.text, c.text) << c.page << " " << c.textHex;
    if (c.bytes == 0) {
      EXPECT_EQ(r.message, "") << c.textHex;
    } else {
      EXPECT_NE(r.message.find(std::to_string(c.bytes) + " octet(s) de texte sans caractère dans le jeu " + c.page),
                std::string::npos)
          << c.textHex << ": " << r.message;
    }
  }
  const Read unknown = readAndSave(r12Drawing("ANSI_9999", "0", "\xe9"));
  EXPECT_EQ(unknown.text, "é");
  EXPECT_NE(unknown.message.find("jeu de caractères « ANSI_9999 » inconnu : textes lus en ANSI_1252"), std::string::npos)
      << unknown.message;
}

// A file of UTF-8 texts (AC1021 and later) that holds bytes UTF-8 has no character for: its
// texts are read in the code page its header names, else as Windows-1252, and the reading says
// how many bytes were read so and in which. Before, they were read as Windows-1252 whatever the
// header named (Cyrillic turned into Latin letters).
TEST(DxfCodePages, BytesThatAreNotUtf8InAUtf8FileAreSaid) {
  const struct {
    const char* page;  // the header's $DWGCODEPAGE, "" for none
    std::string layer, text;
    const char* readLayer;
    const char* readText;
    const char* said;
  } cases[] = {
      {"", "Cr\xe8te", "Sch\xe9ma", "Crète", "Schéma",
       "2 octet(s) de texte qui ne sont pas de l'UTF-8 : lu(s) en Windows-1252"},
      // "Слой" and "Тема" in Windows-1251 (Python: "Тема".encode("cp1251")).
      {"ANSI_1251", bytesOf("D1EBEEE9"), bytesOf("D2E5ECE0"), "Слой", "Тема",
       "8 octet(s) de texte qui ne sont pas de l'UTF-8 : lu(s) en ANSI_1251"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    std::string drawing = r12Drawing(c.page, c.layer, c.text);
    drawing.replace(drawing.find("AC1009"), 6, "AC1024");
    const Read r = readAndSave(drawing);
    EXPECT_EQ(r.text, c.readText);
    EXPECT_EQ(r.layer, c.readLayer);
    EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
  }
  std::string sound = r12Drawing("", "Crète", "Schéma");
  sound.replace(sound.find("AC1009"), 6, "AC1024");
  EXPECT_EQ(readAndSave(sound).message, "");
}

}  // namespace
}  // namespace zr::dxf::codepages
