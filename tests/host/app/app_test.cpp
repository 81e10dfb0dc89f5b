// The application layer with a real plug-in loaded from its shared library: refusals, the
// messages and their order, functions per document, argument and result kinds, commands,
// undo steps, documents and their reactors, views and automation by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/automation.h"
#include "app/automationinternal.h"
#include "app/cmdstack.h"
#include "app/cmdstackinternal.h"
#include "app/docman.h"
#include "app/loader.h"
#include "app/session.h"
#include "core/console.h"
#include "db/dbdatabase.h"
#include "ed/edstate.h"
#include "ed/graphics.h"
#include "ed/graphicsinternal.h"
#include "ed/sysvars.h"
#include "host_fixture.h"
#include "lisp/interp.h"

namespace {

using zr::test::HostSession;

// The messages the test plug-in printed, in order ("[zrtest] message N").
std::vector<int> messagesIn(const std::string& output) {
  std::vector<int> out;
  const std::string tag = "[zrtest] message ";
  for (size_t at = output.find(tag); at != std::string::npos; at = output.find(tag, at + 1)) {
    out.push_back(std::stoi(output.substr(at + tag.size())));
  }
  return out;
}

TEST(Loader, RefusesWhatIsNotAPluginForThisHost) {
  HostSession host;
  host.newDrawing();
  struct Case {
    std::string name;
    const char* message;
  } cases[] = {
      {"nexistepas", "Impossible de charger"},
      {std::string(ZR_PLUGIN_DIR) + "/libhost.so", "n'est pas une application"},
      {"zrbadversion_plugin", "construite pour la version"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(host.load(c.name)) << c.name;
    EXPECT_NE(host.lastError().find(c.message), std::string::npos) << c.name << ": " << host.lastError();
  }
  EXPECT_EQ(host.output().find("[zrbadversion]"), std::string::npos);  // never run
  EXPECT_TRUE(zr::app::applications().empty());

  ASSERT_TRUE(host.load("zrtest_plugin.arx"));  // the host's own extension is read as .so
  EXPECT_FALSE(host.load("zrtest_plugin"));
  EXPECT_NE(host.lastError().find("déjà chargée"), std::string::npos);
}

TEST(Loader, MessagesArriveInOrderForEveryDocument) {
  HostSession host;
  AcApDocument* first = host.newDrawing();
  ASSERT_TRUE(host.load("zrtest_plugin"));
  EXPECT_EQ(messagesIn(host.takeOutput()), (std::vector<int>{1, 3}));

  AcApDocument* second = host.newDrawing();
  EXPECT_EQ(messagesIn(host.takeOutput()), (std::vector<int>{3}));
  EXPECT_EQ(host.lispPrinted("(zrt_ret \"int\")"), "42");
  EXPECT_EQ(messagesIn(host.takeOutput()), (std::vector<int>{5}));

  std::string message;
  const std::string path = std::string(ZR_BINARY_DIR) + "/app_test_save.dxf";
  ASSERT_TRUE(acDocManagerPtr()->saveDocument(second, path, message)) << message;
  EXPECT_EQ(messagesIn(host.takeOutput()), (std::vector<int>{9}));

  acDocManagerPtr()->closeDocument(first);
  EXPECT_EQ(messagesIn(host.takeOutput()), (std::vector<int>{4}));
  EXPECT_EQ(host.current(), second);
  ASSERT_TRUE(host.unload("zrtest_plugin"));
  EXPECT_EQ(messagesIn(host.takeOutput()), (std::vector<int>{2}));
  std::remove(path.c_str());
}

TEST(Loader, FunctionsAndCommandsLiveFromLoadToUnload) {
  HostSession host;
  AcApDocument* first = host.newDrawing();
  ASSERT_TRUE(host.load("zrtest_plugin"));
  AcApDocument* second = host.newDrawing();  // opened later: gets the functions too
  EXPECT_NE(host.takeOutput().find("[zrtest] documentCreated"), std::string::npos);
  for (AcApDocument* doc : {first, second}) {
    host.makeCurrent(doc);
    EXPECT_TRUE(zr::lisp::isDefinedFunction("zrt_types"));
    EXPECT_TRUE(zr::lisp::isDefinedFunction("C:ZRTLIGNE"));
  }
  EXPECT_TRUE(host.command("ZRTCMD"));
  EXPECT_TRUE(host.command("_zrtcmd"));
  EXPECT_NE(host.output().find("ZRTCMD dans Dessin"), std::string::npos);

  // Code of the plug-in is running: it cannot unload itself nor close the drawing under it.
  EXPECT_EQ(host.lispPrinted("(zrt_cmd \"ARXUNLOAD\" \"zrtest_plugin\")"), std::to_string(RTERROR));
  EXPECT_NE(host.output().find("en cours d'exécution"), std::string::npos);
  EXPECT_EQ(host.lispPrinted("(zrt_cmd \"_CLOSE\")"), std::to_string(RTERROR));
  EXPECT_EQ(acDocManagerPtr()->documentCount(), 2);

  // A plug-in that locks itself stays loaded.
  zr::app::Application* app = zr::app::findApplication("zrtest_plugin");
  ASSERT_NE(app, nullptr);
  acrxDynamicLinker->lockApplication(app);
  EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked("zrtest_plugin"));
  EXPECT_FALSE(host.command("ARXUNLOAD zrtest_plugin"));
  EXPECT_NE(host.lastError().find("ne peut pas être déchargée"), std::string::npos) << host.lastError();
  acrxUnlockApplication(app);

  ASSERT_TRUE(host.command("ARXUNLOAD zrtest_plugin")) << host.lastError();
  for (AcApDocument* doc : {first, second}) {
    host.makeCurrent(doc);
    EXPECT_FALSE(zr::lisp::isDefinedFunction("zrt_types"));
  }
  EXPECT_FALSE(zr::app::hasCommand("ZRTCMD"));
  host.takeOutput();
  host.newDrawing();  // the reactor the plug-in left behind is not called into a closed library
  EXPECT_EQ(host.output().find("[zrtest] documentCreated"), std::string::npos);
  EXPECT_FALSE(host.command("ZRTCMD"));
  EXPECT_NE(host.lastError().find("commande inconnue"), std::string::npos);
  EXPECT_FALSE(host.unload("zrtest_plugin"));
}

TEST(Loader, ArgumentsAndResultsCrossAsTheHostPassesThem) {
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.load("zrtest_plugin"));
  host.answers({"0,0", "10,0"});
  ASSERT_TRUE(host.command("ZRTLIGNE")) << host.lastError();
  EXPECT_EQ(host.pendingAnswers(), 0u);

