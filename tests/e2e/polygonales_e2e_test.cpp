// The traverse commands in zurerev, driven by scripts: a closed square entered in CORRPOLFERMEE,
// computed, saved and loaded as an ".obs" file and placed twice as survey points (checked with
// ezdxf); an open traverse of ten stations in CORRPOLOUVERTE whose report (parsed with lxml) is
// checked against an independent compass-rule computation; GSI files read by IMPORTGSI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../rizizidi/polygonales/polygonale_neuf.h"
#include "survey_fixture.h"

namespace {

// Rows of a dialog's list: name, angle, distance, height difference.
struct rangee {
  std::string nom;
  double angle, distance, denivelee;
};

std::string saisir(const std::vector<rangee>& rangees, int nom, int angle, int distance, int denivelee, int ajouter) {
  std::string s;
  char ligne[256];
  for (const rangee& r : rangees) {
    std::snprintf(ligne, sizeof ligne, "dlg set %d %s\ndlg set %d %.5f\ndlg set %d %.5f\ndlg set %d %.5f\ndlg click %d\n",
                  nom, r.nom.c_str(), angle, r.angle, distance, r.distance, denivelee, r.denivelee, ajouter);
    s += ligne;
  }
  return s;
}

const std::vector<rangee> kCarre = {{"B", 300, 100, 0.01}, {"C", 300, 100, 0.01}, {"D", 300, 100, 0.01},
                                    {"ST1", 300, 100, 0.01}};

TEST_F(CommandesTopo, ClosedTraverseComputedSavedLoadedAndPlaced) {
  std::vector<rangee> mesure = kCarre;
  mesure[0].angle = 300.01;
  const std::string saisie = saisir(kCarre, 1024, 1026, 1029, 1031, 1050);
  const Outcome r = zurerevTopo(
      "",
      "CORRPOLFERMEE\n" + saisir(mesure, 1024, 1026, 1029, 1031, 1050) +
          "dlg click 1052\ndlg click 1106\ndlg file faux.html\ndlg ok\n"
          "dlg cancel\n"
          "CORRPOLFERMEE\n" + saisie + "dlg select 1034 Simple\n"
          "dlg click 1052\ndlg click 1106\ndlg file carre.html\ndlg ok\n"
          "dlg click 1085\ndlg file carre\n"
          "dlg click 1100\ndlg click 1102\ndlg check 1105 1\ndlg ok\ndlg ok\n"
          "dlg click 1100\ndlg click 1102\ndlg ok\ndlg ok\n"
          "dlg cancel\n"
          "(zrtopo_tables)\n"
          "CORRPOLFERMEE\ndlg click 1086\ndlg file carre.obs\ndlg show\ndlg click 1085\ndlg file relu.obs\ndlg cancel\n"
          "SAVEAS carre.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string faux = lire("faux.html");
  EXPECT_NE(faux.find("Erreur angulaire=-0.01000 grades"), std::string::npos);
  // A quarter of the 0.01 missing is added to each interior angle.
  EXPECT_NE(faux.find("Correction angulaire=+0.00250 grades ajoutés à chaque angle intérieur"), std::string::npos);
  const std::string carre = lire("carre.html");
  EXPECT_NE(carre.find("Erreur angulaire=0.00000"), std::string::npos);
  // Simple levelling: 0.04 over four legs, each receiving -0.01.
  EXPECT_NE(carre.find(">-0.0100<TD class=celnorm align=right>0.0000<"), std::string::npos) << carre;
  // The stations placed twice: one point each, with altitudes, at the square's corners.
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  for (const char* point : {"(\"ST1\" 100 1000.0 1000.0 100.0)", "(\"B\" 100 1000.0 1100.0 100.0)",
                            "(\"C\" 100 1100.0 1100.0 100.0)", "(\"D\" 100 1100.0 1000.0 100.0)"}) {
    EXPECT_NE(t[0].find(point), std::string::npos) << point << " " << t[0];
  }
  EXPECT_EQ(std::count(t[0].begin(), t[0].end(), '('), 6) << t[0];
  // The second placing says the stations it replaced, none of which moved.
  EXPECT_NE(r.out.find("\n4 stations placées dans la table « LEVE ».\n4 point(s) existant(s) remplacé(s) : ST1 (0.000 m "
                       "en plan), B (0.000 m en plan), C (0.000 m en plan), D (0.000 m en plan)."),
            std::string::npos)
      << r.out;
  // Loaded into a fresh dialog and saved again: the same file.
  EXPECT_EQ(lire("relu.obs"), lire("carre.obs"));
  EXPECT_NE(lire("carre.obs").find("Nom=\"ST1\" X= 1000.00000 Y= 1000.00000 Z= 100.00000 Gis= 0.00000\r\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("| 300.00000 | 100.00000 |  0.01000"), std::string::npos) << r.out;
  const Outcome s = verifie("polygonales_stations.py carre.dxf");
  ASSERT_EQ(s.status, 0) << s.out;
  EXPECT_NE(s.out.find("[(1000.0, 1000.0), (1000.0, 1100.0), (1100.0, 1000.0), (1100.0, 1100.0)]"), std::string::npos)
      << s.out;
  EXPECT_NE(s.out.find("polylignes [(3, 4, True)]"), std::string::npos) << s.out;
}

// The square with its first leg measured 101 m: by hand it misses by 1 m over 401 m (1:401).
// Beyond the tolerance 1:5000 at first, said on the command line by "Calculer !" and "Placer
// !!!"; within 1:300 once the field says so, nothing said; a tolerance of 0 is refused.
TEST_F(CommandesTopo, ClosedTraverseSaysALinearMisclosureBeyondItsTolerance) {
  std::vector<rangee> mesure = kCarre;
  mesure[0].distance = 101;
  const Outcome r = zurerevTopo("", "CORRPOLFERMEE\n" + saisir(mesure, 1024, 1026, 1029, 1031, 1050) +
                                        "dlg click 1052\ndlg ok\n"
                                        "dlg click 1100\ndlg ok\ndlg ok\n"
                                        "dlg set 1039 300\ndlg click 1052\ndlg click 1106\ndlg file tolere.html\ndlg ok\n"
                                        "dlg set 1039 0\ndlg click 1052\ndlg show\ndlg ok\n"
                                        "dlg cancel\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string avertissement = "Polygonale fermée : fermeture linéaire de 1.0000 m sur 401.0000 m (1:401), au-delà "
                                    "de la tolérance 1:5000 ; vérifiez les distances et les angles.";
  const size_t premier = r.out.find(avertissement);
  ASSERT_NE(premier, std::string::npos) << r.out;
  const size_t second = r.out.find(avertissement, premier + 1);
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(second, r.out.find("stations placées")) << r.out;
  EXPECT_EQ(r.out.find("au-delà de la tolérance", second + avertissement.size()), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("La tolérance linéaire est le N d'une fermeture de 1:N"), std::string::npos) << r.out;
  EXPECT_NE(lire("tolere.html").find("Fermeture linéaire=1.0000 m sur 401.0000 m (1:401), tolérance 1:300<"),
            std::string::npos);
}

// The nine-station traverse run anticlockwise (polygonale_neuf.h) typed into the dialog, with one
// blunder; the file polygonales_controle.py checks the report against.
std::string traverseNeuf(const std::vector<neuf::ligne>& lignes, const char* faute, double metres, std::string& json) {
  const neuf::point a = neuf::vrais()[0];
  char texte[256];
  std::snprintf(texte, sizeof texte, "dlg set 1012 ST1\ndlg set 1015 %.4f\ndlg set 1017 %.4f\ndlg set 1022 %.5f\n", a.x,
                a.y, neuf::nord());
  std::string script = texte;
  std::vector<rangee> rangees;
  json = "{\"rows\": [";
  for (const neuf::ligne& l : lignes) {
    std::snprintf(texte, sizeof texte, "%.5f %.5f", l.angle, l.distance);
    rangees.push_back({l.nom, std::atof(texte), std::atof(std::strchr(texte, ' ') + 1), 0.0});
    std::snprintf(texte, sizeof texte, "%s[\"%s\", %.5f, %.5f]", rangees.size() > 1 ? ", " : "", l.nom,
                  rangees.back().angle, rangees.back().distance);
    json += texte;
  }
  std::snprintf(texte, sizeof texte,
                "], \"depart\": [%.4f, %.4f], \"nord\": %.5f, \"tolerance\": 0.005, \"faute\": \"%s\", \"metres\": %g}",
                a.x, a.y, neuf::nord(), faute, metres);
  json += texte;
  return script + saisir(rangees, 1024, 1026, 1029, 1031, 1050);
}

// The nine-station traverse with 5 centigrades on the angle at ST5: 0.05 more than its field
// errors, under the unit check of 9 grades, beyond the angular tolerance of 0.005 x sqrt(9) =
// 0.015 grades by default, said at "Calculer !" and at "Placer !!!" with ST5 named; the report's
// coordinates and the station it names as polygonales_controle.py finds them by hand. Within a
// tolerance of 0.02 per angle (0.06) nothing is said of the angles; the tolerance shown in degrees
// once they are chosen (0.018), saved in the ".obs" file and loaded with it. With 1 m on the leg
// ST3-ST4 instead, the angles within their tolerance, the leg is named.
TEST_F(CommandesTopo, ClosedTraverseSaysAnAngleBeyondItsToleranceAndWhereItLies) {
  std::string jsonAngle, jsonDistance;
  const std::string angle = traverseNeuf(neuf::rangees(4, 0.05), "ST5", 0, jsonAngle);
  const std::string distance = traverseNeuf(neuf::rangees(2, 0, 1.0), "ST4", 1.0, jsonDistance);
  write("angle.json", jsonAngle);
  write("distance.json", jsonDistance);
  const Outcome r = zurerevTopo("", "CORRPOLFERMEE\n" + angle +
                                        "dlg show\ndlg click 1052\ndlg click 1106\ndlg file angle.html\ndlg ok\n"
                                        "dlg click 1100\ndlg ok\ndlg ok\n"
                                        "dlg set 1037 0.02\ndlg click 1052\ndlg ok\n"
                                        "dlg select 1036 \"Degrés décimaux\"\ndlg show\ndlg select 1036 Grades\n"
                                        "dlg click 1085\ndlg file angle\ndlg cancel\n"
                                        "CORRPOLFERMEE\ndlg click 1086\ndlg file angle.obs\ndlg show\ndlg cancel\n"
                                        "CORRPOLFERMEE\n" + distance +
                                        "dlg click 1052\ndlg click 1106\ndlg file distance.html\ndlg ok\ndlg cancel\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The misclosure, 0.05 and the field errors, as the report gives it (polygonales_controle.py).
  const std::string debut = "\nPolygonale fermée : fermeture angulaire de 0.05";
  const std::string suite = " grades, au-delà de la tolérance de 0.01500 grades (0.005 × √9 angles) ; vérifiez les "
                            "angles. L'angle mesuré en ST5 est probablement faux : calculées depuis chaque bout avec les "
                            "angles et les distances mesurés, les stations s'y rejoignent (écart ";
  const size_t calcul = r.out.find(debut);
  ASSERT_NE(calcul, std::string::npos) << r.out;
  EXPECT_EQ(r.out.compare(calcul + debut.size() + 3, suite.size(), suite), 0) << r.out.substr(calcul, 400);
  const size_t placement = r.out.find(debut, calcul + 1);
  ASSERT_NE(placement, std::string::npos) << r.out;
  EXPECT_EQ(r.out.compare(placement + debut.size() + 3, suite.size(), suite), 0) << r.out.substr(placement, 400);
  const size_t places = r.out.find("9 stations placées", placement);
  ASSERT_NE(places, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("fermeture angulaire de", places), std::string::npos) << r.out.substr(places);
  EXPECT_NE(r.out.find("[1037] champ \"0.005\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[1037] champ \"0.018\"", places), std::string::npos) << r.out.substr(places);
  EXPECT_NE(lire("angle.obs").find("\r\nToleranceAngulaire: 0.02\r\n"), std::string::npos) << lire("angle.obs");
  const size_t charge = r.out.rfind("[1037] champ ");
  EXPECT_EQ(r.out.compare(charge, 19, "[1037] champ \"0.02\""), 0) << r.out.substr(charge, 40);
  for (const char* rapport : {"angle", "distance"}) {
    const Outcome v = verifie(std::string("polygonales_controle.py ") + rapport + ".html " + rapport + ".json");
    EXPECT_EQ(v.status, 0) << rapport << "\n" << v.out;
    EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
  }
  EXPECT_NE(r.out.find("La fermeture linéaire suit le gisement de la ligne ST3 → ST4 (écart "), std::string::npos) << r.out;
}

// The square closed by a last row typed "st1" while the start station is ST1: the start is
// placed under the last row's name, and "Calculer !" and "Placer !!!" say so.
TEST_F(CommandesTopo, ClosedTraverseSaysALastRowNamedOtherwiseThanItsStart) {
  std::vector<rangee> minuscule = kCarre;
  minuscule[3].nom = "st1";
  const Outcome r = zurerevTopo("", "CORRPOLFERMEE\n" + saisir(minuscule, 1024, 1026, 1029, 1031, 1050) +
                                        "dlg click 1052\ndlg ok\ndlg click 1100\ndlg ok\ndlg ok\ndlg cancel\n"
                                        "(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string dit = "\nPolygonale fermée : la dernière ligne vise st1, la station de départ est ST1 : la station "
                          "de départ est placée sous le nom st1. La dernière ligne revient à la station de départ : "
                          "nommez-la comme elle.";
  const size_t calcul = r.out.find(dit);
  ASSERT_NE(calcul, std::string::npos) << r.out;
  EXPECT_LT(r.out.find(dit, calcul + 1), r.out.find("stations placées")) << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_NE(t[0].find("(\"st1\" 100 1000.0 1000.0"), std::string::npos) << t[0];
}

TEST_F(CommandesTopo, ClosedTraverseRefusesWhatItCannotKeep) {
  const Outcome r = zurerevTopo("",
                                "CORRPOLFERMEE\ndlg set 1024\ndlg click 1050\ndlg show\ndlg ok\n"
                                "dlg click 1052\ndlg show\ndlg ok\n"
                                "dlg cancel\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Donnez un nom à la station observée."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("sans observation"), std::string::npos) << r.out;
}

// Station names longer than nine characters: cut by the table and named when placed; two that
// would become one point refuse the whole traverse before it is drawn or any station placed.
TEST_F(CommandesTopo, ClosedTraverseNamesItsCutStationsAndRefusesNamesTheCutMerges) {
  std::vector<rangee> coupe = kCarre, confondus = kCarre;
  coupe[0].nom = "BORNE_NORD_1";
  confondus[0].nom = "BORNE_NORD_1";
  confondus[2].nom = "borne_nord_2";
  const Outcome r = zurerevTopo("", "CORRPOLFERMEE\n" + saisir(coupe, 1024, 1026, 1029, 1031, 1050) +
                                        "dlg click 1100\ndlg ok\ndlg ok\ndlg cancel\n"
                                        "CORRPOLFERMEE\n" + saisir(confondus, 1024, 1026, 1029, 1031, 1050) +
                                        "dlg click 1100\ndlg check 1105 1\ndlg ok\ndlg ok\ndlg cancel\n");
  EXPECT_EQ(r.status, 1) << r.out;
  const size_t places = r.out.find("\n4 stations placées dans la table");
  ASSERT_NE(places, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n1 nom(s) coupé(s) à 9 caractères, que la table garde : BORNE_NORD_1 → BORNE_NOR."), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("CORRPOLFERMEE abandonnée : Aucune station placée : 2 noms ne diffèrent qu'après le 9e caractère, que la "
                       "table ne garde pas, et chacun remplacerait le précédent : BORNE_NORD_1, borne_nord_2 (tous "
                       "« BORNE_NOR »)."),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("stations placées", places + 10), std::string::npos) << r.out;
}

// Ten stations between A and B with small errors in every angle and distance.
TEST_F(CommandesTopo, OpenTraverseOfTenStationsFollowsTheCompassRule) {
  const double k = M_PI / 200;
  auto gis = [&](double xa, double ya, double xb, double yb) {
    double g = M_PI / 2 - std::atan2(yb - ya, xb - xa);
    if (g < 0) g += 2 * M_PI;
    return g / k;
  };
  const double vrais[][2] = {{1000, 2000},   {1098.3, 2035.1}, {1190.2, 1990.4}, {1287.5, 2040.8},
                             {1385.0, 2010.2}, {1480.7, 2060.9}, {1575.3, 2015.5}, {1672.9, 2070.2},
                             {1770.1, 2030.3}, {1865.6, 2085.7}, {1960.2, 2050.0}};
  const double reference[2] = {1000, 2500}, referenceB[2] = {2000, 1800};
  const double bruitAngle[] = {0.0012, -0.0008, 0.0015, 0.0004, -0.0011, 0.0009, 0.0006, -0.0004, 0.0010, 0.0007};
  const double bruitDistance[] = {0.012, -0.008, 0.005, 0.011, -0.004, 0.009, 0.007, -0.010, 0.006, 0.008};
  std::vector<rangee> rangees;
  std::string json = "{\"rows\": [";
  for (int i = 0; i < 10; ++i) {
    const double* arriere = i == 0 ? reference : vrais[i - 1];
    double a = gis(vrais[i][0], vrais[i][1], vrais[i + 1][0], vrais[i + 1][1]) -
               gis(vrais[i][0], vrais[i][1], arriere[0], arriere[1]);
    a = std::fmod(a + 400, 400) + bruitAngle[i];
    const double d = std::hypot(vrais[i + 1][0] - vrais[i][0], vrais[i + 1][1] - vrais[i][1]) + bruitDistance[i];
    char nom[16];
    std::snprintf(nom, sizeof nom, i == 0 ? "P<1>&" : i == 9 ? "B" : "P%d", i + 1);
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.5f %.5f", a, d);
    rangees.push_back({nom, std::atof(texte), std::atof(std::strchr(texte, ' ') + 1), 0.5});
    std::snprintf(texte, sizeof texte, "%s[\"%s\", %.5f, %.5f]", i ? ", " : "", nom, rangees.back().angle,
                  rangees.back().distance);
    json += texte;
  }
  double aB = gis(vrais[10][0], vrais[10][1], referenceB[0], referenceB[1]) -
              gis(vrais[10][0], vrais[10][1], vrais[9][0], vrais[9][1]);
  aB = std::fmod(aB + 400, 400);
  const double gB = gis(vrais[10][0], vrais[10][1], referenceB[0], referenceB[1]);
  char fin[256];
  std::snprintf(fin, sizeof fin, "], \"A\": [1000, 2000, 200], \"B\": [1960.2, 2050.0, %.5f], \"aB\": %.4f}", gB, aB);
  json += fin;
  write("traverse.json", json);
  std::snprintf(fin, sizeof fin,
                "dlg set 1064 A\ndlg set 1060 1000\ndlg set 1061 2000\ndlg set 1062 100\n"
                "dlg set 1040 B\ndlg set 1046 1960.2\ndlg set 1048 2050.0\ndlg set 1054 104\n"
                "dlg set 1042 %.5f\ndlg set 1087 %.4f\n",
                gB, aB);
  const Outcome r = zurerevTopo("",
                                std::string("CORRPOLOUVERTE\n") + fin +
                                    "dlg click 1057\ndlg set 1082 1000\ndlg set 1083 2500\ndlg ok\n" +
                                    saisir(rangees, 1068, 1069, 1070, 1071, 1072) +
                                    "dlg select 1066 Simple\ndlg click 1073\ndlg click 1106\ndlg file rapport.html\n"
                                    "dlg ok\ndlg show\ndlg cancel\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[1063] champ \"200\""), std::string::npos) << r.out;  // the bearing from the calculator
  const Outcome p = verifie("polygonales_boussole.py");
  EXPECT_EQ(p.status, 0) << p.out;
  // Levelling closes on B: 10 x 0.5 measured for 4 m.
  const std::string html = lire("rapport.html");
  EXPECT_NE(html.find("Erreur (mesuré - théorique)<TD class=celnorm align=right>1.0000"), std::string::npos) << html;
}

TEST_F(CommandesTopo, OpenTraverseThatTurnsRoundClosesOnItsArrival) {
  const Outcome r = zurerevTopo("",
                                "CORRPOLOUVERTE\ndlg set 1064 A\ndlg set 1040 B\ndlg set 1046 -100\ndlg set 1042 200\n"
                                "dlg set 1087 100\ndlg set 1068 B\ndlg set 1069 100\ndlg set 1070 100\ndlg click 1072\n"
                                "dlg click 1073\ndlg click 1106\ndlg file tour.html\ndlg ok\n"
                                "dlg click 1100\ndlg check 1104 1\ndlg check 1105 1\ndlg ok\ndlg ok\n"
                                "dlg click 1085\ndlg file tour.OBS\n"
                                "dlg cancel\n(zrtopo_tables)\nSAVEAS tour.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string html = lire("tour.html");
  EXPECT_NE(html.find("align=right>Erreur (mesuré - théorique)<TD class=celnorm align=right>0.0000<"), std::string::npos)
      << html;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_EQ(t[0], "(0 (\"LEVE\" (\"A\" 100 0.0 0.0 1.0e+38) (\"B\" 100 -100.0 0.0 1.0e+38)))");
  // The name keeps its case: only the extension test ignores it.
  EXPECT_NE(lire("tour.OBS").find("Fermeture: 100.0000"), std::string::npos);
  const Outcome s = verifie("polygonales_stations.py tour.dxf");
  EXPECT_NE(s.out.find("polylignes [(1, 2, False), (3, 2, False)]"), std::string::npos) << s.out;
}

// A (0, 0) looking back to its reference due south, P1 (0, 100), B (0, 200) whose reference lies
// at (100, 200). "Cal" beside the arrival bearing opens the calculator on B as its station: the
// reference typed as the direction gives 100 grades, the bearing the traverse closes on, and P1
// lands on (0, 100). The bearing typed the other way round (300) is refused with a message.
TEST_F(CommandesTopo, OpenTraverseArrivalBearingFromTheCalculatorClosesTheTraverse) {
  const Outcome r = zurerevTopo("",
                                "CORRPOLOUVERTE\n"
                                "dlg set 1064 A\ndlg set 1062 10\ndlg set 1063 0\n"
                                "dlg set 1040 B\ndlg set 1048 200\ndlg set 1054 12\ndlg set 1087 300\n"
                                "dlg click 1059\ndlg show\ndlg set 1078 100\ndlg set 1079 200\ndlg ok\n" +
                                    saisir({{"P1", 200, 100, 1}, {"B", 200, 100, 1}}, 1068, 1069, 1070, 1071, 1072) +
                                    "dlg show\n"
                                    "dlg click 1073\ndlg click 1106\ndlg file ouverte.html\ndlg ok\n"
                                    "dlg set 1042 300\ndlg click 1073\ndlg show\ndlg ok\n"
                                    "dlg cancel\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The calculator shows B as its station.
  const size_t calcul = r.out.find("=== Calcul de gisement ===");
  ASSERT_NE(calcul, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[1083] champ \"200\"", calcul), std::string::npos) << r.out.substr(calcul);
  EXPECT_NE(r.out.find("[1042] champ \"100\""), std::string::npos) << r.out;
  const std::string html = lire("ouverte.html");
  EXPECT_NE(html.find("align=right>Erreur (mesuré - théorique)<TD class=celnorm align=right>0.0000<"), std::string::npos)
      << html;
  // The final row of P1: X, Y and its altitude 10 + 1.
  EXPECT_NE(html.find(">P1<TD class=celnorm align=right>0.0000<TD class=celnorm align=right>100.0000"
                      "<TD class=celnorm align=right>11.0000<"),
            std::string::npos)
      << html;
  EXPECT_NE(r.out.find("erreur de fermeture angulaire de 200.0000"), std::string::npos) << r.out;
}

// GSI-8 and GSI-16 lines of a file, then damaged files: each gives a message, none a crash. What
// the analysis could not read is said in a message box: the cut last line of the first file, the
// whole of the binary one.
TEST_F(CommandesTopo, ImportGsiAnalysesAndSurvivesDamagedFiles) {
  write("leve.gsi",
        "110001+0000A012 21.102+12345678 22.102+09876543 \r\n"
        "*110001+000000000000A012 21.102+0000000012345678 22.102+0000000009876543 \r\n"
        "410001+00000001 42...0+00000ST1 43...0+00001550 \r\n"
        "110002+00000002 21.103+04550000 22.104+04530000 32...1+00010000 33...0-00001234 \r\n"
        "11000");
  std::string binaire("\x00\x01\xff\xfe" "21..02+1\n\x80\x81", 14);
  write("binaire.gsi", binaire);
  write("longue.gsi", "110001+00000001 \n" + std::string(1 << 20, '7') + "\n");
  const Outcome r = zurerevTopo("",
                                "IMPORTGSI\ndlg click 1027\ndlg file leve.gsi\ndlg click 1030\ndlg show\ndlg ok\ndlg show\n"
                                "dlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const size_t analyse = r.out.find("[1020] texte enrichi");
  ASSERT_NE(analyse, std::string::npos) << r.out;
  const std::string vue = r.out.substr(analyse);
  EXPECT_NE(vue.find("|     A012\tah= 123.45678\tav= 98.76543\n"), std::string::npos) << vue;
  EXPECT_NE(vue.find("|             A012\tah= 123.45678\tav= 98.76543\n"), std::string::npos) << vue;
  EXPECT_NE(vue.find("| \tStationner en      ST1\tHauteur Appareil=    1550 (mm)\n"), std::string::npos) << vue;
  EXPECT_NE(vue.find("|        2\tah= 50.55556\tav= 50.55556\tdh= 3.04800\tdz= -1.23400\n"), std::string::npos) << vue;
  EXPECT_NE(r.out.find("1 ligne(s) et 0 mot(s) illisible(s) laissé(s) de côté ; le premier, ligne 5 : « 11000 »."),
            std::string::npos)
      << r.out;
  // A file of no GSI word and one of a line too long give nothing to show: said in a message box,
  // and the command gives up, a script stopping there.
  const std::pair<const char*, const char*> vides[] = {
      {"binaire.gsi", "Ce fichier n'est pas un fichier GSI : aucun mot GSI n'y est lisible (ligne "},
      {"longue.gsi", "La taille d'une ligne dépasse"}};
  for (const auto& [fichier, dit] : vides) {
    SCOPED_TRACE(fichier);
    const Outcome v = zurerevTopo("", std::string("IMPORTGSI\ndlg click 1027\ndlg file ") + fichier +
                                          "\ndlg click 1030\ndlg ok\ndlg ok\n(princ \"jamais\")\n");
    EXPECT_EQ(v.status, 1) << v.out;
    EXPECT_NE(v.out.find(dit), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("IMPORTGSI abandonnée : Analyse GSI"), std::string::npos) << v.out;
    EXPECT_EQ(v.out.find("jamais"), std::string::npos) << v.out;
  }
}

}  // namespace
