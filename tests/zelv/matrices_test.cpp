// The matrices of a profile sheet through LISP: definitions and selections, the text file written
// and read back (its reading rules as a table), the drawing of the matrices with their records and
// anonymous blocks, the writing into their lines, the ground points of a profile.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <utility>

#include "db/dbdict.h"
#include "db/dbgroup.h"
#include "dossier_temporaire.h"
#include "ed/edinternal.h"
#include "remplacement_table.h"
#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

class Matrices : public Zelv {
 protected:
  void SetUp() override {
    Zelv::SetUp();
    dossier = std::filesystem::path(ZR_BINARY_DIR) / "zelv_matrices" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    lisp("(pl_ResetMatrices)");
  }
  std::string fichier(const std::string& nom) { return (dossier / nom).string(); }
  void ecrire(const std::string& nom, const std::string& texte) { std::ofstream(fichier(nom), std::ios::binary) << texte; }
  std::string lire(const std::string& nom) {
    std::ifstream f(fichier(nom), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The list as pl_SaveMat writes it to a new file, line ends as LF; "" when it writes nothing.
  std::string sauve() {
    std::filesystem::remove(fichier("sauve.mat"));
    lisp("(pl_SaveMat \"" + fichier("sauve.mat") + "\")");
    std::string t = lire("sauve.mat");
    for (size_t i; (i = t.find("\r\n")) != std::string::npos;) t.erase(i, 1);
    return t;
  }
  std::filesystem::path dossier;
};

TEST_F(Matrices, DefinitionsAndSelections) {
  struct cas {
    std::string appel, attendu;
  } cas_[] = {
      {"(pl_CreeMatrice)", "nil"},
      {"(pl_CreeMatrice 12)", "nil"},
      {"(pl_CreeMatrice \"Voirie\")", "T"},
      {"(pl_CreeMatrice \"VOIRIE\")", "T"},
      {"(pl_DefinirLigneMatrice \"voirie\" \"TN\" \"Terrain naturel\" 1.5)", "T"},
      {"(pl_DefinirLigneMatrice \"voirie\" \"TN\" \"Encore\" 2)", "T"},
      {"(pl_DefinirLigneMatrice \"voirie\" \"PK\" \"Abscisses\")", "nil"},
      {"(pl_ParamLigneProfil \"voirie\" \"tn\" \"DECIPENTE\" 3)", "T"},
      {"(pl_ParamLigneProfil \"voirie\" \"tn\" \"DECIDIST\" 2.0)", "nil"},
      {"(pl_ParamLigneProfil \"voirie\" \"tn\" \"DECI\" 3)", "nil"},
      {"(pl_ParamLigneProfil \"voirie\" \"absente\" \"DECIDIST\" 3)", "nil"},
      {"(pl_SelectMatrice \"absente\")", "nil"},
      {"(pl_SelectLigne \"TN\")", "nil"},
      {"(pl_SelectLigne \"voirie\" \"TN\")", "T"},
      {"(pl_SelectLigne \"TN\")", "T"},
      {"(pl_distToPk 1234.567)", "\"PK 1+234.57\""},
      {"(pl_distToPk \"x\")", "\"\""},
      {"(pl_habSelPlan 1 2)", "nil"},
  };
  for (const cas& c : cas_) EXPECT_EQ(lisp(c.appel), c.attendu) << c.appel;
  // Two lines of one name: both kept, the first one selected; the matrix created once.
  EXPECT_EQ(sauve(),
            "\nMATRICE {\n\tMATRICE: Voirie\nLIGNE {\n\tNOMLIGNE TN\n\tDECIDIST 2\n\tDECIALTI 2\n\tDECIPENTES 3\n\tLIBELLE "
            "Terrain naturel\n\tHAUTEUR 1.500000\n\tECHTXT 0.000000\n}\nLIGNE {\n\tNOMLIGNE TN\n\tDECIDIST 2\n\tDECIALTI "
            "2\n\tDECIPENTES 2\n\tLIBELLE Encore\n\tHAUTEUR 2.000000\n\tECHTXT 0.000000\n}\n}");
  EXPECT_EQ(lisp("(pl_ResetMatrices)"), "T");
  EXPECT_EQ(lisp("(pl_LargeurMatrices 2.5)"), "5.0");
  EXPECT_EQ(lisp("(pl_LargeurMatrices -1)"), "0.0");
  EXPECT_EQ(sauve(), "");
}

// What a file gives once read, as pl_SaveMat writes it back.
TEST_F(Matrices, FileReadingRules) {
  const std::string entete = "MATRICE {\n MATRICE: M\nLIGNE {\n";
  const auto ligne = [](const std::string& nom, const std::string& dist, const std::string& libelle, const std::string& h) {
    return "\nMATRICE {\n\tMATRICE: M\nLIGNE {\n\tNOMLIGNE " + nom + "\n\tDECIDIST " + dist + "\n\tDECIALTI 2\n\tDECIPENTES 2\n\tLIBELLE " +
           libelle + "\n\tHAUTEUR " + h + "\n\tECHTXT 0.000000\n}\n}";
  };
  struct cas {
    const char* nom;
    std::string fichier, attendu;
  } cas_[] = {
      {"comma decimal stops the number", entete + "  hauteur 2,5 ;\n}\n}\n", ligne("", "2", "", "2.000000")},
      {"a full stop before the value is trimmed", entete + "HAUTEUR .5\n}\n}\n", ligne("", "2", "", "5.000000")},
      {"a label ending with a full stop", entete + "LIBELLE Terrain naturel.\n}\n}\n", ligne("", "2", "Terrain naturel", "1.500000")},
      {"comments skipped, a semicolon trimmed", entete + "*DECIDIST 4\n/DECIDIST 5\n}\n}\n" + entete + ";DECIDIST 4\n}\n}\n",
       ligne("", "2", "", "1.500000") + ligne("", "4", "", "1.500000").substr(0)},
      {"DECIDISTANCE", entete + "DECIDISTANCE 3\n}\n}\n", ligne("", "0", "", "1.500000")},
      {"a line block inside a line block", entete + "}\n}\n" + entete + "LIGNE {\n}\n}\n", ligne("", "2", "", "1.500000")},
      {"a line keyword in a matrix block", "MATRICE {\nMATRICE: M\nNOMLIGNE X\n}\n", ""},
      {"the last block without its final brace", entete + "}\n}\n" + entete + "}\n", ligne("", "2", "", "1.500000")},
      {"no matrix in the file", "rien\nde\nplus\n", ""},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    lisp("(pl_CreeMatrice \"avant\")");
    ecrire("lu.mat", c.fichier);
    lisp("(pl_LoadMat \"" + fichier("lu.mat") + "\")");
    EXPECT_EQ(sauve(), c.attendu);
  }
  // A file that cannot be read leaves the list as it was; each reading says what it gave and
  // answers T only when matrices were read.
  lisp("(pl_ResetMatrices)");
  lisp("(pl_CreeMatrice \"garde\")");
  host.takeOutput();
  EXPECT_EQ(lisp("(pl_LoadMat \"" + fichier("absent.mat") + "\")"), "nil");
  EXPECT_NE(host.takeOutput().find("absent.mat non lu (impossible d'ouvrir le fichier"), std::string::npos);
  EXPECT_EQ(sauve(), "\nMATRICE {\n\tMATRICE: garde\n}");
  ecrire("rien.mat", "rien\nde\nplus\n");
  EXPECT_EQ(lisp("(pl_LoadMat \"" + fichier("rien.mat") + "\")"), "nil");
  EXPECT_NE(host.takeOutput().find("rien.mat : aucune matrice complète"), std::string::npos);
  ecrire("mot.mat", entete + "HAUTEUR abc\n}\n}\n");
  EXPECT_EQ(lisp("(pl_LoadMat \"" + fichier("mot.mat") + "\")"), "T");
  const std::string dit = host.takeOutput();
  EXPECT_NE(dit.find("« HAUTEUR abc » ne donne aucun nombre, 0 est lu."), std::string::npos) << dit;
  EXPECT_NE(dit.find("mot.mat : 1 matrice(s) lue(s)."), std::string::npos) << dit;
}

// A height is written with every digit it has, so that it reads back as itself: "%f" texts of
// Python's formatting of the same doubles.
TEST_F(Matrices, HeightsOfAnySizeReadBackTheSame) {
  struct cas {
    const char* lu;
    std::string ecrit;
  } cas_[] = {
      {"1e70", "10000000000000000725314363815292351261583744096465219555182101554790400.000000"},
      {"-2.5e100", "-24999999999999999426237831631133415711171067998103750153249899368299836304519747782581532362037788672"
                   ".000000"},
      {"1.7976931348623157e308", ""},  // the largest double: 316 characters
      {"1e400", "0.000000"},           // no double: read as 0, as any word
      {"1.25", "1.250000"},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.lu);
    lisp("(pl_ResetMatrices)");
    ecrire("lu.mat", std::string("MATRICE {\nMATRICE: M\nLIGNE {\nHAUTEUR ") + c.lu + "\n}\n}\n");
    lisp("(pl_LoadMat \"" + fichier("lu.mat") + "\")");
    const std::string premier = sauve();
    const size_t h = premier.find("\tHAUTEUR ");
    ASSERT_NE(h, std::string::npos) << premier;
    const std::string ecrit = premier.substr(h + 9, premier.find('\n', h) - h - 9);
    if (!c.ecrit.empty()) EXPECT_EQ(ecrit, c.ecrit);
    else EXPECT_EQ(ecrit.size(), 316u) << ecrit;
    lisp("(pl_ResetMatrices)");
    lisp("(pl_LoadMat \"" + fichier("sauve.mat") + "\")");
    EXPECT_EQ(sauve(), premier);
  }
}

TEST_F(Matrices, FileRoundTripAndAFailedSave) {
  lisp("(pl_DefinirLigneMatrice \"VOIRIE\" \"TN\" \"Terrain naturel\" 1.25)");
  lisp("(pl_ParamLigneProfil \"VOIRIE\" \"TN\" \"decialtitude\" 3)");
  lisp("(pl_DefinirLigneMatrice \"VOIRIE\" \"PK\" \"Abscisses cumulées\" 2)");
  lisp("(pl_DefinirLigneMatrice \"AEP\" \"Fil d'eau\" \"Fil d'eau\" 1)");
  const std::string premier = sauve();
  EXPECT_NE(premier.find("\tHAUTEUR 1.250000"), std::string::npos);
  lisp("(pl_ResetMatrices)");
  lisp("(pl_LoadMat \"" + fichier("sauve.mat") + "\")");
  EXPECT_EQ(sauve(), premier);
  EXPECT_EQ(lisp("(pl_SelectLigne \"AEP\" \"fil d'eau\")"), "T");
  // A save that cannot be written says so and leaves the former file.
  host.takeOutput();
  lisp("(pl_SaveMat \"" + fichier("absent/dossier/x.mat") + "\")");
  EXPECT_NE(host.takeOutput().find("Impossible d'écrire le fichier"), std::string::npos);
  // The file meets the table of every writer (read-only, 0640, link, stale temporary file,
  // SIGTERM part way).
  std::string dit;
  zr::test::verifierRemplacement(dossier, {"pl_SaveMat", "matrices.mat",
                                           [&](const std::string& chemin) {
                                             lisp("(pl_SaveMat \"" + chemin + "\")");
                                             dit += host.takeOutput();
                                             return dit.find("Impossible d'écrire") == std::string::npos;
                                           },
                                           [&] { return std::exchange(dit, "") + host.takeOutput(); },
                                           /*suitLeChemin=*/true, /*demande=*/true});
}

// Heights 1.5, 1 and 2 with s = 2 and a gap of 10 at (100, 50): lines at y 50, 47, 45 and 41 from
// x 100 to 120; the second matrix (heights 3.0 in all) 4.5 x 2 + 4 = 13 lower; frames and labels
// in an anonymous block each; the records name the blocks.
TEST_F(Matrices, DrawnUnderAProfileWithTheirRecords) {
  ecrire("deux.mat", "MATRICE {\nMATRICE: M1\nLIGNE {\nNOMLIGNE A\nLIBELLE Altitudes\nHAUTEUR 1.5\n}\nLIGNE {\nNOMLIGNE B\n"
                     "HAUTEUR 1\n}\nLIGNE {\nNOMLIGNE C\nHAUTEUR 2\n}\n}\nMATRICE {\nMATRICE: M2\nLIGNE {\nNOMLIGNE D\n"
                     "HAUTEUR 3\n}\n}\n");
  lisp("(pl_LoadMat \"" + fichier("deux.mat") + "\")");
  const AcDbObjectId profil = ligne(100, 60, 300, 60);
  EXPECT_EQ(lisp("(pl_DessinerMatrices " + e(profil) + " '(100 50) 2 10)"), "T");
  std::vector<std::array<double, 4>> traits;
  for (AcDbObjectId id : entites("LINE")) {
    if (id == profil) continue;
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    traits.push_back({l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y});
    EXPECT_EQ(l->colorIndex(), 0);
    l->close();
  }
  const std::vector<std::array<double, 4>> attendus = {{100, 50, 120, 50}, {100, 47, 120, 47}, {100, 45, 120, 45},
                                                       {100, 41, 120, 41}, {100, 37, 120, 37}, {100, 31, 120, 31}};
  EXPECT_EQ(traits, attendus);
  const auto blocs = entites("INSERT");
  ASSERT_EQ(blocs.size(), 2u);
  std::vector<std::string> noms;
  for (AcDbObjectId id : blocs) {
    AcDbBlockReference* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, id, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* b = nullptr;
    ASSERT_EQ(acdbOpenObject(b, r->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    noms.push_back(b->name());
    EXPECT_TRUE(b->isAnonymous());
    b->close();
    r->close();
  }
  EXPECT_EQ(noms, (std::vector<std::string>{"*U1", "*U2"}));
  // Drawn a second time: new blocks, numbered on.
  lisp("(pl_DessinerMatrices " + e(profil) + " '(100 0) 2 10)");
  EXPECT_EQ(entites("INSERT").size(), 4u);
  // The list rebuilt from the profile's record: names, scale and lines without labels.
  lisp("(pl_ResetMatrices)");
  EXPECT_EQ(lisp("(pl_ChoixProfil " + e(profil) + ")"), "nil");
  EXPECT_EQ(sauve(), "\nMATRICE {\n\tMATRICE: M1\nLIGNE {\n\tNOMLIGNE A\n\tDECIDIST 2\n\tDECIALTI 2\n\tDECIPENTES 2\n\tLIBELLE "
                     "\n\tHAUTEUR 1.500000\n\tECHTXT 0.000000\n}\nLIGNE {\n\tNOMLIGNE B\n\tDECIDIST 2\n\tDECIALTI 2\n\tDECIPENTES "
                     "2\n\tLIBELLE \n\tHAUTEUR 1.000000\n\tECHTXT 0.000000\n}\nLIGNE {\n\tNOMLIGNE C\n\tDECIDIST 2\n\tDECIALTI "
                     "2\n\tDECIPENTES 2\n\tLIBELLE \n\tHAUTEUR 2.000000\n\tECHTXT 0.000000\n}\n}\nMATRICE {\n\tMATRICE: "
                     "M2\nLIGNE {\n\tNOMLIGNE D\n\tDECIDIST 2\n\tDECIALTI 2\n\tDECIPENTES 2\n\tLIBELLE \n\tHAUTEUR "
                     "3.000000\n\tECHTXT 0.000000\n}\n}");
  // The lines of the second drawing start at 90: the former scale (2) gave the offset -20. They
  // are set to the profile's length from their left end.
  EXPECT_EQ(lisp("(pl_updLargeurLignes -250)"), "T");
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, entites("LINE")[7], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->startPoint(), AcGePoint3d(90, 0, 0));
  EXPECT_EQ(l->endPoint(), AcGePoint3d(340, 0, 0));
  l->close();
  EXPECT_EQ(lisp("(pl_ChoixProfil " + e(ligne(0, 0, 1, 1)) + ")"), "nil");
  EXPECT_EQ(sauve(), "");
}

class EcritureMatrices : public Matrices {
 protected:
  // One matrix drawn at (0, 0) with s = 1 and no gap: line A of height 3, line B of height 1.5
  // (its top 3 below the origin).
  void SetUp() override {
    Matrices::SetUp();
    lisp("(pl_DefinirLigneMatrice \"COTES\" \"A\" \"Textes\" 3)");
    lisp("(pl_DefinirLigneMatrice \"COTES\" \"B\" \"Cumuls\" 1.5)");
    lisp("(pl_DessinerMatrices " + e(ligne(0, 10, 100, 10)) + " '(0 0) 1 0)");
  }
  // The texts made since the set-up: (text, alignment point, height, rotation).
  struct texte {
    std::string s;
    AcGePoint3d p;
    double h, r;
  };
  std::vector<texte> nouveauxTextes() {
    std::vector<texte> v;
    for (AcDbObjectId id : entites("TEXT")) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      v.push_back({t->textStringConst(), t->alignmentPoint(), t->height(), t->rotation()});
      t->close();
    }
    return v;
  }
  std::vector<double> traitsVerticaux() {
    std::vector<double> x;
    for (AcDbObjectId id : entites("LINE")) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      if (l->startPoint().x == l->endPoint().x) x.push_back(l->startPoint().x);
      l->close();
    }
    return x;
  }
};

