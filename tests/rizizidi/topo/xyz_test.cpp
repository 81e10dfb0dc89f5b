// The XYZ point list: reading and writing coordinate files, the order of its records, numbering,
// placing in the drawing, and dialog 114 driving it.
#include <climits>
#include <string>
#include <vector>

#include "Topo/Dialogues/CDlgPointsXYZ.h"
#include "CUndoMark.h"
#include "db/dbdatabase.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "identifiant.h"
#include "lignesFichiersPoints.h"
#include "Topo/Points/listePointsXYZ.h"
#include "blocInfo.h"
#include "core/console.h"
#include "db/dbents.h"
#include "topo_fixture.h"
#include "vue_dialogue.h"

namespace {

struct Attendu {
  const char* nom;
  double x, y, z;
  int code;
  const char* observation;
};

void verifier(const listePointsXYZ& liste, const std::vector<Attendu>& attendus) {
  ASSERT_EQ(liste.points.GetSize(), static_cast<int>(attendus.size()));
  for (size_t i = 0; i < attendus.size(); ++i) {
    const pointXYZ& p = liste.points[static_cast<int>(i)];
    const Attendu& a = attendus[i];
    EXPECT_EQ(std::string(p.nom), a.nom) << i;
    EXPECT_DOUBLE_EQ(p.X, a.x) << a.nom;
    EXPECT_DOUBLE_EQ(p.Y, a.y) << a.nom;
    EXPECT_EQ(p.Z, a.z) << a.nom;
    EXPECT_EQ(p.code, a.code) << a.nom;
    EXPECT_EQ(std::string(p.observation), a.observation) << a.nom;
  }
}

class ListeXYZ : public SessionTopo {};

TEST_F(ListeXYZ, ReadingKeepsTheLinesThatHoldAPoint) {
  dossier.ecrire("points.txt",
                 "12 1000.5 2000.25 101.3 5 borne angle\n"
                 "P2 10 20\n"
                 "P3 10\n"             // no Y: skipped
                 "P4 abc 20\n"         // X not a number: skipped
                 "P5 1 2 3 0\n"        // code 0 is 1
                 "P6 1 2 . 7\n"        // the "." of an export: no altitude
                 "P7 1 2 haut 12000\n"  // neither a number nor a code
                 "  ;,. \n"
                 "P8\t1\t2\t4\t9\tun\t\tdeux\r\n");
  listePointsXYZ liste;
  ASSERT_EQ(liste.charger("POINTS.TXT", true), 1);  // names are taken in lower case
  verifier(liste, {{"12", 1000.5, 2000.25, 101.3, 5, "borne angle"},
                   {"P2", 10, 20, kSansAltitude, 1, ""},
                   {"P5", 1, 2, 3, 1, ""},
                   {"P6", 1, 2, kSansAltitude, 7, ""},
                   {"P7", 1, 2, kSansAltitude, 1, ""},
                   {"P8", 1, 2, 4, 9, "un\t\tdeux"}});
  for (int i = 1; i < liste.points.GetSize(); ++i) {
    EXPECT_LT(liste.points[i - 1].id.getValue(), liste.points[i].id.getValue());
  }
  EXPECT_NE(host.takeOutput().find("points.txt : 6 points lus, 2 lignes ignorées, 3 sans altitude."), std::string::npos);
}

// A file that is not a list of named points leaves the list as it was and says why; the line ends
// of old programs and a UTF-8 byte-order mark are read as they should be.
TEST_F(ListeXYZ, FilesOfAnotherLayoutOrNatureAreRefusedWithTheirReason) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("P1 1 2 3\n")) utf16 += std::string(1, c) + '\0';
  struct Cas {
    const char* quoi;
    std::string contenu;
    const char* dit;
    std::vector<Attendu> lus;  // empty: refused, the list as it was
  };
  const std::vector<Cas> cas = {
      {"empty", "", "aucun point lu, le fichier est vide", {}},
      {"UTF-16", utf16, "le fichier est en UTF-16", {}},
      {"zero bytes", std::string("P1 1 2 3\n\0\0", 11), "le fichier est binaire", {}},
      {"header only", "Nom X Y Z\n", "0 point lu, 1 ligne ignorée", {}},
      {"X Y Z lines", "1000.5 2000.25 101.3\n1001.5 2001.25 102.3\n", "ses lignes sont X Y Z, sans nom de point", {}},
      {"decimal commas", "P1 1000,5 2000,25 101,3\n", "la ligne 1 écrit ses nombres avec une virgule décimale", {}},
      {"lone CR line ends", "P1 1 2 3\rP2 4 5 6\r", "2 points lus, 0 ligne ignorée.",
       {{"P1", 1, 2, 3, 1, ""}, {"P2", 4, 5, 6, 1, ""}}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "Borne\xC3\xA9 1 2 3\n\xCE\xA9\xCE\xA9 4 5 6\n",
       "1 point lu, 1 ligne ignorée.", {{"Borne\xC3\xA9", 1, 2, 3, 1, ""}}},
      // Past the bytes first looked at, a line with a NUL is passed over and counted, never read
      // up to the NUL (which made "164<NUL>395" the altitude 164).
      {"a NUL byte past the first 4 KiB",
       std::string(4100, ' ') + "\nP1 1 2 3\nP2 1 2 164" + std::string(1, '\0') + "395\nP3 4 5 6\n",
       "2 points lus, 1 ligne ignorée.\n1 ligne(s) ignorée(s) pour un octet nul (première : ligne 3)",
       {{"P1", 1, 2, 3, 1, ""}, {"P3", 4, 5, 6, 1, ""}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    dossier.ecrire("cas.txt", c.contenu);
    listePointsXYZ liste;
    dossier.ecrire("avant.xyz", "AVANT 1 2 3\n");
    ASSERT_EQ(liste.charger("avant.xyz", true), 1);
    host.takeOutput();
    EXPECT_EQ(liste.charger("cas.txt", true), c.lus.empty() ? 0 : 1);
    const std::string sortie = host.takeOutput();
    EXPECT_NE(sortie.find(c.dit), std::string::npos) << sortie;
    if (c.lus.empty())
      verifier(liste, {{"AVANT", 1, 2, 3, 1, ""}});
    else
      verifier(liste, c.lus);
  }
}

// A code is a whole number of the codes' range as it is written: "100x", "100.7", "1e3" or "1.9"
// is no code (never its leading digits): the point is kept without a valid code, which placing
// names, and takes the first code meanwhile.
TEST_F(ListeXYZ, ACodeIsAWholeNumberOfItsRangeAsWritten) {
  struct Cas {
    const char* code;
    int lu;
    bool sansCode;
  };
  const Cas cas[] = {{"100", 100, false}, {"+7", 7, false},   {"9999", 9999, false}, {"100x", 1, true},
                     {"100.7", 1, true},  {"1e3", 1, true},   {"1.9", 1, true},      {"0", 1, true},
                     {"10000", 1, true},  {"-5", 1, true},    {"99999999999999999999", 1, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.code);
    dossier.ecrire("code.txt", std::string("P1 10 20 30 ") + c.code + " borne\n");
    listePointsXYZ liste;
    ASSERT_EQ(liste.charger("code.txt", true), 1);
    verifier(liste, {{"P1", 10, 20, 30, c.lu, "borne"}});
    EXPECT_EQ(liste.points[0].sansCode, c.sansCode);
  }
}

// The lines of the drawing points' export give their remark column as the observation, and their
// label column (the code's label) as nothing; a line that only looks like one is read by words.
TEST_F(ListeXYZ, ExportLinesGiveTheirRemarkAndNotTheCodesLabel) {
  // Code 100 is "Station" in the installed library; 42 is in no library; 5 is "Borne" in the
  // list's own.
  tableCodification codesListe(nullptr);
  definitionCode borne;
  borne.code = 5;
  borne.libelle = "Borne";
  codesListe.codes.Add(borne);
  dossier.ecrire("export.txt",
                 "S1\t      1000.0000\t      2000.0000\t       100.0000\t  100\tStation\tclou laiton\r\n"
                 "P1\t      1010.0000\t      2000.0000\t              .\t    1\tPoint topo\tregard EU fonte\r\n"
                 "        P2\t      1020.0000\t      2000.0000\t        50.0000\t    1\tPoint topo\r\n"
                 "P3\t1030.0000\t2000.0000\t50.0000\t42\tCode N\xb0 42\tangle\tmur\r\n"
                 "P4\t1040.0000\t2000.0000\t50.0000\t42\tCode 42\r\n"
                 "P5\t1050.0000\t2000.0000\t50.0000\t5\tBorne\tO.G.E.\r\n"
                 // Not the code's label: a remark of two words, read as always, as typed.
                 "P6\t1060.0000\t2000.0000\t50.0000\t1\tStation\tbis\r\n"
                 // Three decimals: a file from elsewhere, read by words.
                 "P7\t1070.000\t2000.000\t50.000\t100\tStation\r\n");
  listePointsXYZ liste;
  liste.codes = &codesListe;
  ASSERT_EQ(liste.charger("export.txt", true), 1);
  verifier(liste, {{"S1", 1000, 2000, 100, 100, "clou laiton"},
                   {"P1", 1010, 2000, kSansAltitude, 1, "regard EU fonte"},
                   {"P2", 1020, 2000, 50, 1, ""},
                   {"P3", 1030, 2000, 50, 42, "angle\tmur"},
                   {"P4", 1040, 2000, 50, 42, ""},
                   {"P5", 1050, 2000, 50, 5, "O.G.E."},
                   {"P6", 1060, 2000, 50, 1, "Station\tbis"},
                   {"P7", 1070, 2000, 50, 100, "Station"}});
}

// The lines the terrain's point reader also reads (tests/vrel/mnt), each alone in its file: the
// list keeps its own columns, separators and number form.
TEST_F(ListeXYZ, TheLinesOfBothReadersFollowTheListsRule) {
  for (const ligneDeuxLecteurs& l : kLignesDeuxLecteurs) {
    SCOPED_TRACE(l.quoi);
    dossier.ecrire("ligne.txt", l.ligne);
    listePointsXYZ liste;
    const int lu = liste.charger("ligne.txt", true);
    host.takeOutput();
    if (l.nom == nullptr) {
      EXPECT_EQ(lu, 0);
      EXPECT_EQ(liste.points.GetSize(), 0);
    } else {
      EXPECT_EQ(lu, 1);
      verifier(liste, {{l.nom, l.lx, l.ly, l.lz, 1, ""}});
    }
  }
}

TEST_F(ListeXYZ, WritingGivesAlignedColumnsThatReadBack) {
  listePointsXYZ liste;
  pointXYZ p1(1, 2, 3);
  p1.nom = "P1";
  p1.code = 7;
  pointXYZ p2(0.5, -2, kSansAltitude);
  p2.nom = "Borné";
  p2.code = 12;
  p2.observation = "a\tb";
  liste.points.Add(p1);
  liste.points.Add(p2);
  ASSERT_EQ(liste.sauver("liste"), 1);
  // Names padded by characters, not bytes; no altitude written "."; a first empty line; no line
  // break at the end.
  EXPECT_EQ(dossier.lire("liste.xyz"),
            "\r\n        P1\t      1.000000\t      2.000000\t      3.000000\t     7"
            "\r\n     Born\xe9\t      0.500000\t     -2.000000\t             .\t    12\ta\tb");

  listePointsXYZ relue;
  ASSERT_EQ(relue.charger("liste.xyz", true), 1);
  verifier(relue, {{"P1", 1, 2, 3, 7, ""}, {"Borné", 0.5, -2, kSansAltitude, 12, "a\tb"}});
}

TEST_F(ListeXYZ, SavedNamesEndWithOneXyzAndAFailureLeavesTheFormerFile) {
  listePointsXYZ liste;
  pointXYZ p(1, 2, 3);
  p.nom = "A";
  liste.points.Add(p);
  ASSERT_EQ(liste.sauver("LISTE.XYZ"), 1);
  EXPECT_TRUE(dossier.existe("liste.xyz"));
  EXPECT_FALSE(dossier.existe("liste.xyz.xyz"));
  ASSERT_EQ(liste.sauver("pts.txt"), 1);
  EXPECT_TRUE(dossier.existe("pts.txt.xyz"));
  EXPECT_EQ(liste.sauver(" ;. "), 0);
  EXPECT_TRUE(messages().empty());

  // Without a path the list's own is used.
  liste.chemin = "propre";
  ASSERT_EQ(liste.sauver(), 1);
  EXPECT_TRUE(dossier.existe("propre.xyz"));

  ASSERT_EQ(std::system("mkdir bloque.xyz"), 0);
  host.answers({"ok", "ok"});
  EXPECT_EQ(liste.sauver("bloque.xyz"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Erreur ouverture de fichier"});
  EXPECT_EQ(liste.sauver("absent/x.xyz"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Erreur ouverture de fichier"});
}

TEST_F(ListeXYZ, LoadingReplacesMergingAppendsAndAFailureChangesNothing) {
  dossier.ecrire("a.xyz", "A 1 2 3\nB 4 5 6\n");
  dossier.ecrire("b.xyz", "A 7 8\n");
  listePointsXYZ liste("a.xyz");
  ASSERT_EQ(liste.points.GetSize(), 2);
  ASSERT_EQ(liste.charger("b.xyz", false), 1);
  verifier(liste, {{"A", 1, 2, 3, 1, ""}, {"B", 4, 5, 6, 1, ""}, {"A", 7, 8, kSansAltitude, 1, ""}});
  host.answer("ok");
  EXPECT_EQ(liste.charger("absent.xyz", true), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Erreur ouverture de fichier"});
  EXPECT_EQ(liste.points.GetSize(), 3);
  ASSERT_EQ(liste.charger("b.xyz", true), 1);
  EXPECT_EQ(liste.points.GetSize(), 1);
}

TEST_F(ListeXYZ, RecordsAreFoundByIdentifierAcrossTheCounterWrappingRound) {
  listePointsXYZ liste;
  const int32_t avant = identifiants::compteur();
  identifiants::setCompteur(INT_MAX - 1);
  const struct {
    const char* nom;
    double x, z;
    int code;
  } records[] = {{"P10", 1, 3, 5}, {"P2", 1, 4, 100}, {"Q1", 0, 2, 5}};
  for (const auto& r : records) {
    pointXYZ p(r.x, 2, r.z);  // each record built draws the next identifier
    p.nom = r.nom;
    p.code = r.code;
    liste.points.Add(p);
  }
  identifiants::setCompteur(avant);
  const int ids[3] = {liste.points[0].id.getValue(), liste.points[1].id.getValue(), liste.points[2].id.getValue()};
  EXPECT_EQ(ids[2], INT_MIN);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(liste.indexDeIdentifiant(ids[i]), i);
  EXPECT_EQ(liste.indexDeIdentifiant(12345), -1);

  struct Cas {
    int a, b, colonne, signe;
  };
  for (const Cas& c : {Cas{1, 0, 0, -1},  // P2 before P10
                       Cas{0, 2, 0, -1},  // prefix P before Q
                       Cas{2, 0, 1, -1}, Cas{0, 1, 2, 0}, Cas{1, 0, 3, 1}, Cas{1, 0, 4, 1},
                       Cas{2, 0, 5, 1},   // built last
                       Cas{0, 1, 6, 0}}) {
    const int ordre = liste.comparer(ids[c.a], ids[c.b], c.colonne);
    EXPECT_EQ((ordre > 0) - (ordre < 0), c.signe) << c.a << " " << c.b << " colonne " << c.colonne;
  }
  EXPECT_EQ(liste.comparer(ids[0], 12345, 1), 0);
}

TEST_F(ListeXYZ, RenumberingNamesTheRecordsInListOrder) {
  dossier.ecrire("a.xyz", "x 1 2\ny 1 2\nz 1 2\n");
  listePointsXYZ liste("a.xyz");
  CString prefixe = "P";
  CString suffixe = "b";
  int premier = 10;
  liste.renumeroter(prefixe, premier, suffixe);
  verifier(liste, {{"P10b", 1, 2, kSansAltitude, 1, ""}, {"P11b", 1, 2, kSansAltitude, 1, ""},
                   {"P12b", 1, 2, kSansAltitude, 1, ""}});
}

TEST_F(ListeXYZ, PlacingReplacesThePointOfTheSameName) {
  remplir(table(), {{"A", 0, 0, 1, 1}, {"12", 1, 1, 1, 1}, {"B", 0, 0, 1, 1}});
  ASSERT_EQ(table().points[1].creer(true, nullptr), 1);
  const AcDbObjectId ancien = table().points[1].block;

  // The list's own library gives the layers made; the blocks take the module's library.
  tableCodification codesListe(nullptr);
  codesListe.codes[0].nomsCalques[kCalqueAltitudes] = "CALQUE LISTE";
  dossier.ecrire("a.xyz", "12 10 20 30 100\nN 5 6 . 42\n");
  listePointsXYZ liste("a.xyz");
  liste.codes = &codesListe;
  host.takeOutput();
  liste.placerDansDessin(nullptr);
  // Said with how far it moved (from (1, 1): 9 and 19 in X and Y), and in its place in the table.
  EXPECT_NE(host.takeOutput().find("\n2 points placés dans la table « LEVE ».\n1 point(s) existant(s) remplacé(s) : 12 "
                                   "(21.024 m en plan, altitude +29.000 m)."),
            std::string::npos);
  ASSERT_EQ(table().nbPoint(), 4);
  int i = -1;
  ASSERT_TRUE(table().existPoint("12", i));
  EXPECT_EQ(i, 1);
  EXPECT_EQ(std::string(table().points[2].name), "B");
  EXPECT_EQ(table().points[i].getAs3dPnt(), AcGePoint3d(10, 20, 30));
  EXPECT_EQ(table().points[i].getCode(), 100);
  EXPECT_TRUE(ancien.isErased());
  ASSERT_TRUE(table().existPoint("n", i));
  const double z = table().points[i].Z;
  EXPECT_EQ(z, kSansAltitude);
  EXPECT_FALSE(AcDbObjectId(table().points[i].block).isNull());
  AcDbLayerTable* calques = nullptr;
  ASSERT_EQ(host.database()->getLayerTable(calques, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(calques->has("CALQUE LISTE"));
  calques->close();
  EXPECT_GE(bibliothequeCodes->indexDuCode(42), 0);

  // A point whose block cannot be built is named with why, and the table keeps its point.
  definitionCode sansFichier;
  sansFichier.code = 7;
  sansFichier.cheminBloc = "biblio\\absent.dwg";
  bibliothequeCodes->codes.Add(sansFichier);
  dossier.ecrire("b.xyz", "12 0 0 0 7\n");
  listePointsXYZ autre("b.xyz");
  host.takeOutput();
  zr::Console::instance().clearRefusals();
  autre.placerDansDessin(nullptr);
  // Why, and that not one was placed: the command gives up.
  const std::string dit = host.takeOutput();
  EXPECT_NE(dit.find("1 point(s) non placé(s) : 12 (fichier du bloc du code 7 illisible ou introuvable : "),
            std::string::npos)
      << dit;
  EXPECT_NE(dit.find(" ; aucun n'est placé."), std::string::npos) << dit;
  EXPECT_FALSE(zr::Console::instance().abandonment().empty());
  ASSERT_TRUE(table().existPoint("12", i));
  EXPECT_EQ(table().points[i].getCode(), 100);
}

// The blocks placed show each record's observation, and the count of points placed names the
// table.
// The observation is the rest of the line after the blank that follows the code, as typed: its
// blanks before and after, its tabs and its final full stop go to the block; blanks alone are none.
TEST_F(ListeXYZ, PlacedBlocksCarryTheirObservationAsTyped) {
  dossier.ecrire("a.xyz",
                 "P1 1000 2000 50 1 borne\nP2 1010 2000 50 1 angle mur\nP3 1020 2000 50\n"
                 "P4 1030 2000 50 1   angle bati \nP5 1040 2000 50 1 fin.\nP6 1050 2000 50 1\tregard\t EU\t\n"
                 "P7 1060 2000 50 1    \n");
  listePointsXYZ liste("a.xyz");
  host.takeOutput();
  liste.placerDansDessin(nullptr);
  EXPECT_NE(host.takeOutput().find("\n7 points placés dans la table « LEVE »."), std::string::npos);
  const struct {
    const char* nom;
    const char* obs;
  } attendus[] = {{"P1", "borne"}, {"P2", "angle mur"}, {"P3", ""},       {"P4", "  angle bati "},
                  {"P5", "fin."},  {"P6", "regard\t EU\t"}, {"P7", ""}};
  for (const auto& a : attendus) {
    int i = -1;
    ASSERT_TRUE(table().existPoint(a.nom, i)) << a.nom;
    AcDbBlockReference* bloc = nullptr;
    ASSERT_EQ(acdbOpenObject(bloc, AcDbObjectId(table().points[i].block), AcDb::kForRead), Acad::eOk) << a.nom;
    CString obs;
    EXPECT_TRUE(getAttributeValue(bloc, "OBS", obs)) << a.nom;
    bloc->close();
    EXPECT_EQ(std::string(obs), a.obs) << a.nom;
  }
}

// Names that differ only in case are one name for the table: the later line replaces the earlier,
// and placing names both with how far apart they are.
TEST_F(ListeXYZ, NamesDifferingOnlyInCaseAreSaidWithTheirDistance) {
  dossier.ecrire("a.xyz", "ab 1000 2000 50 1\nP2 1005 2000 50 1\nAB 1010 2000 51 1\n");
  listePointsXYZ liste("a.xyz");
  host.takeOutput();
  liste.placerDansDessin(nullptr);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\n2 points placés dans la table « LEVE » (1 ligne reprenant le nom d'une ligne précédente l'a "
                        "remplacée : ab → AB à 10.0000 m)."),
            std::string::npos)
      << sortie;
  int i = -1;
  ASSERT_TRUE(table().existPoint("ab", i));
  EXPECT_EQ(std::string(table().points[i].getNomPoint()), "AB");
}

// Every name is checked before any point is placed: names that differ only after their ninth
// character would become one point, and the whole list is refused, naming them (a script stops
// there), the table and the drawing as they were. Names equal as the table compares them (case,
// spaces) are one point, not a clash.
TEST_F(ListeXYZ, NamesMergedByTheirCutRefuseTheWholeList) {
  remplir(table(), {{"AVANT", 0, 0, 1, 1}});
  dossier.ecrire("a.xyz",
                 "P1 2 0 5\nREGARD_EU12 1 0 5\nREGARD_EU13 3 0 5\nregard_eu14 4 0 5\n"
                 "LONGUEUR_A1 5 0 5\nLONGUEUR_A1 6 0 6\nlongueur_a1 7 0 7\n");
  listePointsXYZ liste("a.xyz");
  host.takeOutput();
  zr::Console::instance().clearRefusals();
  const size_t entites = entitesModele().size();
  liste.placerDansDessin(nullptr);
  const std::string sortie = host.takeOutput();
  // Not one placed: the command gives up.
  EXPECT_NE(zr::Console::instance().abandonment().find("Aucun point placé"), std::string::npos)
      << zr::Console::instance().abandonment();
  EXPECT_NE(sortie.find("Aucun point placé : 3 noms ne diffèrent qu'après le 9e caractère"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find(": REGARD_EU12, REGARD_EU13, regard_eu14 (tous « REGARD_EU »)."), std::string::npos) << sortie;
  EXPECT_EQ(sortie.find("placés dans la table"), std::string::npos) << sortie;
  ASSERT_EQ(table().nbPoint(), 1);
  int i = -1;
  EXPECT_FALSE(table().existPoint("P1", i));
  EXPECT_EQ(entitesModele().size(), entites);

  // Without the clash, the lines of one name replace one another, as they always did.
  dossier.ecrire("b.xyz", "P1 2 0 5 1\nLONGUEUR_A1 5 0 5 1\nLONGUEUR_A1 6 0 6 1\nlongueur_a1 7 0 7 1\n");
  listePointsXYZ autre("b.xyz");
  host.takeOutput();
  autre.placerDansDessin(nullptr);
  EXPECT_NE(host.takeOutput().find("\n2 points placés dans la table « LEVE » (2 lignes reprenant le nom d'une ligne "
                                   "précédente l'ont remplacée : LONGUEUR_ → LONGUEUR_ à 1.0000 m, LONGUEUR_ → longueur_ "
                                   "à 1.0000 m)."),
            std::string::npos);
  ASSERT_TRUE(table().existPoint("LONGUEUR_", i));
  EXPECT_EQ(table().points[i].getAs3dPnt(), AcGePoint3d(7, 0, 7));
}

// What the table changes of a line is said when the points are placed, naming them: a name cut to
// nine characters, a point read without a code (or with one outside 1..9999) placed with code 1.
TEST_F(ListeXYZ, CutNamesAndMissingCodesAreSaidWhenPlaced) {
  dossier.ecrire("a.xyz",
                 "CHFT3_LONGNOM 1 0 5 100 clou\nP1 2 0 5\nP2 3 0 5 0\nP3 4 0 5 7\nP4 5 0\nREGARD_EU_AMONT 6 0 5 1\n");
  listePointsXYZ liste("a.xyz");
  host.takeOutput();
  liste.placerDansDessin(nullptr);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\n6 points placés dans la table « LEVE »."), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\n2 nom(s) coupé(s) à 9 caractères, que la table garde : CHFT3_LONGNOM → CHFT3_LON, "
                        "REGARD_EU_AMONT → REGARD_EU."),
            std::string::npos)
      << sortie;
  EXPECT_NE(sortie.find("\n3 point(s) sans code valide dans le fichier, placé(s) avec le code 1 : P1, P2, P4."),
            std::string::npos)
      << sortie;
  int i = -1;
  ASSERT_TRUE(table().existPoint("P3", i));
  EXPECT_EQ(table().points[i].getCode(), 7);
}

// Dialog 114 noting its rows after every menu command and column click.
class Vue114 : public CDlgPointsXYZ {
 public:
  BOOL OnCommand(WPARAM wp, LPARAM lp) override {
    const BOOL fait = CDlgPointsXYZ::OnCommand(wp, lp);
    if ((wp & 0xFFFF) >= 32771) vues.push_back(lignesListe(*this, 1018));
    return fait;
  }
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* resultat) override {
    const BOOL fait = CDlgPointsXYZ::OnNotify(wp, lp, resultat);
    if (reinterpret_cast<NMHDR*>(lp)->code == LVN_COLUMNCLICK) vues.push_back(lignesListe(*this, 1018));
    return fait;
  }
  std::vector<std::vector<std::string>> vues;
};

TEST_F(ListeXYZ, TheDialogLoadsMergesSortsRenumbersSavesAndPlaces) {
  dossier.ecrire("a.xyz", "A 1 2 3 100\nB 4 5 . 42\nC 7 8 9 5\n");
  dossier.ecrire("b.xyz", "A 10 11 12 1 borne\n");
  listePointsXYZ liste;
  tableCodification codes(nullptr);
  liste.codes = &codes;
  CModuleResourceGuard guard;
  Vue114 dlg;
  dlg.liste = &liste;
  dlg.codes = &codes;
  host.answers({"menu 32771", "file a.xyz", "menu 32773", "file b.xyz", "column 1018 4", "menu 32776", "set 1175 P",
                "ok", "menu 32772", "file sortie.txt", "menu 32775", "menu 32774"});
  EXPECT_EQ(dlg.DoModal(), 0);
  ASSERT_EQ(dlg.vues.size(), 7u);

  // A point without altitude shows none.
  EXPECT_EQ(dlg.vues[0], (std::vector<std::string>{"A|1.000|2.000|3.000|Station|",
                                                   "B|4.000|5.000||Code 42|",
                                                   "C|7.000|8.000|9.000|Code 5|"}));
  EXPECT_GE(codes.indexDuCode(42), 0);  // the label's lookup added the code
  EXPECT_EQ(dlg.vues[1].size(), 4u);
  EXPECT_EQ(dlg.vues[1][3], "A|10.000|11.000|12.000|Point topo|borne");
  // By code number (1, 5, 42, 100), not by the label shown.
  ASSERT_EQ(dlg.vues[2].size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.vues[2][i][0], "ACBA"[i]) << dlg.vues[2][i];
  EXPECT_EQ(dlg.vues[2][0].substr(0, 6), "A|10.0");
  // Renumbered in list order whatever the order of the rows.
  ASSERT_EQ(dlg.vues[3].size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::string(liste.points[i].nom), "P" + std::to_string(i + 1));
    EXPECT_EQ(dlg.vues[3][i].substr(0, 3), "P" + std::to_string(i + 1) + "|");
  }
  EXPECT_TRUE(dossier.existe("sortie.txt.xyz"));
  EXPECT_EQ(table().nbPoint(), 4);
  EXPECT_EQ(dlg.vues[5], dlg.vues[3]);  // placing leaves the rows
}

}  // namespace
