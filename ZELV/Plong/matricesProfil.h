// The matrices of a profile sheet: bands of labelled horizontal lines drawn under a profile, each
// line (strip) with its label, height, decimals and name. One list for the whole module, shared
// by every drawing, with a current matrix and in each matrix a current line.
//
//   yOrigine  +----------- label column -----------+  line 0 (top)      y = 0
//             |                                    |  line 1            y = -H(0)
//             +------------------------------------+  ...               downward, matrix units
#pragma once

#include <memory>
#include <vector>

#include "compat/cstring.h"
#include "core/resbuf.h"
#include "db/dbid.h"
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
  // Width of the label at text height `echelle` in the style.
  double largeurLibelle(double echelle, AcDbObjectId style) const;

  // Items b to h of the matrix record (identifier, name, heights, decimals) written / read back;
  // a line read with an item missing or of another kind leaves the chain's cursor where it was.
  void versResbuf(CResbuf& chaine) const;
  bool depuisResbuf(CResbuf& chaine, bool garderPosition);
  // The line's block of the matrix file.
  void ecrireFichier(CStdioFile& fichier) const;
  bool lireFichier(CStdioFile& fichier);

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
  matriceProfil();

  void ajouterLigne(const char* nom, const char* libelle, double hauteur);
  // Makes the first line of that name (without case) current and computes its top and bottom;
  // false, with no current line, when none has that name.
  bool selectionnerLigne(const char* nom);
  ligneMatrice* ligneCourante();
  bool parametrerLigne(const char* nomLigne, const char* parametre, int valeur);
  double largeurLibelles(double echelle) const;
  double hauteurTotale(double echelle) const;
  double yBasDessin() const { return yBas * echelle; }
  double yHautDessin() const { return yHaut * echelle; }
  double hauteurCouranteDessin() const { return (yHaut - yBas) * echelle; }

  bool ecrireFichier(CStdioFile& fichier) const;
  bool lireFichier(CStdioFile& fichier);

  // Draws the matrix with its top-left corner of lines at (x, y): frames and labels in a new
  // anonymous block, the separating lines in model space, all in a new anonymous group, and the
  // record "INFO_MATRICE" on the block reference.
  void dessiner(double x, double y, double echelle, double largeurColonne, double ecart);
  // The record "INFO_MATRICE" of the block reference read back; the number of lines, 0 when it
  // is missing or broken off (what was read stays).
  int lireInfos();
  // Sets the length of the separating lines from their left end.
  void ajusterLongueurTraits(double longueur);
  // Refreshes the origin from the block reference; false when it does not open as one.
  bool lirePositionBloc();

  double xOrigine = 0.0, yOrigine = 0.0;
  AcDbObjectId idBloc;
  AcDbObjectIdArray idsTraits;
  AcDbObjectId idStyleTexte;
  CString nom;
  std::vector<std::unique_ptr<ligneMatrice>> lignes;
  int indiceLigneCourante = -1;
  double yHaut = 0.0, yBas = 0.0;
  double echelle = 1.0;
  AcDbObjectId idGroupe;
};

class listeMatricesProfil {
 public:
  void reinitialiser();
  // Makes the first matrix of that name (without case) current; with `creer` a new one is
  // appended when none has it. False, with no current matrix, otherwise.
  bool selectionnerMatrice(const char* nom, bool creer);
  matriceProfil* matriceCourante();
  void definirLigne(const char* nomMatrice, const char* nomLigne, const char* libelle, double hauteur);
  bool parametrerLigne(const char* nomMatrice, const char* nomLigne, const char* parametre, int valeur);
  // The largest label width over the matrices (0 for none).
  double largeurMaxLibelles(double echelle) const;
  // pl_LargeurMatrices: 2 x echelle when that is larger than the largest label width.
  double largeurLibelles(double echelle) const;

  // The matrix text file. Writing goes through a temporary file; false when it cannot be opened
  // or written (the former file then stays; `raison`, when given, gets the host's reason).
  // Reading replaces the list by the matrices read up to the first broken block; false, the list
  // unchanged, when the file cannot be opened.
  bool ecrireFichier(const char* chemin, CString* raison = nullptr) const;
  bool lireFichier(const char* chemin);

  // Draws every matrix stacked downward from the point and stores "ZUREREV_MATRICES" (the block
  // references by handle) on the profile entity.
  void dessiner(double x, double y, double echelle, double ecart);
  // Rebuilds the list from the record of a drawn profile; references that no longer resolve are
  // left out.
  void chargerDepuisProfil(AcDbObjectId profil);
  void ajusterLongueurTraits(double longueur);

  std::vector<std::unique_ptr<matriceProfil>> matrices;
  AcDbObjectId idProfil;
  int indiceMatriceCourante = -1;
};

// The module's list, created empty when the plug-in is loaded.
listeMatricesProfil& matricesDuModule();