  const std::string types = host.lispPrinted(
      "(zrt_types 1 70000 2.5 \"s\" '(1 2) '(1 2 3) '(1 \"a\") '(1 . 2) (entlast) (ssget \"_X\") nil T)");
  EXPECT_EQ(types, "(5003 5010 5001 5005 5002 5009 5016 5003 5005 5017 5016 5003 5003 5018 5006 5007 5019 5021)");

  struct Case {
    const char* call;
    const char* printed;
  } cases[] = {
      {"(zrt_ret \"void\")", ""},
      {"(zrt_ret \"nil\")", "nil"},
      {"(zrt_ret \"t\")", "T"},
      {"(zrt_ret \"int\")", "42"},
      {"(zrt_ret \"real\")", "2.5"},
      {"(zrt_ret \"str\")", "\"texte é\""},
      {"(zrt_ret \"point\")", "(1.0 2.0 3.0)"},
      {"(zrt_ret \"list\")", "((1 . \"un\") 2.0 (\"a\"))"},
      {"(zrt_ret \"val\" '(4 5))", "(4.0 5.0)"},  // a point comes back as reals
      {"(zrt_ret \"inconnu\")", "nil"},             // nothing set: nil
      {"(equal (zrt_ret \"name\" (entlast)) (entlast))", "T"},
      {"(sslength (zrt_ret \"picks\" (ssget \"_X\")))", "1"},
      {"(zrt_invoke)", "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(host.lispPrinted(c.call), c.printed) << c.call;
}

TEST(Session, HostLispFunctionsReachTheDrawing) {
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.load("zrtest_plugin"));
  host.answers({"0,0", "10,0", "0,5", "10,5"});
  ASSERT_TRUE(host.command("ZRTLIGNE"));
  ASSERT_TRUE(host.command("ZRTLIGNE"));
  struct Case {
    const char* expression;
    const char* printed;
  } cases[] = {
      {"(equal (entnext (entnext)) (entlast))", "T"},
      {"(entnext (entlast))", "nil"},
      {"(equal (handent (cdr (assoc 5 (entget (entlast))))) (entlast))", "T"},
      {"(cdr (assoc 0 (entget (entnext))))", "\"LINE\""},
      {"(setq ss (ssget \"_X\" '((0 . \"LINE\")))) (sslength ss)", "2"},
      {"(equal (ssname ss 1) (entlast))", "T"},
      {"(ssget \"_X\" '((0 . \"CIRCLE\")))", "nil"},
      {"(setvar \"OSMODE\" 5) (getvar \"OSMODE\")", "5"},
      {"(substr (getvar \"DWGNAME\") 1 6)", "\"Dessin\""},
      {"(getvar \"PASUNEVARIABLE\")", "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(host.lispPrinted(c.expression), c.printed) << c.expression;

  // The colour dialog, driven as a script drives dialogs.
  host.answers({"dlg color 5", "dlg ok"});
  EXPECT_EQ(host.lispPrinted("(acad_colordlg 3)"), "5");
  host.answers({"dlg cancel"});
  EXPECT_EQ(host.lispPrinted("(acad_colordlg 3 nil)"), "nil");

  // Host commands run from LISP through the editor's command registry.
  const int before = acDocManagerPtr()->documentCount();
  EXPECT_EQ(host.lispPrinted("(command \"_.NEW\")"), "nil");
  EXPECT_EQ(acDocManagerPtr()->documentCount(), before + 1);
}

TEST(Session, EachCommandLineIsOneUndoStep) {
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.load("zrtest_plugin"));
  host.answers({"0,0", "10,0", "0,5", "10,5"});
  ASSERT_TRUE(host.command("ZRTLIGNE"));
  const std::string firstLine = host.lispPrinted("(cdr (assoc 10 (entget (entlast))))");
  ASSERT_TRUE(host.command("ZRTLIGNE"));
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 10 (entget (entlast))))"), "(0.0 5.0 0.0)");
  ASSERT_TRUE(host.command("UNDO 1")) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 10 (entget (entlast))))"), firstLine);
  EXPECT_EQ(host.database()->undoMarkDepth(), 0);
}

