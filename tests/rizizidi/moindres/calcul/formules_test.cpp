// The weight formulas: the language (parse, value, display), the variables table, the weighing of
// observations by kind, and the ".fmc" file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/syserror.h"
#include "MoindresCarres/calcul/analyseurFormule.h"
#include "MoindresCarres/calcul/formulesPoids.h"
#include "dossier_temporaire.h"
#include "octets_fmc.h"
#include "MoindresCarres/calcul/tableVariables.h"

namespace {

// One row of the language table: the text given to the parser, whether the parse must accept it,
// the value it must evaluate to, and the expected display if accepted or the expected error text
// if refused.
struct casFormule {
  const char* texte;
  bool analyse;
  double valeur;
  const char* affichage;
};

// d1 = 3, k = 10, no variable x.
const casFormule kCas[] = {
    {"", true, 0, "Erreur !!!"},
    {"  1.0  ", true, 1, "1.0000"},
    {"1 \t+ 2", true, 3, "( 1.0000 + 2.0000 )"},
    {"2*d1+1", true, 7, "( ( 2.0000 * d1 ) + 1.0000 )"},
    {"10-2-3", true, 11, "( 10.0000 - ( 2.0000 - 3.0000 ) )"},
    {"8/4/2", true, 4, "( 8.0000 / ( 4.0000 / 2.0000 ) )"},
    {"-2^2", true, 4, "( -2.0000 ^ 2.0000 )"},
    {"(-2)^3", true, -8, "( -2.0000 ^ 3.0000 )"},
    {"(-8)^0.5", true, 0, "( -8.0000 ^ 0.5000 )"},
    {"0^0", true, 0, "( 0.0000 ^ 0.0000 )"},
    {"4/0", true, 0, "( 4.0000 / 0.0000 )"},
    {"2^-2", true, 0.25, "( 2.0000 ^ -2.0000 )"},
    {"-d1", true, -3, "(-d1)"},
    {"K*2", true, 20, "( K * 2.0000 )"},
    {"x*2", true, 0, "( x * 2.0000 )"},
    {"1e2", true, 100, "100.0000"},
    // A constant is shown with the decimals it needs to be itself.
    {"0.000002", true, 0.000002, "0.000002"},
    {"1.23456", true, 1.23456, "1.23456"},
    {"1e-20", true, 1e-20, "1e-20"},
    {"2*-3", true, -6, "( 2.0000 * -3.0000 )"},
    {"2--3", true, 5, "( 2.0000 - -3.0000 )"},
    {"12.+.5", true, 12.5, "( 12.0000 + 0.5000 )"},
    {"-(d1)", true, -3, "(-d1)"},
    {"-(1+d1)", true, -4, "(-( 1.0000 + d1 ))"},
    {"2+", true, 2, "#ERR"},
    // Refused: `affichage` is then what the check says is wrong (characters counted from 1).
    {"2d1", false, 0, "caractère 2 : « d » inattendu"},
    {"1,5", false, 0, "caractère 2 : « , » inattendu"},
    {"12.E3", false, 0, "caractère 4 : « E » inattendu"},
    {"(1+2", false, 0, "caractère 5 : « ) » attendue, fin de la formule trouvée"},
    {"(1+2]", false, 0, "caractère 5 : « ) » attendue, « ] » trouvé"},
    {"1E", false, 0, "caractère 1 : nombre mal écrit"},
    {"1E+", false, 0, "caractère 1 : nombre mal écrit"},
    {"2\n", false, 0, "caractère 2 : le caractère de code 10 inattendu"},
};

// Reads a whole file as raw bytes, with no newline translation, so a saved file can be compared
// byte for byte; a file that will not open gives an empty string.
std::string lire(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own temporary directory. dossier_ is declared after temporaire_ so that it is
// bound only once the directory object exists; swapping the two declarations would read a member
// not yet constructed.
class FichierFormules : public ::testing::Test {
 protected:
  std::string chemin(const char* nom) const { return dossier_ + "/" + nom; }
  // The stream is a temporary, so the bytes are flushed and the file closed before ecrire returns.
  void ecrire(const char* nom, const std::string& octets) const { std::ofstream(chemin(nom), std::ios::binary) << octets; }
  zr::test::DossierTemporaire temporaire_{"zrfmc"};
  const std::string& dossier_ = temporaire_.chemin();
};

using fmc::chaine;
using fmc::entier;
using fmc::reel;

// A set with two user variables, as a file holds it.
std::string fichierDeuxVariables() {
  // The file holds the mark 12345, then four formula strings: the leading empty one is read as the
  // fourth formula, then the angle, "1.0", then the distance. Then come the variable count, the
  // name, value and comment of each variable, and a closing string. The comment holds a single
  // 0xE9 byte, which loading turns into "é".
  return entier(12345) + chaine("") + chaine("k*d1") + chaine("1.0") + chaine("1/(e+d1/1000)") + entier(2) +
         chaine("k") + reel(2.5) + chaine("facteur \xe9tal") + chaine("e") + reel(0.005) + chaine("");
}

}  // namespace

// Only d1 and k are defined, and each case gets a fresh parser. The table fixes rules that are
// easy to break. Minus and division group to the right, so 10-2-3 gives 10-(2-3) = 11. A leading
// minus belongs to the number, so -2^2 gives 4. Names match in any case. An impossible result or
// an unknown name evaluates to 0.
TEST(Formules, LanguageTable) {
  tableVariables variables;
  variables.definir("d1", 3.0);
  variables.definir("k", 10.0);
  for (const casFormule& c : kCas) {
    SCOPED_TRACE(c.texte);
    analyseurFormule f;
    // An ASSERT leaves the whole test, so a wrong accept or refuse stops the remaining cases from
    // being checked.
    ASSERT_EQ(f.analyser(c.texte), c.analyse);
    if (!c.analyse) {
      EXPECT_FALSE(f.aUnArbre());
      EXPECT_EQ(f.erreur(), c.affichage);
      continue;
    }
    EXPECT_EQ(f.erreur(), "");
    // With the cache off, each name is looked up afresh in the table.
    EXPECT_DOUBLE_EQ(f.evaluer(variables, /*cache=*/false), c.valeur);
    CString affichage;
    f.afficher(affichage);
    EXPECT_STREQ(affichage, c.affichage);
  }
}

TEST(Formules, CachedIndexesAndVariableNames) {
  tableVariables variables;
  // Redefining a name spelled in another case updates the same entry. It takes the new spelling
  // and value but keeps its first comment, which is why "k" reads back with "premier".
  variables.definir("K", 1.0, "premier");
  variables.definir("k", 2.0, "second");
  ASSERT_EQ(variables.nombre(), 1);
  CString nom, commentaire;
  double valeur;
  ASSERT_TRUE(variables.lireA(0, nom, valeur, commentaire));
  EXPECT_STREQ(nom, "k");
  EXPECT_EQ(valeur, 2.0);
  EXPECT_STREQ(commentaire, "premier");
  // An index past the end returns false and zeroes the value.
  EXPECT_FALSE(variables.lireA(1, nom, valeur, commentaire));
  EXPECT_EQ(valeur, 0.0);

  // Removing one variable keeps every other's flag with it.
  variables.definir("a", 1.0, "", 1);
  variables.definir("b", 1.0, "", 0);
  variables.supprimer("K");
  variables.definir("c", 1.0, "", 1);
  EXPECT_EQ(variables.drapeauA(variables.chercher("a")), 1);
  EXPECT_EQ(variables.drapeauA(variables.chercher("b")), 0);
  // A name absent from the table counts as system; "B" finds the user variable b whatever its
  // case.
  EXPECT_TRUE(variables.estSysteme("inconnue"));
  EXPECT_FALSE(variables.estSysteme("B"));

  // A cached index is used again without searching: valid while the table keeps its order.
  analyseurFormule f;
  // The table is now a, b, c. With b = 4 the formula gives 4*2 + 1*4 = 12, and with b = 5 it gives
  // 10 + 5 = 15. Redefining b changes its value in place, so the indexes cached by the first
  // evaluation still point at the right entries.
  ASSERT_TRUE(f.analyser("B*2 + A*B"));
  variables.definir("b", 4.0);
  EXPECT_EQ(f.evaluer(variables, /*cache=*/true), 12.0);
  variables.definir("b", 5.0);
  EXPECT_EQ(f.evaluer(variables, /*cache=*/true), 15.0);
  CStringArray noms;
  // Every occurrence is listed in reading order, spelled as in the formula, duplicates included.
  f.listerVariables(noms);
  ASSERT_EQ(noms.GetSize(), 3);
  EXPECT_STREQ(noms[0], "B");
  EXPECT_STREQ(noms[1], "A");
  EXPECT_STREQ(noms[2], "B");
}

TEST(Formules, DeepNestingIsRefusedNotACrash) {
  // Whatever the depth, the parse must stop with an error rather than crash.
  const std::string profonde = std::string(100000, '(') + "1" + std::string(100000, ')');
  analyseurFormule f;
  EXPECT_FALSE(f.analyser(profonde.c_str()));
  // Said as such, at the character where the parse gave up (500 parentheses in, four levels each).
  EXPECT_EQ(f.erreur().rfind("caractère 501 : formule trop imbriquée ou trop longue (plus de 500 niveaux", 0), 0u)
      << f.erreur();
  // A flat chain of 100001 terms hits the same limit as deep nesting.
  std::string longue = "1";
  for (int i = 0; i < 100000; ++i) longue += "+1";
  EXPECT_FALSE(f.analyser(longue.c_str()));
  EXPECT_NE(f.erreur().find("formule trop imbriquée ou trop longue"), std::string::npos) << f.erreur();
  // A formula of the longest a file can hold parses.
  std::string permise = std::string(120, '(') + "1" + std::string(120, ')');
  EXPECT_TRUE(f.analyser(permise.c_str()));
}

TEST(Formules, WeightsByKindOfObservation) {
  // Before any formula is set, the compiled defaults give weight 1 for every kind of observation.
  formulesPoids f;
  f.compiler();
  EXPECT_EQ(f.poidsDistance(250.0), 1.0);
  EXPECT_EQ(f.poidsAngle(10, 20, 30, 1.0), 1.0);
  f.formuleDistance = "d1";
  f.formuleGisement = "Ang+d1";
  f.formuleAngle = "Ang + d1 + d2 + d3";
  f.compiler();
  // d1 holds the distance, and Ang holds the angle scaled by 200/π. For the bearing, π/2 gives
  // 100, so 100 + 10 = 110. For the angle, π gives 200, so 200 + 1 + 2 + 3 = 206.
  EXPECT_EQ(f.poidsDistance(250.0), 250.0);
  EXPECT_DOUBLE_EQ(f.poidsGisement(10.0, M_PI / 2), 110.0);
  EXPECT_DOUBLE_EQ(f.poidsAngle(1.0, 2.0, 3.0, M_PI), 206.0);
  // The built-in variables an observation does not set are back at -999 before it is weighed:
  // a distance formula reading the angle sees no angle of an earlier observation.
  f.formuleDistance = "Ang";
  f.compiler();
  // The angle observation sets Ang to 200 first; the distance weighing must not see that value.
  f.poidsAngle(1.0, 2.0, 3.0, M_PI);
  EXPECT_EQ(f.poidsDistance(5.0), -999.0);
  f.formuleGisement = "d2";
  f.compiler();
  // Likewise, the d2 that the angle sets to 2 must be back at -999 for a bearing.
  f.poidsAngle(1.0, 2.0, 3.0, M_PI);
  EXPECT_EQ(f.poidsGisement(5.0, 1.0), -999.0);
}

TEST_F(FichierFormules, RoundTripIsByteIdentical) {
  ecrire("a.fmc", fichierDeuxVariables());
  formulesPoids f;
  // Loading replaces the formulas and adds the file's two variables.
  ASSERT_EQ(f.chargerFichier(chemin("a.fmc").c_str()), formulesPoids::resultatFichier::ok);
  EXPECT_STREQ(f.formuleAngle, "k*d1");
  EXPECT_STREQ(f.formuleDistance, "1/(e+d1/1000)");
  // Four built-in variables come first, with ang at index 0, so the file's k lands at index 4.
  ASSERT_EQ(f.nombre(), 6);
  CString nom, commentaire;
  double valeur;
  f.lireA(0, nom, valeur, commentaire);
  EXPECT_STREQ(nom, "ang");
  EXPECT_EQ(valeur, -999.0);
  f.lireA(4, nom, valeur, commentaire);
  EXPECT_STREQ(nom, "k");
  EXPECT_EQ(valeur, 2.5);
  EXPECT_STREQ(commentaire, "facteur étal");
  f.compiler();
  // With e = 0.005 and d1 = 995, the weight is 1/(0.005 + 995/1000) = 1/1 = 1.
  EXPECT_DOUBLE_EQ(f.poidsDistance(995.0), 1.0);
  ASSERT_EQ(f.enregistrerFichier(chemin("b.fmc").c_str()), formulesPoids::resultatFichier::ok);
  // Saving writes é back as the single byte it was read from, so the output equals the input
  // exactly.
  EXPECT_EQ(lire(chemin("b.fmc")), fichierDeuxVariables());
}

TEST_F(FichierFormules, DamagedFilesChangeNothing) {
  const std::string bon = fichierDeuxVariables();
  // Changing a byte of the mark's value must be refused just as a missing mark is.
  std::string autreMarque = bon;
  autreMarque[1] = 0x38;
  std::string compteEnorme = entier(12345) + chaine("") + chaine("1.0") + chaine("1.0") + chaine("1.0") +
                             entier(2000000000) + chaine("k") + reel(1.0) + chaine("");
  // A 300-byte string is longer than any formula the file may hold.
  std::string chaineLongue = entier(12345) + chaine(std::string(300, 'a'));
  std::string chaineCourte = entier(12345) + "c" + entier(5) + "b" + "ab" + std::string(4, '\0');
  // `raison`: where and what, by hand from the layout (a tagged integer takes 5 bytes, a string 8
  // and its length).
  const struct {
    const char* nom;
    std::string octets;
    // raison is matched as a substring of the reported text. For compte, 5 bytes for the mark, 8
    // for the empty string and 11 for each of the three "1.0" strings give 46. With "1" strings,
    // the same sum for negatif gives 40.
    std::string raison;
  } cas[] = {
      {"vide", "", "octet 0 : marque d'un fichier de formules attendue"},
      {"tronque", bon.substr(0, bon.size() - 3), " : variable 2 sur 2 illisible"},
      {"marque", autreMarque, "octet 0 : marque d'un fichier de formules attendue"},
      {"etiquette", "x" + bon.substr(1), "octet 0 : marque d'un fichier de formules attendue"},
      {"compte", compteEnorme, "octet 46 : nombre de variables impossible (2000000000)"},
      {"negatif", entier(12345) + chaine("") + chaine("1") + chaine("1") + chaine("1") + entier(-1),
       "octet 40 : nombre de variables impossible (-1)"},
      {"longue", chaineLongue, "octet 5 : quatrième formule illisible"},
      {"zero", chaineCourte, "octet 5 : quatrième formule illisible"},
      {"suite", bon + "xyz", "octet " + std::to_string(bon.size()) + " : des octets suivent la dernière variable"},
  };
  // f starts with a known formula and a fifth variable q, so a refused load can be seen to leave
  // formulas and variables untouched.
  formulesPoids f;
  f.formuleAngle = "d1*2";
  f.definir("q", 7.0, "à garder");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ecrire("d.fmc", c.octets);
    std::string raison;
    EXPECT_EQ(f.chargerFichier(chemin("d.fmc").c_str(), &raison), formulesPoids::resultatFichier::fichierIncorrect);
    EXPECT_NE(raison.find(c.raison), std::string::npos) << raison;
    EXPECT_STREQ(f.formuleAngle, "d1*2");
    EXPECT_EQ(f.nombre(), 5);
    EXPECT_EQ(f.chercher("q"), 4);
  }
  std::string raison;
  // A missing file gives a different result, and its reason is exactly the system's text for
  // ENOENT. The formulas stay as they were.
  EXPECT_EQ(f.chargerFichier(chemin("absent.fmc").c_str(), &raison), formulesPoids::resultatFichier::ouvertureImpossible);
  EXPECT_EQ(raison, zr::systemErrorText(ENOENT));
  EXPECT_STREQ(f.formuleAngle, "d1*2");
  // A save that cannot be made names the file and the system's reason.
  EXPECT_EQ(f.enregistrerFichier(chemin("absent/e.fmc").c_str(), nullptr, &raison),
            formulesPoids::resultatFichier::creationImpossible);
  EXPECT_NE(raison.find("absent"), std::string::npos) << raison;
  EXPECT_NE(raison.find(zr::systemErrorText(ENOENT)), std::string::npos) << raison;
}

