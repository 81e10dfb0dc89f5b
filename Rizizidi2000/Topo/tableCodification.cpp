// The code library and its file.
#include "tableCodification.h"

#include <algorithm>

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "fichierCodes.h"
#include "installation.h"
#include "ui/commdlg.h"

tableCodification* bibliothequeCodes = nullptr;

namespace {

// The only report of a file error; the callers then return 0.
void erreurFichier() { MessageBox(nullptr, "Erreur ouverture de fichier", "erreur", MB_ICONWARNING); }

}  // namespace

// Three sources are tried in order: the given path, then the installation's "defcodif", then the
// two built-in codes. In the last case they are written to the "defcodif" path, because `chemin`
// was set to it just before. A file that opens but holds no code counts as empty.
tableCodification::tableCodification(const char* path) {
  if (path != nullptr) {
    chemin = path;
    charger();
  }
  if (codes.IsEmpty()) {
    chemin = cheminInstallation("defcodif");
    charger();
  }
  if (codes.IsEmpty()) {
    creerCodesParDefaut();
    sauver();
  }
}

tableCodification::~tableCodification() = default;

// The stored path is never changed: only the name handed to the file calls. Example: " Codes.COD;"
// trims to "Codes.COD", lowers to "codes.cod" and keeps its extension; "proj." trims to "proj" and
// becomes "proj.cod". An empty result means no file.
CString tableCodification::cheminFichier() const {
  CString fichier = chemin;
  fichier.Trim(" \t,;.");
  if (fichier.IsEmpty()) return fichier;
  fichier.MakeLower();
  if (fichier.Right(4) != ".cod") fichier += ".cod";
  return fichier;
}

// Returns 0 without a message when the file does not open, and with one when closing fails; in
// both cases the library is unchanged.
int tableCodification::charger() {
  const CString fichier = cheminFichier();
  if (fichier.IsEmpty()) return 0;
  CStdioFile lu;
  if (!lu.Open(fichier, CFile::modeRead | CFile::typeText)) return 0;
  // Read aside: a file that fails half way leaves the library as it was.
  CArray<definitionCode, definitionCode> lus;
  lecteurCodes lecteur(lu, fichier);
  for (;;) {
    definitionCode code;
    // lire gives 0 at the end of the file and 1 for a definition; any other result is skipped and
    // reading goes on.
    const int resultat = code.lire(lecteur);
    if (resultat == 0) break;
    if (resultat == 1) lus.Add(code);
  }
  if (!lu.Close()) {
    erreurFichier();
    return 0;
  }
  codes.Copy(lus);
  return 1;
}

// modeCreate empties an existing file first, so a write that fails half way leaves a partial file.
int tableCodification::sauver() {
  const CString fichier = cheminFichier();
  if (fichier.IsEmpty()) return 0;
  CStdioFile ecrit;
  if (!ecrit.Open(fichier, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
    erreurFichier();
    return 0;
  }
  for (definitionCode& code : codes) code.ecrire(&ecrit);
  if (!ecrit.Close()) {
    erreurFichier();
    return 0;
  }
  return 1;
}

// The whole library is replaced by codes 1 and 100, each with its block under the installation's
// "biblio" folder.
void tableCodification::creerCodesParDefaut() {
  codes.RemoveAll();
  definitionCode point;
  point.code = 1;
  point.libelle = "Point topo";
  point.cheminBloc = cheminInstallation("biblio\\spotblk1.dwg");
  codes.Add(point);
  definitionCode station;
  station.code = 100;
  station.libelle = "Station";
  station.cheminBloc = cheminInstallation("biblio\\spotblk3.dwg");
  codes.Add(station);
}

// The first definition with that number wins: -1 when there is none.
int tableCodification::indexDuCode(int code) {
  for (int i = 0; i < codes.GetSize(); ++i) {
    if (codes[i].code == code) return i;
  }
  return -1;
}

// An unknown code is added to the library (only in memory, until sauver) with a made-up label,
// e.g. 42 gives "Code N° 42". The next call finds it.
CString tableCodification::libelleDuCode(int code) {
  int i = indexDuCode(code);
  if (i < 0) {
    definitionCode nouveau;
    nouveau.code = code;
    nouveau.libelle.Format("Code N° %d", code);
    i = codes.Add(nouveau);
  }
  return codes[i].libelle;
}

// Gives 0 when either code is unknown or both are the same. Column 2 breaks ties on precision by
// the code number. Columns 1 and 3 return CompareNoCase's value, so only its sign matters.
int tableCodification::comparerCodes(int a, int b, int column) {
  const int ia = indexDuCode(a);
  const int ib = indexDuCode(b);
  if (ia < 0 || ib < 0 || a == b) return 0;
  definitionCode& da = codes[ia];
  definitionCode& db = codes[ib];
  const auto signe = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
  switch (column) {
    case 0: return signe(a, b);
    case 1: return da.libelle.CompareNoCase(db.libelle);
    case 2: return da.precisionAltitudes != db.precisionAltitudes ? signe(da.precisionAltitudes, db.precisionAltitudes) : signe(a, b);
    case 3: return da.cheminBloc.CompareNoCase(db.cheminBloc);
    default: return 0;
  }
}

// A stable sort, so definitions sharing a number keep their order and indexDuCode still finds the
// same one first.
void tableCodification::trier() {
  std::stable_sort(codes.begin(), codes.end(), [](const definitionCode& a, const definitionCode& b) { return a.code < b.code; });
}

// Does nothing for a null drawing or when the layer table will not open for write. Otherwise each
// code adds its layers through the one open table, which is closed at the end.
void tableCodification::creerCalques(AcDbDatabase* database) {
  AcDbLayerTable* table = nullptr;
  if (database == nullptr || database->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return;
  for (definitionCode& code : codes) code.creerCalques(table);
  table->close();
}
