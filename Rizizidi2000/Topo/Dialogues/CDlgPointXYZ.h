// Dialog 117 "Point en XYZ": the fields of one point (number, X, Y, Z, code, observations), its
// code chosen among the labels of a code library. No command opens it yet: it is the form a
// point record is typed into.
#pragma once

#include "compat/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

class tableCodification;

// The template of dialog 117, registered with the module's other templates.
zr::ui::DialogTemplate modelePointXYZ();

class CDlgPointXYZ : public CDialog {
 public:
  enum { IDD = 117 };
  explicit CDlgPointXYZ(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  // The code combo receives the label of every code of the library (none without a library),
  // kept sorted by the control.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  tableCodification* codes = nullptr;  // set by the opener; not owned
  CComboBox comboCode;                 // 1023, a drop-down with an edit field
  CString observations;                // 1025
  CString x;                           // 1014
  CString y;                           // 1011
  CString z;                           // 1021
  CString numero;                      // 1028
};
