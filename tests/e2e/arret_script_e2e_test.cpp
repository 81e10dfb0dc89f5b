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
      // Before, the message box took the next line and the field was typed again; then the stop
      // named the "dlg ok" line, not the field nor the line that typed it.
      {"a dialog field's value out of range", 2,
       "AffPtravType\nDistance\n0\ndlg set 1289 1e308\ndlg ok\ndlg show\ndlg ok\ndlg set 1289 3.5\ndlg ok\nFin\n", 5,
       "réponse refusée: Valeur 1e+308 refusée pour « Largeur (m) » à gauche : une largeur, une hauteur ou un diamètre "
       "se donne en mètres, de 0 à 1000000.", arretRoute},
      // A size only a unit mistake explains asks to be confirmed: a script that answers with
      // another line stops there.
      {"a lane width in millimetres left unconfirmed", 2, "AffPtravType\nDistance\n0\ndlg set 1289 3500\ndlg ok\nFin\n",
       6, "« Fin » dans « Valeur improbable : « Largeur (m) » à gauche : 3500 m, au-delà de ce qu'une route peut avoir",
       arretRoute},
      {"a decimal comma in a dialog's number field", 2,
       "AffPtravType\nDistance\n0\ndlg set 1165 3\ndlg set 1289 293,0608\ndlg set 1180 0.2\ndlg ok\nFin\n", 5,
       "réponse refusée: Largeur (m) (1289) : Entrez un nombre.", arretRoute},
      // The dialog's own check at OK warns in a message box and stays open: before, the box
      // took the next line.
      {"a dialog's own check of a field", 1, "POSTVREL\ndlg set 1122 0\ndlg set 1133 60\ndlg ok\ndlg ok\n", 2,
       "réponse refusée: Equidistance (1122) : Entrez un nombre supérieur à 0."},
      // The host's own commands: before, LAYER ended without a word and its next answer ran as a
      // command; the others ended the line with a message of their own.
      {"a LAYER option", 0, "LAYER\nZut\nTRAVAUX\n\n", 2, "réponse refusée: Option de mot-clé incorrecte."},
      {"a LAYER colour", 0, "LAYER\nCOuleur\n300\n0\n\n", 3,
       "réponse refusée: La couleur est un numéro entier de 1 à 255."},
      {"a ZOOM corner", 0, "ZOOM\nabc\n", 2, "réponse refusée: Point ou option attendu (Précédent, Etendu)."},
      {"an UNDO count", 0, "UNDO\n-2\n", 2, "réponse refusée: Nombre entier positif attendu."},
      {"a drawing to make current", 0, "DESSIN\n7\n", 2,
       "réponse refusée: Aucun dessin \"7\" : DESSINS les liste."},
      {"a word after PFACE", 0, "PFACE abc\n0,0\n", 1, "réponse refusée: Point attendu (x,y ou x,y,z)."},
      // Before: « commande inconnue "DLG" ».
      {"a dialog line with no dialog open", 0, "(princ \"\\nAucun profil courant\")(princ)\ndlg ok\n", 2,
       "aucun dialogue n'est ouvert pour cette ligne : la ligne précédente (« (princ \"\\nAucun profil courant\")(princ) »)"
       " n'en a pas ouvert, elle a dit « Aucun profil courant »"},
      // Before, the next line answered the prompt asked again and the run ended with status 0.
      {"a plug-in's prompt that asks again", 1, "FindPtrav\n0.00001\n25\n\n", 2,
       "réponse refusée: La distance doit être d'au moins 0.001 : 100000 profils en travers au plus sur 100."},
      {"a LISP function's point prompt", 0, "(k_getpt \"\\nPoint : \" nil)\nabc\n0,0\n", 2,
       "réponse refusée: Point requis."},
      {"a selection", 0, "(ssget)\nALL\n\n", 2, "réponse refusée: *Choix incorrect*"},
      // Commands that give up: before, each said why and the script went on with status 0.
      {"TRIANGULFXYZ on points making no triangle", 0, "TriangulFXYZ\nligne.xyz\n", 2,
       "TRIANGULFXYZ abandonnée : Aucun triangle construit : le modèle "},
      {"COMPAREMNT with one model", 0, "COMPAREMNT\n", 1,
       "COMPAREMNT abandonnée : Vous devez avoir au moins deux MNT pour comparer"},
      {"DRWCLOTH with equal radii", 0, "DRWCLOTH\n0,0\n100\n200\n200\n0\n", 6,
       "DRWCLOTH abandonnée : Clothoide non dessinée : les rayons de départ et final doivent différer."},
      {"POSTVREL with an equidistance of 1e-12", 1, "POSTVREL\ndlg set 1122 1e-12\ndlg ok\n", 3,
       "POSTVREL abandonnée : Courbes de niveau non dessinées."},
      {"EXPORTTOPTRAV without a profile", 0, "EXPORTTOPTRAV\n", 1,
       "EXPORTTOPTRAV abandonnée : pas de profil en cours (DLGPROFILS en crée un ou le rend courant)."},
      {"COORDSXYZ loading a UTF-16 file", 0, "COORDSXYZ\ndlg menu 32771\ndlg file utf16.xyz\n", 3,
       "COORDSXYZ abandonnée : utf16.xyz : aucun point lu, le fichier est en UTF-16"},
      {"COORDSXYZ loading a file of no point", 0, "COORDSXYZ\ndlg menu 32771\ndlg file ligne.xyz\n", 3,
       "COORDSXYZ abandonnée : Fichier refusé : ses lignes sont X Y Z, sans nom de point"},
  };
  write("ligne.xyz", "0.5 0.5 10\n10.5 10.5 11\n20.5 20.5 12\n30.5 30.5 13\n");
  write("utf16.xyz", std::string("\xFF\xFE" "1\0 \0" "2\0 \0" "3\0\n\0", 12));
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

