// Breaks each naming rule once beside a name that keeps it; the commented and quoted names are
// not declarations.
#pragma once

#define mauvaiseMacro 1
#define ZR_BONNE_MACRO 1
constexpr int MAUVAISE_CONSTANTE = 1;
constexpr int kBonneConstante = 2;
constexpr int NOM_DONNE = 3;
class MauvaiseClasse {};
class bonneClasse {};
class CDlgEssai {
  enum { IDD = 100 };
};
enum couleur { rouge, kVert };
enum class forme { Carre, rond };
// class CommentaireIgnore {};
inline const char* texte() { return "class DansUnTexte {"; }
// A macro without the module's prefix; a class named after a given method's name; a constant of
// a class written on the class's line, beside one that keeps the rule.
#define MAX_POINTS 100
class GetAt {};
class tableau { static const int limite = 1; static const int kTaille = 2; };
struct bornes { public: static constexpr double plafond = 1.0; };
NOM_DONNE
// A second declarator and type aliases: each name read as the first.
constexpr int kPremiere = 1, secondeMauvaise = 2, kTroisieme{3};
using MauvaisAlias = int;
using bonAlias = int;
typedef double MauvaisTypedef;