TEST(Session, SaveWritesBackToTheFileTheDrawingCameFrom) {
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.load("zrtest_plugin"));
  const std::string path = std::string(ZR_BINARY_DIR) + "/app_test_save_back.dxf";
  std::remove(path.c_str());
  host.answers({"0,0", "10,0", "0,5", "10,5"});
  ASSERT_TRUE(host.command("ZRTLIGNE"));
  EXPECT_FALSE(host.current()->isNamed());
  ASSERT_TRUE(host.command("SAVEAS " + path)) << host.lastError();
  EXPECT_TRUE(host.current()->isNamed());
  EXPECT_EQ(std::string(host.current()->fileName()), path);
  ASSERT_TRUE(host.command("ZRTLIGNE"));
  ASSERT_TRUE(host.command("SAVE")) << host.lastError();  // no prompt: its own file
  ASSERT_TRUE(host.command("CLOSE"));
  EXPECT_EQ(host.current(), nullptr);
  EXPECT_FALSE(host.command("SAVE"));
  EXPECT_NE(host.lastError().find("aucun dessin"), std::string::npos);

  ASSERT_TRUE(host.command("OPEN " + path)) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(sslength (ssget \"_X\" '((0 . \"LINE\"))))"), "2");
  EXPECT_TRUE(zr::lisp::isDefinedFunction("zrt_types"));  // the opened drawing got the functions
  std::remove(path.c_str());
}

