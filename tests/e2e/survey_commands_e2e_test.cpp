// The survey commands in zurerev, driven by scripts: a coordinate file read by COORDSXYZ; points
// exported by EXPORTPOINTS (text and HTML), read back by COORDSXYZ into another drawing, placed,
// and taken again from their blocks by IMPORTPOINTS; the coordinate table of TABLEXYZ; the grid
// of CARROYAGE; PTSEN3D; the code library edited by VCODIFICATION; remarks kept as typed; points
// placed over the table's. Drawings are checked with ezdxf, pages with lxml.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <cctype>
#include <string>
#include <vector>

#include "survey_fixture.h"

namespace {

TEST_F(CommandesTopo, CoordsxyzReadsAFileAndLeavesTheCodeLibraryAsItWas) {
  write("pts.txt", "12 1000.5 2000.25 101.3 5 borne angle\n");
  const std::string avant = lire("defcodif.cod");
  const Outcome r = zurerevTopo("", "COORDSXYZ\ndlg menu 32771\ndlg file pts.txt\ndlg show\ndlg menu 32775\n"
                                    "dlg menu 32774\n(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The row as the dialog shows it: name, X, Y, Z, the code's label, the observation.
  const size_t ligne = r.out.find("| 1000.500 | 2000.250 |");
  ASSERT_NE(ligne, std::string::npos) << r.out;
  const std::string rangee = r.out.substr(r.out.rfind('\n', ligne) + 1, r.out.find('\n', ligne) - r.out.rfind('\n', ligne) - 1);
  EXPECT_NE(rangee.find(" 12 "), std::string::npos) << rangee;
  EXPECT_NE(rangee.find("101.300 | Code 5"), std::string::npos) << rangee;
  EXPECT_NE(rangee.find("| borne angle"), std::string::npos) << rangee;
  ASSERT_EQ(tables(r.out).size(), 1u) << r.out;
  EXPECT_EQ(tables(r.out)[0], "(0 (\"LEVE\" (\"12\" 5 1000.5 2000.25 101.3)))");
  EXPECT_EQ(lire("defcodif.cod"), avant);
}

TEST_F(CommandesTopo, ExportedPointsComeBackThroughTheirFileAndTheirBlocks) {
  const Outcome a = zurerevTopo("",
                                "(add_pt \"P1\" 1 '(10 20) 35.5 \"\")\n"
                                "(add_pt \"P2\" 100 '(30 40) nil \"\")\n"
                                "(add_pt \"7\" 1 '(5 5) \"1.25\" \"\")\n"
                                "(zrtopo_tables)\n"
                                "EXPORTPOINTS\ndlg click 1110\ndlg file export.xyz\n"
                                "dlg click 1110\ndlg file export.htm\ndlg cancel\n"
                                "NEW\n"
                                "COORDSXYZ\ndlg menu 32771\ndlg file export.xyz\ndlg menu 32775\ndlg menu 32774\n"
                                "(zrtopo_tables)\n"
                                "TABLEXYZ\ndlg click 1111\ndlg ok\n100,0\ndlg cancel\n"
                                "SAVEAS place.dxf\n");
  ASSERT_EQ(a.status, 0) << a.out;
  const std::vector<std::string> t = tables(a.out);
  ASSERT_EQ(t.size(), 2u) << a.out;
  EXPECT_EQ(t[0], "(0 (\"LEVE\" (\"P1\" 1 10.0 20.0 35.5) (\"P2\" 100 30.0 40.0 1.0e+38) (\"7\" 1 5.0 5.0 1.25)))");
  EXPECT_EQ(t[1], t[0]);
  EXPECT_EQ(lire("export.xyz"),
            "P1\t        10.0000\t        20.0000\t        35.5000\t    1\tPoint topo\r\n"
            "P2\t        30.0000\t        40.0000\t              .\t  100\tStation\r\n"
            "7\t         5.0000\t         5.0000\t         1.2500\t    1\tPoint topo\r\n");
  const Outcome page = verifie("survey_commands_page.py");
  EXPECT_EQ(page.status, 0) << page.out;
  const Outcome table = verifie("survey_commands_table.py");
  EXPECT_EQ(table.status, 0) << table.out;

  // The drawing without its tables: the points are taken again from their blocks.
  ASSERT_EQ(verifie("survey_commands_sans_tables.py place.dxf blocs.dxf").status, 0);
  const Outcome b = zurerevTopo("blocs.dxf", "(zrtopo_tables)\nIMPORTPOINTS\ndlg click 1114\ndlg click 1125\n"
                                             "dlg check 1123 1\ndlg ok\ntout\n\ndlg cancel\n(zrtopo_tables)\n");
  ASSERT_EQ(b.status, 0) << b.out;
  const std::vector<std::string> relues = tables(b.out);
  ASSERT_EQ(relues.size(), 2u) << b.out;
  EXPECT_EQ(relues[0], "(0 (\"LEVE\"))");
  EXPECT_EQ(relues[1], t[0]);
}

// A remark typed with runs of blanks and a tab keeps them: in the list saved by COORDSXYZ, whose
// point without altitude shows "." as the export's does, in the point's block, in both exports
// (its own column in the page), and through the export read back and exported again.
TEST_F(CommandesTopo, ARemarkKeepsItsBlanksAndTabsThroughTheListAndTheExports) {
  write("a.txt", "P1 1000 2000 50 1 cote nord  (2 espaces)   fin\tet tab\nP2 1010 2000\n");
  const Outcome r = zurerevTopo("", "COORDSXYZ\ndlg menu 32771\ndlg file a.txt\ndlg menu 32772\ndlg file liste.xyz\n"
                                    "dlg menu 32775\ndlg menu 32774\n"
                                    "EXPORTPOINTS\ndlg click 1110\ndlg file export.xyz\n"
                                    "dlg click 1110\ndlg file export.htm\ndlg cancel\n"
                                    "NEW\n"
                                    "COORDSXYZ\ndlg menu 32771\ndlg file export.xyz\ndlg menu 32775\ndlg menu 32774\n"
                                    "EXPORTPOINTS\ndlg click 1110\ndlg file retour.xyz\ndlg cancel\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lire("liste.xyz"),
            "\r\n        P1\t   1000.000000\t   2000.000000\t     50.000000\t     1\tcote nord  (2 espaces)   fin\tet tab"
            "\r\n        P2\t   1010.000000\t   2000.000000\t             .\t     1");
  const std::string exporte =
      "P1\t      1000.0000\t      2000.0000\t        50.0000\t    1\tPoint topo\tcote nord  (2 espaces)   fin\tet tab\r\n"
      "P2\t      1010.0000\t      2000.0000\t              .\t    1\tPoint topo\r\n";
  EXPECT_EQ(lire("export.xyz"), exporte);
  EXPECT_EQ(lire("retour.xyz"), exporte);
  const Outcome page = verifie("survey_remarques_page.py");
  EXPECT_EQ(page.status, 0) << page.out;
}

// Placing over the table's points: those of the same name are replaced where they stand in the
// table, said with how far each moved, and the export keeps the table's order. A name cut to nine
// characters that would replace a point of the table, maybe another one since the table keeps
// nine characters only, refuses the whole list, naming both (a script stops at that line).
TEST_F(CommandesTopo, PlacingOverTheTableSaysWhatItReplacesAndKeepsTheTablesOrder) {
  write("a.txt", "CHAMBRE_TEL_A 1000 2000 50 1 chambre\nP1 1010 2000 51 1\nP2 1020 2000 52 1\nP3 1030 2000 53 1\n");
  write("b.txt", "CHAMBRE_TEL_B 1500 2400 50 1\nP1 1510 2500 51 1\n");
  write("c.txt", "P1 1310 2400 51 1\nP2 1020 2000 52.5 1\nP9 1090 2000 59 1\n");
  const std::string placer = "dlg menu 32775\ndlg menu 32774\n";
  const Outcome a = zurerevTopo("", "COORDSXYZ\ndlg menu 32771\ndlg file a.txt\n" + placer + "SAVEAS un.dxf\n");
  ASSERT_EQ(a.status, 0) << a.out;

  const Outcome b = zurerevTopo("un.dxf", "COORDSXYZ\ndlg menu 32771\ndlg file b.txt\n" + placer);
  EXPECT_EQ(b.status, 1) << b.out;
  EXPECT_NE(b.out.find("COORDSXYZ abandonnée : Aucun point placé : 1 nom(s) coupé(s) à 9 caractères remplacerai(en)t le point "
                       "de la table qui porte ces 9 caractères, peut-être un autre point, la table ne gardant pas la "
                       "suite des noms : CHAMBRE_TEL_B et CHAMBRE_T de la table. Renommez-les (Renuméroter) ou "
                       "raccourcissez leurs noms."),
            std::string::npos)
      << b.out;
  EXPECT_EQ(b.out.find("placés dans la table"), std::string::npos) << b.out;

  const Outcome c = zurerevTopo("un.dxf", "COORDSXYZ\ndlg menu 32771\ndlg file c.txt\n" + placer +
                                              "EXPORTPOINTS\ndlg click 1110\ndlg file export.xyz\ndlg cancel\n");
  ASSERT_EQ(c.status, 0) << c.out;
  // P1 moved by (300, 400): 500 m; P2 stayed, 0.5 m higher; P9 is new.
  EXPECT_NE(c.out.find("\n3 points placés dans la table « LEVE ».\n2 point(s) existant(s) remplacé(s) : P1 (500.000 m "
                       "en plan), P2 (0.000 m en plan, altitude +0.500 m)."),
            std::string::npos)
      << c.out;
  EXPECT_EQ(lire("export.xyz"),
            "CHAMBRE_T\t      1000.0000\t      2000.0000\t        50.0000\t    1\tPoint topo\tchambre\r\n"
            "P1\t      1310.0000\t      2400.0000\t        51.0000\t    1\tPoint topo\r\n"
            "P2\t      1020.0000\t      2000.0000\t        52.5000\t    1\tPoint topo\r\n"
            "P3\t      1030.0000\t      2000.0000\t        53.0000\t    1\tPoint topo\r\n"
            "P9\t      1090.0000\t      2000.0000\t        59.0000\t    1\tPoint topo\r\n");
}

TEST_F(CommandesTopo, CarroyagePtsen3dAndVcodification) {
  const Outcome r = zurerevTopo("",
                                "RECT3PT\n10,10\n260,10\n260,160\n"
                                "CARROYAGE\ndlg click 1146\ntout\n\ndlg ok\n"
                                "(add_pt \"1\" 1 '(1 1) 5.0 \"\")\n"
                                "(add_pt \"2\" 1 '(2 2) nil \"\")\n"
                                "(add_pt \"3\" 1 '(3 3) 7.0 \"\")\n"
                                "PTSEN3D\n"
                                "VCODIFICATION\ndlg click 1037\ndlg set 1041 ?\ndlg set 1043 Arbre\ndlg ok\ndlg ok\n"
                                "SAVEAS grille.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\n 2 points placés"), std::string::npos) << r.out;
  const Outcome g = verifie("survey_commands_grille.py");
  EXPECT_EQ(g.status, 0) << g.out;
  const std::string codes = lire("defcodif.cod");
  EXPECT_NE(codes.find("\tCODE: 2\r\n\tLIBELLE: Arbre\r\n"), std::string::npos) << codes;
  EXPECT_NE(codes.find("\tCODE: 100\r\n\tLIBELLE: Station\r\n"), std::string::npos) << codes;
}

// A code's block file chosen in VCODIFICATION: the installation's default, written the Windows
// way, is found; a shipped block is chosen as its DXF file. Points of the codes then show them.
TEST_F(CommandesTopo, VcodificationChoosesTheBlockFileOfACode) {
  const std::string dxf = (dir_ / "biblio" / "spotblk1.dxf").string();
  const Outcome r = zurerevTopo("",
                                // Code 100: the default offered is accepted as it stands.
                                "VCODIFICATION\ndlg dblclick 1035 1\ndlg click 1045\n\ndlg ok\n"
                                // Code 1: another shipped block, named the Windows way.
                                "dlg dblclick 1035 0\ndlg click 1045\nC:\\ZUREREV4.5\\biblio\\spotblk3.dwg\ndlg ok\n"
                                // A new code: a block chosen as its DXF file.
                                "dlg click 1037\ndlg set 1041 ?\ndlg set 1043 Arbre\ndlg click 1045\n" +
                                    dxf + "\ndlg ok\ndlg ok\n"
                                    "(add_pt \"1\" 1 '(1 1) 5.0 \"\")\n(add_pt \"2\" 2 '(2 2) 6.0 \"\")\n"
                                    "(cdr (assoc 2 (entget (ename_pt \"1\"))))\n(cdr (assoc 2 (entget (ename_pt \"2\"))))\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("Extension de fichier incorrecte"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Fichier introuvable"), std::string::npos) << r.out;
  // The blocks of the points of codes 1 and 2, in that order.
  const size_t bloc1 = r.out.find("\n\"spotblk3\"\n");
  ASSERT_NE(bloc1, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n\"spotblk1\"\n", bloc1), std::string::npos) << r.out;
  const std::string codes = lire("defcodif.cod");
  EXPECT_NE(codes.find("\tCODE: 1\r\n\tLIBELLE: Point topo\r\n\tCHEMIN: C:\\ZUREREV4.5\\biblio\\spotblk3.dwg\r\n"),
            std::string::npos)
      << codes;
  const std::string dwg = dxf.substr(0, dxf.size() - 3) + "dwg";
  EXPECT_NE(codes.find("\tLIBELLE: Arbre\r\n\tCHEMIN: " + dwg + "\r\n"), std::string::npos) << codes;
}

}  // namespace
