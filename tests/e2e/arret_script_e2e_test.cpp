// A script stops at its first refused line, wherever the line is read: zurerev names it with
// the reason and exits with status 1, the command in progress gets Escape (a looping command
// does not go on through the lines after it) and says that the script stopped it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "terrain_run.h"

namespace {

class ArretScript : public TerrainRun {};

struct Refus {
  const char* ou;
  int profil;             // the straight profile of that type made first; 0 for none
  std::string lignes;     // the lines after it, then one that must never run
  int ligne;              // the refused line, counted in `lignes` from 1
  std::string raison;     // what zurerev says after "travail.scr:LINE: "
  std::string aussi = {};  // said before, by the command stopped
};

TEST_F(ArretScript, TheFirstRefusedLineEndsTheRunAndIsNamed) {
  const std::string arretRoute = "Commande arretee : le script s'arrete a sa ligne ";
  const Refus cas[] = {
      // DRWCLOTH's radii take no negative value (acedInitGet's bit 4).
      {"a number prompt with a range", 0, "DRWCLOTH\n0,0\n100\n-5\n0\n100\n0\n", 4,
       "réponse refusée: La valeur doit être positive."},
      {"a keyword prompt", 1, "FindPtrav\n25\nZut\n", 3,
       "réponse refusée: Mode de répartition « Zut » inconnu : répondez Exacte, Proportionnelle, Longueur (ou "
       "Longueur Fixe, Fixe), Dist (ou Distance, Distance exacte)."},
      // Before, the dialog was cancelled and the loop went on: "60" opened the next road set.
      {"a dialog command in a looping command's dialog", 2,
       "AffPtravType\nDistance\n0\ndlg ok\n50\ndlg okk\n60\ndlg ok\nFin\n", 6,
       "« dlg okk » dans « Profils en travers Route » : « okk » demande un identifiant de contrôle", arretRoute},
      // Before, "dlg ok" was refused at the loop's next prompt, and the loop said the person
      // stopped it.
      {"a stray word before dlg ok", 2, "AffPtravType\nDistance\n0\nzut\ndlg ok\nFin\n", 4,
       "« zut » dans « Profils en travers Route » : « zut » demande un identifiant de contrôle", arretRoute},
      // Before, the message box took the next line and the field was typed again.
      {"a dialog field's value out of range", 2,
       "AffPtravType\nDistance\n0\ndlg set 1289 1e308\ndlg ok\ndlg show\ndlg ok\ndlg set 1289 3.5\ndlg ok\nFin\n", 5,
       "réponse refusée: Valeur 1e+308 refusée : une largeur, une hauteur ou un diamètre se donne en mètres, de 0 à "
       "1000000.", arretRoute},
      // Before, the next line answered the prompt asked again and the run ended with status 0.
      {"a plug-in's prompt that asks again", 1, "FindPtrav\n0.00001\n25\n\n", 2,
       "réponse refusée: La distance doit être d'au moins 0.001 : 100000 profils en travers au plus sur 100."},
      {"a LISP function's point prompt", 0, "(k_getpt \"\\nPoint : \" nil)\nabc\n0,0\n", 2,
       "réponse refusée: Point requis."},
      {"a selection", 0, "(ssget)\nALL\n\n", 2, "réponse refusée: *Choix incorrect*"},
  };
  for (const Refus& c : cas) {
    SCOPED_TRACE(c.ou);
    const std::string avant = c.profil != 0 ? profilDroit(c.profil) : std::string();
    const int ligne = static_cast<int>(std::count(avant.begin(), avant.end(), '\n')) + c.ligne;
    const Outcome r = script(avant + c.lignes + "(princ \"jamais\")\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("zurerev: travail.scr:" + std::to_string(ligne) + ": " + c.raison), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("jamais"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Commande arretee par l'utilisateur"), std::string::npos) << r.out;
    if (!c.aussi.empty()) {
      EXPECT_NE(r.out.find(c.aussi + std::to_string(ligne) + ", refusee"), std::string::npos) << r.out;
    }
  }
}

// At the command line the same answers are asked again: the person types the next one.
TEST_F(ArretScript, TypedAnswersAreAskedAgain) {
  const Outcome r = tape("DRWCLOTH\n0,0\n100\n-5\n0\n100\n0\n(ssget)\nALL\n\n(princ \"suite\")\n");
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* vu : {"La valeur doit être positive.", "*Choix incorrect*", "suite"})
    EXPECT_NE(r.out.find(vu), std::string::npos) << vu << "\n" << r.out;
}

}  // namespace
