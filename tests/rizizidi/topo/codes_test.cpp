// The code library and its ".cod" file: defaults, paths, the record format, clamped values,
// damaged records, layers and the comparisons of the code lists.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "Topo/Codes/fichierCodes.h"
#include "Topo/Codes/tableCodification.h"
#include "topo_fixture.h"

namespace {

std::vector<int> codesDe(tableCodification& bibliotheque) {
  std::vector<int> codes;
  for (const definitionCode& d : bibliotheque.codes) codes.push_back(d.code);
  return codes;
}

// One record of a code file with the lines given between "Code {" and "}".
std::string enregistrement(const std::string& lignes) { return "\r\nCode {" + lignes + "\r\n}"; }

class Codes : public ::testing::Test {
 protected:
  DossierInstallation installation;
  zr::test::HostSession host;
};

TEST_F(Codes, WithoutAnyFileTheDefaultCodesAreMadeAndWritten) {
  installation.ecrire("vide.cod", "\r\nrien ici");
  tableCodification bibliotheque("vide");
  ASSERT_EQ(codesDe(bibliotheque), (std::vector<int>{1, 100}));
  EXPECT_EQ(bibliotheque.codes[0].libelle, "Point topo");
  EXPECT_EQ(bibliotheque.codes[1].libelle, "Station");
  EXPECT_EQ(bibliotheque.codes[1].cheminBloc, "C:\\ZUREREV4.5\\biblio\\spotblk3.dwg");
  EXPECT_EQ(bibliotheque.chemin, "C:\\ZUREREV4.5\\defcodif");
  ASSERT_TRUE(installation.existe("defcodif.cod"));

  // The default file is read back by the next library.
  tableCodification relue(nullptr);
  EXPECT_EQ(codesDe(relue), (std::vector<int>{1, 100}));
  EXPECT_EQ(relue.codes[0].cheminBloc, "C:\\ZUREREV4.5\\biblio\\spotblk1.dwg");
}

TEST_F(Codes, ARecordIsWrittenAsSeventeenLinesAfterALineBreak) {
  tableCodification bibliotheque(nullptr);
  bibliotheque.codes.RemoveAll();
  bibliotheque.codes.Add(definitionCode());
  bibliotheque.chemin = "un";
  ASSERT_EQ(bibliotheque.sauver(), 1);
  const std::string attendu =
      "\r\nCode {\r\n\tCODE: 1\r\n\tLIBELLE: Point Topo\r\n\tCHEMIN: C:\\ZUREREV4.5\\biblio\\spotblk1.dwg"
      "\r\n\tBLKTAILLE: 1.000000\r\n\tPRECISIONALTITUDES: 2\r\n\tLAYBLOCK: 0\r\n\tLAYALTITUDES: _ Altitudes Points"
      "\r\n\tLAYNUMERO: _ Numero Points\r\n\tLAYOBSERVATIONS: _ Obs Points\r\n\tLAYCODE: _ Codes Points"
      "\r\n\tCOULLAYBLOCK: 7\r\n\tCOULLAYALTI: 7\r\n\tCOULLAYNUM: 7\r\n\tCOULLAYOBS: 7\r\n\tCOULLAYCODE: 7\r\n}";
  EXPECT_EQ(installation.lire("un.cod"), attendu);
}

TEST_F(Codes, ALibraryWrittenAndReadBackIsTheSame) {
  tableCodification ecrite(nullptr);
  definitionCode borne;
  borne.code = 42;
  borne.libelle = "Borne été";
  borne.cheminBloc = "C:\\ZUREREV4.5\\biblio\\borne.dwg";
  borne.echelleBloc = 2.5;
  borne.precisionAltitudes = 3;
  for (int k = 0; k < kNombreCalquesCode; ++k) {
    borne.couleursCalques[k] = k + 1;
    borne.nomsCalques[k].Format("BORNE_%d", k);
  }
  ecrite.codes.Add(borne);
  ecrite.chemin = "bibli";
  ASSERT_EQ(ecrite.sauver(), 1);

  tableCodification relue("BIBLI");
  ASSERT_EQ(relue.codes.GetSize(), ecrite.codes.GetSize());
  for (int i = 0; i < relue.codes.GetSize(); ++i) {
    const definitionCode& a = ecrite.codes[i];
    const definitionCode& b = relue.codes[i];
    EXPECT_EQ(b.code, a.code);
    EXPECT_EQ(b.libelle, a.libelle);
    EXPECT_EQ(b.cheminBloc, a.cheminBloc);
    EXPECT_EQ(b.echelleBloc, a.echelleBloc);
    EXPECT_EQ(b.precisionAltitudes, a.precisionAltitudes);
    for (int k = 0; k < kNombreCalquesCode; ++k) {
      EXPECT_EQ(b.couleursCalques[k], a.couleursCalques[k]);
      EXPECT_EQ(b.nomsCalques[k], a.nomsCalques[k]);
    }
  }
}

TEST_F(Codes, PathsAreLowerCaseWithOneCodExtension) {
  ASSERT_EQ(mkdir((installation.chemin() + "/Lib").c_str(), 0700), 0);
  struct Cas { const char* chemin; const char* fichier; const char* disque; };
  const Cas cas[] = {
      {" Lib\\CODES. ", "lib\\codes.cod", "Lib/codes.cod"},
      {"Lib\\AUTRES.COD", "lib\\autres.cod", "Lib/autres.cod"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.chemin);
    tableCodification bibliotheque(nullptr);
    bibliotheque.chemin = c.chemin;
    EXPECT_EQ(bibliotheque.cheminFichier(), c.fichier);
    ASSERT_EQ(bibliotheque.sauver(), 1);
    EXPECT_TRUE(installation.existe(c.disque));
    EXPECT_EQ(bibliotheque.charger(), 1);
    EXPECT_EQ(codesDe(bibliotheque), (std::vector<int>{1, 100}));
  }
  tableCodification vide(nullptr);
  vide.chemin = " ;. ";
  EXPECT_EQ(vide.charger(), 0);
  EXPECT_EQ(vide.sauver(), 0);
}

TEST_F(Codes, ValuesOutOfRangeAreBroughtIntoRange) {
  installation.ecrire("bornes.cod",
                      enregistrement("\r\n\tcode: 0\r\n\tPRECISIONALTITUDES: 12\r\n\tCOULLAYNUM: 300\r\n\tBLKTAILLE: -2") +
                          enregistrement("\r\n\tCODE: 12345\r\n\tCOULLAYOBS: -1\r\n\tLIBELLE: Borne.\r\n\tsans mot cle") +
                          enregistrement("\r\n\tCODE: 3\r\n\tBLKTAILLE: nan") +
                          enregistrement("\r\n\tCODE: 4\r\n\tBLKTAILLE: inf"));
  tableCodification bibliotheque("bornes");
  ASSERT_EQ(codesDe(bibliotheque), (std::vector<int>{1, 9999, 3, 4}));
  // A scale that is no finite number would put the point blocks nowhere.
  EXPECT_EQ(bibliotheque.codes[2].echelleBloc, 1.0);
  EXPECT_EQ(bibliotheque.codes[3].echelleBloc, 1.0);
  const definitionCode& premier = bibliotheque.codes[0];
  EXPECT_EQ(premier.precisionAltitudes, 8);
  EXPECT_EQ(premier.couleursCalques[kCalqueNumeros], 7);
  EXPECT_EQ(premier.echelleBloc, 1.0);
  EXPECT_EQ(premier.libelle, "Point Topo");  // no "LIBELLE:" line: the default
  const definitionCode& second = bibliotheque.codes[1];
  EXPECT_EQ(second.couleursCalques[kCalqueObservations], 7);
  EXPECT_EQ(second.libelle, "Borne");  // a trailing full stop is lost with the line's stripping
}

TEST_F(Codes, AnUnfinishedRecordIsReportedAndTheRecordsAfterItAreKept) {
  installation.ecrire("abime.cod", enregistrement("\r\n\tCODE: 5") + "\r\nCode {\r\n\tCODE: 6" +
                                       enregistrement("\r\n\tCODE: 7") + "\r\nCode {\r\n\tCODE: 8");
  tableCodification bibliotheque("abime");
  EXPECT_EQ(codesDe(bibliotheque), (std::vector<int>{5, 7}));
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("abime.cod, ligne 5"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("abime.cod, ligne 10"), std::string::npos) << sortie;

  // Saving the library again keeps every record that was read, and the file read, whose two
  // broken records are the user's, is kept as it was beside it, which is said.
  const std::string lu = installation.lire("abime.cod");
  ASSERT_EQ(bibliotheque.sauver(), 1);
  tableCodification relue("abime");
  EXPECT_EQ(codesDe(relue), (std::vector<int>{5, 7}));
  EXPECT_EQ(installation.lire("abime-ecarte.cod"), lu);
  EXPECT_NE(host.takeOutput().find("2 définition(s) illisible(s) à la lecture ; le fichier lu est gardé tel quel sous « "),
            std::string::npos);
  // Kept once: the next save, of a library read whole, keeps nothing more.
  ASSERT_EQ(relue.sauver(), 1);
  EXPECT_FALSE(installation.existe("abime-ecarte-2.cod"));
}

// A record glued to the brace of the one before is read; a code defined twice keeps its first
// definition, the second said and left out (and so kept aside at the next save, not lost).
TEST_F(Codes, AGluedRecordIsReadAndADuplicateCodeIsSaid) {
  installation.ecrire("colles.cod", "\r\nCode {\r\n\tCODE: 5\r\n\tLIBELLE: Borne\r\n}Code {\r\n\tCODE: 6\r\n}" +
                                        enregistrement("\r\n\tCODE: 5\r\n\tLIBELLE: Autre"));
  host.takeOutput();
  tableCodification bibliotheque("colles");
  EXPECT_EQ(codesDe(bibliotheque), (std::vector<int>{5, 6}));
  EXPECT_EQ(bibliotheque.codes[0].libelle, "Borne");
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("colles.cod, ligne 8 : code 5 déjà défini plus haut, définition de code ignorée."),
            std::string::npos)
      << sortie;
  EXPECT_EQ(bibliotheque.ignoresALaLecture, 1);
}

