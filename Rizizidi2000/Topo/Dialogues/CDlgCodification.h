// The code dialogs: dialog 113 "Codification" edits one code record (code, label, block file
// with its preview, layers, scale, altitude decimals); dialog 115 "Table codification" lists the
// records of a library and creates, edits and deletes them.
#pragma once

#include "compat/cstring.h"
#include "ui/acui.h"
#include "ui/controls.h"
#include "ui/dialog.h"

class tableCodification;

// The templates of dialogs 113 and 115, registered with the module's other templates.
zr::ui::DialogTemplate modeleCodification();
zr::ui::DialogTemplate modeleTableCodification();

// Dialog 113. The code is checked when its field loses the focus and again by OK: "?" takes the
// smallest free code; a code outside 1..9999, or (for a new record) one the library holds, is
// refused with a message and OK keeps the dialog open. The dialog changes nothing in the library:
// its opener copies the fields back on OK.
class CDlgCodification : public CAdUiBaseDialog {
 public:
  enum { IDD = 113 };
  explicit CDlgCodification(CWnd* parent = nullptr) : CAdUiBaseDialog(IDD, parent) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnPaint() override;

  unsigned char existant = 0;  // 1: the record exists, its code cannot change
  tableCodification* codes = nullptr;
  CSpinButtonCtrl precisionSpin;
  CString code;
  CString libelle;
  CString cheminBloc;
  CString calqueAltitudes;
  CString calqueBloc;
  CString calqueCode;
  CString calqueNumero;
  CString calqueObservations;
  double echelle = 1.0;
  int precision = 0;

 protected:
  void OnKillFocusCode();
  void OnClickApercu();

 private:
  // The code text checked (and "?" replaced by a free code), as the field shows it: true when
  // it is a code the record may take.
  bool verifierCode();
  DECLARE_MESSAGE_MAP()
};

// Dialog 115 on a library: changes apply to the library at once; "Fermer" only closes.
class CDlgTableCodification : public CDialog {
 public:
  enum { IDD = 115 };
  explicit CDlgTableCodification(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  tableCodification* codes = nullptr;

 protected:
  void OnColumnClick(NMHDR* hdr, LRESULT* result);
  void OnDblClick(NMHDR* hdr, LRESULT* result);
  void OnNouveau();
  void OnSupprimer();

 private:
  // The row of the record at position `i` of the library appended to the list, or its texts set
  // again when `ligne` is given.
  void afficherCode(int i, int ligne = -1);

  CListCtrl liste_;
  DECLARE_MESSAGE_MAP()
};

// The smallest code of 1..9999 that no record of the library holds; 0 when all are taken.
int codeLibre(const tableCodification& codes);