TEST_F(EcritureMatrices, ChainagesAndPartialDistances) {
  // Nothing is written without a current line.
  EXPECT_EQ(lisp("(pl_CotDcumH 1 1000.0 250)"), "nil");
  ASSERT_EQ(lisp("(pl_SelectLigne \"COTES\" \"B\")"), "T");
  EXPECT_EQ(lisp("(pl_CotDcumH 1 1000.0 250)"), "T");
  auto t = nouveauxTextes();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].s, "PK 1+250.00");
  EXPECT_TRUE(t[0].p.isEqualTo(AcGePoint3d(250.7, -3.1, 0), AcGeTol(1e-9, 1e-9))) << t[0].p.x << " " << t[0].p.y;
  EXPECT_DOUBLE_EQ(t[0].r, std::numbers::pi / 2);

  EXPECT_EQ(lisp("(pl_CotDParH '(30 10 20 20 10))"), "T");
  EXPECT_EQ(traitsVerticaux(), (std::vector<double>{10, 20, 30}));
  t = nouveauxTextes();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].s, "10.00");
  EXPECT_TRUE(t[1].p.isEqualTo(AcGePoint3d(15, -3.75, 0)));
  EXPECT_TRUE(t[2].p.isEqualTo(AcGePoint3d(25, -3.75, 0)));
  EXPECT_EQ(lisp("(pl_CotDParH '(5 0 5))"), "T");
  EXPECT_EQ(traitsVerticaux().size(), 5u);
  EXPECT_EQ(nouveauxTextes().back().s, "5.00");
  EXPECT_EQ(lisp("(pl_CotDParH 40)"), "nil");
  EXPECT_EQ(lisp("(pl_NbreVertical '(1.9 40 1234.5))"), "T");
  EXPECT_EQ(nouveauxTextes().back().s, "PK 1+234.50");
  EXPECT_EQ(lisp("(pl_NbreVertical 1.0 40 1234.5)"), "nil");  // a mode given as a real
  // Lists of two and three abscissas (which reach the function as points) and of four.
  for (const char* liste : {"'(10 20)", "'(10 20 30)", "'(10 20 30 40)"}) {
    const size_t avant = nouveauxTextes().size();
    EXPECT_EQ(lisp(std::string("(pl_CotDcumH 0 0 ") + liste + ")"), "T") << liste;
    const auto apres = nouveauxTextes();
    ASSERT_EQ(apres.size() - avant, std::string(liste).size() / 3) << liste;
    EXPECT_EQ(apres[avant + 1].s, "20.00") << liste;
  }
}

