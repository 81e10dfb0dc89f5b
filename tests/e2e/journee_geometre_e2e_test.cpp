// A surveyor's day with the survey points, run as scripts in separate sessions: a point file with
// remarks, a name too long for a table and names that would merge is read by COORDSXYZ; placing
// refuses the whole list, naming the names that would merge, and the script stops at that line
// with nothing placed; the file mended, every point is placed with its remark, the cut name and
// the point without a code said, the drawing saved; reopened in a new session, whose code library
// lacks a code the points use, the export still writes that code's label, and each point's remark
// after it; that export read back by COORDSXYZ in a new drawing places every point with its
// remark again. The drawings are read by ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "survey_fixture.h"

namespace {

TEST_F(CommandesTopo, ASurveyorsDayKeepsEveryRemarkNameAndCode) {
  // Code 7 is no code of the installed library (1 and 100).
  const std::string lignes =
      "P1 1000 2000 50 1 borne\n"
      "P2 1010 2000 50.5 7 angle mur\n"
      "%1 1020 2000 49.5 7 regard\n"
      "%2 1030 2000 49.4 7 regard aval\n"
      "%3 1040 2000 49.3 7\n"
      "P3 1050 2000\n"
      "CHFT3_LONGNOM 1060 2000 49.2 7 chambre FT\n";
  const auto fichier = [&lignes](const char* a, const char* b, const char* c) {
    std::string texte = lignes;
    texte.replace(texte.find("%1"), 2, a);
    texte.replace(texte.find("%2"), 2, b);
    texte.replace(texte.find("%3"), 2, c);
    return texte;
  };
  write("leve.txt", fichier("REGARD_EU12", "REGARD_EU13", "REGARD_EU14"));
  const Outcome refuse = zurerevTopo("", "COORDSXYZ\ndlg menu 32771\ndlg file leve.txt\ndlg menu 32775\ndlg menu 32774\n");
  EXPECT_EQ(refuse.status, 1) << refuse.out;
  // Line 5 of the script (after ARXLOAD) is "dlg menu 32775"; nothing of the list is placed.
  EXPECT_NE(refuse.out.find("travail.scr:5: COORDSXYZ abandonnée : Aucun point placé : 3 noms ne diffèrent qu'après le 9e "
                            "caractère"),
            std::string::npos)
      << refuse.out;
  EXPECT_NE(refuse.out.find("REGARD_EU12, REGARD_EU13, REGARD_EU14 (tous « REGARD_EU »)"), std::string::npos)
      << refuse.out;
  EXPECT_EQ(refuse.out.find("placés dans la table"), std::string::npos) << refuse.out;

  write("leve.txt", fichier("REG_EU12", "REG_EU13", "REG_EU14"));
  const Outcome place = zurerevTopo("", "COORDSXYZ\ndlg menu 32771\ndlg file leve.txt\ndlg show\ndlg menu 32775\n"
                                        "dlg menu 32774\nSAVEAS jour.dxf\n");
  ASSERT_EQ(place.status, 0) << place.out;
  EXPECT_NE(place.out.find("\n7 points placés dans la table « LEVE »."), std::string::npos) << place.out;
  EXPECT_NE(place.out.find("\n1 nom(s) coupé(s) à 9 caractères, que la table garde : CHFT3_LONGNOM → CHFT3_LON."),
            std::string::npos)
      << place.out;
  EXPECT_NE(place.out.find("\n1 point(s) sans code valide dans le fichier, placé(s) avec le code 1 : P3."),
            std::string::npos)
      << place.out;
  // P3 has no altitude: its row shows none.
  EXPECT_EQ(place.out.find("99999999999999997748809823456034029568"), std::string::npos) << place.out;
  const std::string blocsAttendus =
      "CHFT3_LON|7|49.20|chambre FT\n"
      "P1|1|50.00|borne\n"
      "P2|7|50.50|angle mur\n"
      "P3|1||\n"
      "REG_EU12|7|49.50|regard\n"
      "REG_EU13|7|49.40|regard aval\n"
      "REG_EU14|7|49.30|\n";
  const Outcome blocs = verifie("journee_geometre_blocs.py jour.dxf");
  ASSERT_EQ(blocs.status, 0) << blocs.out;
  EXPECT_EQ(blocs.out, blocsAttendus);

  // A new session: its library reads the installed codes again, without 7.
  const Outcome exporte = zurerevTopo("jour.dxf", "EXPORTPOINTS\ndlg click 1110\ndlg file export.xyz\ndlg cancel\n");
  ASSERT_EQ(exporte.status, 0) << exporte.out;
  EXPECT_NE(exporte.out.find("Codes des points du dessin absents de la bibliothèque, repris du dessin : 7 (Code 7)."),
            std::string::npos)
      << exporte.out;
  EXPECT_NE(exporte.out.find("\n7 points écrits de la table « LEVE » dans « "), std::string::npos) << exporte.out;
  EXPECT_EQ(lire("export.xyz"),
            "P1\t      1000.0000\t      2000.0000\t        50.0000\t    1\tPoint topo\tborne\r\n"
            "P2\t      1010.0000\t      2000.0000\t        50.5000\t    7\tCode 7\tangle mur\r\n"
            "REG_EU12\t      1020.0000\t      2000.0000\t        49.5000\t    7\tCode 7\tregard\r\n"
            "REG_EU13\t      1030.0000\t      2000.0000\t        49.4000\t    7\tCode 7\tregard aval\r\n"
            "REG_EU14\t      1040.0000\t      2000.0000\t        49.3000\t    7\tCode 7\r\n"
            "P3\t      1050.0000\t      2000.0000\t              .\t    1\tPoint topo\r\n"
            "CHFT3_LON\t      1060.0000\t      2000.0000\t        49.2000\t    7\tCode 7\tchambre FT\r\n");

  // The export read back in a new drawing: every point comes back with its code and its remark,
  // none with the code's label in its place.
  const Outcome retour = zurerevTopo("", "COORDSXYZ\ndlg menu 32771\ndlg file export.xyz\ndlg menu 32775\n"
                                         "dlg menu 32774\nSAVEAS retour.dxf\n");
  ASSERT_EQ(retour.status, 0) << retour.out;
  EXPECT_NE(retour.out.find("\n7 points placés dans la table « LEVE »."), std::string::npos) << retour.out;
  const Outcome blocsRetour = verifie("journee_geometre_blocs.py retour.dxf");
  ASSERT_EQ(blocsRetour.status, 0) << blocsRetour.out;
  EXPECT_EQ(blocsRetour.out, blocsAttendus);
}

}  // namespace