// A drawing read with parts of its file left out is saved over that file only when the person
// says so (Enter keeps the file); under another name, at once.
TEST(Session, SaveOverAFileReadIncompleteAsksFirst) {
  const std::string path = std::string(ZR_BINARY_DIR) + "/app_test_incomplete.dxf";
  const std::string other = std::string(ZR_BINARY_DIR) + "/app_test_incomplete_copy.dxf";
  const std::string bak = std::string(ZR_BINARY_DIR) + "/app_test_incomplete.bak";
  const std::string damaged =
      // Entities, then a second section of entities under a misspelt name.
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
      " 10\n0\n 20\n0\n 30\n0\n 11\n2\n 21\n2\n 31\n0\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIEZ\n  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
      " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
  auto fileText = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::ofstream(path, std::ios::binary) << damaged;
  std::remove(bak.c_str());
  std::remove(other.c_str());
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.command("OPEN " + path)) << host.lastError();
  EXPECT_NE(host.output().find("dessin incomplet : 1 entité(s) et 0 définition(s) non lue(s) ; il ne sera pas "
                               "enregistré sur son fichier sans confirmation"),
            std::string::npos)
      << host.output();
  for (const char* refusal : {"", "Non"}) {
    host.answers({refusal});
    host.takeOutput();
    EXPECT_TRUE(host.command("SAVE")) << host.lastError();
    EXPECT_NE(host.output().find("Le dessin a été lu incomplet (1 entité(s) et 0 définition(s) non lue(s)) et " + path +
                                 " les contient encore : l'enregistrer quand même sur ce fichier ? [Non/Oui] <Non>: "),
              std::string::npos)
        << host.output();
    EXPECT_EQ(host.output().find("Dessin enregistré"), std::string::npos);
    EXPECT_EQ(fileText(path), damaged);
  }
  ASSERT_TRUE(host.command("SAVEAS " + other)) << host.lastError();  // a new file: no question
  EXPECT_EQ(host.pendingAnswers(), 0u);
  // Back over the file it was read from, now another drawing's: asked first, then, that file
  // holding what was not read, asked again (unanswered: "Non").
  host.answers({"Oui"});
  ASSERT_TRUE(host.command("SAVEAS " + path)) << host.lastError();
  EXPECT_EQ(fileText(path), damaged);
  host.answers({"Oui", "Oui"});
  ASSERT_TRUE(host.command("SAVEAS " + path)) << host.lastError();
  EXPECT_NE(fileText(path), damaged);
  EXPECT_EQ(fileText(bak), damaged);
  for (const std::string& p : {path, other, bak}) std::remove(p.c_str());
}

TEST(Session, CommandLineErrorsAreReported) {
  HostSession host;
  host.newDrawing();
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"PASUNECOMMANDE", "commande inconnue \"PASUNECOMMANDE\""},
      {"(car 1)", "type d'argument incorrect"},
      {"OPEN /nulle/part.dxf", "/nulle/part.dxf"},
      {"ARXLOAD nexistepas", "Impossible de charger"},
      {"UNDO deux", "réponse refusée: Nombre entier positif attendu."},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(host.command(c.line)) << c.line;
    EXPECT_NE(host.lastError().find(c.error), std::string::npos) << c.line << ": " << host.lastError();
  }
  EXPECT_TRUE(host.command("(setq a 1)"));
  EXPECT_TRUE(host.command("HELP"));
  EXPECT_NE(host.output().find("ARXLOAD"), std::string::npos);
}

