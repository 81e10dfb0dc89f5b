// What a plug-in's command or LISP function does, told to the host for HELP: the help part of the
// row that registers it (tableFonctionsLisp.h; the survey points' command table), never a table
// of its own, so that a name cannot be registered without its help nor described twice; and the
// check of a table's names.
//
//   {"C:TRIANGUL", lspTriangul, kLaisseDonnees, kModeleTerrain, "triangule les points choisis",
//    "Sélectionnez les points|..."}
#pragma once

// The subsystems, as HELP heads them (titreSousSysteme).
enum sousSysteme : unsigned char {
  kModeleTerrain,
  kAnalyseTerrain,
  kAxes,
  kProfilsEnLong,
  kProfilsEnTravers,
  kPointsTopo,
  kCalculsTopo,
  kDessinProfils,
  kServicesPourLisp,
};

// HELP's heading of a subsystem ("Modèle de terrain" ...); "" for a value outside the list.
const char* titreSousSysteme(sousSysteme sous);

// Called only by the constructor below, while compiling a row: a call that is reached stops the
// compilation at the row, named by the function.
void aideSansSousSystemeConnu();
void aideSansDescription();
void aideSansInvites();

// The help of one row: its subsystem, what it does in one line (a function's arguments too; a
// command that opens a dialog before it asks anything names it by its caption,
// « Points en XYZ »), and its prompts in the order asked, separated by "|", those its dialogs'
// buttons ask included ("" when it asks nothing at the command line: a dialog, or arguments
// only). Every row says one or the other. A prompt is written as the command line shows it, with "…" for what
// changes (a default, a number, a name); lines printed before it stand before " — "; a note at
// its end in parentheses, after its colon, closing bracket, "!", "?" or a final "…" (after a
// word, a note that starts with "après": "Element du projet (après Projet)"), says when it is
// asked: a prompt that some runs do not ask (after a keyword, in a loop's other state, behind a
// dialog's button) carries one. A test runs the commands and holds each row to the prompts they
// really ask (zurerev --journal-invites): the order, the first prompt, every prompt without a
// note asked by each run that goes to its end; and to the dialog they open first. Every command,
// and every function that lists prompts, is run by it at least once.
//
// Built while compiling: a row whose subsystem is not one of the list, whose description is empty
// or whose prompts are null does not compile.
struct descriptionFonction {
  consteval descriptionFonction(sousSysteme sous, const char* texte, const char* listeInvites)
      : categorie(sous), description(texte), invites(listeInvites) {
    if (sous > kServicesPourLisp) aideSansSousSystemeConnu();
    if (texte == nullptr || *texte == '\0') aideSansDescription();
    if (listeInvites == nullptr) aideSansInvites();
  }

  sousSysteme categorie;
  const char* description;
  const char* invites;
};

// Whether two names are the same to the host, which compares them without regard to case.
constexpr bool memeNom(const char* a, const char* b) {
  auto majuscule = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (majuscule(*a) != majuscule(*b)) return false;
  return *a == *b;
}

// Whether no two rows of a plug-in's table (rows with a `nom`) have the same name: the host would
// keep the last row under it, and the first could no longer be run nor described. For a
// static_assert beside the table.
template <typename Ligne, int N>
constexpr bool nomsDistincts(const Ligne (&lignes)[N]) {
  for (int i = 0; i < N; ++i)
    for (int j = i + 1; j < N; ++j)
      if (memeNom(lignes[i].nom, lignes[j].nom)) return false;
  return true;
}

// Tells the host what `nom` does (zrDescribe); false when it refuses (outside the plug-in's
// message, an empty name).
bool decrireFonction(const char* nom, const descriptionFonction& aide);
