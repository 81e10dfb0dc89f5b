// Scanning, parsing, evaluation and display of the weight formulas.
#include "analyseurFormule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

// Transitions are appended, and `lireLexeme` takes the first one that matches, so the order of
// calls decides which transition wins where ranges overlap.
void automateLexical::ajouterTransition(int de, char c1, char c2, int vers, bool deAcceptant) {
  transitionAutomate t;
  t.de = de;
  // Bounds are kept as signed char, as `lireLexeme` compares them, so a byte above 0x7F falls on
  // the same side in both places whatever the signedness of char.
  t.min = static_cast<signed char>(std::min(static_cast<signed char>(c1), static_cast<signed char>(c2)));
  t.max = static_cast<signed char>(std::max(static_cast<signed char>(c1), static_cast<signed char>(c2)));
  t.vers = vers;
  transitions_.push_back(t);
  // Acceptance is attached to the from-state: a state becomes accepting only if some transition
  // leaving it was added with `deAcceptant`, or through `ajouterAcceptant`.
  if (deAcceptant) ajouterAcceptant(de);
}

void automateLexical::ajouterAcceptant(int etat) {
  // Kept without duplicates, so a state named accepting by several transitions is stored once.
  if (std::find(acceptants_.begin(), acceptants_.end(), etat) == acceptants_.end()) acceptants_.push_back(etat);
}

bool automateLexical::lireLexeme(const std::string& texte, size_t& pos, std::string& lexeme) const {
  // `depart_` is 0 and has no setter in the class, so every scan begins in state 0.
  int etat = depart_;
  lexeme.clear();
  while (pos < texte.size()) {
    char c = texte[pos];
    // Only ASCII lower-case letters are raised, so 'e' takes the 'E' exponent transitions and
    // identifiers take the 'A'..'Z' ranges.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const signed char sc = static_cast<signed char>(c);
    const transitionAutomate* prise = nullptr;
    for (const transitionAutomate& t : transitions_) {
      if (t.de == etat && sc >= t.min && sc <= t.max) {
        prise = &t;
        break;
      }
    }
    // The scan stops without consuming the character no transition takes; `pos` stays on it, so
    // the parser goes on from there.
    if (prise == nullptr) break;
    lexeme += texte[pos];
    etat = prise->vers;
    ++pos;
  }
  // A scan ending in a non-accepting state fails: "1e" stops in state 5, "." in state 8.
  return std::find(acceptants_.begin(), acceptants_.end(), etat) != acceptants_.end();
}

analyseurFormule::analyseurFormule() {
  // Numbers: states 2 (digits), 3 (digits and a point), 4 (fraction), 7 (exponent) accept.
  automateLexical& n = nombres_;
  // In `facteur` the scan always starts on a digit or a point, so these sign transitions from
  // states 0 and 1 are not taken there.
  n.ajouterTransition(0, '+', '+', 1, false);
  n.ajouterTransition(0, '-', '-', 1, false);
  n.ajouterTransition(0, '.', '.', 8, false);
  n.ajouterTransition(0, '0', '9', 2, false);
  n.ajouterTransition(1, '+', '+', 1, false);
  n.ajouterTransition(1, '-', '-', 1, false);
  n.ajouterTransition(1, '.', '.', 8, false);
  n.ajouterTransition(1, '0', '9', 2, false);
  n.ajouterTransition(2, '0', '9', 2, true);
  // Trace of "12.": state 0 '1'→2, '2'→2, '.'→3, accepted because transitions leaving 3 mark it;
  // state 3 has no 'E', so "12.e5" ends the number at "12." and the parser then stops on "e".
  n.ajouterTransition(2, '.', '.', 3, true);
  n.ajouterTransition(2, 'E', 'E', 5, true);
  n.ajouterTransition(3, '0', '9', 4, true);
  n.ajouterTransition(4, '0', '9', 4, true);
  n.ajouterTransition(4, 'E', 'E', 5, true);
  n.ajouterTransition(5, '+', '+', 6, false);
  n.ajouterTransition(5, '-', '-', 6, false);
  n.ajouterTransition(5, '0', '9', 7, false);
  n.ajouterTransition(6, '0', '9', 7, false);
  n.ajouterTransition(7, '0', '9', 7, true);
  // State 8 follows a leading point and needs a digit: ".5" reaches 4 and is accepted.
  n.ajouterTransition(8, '0', '9', 4, false);
  // Identifiers: a letter, then letters and digits.
  identifiants_.ajouterTransition(0, 'A', 'Z', 1, false);
  // State 0 is not accepting, but `facteur` scans identifiers only from a letter, so such a scan
  // always ends accepted.
  identifiants_.ajouterTransition(1, 'A', 'Z', 1, true);
  identifiants_.ajouterTransition(1, '0', '9', 1, true);
}

