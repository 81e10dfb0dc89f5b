// What the alignment, profile and cross-section commands say when they end without doing their
// work, and what the drawing ones say they drew: one row per situation, its script run through
// the real zurerev, the words it must print. In a script a silent end lets the next answer land
// at "Commande:", where it fails far from the cause; each of these ends names what the command
// needed. The expected words are the program's own, as a person reads them on the command line.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

// The terrain triangulated and the alignment drawn.
const std::string kTerrainEtAxe = terrainEtAxe();
// A road profile "R" on the alignment, stations every 20, its view drawn at (0, 200) over the
// comparison level 95 at the vertical scale 10 (the terrain at x = 50 is drawn at y = 260).
const std::string kProfil = kTerrainEtAxe + profilRouteR() + vueProfilR();
// The same with a project line at 102, the default road set from 0, the surfaces and title
// block, computed with a frame answered in full.
const std::string kCalcule = kProfil + projetCalculeR();

// The same computed with a project line drawn from 30 to 70 only: the stations at 0, 20, 80 and
// 100 lie beyond it.
const std::string kPartiel = kProfil + projetCalculeR("30.0", "70.0");

// A polyline of two segments on the clothoids' annotation layer, meeting at a right angle, taken
// after the alignment's line, then taken back by Supprimer.
const std::string kAnnotationPrise =
    kTerrainEtAxe + "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (8 . \"Infos_Alignements\") "
                    "(100 . \"AcDbPolyline\") (90 . 3) (70 . 0) (10 100.0 0.0) (10 150.0 0.0) (10 150.0 20.0)))\n"
                    "CREERPROFIL\n1\nP\n50,0\n(entlast)\nSupprimer\nQuitter\n*cancel*\n";

// The terrain triangulated, a second model "Nouveau B" made and a square polyline of side 30
// drawn around (0, 0), saved as modele.dxf: from there only the command under test changes the
// drawing.
const std::string kModeleEnregistre =
    "TriangulFXYZ\nplan.xyz\nGERERMNT\ndlg set 1237 B\ndlg click 1234\ndlg ok\n"
    "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1) "
    "(10 -15.0 -15.0) (10 15.0 -15.0) (10 15.0 15.0) (10 -15.0 15.0)))\nSAVEAS modele.dxf\n";
// The terrain triangulated with every triangle hidden, saved as modele.dxf.
const std::string kCachesEnregistres = "TriangulFXYZ\nplan.xyz\nHIDEALLTRIS\nSAVEAS modele.dxf\n";
// Four points of a flat rhombus, its short diagonal flipped into the long one, saved as
// modele.dxf: OPTIMTRI has an edge to flip back.
const std::string kLosangePermute = "TriangulFXYZ\nlosange.xyz\nPermut\n10,0.5\n\nSAVEAS modele.dxf\n";
// What CLOSE asks of a changed drawing, and what it prints closing one that is not.
const char* const kQuestion = "Enregistrer les modifications de modele.dxf ?";
const char* const kFermeSansQuestion = "CLOSE\nUnloading.";

struct Cas {
  const char* commande;
  const char* situation;
  std::string script;
  const char* attendu;
  int statut = 0;  // 1 where the command gives up or a refused answer stops the script
};

class MessagesCommandes : public TerrainRun {};

