// A plug-in's LISP function table: one row per function, {name, function, undo class, help}, each
// defined in a drawing under its row index as function code, undefined again, run when the host
// sends the invoke message, and described to the host for HELP.
//
//   constexpr fonctionLisp kFonctions[] = {
//       {"pv_li", pv_li, kLaisseDonnees, kServicesPourLisp, "dessine des lignes entre points successifs", ""}};
//   static_assert(nomsDistincts(kFonctions));
//   const tableFonctionsLisp kTable(kFonctions);
//   kInitAppMsg:   kTable.decrire();
//   kLoadDwgMsg:   kTable.definir();
//   kUnloadAppMsg: kTable.retirerPartout();
//   kInvkSubrMsg:  kTable.executer(/*resultatVide=*/true);
#pragma once

#include "descriptionsFonctions.h"

// What a row's call may change of the records its plug-in takes back on UNDO (pictures of them
// taken before the call, handed to the drawing's undo step). A plug-in that keeps no such records
// says kLaisseDonnees on every row.
enum effetAnnulation : bool {
  kChangeDonnees,  // it may change them: the plug-in pictures them around the call
  kLaisseDonnees,  // it never does (it only reads them, or works on other things): its calls cost no picture
};

// Called only by the constructor below, while compiling a row: a call that is reached stops the
// compilation at the row.
void fonctionLispSansNom();

// One row: the LISP name ("C:NOM" also acts as the command NOM), the function run for it, which
// reads its arguments with acedGetArgs, sets its result with acedRet* and returns its status
// (RTNORM or 1 when it completed), its undo class and its help. Built while compiling: a row
// without a name, a function, an undo class or its help does not compile.
struct fonctionLisp {
  consteval fonctionLisp(const char* nomLisp, int (*corps)(), effetAnnulation classe, sousSysteme categorie,
                         const char* description, const char* invites)
      : nom(nomLisp), fonction(corps), annulation(classe), aide(categorie, description, invites) {
    if (nomLisp == nullptr) fonctionLispSansNom();
  }
  // A row whose function is null.
  fonctionLisp(const char*, decltype(nullptr), effetAnnulation, sousSysteme, const char*, const char*) = delete;

  const char* nom;
  int (*fonction)();
  effetAnnulation annulation;
  descriptionFonction aide;
};

// The function of a row whose work this version does not do: running the row says
// "\n<name> : fonction non disponible dans cette version.", returns no value and fails; the
// table tells the host when it defines the row, so that HELP says it too.
int fonctionNonDisponible();
// "\n<name> : fonction non disponible dans cette version.": what a command or function whose work
// this version does not do says, changing nothing.
void annoncerNonDisponible(const char* nom);

class tableFonctionsLisp {
 public:
  tableFonctionsLisp(const fonctionLisp* lignes, int nombre) : lignes_(lignes), nombre_(nombre > 0 ? nombre : 0) {}
  template <int N>
  explicit tableFonctionsLisp(const fonctionLisp (&lignes)[N]) : tableFonctionsLisp(lignes, N) {}

  int nombre() const { return nombre_; }
  const fonctionLisp& ligne(int code) const { return lignes_[code]; }

  // Tells the host the help of every row (zrDescribe), once per load of the plug-in; the number of
  // rows it refused.
  int decrire() const;
  // acedDefun of every row in the current drawing. A row the host refuses is named on the command
  // line and the rows after it are defined all the same. RTNORM when every row was defined, else
  // RTERROR. Rows of fonctionNonDisponible are declared unavailable to the host.
  int definir() const;
  // acedUndef of every row in the current drawing (rows not defined there are passed over).
  void retirer() const;
  // retirer() in every open drawing; the drawing current before is current again afterwards.
  void retirerPartout() const;
  // Runs the row of the function code the host reports (acedGetFunCode). With resultatVide the
  // caller's result is first set to no value (acedRetVoid), for rows that set none themselves.
  // RTERROR, running nothing, for a code outside the table; otherwise the row's own status. A
  // command's row ("C:NOM") returning RTERROR gave up (it said why): the table tells the host
  // (zrGiveUp), and a script stops at its line.
  int executer(bool resultatVide) const;

 private:
  const fonctionLisp* lignes_;
  int nombre_;
};
