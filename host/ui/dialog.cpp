// Dialog templates, CDialog (modal and modeless), data exchange and validation.
#include "core/wholenumberinternal.h"
#include "ui/dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/console.h"
#include "core/text.h"
#include "core/wholenumber.h"
#include "ui/commdlg.h"
#include "ui/dialoginternal.h"
#include "ui/internal.h"
#include "ui/windowinternal.h"

using namespace zr::ui;

namespace {

// The registry of dialog templates, keyed by the module that registered them and the template id,
// created on first use and shared by every lookup.
std::map<std::pair<HINSTANCE, int>, DialogTemplate>& templates() {
  static std::map<std::pair<HINSTANCE, int>, DialogTemplate> all;
  return all;
}
// The module that findTemplate searches first, as set by AfxSetResourceHandle; it starts null.
HINSTANCE& currentResource() {
  static HINSTANCE current = nullptr;
  return current;
}

WndKind kindOf(const ControlTemplate& c) { return c.kind; }

// Gives the place of a control whose template has an empty rectangle, stacking such controls 20
// units apart from (10, 10). For example, a button in row 2 gets (10, 50, 70, 64).
CRect defaultRect(WndKind kind, int row) {
  int height = 14;
  int width = 200;
  switch (kind) {
    case WndKind::ListView:
    case WndKind::TreeView:
    case WndKind::ListBox:
    case WndKind::RichEdit:
    case WndKind::WebBrowser: width = 400; height = 160; break;
    case WndKind::Button: width = 60; break;
    default: break;
  }
  return CRect(10, 10 + row * 20, 10 + width, 10 + row * 20 + height);
}

}  // namespace

namespace zr::ui {
// A later template with the same module and id replaces the earlier one.
void registerTemplate(HINSTANCE module, DialogTemplate t) {
  int id = t.id;
  templates()[{module, id}] = std::move(t);
}
void unregisterTemplates(HINSTANCE module) {
  std::erase_if(templates(), [module](const auto& e) { return e.first.first == module; });
}
// Looks under the current resource module first, then under the null module. The returned pointer
// stays valid only until that entry is replaced or its module unregistered.
const DialogTemplate* findTemplate(int id) {
  auto& all = templates();
  auto it = all.find({currentResource(), id});
  if (it == all.end()) it = all.find({nullptr, id});
  return it == all.end() ? nullptr : &it->second;
}
}  // namespace zr::ui

HINSTANCE AfxGetResourceHandle() { return currentResource(); }
void AfxSetResourceHandle(HINSTANCE module) { currentResource() = module; }

// ---------------------------------------------------------------------------------------------
// CDialog.

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_lpszTemplateName(templateId) {
  // Only the id is known here; loadTemplate fetches the rest from the registry when the dialog is
  // first shown.
  template_.id = static_cast<int>(templateId);
}
CDialog::CDialog(const DialogTemplate& t, CWnd* parent)
    : m_pParentWnd(parent), template_(t), haveTemplate_(true) {}
// The window's `object` points back at this dialog, so a window still live is destroyed with it.
CDialog::~CDialog() {
  if (isLive(m_hWnd)) destroyWindow(m_hWnd);
}

// The template is copied once, so later changes to the registry do not reach a dialog that has
// already loaded it.
bool CDialog::loadTemplate() {
  if (haveTemplate_) return true;
  const DialogTemplate* t = findTemplate(template_.id);
  if (t == nullptr) return false;
  template_ = *t;
  haveTemplate_ = true;
  return true;
}

HWND CDialog::createFromTemplate(HWND parent, bool child) {
  // An empty template rectangle gives a 440 by 300 dialog.
  CRect rect = template_.rect.IsRectEmpty() ? CRect(0, 0, 440, 300) : template_.rect;
  HWND w = createWindow(WndKind::Dialog, child ? 0 : template_.id, template_.caption, 0, rect,
                        child ? parent : nullptr);
  // A top-level dialog gets `parent` as its owner rather than as its parent window.
  if (!child) w->owner = parent;
  m_hWnd = w;
  w->object = this;
  int row = 0;
  HWND previous = nullptr;
  for (const ControlTemplate& c : template_.controls) {
    CRect r = c.rect.IsRectEmpty() ? defaultRect(c.kind, row) : c.rect;
    ++row;
    HWND cw = createWindow(kindOf(c), c.id, c.text, c.style, r, w);
    cw->visible = !c.hidden;
    // An auto-buddy spin takes the control created just before it in template order; a spin listed
    // first gets no buddy.
    if (c.kind == WndKind::Spin && (c.style & UDS_AUTOBUDDY)) cw->buddy = previous;
    // The low two style bits give the combo type: a drop-down list starts with no text, since its
    // text can only come from a selection.
    if (c.kind == WndKind::ComboBox && (c.style & 0x3) == CBS_DROPDOWNLIST) cw->text.clear();
    if (c.kind == WndKind::ListView) cw->columns.clear();
    previous = cw;
  }
  return w;
}