// The installation's library is the user's file: when it gives no code it is said, left as it
// is, and the default codes serve in memory; they are written over it only once it is kept
// aside.
TEST_F(Codes, ALibraryThatGivesNoCodeIsNeverOverwritten) {
  std::string utf16 = "\xFF\xFE";
  for (char c : enregistrement("\r\n\tCODE: 5")) utf16 += std::string(1, c) + '\0';
  const std::string longue = "\r\n" + std::string(size_t(4) << 20, 'x') + enregistrement("\r\n\tCODE: 5").substr(0, 12);
  struct Cas {
    const char* quoi;
    std::string contenu;
    const char* raison;
  };
  const Cas cas[] = {
      {"empty", "", "le fichier est vide"},
      {"UTF-16", utf16, "le fichier est en UTF-16"},
      {"binary", std::string("\x1F\x8B\x08\0\0\0\0\0", 8) + "Code {", "compressé"},
      {"zero bytes", std::string("Code {\0\0\0}", 10), "le fichier est binaire"},
      {"\"Code{\" without a space", "\r\nCode{\r\n\tCODE: 5\r\n}", "aucune ligne « Code { »"},
      {"a 4 MB line", longue, "aucune définition complète"},
      {"a first record without \"}\"", "\r\nCode {\r\n\tCODE: 5", "aucune définition complète"},
      {"records cut by the next one", "\r\nCode {\r\n\tCODE: 5\r\nCode {\r\n\tCODE: 6", "aucune définition complète"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    installation.ecrire("defcodif.cod", c.contenu);
    host.takeOutput();
    tableCodification bibliotheque(nullptr);
    EXPECT_EQ(codesDe(bibliotheque), (std::vector<int>{1, 100}));
    EXPECT_EQ(installation.lire("defcodif.cod"), c.contenu);
    const std::string sortie = host.takeOutput();
    EXPECT_NE(sortie.find("defcodif.cod » : aucun code lu ("), std::string::npos) << sortie;
    EXPECT_NE(sortie.find(c.raison), std::string::npos) << sortie;
    EXPECT_NE(sortie.find("le fichier est laissé tel quel"), std::string::npos) << sortie;
    // The first change written keeps the file aside first, and says where.
    ASSERT_EQ(bibliotheque.sauver(), 1);
    EXPECT_EQ(installation.lire("defcodif-ecarte.cod"), c.contenu);
    const std::string ecarte = host.takeOutput();
    EXPECT_NE(ecarte.find("defcodif.cod » : aucun code n'en a été lu ("), std::string::npos) << ecarte;
    EXPECT_NE(ecarte.find("; le fichier lu est gardé tel quel sous « "), std::string::npos) << ecarte;
    tableCodification relue(nullptr);
    EXPECT_EQ(codesDe(relue), (std::vector<int>{1, 100}));
    std::remove((installation.chemin() + "/defcodif-ecarte.cod").c_str());
  }
}

// What a record holds that is not taken as written is said with its line and what was kept
// (two records run together, a field given twice, a line that is no field, a value brought
// into its range, a code that is no whole number, a record without its code), naming the file
// read; the file is kept aside before the next save.
TEST_F(Codes, ARecordNotTakenAsWrittenIsSaidAndKeptAside) {
  const std::string lu = "\r\nCode {\r\n\tCODE: 1\r\n\tLIBELLE: Point topo\r\n\tCODE: 100\r\n\tLIBELLE: Station\r\n}"
                         "\r\nCode {\r\n\tCODE: 99999999999999\r\n\tLIBELLE: Arbre\r\n\tLIBELLE: Haie\r\n\tArbre isol\xE9"
                         "\r\n\tPRECISIONALTITUDES: 12\r\n\tCOULLAYNUM: 300\r\n\tBLKTAILLE: -2\r\n}"
                         "\r\nCode {\r\n\tCODE: 7x\r\n\tBLKTAILLE: 1e308\r\n}\r\nCode {\r\n\tLIBELLE: Sans code\r\n}";
  installation.ecrire("defcodif.cod", lu);
  host.takeOutput();
  tableCodification bibliotheque(nullptr);
  ASSERT_EQ(codesDe(bibliotheque), (std::vector<int>{100, 9999, 7, 1}));
  const std::string sortie = host.takeOutput();
  const std::string fichier = installation.chemin() + "/defcodif.cod, ligne ";
  const char* const dits[] = {
      "5 : « CODE: » déjà donné ligne 3 dans cette définition ; gardé : la dernière valeur, « 100 ».",
      "6 : « LIBELLE: » déjà donné ligne 4 dans cette définition ; gardé : la dernière valeur, « Station ».",
      "9 : code « 99999999999999 » hors de 1 à 9999 ; gardé : 9999.",
      "11 : « LIBELLE: » déjà donné ligne 10 dans cette définition ; gardé : la dernière valeur, « Haie ».",
      "12 : « Arbre isolé » n'est pas une ligne de définition de code ; ignorée.",
      "13 : précision « 12 » hors de 0 à 8 ; gardé : 8.",
      "14 : couleur « 300 » hors de 0 à 256 ; gardé : 7.",
      "15 : échelle « -2 » n'est pas un nombre positif ; gardé : 1.0.",
      // Before, silently: the leading digits, a scale putting the point blocks at infinity, and
      // code 1 for a record without its code.
      "18 : code « 7x » n'est pas un nombre entier ; gardé : 7.",
      "19 : échelle « 1e308 » hors de 1e-06 à 1e+06 ; gardé : 1.0.",
      "21 : définition sans ligne « CODE: » ; gardé : code 1.",
  };
  for (const char* dit : dits) EXPECT_NE(sortie.find(fichier + dit), std::string::npos) << dit << "\n" << sortie;
  EXPECT_EQ(sortie.find("c:\\zurerev4.5"), std::string::npos) << sortie;
  // "Point topo" and "Arbre" are in the file kept aside, as read (a Windows-1252 file).
  ASSERT_EQ(bibliotheque.sauver(), 1);
  EXPECT_EQ(installation.lire("defcodif-ecarte.cod"), lu);
  EXPECT_NE(host.takeOutput().find("11 ligne(s) non prise(s) telle(s) quelle(s) à la lecture ; le fichier lu est gardé tel quel"),
            std::string::npos);
}

TEST_F(Codes, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  tableCodification bibliotheque(nullptr);
  bibliotheque.chemin = "absent\\codes";
  host.answer("dlg ok");
  EXPECT_EQ(bibliotheque.sauver(), 0);
  EXPECT_EQ(host.messageBoxTexts(), (std::vector<std::string>{"Erreur ouverture de fichier"}));
  EXPECT_EQ(bibliotheque.charger(), 0);  // silently: nothing to read
  ASSERT_EQ(mkdir((installation.chemin() + "/dossier.cod").c_str(), 0700), 0);
  bibliotheque.chemin = "dossier";
  EXPECT_EQ(bibliotheque.charger(), 0);
  EXPECT_EQ(codesDe(bibliotheque), (std::vector<int>{1, 100}));
}

TEST_F(Codes, LabelsLookupsSortingAndComparisons) {
  tableCodification bibliotheque(nullptr);
  EXPECT_EQ(bibliotheque.indexDuCode(42), -1);
  EXPECT_EQ(bibliotheque.libelleDuCode(42), "Code 42");
  EXPECT_EQ(bibliotheque.indexDuCode(42), 2);
  EXPECT_EQ(bibliotheque.libelleDuCode(100), "Station");

  definitionCode cinq;
  cinq.code = 5;
  cinq.libelle = "abri";
  cinq.precisionAltitudes = 2;
  bibliotheque.codes.Add(cinq);
  bibliotheque.codes[0].precisionAltitudes = 3;  // code 1
  struct Cas { int a, b, colonne, signe; };
  const Cas cas[] = {
      {5, 5, 0, 0}, {5, 1, 0, 1}, {1, 100, 0, -1},
      {5, 1, 2, -1},                 // precision 2 before 3
      {5, 42, 2, -1},                // same precision: by code
      {5, 100, 1, -1},               // "abri" before "Station", ignoring case
      {5, 77, 0, 0}, {5, 1, 9, 0},   // missing code, unknown column
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " colonne " << c.colonne);
    const int r = bibliotheque.comparerCodes(c.a, c.b, c.colonne);
    EXPECT_EQ((r > 0) - (r < 0), c.signe);
  }
  bibliotheque.trier();
  EXPECT_EQ(codesDe(bibliotheque), (std::vector<int>{1, 5, 42, 100}));
}