// Three parts A, B and C in a line of height 3 with s = 1: height 3 / 3.4, centred at T - 0.5,
// T - 1.5 and T - 2.5; x1 = 20 and x2 = 10 write between 10 and 20; x1 = x2 draws nothing.
// The entities of every group of the drawing.
size_t entitesGroupees(AcDbDatabase* db) {
  AcDbDictionary* groupes = nullptr;
  if (db->getGroupDictionary(groupes, AcDb::kForRead) != Acad::eOk) return 0;
  size_t n = 0;
  std::unique_ptr<AcDbDictionaryIterator> it(groupes->newIterator());
  for (; !it->done(); it->next()) {
    AcDbObjectPointer<AcDbGroup> groupe(it->objectId(), AcDb::kForRead);
    if (groupe.openStatus() == Acad::eOk) n += groupe->numEntities();
  }
  groupes->close();
  return n;
}

// A thousand stations: every tick and text joins the matrix's group; the interrupt key stops a
// long run, nil given back, what is drawn kept.
TEST_F(EcritureMatrices, PartialDistancesJoinTheGroupAndStopOnTheInterruptKey) {
  ASSERT_EQ(lisp("(pl_SelectLigne \"COTES\" \"B\")"), "T");
  std::string liste = "'(";
  for (int i = 0; i < 1000; ++i) liste += std::to_string(2 * i) + " ";
  liste += ")";
  const size_t traits = traitsVerticaux().size(), textes = nouveauxTextes().size(), groupees = entitesGroupees(host.database());
  EXPECT_EQ(lisp("(pl_CotDParH " + liste + ")"), "T");
  EXPECT_EQ(traitsVerticaux().size() - traits, 1000u);
  EXPECT_EQ(nouveauxTextes().size() - textes, 999u);
  EXPECT_EQ(entitesGroupees(host.database()) - groupees, 1999u);
  host.takeOutput();
  zr::ed::requestBreak();
  EXPECT_EQ(lisp("(pl_CotDParH " + liste + ")"), "nil");
  EXPECT_NE(host.takeOutput().find("*Interrompu* : cotation arrêtée"), std::string::npos);
  EXPECT_LT(traitsVerticaux().size() - traits, 2000u);
}

