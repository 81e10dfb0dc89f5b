// zurerev as a person runs it: a drawing opened, a plug-in loaded, LISP functions called, a
// step undone, the drawing saved under another name and read back with ezdxf; failing scripts
// exit non-zero and say where.
#include <gtest/gtest.h>

#include <filesystem>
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

// Drawings are DXF: a ".dwg" name opens the ".dxf" beside it, and every save of that drawing
// (SAVE, --save-as) writes that ".dxf", where the next open reads it; no ".dwg" file is made.
TEST_F(Zurerev, ADwgNameIsSavedInTheDxfItReads) {
  namespace fs = std::filesystem;
  const auto cercles = [this](const char* fichier) {
    const std::string texte = contenu(dir_ / fichier);
    size_t n = 0;
    for (size_t at = texte.find("\nCIRCLE\n"); at != std::string::npos; at = texte.find("\nCIRCLE\n", at + 1)) ++n;
    return n;
  };
  write("cree.scr", "SAVEAS\nplan\n");
  ASSERT_EQ(zurerev("--no-plugins --script cree.scr").status, 0);
  const std::string cercle = "(command \"CIRCLE\" '(0 0) 1)\n";
  // OPEN by the ".dwg" name, then SAVE.
  write("ouvre.scr", "OPEN\nplan.dwg\n" + cercle + "SAVE\n");
  Outcome r = zurerev("--no-plugins --script ouvre.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("plan.dwg : zurerev lit le DXF, soit plan.dxf"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Dessin enregistré: " + (dir_ / "plan.dxf").string()), std::string::npos) << r.out;
  EXPECT_EQ(cercles("plan.dxf"), 1u);
  // The ".dwg" name on the command line, then SAVE; then --save-as a ".dwg" name.
  write("ajoute.scr", cercle + "SAVE\n");
  r = zurerev("--no-plugins plan.dwg --script ajoute.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(cercles("plan.dxf"), 2u);
  write("sous.scr", cercle);
  r = zurerev("--no-plugins plan.dwg --script sous.scr --save-as copie.dwg");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("copie.dwg : zurerev écrit le DXF, soit copie.dxf"), std::string::npos) << r.out;
  EXPECT_EQ(cercles("copie.dxf"), 3u);
  EXPECT_EQ(cercles("plan.dxf"), 2u);
  EXPECT_FALSE(fs::exists(dir_ / "plan.dwg"));
  EXPECT_FALSE(fs::exists(dir_ / "copie.dwg"));
}

// A drawing is saved with the units its file named, and with none when it named none (another
// program then inserts it at its own default, not as metres); a drawing made here is in metres.
// Each, opened again and saved with nothing changed, saves the same bytes. The units are read
// back by ezdxf.
TEST_F(Zurerev, UnitsAreSavedAsTheDrawingNamesThem) {
  const auto dessin = [](const std::string& entete) {
    return "  0\nSECTION\n  2\nHEADER\n" + entete +
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
           " 11\n10\n 21\n5\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
  };
  write("mm2000.dxf", dessin("  9\n$ACADVER\n  1\nAC1015\n  9\n$MEASUREMENT\n 70\n1\n"));
  write("r12.dxf", dessin("  9\n$ACADVER\n  1\nAC1009\n"));
  write("pouces.dxf", dessin("  9\n$ACADVER\n  1\nAC1015\n  9\n$INSUNITS\n 70\n1\n"));
  write("vide.scr", "");
  write("ligne.scr", "LINE\n0,0\n10,5\n\n");
  write("unites.py",
        "import sys, ezdxf\n"
        "for f in sys.argv[1:]:\n"
        "    print(f, ezdxf.readfile(f).header.get('$INSUNITS'))\n");
  const struct {
    const char* source;  // "" for a new drawing
    const char* unites;  // as ezdxf reads them from the save
  } cas[] = {{"mm2000.dxf", "None"}, {"r12.dxf", "None"}, {"pouces.dxf", "1"}, {"", "6"}};
  for (const auto& c : cas) {
    const std::string nom = *c.source != '\0' ? c.source : "nouveau.dxf";
    SCOPED_TRACE(nom);
    Outcome r = zurerev(std::string(c.source) + (*c.source != '\0' ? " --script vide.scr" : " --script ligne.scr") +
                        " --save-as une_" + nom);
    ASSERT_EQ(r.status, 0) << r.out;
    r = zurerev("une_" + nom + " --script vide.scr --save-as deux_" + nom);
    ASSERT_EQ(r.status, 0) << r.out;
    const Outcome u = py("unites.py une_" + nom);
    EXPECT_EQ(u.out, "une_" + nom + " " + c.unites + "\n");
    EXPECT_EQ(contenu(dir_ / ("deux_" + nom)), contenu(dir_ / ("une_" + nom))) << "saved again, nothing changed";
  }
}

// A script that is no regular file runs nothing and saves nothing, saying why; a line longer
// than a script may hold refuses the script before anything runs.
TEST_F(Zurerev, AScriptThatIsNoFileIsRefused) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "dossier.scr");
  write("long.scr", "(princ \"jamais\")\nSAVEAS\n" + std::string(5u << 20, 'a') + "\n");
  const struct {
    const char* script;
    const char* raison;
  } cas[] = {
      {"dossier.scr", "le script dossier.scr est un dossier : rien n'est exécuté"},
      {"/dev/zero", "le script /dev/zero n'est pas un fichier ordinaire : rien n'est exécuté"},
      {"long.scr", "long.scr:3: ligne de plus de 4 Mio : rien n'est exécuté"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.script);
    const Outcome r = zurerev(std::string("--no-plugins --script ") + c.script + " --save-as sortie.dxf");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(c.raison), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find("jamais"), std::string::npos);
    EXPECT_LT(r.out.size(), 10000u);
    EXPECT_FALSE(fs::exists(dir_ / "sortie.dxf"));
  }
}

// A file size limit (ulimit -f) fails the save with its reason: zurerev is not killed, and
// neither the drawing nor a temporary file is left.
TEST_F(Zurerev, ASaveBeyondTheFileSizeLimitFailsAndLeavesNothing) {
  namespace fs = std::filesystem;
  write("grand.scr", "(repeat 200 (command \"CIRCLE\" '(0 0) 1))\nSAVEAS\ngrand\n");
  const Outcome r = zurerev("--no-plugins --script grand.scr", "ulimit -f 16 &&");
  EXPECT_EQ(r.status, 1) << r.out.substr(0, 2000);
  EXPECT_NE(r.out.find("fichier trop gros"), std::string::npos) << r.out.substr(0, 2000);
  for (const auto& f : fs::directory_iterator(dir_))
    EXPECT_EQ(f.path().filename().string().find("grand.dxf"), std::string::npos) << f.path();
}

}  // namespace
