// listePointsXYZ: a working list of point records (name, X, Y, Z, code, observation) filled from
// coordinate files, renumbered, saved, and placed in the drawing as survey points.
#pragma once

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "pointXYZ.h"

class AcDbDatabase;
class tableCodification;

class listePointsXYZ {
 public:
  // An empty list; with a path, the path is kept and the file read (charger).
  explicit listePointsXYZ(const char* path = nullptr);
  virtual ~listePointsXYZ();
  listePointsXYZ(const listePointsXYZ&) = delete;
  listePointsXYZ& operator=(const listePointsXYZ&) = delete;

  void vider();
  // Reads a coordinate file (`path` null: the list's path) into the list, emptied first with
  // `viderAvant` once the file is read. One point per line (LF, CR LF or CR ends): name, X, Y,
  // then optionally Z, code and the observation, separated by blanks and tabs (the observation is
  // the rest of the line as it stands, blanks and tabs inside it kept); Windows-1252
  // text, or UTF-8 after a byte-order mark. A line without a name, or whose X or Y is not a
  // number, is skipped and counted; a Z that is not a number means no altitude; a code of 0 or
  // outside 1..9999 becomes 1 (the record says so, `sansCode`). A line of the drawing points'
  // export (`lireLigneExportPoints`) whose label column is its code's label in the list's library
  // or the module's gives its remark column as the observation, not the label. "N points lus, M
  // lignes ignorées" is said on the command line.
  // 1 when read; 0 for an empty name, after the message box "Erreur ouverture de fichier" when
  // the file cannot be opened or read, and after a message when the file is empty, binary,
  // compressed or UTF-16, gives no point, writes decimal commas, or holds "X Y Z" lines without
  // names (the list then keeps the points it had before the file).
  // The terrain model reads its point files by another rule (`lireFichierPoints`, Terrain/calcul/fichierPointsMnt.h):
  // "X Y Z" without a name, Z required, commas, semicolons and double quotes parting the values
  // as blanks do, any plain decimal or a distance in architectural units. Here a name comes
  // first, Z and code may be missing, observation words may hold commas, and the numbers are the
  // module's own form (`stringToDouble`: an exponent, capital E, only after decimals), so the
  // same line may give another point or none: "7 100.5 200.25" is point 7 here, without
  // altitude, and the vertex (7, 100.5, 200.25) there.
  int charger(const char* path, bool viderAvant);
  // Writes the list (`path` null: the list's path), lower case, ".xyz" appended unless the name
  // ends with it; each record on a line of its own after a line break (so the file starts with
  // an empty line and ends without one): name, X, Y, Z ("." without altitude), code and the
  // observation, parted by tabs. The former file is replaced only once the new one is whole. 1 when written; 0
  // for an empty name, or after the message box "Erreur ouverture de fichier".
  int sauver(const char* path = nullptr);
  // Dialog 114 on this list.
  void afficher();
  // The order of the records of identifiers a and b by the column of dialog 114: 0 names (point
  // name order), 1 X, 2 Y, 3 Z, 4 code, 5 identifier. 0 for another column or a missing record.
  int comparer(int identifierA, int identifierB, int column);
  // Position of the record of that identifier; -1 when none.
  int indexDeIdentifiant(int identifier);
  // Places every record in the current point table and the drawing (null: the working one): the
  // layers of the list's codes first, then each point replacing the table's point of its name,
  // with a new block showing its observation. Every name is checked first: names that differ
  // only after their ninth character would become one point, and the list is then refused whole,
  // nothing placed, naming them (a script stops at its line). The points placed are counted on
  // the command line, with the table; the names the table cut to nine characters, the points
  // read without a valid code (given code 1) and those that could not be placed are said.
  void placerDansDessin(AcDbDatabase* database);
  // Record i named prefix + (first + i) + suffix.
  void renumeroter(CString& prefix, int& first, CString& suffix);

  tableCodification* codes = nullptr;
  CArray<pointXYZ, pointXYZ> points;
  CString chemin;

 private:
  // The path given, or the list's; trimmed of " \t,;." and lower case.
  CString nomFichier(const char* path) const;
};
