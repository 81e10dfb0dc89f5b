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
