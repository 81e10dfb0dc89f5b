// The ".obs" observation file: written and read back, read across the two dialogs, and the
// lines it passes over.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "Polygonales/calcul/fichierObs.h"
#include "Polygonales/calcul/pointStation.h"

namespace {

donneesObs lire(sortePolygonale sorte, const CString& texte, donneesObs d = {}) {
  preparerLectureObs(sorte, d);
  std::istringstream lignes(texte.GetString());
  for (std::string l; std::getline(lignes, l);) lireLigneObs(sorte, l.c_str(), d);
  return d;
}

donneesObs exemple() {
  donneesObs d;
  d.unite = 1;
  d.mode = 3;
  d.numero = "ST 1";
  d.x = 1000.123456;
  d.y = 2000;
  d.z = 100.5;
  d.gisement = 12.345678;
  d.lignes = {{"ST 2", "300.00000", "100.00000", "0.01000"}, {"ST1", "299.99000", "99.98000", "-0.01000"}};
  d.depart = {"A", 1, 2, 3, 4, ""};
  d.arrivee = {"B", 5, 6, 7, 8, ""};
  d.fermeture = 12.5;
  return d;
}

TEST(FichierObs, ClosedFileGivesBackItsStationOptionsAndRows) {
  const donneesObs d = exemple();
  const CString texte = texteObs(sortePolygonale::fermee, d);
  EXPECT_NE(texte.Find("\nNom=\"ST 1\" X= 1000.12346 Y= 2000.00000 Z= 100.50000 Gis= 12.34568"), -1);
  EXPECT_NE(texte.Find("\n\nAngles: degres"), -1);
  EXPECT_NE(texte.Find("\n\nNivellement: racine"), -1);
  EXPECT_NE(texte.Find("\n\"ST 2\"\t\t\t300.00000\t100.00000\t\t0.01000"), -1);
  const donneesObs r = lire(sortePolygonale::fermee, texte);
  EXPECT_EQ(r.numero, "ST 1");
  EXPECT_DOUBLE_EQ(r.x, 1000.12346);
  EXPECT_DOUBLE_EQ(r.gisement, 12.34568);
  EXPECT_EQ(r.unite, 1);
  EXPECT_EQ(r.mode, 3);
  ASSERT_EQ(r.lignes.size(), 2u);
  EXPECT_EQ(r.lignes[0].nom, "ST 2");
  EXPECT_EQ(r.lignes[1].angle, "299.99000");
  EXPECT_EQ(r.lignes[1].denivelee, "-0.01000");
}

TEST(FichierObs, OpenFileAcrossBothDialogs) {
  const donneesObs d = exemple();
  const CString ouverte = texteObs(sortePolygonale::ouverte, d);
  const donneesObs r = lire(sortePolygonale::ouverte, ouverte);
  EXPECT_EQ(r.depart.nom, "A");
  EXPECT_DOUBLE_EQ(r.depart.gisement, 4);
  EXPECT_EQ(r.arrivee.nom, "B");
  EXPECT_DOUBLE_EQ(r.arrivee.x, 5);
  EXPECT_DOUBLE_EQ(r.fermeture, 12.5);
  // Into the closed dialog: no station number, the arrival's coordinates (its line comes last).
  const donneesObs f = lire(sortePolygonale::fermee, ouverte);
  EXPECT_EQ(f.numero, "");
  EXPECT_DOUBLE_EQ(f.x, 5);
  EXPECT_DOUBLE_EQ(f.gisement, 8);
  EXPECT_EQ(f.lignes.size(), 2u);
  // A closed file into the open dialog: no station, the options and rows.
  const donneesObs o = lire(sortePolygonale::ouverte, texteObs(sortePolygonale::fermee, d));
  EXPECT_EQ(o.depart.nom, "");
  EXPECT_DOUBLE_EQ(o.depart.x, 0);
  EXPECT_EQ(o.unite, 1);
  EXPECT_EQ(o.lignes.size(), 2u);
}

TEST(FichierObs, KeywordsAndLinesOfOtherShapes) {
  struct cas {
    const char* ligne;
    int unite, mode;
    double fermeture;
    size_t lignes;
  } const table[] = {
      {"ANGLES: d", 1, 9, 0, 0},
      {"angl=Radians", 2, 9, 0, 0},
      {"Angles: xyz", 0, 9, 0, 0},
      {"nivellement: Distance", 5, 2, 0, 0},
      {"NIVE aucun", 5, 0, 0, 0},
      {"Fermeture: 12.5", 5, 9, 12.5, 0},
      {"* Angles: radians", 5, 9, 0, 0},
      {"\"P1\" 1 2", 5, 9, 0, 0},            // three tokens
      {"Depart=\"A\" X= 1 Y= 2 Z= 3", 5, 9, 0, 0},  // a missing value
      {"\"P1\"\t\t\t1\t2\t\t3", 5, 9, 0, 1},
  };
  for (const cas& c : table) {
    donneesObs d;
    d.unite = 5;
    d.mode = 9;
    lireLigneObs(sortePolygonale::ouverte, c.ligne, d);
    EXPECT_EQ(d.unite, c.unite) << c.ligne;
    EXPECT_EQ(d.mode, c.mode) << c.ligne;
    EXPECT_DOUBLE_EQ(d.fermeture, c.fermeture) << c.ligne;
    EXPECT_EQ(d.lignes.size(), c.lignes) << c.ligne;
    EXPECT_EQ(d.depart.nom, "") << c.ligne;
  }
  // The closed dialog passes over the closing angle.
  donneesObs d;
  lireLigneObs(sortePolygonale::fermee, "Fermeture: 12.5", d);
  EXPECT_DOUBLE_EQ(d.fermeture, 0);
}

// The angular tolerance is saved in the file's unit, on a line of two words whose keyword no
// older reading takes for another (not ANGL, NIVE or FERM): written in degrees it comes back in
// degrees; a file that has no such line (written before) keeps the dialog's, converted by its
// "Angles:" line as the unit it is in changes; a tolerance line before that line is in the unit
// set before it. A value that is no positive number changes nothing.
TEST(FichierObs, TheAngularToleranceIsKeptInItsUnit) {
  donneesObs d = exemple();
  d.toleranceAngulaire = 0.0045;
  const CString texte = texteObs(sortePolygonale::fermee, d);
  EXPECT_NE(texte.Find("\n\nNivellement: racine\n\n* Tol"), -1);
  EXPECT_NE(texte.Find("\n\nToleranceAngulaire: 0.0045\n"), -1);
  donneesObs radians;
  radians.unite = kUniteRadians;
  radians.toleranceAngulaire = 1e-4;
  const donneesObs r = lire(sortePolygonale::fermee, texte, radians);
  EXPECT_EQ(r.unite, kUniteDegres);
  EXPECT_DOUBLE_EQ(r.toleranceAngulaire, 0.0045);
  // Without the line: the dialog's 1e-4 radian, in degrees.
  CString avant = texte;
  avant.Replace("ToleranceAngulaire: 0.0045", "");
  EXPECT_DOUBLE_EQ(lire(sortePolygonale::ouverte, avant, radians).toleranceAngulaire, 1e-4 * 180 / M_PI);
  // Before the unit's line: 0.01 grade, then in degrees.
  EXPECT_DOUBLE_EQ(lire(sortePolygonale::fermee, "ToleranceAngulaire: 0.01\nAngles: degres\n").toleranceAngulaire, 0.009);
  for (const char* valeur : {"0", "-0.01", "abc", "nan"}) {
    EXPECT_DOUBLE_EQ(lire(sortePolygonale::fermee, CString("ToleranceAngulaire: ") + valeur).toleranceAngulaire, 0.005)
        << valeur;
  }
}

// Empty names are written as "" and keep their lines: a station or a row is not lost.
TEST(FichierObs, EmptyNamesKeepTheirLines) {
  donneesObs d = exemple();
  d.depart.nom = "";
  d.lignes[0].nom = "";
  const donneesObs r = lire(sortePolygonale::ouverte, texteObs(sortePolygonale::ouverte, d));
  EXPECT_EQ(r.depart.nom, "");
  EXPECT_DOUBLE_EQ(r.depart.x, 1);
  ASSERT_EQ(r.lignes.size(), 2u);
  EXPECT_EQ(r.lignes[0].nom, "");
  EXPECT_EQ(r.lignes[0].angle, "300.00000");
}

// A row's texts that are empty, hold a blank or a carriage return, or hold the control byte a
// reader might take for an empty name, are saved so that the row comes back with them.
TEST(FichierObs, RowTextsOfAnyShapeKeepTheirRows) {
  donneesObs d;
  d.lignes = {{"P", "", "1 2", "a:b"}, {"X", "\x01", "\x01", "\x01"}, {"0", "0", "0", "\r"}};
  // Read as the dialog reads a text file: a carriage return ending a line is its line end.
  std::string texte = texteObs(sortePolygonale::fermee, d).GetString();
  std::istringstream lignes(texte);
  donneesObs r;
  preparerLectureObs(sortePolygonale::fermee, r);
  for (std::string l; std::getline(lignes, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lireLigneObs(sortePolygonale::fermee, l.c_str(), r);
  }
  ASSERT_EQ(r.lignes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.lignes[i].nom, d.lignes[i].nom);
    EXPECT_EQ(r.lignes[i].angle, d.lignes[i].angle);
    EXPECT_EQ(r.lignes[i].distance, d.lignes[i].distance);
    EXPECT_EQ(r.lignes[i].denivelee, d.lignes[i].denivelee);
  }
  // A plain row is written as before.
  d.lignes = {{"ST2", "300.00000", "100.00000", "0.01000"}};
  EXPECT_NE(texteObs(sortePolygonale::fermee, d).Find("\n\"ST2\"\t\t\t300.00000\t100.00000\t\t0.01000"), -1);
}

// Numbers are read as the C library reads them, but "inf", "nan" and overflows are no
// measurement: they count 0, like any other word, and never reach a computation or a field.
TEST(FichierObs, NumbersThatAreNotFiniteCountZero) {
  const struct {
    const char* texte;
    double attendu;
  } table[] = {{" +12.5x", 12.5}, {"-3e2", -300}, {"nAn", 0}, {"inf", 0}, {"-Infinity", 0}, {"1e999", 0}, {"abc", 0}};
  for (const auto& c : table) EXPECT_EQ(nombreEnTete(c.texte), c.attendu) << c.texte;
  donneesObs d;
  lireLigneObs(sortePolygonale::fermee, "Nom=\"A\" X= nan Y= inf Z= 5 Gis= 1e999", d);
  EXPECT_EQ(d.numero, "A");
  EXPECT_EQ(d.x, 0.0);
  EXPECT_EQ(d.y, 0.0);
  EXPECT_EQ(d.z, 5.0);
  EXPECT_EQ(d.gisement, 0.0);
}

TEST(FichierObs, SavedNamesAreCompletedByTheFilterKeepingTheirCase) {
  struct cas {
    const char* nom;
    int filtre;
    const char* attendu;
  } const table[] = {
      {"/tmp/Leve/Poly", 1, "/tmp/Leve/Poly.obs"},
      {"/tmp/Leve/Poly.OBS", 1, "/tmp/Leve/Poly.OBS"},
      {"/tmp/Leve/Poly", 4, "/tmp/Leve/Poly.txt"},
      {"/tmp/Leve/Poly.TXT", 4, "/tmp/Leve/Poly.TXT"},
      {"/tmp/Leve/Poly", 2, "/tmp/Leve/Poly."},
      {"/tmp/Le.ve/Poly", 3, "/tmp/Le.ve/Poly."},
      {"/tmp/Le.ve/Poly", 9, "/tmp/Le.ve/Poly.obs"},
  };
  for (const cas& c : table) EXPECT_EQ(completerNomObs(c.nom, c.filtre), c.attendu) << c.nom << " " << c.filtre;
}

TEST(PointStation, BearingsInEveryUnit) {
  const pointStation o(0, 0);
  struct cas {
    double x, y;
    int unite;
    double attendu;
  } const table[] = {
      {0, 100, 0, 0},     {0, 100, 1, 0},        {0, 100, 2, 0},         {100, 0, 0, 100},
      {100, 0, 1, 90},    {100, 0, 2, M_PI / 2}, {0, -100, 0, 200},      {-100, 0, 0, 300},
      {0, 0, 0, 100},
  };
  for (const cas& c : table) {
    EXPECT_NEAR(o.gisementVers(pointStation(c.x, c.y), c.unite), c.attendu, 1e-12) << c.x << "," << c.y << " " << c.unite;
  }
  const double g = o.gisementVers(pointStation(-1, 1000), 0);
  EXPECT_GT(g, 399.9);
  EXPECT_LT(g, 400);
  EXPECT_NE(pointStation().id.getValue(), pointStation().id.getValue());
}

}  // namespace