// Lengths are checked before the file is opened for writing, so the old content must survive a
// refused save.
TEST_F(FichierFormules, TooLongTextsAreRefusedBeforeTheFileIsTouched) {
  ecrire("garde.fmc", "ancien");
  formulesPoids f;
  // 260 bytes is one over the limit; 259 bytes passes.
  f.formuleDistance = CString(std::string(260, '1'));
  CString fautif;
  EXPECT_EQ(f.enregistrerFichier(chemin("garde.fmc").c_str(), &fautif), formulesPoids::resultatFichier::texteTropLong);
  EXPECT_STREQ(fautif, "la formule des distances");
  f.formuleDistance = CString(std::string(259, '1'));
  // A comment of 260 bytes is refused too, and the error names the variable it belongs to.
  f.definir("v", 1.0, CString(std::string(130, 'x') + std::string(130, 'e')));
  EXPECT_EQ(f.enregistrerFichier(chemin("garde.fmc").c_str(), &fautif), formulesPoids::resultatFichier::texteTropLong);
  EXPECT_STREQ(fautif, "le commentaire de la variable v");
  EXPECT_EQ(lire(chemin("garde.fmc")), "ancien");
  // 259 accented characters are 259 bytes in the file: they pass.
  f.supprimer("v");
  std::string accents;
  // "é" takes two bytes here but one in the file, and the limit counts file bytes, so 259 of them
  // fit.
  for (int i = 0; i < 259; ++i) accents += "é";
  f.definir("w", 1.0, CString(accents));
  ASSERT_EQ(f.enregistrerFichier(chemin("garde.fmc").c_str()), formulesPoids::resultatFichier::ok);
  formulesPoids relu;
  ASSERT_EQ(relu.chargerFichier(chemin("garde.fmc").c_str()), formulesPoids::resultatFichier::ok);
  double valeur;
  CString commentaire;
  ASSERT_TRUE(relu.lire("w", valeur, commentaire));
  // Reloading restores the same two-byte text.
  EXPECT_EQ(commentaire.str(), accents);
  // A file that cannot be created.
  EXPECT_EQ(f.enregistrerFichier(chemin("absent/x.fmc").c_str()), formulesPoids::resultatFichier::creationImpossible);
}
