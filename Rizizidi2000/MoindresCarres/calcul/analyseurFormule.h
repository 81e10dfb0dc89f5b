// The language of the weight formulas: two scanning automata (numbers, identifiers), a
// recursive-descent parser building a formula tree, its evaluation against a variables table and
// its fully parenthesised display.
//
//   expression := terme [ ("+" | "-") expression ]
//   terme      := puissance [ ("*" | "/") terme ]
//   puissance  := facteur [ "^" puissance ]
//   facteur    := ("+" | "-")* ( nombre | identifiant | "(" expression ")" | rien )
//
// Blanks and tabs are dropped first. Every operator groups to the right (10-2-3 is 10-(2-3) = 11,
// 8/4/2 is 8/(4/2) = 4), the documented rule of the weight formulas. A run of signs belongs to the
// operand after it and binds tighter than any operator: -2^2 is (-2)^2 = 4, 2^-2 is 0.25.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compat/cstring.h"
#include "tableVariables.h"

// One transition of a scanning automaton: from a state, on a character of [min, max], to a state.
struct transitionAutomate {
  int de = -1;
  signed char min = 0;
  signed char max = 0;
  int vers = -1;
};

// A finite automaton reading one token: the first transition (in the order they were added) that
// leaves the current state on the current character is taken; the token ends at the first
// character none takes, and is valid when the state reached is accepting.
class automateLexical {
 public:
  // Stores [min(c1, c2), max(c1, c2)]; with `deAcceptant` the from-state is accepting.
  void ajouterTransition(int de, char c1, char c2, int vers, bool deAcceptant);
  void ajouterAcceptant(int etat);
  // Scans from texte[pos]: lower-case letters are matched as capitals, the characters are kept
  // as written in `lexeme`; `pos` ends after the token. True when the state reached accepts.
  bool lireLexeme(const std::string& texte, size_t& pos, std::string& lexeme) const;

 private:
  std::vector<int> acceptants_;
  std::vector<transitionAutomate> transitions_;
  int depart_ = 0;
};

// One node of a formula tree.
struct noeudFormule {
  enum genre : unsigned char {
    kErreur = 0,
    kAddition = 1,
    kSoustraction = 2,
    kMultiplication = 3,
    kDivision = 4,
    kPuissance = 5,
    kVariableNegative = 6,
    kVariable = 7,
    kConstante = 8,
    // A parenthesised group preceded by an odd run of "-": minus its only operand (gauche).
    kGroupeNegatif = 9,
  };
  genre type = kErreur;
  CString nom;    // variables, as written in the formula
  double valeur = 0.0;
  std::unique_ptr<noeudFormule> gauche;
  std::unique_ptr<noeudFormule> droite;
  int indiceVariable = -1;  // cached index in the variables table, -1 until cached
};

// One formula: its automata and its tree.
class analyseurFormule {
 public:
  // Formulas nested deeper than this (a level of parentheses counts four) do not parse: they
  // would only exhaust the stack.
  static constexpr int kProfondeurMax = 2000;

  analyseurFormule();

  // Parses `texte` into the tree (a tree held before is freed first). False when the text is not
  // a formula: the evaluator then holds no tree. An empty text parses, without a tree.
  bool analyser(const char* texte);
  // Why the last analyser() failed: the character (counted without blanks) and what is wrong
  // ("caractère 4 : « ) » attendue, fin de la formule trouvée"); empty after a success.
  const std::string& erreur() const { return erreur_; }
  // The value against `variables`: 0 without a tree; an operator missing an operand counts the
  // missing one as 0; a name no variable bears is 0; x/0 is 0; a^b is 0 for a = 0, and for a < 0
  // with b not whole. With `cache`, variable nodes keep the index they found and use it again.
  double evaluer(const tableVariables& variables, bool cache);
  // Appends the display of the tree; without a tree `texte` becomes "Erreur !!!".
  void afficher(CString& texte) const;
  // Appends the name of every variable node, in pre-order, duplicates included.
  void listerVariables(CStringArray& noms) const;
  void liberer() { racine_.reset(); }
  bool aUnArbre() const { return racine_ != nullptr; }

 private:
  struct lecture;
  std::unique_ptr<noeudFormule> expression(lecture& l, int profondeur);
  std::unique_ptr<noeudFormule> terme(lecture& l, int profondeur);
  std::unique_ptr<noeudFormule> puissance(lecture& l, int profondeur);
  std::unique_ptr<noeudFormule> facteur(lecture& l, int profondeur);

  automateLexical nombres_;
  automateLexical identifiants_;
  std::unique_ptr<noeudFormule> racine_;
  std::string erreur_;
};
