// zurerev as a person runs it: a drawing opened, a plug-in loaded, LISP functions called, a
// step undone, the drawing saved under another name and read back with ezdxf; failing scripts
// exit non-zero and say where.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "zurerev_run.h"

namespace {

class Zurerev : public ZurerevRun {};

TEST_F(Zurerev, ScriptOpensCallsUndoesAndSavesAs) {
  // The input drawing comes from an independent writer.
  ASSERT_EQ(verifie("zurerev_entree.py").status, 0);
  write("travail.scr",
        "; loads the test plug-in and draws two lines, the second undone\n"
        "ARXLOAD zrtest_plugin\n"
        "(setq r (zrt_ret \"int\"))\n"
        "(if (/= r 42) (erreur_attendue))\n"
        "ZRTLIGNE\n"
        "0,0\n"
        "10,0\n"
        "ZRTLIGNE\n"
        "0,5\n"
        "10,5\n"
        "UNDO\n"
        "1\n"
        "(princ (zrt_invoke))\n"
        "SAVEAS sortie.dxf\n");
  const Outcome r = zurerev("entree.dxf --script travail.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[zrtest] message 9"), std::string::npos) << r.out;  // save message first

  const Outcome c = verifie("zurerev_sortie.py");
  EXPECT_EQ(c.status, 0) << c.out << "\n" << r.out;
}

TEST_F(Zurerev, FailingScriptsExitNonZeroAndSayWhere) {
  struct Case {
    const char* script;
    const char* where;
  } cases[] = {
      {"(setq a 1)\nCOMMANDEINCONNUE\n", "echec.scr:2: commande inconnue \"COMMANDEINCONNUE\""},
      {"; commentaire\n(car 1)\n", "echec.scr:2: type d'argument incorrect"},
      {"(setq a 1)\n\nOPEN\nabsent.dxf\n", "echec.scr:4: impossible d'ouvrir le fichier « absent.dxf » : fichier ou dossier introuvable"},
      {"ARXLOAD zrtest_plugin\nZRTLIGNE\npasunpoint\n0,0\n10,0\n", "echec.scr:3: réponse refusée: Point requis."},
      {"(acad_colordlg 3)\ndlg click 4242\n(princ)\n", "echec.scr:2: « dlg click 4242 »"},
  };
  for (const auto& c : cases) {
    write("echec.scr", c.script);
    const Outcome r = zurerev("--no-plugins --script echec.scr");
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_NE(r.out.find(c.where), std::string::npos) << r.out;
  }
}

// A script never saves a drawing read incomplete over its file: it stops at that line, saying
// why, and the file stays as it was; under another name the drawing is saved.
TEST_F(Zurerev, ScriptStopsRatherThanSaveAnIncompleteDrawingOverItsFile) {
  const std::string damaged =
      // Entities, then a second section of entities under a misspelt name.
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
      " 10\n0\n 20\n0\n 30\n0\n 11\n2\n 21\n2\n 31\n0\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIEZ\n  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
      " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
  const std::string path = write("abime.dxf", damaged);
  write("sauve.scr", "(setq a 1)\nSAVE\n");
  Outcome r = zurerev("--no-plugins abime.dxf --script sauve.scr");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("sauve.scr:2: " + path + " : enregistrement refusé : le dessin a été lu incomplet (1 entité(s) "
                       "et 0 définition(s) non lue(s)) et ce fichier les contient encore ; enregistrez-le sous un "
                       "autre nom"),
            std::string::npos)
      << r.out;
  write("vide.scr", "");
  r = zurerev("--no-plugins abime.dxf --script vide.scr --save-as abime.dxf");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("enregistrement refusé"), std::string::npos) << r.out;
  r = zurerev("--no-plugins abime.dxf --script vide.scr --save-as copie.dxf");
  EXPECT_EQ(r.status, 0) << r.out;
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(Zurerev, HelpAndUsage) {
  const Outcome usage = zurerev("--help");
  EXPECT_EQ(usage.status, 0);
  EXPECT_NE(usage.out.find("--script"), std::string::npos);
  write("aide.scr", "HELP\nQUIT\nCOMMANDEJAMAISLUE\n");
  const Outcome help = zurerev("--no-plugins --script aide.scr");
  EXPECT_EQ(help.status, 0) << help.out;  // QUIT ends the script before the unknown command
  for (const char* name : {"ARXLOAD", "SAVEAS", "UNDO", "ENTGET"}) {
    EXPECT_NE(help.out.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(zurerev("--option-inconnue").status, 1);
}

}  // namespace