// Returns -1 without showing anything when no template is found or the window is already live.
// Otherwise it returns whatever EndDialog set, or IDCANCEL.
INT_PTR CDialog::DoModal() {
  if (!loadTemplate() || isLive(m_hWnd)) return -1;
  CWnd* owner = GetSafeOwner(m_pParentWnd);
  HWND ownerWnd = owner != nullptr ? owner->m_hWnd : nullptr;
  HWND w = createFromTemplate(ownerWnd, false);
  modal_ = true;
  ended_ = false;
  // Starts as IDCANCEL, so a session ended without EndDialog reports Cancel.
  result_ = IDCANCEL;
  // The owner is disabled while the dialog runs, as a modal dialog's owner is.
  bool ownerWasEnabled = isLive(ownerWnd) && ownerWnd->enabled;
  if (ownerWasEnabled) ::EnableWindow(ownerWnd, FALSE);
  HWND previousActive = ::SetActiveWindow(w);

  if (!OnInitDialog()) {
    // Returning FALSE means the dialog set the focus itself.
  } else if (isLive(w) && w->focus == nullptr) {
    // Focus goes to the first child in creation order that is enabled, visible and not a static,
    // group box or picture.
    for (auto& c : w->children) {
      bool focusable = c->enabled && c->visible && c->kind != WndKind::Static &&
                       c->kind != WndKind::GroupBox && c->kind != WndKind::Picture;
      if (focusable) {
        detail::moveFocus(c.get());
        break;
      }
    }
  }
  // OnInitDialog may already have called EndDialog; the driver loop is then skipped.
  if (!ended_ && isLive(w)) {
    std::string name = template_.caption.empty() ? "dialogue " + std::to_string(template_.id)
                                                 : template_.caption;
    // The loop polls ended_ after each command. On end of input it sends an IDCANCEL click, so an
    // overridden OnCancel runs, and it forces EndDialog only if that handler left the dialog open.
    detail::runDialogSession(
        w, name, [](void* d) { return static_cast<CDialog*>(d)->ended_; }, this,
        [](void* d) {
          auto* dlg = static_cast<CDialog*>(d);
          dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
          if (!dlg->ended_) dlg->EndDialog(IDCANCEL);
        });
  }
  // The owner is enabled again only if it was enabled before the dialog disabled it.
  if (ownerWasEnabled) ::EnableWindow(ownerWnd, TRUE);
  ::SetActiveWindow(previousActive != nullptr ? previousActive : ownerWnd);
  // The window is destroyed here, not in EndDialog; result_ survives for the return value.
  if (isLive(m_hWnd)) destroyWindow(m_hWnd);
  modal_ = false;
  return result_;
}

// Shows a modeless dialog: OnInitDialog runs, but no driver loop. FALSE means the window is
// already live, no template was found, or the window died during OnInitDialog.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (isLive(m_hWnd)) return FALSE;
  // A template loaded for another id is dropped, so the new id is looked up again.
  if (!haveTemplate_ || template_.id != static_cast<int>(templateId)) {
    haveTemplate_ = false;
    template_.id = static_cast<int>(templateId);
  }
  m_pParentWnd = parent;
  if (!loadTemplate()) return FALSE;
  CWnd* owner = GetSafeOwner(parent);
  HWND w = createFromTemplate(owner != nullptr ? owner->m_hWnd : nullptr, false);
  modal_ = false;
  OnInitDialog();
  if (isLive(w)) paintPending(w);
  return isLive(w) ? TRUE : FALSE;
}

BOOL CDialog::Create(const DialogTemplate& t, CWnd* parent) {
  if (isLive(m_hWnd)) return FALSE;
  template_ = t;
  haveTemplate_ = true;
  // The ids match, so the other overload keeps the template just set instead of looking it up.
  return Create(static_cast<UINT>(t.id), parent);
}

void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  // A modeless dialog is only hidden; a modal one is destroyed by DoModal once its loop sees
  // ended_.
  if (!modal_ && isLive(m_hWnd)) ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  if (!isLive(m_hWnd)) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  // FALSE when any exchange or validation in DoDataExchange failed; the controls exchanged before
  // the failure keep what they received.
  return dx.failed() ? FALSE : TRUE;
}

