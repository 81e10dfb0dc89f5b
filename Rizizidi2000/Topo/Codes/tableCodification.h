// tableCodification: the library of point codes, kept in a code file (".cod"), and the module's
// library bibliothequeCodes.
#pragma once

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "definitionCode.h"

class AcDbDatabase;

class tableCodification {
 public:
  // Reads the library from `path` (may be null); when that gives no code, from the installation's
  // "defcodif". When "defcodif" does not exist, the two default codes, written to it; when it
  // exists but gives no code (empty, binary, UTF-16, no complete record ...), the default codes
  // in memory only, the file left as it is and the reason said on the command line.
  explicit tableCodification(const char* path);
  virtual ~tableCodification();
  tableCodification(const tableCodification&) = delete;
  tableCodification& operator=(const tableCodification&) = delete;

  // Replaces the codes by those of the library's file: 1 when the file was read (an incomplete
  // record in it is said on the command line and left out; an empty, binary or UTF-16 file gives
  // no code); 0, codes unchanged, when the path is empty or the file cannot be opened (silently),
  // or after the message box "Erreur ouverture de fichier" when reading it fails half way. When
  // no code came, `raisonLecture` says why.
  int charger();
  // Writes every code to the library's file, replacing it only once it is whole: 1; 0 on an empty
  // path, or after the host's reason on the command line and the message box "Erreur ouverture de
  // fichier" when the file cannot be written (a read-only file is refused, and left as it is).
  // When the last charger() left definitions or lines out (incomplete, a code defined twice, a
  // field given twice, a value brought into its range ...) or read no code from the file, the
  // file read is first kept as it is beside it ("NAME-ecarte.cod", "NAME-ecarte-2.cod" ...),
  // which is said; when that copy cannot be made nothing is written.
  int sauver();
  // Only code 1 "Point topo" (block "biblio\spotblk1.dwg") and code 100 "Station"
  // ("biblio\spotblk3.dwg").
  void creerCodesParDefaut();
  // Position of the first record of that code; -1 when none.
  int indexDuCode(int code);
  // The code's label; a code the library lacks is added first, labelled libelleCodeAjoute(code).
  CString libelleDuCode(int code);
  // The order of codes a and b by a list's column: 0 code, 1 label, 2 precision then code, 3
  // block path (texts ignoring case). 0 for another column, a missing code, or a = b.
  int comparerCodes(int a, int b, int column);
  // Sorts the records by code.
  void trier();
  // The five layers of every record, created in that drawing.
  void creerCalques(AcDbDatabase* database);
  // The record at `position` edited in dialog 113 (its code fixed); on OK it takes the label,
  // block file, scale, altitude decimals and layers. 0 when the position is out of range, else 1.
  int modifierCode(int position);
  // Dialog 115 on this library: records are added, changed and deleted while it is open.
  void editer();

  // The file the library is read from and written to: trimmed of " \t,;.", lower case, ".cod"
  // appended when missing. Empty when the path is.
  CString cheminFichier() const;

  CString chemin;
  CArray<definitionCode, definitionCode> codes;
  // Why the last charger() gave no code ("le fichier est vide", "aucune ligne « Code { »" ...).
  CString raisonLecture;
  // Definitions the last charger() left out and lines of the records it did not take as written
  // (a field given twice, a line that is no field, a value brought into its range), said on the
  // command line, still in the file read until a save keeps it aside.
  int ignoresALaLecture = 0;
  int lignesRemarquees = 0;
  // The last charger() found the file but read no code from it (empty, binary, UTF-16, no
  // complete record): the file is kept aside before anything is written over it.
  bool fichierNonLu = false;

 private:
  // Keeps the file read beside it when something of it was left out; false when it cannot.
  bool garderFichierLu(const CString& fichier);
};

// The label of a code added to a library for want of one ("Code 7"): one label, whether the code
// was met by a list, an export or a point block.
CString libelleCodeAjoute(int code);

// The module's code library, read when the plug-in is loaded and released when it is unloaded;
// null in between.
extern tableCodification* bibliothequeCodes;