TEST_F(EcritureMatrices, TextsBetweenTwoAbscissas) {
  ASSERT_EQ(lisp("(pl_SelectLigne \"A\")"), "T");
  EXPECT_EQ(lisp("(pl_TexteMultipleCentre 20 10 \"A|B|C\")"), "T");
  const auto t = nouveauxTextes();
  ASSERT_EQ(t.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(t[k].s, std::string(1, static_cast<char>('A' + k)));
    EXPECT_TRUE(t[k].p.isEqualTo(AcGePoint3d(15, -0.5 - k, 0)));
    EXPECT_NEAR(t[k].h, 3.0 / 3.4, 1e-12);
  }
  EXPECT_EQ(traitsVerticaux(), (std::vector<double>{10, 20}));
  EXPECT_EQ(lisp("(pl_TexteMultipleCentre 12 12 \"X\")"), "T");
  EXPECT_EQ(nouveauxTextes().size(), 3u);
  EXPECT_EQ(lisp("(pl_TexteMultipleCentre 30 50 \"A||B\" 1)"), "T");
  EXPECT_EQ(nouveauxTextes().size(), 5u);
  EXPECT_EQ(lisp("(pl_ptPkEtObs 60 1260.0 \"Regard\")"), "T");
  EXPECT_EQ(nouveauxTextes().back().s, "Regard");
}

