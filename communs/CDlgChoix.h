// The generic choice dialogs: one string out of a list (dialog 168), ticks over a list of strings
// (dialog 158, through chooseItems), and the conversion of up to four sizes between paper
// millimetres or centimetres at a scale 1/N and drawing units (dialog 113).
#pragma once

#include "compat/cstring.h"
#include "ui/dialog.h"

// Picks one string of a list. The items belong to the caller.
class CDlgChoixSimple : public CDialog {
 public:
  enum { IDD = 168 };
  CDlgChoixSimple(CStringArray* items, const char* prompt, const char* title,
                  CWnd* parent = nullptr);
  // Runs with the module's resources current, whether or not the caller made them so.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The index accepted with OK while exactly one item was selected; -1 otherwise.
  int choix() const { return choix_; }

 protected:
  void OnClickListe(NMHDR* hdr, LRESULT* result);

 private:
  CStringArray* items_;
  CString prompt_;
  CString title_;
  int choix_ = -1;
  DECLARE_MESSAGE_MAP()
};

// Ticks any number of strings of a list; the check states (0 or 1 per item) are read at opening
// and written back on OK only. Both arrays belong to the caller.
class CDlgChoixMultiple : public CDialog {
 public:
  enum { IDD = 158 };
  CDlgChoixMultiple(CStringArray* items, CWordArray* etats, const char* prompt,
                    const char* caption, CWnd* parent = nullptr, const char* colonne = nullptr);
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  void OnTous();
  void OnAucun();
  void OnInverser();

 private:
  CString caption_;
  CString colonne_;
  CWordArray* etats_;
  CStringArray* items_;
  CString prompt_;
  DECLARE_MESSAGE_MAP()
};

// Converts sizes between paper units at the scale 1/N and drawing units. The scale N and the
// unit of each row (1 mm, 2 cm) are settings of the module: they keep their values from one use
// of the dialog to the next.
class CDlgConvertEchelleVersAcad : public CDialog {
 public:
  enum { IDD = 113 };
  static constexpr int kMaxChamps = 4;
  explicit CDlgConvertEchelleVersAcad(CWnd* parent = nullptr);

  // Adds a row: its label and the caller's value in drawing units (read at opening, written back
  // on OK). 0 when four rows exist already, else 1.
  int ajouterChamp(const char* libelle, double* valeur);
  // No rows, and all four units back to mm (the scale is kept).
  void reinitialiser();
  // The value as "%f" without the trailing zeros of its decimals nor a trailing ".".
  static void formaterReel(double* valeur, CString& texte);

  int nombreChamps() const { return nbChamps_; }
  // The module's settings.
  static double echelle();
  static int unite(int row);
  static void setEchelle(double n);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnKillFocusChamp(UINT id);
  void OnUnite(UINT id);

 private:
  void papierVersDessin(int row);
  void dessinVersPapier(int row);
  void afficherReel(int id, double value);
  double lireReel(int id) const;

  int nbChamps_ = 0;
  CStringArray libelles_;
  double* valeurs_[kMaxChamps] = {};
  DECLARE_MESSAGE_MAP()
};

// Opens dialog 168 with no parent (the caller has made the module's resources current). 1 and
// `*choisi` = the item's index when closed with OK while exactly one item is selected; 0
// otherwise (Cancel, OK without a selection, a missing template).
int chooseItem(int* choisi, CStringArray* items, const char* prompt, const char* title);
// Opens dialog 158 with the module's resources current, the list's column titled `colonne`
// ("Modeles" when null). 1 when closed with OK (the states then hold the ticks), 0 on Cancel; 0 at
// once, showing nothing, when the two arrays differ in size or one is missing.
int chooseItems(CStringArray* items, CWordArray* etats, const char* prompt, const char* caption,
                const char* colonne = nullptr);

// Registers the templates of dialogs 168, 158 and 113 for the module's resource handle.
void enregistrerModelesChoix();
