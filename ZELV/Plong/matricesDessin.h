// The matrices of a profile sheet in the drawing: the module's list, the label widths in the
// matrices' text styles, the matrices drawn under a profile with their records, read back, and
// the lengths of their separating lines.
#pragma once

#include "db/dbid.h"
#include "matricesProfil.h"

// The module's list, created empty when the plug-in is loaded; its new matrices take the text
// style current in the working drawing when it is asked for.
listeMatricesProfil& matricesDuModule();

// Width of the label at text height `echelle` in the style.
double largeurLibelle(const ligneMatrice& ligne, double echelle, AcDbObjectId style);
// The largest label width of a matrix, of the matrices of a list (0 for none).
double largeurLibelles(const matriceProfil& matrice, double echelle);
double largeurMaxLibelles(const listeMatricesProfil& liste, double echelle);
// pl_LargeurMatrices: 2 x echelle when that is larger than the largest label width.
double largeurColonneLibelles(const listeMatricesProfil& liste, double echelle);

// Draws the matrix with its top-left corner of lines at (x, y): frames and labels in a new
// anonymous block, the separating lines in model space, all in a new anonymous group, and the
// record "INFO_MATRICE" on the block reference.
void dessinerMatrice(matriceProfil& matrice, double x, double y, double echelle, double largeurColonne, double ecart);
// The record "INFO_MATRICE" of the block reference read back; the number of lines, 0 when it
// is missing or broken off (what was read stays).
int lireInfosMatrice(matriceProfil& matrice);
// Sets the length of the separating lines from their left end.
void ajusterLongueurTraits(matriceProfil& matrice, double longueur);
// Refreshes the origin from the block reference; false when it does not open as one.
bool lirePositionBloc(matriceProfil& matrice);

// Draws every matrix stacked downward from the point and stores "ZUREREV_MATRICES" (the block
// references by handle) on the profile entity liste.idProfil.
void dessinerMatrices(listeMatricesProfil& liste, double x, double y, double echelle, double ecart);
// Rebuilds the list from the record of a drawn profile; references that no longer resolve are
// left out.
void chargerMatricesDepuisProfil(listeMatricesProfil& liste, AcDbObjectId profil);
void ajusterLongueurTraits(listeMatricesProfil& liste, double longueur);
