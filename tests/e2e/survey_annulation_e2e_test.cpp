// UNDO and the survey point tables in zurerev, the terrain plug-in holding the tables as it does
// for a surveyor: each command that writes the current table is run, taken back by UNDO and
// brought back by REDO, and the table is exported each time (EXPORTPOINTS). After UNDO the export
// is the one from before the command and the drawing's point blocks (read by ezdxf) are those from
// before; after REDO, the export and the blocks are those the command gave; wherever the table
// shows the drawing, every exported point is a block of the drawing at the same place, with the
// same altitude and code, and every point block is exported. The drawings saved after UNDO and
// after REDO, opened again, export the same points: no point taken back survives the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "zurerev_run.h"

namespace {

// A point file placed by COORDSXYZ in the current table.
std::string placer(const std::string& fichier) {
  return "COORDSXYZ\ndlg menu 32771\ndlg file " + fichier + "\ndlg menu 32775\ndlg menu 32774\n";
}

std::string exporter(const std::string& fichier) {
  return "EXPORTPOINTS\ndlg click 1110\ndlg file " + fichier + "\ndlg cancel\n";
}

// A closed traverse of four legs from ST1 (1000, 1000, 100), "Nord" 0: a square of 100 m, whose
// stations are placed with their altitudes. `cote` is the length typed for the leg to C.
std::string polygonaleFermee(const std::string& cote) {
  struct ligne {
    const char* station;
    std::string distance;
  };
  std::string s = "CORRPOLFERMEE\n";
  for (const ligne& l : {ligne{"B", "100"}, ligne{"C", cote}, ligne{"D", "100"}, ligne{"ST1", "100"}}) {
    s += std::string("dlg set 1024 ") + l.station + "\ndlg set 1026 300\ndlg set 1029 " + l.distance +
         "\ndlg set 1031 0.01\ndlg click 1050\n";
  }
  return s + "dlg click 1100\ndlg click 1102\ndlg ok\ndlg ok\ndlg cancel\n";
}

// The guide's open traverse, G1 to G2 through T1 and T2, its bearings typed.
const char* const kPolygonaleOuverte =
    "CORRPOLOUVERTE\n"
    "dlg set 1064 G1\ndlg set 1060 1300\ndlg set 1061 2000\ndlg set 1062 105\ndlg set 1063 192.08332\n"
    "dlg set 1040 G2\ndlg set 1046 1650\ndlg set 1048 2050\ndlg set 1054 108\ndlg set 1042 65.59583\n"
    "dlg select 1066 Simple\n"
    "dlg set 1068 T1\ndlg set 1069 71.8384\ndlg set 1070 130.389\ndlg set 1071 1.323\ndlg click 1072\n"
    "dlg set 1068 T2\ndlg set 1069 265.5946\ndlg set 1070 134.158\ndlg set 1071 0.726\ndlg click 1072\n"
    "dlg set 1068 G2\ndlg set 1069 150.0010\ndlg set 1070 126.495\ndlg set 1071 0.952\ndlg click 1072\n"
    "dlg set 1087 186.0801\n"
    "dlg click 1100\ndlg click 1102\ndlg ok\ndlg ok\ndlg cancel\n";

// The guide's network adjusted in plan, then its points to compute or its fixed points placed.
std::string reseau(const char* bouton) {
  return std::string("CORRMCARRES\ndlg click 1088\ndlg file reseau.mc\ndlg click 1089\ndlg click 1091\n"
                     "dlg click 1091\ndlg click ") +
         bouton + "\ndlg ok\n";
}

// Dialog 140 "Tables de points".
const char* const kCreerTable2Courante = "GERERLEVES\ndlg click 1248\ndlg select 1252 1\ndlg click 1219\ndlg ok\n";

struct Commande {
  const char* nom;           // the prefix of its files
  std::string etat;          // the lines that make the drawing and its tables before the command
  std::string commande;      // the command run, taken back and brought back
  bool tableDuDessinAvant;   // the current table shows the drawing's point blocks before the command
  bool tableDuDessinApres;   // ... and after it
};

class AnnulationTopo : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    ASSERT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" ZR_SOURCE_DIR "/support/defcodif.cod' '" ZR_SOURCE_DIR
                           "/examples/guide/reseau.mc' '" + dir_.string() + "/'")
                              .c_str()),
              0);
    write("a.txt", "B1 1000 2000 50 1\nB2 1010 2000 51 1\n");
    write("b.txt", "B1 1000.5 2000.5 50.5 1\nB2 1010.5 2000.5 51.5 1\n");
    write("c.txt", "C1 1020 2010 52 100\n");
  }
  Outcome session(const std::string& dessin, const std::string& script) {
    write("script.scr", script);
    return zurerev(dessin + " --script script.scr", "ZUREREV_ROOT=" + dir_.string());
  }
  std::string lire(const std::string& nom) { return contenu(dir_ / nom); }
};

