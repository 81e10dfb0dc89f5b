// Ctrl+C while a script runs stops the script at the line it interrupted: a command reading its
// selection gives up the selection, takes none of the lines after it as its answers, and the
// break is not left to fire at a later line. The key is pressed, as the program's signal handler
// does, when the script hands over the line being interrupted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.h"
#include "core/console.h"
#include "dossier_temporaire.h"
#include "ed/edinternal.h"
#include "host_fixture.h"

namespace {

// A script whose line `interrompue` (from 1) is read with Ctrl+C pressed.
class ScriptInterrompu : public zr::app::ScriptSource {
 public:
  explicit ScriptInterrompu(int interrompue) : interrompue_(interrompue) {}
  bool readLine(std::string_view invite, std::string& ligne) override {
    if (!zr::app::ScriptSource::readLine(invite, ligne)) return false;
    if (lineRead() == interrompue_) zr::ed::requestBreak();
    return true;
  }

 private:
  int interrompue_;
};

// The entities of the current drawing's model space.
int entites(zr::test::HostSession& host) {
  zr::lisp::Value n;
  EXPECT_TRUE(host.lisp("(if (ssget \"X\") (sslength (ssget \"X\")) 0)", n)) << host.lastError();
  return n.kind == zr::lisp::Kind::Int ? n.i : -1;
}

TEST(InterruptionScript, CtrlCAtASelectionStopsTheScriptAtThatLine) {
  zr::test::DossierTemporaire dossier("ctrlc");
  zr::test::HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.command("(repeat 3000 (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0))))"))
      << host.lastError();
  ASSERT_EQ(entites(host), 3000);
  struct Cas {
    const char* ou;
    std::string lignes;
    int interrompue;  // the line read with Ctrl+C, where the script stops
    const char* raison;
  };
  const Cas cas[] = {
      // Before: ERASE gave up its selection, Enter repeated it, and the lines after were taken
      // as its answers; the run ended with status 0.
      {"ERASE reading Tout", "ERASE\nTout\n\nLINE\n0,0\n5,5\n\n(princ \"jamais\")\n", 2, "ERASE interrompue par Ctrl+C"},
      {"MOVE reading Tout", "MOVE\nTout\n\n0,0\n10,0\n(princ \"jamais\")\n", 2, "MOVE interrompue par Ctrl+C"},
      // Pressed at the command line between two lines: the line read then does not run.
      {"a line about to run", "LINE\n0,0\n5,5\n\n(princ \"jamais\")\n", 1, "interrompue par Ctrl+C"},
  };
  auto& console = zr::Console::instance();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ou);
    const std::string chemin = dossier / "travail.scr";
    std::ofstream(chemin) << c.lignes;
    ScriptInterrompu script(c.interrompue);
    std::string erreur;
    ASSERT_TRUE(script.open(chemin, erreur)) << erreur;
    host.takeOutput();
    console.setSource(&script);
    const bool fini = zr::app::runCommandLoop(/*stopOnError=*/true, erreur, &script);
    console.setSource(nullptr);
    console.clearQueue();
    const std::string dit = host.takeOutput();
    EXPECT_FALSE(fini) << dit;
    EXPECT_NE(erreur.find("travail.scr:" + std::to_string(c.interrompue) + ": "), std::string::npos) << erreur;
    EXPECT_NE(erreur.find(c.raison), std::string::npos) << erreur;
    EXPECT_EQ(dit.find("jamais"), std::string::npos) << dit;
    EXPECT_FALSE(zr::ed::breakPending());
    zr::ed::clearBreak();
    EXPECT_EQ(entites(host), 3000) << dit;
  }
}

}  // namespace
