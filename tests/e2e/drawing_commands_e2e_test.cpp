// The host's drawing and editing commands, typed or passed to (command ...): each script is run
// by zurerev, saved, and the drawing read back by ezdxf (verifications/dessin_entites.py). The
// expected entities are worked out by hand from the points typed: the arcs' centres and angles
// from the circle through the points, the bulges as tan(θ/4) of the included angle θ.
#include <string>
#include <vector>

#include "zurerev_run.h"

namespace {

struct Case {
  const char* what;
  std::string script;
  std::string entities;            // what ezdxf reads, one line per entity
  std::vector<std::string> shown;  // in the output, in this order
};

std::vector<Case> cases() {
  return {
      {"LINE: Annuler takes the last segment back, Clore joins the first point",
       "LINE\n0,0\n10,0\n@0,10\nA\n@0,5\nC\n",
       "LINE 0 256 (0,0,0) (10,0,0)\nLINE 0 256 (10,0,0) (10,5,0)\nLINE 0 256 (10,5,0) (0,0,0)\n",
       {"Spécifiez le premier point : ", "Spécifiez le point suivant ou [Annuler] : ",
        "Spécifiez le point suivant ou [Clore/Annuler] : "}},
      {"on the current layer with the current colour",
       "LAYER\n_New\nAXE\n_Set\nAXE\n\n(setvar \"CECOLOR\" 3)\nPOINT\n3,4,5\n",
       "POINT AXE 3 (3,4,5)\n", {}},
      {"PLINE: an arc leaving along the side before it (a half circle), then a side, closed",
       "PLINE\n0,0\n100,0\nArc\n100,100\nLigne\n0,100\nClore\n",
       "LWPOLYLINE 0 256 (0,0)b0 (100,0)b1 (100,100)b0 (0,100)b0 fermée z0\n",
       {"Spécifiez le point de départ : ", "[Arc/Clore/ANnuler] : ",
        "Spécifiez l'extrémité de l'arc ou [Ligne/Clore/ANnuler] : "}},
      {"PLINE: the first arc leaves eastwards (a quarter circle), the next follows it",
       "PLINE\n0,0,2\nA\n10,10\n0,20\n\n",
       // Quarter circle about (0,10): bulge tan(90°/4); it ends heading north, and the next
       // quarter circle about (0,10) again turns left to (0,20).
       "LWPOLYLINE 0 256 (0,0)b0.414214 (10,10)b0.414214 (0,20)b0 ouverte z2\n", {}},
      {"PLINE: ANnuler takes the last vertex back; Escape keeps what was drawn",
       "PLINE\n0,0\n10,0\n20,5\nAN\n10,10\n*cancel*\n",
       "LWPOLYLINE 0 256 (0,0)b0 (10,0)b0 (10,10)b0 ouverte z0\n", {}},
      {"ARC through three points, counter-clockwise and clockwise",
       "ARC\n10,0\n0,10\n-10,0\nARC\n0,0\n5,5\n10,0\n",
       "ARC 0 256 (0,0,0) r10 0 180\nARC 0 256 (5,0,0) r5 0 180\n",
       {"Spécifiez le point de départ de l'arc : ", "Spécifiez le deuxième point de l'arc : ",
        "Spécifiez l'extrémité de l'arc : "}},
      {"CIRCLE by a radius, by a point, and Enter repeating it with the last radius",
       "CIRCLE\n50,50\n7\nCIRCLE\n0,0\n3,4\n\n-5,0\n\n",
       "CIRCLE 0 256 (50,50,0) r7\nCIRCLE 0 256 (0,0,0) r5\nCIRCLE 0 256 (-5,0,0) r5\n",
       {"Spécifiez le centre du cercle : ", "Spécifiez le rayon du cercle <7.0000> : ",
        "Spécifiez le rayon du cercle <5.0000> : "}},
      {"TEXT with the default height and a rotation in degrees",
       "TEXT\n1,1\n\n30\nBonjour à tous\n",
       "TEXT 0 256 (1,1,0) h2.5 a30 'Bonjour à tous'\n",
       {"Spécifiez le point de départ du texte : ", "Spécifiez la hauteur <2.5000> : ",
        "Spécifiez l'angle de rotation du texte <0> : ", "Entrez le texte : "}},
      {"ERASE a picked line, MOVE a circle, COPY it twice",
       "LINE\n0,0\n10,0\n\nCIRCLE\n50,50\n5\nMOVE\n50,45\n\n0,0\n10,0\nCOPY\n(entlast)\n\n0,0\n0,100\n0,200\n\n"
       "ERASE\n5,0\n\n",
       "CIRCLE 0 256 (60,50,0) r5\nCIRCLE 0 256 (60,150,0) r5\nCIRCLE 0 256 (60,250,0) r5\n",
       {"Choix des objets : ", "Spécifiez le point de base : ",
        "Spécifiez le deuxième point <le point de base comme déplacement> : ",
        "Spécifiez le deuxième point ou <fin> : ", "1 objet(s) effacé(s)."}},
      {"MOVE with Enter at the second point takes the base point as the displacement",
       "POINT\n1,1\nMOVE\nD\n\n5,0\n\n", "POINT 0 256 (6,1,0)\n", {}},
      {"(command ...) from LISP: points as lists, Enter as \"\", entities by name",
       "(command \"_.LINE\" '(0 0) '(5 0) '(5 5) \"\")\n"
       "(command \"PLINE\" '(0 0) \"_Arc\" '(0 10) \"\")\n"
       "(command \"CIRCLE\" '(1 1) 2.0)\n"
       "(command \"ERASE\" (entlast) \"\")\n",
       // The arc leaves eastwards and turns back to (0,10): a half circle about (0,5), bulge 1.
       "LINE 0 256 (0,0,0) (5,0,0)\nLINE 0 256 (5,0,0) (5,5,0)\nLWPOLYLINE 0 256 (0,0)b1 (0,10)b0 ouverte z0\n", {}},
      {"PLINE: a side from -1e308 to 1e308 still heads east for the arc after it (a half circle)",
       "PLINE\n-1e308,0\n1e308,0\nA\n1e308,10\n\n",
       "LWPOLYLINE 0 256 (-1e+308,0)b0 (1e+308,0)b1 (1e+308,10)b0 ouverte z0\n", {}},
      {"UNDO takes back a whole command and says which",
       "LINE\n0,0\n10,0\n20,0\n\nCIRCLE\n0,0\n1\nUNDO\n\n",
       "LINE 0 256 (0,0,0) (10,0,0)\nLINE 0 256 (10,0,0) (20,0,0)\n", {"Annulé : CIRCLE"}},
  };
}

class DrawingCommands : public ZurerevRun {};

TEST_F(DrawingCommands, ScriptsDrawWhatEzdxfReads) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ / "plan.dxf");
    write("dessin.scr", c.script + "SAVEAS\nplan\n");
    const Outcome r = zurerev("--no-plugins --script dessin.scr");
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 3000);
    size_t at = 0;
    for (const auto& text : c.shown) {
      const size_t found = r.out.find(text, at);
      EXPECT_NE(found, std::string::npos) << "« " << text << " » in\n" << r.out.substr(0, 3000);
      if (found != std::string::npos) at = found + text.size();
    }
    const Outcome read = verifie("dessin_entites.py plan.dxf");
    ASSERT_EQ(read.status, 0) << read.out;
    EXPECT_EQ(read.out, c.entities + "audit 0\n");
  }
}

