// The code library and its file.
#include "tableCodification.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "compat/paths.h"
#include "ed/output.h"
#include "fichierCodes.h"
#include "fichierPointsTexte.h"
#include "Topo/Dialogues/dialoguesCodification.h"
#include "Topo/Outils/installation.h"
#include "ui/commdlg.h"

// Null until it is set outside this file; commandeVcodification and the LISP functions test it
// before using it.
tableCodification* bibliothequeCodes = nullptr;

namespace {

// Shown with no owner window, after the failure has already been printed where there is a reason
// to print.
void erreurFichier() { MessageBox(nullptr, "Erreur ouverture de fichier", "erreur", MB_ICONWARNING); }

}  // namespace

tableCodification::tableCodification(const char* path) {
  if (path != nullptr) {
    chemin = path;
    charger();
  }
  // An empty library falls through to the installation's file whether the given path was null,
  // could not be opened or gave no code, and `chemin` then names that file, so later saves write
  // there.
  if (!codes.IsEmpty()) return;
  chemin = cheminInstallation("defcodif");
  const CString fichier = cheminFichier();
  std::error_code erreur;
  // Only a file known to be absent gets the defaults written: when the check itself fails,
  // `erreur` is set and the file goes to charger instead of being replaced.
  if (!std::filesystem::exists(zr::hostPath(fichier.GetString()), erreur) && !erreur) {
    // No library yet: the default codes make the first one.
    creerCodesParDefaut();
    sauver();
    return;
  }
  // When this open fails, charger returns 0 and leaves the codes empty, so the defaults below
  // still fill the library.
  charger();
  if (!codes.IsEmpty()) return;
  // A library that gives no code is the user's file all the same: it is never overwritten
  // with the defaults, which serve in memory only.
  creerCodesParDefaut();
  acutPrintf("\nBibliothèque de codes « %s » : aucun code lu (%s) ; le fichier est laissé tel quel, les codes par "
             "défaut servent en attendant (il sera gardé à côté avant d'être remplacé).",
             zr::hostPath(fichier.GetString()).c_str(),
             raisonLecture.IsEmpty() ? "fichier illisible" : raisonLecture.GetString());
}

tableCodification::~tableCodification() = default;

// Example: " C:\Topo\Codes.COD; " trims to "C:\Topo\Codes.COD" and lowers to "c:\topo\codes.cod",
// which is kept as it is; "codes." loses its dot and becomes "codes.cod". The whole path is
// lowered, folders included.
CString tableCodification::cheminFichier() const {
  CString fichier = chemin;
  fichier.Trim(" \t,;.");
  if (fichier.IsEmpty()) return fichier;
  fichier.MakeLower();
  if (fichier.Right(4) != ".cod") fichier += ".cod";
  return fichier;
}