struct analyseurFormule::lecture {
  std::string texte;
  size_t pos = 0;
  bool echec = false;
  std::string pourquoi;  // the first failure: where and what
  char courant() const { return pos < texte.size() ? texte[pos] : '\0'; }
  // Marks the parse failed at the current character (1-based, blanks left out), saying what.
  void echouer(const std::string& quoi) {
    // Only the first failure is described; pos + 1 counts in the text with blanks removed, so "(
    // 2" missing its ")" reports character 3, not 4.
    if (!echec) pourquoi = "caractère " + std::to_string(pos + 1) + " : " + quoi;
    echec = true;
  }
  // The current character as a message shows it: a control character by its code.
  std::string montre() const {
    const auto c = static_cast<unsigned char>(courant());
    // Control characters are named by code because they would print invisibly.
    return c < 0x20 ? "le caractère de code " + std::to_string(c) : "« " + std::string(1, static_cast<char>(c)) + " »";
  }
  void inattendu() { echouer(pos < texte.size() ? montre() + " inattendu" : "fin de la formule inattendue"); }
  void tropProfond() {
    // Each level of parentheses goes through `expression`, `terme`, `puissance` and `facteur`,
    // adding 4 to the depth: 2000 / 4 = 500 levels.
    echouer("formule trop imbriquée ou trop longue (plus de " + std::to_string(kProfondeurMax / 4) +
            " niveaux de parenthèses, ou d'opérations à la suite)");
  }
};

bool analyseurFormule::analyser(const char* texte) {
  // The old tree is dropped before parsing, so a failed parse leaves none.
  racine_.reset();
  lecture l;
  // A null text parses as empty; blanks go before parsing, which also joins "a b" into the
  // identifier "ab".
  for (const char* c = texte != nullptr ? texte : ""; *c != '\0'; ++c) {
    if (*c != ' ' && *c != '\t') l.texte += *c;
  }
  erreur_.clear();
  std::unique_ptr<noeudFormule> racine = expression(l, 0);
  // Text left after the parse is an error: "2)" stops at ")" and gives "caractère 2 : « ) »
  // inattendu".
  if (!l.echec && l.pos != l.texte.size()) l.inattendu();
  if (l.echec) {
    erreur_ = l.pourquoi;
    return false;
  }
  // The tree is kept only on success; on failure `racine` is dropped here.
  racine_ = std::move(racine);
  return true;
}

namespace {

// Takes ownership of both children; `droite` may be null, as for `kGroupeNegatif` or an operand
// left out.
std::unique_ptr<noeudFormule> operation(noeudFormule::genre type, std::unique_ptr<noeudFormule> gauche,
                                        std::unique_ptr<noeudFormule> droite) {
  auto n = std::make_unique<noeudFormule>();
  n->type = type;
  n->gauche = std::move(gauche);
  n->droite = std::move(droite);
  return n;
}

}  // namespace

std::unique_ptr<noeudFormule> analyseurFormule::expression(lecture& l, int profondeur) {
  if (profondeur > kProfondeurMax) {
    l.tropProfond();
    return nullptr;
  }
  std::unique_ptr<noeudFormule> gauche = terme(l, profondeur + 1);
  if (l.echec) return nullptr;
  const char c = l.courant();
  // After the operator the right side is a whole expression, which gives the right grouping; a
  // missing right operand is a null child, so "2+" parses.
  if (c != '+' && c != '-') return gauche;
  ++l.pos;
  std::unique_ptr<noeudFormule> droite = expression(l, profondeur + 1);
  if (l.echec) return nullptr;
  return operation(c == '+' ? noeudFormule::kAddition : noeudFormule::kSoustraction, std::move(gauche),
                   std::move(droite));
}

std::unique_ptr<noeudFormule> analyseurFormule::terme(lecture& l, int profondeur) {
  if (profondeur > kProfondeurMax) {
    l.tropProfond();
    return nullptr;
  }
  std::unique_ptr<noeudFormule> gauche = puissance(l, profondeur + 1);
  if (l.echec) return nullptr;
  const char c = l.courant();
  if (c != '*' && c != '/') return gauche;
  ++l.pos;
  std::unique_ptr<noeudFormule> droite = terme(l, profondeur + 1);
  if (l.echec) return nullptr;
  return operation(c == '*' ? noeudFormule::kMultiplication : noeudFormule::kDivision, std::move(gauche),
                   std::move(droite));
}