BOOL CDialog::DestroyWindow() {
  if (!isLive(m_hWnd)) return FALSE;
  destroyWindow(m_hWnd);
  return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control != nullptr) detail::moveFocus(control->m_hWnd);
}
// Marks the matching button as the default and clears the flag on every other button.
void CDialog::SetDefID(UINT id) {
  if (!isLive(m_hWnd)) return;
  for (auto& c : m_hWnd->children) {
    if (c->kind != WndKind::Button) continue;
    if (c->id == static_cast<int>(id)) c->style |= BS_DEFPUSHBUTTON;
    else c->style &= ~BS_DEFPUSHBUTTON;
  }
}
DWORD CDialog::GetDefID() const {
  if (!isLive(m_hWnd)) return 0;
  for (auto& c : m_hWnd->children) {
    // The first button whose type bits equal BS_DEFPUSHBUTTON wins; with none, IDOK is reported.
    if (c->kind == WndKind::Button && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      return static_cast<DWORD>(c->id);
    }
  }
  return IDOK;
}

BOOL CDialog::OnInitDialog() {
  // Loads the member values into the controls.
  UpdateData(FALSE);
  return TRUE;
}
void CDialog::OnOK() {
  // A failed validation leaves the dialog open with the focus on the refused field.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
void CDialog::OnCancel() { EndDialog(IDCANCEL); }
void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnCommand(WPARAM wp, LPARAM lp) {
  // The base handling runs first, so a handler it dispatches to for IDOK or IDCANCEL takes the
  // place of OnOK and OnCancel. Only clicks reach the defaults.
  if (CWnd::OnCommand(wp, lp)) return TRUE;
  if (HIWORD(wp) != BN_CLICKED) return FALSE;
  if (LOWORD(wp) == IDOK) {
    OnOK();
    return TRUE;
  }
  if (LOWORD(wp) == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Data exchange.

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

// Records the control so that Fail, failWith and the DDV checks after it act on it.
HWND CDataExchange::PrepareCtrl(int id) {
  HWND w = findChild(m_pDlgWnd != nullptr ? m_pDlgWnd->m_hWnd : nullptr, id);
  m_hWndLastControl = w;
  m_bEditLastControl = false;
  return w;
}
HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND w = PrepareCtrl(id);
  m_bEditLastControl = true;
  return w;
}
// During a load the failure is only recorded. During a save the focus moves to the last control,
// and an edit control gets its whole text selected.
void CDataExchange::Fail() {
  failed_ = true;
  if (!m_bSaveAndValidate || !isLive(m_hWndLastControl)) return;
  detail::moveFocus(m_hWndLastControl);
  if (m_bEditLastControl) {
    m_hWndLastControl->selStart = 0;
    m_hWndLastControl->selEnd = static_cast<int>(m_hWndLastControl->text.size());
  }
}

namespace {

// Once one exchange fails, every later DDX and DDV call in the same pass does nothing, so the
// first refused field keeps the focus.
bool skip(CDataExchange* dx) { return dx == nullptr || dx->failed(); }

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  // A text of only spaces and tabs gives an empty string.
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// A field's value refused: said in a message box, and the dialog stays open for it to be typed
// again. A script cannot type it again: it stops, naming the field and the line that typed the
// value (the box and the dialog then get Escape).
void failWith(CDataExchange* dx, const std::string& message) {
  // The console refusal names the field and the script line that typed it when the control is
  // live; otherwise it gives only the message.
  HWND w = dx->m_hWndLastControl;
  if (isLive(w)) zr::Console::instance().refuseAt(w->typedAtLine, detail::fieldName(w) + " : " + message);
  else zr::Console::instance().refuse(message);
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  dx->Fail();
}

// Reads a whole integer (spaces and tabs around allowed) within [lo, hi].
bool readInteger(const std::string& text, long long lo, long long hi, long long& value) {
  int64_t v = 0;
  if (!zr::num::parseWholeNumber(trimmed(text), lo, hi, v)) return false;
  value = v;
  return true;
}

// Reads a whole real number, locale-independently ("." as the decimal point).
bool readReal(const std::string& text, double& value) {
  std::string t = trimmed(text);
  if (t.empty()) return false;
  // A leading '+' is removed because std::from_chars does not accept one. Example: " +2.5 " gives
  // 2.5, while "2,5" fails on the comma and "inf" parses but fails std::isfinite.
  if (t.front() == '+') t.erase(t.begin());
  const char* b = t.c_str();
  auto [end, ec] = std::from_chars(b, b + t.size(), value);
  return ec == std::errc() && end == b + t.size() && std::isfinite(value);
}

std::string realText(double v) {
  char buf[64];
  // Fifteen significant digits in %g form: 0.1 gives "0.1", and 1e20 gives "1e+20".
  std::snprintf(buf, sizeof buf, "%.*g", 15, v);
  return buf;
}

// Loading writes the decimal text. Saving accepts only a whole number within [lo, hi]; when it is
// refused, `value` is left unchanged.
template <typename T>
void exchangeInteger(CDataExchange* dx, int id, T& value, long long lo, long long hi,
                     const char* message) {
  if (skip(dx)) return;
  HWND w = dx->PrepareEditCtrl(id);
  if (!isLive(w)) return;
  if (!dx->m_bSaveAndValidate) {
    w->text = std::to_string(value);
    return;
  }
  long long v = 0;
  if (!readInteger(w->text, lo, hi, v)) return failWith(dx, message);
  value = static_cast<T>(v);
}

template <typename T>
void exchangeReal(CDataExchange* dx, int id, T& value) {
  if (skip(dx)) return;
  HWND w = dx->PrepareEditCtrl(id);
  if (!isLive(w)) return;
  if (!dx->m_bSaveAndValidate) {
    w->text = realText(static_cast<double>(value));
    return;
  }
  double v = 0;
  if (!readReal(w->text, v)) return failWith(dx, "Entrez un nombre.");
  value = static_cast<T>(v);
}

}  // namespace

// Text is copied as it stands, without trimming or validation.
void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  if (skip(dx)) return;
  HWND w = dx->PrepareEditCtrl(id);
  if (!isLive(w)) return;
  if (dx->m_bSaveAndValidate) value = w->text;
  else w->text = value;
}
void DDX_Text(CDataExchange* dx, int id, int& value) {
  exchangeInteger(dx, id, value, INT32_MIN, INT32_MAX, "Entrez un nombre entier.");
}
void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  // The range starts at 0, so "-1" is refused rather than wrapped.
  exchangeInteger(dx, id, value, 0, UINT32_MAX, "Entrez un nombre entier positif.");
}
void DDX_Text(CDataExchange* dx, int id, short& value) {
  exchangeInteger(dx, id, value, INT16_MIN, INT16_MAX,
                  "Entrez un nombre entier compris entre -32768 et 32767.");
}
void DDX_Text(CDataExchange* dx, int id, BYTE& value) {
  exchangeInteger(dx, id, value, 0, 255, "Entrez un nombre entier compris entre 0 et 255.");
}
void DDX_Text(CDataExchange* dx, int id, double& value) { exchangeReal(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, float& value) { exchangeReal(dx, id, value); }

namespace {
// The CString forms exchange through a std::string.
template <typename Exchange>
void viaString(CDataExchange* dx, int id, CString& value, Exchange exchange) {
  std::string text = value.str();
  exchange(dx, id, text);
  if (dx != nullptr && dx->m_bSaveAndValidate && !dx->failed()) value = CString(std::move(text));
}
}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  viaString(dx, id, value, [](CDataExchange* d, int i, std::string& t) { DDX_Text(d, i, t); });
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (skip(dx)) return;
  HWND w = dx->PrepareCtrl(id);
  if (!isLive(w)) return;
  if (dx->m_bSaveAndValidate) value = w->check;
  else w->check = std::clamp(value, 0, 2);
}