int tableCodification::charger() {
  const CString fichier = cheminFichier();
  raisonLecture.Empty();
  if (fichier.IsEmpty()) return 0;
  const std::string lu_sur_disque = zr::hostPath(fichier.GetString());
  // What the file is, before it is read as text: an empty, binary or UTF-16 file holds no code.
  if (std::FILE* brut = ouvrirFichierLecture(lu_sur_disque.c_str())) {
    const natureTexte nature = examinerTexte(brut);
    std::fclose(brut);
    if (nature != natureTexte::texte) {
      raisonLecture = raisonNature(nature);
      // Unlike a failed open, a non-text file empties the library and still returns 1, with the
      // flags set so the file is not overwritten unseen.
      codes.RemoveAll();
      ignoresALaLecture = lignesRemarquees = 0;
      fichierNonLu = true;
      return 1;
    }
  }
  CStdioFile lu;
  CFileException erreur;
  if (!lu.Open(fichier, CFile::modeRead | CFile::typeText, &erreur)) {
    raisonLecture = erreur.m_strMessage;
    return 0;
  }
  // Read aside: a file that fails half way leaves the library as it was.
  CArray<definitionCode, definitionCode> lus;
  lecteurCodes lecteur(lu, lu_sur_disque.c_str());
  // lire gives 0 at the end of the file and 1 for a complete definition; any other value drops
  // that definition and reading goes on.
  for (;;) {
    definitionCode code;
    const int resultat = code.lire(lecteur);
    if (resultat == 0) break;
    if (resultat != 1) continue;
    // A code defined twice: the first definition holds, the other is said and left out.
    const bool double_ = std::any_of(lus.begin(), lus.end(), [&](const definitionCode& d) { return d.code == code.code; });
    if (double_) {
      const CString pourquoi = CString("code ") + std::to_string(code.code).c_str() + " déjà défini plus haut";
      lecteur.signaler(lecteur.dernierDebut(), pourquoi);
      continue;
    }
    lus.Add(code);
  }
  // A failed close returns before the copy below, so the library keeps its previous codes.
  if (!lu.Close()) {
    erreurFichier();
    return 0;
  }
  ignoresALaLecture = lecteur.ignores();
  lignesRemarquees = lecteur.remarques();
  // The counters and the flag are set before the codes are replaced, and sauver relies on them to
  // decide whether the file must be kept aside.
  fichierNonLu = lus.IsEmpty();
  if (lus.IsEmpty()) raisonLecture = lecteur.debutsDeCode() == 0 ? "aucune ligne « Code { »" : "aucune définition complète";
  codes.Copy(lus);
  return 1;
}

bool tableCodification::garderFichierLu(const CString& fichier) {
  // Nothing was lost at reading, so the file can be replaced as it is.
  if (ignoresALaLecture == 0 && lignesRemarquees == 0 && !fichierNonLu) return true;
  const std::string lu = zr::hostPath(fichier.GetString());
  std::error_code erreur;
  // A symbolic link counts as present even when exists() is false, so a dangling link is not
  // treated as free space.
  if (!std::filesystem::exists(lu, erreur) && !std::filesystem::is_symlink(lu, erreur)) {
    ignoresALaLecture = lignesRemarquees = 0;
    fichierNonLu = false;
    return true;
  }
  // What the file holds that the library does not: said as the copy is made.
  CString quoi;
  if (fichierNonLu) {
    quoi = "aucun code n'en a été lu";
    if (!raisonLecture.IsEmpty()) quoi += " (" + raisonLecture + ")";
  } else {
    CString definitions, lignes;
    if (ignoresALaLecture > 0) definitions.Format("%d définition(s) illisible(s)", ignoresALaLecture);
    if (lignesRemarquees > 0) lignes.Format("%d ligne(s) non prise(s) telle(s) quelle(s)", lignesRemarquees);
    // Example: 2 and 3 give "2 définition(s) illisible(s) et 3 ligne(s) non prise(s) telle(s)
    // quelle(s) à la lecture".
    quoi = definitions + (definitions.IsEmpty() || lignes.IsEmpty() ? "" : " et ") + lignes + " à la lecture";
  }
  // A name of its own beside it, never one of the user's files.
  const std::string base = lu.size() > 4 ? lu.substr(0, lu.size() - 4) : lu;
  for (int k = 1; k < 1000; ++k) {
    std::string a_cote = base + "-ecarte";
    if (k > 1) {
      a_cote += '-';
      a_cote += std::to_string(k);
    }
    a_cote += ".cod";
    if (std::filesystem::exists(a_cote, erreur) || std::filesystem::is_symlink(a_cote, erreur)) continue;
    // CopyFileA is told to fail if the target exists, so a name taken since the check is never
    // overwritten; that failure ends the search.
    if (!CopyFileA(lu.c_str(), a_cote.c_str(), TRUE)) break;
    acutPrintf("\nBibliothèque de codes « %s » : %s ; le fichier lu est gardé tel quel sous « %s ».", lu.c_str(),
               quoi.GetString(), a_cote.c_str());
    // Flags cleared only after a successful copy, so the next save does not copy the same file
    // again.
    ignoresALaLecture = lignesRemarquees = 0;
    fichierNonLu = false;
    return true;
  }
  acutPrintf("\nBibliothèque de codes non enregistrée : le fichier lu « %s » (%s) ne peut être gardé à côté.", lu.c_str(),
             quoi.GetString());
  return false;
}