// MOVE and COPY past the largest double say which coordinate, move nothing and leave no copy
// behind: every object refused, the command gives up and the script stops there.
TEST_F(DrawingCommands, MoveAndCopyPastTheLargestDoubleGiveUp) {
  const struct {
    const char* commande;
    const char* dit;
    const char* resultat;  // what the LISP after it, on the same line, prints
  } cas[] = {
      {"(command \"MOVE\" (entlast) \"\" \"0,0\" \"1.7e308,0\")",
       "1 objet(s) n'ont pas pu être déplacés : leur coordonnée X sortirait de l'étendue des nombres.", "(1 1.0e+307)"},
      {"(command \"COPY\" (entlast) \"\" \"0,0\" \"0,0,1.7e308\" \"\")",
       "1 objet(s) n'ont pas pu être copiés : leur coordonnée Z sortirait de l'étendue des nombres.", "(1 1.0e+307)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.commande);
    write("dessin.scr", std::string("CIRCLE\n1e307,0\n1\n(progn ") + c.commande +
                            " (princ (list (sslength (ssget \"X\")) (cadr (assoc 10 (entget (entlast)))))))\n"
                            "(princ \"jamais\")\n");
    const Outcome r = zurerev("--no-plugins --script dessin.scr");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.dit), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.resultat), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("dessin.scr:4: " + std::string(c.commande).substr(10, 4) + " abandonnée : aucun objet n'a pu être "),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("jamais"), std::string::npos) << r.out;
  }
}

