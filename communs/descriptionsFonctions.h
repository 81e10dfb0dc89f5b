// What a plug-in's commands and LISP functions do, told to the host for HELP: one table per
// plug-in, beside its function table, a row per name.
//
//   const descriptionFonction kDescriptions[] = {
//       {"C:TRIANGUL", kModeleTerrain, "triangule les points choisis", "Sélectionnez les points|..."}};
//   kInitAppMsg: decrireFonctions(kDescriptions);
#pragma once

// The subsystems, as HELP heads them.
extern const char* const kModeleTerrain;
extern const char* const kAnalyseTerrain;
extern const char* const kAxes;
extern const char* const kProfilsEnLong;
extern const char* const kProfilsEnTravers;
extern const char* const kPointsTopo;
extern const char* const kCalculsTopo;
extern const char* const kDessinProfils;
extern const char* const kServicesPourLisp;

// One row: the name as registered (command or LISP function), its subsystem, what it does in one
// line (a function's arguments too; a command that opens a dialog before it asks anything names
// it by its caption, « Points en XYZ »), and its prompts in the order asked, separated by "|", those
// its dialogs' buttons ask included ("" when it asks nothing at the command line: a dialog, or
// arguments only). Every row says one or the other. A prompt is
// written as the command line shows it, with "…" for what changes (a default, a number, a
// name); lines printed before it stand before " — "; a note at its end in parentheses, after
// its colon, closing bracket, "!", "?" or a final "…" (after a word, a note that starts with
// "après": "Element du projet (après Projet)"), says when it is asked: a prompt that some runs do not
// ask (after a keyword, in a loop's other state, behind a dialog's button) carries one. A test
// runs the commands and holds each row to the prompts they really ask (zurerev
// --journal-invites): the order, the first prompt, every prompt without a note asked by each run
// that goes to its end; and to the dialog they open first. Every command, and every function
// that lists prompts, is run by it at least once.
struct descriptionFonction {
  const char* nom;
  const char* sousSysteme;
  const char* description;
  const char* invites;
};

// Tells the host every row (zrDescribe); the number of rows it refused.
int decrireFonctions(const descriptionFonction* lignes, int nombre);
template <int N>
int decrireFonctions(const descriptionFonction (&lignes)[N]) {
  return decrireFonctions(lignes, N);
}