// The group runs from firstId through the following siblings up to the next one with WS_GROUP.
// Only radio buttons are counted. Example: radio, radio, static, radio gives the last radio index
// 2.
void DDX_Radio(CDataExchange* dx, int firstId, int& value) {
  if (skip(dx)) return;
  HWND first = dx->PrepareCtrl(firstId);
  if (!isLive(first) || !isLive(first->parent)) return;
  auto& siblings = first->parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [first](auto& c) { return c.get() == first; });
  int index = 0;
  // Saving gives -1 when none is checked; with several checked, the last one's index is kept.
  if (dx->m_bSaveAndValidate) value = -1;
  for (; it != siblings.end(); ++it) {
    HWND r = it->get();
    if (r != first && (r->style & WS_GROUP)) break;
    if (r->kind != WndKind::RadioButton) continue;
    if (dx->m_bSaveAndValidate) {
      if (r->check == BST_CHECKED) value = index;
    } else {
      r->check = index == value ? BST_CHECKED : BST_UNCHECKED;
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  if (skip(dx)) return;
  HWND w = dx->PrepareCtrl(id);
  if (!isLive(w)) return;
  if (dx->m_bSaveAndValidate) index = w->curSel;
  else static_cast<CComboBox*>(CWnd::FromHandle(w))->SetCurSel(index);
}
namespace {
// Saving reads the box's text. Loading selects by prefix, or by exact text when `exact` is set.
// With no match, the text is set only when the box is not a drop-down list; a drop-down list keeps
// its current selection.
void comboString(CDataExchange* dx, int id, std::string& value, bool exact) {
  if (skip(dx)) return;
  HWND w = dx->PrepareCtrl(id);
  if (!isLive(w)) return;
  if (dx->m_bSaveAndValidate) {
    value = w->text;
    return;
  }
  auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(w));
  int i = exact ? combo->FindStringExact(-1, value) : combo->FindString(-1, value);
  if (i != CB_ERR) combo->SetCurSel(i);
  else if ((w->style & 0x3) != CBS_DROPDOWNLIST) w->text = value;  // free text
}
}  // namespace
void DDX_CBString(CDataExchange* dx, int id, std::string& value) { comboString(dx, id, value, false); }
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value) { comboString(dx, id, value, true); }

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  viaString(dx, id, value, [](CDataExchange* d, int i, std::string& t) { DDX_CBString(d, i, t); });
}
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
  viaString(dx, id, value, [](CDataExchange* d, int i, std::string& t) { DDX_CBStringExact(d, i, t); });
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  if (skip(dx)) return;
  HWND w = dx->PrepareCtrl(id);
  if (!isLive(w)) return;
  auto* list = static_cast<CListBox*>(CWnd::FromHandle(w));
  if (dx->m_bSaveAndValidate) index = list->GetCurSel();
  else list->SetCurSel(index);
}
void DDX_LBString(CDataExchange* dx, int id, std::string& value) {
  if (skip(dx)) return;
  HWND w = dx->PrepareCtrl(id);
  if (!isLive(w)) return;
  auto* list = static_cast<CListBox*>(CWnd::FromHandle(w));
  if (dx->m_bSaveAndValidate) {
    list->GetText(list->GetCurSel(), value);
  } else {
    list->SelectString(-1, value);
  }
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
  viaString(dx, id, value, [](CDataExchange* d, int i, std::string& t) { DDX_LBString(d, i, t); });
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // There is no failure check here: a control is still attached after an earlier exchange failed,
  // but only once, while its wrapper has no live window.
  if (dx == nullptr) return;
  if (isLive(control.m_hWnd)) return;
  HWND w = dx->PrepareCtrl(id);
  if (isLive(w)) control.Attach(w);
}

