// A plug-in's LISP function table: rows {name, function}, each defined in a drawing under its
// row index as function code, undefined again, and run when the host sends the invoke message.
//
//   const fonctionLisp kFonctions[] = {{"pv_li", pv_li}, {"pv_txt", pv_txt}};
//   const tableFonctionsLisp kTable(kFonctions);
//   kLoadDwgMsg:   kTable.definir();
//   kUnloadAppMsg: kTable.retirerPartout();
//   kInvkSubrMsg:  kTable.executer(/*resultatVide=*/true);
#pragma once

// One row: the LISP name ("C:NOM" also acts as the command NOM) and the function run for it,
// which reads its arguments with acedGetArgs, sets its result with acedRet* and returns its
// status (RTNORM or 1 when it completed). `laisseDonnees`: the function never changes the records
// the plug-in takes back on UNDO (it only reads them, or works on other things), so that its calls
// cost no picture of them.
struct fonctionLisp {
  const char* nom;
  int (*fonction)();
  bool laisseDonnees = false;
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
