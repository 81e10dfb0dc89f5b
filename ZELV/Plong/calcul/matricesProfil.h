// The matrices of a profile sheet: bands of labelled horizontal lines drawn under a profile, each
// line (strip) with its label, height, decimals and name. One list for the whole module, shared
// by every drawing, with a current matrix and in each matrix a current line.
//
//   yOrigine  +----------- label column -----------+  line 0 (top)      y = 0
//             |                                    |  line 1            y = -H(0)
//             +------------------------------------+  ...               downward, matrix units
//
// The record only: lines, their layout, selection, their stored items and the matrix text file.
// The drawn objects (block reference, separating lines, group, text style) are held by id; the
// drawing, the label widths and the module's list are in matricesDessin.h.
#pragma once

#include <memory>
#include <vector>

#include "compat/cstring.h"
#include "core/resbuf.h"
#include "suiviCalcul.h"
#include "idDessin.h"
#include "identifiant.h"

class CResbuf;
class CStdioFile;

class ligneMatrice {
 public:
  explicit ligneMatrice(const char* nom = "");

  // HAUTEUR, or 1.1 x ECHTXT when that is larger.
  double hauteurEffective() const;
  // Sets DECIALTI, DECIDIST or DECIPENTES by the first 7 characters of the name, without case;
  // false (nothing changed) for another name or one shorter than 7 characters.
  bool parametrer(const char* parametre, int valeur);

  // Items b to h of the matrix record (identifier, name, heights, decimals) written / read back;
  // a line read with an item missing or of another kind leaves the chain's cursor where it was.
  void versResbuf(CResbuf& chaine) const;
  bool depuisResbuf(CResbuf& chaine, bool garderPosition);
  // The line's block of the matrix file.
  void ecrireFichier(CStdioFile& fichier) const;
  bool lireFichier(CStdioFile& fichier, messagesCalcul& messages);

  int decidist = 2;
  int decialti = 2;
  int decipentes = 2;
  CString libelle;
  double hauteur = 1.5;
  double echtxt = 0.0;
  CString nomLigne;
  identifiant id;
};

class matriceProfil {
 public:
  // `style`: the text style of its labels (the drawing's current one when the matrix is made).
  explicit matriceProfil(idDessin style = idDessin()) : idStyleTexte(style) {}

  void ajouterLigne(const char* nom, const char* libelle, double hauteur);
  // Makes the first line of that name (without case) current and computes its top and bottom;
  // false, with no current line, when none has that name.
  bool selectionnerLigne(const char* nom);
  ligneMatrice* ligneCourante();
  bool parametrerLigne(const char* nomLigne, const char* parametre, int valeur);
  // The height of all its lines at the given scale (not the matrix's own `echelle`).
  double hauteurTotale(double echelleDessin) const;
  double yBasDessin() const { return yBas * echelle; }
  double yHautDessin() const { return yHaut * echelle; }
  double hauteurCouranteDessin() const { return (yHaut - yBas) * echelle; }

  bool ecrireFichier(CStdioFile& fichier) const;
  bool lireFichier(CStdioFile& fichier, messagesCalcul& messages);

  double xOrigine = 0.0, yOrigine = 0.0;
  idDessin idBloc;
  idsDessin idsTraits;
  idDessin idStyleTexte;
  CString nom;
  std::vector<std::unique_ptr<ligneMatrice>> lignes;
  int indiceLigneCourante = -1;
  double yHaut = 0.0, yBas = 0.0;
  double echelle = 1.0;
  idDessin idGroupe;
};

class listeMatricesProfil {
 public:
  void reinitialiser();
  // Makes the first matrix of that name (without case) current; with `creer` a new one (text style
  // styleNouvelles) is appended when none has it. False, with no current matrix, otherwise.
  bool selectionnerMatrice(const char* nom, bool creer);
  matriceProfil* matriceCourante();
  void definirLigne(const char* nomMatrice, const char* nomLigne, const char* libelle, double hauteur);
  bool parametrerLigne(const char* nomMatrice, const char* nomLigne, const char* parametre, int valeur);

  // The matrix text file. Writing goes through a temporary file; false when it cannot be opened
  // or written (the former file then stays; `raison`, when given, gets the host's reason).
  // Reading replaces the list by the matrices read up to the first broken block (each of text
  // style styleNouvelles); false, the list unchanged, when the file cannot be opened (`raison`,
  // when given, gets the host's reason). A number field whose value holds no number reads as 0,
  // as the run-time library's conversions give it, and `messages` names it.
  bool ecrireFichier(const char* chemin, CString* raison = nullptr) const;
  bool lireFichier(const char* chemin, CString* raison = nullptr, messagesCalcul& messages = aucunMessage());

  std::vector<std::unique_ptr<matriceProfil>> matrices;
  idDessin idProfil;
  int indiceMatriceCourante = -1;
  // The text style given to the matrices made from now on (null: none).
  idDessin styleNouvelles;
};