namespace {
// Checks only during a save, and refuses through the last prepared control. It must therefore
// follow the DDX call of the same field.
template <typename T>
void minMax(CDataExchange* dx, T value, T lo, T hi, const std::string& message) {
  if (skip(dx) || !dx->m_bSaveAndValidate) return;
  if (value < lo || value > hi) failWith(dx, message);
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* dx, int value, int lo, int hi) {
  minMax(dx, value, lo, hi,
         "Entrez un nombre entier compris entre " + std::to_string(lo) + " et " + std::to_string(hi) + ".");
}
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT lo, UINT hi) {
  minMax(dx, value, lo, hi,
         "Entrez un nombre entier compris entre " + std::to_string(lo) + " et " + std::to_string(hi) + ".");
}
// A short or byte is widened to int and checked with the int message.
void DDV_MinMaxShort(CDataExchange* dx, short value, short lo, short hi) {
  DDV_MinMaxInt(dx, value, lo, hi);
}
void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE lo, BYTE hi) {
  DDV_MinMaxInt(dx, value, lo, hi);
}
void DDV_MinMaxDouble(CDataExchange* dx, double const& value, double lo, double hi) {
  minMax(dx, value, lo, hi, "Entrez un nombre compris entre " + realText(lo) + " et " + realText(hi) + ".");
}
void DDV_MinMaxFloat(CDataExchange* dx, float const& value, float lo, float hi) {
  DDV_MinMaxDouble(dx, value, lo, hi);
}
// A load sets the text limit on the last prepared control. A save counts UTF-8 characters, so "é"
// (two bytes) counts as one.
void DDV_MaxChars(CDataExchange* dx, zr::ui::Text value, int maxChars) {
  if (skip(dx)) return;
  if (!dx->m_bSaveAndValidate) {
    if (isLive(dx->m_hWndLastControl)) dx->m_hWndLastControl->limitText = maxChars;
    return;
  }
  // Characters, not bytes.
  if (static_cast<long long>(zr::text::charCount(value)) > maxChars) {
    failWith(dx, "Entrez au plus " + std::to_string(maxChars) + " caractères.");
  }
}