TEST_F(Codes, LayersOfEveryCodeAreCreatedOnceWithTheirColours) {
  host.newDrawing();
  tableCodification bibliotheque(nullptr);
  bibliotheque.codes[1].nomsCalques[kCalqueBloc] = " STATIONS ";
  bibliotheque.codes[1].couleursCalques[kCalqueBloc] = 3;
  bibliotheque.codes[0].nomsCalques[kCalqueCodes] = "  ";
  bibliotheque.creerCalques(host.database());

  AcDbLayerTable* calques = nullptr;
  ASSERT_EQ(host.database()->getLayerTable(calques, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* stations = nullptr;
  ASSERT_EQ(calques->getAt("STATIONS", stations, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(stations->color().colorIndex(), 3);
  EXPECT_EQ(stations->objectId(), bibliotheque.codes[1].idsCalques[kCalqueBloc]);
  stations->close();
  EXPECT_TRUE(calques->has("_ Altitudes Points"));
  calques->close();
  EXPECT_EQ(bibliotheque.codes[0].nomsCalques[kCalqueCodes], "0");  // blank names use layer "0"
  EXPECT_EQ(bibliotheque.codes[0].idsCalques[kCalqueCodes], bibliotheque.codes[0].idsCalques[kCalqueBloc]);
}

}  // namespace