// At the command line the same answers are asked again: the person types the next one. LAYER
// takes the words its prompt shows.
TEST_F(ArretScript, TypedAnswersAreAskedAgain) {
  const Outcome r = tape("DRWCLOTH\n0,0\n100\n-5\n0\n100\n0\n(ssget)\nALL\n\n"
                         "LAYER\nZut\nCréer\nTRAVAUX\nco\n300\n3\nTRAVAUX\n\n"
                         "(princ (strcat \"calque \" (getvar \"CLAYER\") \" couleur \" "
                         "(itoa (cdr (assoc 62 (tblsearch \"LAYER\" \"TRAVAUX\"))))))\n");
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* vu : {"La valeur doit être positive.", "*Choix incorrect*", "Option de mot-clé incorrecte.",
                         "La couleur est un numéro entier de 1 à 255.", "calque TRAVAUX couleur 3"})
    EXPECT_NE(r.out.find(vu), std::string::npos) << vu << "\n" << r.out;
  EXPECT_EQ(r.out.find("Commande inconnue"), std::string::npos) << r.out;
}

// LISP running out of memory is an error of its line: the script stops there with status 1 (not
// an abort), and lines typed at the command line go on with the drawing as it was.
TEST_F(ArretScript, MemoryRunningOutInLispStopsTheLine) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer reserves terabytes of address space and dies rather than fail an allocation:
  // the LISP layer's own ceiling on a string, set low, stands for the memory running out.
  const std::string limite = "ZUREREV_MEMOIRE_LISP=16M";
#else
  const std::string limite = "prlimit --as=1500000000";
#endif
  const std::string lignes =
      "LINE\n0,0\n10,0\n\n(setq s \"0123456789abcdef\")\n(repeat 26 (setq s (strcat s s)))\n";
  write("travail.scr", lignes + "(princ \"jamais\")\n");
  const Outcome r = zurerev("--script travail.scr", limite);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("zurerev: travail.scr:6: mémoire insuffisante"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("jamais"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("bad_alloc"), std::string::npos) << r.out;
  write("tape.txt", lignes + "(setq s nil)\n(princ \"suite\")\nSAVEAS garde.dxf\n");
  const Outcome t = zurerev("< tape.txt", limite);
  EXPECT_EQ(t.status, 0) << t.out;
  EXPECT_NE(t.out.find("; erreur: mémoire insuffisante"), std::string::npos) << t.out;
  EXPECT_NE(t.out.find("suite"), std::string::npos) << t.out;
  EXPECT_NE(contenu(dir_ / "garde.dxf").find("\nLINE\n"), std::string::npos) << t.out;
}

}  // namespace
