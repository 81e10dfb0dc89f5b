// Dialog templates, the CDialog base (modal and modeless), data exchange and validation
// (DDX_/DDV_), and property sheets with their pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/controls.h"
#include "ui/window.h"

namespace zr::ui {

// One control of a dialog template. Kinds and style bits follow the Windows resource: a
// check box is WndKind::CheckBox (BS_AUTO3STATE for three states), radio groups start at a
// control with WS_GROUP, a default button has BS_DEFPUSHBUTTON.
struct ControlTemplate {
  int id = IDC_STATIC;
  WndKind kind = WndKind::Static;
  std::string text;
  DWORD style = 0;       // WS_DISABLED and the kind's own bits; controls are visible unless
                         // `hidden` is set
  CRect rect;            // empty: laid out one under the other
  bool hidden = false;
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  CRect rect;
  std::vector<ControlTemplate> controls;
};

// Dialog templates are resources of a module (a plug-in): registered under its resource
// handle and found through the current one (AfxSetResourceHandle), then among templates
// registered without a module.
void registerTemplate(HINSTANCE module, DialogTemplate dialogTemplate);
void unregisterTemplates(HINSTANCE module);

}  // namespace zr::ui

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

class CDataExchange;

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(const zr::ui::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog modally: its owner (the parent's top window, or the main window) is
  // disabled, OnInitDialog runs, then the driver's commands until EndDialog; the owner is
  // enabled again. Returns the EndDialog value, or -1 when the template is missing.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless and visible (unless its template hides it); FALSE when the
  // template is missing or the window exists already.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL Create(const zr::ui::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
  // Ends a modal dialog with `result` (the window stays until DoModal returns).
  void EndDialog(int result);
  // Exchanges data between the members and the controls: TRUE reads and validates them,
  // FALSE shows the members. FALSE when a conversion or validation failed (the message box
  // has been shown and the focus is on the faulty control).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  BOOL DestroyWindow() override;
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() {}
  void SetDefID(UINT id);
  DWORD GetDefID() const;

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;

  bool isModal() const { return modal_; }
  bool modalEnded() const { return ended_; }
  int templateId() const { return template_.id; }
  // Builds the window tree from the template under `parent` (property pages use it).
  HWND createFromTemplate(HWND parent, bool child);

 protected:
  CWnd* m_pParentWnd = nullptr;
  UINT m_nIDHelp = 0;
  UINT m_lpszTemplateName = 0;

 protected:
  bool loadTemplate();
  zr::ui::DialogTemplate template_;

 private:
  friend class CPropertySheet;
  bool haveTemplate_ = false;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = IDCANCEL;
};

// The state of one UpdateData pass. A failure (bad number, value out of range) shows the
// framework's message, puts the focus on the control and marks the pass failed: the rest of
// the exchange is skipped and UpdateData returns FALSE.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  void Fail();
  bool failed() const { return failed_; }

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  bool m_bEditLastControl = false;

 private:
  bool failed_ = false;
};

void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, short& value);
void DDX_Text(CDataExchange* dx, int id, BYTE& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value);
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, std::string& value);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxShort(CDataExchange* dx, short value, short minValue, short maxValue);
void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minValue, BYTE maxValue);
void DDV_MinMaxDouble(CDataExchange* dx, double const& value, double minValue, double maxValue);
void DDV_MinMaxFloat(CDataExchange* dx, float const& value, float minValue, float maxValue);
void DDV_MaxChars(CDataExchange* dx, zr::ui::Text value, int maxChars);

// A page of a property sheet: a dialog whose window is created the first time it is shown.
class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  explicit CPropertyPage(const zr::ui::DialogTemplate& dialogTemplate);
  // Called when the page becomes active; FALSE keeps the previous page.
  virtual BOOL OnSetActive();
  // Called when the page is left (and before OK): validates its data; FALSE keeps it active.
  virtual BOOL OnKillActive();
  // Called for every created page on OK or Apply; FALSE keeps the sheet open on that page.
  virtual BOOL OnApply();
  // Called for every created page on Cancel.
  virtual void OnReset();
  void OnOK() override {}
  void OnCancel() override {}
  void SetModified(BOOL changed = TRUE) { modified_ = changed != FALSE; }
  bool isModified() const { return modified_; }
  void CancelToClose() {}
  std::string caption() const;

 private:
  friend class CPropertySheet;
  bool firstSetActive_ = true;
  bool modified_ = false;
};

constexpr int ID_APPLY_NOW = 0x3021;
constexpr DWORD PSH_NOAPPLYNOW = 0x80;

class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(zr::ui::Text caption, CWnd* parent = nullptr,
                          UINT selectPage = 0);
  ~CPropertySheet() override;
  void AddPage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return active_; }
  // Leaves the active page (OnKillActive) and shows page `index` (OnSetActive).
  BOOL SetActivePage(int index);
  // Runs the sheet modally; IDOK when OK was accepted by every page, IDCANCEL otherwise.
  virtual INT_PTR DoModal();
  void EndDialog(int result);
  // OK and Apply: the active page must accept leaving; then every created page applies.
  bool apply();
  void cancel();
  bool ended() const { return ended_; }
  std::string caption() const { return caption_; }

  struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
  } m_psh;

 private:
  std::string caption_;
  CWnd* parent_ = nullptr;
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  UINT startPage_ = 0;
  bool ended_ = false;
  int result_ = IDCANCEL;
};