std::unique_ptr<noeudFormule> analyseurFormule::puissance(lecture& l, int profondeur) {
  if (profondeur > kProfondeurMax) {
    l.tropProfond();
    return nullptr;
  }
  std::unique_ptr<noeudFormule> gauche = facteur(l, profondeur + 1);
  if (l.echec) return nullptr;
  // "2^3^2" builds 2^(3^2) = 512.
  if (l.courant() != '^') return gauche;
  ++l.pos;
  std::unique_ptr<noeudFormule> droite = puissance(l, profondeur + 1);
  if (l.echec) return nullptr;
  return operation(noeudFormule::kPuissance, std::move(gauche), std::move(droite));
}

std::unique_ptr<noeudFormule> analyseurFormule::facteur(lecture& l, int profondeur) {
  bool negatif = false;
  // Each "-" flips the sign and "+" is skipped: "-+-3" is 3.
  while (l.courant() == '+' || l.courant() == '-') {
    if (l.courant() == '-') negatif = !negatif;
    ++l.pos;
  }
  const char c = l.courant();
  if ((c >= '0' && c <= '9') || c == '.') {
    std::string lexeme;
    const size_t debut = l.pos;
    if (!nombres_.lireLexeme(l.texte, l.pos, lexeme)) {
      // Example: in "2*1e" the number fails and the message names character 3.
      l.pos = debut;  // the message names the number's first character
      l.echouer("nombre mal écrit");
      return nullptr;
    }
    // The scanned text is a decimal number with an optional exponent: read without the locale.
    // "12." and ".5" are numbers of the language; from_chars wants digits on both sides of the
    // point only when there is no exponent, so the missing side is made explicit.
    std::string chiffres;
    chiffres.reserve(lexeme.size() + 2);
    for (size_t k = 0; k < lexeme.size(); ++k) {
      // ".5" becomes "0.5" and "12." becomes "12.0" before conversion.
      if (lexeme[k] == '.' && k == 0) chiffres.push_back('0');
      chiffres.push_back(lexeme[k]);
      if (lexeme[k] == '.' && (k + 1 == lexeme.size() || lexeme[k + 1] == 'e' || lexeme[k + 1] == 'E')) chiffres.push_back('0');
    }
    double valeur = 0.0;
    // `from_chars` leaves `valeur` unchanged when out of range, so the result is set here: "1e400"
    // gives HUGE_VAL, "1e-400" gives 0.
    if (std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur).ec == std::errc::result_out_of_range) {
      // Beyond the doubles, as the C conversion gives it: infinite, or 0 for a negative exponent.
      const size_t e = chiffres.find_first_of("eE");
      valeur = e != std::string::npos && e + 1 < chiffres.size() && chiffres[e + 1] == '-' ? 0.0 : HUGE_VAL;
    }
    auto n = std::make_unique<noeudFormule>();
    n->type = noeudFormule::kConstante;
    // The lexeme carries no sign, since the sign run was consumed above; the sign is applied here.
    n->valeur = negatif ? -valeur : valeur;
    return n;
  }
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    std::string lexeme;
    // The name keeps its written case: "dist" stays "dist".
    identifiants_.lireLexeme(l.texte, l.pos, lexeme);
    auto n = std::make_unique<noeudFormule>();
    n->type = negatif ? noeudFormule::kVariableNegative : noeudFormule::kVariable;
    n->nom = CString(lexeme);
    return n;
  }
  if (c == '(') {
    ++l.pos;
    std::unique_ptr<noeudFormule> groupe = expression(l, profondeur + 1);
    if (l.echec) return nullptr;
    if (l.courant() != ')') {
      l.echouer(l.pos < l.texte.size() ? "« ) » attendue, " + l.montre() + " trouvé"
                                       : "« ) » attendue, fin de la formule trouvée");
      return nullptr;
    }
    ++l.pos;
    if (!negatif) return groupe;
    // An even run of "-" leaves the group as is; "-(a+b)" becomes a negated group node.
    return operation(noeudFormule::kGroupeNegatif, std::move(groupe), nullptr);
  }
  // Nothing: an operand left out, which is no error of the parse.
  return nullptr;
}