int tableCodification::sauver() {
  const CString fichier = cheminFichier();
  if (fichier.IsEmpty()) return 0;
  // Definitions left out at reading stay in the file read, kept aside before it is replaced.
  if (!garderFichierLu(fichier)) {
    erreurFichier();
    return 0;
  }
  CStdioFile ecrit;
  CFileException erreur;
  if (!ecrit.Open(fichier, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur)) {
    acutPrintf("\nBibliothèque de codes non enregistrée : %s", erreur.m_strMessage.GetString());
    erreurFichier();
    return 0;
  }
  // Written in the array's current order; nothing sorts the codes here.
  for (definitionCode& code : codes) code.ecrire(&ecrit);
  if (!ecrit.Close(&erreur)) {
    acutPrintf("\nBibliothèque de codes non enregistrée : %s", erreur.m_strMessage.GetString());
    erreurFichier();
    return 0;
  }
  return 1;
}

void tableCodification::creerCodesParDefaut() {
  // The defaults replace the library rather than add to it.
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

int tableCodification::indexDuCode(int code) {
  for (int i = 0; i < codes.GetSize(); ++i) {
    if (codes[i].code == code) return i;
  }
  return -1;
}

CString libelleCodeAjoute(int code) {
  CString libelle;
  libelle.Format("Code %d", code);
  return libelle;
}

// A missing code is appended in memory only, so the indices of existing records do not change.
// Example: code 7 absent gives a new record labelled "Code 7", and "Code 7" is returned.
CString tableCodification::libelleDuCode(int code) {
  int i = indexDuCode(code);
  if (i < 0) {
    definitionCode nouveau;
    nouveau.code = code;
    nouveau.libelle = libelleCodeAjoute(code);
    i = codes.Add(nouveau);
  }
  return codes[i].libelle;
}

int tableCodification::comparerCodes(int a, int b, int column) {
  const int ia = indexDuCode(a);
  const int ib = indexDuCode(b);
  // Equal codes compare 0 before any column is looked at, and an unknown code makes the pair
  // unordered.
  if (ia < 0 || ib < 0 || a == b) return 0;
  definitionCode& da = codes[ia];
  definitionCode& db = codes[ib];
  const auto signe = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
  switch (column) {
    case 0: return signe(a, b);
    case 1: return da.libelle.CompareNoCase(db.libelle);
    // Ties on precision fall back to the code. Example: precisions 2 and 2 for codes 4 and 9 give
    // -1. Columns 1 and 3 have no tie-break.
    case 2: return da.precisionAltitudes != db.precisionAltitudes ? signe(da.precisionAltitudes, db.precisionAltitudes) : signe(a, b);
    case 3: return da.cheminBloc.CompareNoCase(db.cheminBloc);
    default: return 0;
  }
}

void tableCodification::trier() {
  // A stable sort, so records sharing a code keep their relative order.
  std::stable_sort(codes.begin(), codes.end(), [](const definitionCode& a, const definitionCode& b) { return a.code < b.code; });
}

void tableCodification::creerCalques(AcDbDatabase* database) {
  AcDbLayerTable* table = nullptr;
  // A null drawing or a layer table that cannot be opened for writing does nothing; otherwise the
  // table is closed once, after every record.
  if (database == nullptr || database->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return;
  for (definitionCode& code : codes) code.creerCalques(table);
  table->close();
}

int tableCodification::modifierCode(int position) {
  if (position < 0 || position >= codes.GetSize()) return 0;
  // The dialog's result is not looked at: 1 is returned even when it is cancelled.
  dialogueModifierCode(*this, codes[position]);
  return 1;
}

void tableCodification::editer() { dialogueTableCodification(*this); }
