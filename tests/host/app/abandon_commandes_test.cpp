// A command that gives up stops a script at its line. Every command HELP lists runs as a script's
// line in an empty drawing, then in a drawing holding a terrain model, followed by a line that
// must not run when the command gave up. A command that asks nothing (no prompt, no dialog) and
// lets the next line run must have done something: changed the drawing (an undo step), opened or
// closed one, or be one of the few whose work is what they print or show. One that stops the
// script says why. The plug-ins are loaded once, as zurerev loads them; each command runs in a
// fresh drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cmdstackinternal.h"
#include "app/session.h"
#include "db/dbdatabase.h"
#include "core/console.h"
#include "dossier_temporaire.h"
#include "ed/hostcommandsinternal.h"
#include "host_fixture.h"
#include "lisp/interp.h"

namespace {

constexpr const char* kInviteCommande = "\nCommande: ";

// A script of two lines, the command and the line after it. The second line is never run: read
// at "Commande: " it is noted as run and the script ends there; read at a prompt of the command,
// it is Escape, noted as asked.
class ScriptDeuxLignes : public zr::app::ScriptSource {
 public:
  bool readLine(std::string_view invite, std::string& ligne) override {
    if (!zr::app::ScriptSource::readLine(invite, ligne)) return false;
    if (lineRead() < 2) return true;
    if (invite == kInviteCommande) {
      suiteLue = true;
      return false;
    }
    demande = true;
    ligne = "*cancel*";
    return true;
  }
  bool suiteLue = false;  // the line after the command ran
  bool demande = false;   // the command asked something (a prompt, a dialog, a message box)
};

// Commands whose work, asking nothing, is what they print or show: they change nothing, go on
// and never give up.
const std::set<std::string> kCompteRendus = {"HELP", "GRAPHISMES", "DESSINS", "REDRAW"};
// Commands on the model whose work, asking nothing, may change nothing: what they show (its edges
// and contours as transient graphics) or a state that may already hold (every triangle visible, no
// hidden triangle, no edge to flip). Without a model they give up.
const std::set<std::string> kSurLeModeleSansChangement = {"VTRI", "VNIV", "VOIRTRIANGULATION", "ALLTRISVISIBLES",
                                                          "REMOVEHIDDEN", "OPTIMTRI"};
// Commands left out, and why.
const std::map<std::string, std::string> kHorsParcours = {
    {"QUIT", "leaves zurerev"},
};

std::string majuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The names HELP lists that are commands: the host's, and the plug-ins' (C:NAME shown as NAME).
std::vector<std::string> commandesDeHelp(zr::test::HostSession& host) {
  host.takeOutput();
  EXPECT_TRUE(host.command("HELP")) << host.lastError();
  std::istringstream aide(host.takeOutput());
  const std::vector<std::string> hote = zr::app::hostCommandNames();
  std::vector<std::string> noms;
  for (std::string ligne; std::getline(aide, ligne);) {
    if (ligne.rfind("  ", 0) != 0 || ligne.find(" - ") == std::string::npos) continue;
    std::string nom = ligne.substr(2, ligne.find(" - ") - 2);
    if (!nom.empty() && nom.back() == '*') nom.pop_back();
    if (nom.empty() || nom.find(' ') != std::string::npos) continue;
    const bool commande = zr::app::hasCommand(nom.c_str()) || zr::ed::isHostCommand(nom.c_str()) ||
                          zr::lisp::isDefinedFunction("C:" + nom) || std::find(hote.begin(), hote.end(), nom) != hote.end();
    if (commande) noms.push_back(majuscules(nom));
  }
  return noms;
}

class AbandonDesCommandes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dossier_.chemin().empty());
    ancien_ = std::filesystem::current_path();
    std::filesystem::current_path(dossier_.chemin());
    std::ofstream points(dossier_ / "leve.xyz");
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) points << 10.0 * i + 0.3 * j << ' ' << 10.0 * j + 0.2 * i << ' ' << 100 + i * j % 7 << '\n';
    host_.newDrawing();
    for (const char* nom : {"Rizizidi2000", "vrel2000", "Zideze2000W", "data", "Duzozu2000"})
      ASSERT_TRUE(host_.load(nom)) << nom << " : " << host_.lastError();
  }
  void TearDown() override { std::filesystem::current_path(ancien_); }

  // Each command as a script's line in a fresh drawing made by `preparer`; the faults found.
  void parcourir(const std::string& etat, bool avecModele) {
    const std::vector<std::string> commandes = commandesDeHelp(host_);
    ASSERT_GT(commandes.size(), 150u);
    auto& console = zr::Console::instance();
    std::ofstream(dossier_ / "ligne.scr");
    for (const std::string& commande : commandes) {
      if (kHorsParcours.count(commande) != 0) continue;
      SCOPED_TRACE(etat + " : " + commande);
      acDocManagerPtr()->closeAll();
      AcApDocument* dessin = host_.newDrawing();
      ASSERT_NE(dessin, nullptr);
      if (avecModele) {
        host_.answer("leve.xyz");
        ASSERT_TRUE(host_.command("TriangulFXYZ")) << host_.lastError() << host_.output();
      }
      console.clearQueue();
      host_.takeOutput();
      std::ofstream(dossier_ / "ligne.scr") << commande << "\n(princ \"suite\")\n";
      ScriptDeuxLignes script;
      std::string erreur;
      ASSERT_TRUE(script.open((dossier_ / "ligne.scr").string(), erreur)) << erreur;
      const size_t etapes = dessin->database()->undoStepNumber();
      const size_t dessins = acDocManagerPtr()->documents().size();
      console.setSource(&script);
      const bool fini = zr::app::runCommandLoop(/*stopOnError=*/true, erreur, &script);
      console.setSource(nullptr);
      console.clearQueue();
      const std::string dit = host_.takeOutput();
      if (script.demande) continue;  // what it asked took the line after it
      const auto ouverts = acDocManagerPtr()->documents();
      const bool aFait = acDocManagerPtr()->curDocument() != dessin || ouverts.size() != dessins ||
                         dessin->database()->undoStepNumber() != etapes || kCompteRendus.count(commande) != 0 ||
                         (avecModele && kSurLeModeleSansChangement.count(commande) != 0);
      if (script.suiteLue) {
        EXPECT_TRUE(aFait) << commande << " asked nothing, did nothing and the script went on; it said:\n" << dit;
      } else {
        EXPECT_FALSE(fini) << commande << " ended the script without a failure";
        EXPECT_NE(erreur.find(commande), std::string::npos) << erreur << "\n" << dit;
        EXPECT_EQ(kCompteRendus.count(commande), 0u) << commande << " stopped the script: " << erreur;
      }
    }
  }

  zr::test::DossierTemporaire dossier_{"abandons"};
  std::filesystem::path ancien_;
  zr::test::HostSession host_;
};

TEST_F(AbandonDesCommandes, DansUnDessinVide) { parcourir("dessin vide", false); }

TEST_F(AbandonDesCommandes, AvecUnModele) { parcourir("avec un modèle", true); }

}  // namespace