// A script stops at the line whose answer is refused (comments counted in its numbering): the
// first refusal is the one named, and from then on every prompt gets Escape, lines queued ahead
// dropped. A source that can answer again (a person) goes on.
TEST(Session, AScriptStopsAtItsFirstRefusedLine) {
  const std::string path = ::testing::TempDir() + "arret.scr";
  std::ofstream(path) << "1,1\n; un commentaire\nabc\n2,2\n";
  zr::app::ScriptSource script;
  std::string message;
  ASSERT_TRUE(script.open(path, message)) << message;
  auto& console = zr::Console::instance();
  console.setSource(&script);
  std::string line;
  ASSERT_EQ(console.read("", line), zr::Console::Input::Line);
  ASSERT_EQ(console.read("", line), zr::Console::Input::Line);
  EXPECT_EQ(line, "abc");
  console.refuse("\nPoint requis.");
  console.refuse("\nAutre refus.");
  EXPECT_EQ(script.stoppedAt(), 3);
  EXPECT_EQ(script.where(), path + ":3");
  EXPECT_EQ(script.reason(), "réponse refusée: Point requis.");
  console.queue("3,3");
  EXPECT_EQ(console.read("", line), zr::Console::Input::Cancel);
  EXPECT_EQ(console.read("", line), zr::Console::Input::Cancel);
  EXPECT_EQ(console.queued(), 0u);
  EXPECT_EQ(script.where(), path + ":3");

  struct Person : zr::LineSource {
    bool readLine(std::string_view, std::string& l) override {
      l = "4,4";
      return true;
    }
  } person;
  console.setSource(&person);
  console.refuse("\nPoint requis.");
  EXPECT_EQ(console.read("", line), zr::Console::Input::Line);
  EXPECT_EQ(line, "4,4");
  console.setSource(nullptr);
  console.clearRefusals();
}

