// The "Infos !" window: an optional text above a table of typed columns taken from an array of
// the caller's records, which can be saved as a text file or copied to the clipboard.
#pragma once

#include <string>

#include "compat/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// Column types of colonneInfos.
constexpr int kColonneReel = 100;    // a double
constexpr int kColonneEntier = 201;  // a 32-bit int
// Any other type: a CString object.

// One column of the table: its value sits at (row record address + offset). In memory only
// (never written as bytes), so the fields are kept at their natural alignment.
struct colonneInfos {
  int largeur = 1;           // width weight
  CString titre;
  int type = 0;              // kColonneReel, kColonneEntier, anything else a CString
  signed char decimales = 2;  // reals: 0 to 9
  int offset = 0;
};

class CDlgInfos : public CDialog {
 public:
  enum { IDD = 136, IDC_ENREGISTRER = 1241, IDC_TEXTE = 1246, IDC_TABLE = 1244, IDC_COPIER = 1304 };
  // Flag 1 (a text is shown) when `texte` is given; flag 2 (a table is shown) when both counts
  // are above 0 and both pointers are given. Everything the caller gives must live until the
  // dialog returns.
  CDlgInfos(CWnd* parent, CString* texte, int nbColonnes, int nbLignes, colonneInfos* colonnes,
            const void* lignes, int pas);

  // Runs with the module's resources current, whether or not the caller made them so.
  INT_PTR DoModal() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void disposerControles();
  void ajusterColonnes();
  // The text, then with a table a line break and the tab-separated titles, then for each row a
  // line break and its tab-separated cells; "\n" line breaks.
  CString texteComplet() const;
  // The text of one cell as the table shows it: reals with their decimals (empty from 1e35 up),
  // integers with "%d", other types the string itself.
  CString texteCellule(int ligne, int colonne) const;
  int flags() const { return flags_; }
  // Writes texteComplet() with CR LF line ends to `chemin`, through the host's safe replacement;
  // false after a message box (with the host's reason) when the file cannot be written, which
  // is then left as it was.
  bool enregistrerSous(const std::string& chemin);

 protected:
  // Asks for a file (the module's resources current) and writes it (enregistrerSous).
  void OnEnregistrer();
  void OnCopier();

 private:
  CEdit edit_;
  CListCtrl liste_;
  CString* texte_;
  int nbColonnes_;
  int nbLignes_;
  int pas_;
  const unsigned char* lignes_;
  colonneInfos* colonnes_;
  int flags_ = 0;
  DECLARE_MESSAGE_MAP()
};

// Registers template 136 for the module's resource handle.
void enregistrerModeleInfos();