TEST_F(AnnulationTopo, EveryCommandThatWritesTheTableIsTakenBackWithTheDrawing) {
  const Commande commandes[] = {
      {"coordsxyz", placer("a.txt"), placer("b.txt"), true, true},
      // The list loaded, another file merged into it and renumbered before it is placed.
      {"renumerotation", placer("a.txt"),
       "COORDSXYZ\ndlg menu 32771\ndlg file b.txt\ndlg menu 32773\ndlg file c.txt\ndlg menu 32776\ndlg set 1175 R\n"
       "dlg ok\ndlg menu 32775\ndlg menu 32774\n",
       true, true},
      // The stations placed again, the leg to C a metre long: C and D move.
      {"fermee", polygonaleFermee("100"), polygonaleFermee("101"), true, true},
      {"ouverte", "", kPolygonaleOuverte, true, true},
      {"reseau_placer", "", reseau("1108"), true, true},
      {"reseau_canevas", placer("a.txt"), reseau("1109"), true, true},
      // A point added and another replaced under another code, by two calls on one line.
      {"lisp", placer("a.txt"),
       "(progn (add_pt \"B3\" 1 '(1020.0 2000.0) 52.0 nil) (krvnaddpt \"B1\" 100 '(1003.0 2004.0) 52.5 \"note\"))\n",
       true, true},
      // The ends of a line imported, numbered after the table's, and placed.
      {"importpoints", placer("a.txt") + "LINE\n1030,2000,53\n1040,2000,54\n\n",
       "IMPORTPOINTS\ndlg click 1114\ndlg click 1125\ndlg check 1121 1\ndlg ok\ntout\n\ndlg click 1100\ndlg cancel\n",
       true, true},
      // B1's block moved and B2's erased: "Rafraîchir" reads B1 again and lets B2 go.
      {"majpoints",
       placer("a.txt") +
           "(setq e (ename_pt \"B1\"))\n(entmod (subst '(10 1003.0 2004.0 0.0) (assoc 10 (entget e)) (entget e)))\n"
           "(entdel (ename_pt \"B2\"))\n",
       "MAJPOINTS\ndlg click 1113\ndlg cancel\n", false, true},
      // The tables merged into a new one, made current: it shows every point block of the drawing.
      {"fusion",
       placer("a.txt") + kCreerTable2Courante + placer("c.txt") + "GERERLEVES\ndlg select 1252 0\ndlg click 1219\ndlg ok\n",
       "GERERLEVES\ndlg select 1252 0 1\ndlg click 1249\ndlg select 1252 2\ndlg click 1219\ndlg ok\n", false, true},
      // The current table deleted: the table before it becomes current.
      {"suppression", placer("a.txt") + kCreerTable2Courante + placer("c.txt"),
       "GERERLEVES\ndlg select 1252 1\ndlg click 1250\ndlg oui\ndlg ok\n", false, false},
  };
  std::string relecture;
  for (const Commande& c : commandes) {
    SCOPED_TRACE(c.nom);
    const std::string n = c.nom;
    // Saved right after UNDO: the save itself finds the tables UNDO gave back.
    const Outcome r = session("", c.etat + exporter(n + "_avant.xyz") + "SAVEAS " + n + "_avant.dxf\n" + c.commande +
                                      exporter(n + "_apres.xyz") + "UNDO 1\nSAVEAS " + n + "_annule.dxf\n" +
                                      exporter(n + "_annule.xyz"));
    ASSERT_EQ(r.status, 0) << r.out;
    // Saving writes the plug-ins' data into the drawing, a change after which nothing can be
    // redone: REDO in a session of its own.
    const Outcome rr = session("", c.etat + c.commande + "UNDO 1\n" + exporter(n + "_annule2.xyz") + "REDO\n" +
                                       exporter(n + "_refait.xyz") + "SAVEAS " + n + "_refait.dxf\n");
    ASSERT_EQ(rr.status, 0) << rr.out;
    EXPECT_NE(rr.out.find("Rétabli : "), std::string::npos) << rr.out;
    ASSERT_NE(lire(n + "_apres.xyz"), lire(n + "_avant.xyz")) << "the command changes the table";
    EXPECT_EQ(lire(n + "_annule.xyz"), lire(n + "_avant.xyz")) << r.out;
    EXPECT_EQ(lire(n + "_annule2.xyz"), lire(n + "_avant.xyz")) << rr.out;
    EXPECT_EQ(lire(n + "_refait.xyz"), lire(n + "_apres.xyz")) << rr.out;
    const Outcome avant = verifie("survey_annulation_blocs.py " + n + "_avant.dxf");
    const Outcome annule = verifie("survey_annulation_blocs.py " + n + "_annule.dxf");
    ASSERT_EQ(annule.status, 0) << annule.out;
    EXPECT_EQ(annule.out, avant.out);
    if (c.tableDuDessinAvant) {
      const Outcome blocs = verifie("survey_annulation_blocs.py " + n + "_annule.dxf " + n + "_annule.xyz");
      EXPECT_EQ(blocs.status, 0) << "after UNDO:\n" << blocs.out;
    }
    if (c.tableDuDessinApres) {
      const Outcome blocs = verifie("survey_annulation_blocs.py " + n + "_refait.dxf " + n + "_refait.xyz");
      EXPECT_EQ(blocs.status, 0) << "after REDO:\n" << blocs.out;
    }
    relecture += "OPEN " + n + "_annule.dxf\n" + exporter(n + "_relu.xyz") + "OPEN " + n + "_refait.dxf\n" +
                 exporter(n + "_relu_refait.xyz");
  }
  // Reopened, each drawing saved after UNDO or REDO gives back the table it had then.
  const Outcome r = session("", relecture);
  ASSERT_EQ(r.status, 0) << r.out;
  for (const Commande& c : commandes) {
    const std::string n = c.nom;
    EXPECT_TRUE(std::filesystem::exists(dir_ / (n + "_relu.xyz"))) << n;
    EXPECT_EQ(lire(n + "_relu.xyz"), lire(n + "_avant.xyz")) << n;
    EXPECT_EQ(lire(n + "_relu_refait.xyz"), lire(n + "_apres.xyz")) << n;
  }
}

// A terrain command after UNDO works on the tables UNDO gave back: Triangul takes the altitude of
// a point block from its table when the block's text is that altitude rounded, so a table left
// as the undone placing made it would give the blocks their two-decimal texts.
TEST_F(AnnulationTopo, TheTerrainCommandsFindTheTablesUndoGaveBack) {
  write("leve.txt", "P1 0 0 50.004 1\nP2 100 0 51.004 1\nP3 0 100 52.004 1\nP4 100 100 53.004 1\nP5 50 40 54.004 1\n");
  write("autre.txt", "P1 0 0 60 1\nP2 100 0 61 1\nP3 0 100 62 1\nP4 100 100 63 1\nP5 50 40 64 1\n");
  const Outcome r = session("", placer("leve.txt") + placer("autre.txt") +
                                    "UNDO 1\nTriangul\nTout\n\nSTATTRIANG\ndlg show\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Annulé : COORDSXYZ"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Limites Z: 50.0040 - 54.0040"), std::string::npos) << r.out;
}

}  // namespace