namespace {

double valeurNoeud(noeudFormule* n, const tableVariables& variables, bool cache) {
  if (n == nullptr) return 0.0;
  switch (n->type) {
    case noeudFormule::kConstante: return n->valeur;
    case noeudFormule::kVariable:
    case noeudFormule::kVariableNegative: {
      // With `cache`, a found index stays in the node and is used without checking the name again,
      // so later evaluations need tables with the same positions; a name not found is looked up
      // again each time.
      int i = n->indiceVariable;
      if (i < 0) {
        i = variables.chercher(n->nom);
        if (cache) n->indiceVariable = i;
      }
      const double v = i >= 0 ? variables.valeurA(i) : 0.0;
      return n->type == noeudFormule::kVariable ? v : -v;
    }
    case noeudFormule::kGroupeNegatif: return -valeurNoeud(n->gauche.get(), variables, cache);
    default:
      break;
  }
  const double a = valeurNoeud(n->gauche.get(), variables, cache);
  const double b = valeurNoeud(n->droite.get(), variables, cache);
  switch (n->type) {
    case noeudFormule::kAddition: return a + b;
    case noeudFormule::kSoustraction: return a - b;
    case noeudFormule::kMultiplication: return a * b;
    case noeudFormule::kDivision: return b == 0.0 ? 0.0 : a / b;
    case noeudFormule::kPuissance:
      if (a > 0.0) return std::pow(a, b);
      // (-2)^3 gives -8; (-8)^(1/3) gives 0 rather than pow's NaN; 0^0 gives 0, not pow's 1.
      if (a < 0.0 && std::floor(b) == std::ceil(b)) return std::pow(a, b);
      return 0.0;
    default:
      return 0.0;
  }
}

// A constant with four decimals, or with as many as it needs to read back as itself (0.000002
// is no 0.0000); beyond what fifteen decimals hold, in the shortest exponent form.
CString texteConstante(double v) {
  const auto relu = [](const CString& t) {
    double r = 0.0;
    // If the text does not read back as a number, `r` stays 0.
    std::from_chars(t.GetString(), t.GetString() + t.GetLength(), r);
    return r;
  };
  CString t;
  // 0.5 gives "0.5000"; 0.000002 reads back only at six decimals, "0.000002"; 1/3 passes fifteen
  // decimals and ends as "0.3333333333333333" from `%g`.
  for (int decimales = 4; decimales <= 15; ++decimales) {
    t.Format("%.*f", decimales, v);
    if (relu(t) == v) return t;
  }
  for (int chiffres = 1; chiffres <= 17; ++chiffres) {
    t.Format("%.*g", chiffres, v);
    if (relu(t) == v) return t;
  }
  // A NaN never reads back equal, so it ends in the last `%.17g` form.
  return t;
}

void afficherNoeud(const noeudFormule* n, CString& texte) {
  if (n == nullptr) {
    texte += "#ERR";
    return;
  }
  switch (n->type) {
    case noeudFormule::kConstante: texte += texteConstante(n->valeur); return;
    case noeudFormule::kVariable: texte += n->nom; return;
    case noeudFormule::kVariableNegative:
      // A negative variable shows as "(-x)", a negated group as "(-( a + b ))".
      texte += "(-";
      texte += n->nom;
      texte += ")";
      return;
    case noeudFormule::kGroupeNegatif:
      texte += "(-";
      afficherNoeud(n->gauche.get(), texte);
      texte += ")";
      return;
    default:
      break;
  }
  const char* signe = nullptr;
  switch (n->type) {
    case noeudFormule::kAddition: signe = " + "; break;
    case noeudFormule::kSoustraction: signe = " - "; break;
    case noeudFormule::kMultiplication: signe = " * "; break;
    case noeudFormule::kDivision: signe = " / "; break;
    case noeudFormule::kPuissance: signe = " ^ "; break;
    default: break;
  }
  // A binary node missing a child shows "#ERR" in place of the whole operation: "2+" displays
  // "#ERR".
  if (signe == nullptr || n->gauche == nullptr || n->droite == nullptr) {
    texte += "#ERR";
    return;
  }
  // "1+2*x" displays "( 1.0000 + ( 2.0000 * x ) )".
  texte += "( ";
  afficherNoeud(n->gauche.get(), texte);
  texte += signe;
  afficherNoeud(n->droite.get(), texte);
  texte += " )";
}

void listerNoeud(const noeudFormule* n, CStringArray& noms) {
  if (n == nullptr) return;
  if (n->type == noeudFormule::kVariable || n->type == noeudFormule::kVariableNegative) noms.Add(n->nom);
  listerNoeud(n->gauche.get(), noms);
  listerNoeud(n->droite.get(), noms);
}

}  // namespace

// Not const because caching writes indexes into the nodes; with no tree the result is 0.
double analyseurFormule::evaluer(const tableVariables& variables, bool cache) {
  return valeurNoeud(racine_.get(), variables, cache);
}

void analyseurFormule::afficher(CString& texte) const {
  if (racine_ == nullptr) {
    texte = "Erreur !!!";
    return;
  }
  afficherNoeud(racine_.get(), texte);
}

// Appends to `noms` without clearing it.
void analyseurFormule::listerVariables(CStringArray& noms) const { listerNoeud(racine_.get(), noms); }