// Ctrl+C while COPY, ERASE or MOVE works through thousands of objects stops it there (a script
// stops at its line, as at LISP's "fonction annulée"): COPY leaves no copy, ERASE brings back what
// it erased, MOVE says how many it moved, which UNDO takes back with the rest of the line.
TEST(Session, TheInterruptKeyStopsTheEditingCommandsMidway) {
  HostSession host;
  host.newDrawing();
  ASSERT_EQ(host.lispPrinted("(repeat 3000 (entmake '((0 . \"POINT\") (10 0.0 0.0 0.0)))) (sslength (ssget \"X\"))"),
            "3000");
  const std::string deplaces =
      "(setq s (ssget \"X\") i 0 n 0) (repeat (sslength s) (if (= (cadr (assoc 10 (entget (ssname s i)))) 5.0) "
      "(setq n (1+ n))) (setq i (1+ i))) (list (sslength s) n)";
  struct Cas {
    const char* commande;
    std::vector<std::string> reponses;  // the break queued after them
    const char* dit;
    const char* apres;  // (objects, objects moved)
  };
  const Cas cas[] = {
      {"COPY", {"tout", "", "0,0", "5,0"}, "*Interrompu* COPY : aucun objet copié.", "(3000 0)"},
      {"ERASE", {"tout", ""}, "*Interrompu* ERASE : aucun objet effacé.", "(3000 0)"},
      {"MOVE", {"tout", "", "0,0", "5,0"}, "*Interrompu* MOVE : 1023 objet(s) déplacé(s) sur 3000, qu'UNDO remet en place.",
       "(3000 1023)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.commande);
    for (const std::string& r : c.reponses) host.answer(r);
    host.answer("*break*");
    host.takeOutput();
    host.command(c.commande);
    EXPECT_NE(host.takeOutput().find(c.dit), std::string::npos);
    EXPECT_EQ(host.pendingAnswers(), 0u) << "the break was taken";
    EXPECT_EQ(host.lispPrinted(deplaces), c.apres);
  }
  ASSERT_TRUE(host.command("UNDO 1")) << host.lastError();
  EXPECT_EQ(host.lispPrinted(deplaces), "(3000 0)");
}

TEST(Session, TransientGraphicsAreCountedByColourUntilRedrawn) {
  HostSession host;
  host.newDrawing();
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  for (int couleur : {1, 2, 1}) acedGrDraw(a, b, couleur, 0);
  host.takeOutput();
  ASSERT_TRUE(host.command("GRAPHISMES"));
  EXPECT_EQ(host.takeOutput(), "\n3 vecteurs temporaires\n  couleur 1 : 2\n  couleur 2 : 1");
  ASSERT_TRUE(host.commands({"REDRAW", "GRAPHISMES"}));
  EXPECT_EQ(host.takeOutput(), "\n0 vecteurs temporaires");

  // Without a screen the vectors are accepted and nothing is kept; ECRAN tells the plug-ins.
  resbuf ecran{};
  ASSERT_EQ(acedGetVar("ECRAN", &ecran), RTNORM);
  EXPECT_EQ(ecran.resval.rint, 1);
  zr::ed::setScreen(false);
  EXPECT_EQ(acedGrDraw(a, b, 1, 0), RTNORM);
  ASSERT_EQ(acedGetVar("ECRAN", &ecran), RTNORM);
  EXPECT_EQ(ecran.resval.rint, 0);
  ASSERT_TRUE(host.command("GRAPHISMES"));
  EXPECT_EQ(host.takeOutput(), "\n0 vecteurs temporaires : pas d'écran, rien n'est affiché");
  zr::ed::setScreen(true);
  const zr::ed::EdDocState& etat = zr::ed::currentDocState();
  EXPECT_EQ(etat.graphics.count(etat.currentViewport), 0u);
}

class Recorder : public AcApDocManagerReactor {
 public:
  std::vector<std::string> events;
  void documentCreated(AcApDocument* d) override { events.push_back(std::string("created ") + d->docTitle()); }
  void documentBecameCurrent(AcApDocument* d) override { events.push_back(std::string("current ") + d->docTitle()); }
  void documentToBeDestroyed(AcApDocument* d) override { events.push_back(std::string("destroy ") + d->docTitle()); }
};

TEST(Documents, ReactorsHearCreationBeforeActivation) {
  HostSession host;
  Recorder recorder;
  acDocManagerPtr()->addReactor(&recorder);
  AcApDocument* a = host.newDrawing();
  AcApDocument* b = host.newDrawing();
  const std::string ta = a->docTitle(), tb = b->docTitle();
  ASSERT_TRUE(host.command("DESSIN 1"));
  EXPECT_EQ(host.current(), a);
  EXPECT_EQ(acDocManagerPtr()->document(b->database()), b);
  acDocManagerPtr()->closeDocument(a);
  acDocManagerPtr()->removeReactor(&recorder);
  const std::vector<std::string> expected = {"created " + ta, "current " + ta, "created " + tb, "current " + tb,
                                             "current " + ta, "destroy " + ta, "current " + tb};
  EXPECT_EQ(recorder.events, expected);
  EXPECT_EQ(acDocManagerPtr()->documentCount(), 1);
  AcDbDatabase side;
  EXPECT_EQ(acDocManagerPtr()->document(&side), nullptr);
}

// Documents still open when the program ends, with a plug-in loaded and entities drawn, end
// with it: the program exits normally instead of tearing them down after the state they need.
TEST(Documents, LeftOpenWhenTheProgramEnds) {
  EXPECT_EXIT(
      {
        auto* host = new HostSession();  // never destroyed: its documents stay open
        host->newDrawing();
        host->newDrawing();
        if (!host->load("zrtest_plugin") || !host->command("(entmake '((0 . \"LINE\") (10 0 0 0) (11 5 5 0)))")) {
          std::exit(3);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Documents, ZoomWindowAndPreviousChangeTheView) {
  HostSession host;
  AcApDocument* doc = host.newDrawing();
  zr::ed::EdDocState& view = doc->edState();
  view.screenWidth = 800;
  view.screenHeight = 600;
  const double before = view.viewSize;
  // A window wider than the screen's proportions: VIEWSIZE (the height) grows to fit its width.
  const double lo[3] = {0, 0, 0}, hi[3] = {80, 30, 0};
  doc->zoomWindow(lo, hi);
  EXPECT_DOUBLE_EQ(view.viewCenter[0], 40.0);
  EXPECT_DOUBLE_EQ(view.viewCenter[1], 15.0);
  EXPECT_DOUBLE_EQ(view.viewSize, 60.0);
  ASSERT_TRUE(host.command("ZOOM P"));
  EXPECT_DOUBLE_EQ(view.viewSize, before);
  host.answers({"0,0", "30,30"});  // the corners answer ZOOM's prompts
  ASSERT_TRUE(host.commands({"REDRAW", "ZOOM"}));
  EXPECT_DOUBLE_EQ(host.view().viewSize, 30.0);
  EXPECT_DOUBLE_EQ(host.view().viewCenter[0], 15.0);
  ASSERT_TRUE(host.command("ZOOM P"));
  EXPECT_FALSE(doc->zoomPrevious());

  // Through the application's automation interface, as plug-ins reach it.
  void* out = nullptr;
  IDispatch* app = acedGetAcadWinApp()->GetIDispatch(TRUE);
  ASSERT_EQ(app->QueryInterface(IID_IAcadApplication, &out), S_OK);
  auto* acad = static_cast<IAcadApplication*>(out);
  VARIANT p1, p2;
  p1.vt = p2.vt = VT_ARRAY_R8;
  p1.point[0] = 10; p1.point[1] = 10;
  p2.point[0] = 20; p2.point[1] = 40;
  EXPECT_EQ(acad->ZoomWindow(p1, p2), S_OK);
  EXPECT_DOUBLE_EQ(view.viewSize, 30.0);
  EXPECT_EQ(acad->ZoomPrevious(), S_OK);
  EXPECT_DOUBLE_EQ(view.viewSize, before);
  acad->Release();
  app->Release();
}

TEST(Documents, UndoMarksByNameNestAndBalance) {
  HostSession host;
  AcApDocument* doc = host.newDrawing();
  IDispatch* object = doc->cDoc()->GetIDispatch(FALSE);
  EXPECT_EQ(zr::app::invokeByName(object, "StartUndoMark"), S_OK);
  EXPECT_EQ(zr::app::invokeByName(object, "startundomark"), S_OK);
  EXPECT_EQ(doc->undoMarkDepth(), 2);
  EXPECT_EQ(zr::app::invokeByName(object, "EndUndoMark"), S_OK);
  EXPECT_EQ(zr::app::invokeByName(object, "EndUndoMark"), S_OK);
  EXPECT_EQ(doc->undoMarkDepth(), 0);
  EXPECT_TRUE(FAILED(zr::app::invokeByName(object, "EndUndoMark")));  // unbalanced: refused
  EXPECT_EQ(zr::app::invokeByName(object, "Regen"), DISP_E_UNKNOWNNAME);
}

}  // namespace

// Opening a drawing from which something was repaired or left out says so at once, before
// anyone saves over the file.
TEST(Documents, OpeningSaysWhatTheReaderRepaired) {
  const std::string path = std::string(ZR_BINARY_DIR) + "/app_test_repaired.dxf";
  {
    std::ofstream out(path);
    out << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n"
           "100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n1001\nA<P*\n1000\nx\n"
           "  0\nENDSEC\n  0\nEOF\n";
  }
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.command("OPEN " + path)) << host.lastError();
  EXPECT_NE(host.output().find("lu avec des éléments réparés ou ignorés"), std::string::npos) << host.output();
  EXPECT_NE(host.output().find("« A<P* » invalide"), std::string::npos) << host.output();
  std::remove(path.c_str());
}
