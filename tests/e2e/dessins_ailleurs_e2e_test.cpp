// Drawings written elsewhere, opened and saved by zurerev as a person does: the form a save
// writes them in is said once, and a number of no form costs its entity, not the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zurerev_run.h"

namespace {

class DessinsAilleurs : public ZurerevRun {};

size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The same drawing written by ezdxf in R12 and R2010, as text and as binary files: the first save
// of each says the version and form it is written in when they are not the ones read, the second
// save says nothing more; a drawing read in the form written says nothing.
TEST_F(DessinsAilleurs, TheFormASaveWritesIsSaidOnce) {
  ASSERT_EQ(verifie("dxf_texte_binaire.py .").status, 0);
  write("deux.scr", "SAVEAS premier.dxf\nSAVEAS second.dxf\n");
  const struct {
    const char* file;
    const char* said;  // "" when nothing is said
  } cases[] = {
      {"R12.dxf", "Dessin enregistré au format AC1024 (R2010), lu en AC1009 (R12), textes en ANSI_1252 enregistrés en UTF-8"},
      {"R12.bin.dxf",
       "Dessin enregistré au format AC1024 (R2010), lu en AC1009 (R12) binaire (enregistré en texte), textes en "
       "ANSI_1252 enregistrés en UTF-8"},
      {"R2010.dxf", ""},
      {"R2010.bin.dxf", "Dessin enregistré au format AC1024 (R2010), lu en AC1024 (R2010) binaire (enregistré en texte)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The saves of the former case go: SAVEAS would ask before replacing them.
    for (const char* ancien : {"premier.dxf", "second.dxf"}) std::filesystem::remove(dir_ / ancien);
    const Outcome r = zurerev(std::string("--no-plugins ") + c.file + " --script deux.scr");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(occurrences(r.out, "Dessin enregistré: "), 2u) << r.out;
    if (*c.said == '\0') {
      EXPECT_EQ(r.out.find("Dessin enregistré au format"), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(occurrences(r.out, c.said), 1u) << r.out;
      EXPECT_EQ(occurrences(r.out, "Dessin enregistré au format"), 1u) << r.out;
    }
  }
}

// A coordinate written with a decimal comma: the drawing opens, its line is left out and said,
// the drawing is read incomplete; saved under another name, ezdxf reads the save. Before, the
// whole drawing was refused.
TEST_F(DessinsAilleurs, ANumberOfNoFormCostsItsEntityOnly) {
  write("virgule.dxf",
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1,5\n 20\n0\n 30\n0\n 11\n2\n 21\n2\n 31\n0\n"
        "  0\nCIRCLE\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n0\n 20\n0\n 30\n0\n 40\n2\n"
        "  0\nENDSEC\n  0\nEOF\n");
  write("vide.scr", "");
  const Outcome r = zurerev("--no-plugins virgule.dxf --script vide.scr --save-as copie.dxf");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("valeur invalide « 1,5 » pour le code de groupe 10 : entité « LINE » ignorée"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("dessin incomplet : 1 entité(s) et 0 définition(s) non lue(s)"), std::string::npos) << r.out;
  write("lit.py", "import ezdxf\nprint([e.dxftype() for e in ezdxf.readfile('copie.dxf').modelspace()])\n");
  const Outcome lu = py("lit.py");
  EXPECT_EQ(lu.status, 0) << lu.out;
  EXPECT_EQ(lu.out, "['CIRCLE']\n");
}

}  // namespace