TEST_F(EcritureMatrices, GroundPointsOfAProfile) {
  const AcDbObjectId sansPaires = blocProfil(acutBuildList(1000, "ECHV", 1040, 10.0, 0));
  EXPECT_EQ(lisp("(pl_InfosTn " + e(sansPaires) + ")"), "(0.0 0.0 0.0)");
  const AcDbObjectId deux = blocProfil(acutBuildList(1000, "ECHV", 1040, 10.0, 0), acutBuildList(1040, 0.0, 1040, 100.0, 1040, 25.0, 1040, 101.5, 0));
  EXPECT_EQ(lisp("(pl_InfosTn " + e(deux) + ")"), "(2.0 25.0 0.0)");
  EXPECT_EQ(lisp("(pl_PointTn " + e(deux) + " 1)"), "(25.0 101.5 0.0)");
  EXPECT_EQ(lisp("(pl_PointTn " + e(deux) + " 2)"), "nil");
  EXPECT_EQ(lisp("(pl_PointTn " + e(deux) + " -1)"), "nil");
  EXPECT_EQ(lisp("(pl_InfosTn " + e(ligne(0, 0, 1, 1)) + ")"), "nil");
}

// The symbol block of a chainage: under a shallow block the texts' room runs from a quarter of
// the line's height up to the block (their middle at -1.725 for a block 1 deep in line A: s = 1,
// height 3, from y = -3 to 0); a block deeper than three quarters of the line leaves no room under
// it and the texts stand beside it on the line's middle (-1.5), the remark inside the line.
TEST_F(EcritureMatrices, SymbolBlockTextsStayInTheirLine) {
  struct Cas {
    const char* nom;
    double profondeur, milieu;
  } cas_[] = {{"peu_profond", 1.0, -1.725}, {"profond", 2.8, -1.5}};
  const zr::test::DossierTemporaire dossierRacine("zrroot");
  const std::filesystem::path racine(dossierRacine.chemin());
  std::filesystem::create_directories(racine / "lib");
  setenv("ZUREREV_ROOT", racine.c_str(), 1);
  ASSERT_EQ(lisp("(pl_SelectLigne \"COTES\" \"A\")"), "T");
  double x = 20;
  for (const Cas& c : cas_) {
    {
      // The symbol: a drawing holding one line going down from its origin.
      AcDbDatabase source(true, true);
      AcDbBlockTableRecord* ms = nullptr;
      ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
      auto* trait = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -c.profondeur, 0));
      ASSERT_EQ(ms->appendAcDbEntity(trait), Acad::eOk);
      trait->close();
      ms->close();
      ASSERT_EQ(source.saveAs((racine / "lib" / (std::string(c.nom) + ".dxf")).string().c_str()), Acad::eOk);
    }
    const size_t avant = nouveauxTextes().size();
    ASSERT_EQ(lisp("(pl_BlockVertical " + std::to_string(x) + " 1250.0 \"C:\\\\lib\\\\" + c.nom + ".dwg\" \"Regard\")"), "T")
        << c.nom;
    const auto ids = entites("TEXT");
    ASSERT_EQ(ids.size() - avant, 2u) << c.nom;
    for (size_t k = avant; k < ids.size(); ++k) {
      AcDbEntity* t = nullptr;
      ASSERT_EQ(acdbOpenObject(t, ids[k], AcDb::kForRead), Acad::eOk);
      AcDbExtents boite;
      ASSERT_EQ(t->getGeomExtents(boite), Acad::eOk);
      t->close();
      EXPECT_NEAR((boite.minPoint().y + boite.maxPoint().y) / 2, c.milieu, 1e-9) << c.nom;
      if (k + 1 == ids.size()) {  // the remark, short enough to fit its room
        EXPECT_GE(boite.minPoint().y, -3.0 - 1e-9) << c.nom;
        EXPECT_LE(boite.maxPoint().y, 0.0 + 1e-9) << c.nom;
      }
    }
    x += 20;
  }
  unsetenv("ZUREREV_ROOT");
}

}  // namespace