TEST_F(MessagesCommandes, EveryCommandThatEndsSaysWhyAndEveryDrawingOneWhatItDrew) {
  write("plan.xyz", planIncline());
  write("losange.xyz", "0 0 100\n10 -2 100\n20 0 100\n10 2 100\n");
  const Cas cas[] = {
      // CREERPROFIL: each of its ends, and the alignment builder's refusals.
      {"CREERPROFIL", "a choice other than 1 or 2", kTerrainEtAxe + "CREERPROFIL\n3\n",
       "Profil non créé : le choix est 1 (Standard) ou 2 (Routes)."},
      {"CREERPROFIL", "an empty name", kTerrainEtAxe + "CREERPROFIL\n1\n\n", "Profil non créé : il lui faut un nom."},
      // The builder refuses a pick that gives it no element: the script stops there.
      {"CREERPROFIL", "a pick on empty space", kTerrainEtAxe + "CREERPROFIL\n1\nP\n50,30\nQuitter\n",
       "travail.scr:7: réponse refusée: Aucune entité à cet endroit.", 1},
      {"CREERPROFIL", "an alignment left empty", kTerrainEtAxe + "CREERPROFIL\n1\nP\nQuitter\n",
       "Profil P non créé : son tracé en plan n'a aucun élément"},
      {"CREERPROFIL", "a text picked as an element",
       kTerrainEtAxe + "(entmake '((0 . \"TEXT\") (10 50.0 30.0 0.0) (40 . 2.0) (1 . \"x\")))\n"
                       "CREERPROFIL\n1\nP\n(entlast)\nQuitter\n",
       "Elément refusé : texte « x », calque 0 ; une ligne, un arc, une clothoide ou une polyligne est attendu.", 1},
      // A refused pick says what it found: here a station marker's label.
      {"CREERPROFIL", "a station marker picked as an element",
       kTerrainEtAxe + "CREERPROFIL\n1\nP\n50,0\nQuitter\n20\n\nRenumPtrav\nPlanVRep\nDefProfil\nOui\n(entlast)\n",
       "réponse refusée: Elément refusé : repère de station ", 1},
      // Supprimer takes back the whole polyline taken last (both its segments) and says so; its
      // angle without a curve was warned about when it was taken.
      {"CREERPROFIL", "an annotation polyline taken", kAnnotationPrise,
       "Ajouté : Polyligne (2 segments), longueur 70.000, calque Infos_Alignements.\nAttention : le calque "
       "Infos_Alignements porte les annotations des clothoïdes, pas l'axe ; Supprimer retire l'élément pris en "
       "dernier.\nAttention : 1 angle(s) entre deux droites sans courbe pour les raccorder (le premier en "
       "150.000,0.000, déviation 100.0000 gr)."},
      {"CREERPROFIL", "an annotation polyline taken back", kAnnotationPrise,
       "Retiré : Polyligne (2 segments), longueur 70.000, calque Infos_Alignements."},
      {"CREERPROFIL", "what is left once it is taken back", kAnnotationPrise,
       "Tracé en plan : 1 élément(s), longueur totale 100.000."},
      // Two lines meeting at an angle (atan(30 / 20) = 62.5666 gr) with no curve between them.
      {"CREERPROFIL", "two straights at an angle",
       kTerrainEtAxe + "(entmake '((0 . \"LINE\") (10 100.0 0.0 0.0) (11 120.0 30.0 0.0)))\n"
                       "CREERPROFIL\n1\nP\n50,0\n(entlast)\nQuitter\n*cancel*\n",
       "Attention : 1 angle(s) entre deux droites sans courbe pour les raccorder (le premier en 100.000,0.000, "
       "déviation 62.5666 gr)."},
      // A refused element names where the alignment breaks off: the end nearest to it, its
      // station and the gap (by hand: (0, 0) to (0, 30), the start; the end is 104 m away).
      {"CREERPROFIL", "a line that does not touch the alignment",
       kTerrainEtAxe + "(entmake '((0 . \"LINE\") (10 -50.0 30.0 0.0) (11 0.0 30.0 0.0)))\n"
                       "CREERPROFIL\n1\nP\n50,0\n(entlast)\nQuitter\n20\n\n",
       "travail.scr:9: réponse refusée: Elément refusé : ligne, calque 0 ; le tracé commence en 0.000,0.000 (distance "
       "0.000), à 30.000 m de cet élément ; une ligne, un arc, une clothoide ou une polyligne touchant une extrémité "
       "du tracé est attendu.",
       1},
      // A clothoid drawn from (110, 0): named as one, 10 m from the alignment's end (100, 0).
      {"CREERPROFIL", "a clothoid that does not touch the alignment",
       kTerrainEtAxe + "DRWCLOTH\n110,0\n100\n0\n200\n0\nCREERPROFIL\n1\nP\n50,0\n"
                       "(ssname (ssget \"X\" '((0 . \"LWPOLYLINE\") (8 . \"0\"))) 0)\nQuitter\n20\n\n",
       "réponse refusée: Elément refusé : polyligne de clothoïde, calque 0 ; le tracé finit en 100.000,0.000 "
       "(distance 100.000), à 10.000 m de cet élément ;",
       1},
      {"CREERPROFIL", "a terrain model without triangles",
       "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\nCREERPROFIL\n1\nP\n50,0\nQuitter\n",
       "Profil P créé sans altitudes TN : le modèle de terrain courant n'a pas de triangles."},
      {"CREERPROFIL", "a name already taken", kProfil + "CREERPROFIL\n1\nR\n",
       "CREERPROFIL abandonnée : Profil non créé : le profil « R » existe déjà (DLGPROFILS le rend courant ou le supprime) ; "
       "donnez un autre nom.",
       1},
      {"CREERPROFIL", "stations declined", kTerrainEtAxe + "CREERPROFIL\n1\nP\n50,0\nQuitter\n*cancel*\n",
       "Profil P créé sans points cotés (FindPtrav les place)."},
      {"CREERPROFIL", "done", kTerrainEtAxe + "CREERPROFIL\n1\nP\n50,0\nQuitter\n20\n\n",
       "Profil P créé : longueur 100.000, 6 points cotés."},
      // Its prompts end with a blank, so that the answer echoed does not stick to them.
      {"CREERPROFIL", "its prompts", kTerrainEtAxe + "CREERPROFIL\n1\nP\n50,0\nQuitter\n20\n\n",
       "Votre choix : 1\n\nNom du profil à créer : P\n"},
      // FindPtrav takes the mode's words as its prompt shows them.
      {"FindPtrav", "the mode typed as shown", kProfil + "FindPtrav\n30\nLongueur Fixe\nRepOnPlong\n50,260\n",
       "5 ligne(s) de rappel dessinée(s) sur 5 point(s) coté(s)."},
      {"FindPtrav", "the fixed distance typed as shown", kProfil + "FindPtrav\n30\nDistance exacte\nRepOnPlong\n50,260\n",
       "5 ligne(s) de rappel dessinée(s) sur 5 point(s) coté(s)."},
      // FindPtrav and RenumPtrav say what they did; FindPtrav declined keeps the stations it had
      // (they were removed before the first question).
      {"FindPtrav", "placed", kProfil + "FindPtrav\n25\n\n",
       "5 point(s) coté(s) placé(s) sur 100.000 (Proportionnelle, au plus 25 entre deux) à la place des 6 d'avant."},
      {"FindPtrav", "placed, the labels until RenumPtrav", kProfil + "FindPtrav\n25\n\n",
       "Libellés « * » jusqu'à RenumPtrav, qui numérote les points cotés et nomme les points clés (CL1, MC1 ...)."},
      {"FindPtrav", "declined", kProfil + "FindPtrav\n*cancel*\n", "Points cotés inchangés : 6."},
      {"FindPtrav", "declined, the stations still there", kProfil + "FindPtrav\n*cancel*\nRepOnPlong\n50,260\n",
       "6 ligne(s) de rappel dessinée(s) sur 6 point(s) coté(s)."},
      // A fixed spacing of 33.33 places 99.99, 1 cm before the end's station: merged into it.
      {"FindPtrav", "a station 1 cm from the end", kProfil + "FindPtrav\n33.33\nLongueur Fixe\n",
       "Point coté 99.9900 retiré : à 0.0100 du point coté 100.0000 (moins de 0.05), leurs profils en travers seraient "
       "presque confondus."},
      {"RenumPtrav", "after FindPtrav", kProfil + "FindPtrav\n25\n\nRenumPtrav\n",
       "5 point(s) coté(s) renuméroté(s), de « 1 » à « 5 » (avant : de « * » à « * ») : 5 libellé(s) changé(s)."},
      // PlanGrep: what the loop changed; a chainage off the profile refused, naming the range.
      // The markers drawn by CREERPROFIL: the station added at 50 renumbers those at 60, 80 and 100
      // (4, 5, 6 become 5, 6, 7), each label changed counted.
      {"PlanGrep", "a station added", kProfil + "PlanGrep\nDistance\n50\nFin\n",
       "Points cotés du profil R : 7 (1 ajouté(s), 0 supprimé(s), 3 libellé(s) modifié(s))."},
      {"PlanGrep", "a chainage past the end", kProfil + "PlanGrep\nDistance\n150\n",
       "travail.scr:17: réponse refusée: Attention vous avez dépassé la longueur totale qui est de 100.0000 : 150.0000 "
       "refusé, donnez de 0.0000 à 100.0000.", 1},
      {"PlanGrep", "a negative chainage", kProfil + "PlanGrep\nDistance\n-20\n",
       "travail.scr:17: réponse refusée: -20.0000 refusé : avant le début du profil, donnez de 0.0000 à 100.0000.", 1},
      // A station within 0.001 of another: the one there is named by its own chainage.
      {"PlanGrep", "a station already there", kProfil + "PlanGrep\nDistance\n40.0004\nFin\n",
       "Un point coté est déjà à 40.0000 : rien n'est ajouté."},
      {"PlanGrep", "a station 2 cm from another", kProfil + "PlanGrep\nDistance\n40.02\nFin\n",
       "Attention : 40.0200 n'est qu'à 0.0200 du point coté 40.0000 (moins de 0.05) : leurs profils en travers seront "
       "presque confondus."},
      // AffPtravType put a set past the end at the end, and a negative chainage at 0, silently.
      {"AffPtravType", "a chainage past the end", kProfil + "AffPtravType\nDistance\n150\ndlg ok\nFin\n",
       "travail.scr:17: réponse refusée: Attention vous avez dépassé la longueur totale qui est de 100.0000 : 150.0000 "
       "refusé, donnez de 0.0000 à 100.0000.", 1},
      {"AffPtravType", "a negative chainage", kProfil + "AffPtravType\nDistance\n-20\ndlg ok\nFin\n",
       "travail.scr:17: réponse refusée: -20.0000 refusé : avant le début du profil, donnez de 0.0000 à 100.0000.", 1},
      {"AffPtravType", "the end itself, as printed", kProfil + "AffPtravType\nDistance\n100.00004\ndlg show\ndlg cancel\nFin\n",
       "[2] bouton \"Annuler\""},
      {"AffPtravType", "Reset", kCalcule + "AffPtravType\nReset\nFin\n",
       "Reset : 1 affectation(s) et 1 jeu(x) de paramètres route supprimé(s) ; UNDO après la commande les rétablit."},
      {"REPPTRAVTYPE", "drawn", kCalcule + "REPPTRAVTYPE\n", "1 repère(s) d'affectation dessiné(s) sur 1 affectation(s) du profil R."},
      // Dess1 and DessSerie: a number with no section refused, naming the range.
      {"Dess1", "a number past the last section", kCalcule + "Dess1\n500\n",
       "travail.scr:38: réponse refusée: Profil en travers 500 inexistant : les profils calculés sont numérotés de 1 à 6.", 1},
      {"Dess1", "a number of 0", kCalcule + "Dess1\n0\n", "travail.scr:38: réponse refusée: Profil en travers 0 inexistant", 1},
      {"DessSerie", "a position past the end", kCalcule + "DessSerie\nDistance\n120\n",
       "travail.scr:39: réponse refusée: Position 120.0000 hors du profil : de 0 à 100.0000.", 1},
      {"TN3DFACES", "drawn", kTerrainEtAxe + "TN3DFACES\ndlg check 1300 0 1\ndlg ok\n",
       "Modèle Terrain Naturel : 120 face(s) 3D dessinée(s)."},
      {"TN3DFACES", "cancelled", kTerrainEtAxe + "TN3DFACES\ndlg show\ndlg cancel\n",
       "[2] bouton \"Annuler\""},
      {"TN3DFACES", "cancelled, said", kTerrainEtAxe + "TN3DFACES\ndlg cancel\n", "Choix annulé : aucune face 3D dessinée."},
      {"LOADDATA", "a drawing without data saved by SAVEDATA", "LOADDATA\n",
       "Aucune donnée enregistrée par SAVEDATA dans ce dessin : rien n'est lu, les données en cours restent.", 1},
      // GetProjet: each pick it wants, missed.
      {"GetProjet", "the view's pick on empty space", kProfil + "GetProjet\n-500,-500\n",
       "Ligne projet inchangée : choisissez une ligne de terrain ou de projet du profil en long dessiné par "
       "VoirPlong pour ce profil."},
      {"GetProjet", "a station line picked as the view", kProfil + "RepOnPlong\n50,260\nGetProjet\n(entlast)\n",
       "Mauvais choix : LINE du calque « 0 » (ligne de rappel), pas une ligne de ce profil dessinée par VoirPlong.\n"
       "Ligne projet inchangée"},
      {"GetProjet", "the project's pick on empty space", kProfil + "GetProjet\n50,260\n-500,-500\n",
       "Ligne projet inchangée : choisissez une ligne ou une polyligne ouverte dessinée sur le profil en long."},
      {"GetProjet", "a project line beside the view",
       kProfil + "(entmake '((0 . \"LINE\") (10 200.0 270.0 0.0) (11 300.0 270.0 0.0)))\nGetProjet\n50,260\n(entlast)\n",
       "Ligne projet vide : le projet choisi ne passe pas au-dessus du tracé (0 à 100.000)."},
      // A line over part of the profile: its extent said; the stations beyond it get no project
      // altitude nor section, which Calculer, CHECKLIST and ListerPtrav say.
      {"GetProjet", "a line over part of the profile", kPartiel,
       "Ligne projet lue : 1 élément(s), de 30.000 à 70.000 sur un tracé de 0 à 100.000 : les points cotés hors de "
       "cette étendue n'ont ni altitude ni profil projet."},
      {"Calculer", "stations beyond the project line", kPartiel,
       "4 point(s) coté(s) hors de la ligne projet (dessinée de 30.000 à 70.000), sans altitude ni profil projet : 2 "
       "avant, de 0.000 à 20.000 ; 2 après, de 80.000 à 100.000."},
      {"CHECKLIST", "stations beyond the project line", kPartiel + "CHECKLIST\ndlg show\ndlg ok\n",
       "Oui\tAltitudes projet connues de 30.000 à 70.000 seulement : 4 point(s) coté(s) hors, sans profil projet"},
      // A line beside the view, or with a vertical piece, leaves the computed study's line as it was.
      {"GetProjet", "a line beside the view keeps the former line",
       kCalcule + "(entmake '((0 . \"LINE\") (10 200.0 270.0 0.0) (11 300.0 270.0 0.0)))\nGetProjet\n50,260\n(entlast)\n"
                  "CHECKLIST\ndlg show\ndlg ok\n",
       "Oui\tAltitudes projet connues"},
      {"GetProjet", "a vertical piece", kProfil + "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . "
                                                  "\"AcDbPolyline\") (90 . 3) (70 . 0) (10 0.0 270.0) (10 40.0 270.0) "
                                                  "(10 40.0 290.0) (10 100.0 290.0)))\nGetProjet\n50,260\n(entlast)\n",
       "Ligne projet inchangée : segment vertical à la distance 40.000 (altitudes 102.000 et 104.000), une ligne projet "
       "n'a qu'une altitude à chaque distance."},
      // A closed polyline, and one whose vertices step back, named by their numbers in the
      // drawing (from 1) and their distances; the line drawn from right to left too.
      {"GetProjet", "a closed polyline",
       kProfil + "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) "
                 "(70 . 1) (10 0.0 270.0) (10 50.0 280.0) (10 100.0 270.0)))\nGetProjet\n50,260\n(entlast)\n",
       "Echec, polyline fermee\nLigne projet inchangée : son côté de fermeture revient de son sommet 3 (distance "
       "100.000) à son sommet 1 (distance 0.000) ; une ligne projet est une polyligne ouverte."},
      {"GetProjet", "a polyline stepping back",
       kProfil + "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) "
                 "(70 . 0) (10 0.0 270.0) (10 60.0 275.0) (10 40.0 280.0) (10 100.0 270.0)))\nGetProjet\n50,260\n"
                 "(entlast)\n",
       "Cette polyline n'est pas correctement ordonnee\nLigne projet inchangée : entre ses sommets 2 (distance 60.000) "
       "et 3 (distance 40.000), elle revient en arrière ; une ligne projet va dans un seul sens, une altitude à chaque "
       "distance."},
      {"GetProjet", "a polyline drawn from right to left stepping back",
       kProfil + "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) "
                 "(70 . 0) (10 100.0 270.0) (10 40.0 280.0) (10 60.0 275.0) (10 0.0 270.0)))\nGetProjet\n50,260\n"
                 "(entlast)\n",
       "Ligne projet inchangée : entre ses sommets 2 (distance 40.000) et 3 (distance 60.000), elle revient en "
       "arrière"},
      {"GetProjet", "read", kProfil + "(entmake '((0 . \"LINE\") (10 -10.0 270.0 0.0) (11 100.0 270.0 0.0)))\n"
                                      "GetProjet\n50,260\n(entlast)\n",
       "Ligne projet lue : 1 élément(s), de 0.000 à 100.000 (tout le tracé)."},
      // Sizes only a unit mistake explains: said naming the field, the value and the likely unit,
      // kept only when confirmed ("dlg oui"); "dlg non" leaves the dialog open to mend them.
      {"AffPtravType", "a lane width in millimetres, confirmed",
       kProfil + "AffPtravType\nDistance\n0\ndlg set 1289 3500\ndlg ok\ndlg oui\nFin\n",
       "« Largeur (m) » à gauche : 3500 m, au-delà de ce qu'une route peut avoir (50 m au plus) ; erreur d'unité "
       "probable : 3500 mm font 3.5 m."},
      {"AffPtravType", "a lane width in millimetres, mended",
       kProfil + "AffPtravType\nDistance\n0\ndlg set 1165 3500\ndlg ok\ndlg non\ndlg set 1165 3.5\ndlg ok\nFin\n",
       "Valeur à corriger : le dialogue reste ouvert."},
      {"AffPtravType", "a ditch depth in centimetres",
       kProfil + "AffPtravType\nDistance\n0\ndlg click 1186\ndlg set 1257 40\ndlg ok\ndlg oui\ndlg ok\nFin\n",
       "« Hauteur H1 (m) » des fossés aux extrémités : 40 m, au-delà de ce qu'une route peut avoir (20 m au plus) ; "
       "erreur d'unité probable : 40 cm font 0.4 m."},
      {"AffPtravType", "a stripping depth in centimetres",
       kProfil + "AffPtravType\nDistance\n0\ndlg set 1180 50\ndlg ok\ndlg oui\nFin\n",
       "« Décapage (m) » : 50 m, au-delà de ce qu'une route peut avoir (20 m au plus) ; erreur d'unité probable : 50 cm "
       "font 0.5 m ou 50 mm font 0.05 m."},
      {"CLOTHLARCL", "a radius in kilometres",
       "LINE\n0,0\n100,0\n100,100\n\nCLOTHLARCL\n50,0\n100,50\ndlg focus 1137\ndlg set 1137 0.001\ndlg focus 1150\ndlg set 1150 0.02\ndlg ok\ndlg oui\n",
       "« Rayon » : 0.02 m, en deçà de ce qu'un virage peut avoir (1 m au moins) ; erreur d'unité probable : 0.02 km "
       "font 20 m."},
      // PrelevAltis says what it sampled: the plane rises 2 % along the alignment, one piece.
      {"PrelevAltis", "sampled", kProfil + "PrelevAltis\n",
       "Ligne TN du profil R prélevée sur le MNT « Terrain Naturel » : 1 segment(s), de 0.000 à 100.000 sur un tracé de 100.000, "
       "altitudes de 100.000 à 102.000."},
      // UNDO does not take a terrain model back, and says so.
      {"UNDO", "after TriangulFXYZ", "TriangulFXYZ\nplan.xyz\nUNDO\n\n",
       "Annulé : TRIANGULFXYZ\nModèle Terrain Naturel non rétabli : UNDO ne reprend pas les modèles de terrain, il "
       "reste tel que TRIANGULFXYZ l'a laissé"},
      // UNDO of LoadPrj gives back the profiles, not the models the project replaced: said, after
      // the project's ground was changed and then read back.
      {"UNDO", "after LoadPrj", kProfil + "SavePrj\nprojet.dat\nTNTRANSFORMZ\n2\n0\nLoadPrj\nprojet.dat\nUNDO\n\n",
       "Annulé : LOADPRJ\nModèle Terrain Naturel non rétabli : UNDO ne reprend pas les modèles de terrain, il reste tel "
       "que LOADPRJ l'a laissé"},
      // An edit of the model alone changes the drawing: CLOSE asks whether to save it.
      {"TNTRANSFORMZ", "closed after it", kModeleEnregistre + "TNTRANSFORMZ\n2\n0\nCLOSE\nNon\n", kQuestion},
      {"ADOUCIRTN", "closed after it", kModeleEnregistre + "ADOUCIRTN\n\nCLOSE\nNon\n", kQuestion},
      {"MOVEMNT", "closed after it", kModeleEnregistre + "MOVEMNT\ndlg check 1300 0 1\ndlg ok\n0,0\n10,5\nCLOSE\nNon\n",
       kQuestion},
      {"REVERTTRI", "closed after it", kModeleEnregistre + "REVERTTRI\nCLOSE\nNon\n", kQuestion},
      {"POLHIDE", "closed after it", kModeleEnregistre + "POLHIDE\n0,-15\nCLOSE\nNon\n", kQuestion},
      {"POLHIDEOUT", "closed after it", kModeleEnregistre + "POLHIDEOUT\n0,-15\nCLOSE\nNon\n", kQuestion},
      {"POLDELTRIS", "closed after it", kModeleEnregistre + "POLDELTRIS\n0,-15\nCLOSE\nNon\n", kQuestion},
      {"POLDELOUT", "closed after it", kModeleEnregistre + "POLDELOUT\n0,-15\nCLOSE\nNon\n", kQuestion},
      {"APPROXPNT", "closed after it", kModeleEnregistre + "APPROXPNT\n10,0\n\n120\nCLOSE\nNon\n", kQuestion},
      {"OPTIMTRI", "closed after it", kLosangePermute + "OPTIMTRI\nCLOSE\nNon\n", kQuestion},
      {"HIDEALLTRIS", "closed after it", kModeleEnregistre + "HIDEALLTRIS\nCLOSE\nNon\n", kQuestion},
      {"ALLTRISVISIBLES", "closed after it", kCachesEnregistres + "ALLTRISVISIBLES\nCLOSE\nNon\n", kQuestion},
      {"REMOVEHIDDEN", "closed after it", kCachesEnregistres + "REMOVEHIDDEN\nCLOSE\nNon\n", kQuestion},
      {"CacheTri", "closed after it", kModeleEnregistre + "CacheTri\n1,1\nCLOSE\nNon\n", kQuestion},
      // GERERMNT: each change of the list (the saved drawing holds "Terrain Naturel" and "Nouveau B").
      {"GERERMNT", "a model created, then closed",
       kModeleEnregistre + "GERERMNT\ndlg set 1237 C\ndlg click 1234\ndlg ok\nCLOSE\nNon\n", kQuestion},
      {"GERERMNT", "a model renamed, then closed",
       kModeleEnregistre + "GERERMNT\ndlg select 1223 1\ndlg set 1237 Sol\ndlg click 1239\ndlg ok\nCLOSE\nNon\n",
       kQuestion},
      {"GERERMNT", "a model deleted, then closed",
       kModeleEnregistre + "GERERMNT\ndlg select 1223 1\ndlg click 1187\ndlg oui\ndlg ok\nCLOSE\nNon\n", kQuestion},
      {"GERERMNT", "another model made current, then closed",
       kModeleEnregistre + "GERERMNT\ndlg select 1223 1\ndlg click 1310\ndlg ok\nCLOSE\nNon\n", kQuestion},
      // UNDO of such an edit names the model it leaves, here the one deleted.
      {"UNDO", "after a model deleted by GERERMNT",
       kModeleEnregistre + "GERERMNT\ndlg select 1223 1\ndlg click 1187\ndlg oui\ndlg ok\nUNDO\n\n",
       "Modèle Nouveau B non rétabli : UNDO ne reprend pas les modèles de terrain, il reste tel que GERERMNT l'a "
       "laissé"},
      // Cancelled, refused or changing nothing: CLOSE closes without a question.
      {"ADOUCIRTN", "cancelled, then closed", kModeleEnregistre + "ADOUCIRTN\n*cancel*\nCLOSE\n", kFermeSansQuestion},
      {"MOVEMNT", "its choice cancelled, then closed", kModeleEnregistre + "MOVEMNT\ndlg cancel\nCLOSE\n",
       kFermeSansQuestion},
      {"MOVEMNT", "a move of 0, then closed",
       kModeleEnregistre + "MOVEMNT\ndlg check 1300 0 1\ndlg ok\n0,0\n0,0\nCLOSE\n", kFermeSansQuestion},
      {"POLHIDE", "a pick on empty space, then closed", kModeleEnregistre + "POLHIDE\n500,500\nCLOSE\n",
       kFermeSansQuestion},
      {"APPROXPNT", "its altitude cancelled, then closed", kModeleEnregistre + "APPROXPNT\n10,0\n\n*cancel*\nCLOSE\n",
       kFermeSansQuestion},
      // The plane grid's triangulation has no edge to flip.
      {"OPTIMTRI", "nothing to flip, then closed", kModeleEnregistre + "OPTIMTRI\nCLOSE\n", kFermeSansQuestion},
      {"HIDEALLTRIS", "every triangle already hidden, then closed", kCachesEnregistres + "HIDEALLTRIS\nCLOSE\n",
       kFermeSansQuestion},
      {"ALLTRISVISIBLES", "every triangle already visible, then closed", kModeleEnregistre + "ALLTRISVISIBLES\nCLOSE\n",
       kFermeSansQuestion},
      {"REMOVEHIDDEN", "no triangle hidden, then closed", kModeleEnregistre + "REMOVEHIDDEN\nCLOSE\n",
       kFermeSansQuestion},
      {"CacheTri", "a pick on empty space, then closed", kModeleEnregistre + "CacheTri\n500,500\nCLOSE\n",
       kFermeSansQuestion},
      {"GERERMNT", "closed without a change, then the drawing closed",
       kModeleEnregistre + "GERERMNT\ndlg select 1223 0\ndlg click 1310\ndlg ok\nCLOSE\n", kFermeSansQuestion},
      // 3DTRITN says what its mesh holds beside the triangles: a wall under each of the 32 border
      // edges of the 11 x 7 grid (2 x (10 + 6)), and the base.
      {"3DTRITN", "drawn", kTerrainEtAxe + "3DTRITN\n\n95\n\n",
       "Maillage sur le calque PMESH : 120 face(s) des triangles, 32 face(s) de bordure (du bord du modèle jusqu'à Z 0, "
       "le Z de référence 95.000) et 1 face de fond."},
      // Its layer made current, as LAYER Make does, is said.
      {"3DTRITN", "on a layer of its own", kTerrainEtAxe + "3DTRITN\nTIN\n95\n\n",
       "Calque courant : TIN (il était 0) : ce qui sera dessiné ensuite y ira."},
      // The drawing commands say what they drew.
      {"VoirPlong", "drawn", kProfil,
       "Profil en long dessiné : 1 ligne(s) (1 de terrain), origine 0.000,200.000 au plan de comparaison 95.000, échelle "
       "verticale 10."},
      {"RepOnPlong", "drawn", kProfil + "RepOnPlong\n50,260\n",
       "6 ligne(s) de rappel dessinée(s) sur 6 point(s) coté(s)."},
      {"RepOnPlong", "a pick on empty space", kProfil + "RepOnPlong\n-500,-500\n",
       "Aucune ligne de rappel dessinée : choisissez le profil en long dessiné par VoirPlong.", 1},
      {"TRACEPLAN", "drawn", kCalcule + "TRACEPLAN\n", "Tracé en plan des profils en travers de R : "},
      {"DessTous", "drawn", kCalcule + "DessTous\n0,-1000\n3\n50\n50\n0.25\n", "6 profil(s) en travers dessiné(s) : "},
      {"DessTous", "its layout declined", kCalcule + "DessTous\n*cancel*\n", "Aucun profil en travers dessiné."},
      {"LIMITESLICAR2D", "drawn", kCalcule + "LIMITESLICAR2D\n", "4 contour(s) de couches projet dessiné(s)."},
      {"LICAR", "drawn", kCalcule + "LICAR\n", "ligne(s) 3D des profils en travers dessinée(s)."},
      {"ExportCub", "no file chosen", kCalcule + "ExportCub\n*cancel*\n", "Aucun fichier choisi : rien n'est écrit."},
      // A file that exists is replaced only when the person says so; one that cannot be written
      // stops the script.
      {"ExportCub", "a file that exists, kept", kCalcule + "ExportCub\ngarde.txt\nExportCub\ngarde.txt\nnon\n",
       "garde.txt existe déjà.\nVoulez-vous le remplacer ?\nnon\n\ngarde.txt n'est pas remplacé : rien n'est écrit.", 1},
      {"ExportCub", "a file that exists, replaced", kCalcule + "ExportCub\nremplace.txt\nExportCub\nremplace.txt\noui\n",
       "remplace.txt existe déjà.\nVoulez-vous le remplacer ?\noui\n\nRésultats écrits dans remplace.txt"},
      {"ExportCub", "a file that cannot be written", kCalcule + "ExportCub\nnulle/part/res.txt\n",
       "ExportCub : résultats non écrits dans nulle/part/res.txt.", 1},
      {"EXPORTTOPTRAV", "a file that cannot be written", kProfil + "EXPORTTOPTRAV\n10\nTravers\nnulle/part/c.prv\n",
       "Echec lors de l'écriture du fichier nulle/part/c.prv : il est laissé tel qu'il était.", 1},
      {"EXPORTTOPTRAV", "no file chosen", kProfil + "EXPORTTOPTRAV\n10\nTravers\n*cancel*\n",
       "Aucun fichier choisi : rien n'est exporté."},
      {"EXPORTTOPTRAV", "written", kProfil + "EXPORTTOPTRAV\n10\nTravers\ncoupes.prv\n",
       "6 coupe(s) de terrain ajoutée(s) à la fin de coupes.prv."},
      {"VOIRCOUPESTN", "a profile without stations", kTerrainEtAxe + "CREERPROFIL\n1\nP\n50,0\nQuitter\n*cancel*\nVOIRCOUPESTN\n",
       "Aucune coupe dessinée : le profil n'a pas de points cotés (FindPtrav les place).", 1},
      {"INTERSPLAXE", "no current profile", "INTERSPLAXE\n", "Pas de profil en cours : rien n'est marqué.", 1},
      // The clothoid commands.
      {"DRWCLOTH", "a parameter of 0", "DRWCLOTH\n0,0\n0\n", "Clothoide non dessinée : le paramètre doit être positif.", 1},
      {"DRWCLOTH", "equal radii", "DRWCLOTH\n0,0\n100\n200\n200\n0\n",
       "Clothoide non dessinée : les rayons de départ et final doivent différer.", 1},
      {"CLOTHSELONTGTES", "two straight ends", "CLOTHSELONTGTES\n0,0\n100,0\n50,20\n\n\n",
       "Clothoide non dessinée : les deux rayons sont infinis (un alignement droit).", 1},
      {"CLOTHALAC", "a line picked as a circle",
       "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\nCLOTHALAC\n(entlast)\n",
       "Ce n'est ni un cercle ni un arc : rien n'est dessiné.", 1},
      {"CLOTHARCARCARC", "a pick on empty space", "CLOTHARCARCARC\n500,500\n",
       "Aucune entité à cet endroit : un cercle ou un arc est attendu."},
      {"CLOTHLARCL", "a pick on empty space", "CLOTHLARCL\n500,500\n",
       "Aucune entité à cet endroit : une ligne est attendue."},
      {"CLOTHLARCL", "a circle picked as a line",
       "(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 10.0)))\nCLOTHLARCL\n(entlast)\n",
       "Mauvais choix\nUne ligne (LINE) est attendue : rien n'est raccordé.", 1},
      {"REDRAWCLOTH", "a plain line",
       "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\nREDRAWCLOTH\n(entlast)\n",
       "Ce n'est pas une clothoide dessinée avec ses données : rien n'est redessiné.", 1},
      // POSTVREL: far more lines than a drawing shows (every 0.03 mm over heights 99 to 103, no
      // labels: the levels k x 0.00003 for k from 3,300,001 to 3,433,333, one line each) are said
      // and asked about first; anything but Oui draws nothing.
      {"POSTVREL", "far more lines than a drawing shows",
       "TriangulFXYZ\nplan.xyz\nPOSTVREL\ndlg set 1122 0.00003\ndlg check 1131 0\ndlg ok\nNon\n",
       "Environ 133333 polylignes et 0 étiquettes à dessiner : bien plus qu'un dessin n'en montre lisiblement "
       "(100000 de chaque au plus). Le dessin sera long (Echap l'interrompt).\nDessiner quand même ? Oui/Non <Non>: "
       "Non\n"},
      {"POSTVREL", "a script that ends at the question",
       "TriangulFXYZ\nplan.xyz\nPOSTVREL\ndlg set 1122 0.00003\ndlg check 1131 0\ndlg ok\n",
       "Courbes non dessinées : une équidistance ou un espacement des étiquettes plus grand en donne moins."},
      // A text height of 0: no label and no break, the master line at 100 (x = 0) drawn whole.
      {"POSTVREL", "a text height of 0",
       "TriangulFXYZ\nplan.xyz\nPOSTVREL\ndlg set 1133 0\ndlg ok\n"
       "(list (sslength (ssget \"X\" '((0 . \"LWPOLYLINE\") (8 . \"_COURBES_MAITRESSES\")))) "
       "(ssget \"X\" '((0 . \"TEXT\"))))\n",
       "\n(1 nil)"},
      {"POSTVREL", "a script going on to its next command at the question",
       "TriangulFXYZ\nplan.xyz\nPOSTVREL\ndlg set 1122 0.00003\ndlg check 1131 0\ndlg ok\nSAVEAS courbes.dxf\n",
       "travail.scr:7: réponse refusée", 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.commande) + ", " + c.situation);
    std::filesystem::remove(dir_ / "modele.dxf");  // SAVEAS would ask before replacing the former row's
    const Outcome r = script(c.script);
    EXPECT_EQ(r.status, c.statut) << r.out;
    EXPECT_NE(r.out.find(c.attendu), std::string::npos) << r.out;
  }
}

// Closing a drawing: the profile drawing and the cross-section helper plug-ins each say
// "Unloading." once, no more; with one of them unloaded, one line.
TEST_F(MessagesCommandes, ClosingADrawingSaysUnloadingOncePerPlugin) {
  const Outcome r = script("NEW\nCLOSE\n(princ \"-\")\nARXUNLOAD\nDuzozu2000\nNEW\nCLOSE\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const size_t separation = r.out.find("Commande: ARXUNLOAD");
  ASSERT_NE(separation, std::string::npos) << r.out;
  const auto compter = [](const std::string& texte) {
    size_t n = 0;
    for (size_t p = texte.find("Unloading."); p != std::string::npos; p = texte.find("Unloading.", p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(compter(r.out.substr(0, separation)), 2u) << r.out;
  EXPECT_EQ(compter(r.out.substr(separation)), 1u) << r.out;
}

}  // namespace