// ZUREREV_ANNULATIONS sets how many command lines UNDO reaches back: 1 the last one alone, 0 none
// (no history is kept).
TEST_F(DrawingCommands, ZurerevAnnulationsSetsHowFarUndoReaches) {
  write("dessin.scr", "LINE\n0,0\n10,0\n\nCIRCLE\n0,0\n1\nUNDO\n2\n");
  const Outcome un = zurerev("--no-plugins --script dessin.scr", "ZUREREV_ANNULATIONS=1");
  ASSERT_EQ(un.status, 0) << un.out;
  EXPECT_NE(un.out.find("Annulé : CIRCLE\nRien à annuler."), std::string::npos) << un.out;
  // Nothing to take back at all: UNDO gives up.
  const Outcome aucune = zurerev("--no-plugins --script dessin.scr", "ZUREREV_ANNULATIONS=0");
  ASSERT_EQ(aucune.status, 1) << aucune.out;
  EXPECT_EQ(aucune.out.find("Annulé"), std::string::npos) << aucune.out;
  EXPECT_NE(aucune.out.find("dessin.scr:9: UNDO abandonnée : Rien à annuler."), std::string::npos) << aucune.out;
}

// A step that alone holds more than the history may (ZUREREV_MEMOIRE_ANNULATION) keeps nothing:
// UNDO takes back the steps after it, then says it cannot go back past it. 2,000 LINEs deleted
// in one line need some 600 kB of former states, far past 64 kB.
TEST_F(DrawingCommands, AStepPastTheHistorysBoundStopsUndo) {
  write("dessin.scr",
        "CIRCLE\n0,0\n1\n"
        "(repeat 2000 (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))))\n"
        "(progn (setq s (ssget \"X\" '((0 . \"LINE\")))) (repeat (setq i (sslength s)) "
        "(entdel (ssname s (setq i (1- i))))))\n"
        "POINT\n5,5\nUNDO\n3\nSAVEAS\nplan\n");
  const Outcome r = zurerev("--no-plugins --script dessin.scr", "ZUREREV_MEMOIRE_ANNULATION=64K");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Annulé : POINT\nImpossible d'annuler plus loin : « (progn (setq s"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("dépassait la mémoire de l'historique d'annulation (64 Ko)."), std::string::npos) << r.out;
  const Outcome read = verifie("dessin_entites.py plan.dxf");
  ASSERT_EQ(read.status, 0) << read.out;
  EXPECT_EQ(read.out, "CIRCLE 0 256 (0,0,0) r1\naudit 0\n");
}

// Answers no drawing could hold are refused, the script stopping on the line that gave them.
TEST_F(DrawingCommands, AnswersPastTheLargestNumbersAreRefused) {
  const struct {
    const char* what;
    const char* script;
    const char* refusal;
  } cases[] = {
      {"an arc whose chord is longer than the largest double", "PLINE\n-1e308,0\nA\n1e308,0\n",
       "dessin.scr:4: réponse refusée: Ce point est trop loin du sommet précédent pour un arc."},
      // Leaving eastwards for a point almost straight behind: a circle of radius 5e205.
      {"an arc turning back to a far point", "PLINE\n0,0\nA\n-1e200,1e194\n",
       "dessin.scr:4: réponse refusée: Ce point est trop loin du sommet précédent pour un arc."},
      {"closing by an arc that far", "PLINE\n-1e308,0\n1e308,10\nA\nC\n",
       "dessin.scr:5: réponse refusée: Le point de départ est trop loin pour un arc."},
      {"a circle reaching past the largest double", "CIRCLE\n1e308,0\n1e308\n",
       "dessin.scr:3: réponse refusée: Avec ce rayon, le cercle sortirait de l'étendue des nombres."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write("dessin.scr", c.script);
    const Outcome r = zurerev("--no-plugins --script dessin.scr");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.refusal), std::string::npos) << r.out;
  }
}

// The saved header holds what the drawing holds, seen by ezdxf (verifications/dxf_vue.py): a
// line from -1e308 to 1e308 by its ends, the view on it as high as 2e308 / (4/3) * 1.1.
TEST_F(DrawingCommands, ExtentsHoldALineAcrossEveryNumber) {
  write("dessin.scr", "LINE\n-1e308,0\n1e308,0\n\nSAVEAS\nplan\n");
  const Outcome r = zurerev("--no-plugins --script dessin.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome seen = verifie("dxf_vue.py plan.dxf");
  ASSERT_EQ(seen.status, 0) << seen.out;
  EXPECT_EQ(seen.out, "ext (-1e+308, 0.0) (1e+308, 0.0)\nvues 1 (0.0, 0.0) 1.65e+308\nunites 6\naudit 0\n");
}

}  // namespace
