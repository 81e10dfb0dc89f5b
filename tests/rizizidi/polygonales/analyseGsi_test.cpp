// GSI instrument files: the words of GSI-8 and GSI-16 lines, their units, and damaged input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gsi/calcul/analyseGsi.h"

namespace {

// One word: index, information (its fourth character the units digit), sign, data padded with
// zeros on the left to the data length, a blank.
std::string mot(const char* indice, const char* info, char signe, const std::string& donnees, size_t longueur) {
  return std::string(indice) + info + signe + std::string(longueur - donnees.size(), '0') + donnees + " ";
}

std::string analyse(const std::string& ligne) {
  CString sortie;
  analyserLigneGSI(CString((ligne + "\n").c_str()), sortie);
  return sortie.GetString();
}

TEST(AnalyseGsi, MeasurementLineInGsi8AndGsi16) {
  for (size_t longueur : {8u, 16u}) {
    const std::string ligne = std::string(longueur == 16 ? "*" : "") + mot("11", "0001", '+', "A012", longueur) +
                              mot("21", ".102", '+', "12345678", longueur) + mot("22", ".102", '+', "9876543", longueur);
    EXPECT_EQ(analyse(ligne), std::string(longueur - 4, ' ') + "A012\tah= 123.45678\tav= 98.76543") << longueur;
  }
}

// A point number with an accent, one character (one byte in the instrument's Windows-1252), makes
// a word of the line's length in characters, read as its neighbours are.
TEST(AnalyseGsi, AnAccentedPointNumberIsOneCharacterLong) {
  for (size_t longueur : {8u, 16u}) {
    const std::string id = longueur == 16 ? "BORNE_\xC3\x89" "12" : "B\xC3\x89" "12";  // 9 and 4 characters
    const size_t caracteres = longueur == 16 ? 9 : 4;
    const std::string ligne = std::string(longueur == 16 ? "*" : "") + "110001+" + std::string(longueur - caracteres, '0') +
                              id + " " + mot("21", ".102", '+', "12345678", longueur);
    std::vector<std::string> illisibles;
    CString sortie;
    EXPECT_TRUE(analyserLigneGSI(CString((ligne + "\n").c_str()), sortie, &illisibles)) << longueur;
    EXPECT_TRUE(illisibles.empty()) << longueur;
    EXPECT_EQ(std::string(sortie.GetString()), std::string(longueur - caracteres, ' ') + id + "\tah= 123.45678") << longueur;
  }
}

TEST(AnalyseGsi, UnitsOfMeasurementWords) {
  struct cas {
    const char* indice;
    const char* info;
    char signe;
    const char* donnees;
    const char* attendu;
  } const table[] = {
      {"33", "..00", '-', "1234", "\tdz= -1.23400"},           // mm
      {"31", "..03", '+', "4550000", "\tdi= 50.55556"},         // decimal degrees: 45.5
      {"31", "..04", '+', "4530000", "\tdi= 50.55556"},         // 45 degrees 30 minutes
      {"32", "..01", '+', "10000", "\tdh= 3.04800"},            // feet: 10.000
      {"32", "..07", '+', "100000", "\tdh= 3.04800"},           // feet: 10.0000
      {"81", "..06", '+', "12345", "\tXpt=1.23450"},            // 1/10 mm
      {"83", "..08", '+', "12345", "\tZpt=0.12345"},            // 1/100 mm
      {"87", "..05", '+', "64000000", "\thmire=6400.00000 mil"},  // mils stay mils, and say so
      {"21", "..05", '+', "16000000", "\tah= 1600.00000 mil"},   // a quarter turn in mils
      {"87", "..00", '+', "1300", "\thmire=1.30000"},           // the reflector's height
      {"88", "..00", '+', "1560", "\thapp=1.56000"},            // the instrument's height
      {"21", "..0x", '+', "1234", "\tah= 1.23400"},             // an unknown units digit counts as 0
      {"59", "..00", '+', "00000012", "\tPPM=      12"},
      {"72", "..00", '+', "0000ABC", "\tCodePt=     ABC"},
      {"99", "..00", '+', "0.05", "\tINCONNU=99,        5"},
      {"21", "..02", '+', "nan32627", "\tah= 0.00000"},        // no number, as any other word
      {"31", "..00", '+', "infinity", "\tdi= 0.00000"},
  };
  for (const cas& c : table) {
    const std::string ligne = mot("11", "0001", '+', "1", 8) + mot(c.indice, c.info, c.signe, c.donnees, 8);
    EXPECT_EQ(analyse(ligne), "       1" + std::string(c.attendu)) << c.indice << c.info;
  }
  EXPECT_NEAR(gradesDepuisSexagesimal(45.30000), 50.5555555556, 1e-9);
  EXPECT_NEAR(gradesDepuisSexagesimal(10.00300), (10 + 30.0 / 3600) * 10 / 9, 1e-12);  // 300 tenths of a second
}

TEST(AnalyseGsi, CodeLines) {
  const std::string ligne =
      mot("41", "0001", '+', "1", 8) + mot("42", "...0", '+', "ST1", 8) + mot("43", "...0", '+', "1550", 8);
  EXPECT_EQ(analyse(ligne), "\tStationner en      ST1\tHauteur Appareil=    1550 (mm)");
  EXPECT_EQ(analyse(mot("41", "0001", '+', "1", 8) + mot("20", "0000", '+', "", 8) + mot("45", "0000", '+', "", 8)),
            "\tMise En Station");
  // The instrument height by its units digit, as the other lengths: 16050 tenths of a
  // millimetre are 1605.0 mm, 160500 hundredths 1605.00, 5266 thousandths of a foot 1605.1 mm.
  struct cas {
    const char* info;
    const char* donnees;
    const char* attendu;
  } const table[] = {
      {"...6", "16050", "\tHauteur Appareil= 1605.0 (mm)"},
      {"...8", "160500", "\tHauteur Appareil= 1605.00 (mm)"},
      {"...1", "5266", "\tHauteur Appareil= 1605.1 (mm)"},
  };
  for (const cas& c : table) {
    EXPECT_EQ(analyse(mot("41", "0001", '+', "1", 8) + mot("43", c.info, '+', c.donnees, 8)), c.attendu) << c.info;
  }
}

// A word a character short (a digit missing in GSI-8, one short in GSI-16) is set aside up to
// the next blank, named, and the words after it are read.
TEST(AnalyseGsi, MalformedWordIsSetAsideAndTheLineReadOn) {
  for (size_t longueur : {8u, 16u}) {
    SCOPED_TRACE(longueur);
    std::string court = mot("21", ".102", '+', "312564", longueur);
    court.erase(7, 1);
    court.pop_back();
    const std::string ligne = std::string(longueur == 16 ? "*" : "") + mot("11", "0001", '+', "A012", longueur) + court +
                              " " + mot("22", ".102", '+', "9876543", longueur);
    CString sortie;
    std::vector<std::string> illisibles;
    EXPECT_FALSE(analyserLigneGSI(CString((ligne + "\n").c_str()), sortie, &illisibles));
    EXPECT_EQ(std::string(sortie.GetString()), std::string(longueur - 4, ' ') + "A012\tav= 98.76543");
    EXPECT_EQ(illisibles, std::vector<std::string>{court});
  }
}

TEST(AnalyseGsi, WhatCouldNotBeReadIsNamedWithItsLine) {
  const std::string a = mot("11", "0001", '+', "1", 8) + mot("21", "..02", '+', "100", 8);
  suiviCalculMuet suivi;
  CString resultat;
  std::vector<illisibleGsi> illisibles;
  ASSERT_TRUE(analyserTexteGsi("Point;X;Y\n1;2;3\n", resultat, suivi, &illisibles));
  EXPECT_TRUE(resultat.IsEmpty());
  ASSERT_EQ(illisibles.size(), 2u);
  EXPECT_EQ(illisibles[0].ligne, 1);
  EXPECT_TRUE(illisibles[0].ligneEntiere);
  const std::string rien = messageIllisiblesGsi(illisibles, resultat.IsEmpty());
  EXPECT_EQ(rien.rfind("Ce fichier n'est pas un fichier GSI : aucun mot GSI n'y est lisible (ligne 1 : « Point;X;Y »).", 0),
            0u)
      << rien;
  illisibles.clear();
  ASSERT_TRUE(analyserTexteGsi(a + "\n" + a + "21.102+0312564 \n", resultat, suivi, &illisibles));
  EXPECT_EQ(std::string(resultat.GetString()), "       1\tah= 0.00100\n       1\tah= 0.00100\n");
  ASSERT_EQ(illisibles.size(), 1u);
  EXPECT_EQ(illisibles[0].ligne, 2);
  const std::string mot = messageIllisiblesGsi(illisibles, false);
  EXPECT_EQ(mot.rfind("0 ligne(s) et 1 mot(s) illisible(s) laissé(s) de côté ; le premier, un mot de la ligne 2 : "
                      "« 21.102+0312564 ».",
                      0),
            0u)
      << mot;
  EXPECT_EQ(messageIllisiblesGsi({}, true), "");
}

TEST(AnalyseGsi, DamagedLinesKeepWhatWasRead) {
  const std::string bon = mot("11", "0001", '+', "7", 8) + mot("21", "..02", '+', "100", 8);
  CString sortie;
  EXPECT_FALSE(analyserLigneGSI(CString((bon + "21..02+123\n").c_str()), sortie));  // truncated word
  EXPECT_EQ(std::string(sortie.GetString()), "       7\tah= 0.00100");
  sortie.Empty();
  EXPECT_FALSE(analyserLigneGSI("Une ligne de texte\n", sortie));
  EXPECT_TRUE(sortie.IsEmpty());
  EXPECT_TRUE(analyserLigneGSI("\n", sortie));
  EXPECT_FALSE(analyserLigneGSI(CString((bon + "\xff\xfe\x01\n").c_str()), sortie));
}

TEST(AnalyseGsi, WholeTextAndItsLimits) {
  const std::string a = mot("11", "0001", '+', "1", 8) + mot("21", "..02", '+', "100", 8);
  const std::string b = std::string("*") + mot("11", "0001", '+', "2", 16) + mot("22", "..02", '+', "200", 16);
  CString resultat;
  suiviCalculMuet suivi;
  ASSERT_TRUE(analyserTexteGsi(a + "\r\n\r\nbruit\r\n" + b, resultat, suivi));
  EXPECT_EQ(std::string(resultat.GetString()), "       1\tah= 0.00100\n               2\tav= 0.00200\n");
  // A line filling the view's line buffer stops everything.
  resultat = "avant";
  EXPECT_FALSE(analyserTexteGsi(a + "\n" + std::string(1 << 20, '1') + "\n" + b, resultat, suivi));
  EXPECT_EQ(resultat, "avant");
  EXPECT_FALSE(analyserTexteGsi(std::string(kTailleLigneGsi - 1, '1') + "\n", resultat, suivi));
  EXPECT_TRUE(analyserTexteGsi(std::string(kTailleLigneGsi - 2, '1') + "\n", resultat, suivi));
}

}  // namespace
