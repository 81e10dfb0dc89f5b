// Window models, the CWnd wrapper, message routing and the posted-message queue.
#include "ui/window.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_set>

#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dc.h"
#include "ui/internal.h"
#include "ui/windowinternal.h"

namespace zr::ui {
namespace {

// Every handle created and not yet destroyed. isLive checks against it, so a destroyed handle is
// treated like no window at all by every function that tests it.
std::unordered_set<HWND>& liveSet() {
  static std::unordered_set<HWND> live;
  return live;
}

// The window GetActiveWindow and GetFocus start from. destroyWindow clears it when that window
// goes.
HWND& activeWindowSlot() {
  static HWND active = nullptr;
  return active;
}

// Parentless windows in creation order. These are owned by raw pointer and freed by destroyWindow,
// while a child is owned through its parent's children vector.
std::vector<HWND>& topLevel() {
  static std::vector<HWND> all;
  return all;
}

// Messages from PostMessage in posting order, until PeekMessage removes them.
std::deque<MSG>& postedQueue() {
  static std::deque<MSG> queue;
  return queue;
}

// Children are unregistered first, then the window itself. Each wrapper loses its handle, so a
// later ~CWnd or isLive test does not reach a window about to be freed. No memory is freed here.
void unregisterTree(HWND w) {
  for (auto& child : w->children) unregisterTree(child.get());
  liveSet().erase(w);
  for (CWnd* wrapper : w->attached) wrapper->m_hWnd = nullptr;
  w->attached.clear();
  // The window's own object is cleared only if it still points back at this window. A wrapper
  // already attached elsewhere keeps its handle.
  if (w->object != nullptr && w->object->m_hWnd == w) w->object->m_hWnd = nullptr;
  w->object = nullptr;
}

}  // namespace

bool isLive(HWND w) { return w != nullptr && liveSet().count(w) != 0; }

HWND createWindow(WndKind kind, int id, zr::ui::Text text, DWORD style, const CRect& rect,
                  HWND parent) {
  // The window is also freed with its parent's children vector: erasing it from there frees the
  // whole subtree.
  auto owned = std::make_unique<HWND__>();
  HWND w = owned.get();
  w->kind = kind;
  w->id = id;
  w->text = std::string(text);
  w->style = style;
  w->rect = rect;
  // enabled is the state actually used. It is kept in step with the WS_DISABLED bit by
  // EnableWindow and ModifyStyle.
  w->enabled = (style & WS_DISABLED) == 0;
  w->parent = parent;
  liveSet().insert(w);
  if (parent != nullptr) {
    parent->children.push_back(std::move(owned));
  } else {
    owned.release();  // top-level windows are freed by destroyWindow
    topLevel().push_back(w);
  }
  return w;
}

void destroyWindow(HWND w) {
  if (!isLive(w)) return;
  // The permanent wrapper is freed with the window; detach it first so its destructor does
  // not look at the window again.
  unregisterTree(w);
  if (activeWindowSlot() == w) activeWindowSlot() = nullptr;
  // Runs after unregisterTree, so the queued messages of every window in the subtree are dropped,
  // not just this one's.
  std::erase_if(postedQueue(), [](const MSG& m) { return !isLive(m.hwnd); });
  if (w->parent != nullptr && isLive(w->parent)) {
    HWND dialog = w->parent;
    // The dialog's focus is cleared only when it is this window itself. A grandchild's focus is
    // left as it is.
    if (dialog->focus == w) dialog->focus = nullptr;
    auto& siblings = dialog->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [w](const std::unique_ptr<HWND__>& c) { return c.get() == w; });
    // Erasing the unique_ptr frees this window and all its descendants.
    if (it != siblings.end()) siblings.erase(it);
    return;
  }
  std::erase(topLevel(), w);
  delete w;
}

HWND findChild(HWND parent, int id) {
  if (!isLive(parent)) return nullptr;
  for (auto& child : parent->children) {
    // Direct controls are searched before nested pages, so a direct child wins over a page's
    // control with the same id. A dialog child is never returned by id.
    if (child->id == id && child->kind != WndKind::Dialog) return child.get();
  }
  for (auto& child : parent->children) {
    // Only visible dialog children (such as the shown page of a sheet) are searched, so controls
    // on hidden pages are not found.
    if (child->kind != WndKind::Dialog || !child->visible) continue;
    if (HWND found = findChild(child.get(), id)) return found;
  }
  return nullptr;
}

HWND mainWindowHandle() {
  // Created on the first call only, and the same handle is returned after that.
  static HWND main = [] {
    HWND w = createWindow(WndKind::Main, 0, "zurerev", WS_VISIBLE, CRect(0, 0, 1024, 768),
                          nullptr);
    return w;
  }();
  return main;
}

std::vector<HWND> topLevelWindows() {
  // Makes sure the main window exists, so it is always in the list. The copy can be iterated while
  // windows are destroyed.
  mainWindowHandle();
  return topLevel();
}

HWND dialogOf(HWND w) {
  if (!isLive(w)) return nullptr;
  HWND p = w->parent;
  // Goes up one level only: a control's parent, or a window with no parent itself.
  return p != nullptr ? p : w;
}

void notifyCommand(HWND from, UINT code) {
  if (!isLive(from) || !isLive(from->parent)) return;
  // Win32 layout: the low word is the control id, the high word the notification code, and lParam
  // the sender.
  SendMessage(from->parent, WM_COMMAND, MAKEWPARAM(from->id, static_cast<int>(code)),
              reinterpret_cast<LPARAM>(from));
}

LRESULT notifyParent(HWND from, NMHDR* hdr) {
  if (!isLive(from) || !isLive(from->parent)) return 0;
  // The caller fills hdr->code. This function stamps the sender and its id, then returns the
  // parent's answer, or 0 when there is no live parent.
  hdr->hwndFrom = from;
  hdr->idFrom = static_cast<UINT_PTR>(from->id);
  return SendMessage(from->parent, WM_NOTIFY, static_cast<WPARAM>(from->id),
                     reinterpret_cast<LPARAM>(hdr));
}

void refreshControlColors(HWND w) {
  if (!isLive(w) || !isLive(w->parent)) return;
  UINT message = WM_CTLCOLORSTATIC;
  // Each control kind asks its parent with the Win32 WM_CTLCOLOR* message for that kind. Other
  // kinds keep their colours and are not asked.
  switch (w->kind) {
    case WndKind::Edit:
    case WndKind::RichEdit:
      // A read-only or disabled edit is painted as a static, as Windows does.
      message = (w->style & ES_READONLY) || !w->enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
      break;
    case WndKind::Button:
      message = WM_CTLCOLORBTN;
      break;
    case WndKind::Static:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::GroupBox:
      break;
    default:
      return;
  }
  CDC dc;
  // The parent's handler sets the text colour on dc and returns a CBrush pointer as the LRESULT.
  // The background is read from it.
  const LRESULT brush = SendMessage(w->parent, message, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(w));
  // The handler may have destroyed the control, so it is checked again before writing.
  if (!isLive(w)) return;
  // A parent that gives no brush leaves black text on white.
  if (brush == 0) {
    w->textColor = 0;
    w->backColor = RGB(255, 255, 255);
    return;
  }
  w->textColor = dc.textColor();
  w->backColor = reinterpret_cast<CBrush*>(brush)->color;
}

void paintPending(HWND w) {
  if (!isLive(w)) return;
  if (w->kind != WndKind::Dialog && w->kind != WndKind::Main) refreshControlColors(w);
  if (w->invalid && w->redraw) {
    // Cleared before painting, so a handler that invalidates again leaves the window pending for
    // the next pass. A window with redraw off stays invalid until redraw is turned back on.
    w->invalid = false;
    SendMessage(w, WM_PAINT);
  }
  // Children may be destroyed by a paint handler: walk a copy of the handles.
  std::vector<HWND> children;
  for (auto& c : w->children) children.push_back(c.get());
  for (HWND c : children) paintPending(c);
}

}  // namespace zr::ui

using namespace zr::ui;

// ---------------------------------------------------------------------------------------------
// Message maps.

const MessageMap* CCmdTarget::messageMapOf() {
  // Has no entries and no base, so it ends every derived class's chain of maps.
  static const MessageMap map{nullptr, {}};
  return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return messageMapOf(); }

bool CCmdTarget::dispatch(UINT message, UINT code, int id, NMHDR* hdr, LRESULT* result,
                          WPARAM wp, LPARAM lp) {
  // Walks from the most derived map to its bases. The first matching entry wins, so a derived
  // entry hides a base entry for the same message.
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageEntry& e : map->entries) {
      if (e.message != message) continue;
      if (message == WM_COMMAND || message == WM_NOTIFY) {
        // Command and notify entries must also match the code and fall within the id range. For
        // example, idFirst 100 and idLast 110 take id 105. Other messages match on the message
        // alone.
        if (e.code != code || id < e.idFirst || id > e.idLast) continue;
      }
      if (e.command != nullptr) e.command(this);
      else if (e.commandId != nullptr) e.commandId(this, static_cast<UINT>(id));
      else if (e.notify != nullptr) {
        LRESULT local = 0;
        // A notify handler always gets somewhere to write its result, even when the caller gave
        // none.
        e.notify(this, hdr, result != nullptr ? result : &local);
      } else if (e.message_ != nullptr) {
        LRESULT r = e.message_(this, wp, lp);
        if (result != nullptr) *result = r;
      }
      // Counts as handled even when the entry has no handler set.
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// CWnd.

CWnd::~CWnd() {
  // Removes itself from the window so that unregisterTree never writes to a freed wrapper.
  if (isLive(m_hWnd)) {
    std::erase(m_hWnd->attached, this);
    if (m_hWnd->object == this) m_hWnd->object = nullptr;
  }
}

BOOL CWnd::Attach(HWND w) {
  if (!isLive(w)) return FALSE;
  // Leaves the previous window's list first. Attaching to the same window again does not add a
  // second entry.
  if (isLive(m_hWnd)) std::erase(m_hWnd->attached, this);
  m_hWnd = w;
  w->attached.push_back(this);
  return TRUE;
}

HWND CWnd::Detach() {
  // Returns the old handle even when that window is already destroyed.
  HWND w = m_hWnd;
  if (isLive(w)) std::erase(w->attached, this);
  m_hWnd = nullptr;
  return w;
}

CWnd* CWnd::FromHandle(HWND w) {
  if (!isLive(w)) return nullptr;
  // The window's own object comes before a shared wrapper.
  if (w->object != nullptr) return w->object;
  return detail::permanentWrapper(w);
}

CWnd* CWnd::GetMainWnd() { return FromHandle(mainWindowHandle()); }

CWnd* CWnd::GetSafeOwner(CWnd* parent) {
  HWND w = parent != nullptr ? parent->m_hWnd : nullptr;
  if (!isLive(w)) {
    // Without a parent: the active dialog (the main window's last active pop-up), else the
    // main window.
    HWND active = ::GetActiveWindow();
    // A hidden dialog is passed over for the main window.
    if (isLive(active) && active->kind == WndKind::Dialog && active->visible) return FromHandle(active);
    return GetMainWnd();
  }
  while (w->parent != nullptr && w->kind != WndKind::Dialog) w = w->parent;
  // A property page's owner is its sheet's owner.
  while (w->parent != nullptr && w->parent->kind == WndKind::Dialog) w = w->parent;
  // A control climbs to its dialog, then through dialog parents, so a page's controls all resolve
  // to the sheet.
  return FromHandle(w);
}

BOOL CWnd::IsWindow() const { return isLive(m_hWnd) ? TRUE : FALSE; }
int CWnd::GetDlgCtrlID() const { return isLive(m_hWnd) ? m_hWnd->id : 0; }

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(findChild(m_hWnd, id)); }

CWnd* CWnd::GetParent() const {
  // Prefers the parent and falls back on the owner. GetOwner tries them in the opposite order.
  return isLive(m_hWnd) ? FromHandle(m_hWnd->parent != nullptr ? m_hWnd->parent : m_hWnd->owner)
                        : nullptr;
}
CWnd* CWnd::GetOwner() const {
  if (!isLive(m_hWnd)) return nullptr;
  return FromHandle(m_hWnd->owner != nullptr ? m_hWnd->owner : m_hWnd->parent);
}
DWORD CWnd::GetStyle() const {
  if (!isLive(m_hWnd)) return 0;
  // The visible and disabled bits come from the flags, not from the stored style, because
  // ShowWindow and EnableWindow change only the flags.
  DWORD s = m_hWnd->style & ~(WS_VISIBLE | WS_DISABLED);
  if (m_hWnd->visible) s |= WS_VISIBLE;
  if (!m_hWnd->enabled) s |= WS_DISABLED;
  return s;
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (!isLive(m_hWnd)) return FALSE;
  // Removal happens before addition, so a bit named in both ends up set. The flags below follow
  // the same rule.
  m_hWnd->style = (m_hWnd->style & ~remove) | add;
  if (remove & WS_DISABLED) m_hWnd->enabled = true;
  if (add & WS_DISABLED) m_hWnd->enabled = false;
  if (remove & WS_VISIBLE) m_hWnd->visible = false;
  if (add & WS_VISIBLE) m_hWnd->visible = true;
  return TRUE;
}

void CWnd::SetWindowText(zr::ui::Text text) {
  if (!isLive(m_hWnd)) return;
  // Goes through the window's message handling, so a control's own WM_SETTEXT handler sees the
  // text. The temporary string lives until the call returns.
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::string(text).c_str()));
}
void CWnd::GetWindowText(CString& text) const { text = CString(GetWindowText()); }
int CWnd::GetDlgItemText(int id, CString& text) const {
  std::string t;
  GetDlgItemText(id, t);
  text = CString(std::move(t));
  return text.GetLength();
}
void CWnd::GetWindowText(std::string& text) const {
  text = isLive(m_hWnd) ? m_hWnd->text : std::string();
}
std::string CWnd::GetWindowText() const { return isLive(m_hWnd) ? m_hWnd->text : std::string(); }
int CWnd::GetWindowText(char* buffer, int maxCount) const {
  if (buffer == nullptr || maxCount <= 0) return 0;
  std::string t = GetWindowText();
  // Keeps one byte for the terminator. For example, "Bonjour" with maxCount 4 gives "Bon" and
  // returns 3.
  int n = std::min<int>(static_cast<int>(t.size()), maxCount - 1);
  std::memcpy(buffer, t.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}
int CWnd::GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }

void CWnd::SetDlgItemText(int id, zr::ui::Text text) {
  if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}
int CWnd::GetDlgItemText(int id, std::string& text) const {
  text.clear();
  if (CWnd* c = GetDlgItem(id)) c->GetWindowText(text);
  return static_cast<int>(text.size());
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // A signed value is cast to int, so 0xFFFFFFFF shows as -1. An unsigned one is widened to long
  // long, so it shows as 4294967295.
  SetDlgItemText(id, isSigned ? detail::intText(static_cast<int>(value))
                              : detail::intText(static_cast<long long>(value)));
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  std::string t;
  GetDlgItemText(id, t);
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  // Only spaces are trimmed. When unsigned, a negative text such as " -5 " is refused: the result
  // is 0 and *translated is FALSE.
  int v = 0;
  bool ok = detail::parseInt(t, v) && (isSigned || v >= 0);
  if (translated != nullptr) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}
void CWnd::CheckDlgButton(int id, UINT check) {
  if (auto* b = static_cast<CButton*>(GetDlgItem(id))) b->SetCheck(static_cast<int>(check));
}
UINT CWnd::IsDlgButtonChecked(int id) const {
  HWND b = findChild(m_hWnd, id);
  return b != nullptr ? static_cast<UINT>(b->check) : 0;
}
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    // Sets only the ids that exist in the range and sends no notification.
    if (HWND b = findChild(m_hWnd, id)) b->check = id == checkId ? BST_CHECKED : BST_UNCHECKED;
  }
}
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  // Returns the lowest checked id in the range, or 0 when none is checked.
  for (int id = firstId; id <= lastId; ++id) {
    HWND b = findChild(m_hWnd, id);
    if (b != nullptr && b->check == BST_CHECKED) return id;
  }
  return 0;
}

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const {
  if (!isLive(m_hWnd)) return FALSE;
  // Visible only when the window and every ancestor are visible.
  for (HWND w = m_hWnd; w != nullptr; w = w->parent) {
    if (!w->visible) return FALSE;
  }
  return TRUE;
}
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  if (!isLive(m_hWnd)) return;
  // Width and height become the far corner. For example, (10, 20, 100, 50) gives the rect (10, 20,
  // 110, 70).
  m_hWnd->rect = CRect(x, y, x + width, y + height);
  // Only marks the window invalid. Painting waits for UpdateWindow or the next paintPending.
  if (repaint) Invalidate();
}
void CWnd::MoveWindow(LPCRECT r, BOOL repaint) {
  if (r != nullptr) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}
void CWnd::GetWindowRect(LPRECT r) const {
  if (r == nullptr) return;
  *r = isLive(m_hWnd) ? m_hWnd->rect : CRect();
}
void CWnd::GetClientRect(LPRECT r) const {
  // Same size as the window, with the origin at 0, 0.
  if (r == nullptr) return;
  *r = isLive(m_hWnd) ? CRect(0, 0, m_hWnd->rect.Width(), m_hWnd->rect.Height()) : CRect();
}
void CWnd::Invalidate(BOOL) {
  if (isLive(m_hWnd)) m_hWnd->invalid = true;
}
void CWnd::InvalidateRect(LPCRECT, BOOL erase) { Invalidate(erase); }
void CWnd::UpdateWindow() { paintPending(m_hWnd); }
BOOL CWnd::RedrawWindow() {
  if (!isLive(m_hWnd)) return FALSE;
  Invalidate();
  UpdateWindow();
  return TRUE;
}
void CWnd::SetRedraw(BOOL redraw) {
  if (isLive(m_hWnd)) m_hWnd->redraw = redraw != FALSE;
}
CDC* CWnd::GetDC() {
  if (!isLive(m_hWnd)) return nullptr;
  // The caller owns the new DC and must give it back through ReleaseDC, which deletes it.
  return new CClientDC(this);
}
int CWnd::ReleaseDC(CDC* dc) {
  delete dc;
  return dc != nullptr ? 1 : 0;
}
BOOL CWnd::SetMenu(CMenu* menu) {
  if (!isLive(m_hWnd)) return FALSE;
  m_hWnd->menu = menu;
  return TRUE;
}
CMenu* CWnd::GetMenu() const { return isLive(m_hWnd) ? m_hWnd->menu : nullptr; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wp, LPARAM lp) {
  return ::SendMessage(m_hWnd, message, wp, lp);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wp, LPARAM lp) {
  return ::PostMessage(m_hWnd, message, wp, lp);
}
int CWnd::MessageBox(zr::ui::Text text, zr::ui::Text caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}
BOOL CWnd::DestroyWindow() {
  if (!isLive(m_hWnd)) return FALSE;
  destroyWindow(m_hWnd);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM) {
  // The high word of wp is the notification code and the low word the control id, as notifyCommand
  // packs them.
  return dispatch(WM_COMMAND, HIWORD(wp), LOWORD(wp), nullptr, nullptr) ? TRUE : FALSE;
}
BOOL CWnd::OnNotify(WPARAM, LPARAM lp, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lp);
  if (hdr == nullptr) return FALSE;
  return dispatch(WM_NOTIFY, hdr->code, static_cast<int>(hdr->idFrom), hdr, result) ? TRUE
                                                                                    : FALSE;
}
void CWnd::OnPaint() {}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd*, UINT) {
  // One brush shared by every window that does not override this.
  static CBrush blanc(RGB(255, 255, 255));
  if (dc != nullptr) dc->SetTextColor(RGB(0, 0, 0));
  return blanc;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(wp, lp);
    case WM_NOTIFY: {
      LRESULT result = 0;
      OnNotify(wp, lp, &result);
      return result;
    }
    case WM_PAINT:
      // A WM_PAINT entry in the message map takes the place of OnPaint.
      if (!dispatch(WM_PAINT, 0, 0, nullptr, nullptr)) OnPaint();
      return 0;
    case WM_SETREDRAW:
      SetRedraw(static_cast<BOOL>(wp));
      return 0;
    case WM_SETTEXT:
      // A zero lParam clears the text.
      if (isLive(m_hWnd)) m_hWnd->text = lp != 0 ? reinterpret_cast<const char*>(lp) : "";
      return TRUE;
    default: {
      LRESULT result = 0;
      if (dispatch(message, 0, 0, nullptr, &result, wp, lp)) return result;
      return 0;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Functions on handles.

BOOL IsWindow(HWND w) { return isLive(w) ? TRUE : FALSE; }

BOOL EnableWindow(HWND w, BOOL enable) {
  if (!isLive(w)) return FALSE;
  // Returns whether the window was disabled before, as Win32 does, not whether this call
  // succeeded.
  BOOL wasDisabled = w->enabled ? FALSE : TRUE;
  w->enabled = enable != FALSE;
  if (w->enabled) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  return wasDisabled;
}
BOOL IsWindowEnabled(HWND w) { return isLive(w) && w->enabled ? TRUE : FALSE; }
BOOL ShowWindow(HWND w, int cmd) {
  if (!isLive(w)) return FALSE;
  BOOL wasVisible = w->visible ? TRUE : FALSE;
  // Every command other than SW_HIDE shows the window. The previous visibility is returned.
  w->visible = cmd != SW_HIDE;
  return wasVisible;
}
HWND GetDlgItem(HWND dialog, int id) { return findChild(dialog, id); }

LRESULT SendMessage(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (!isLive(w)) return 0;
  // Handled synchronously: by the window's own object when it has one, else by the built-in
  // control handling.
  if (w->object != nullptr) return w->object->WindowProc(message, wp, lp);
  return detail::controlMessage(w, message, wp, lp);
}
BOOL PostMessage(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (!isLive(w)) return FALSE;
  postedQueue().push_back(MSG{w, message, wp, lp});
  return TRUE;
}

HWND SetFocus(HWND w) {
  HWND before = GetFocus();
  if (isLive(w)) detail::moveFocus(w);
  return before;
}
HWND GetFocus() {
  HWND a = zr::ui::activeWindowSlot();
  if (!isLive(a)) return nullptr;
  // The focus of the active dialog, looking into the visible page of a property sheet.
  HWND f = a->focus;
  // Follows a dialog's focus into a focused page, and so on, at most 8 levels. It stops on a page
  // that focuses itself. For example, sheet, then page, then edit gives the edit.
  for (int depth = 0; depth < 8 && isLive(f) && f->kind == WndKind::Dialog && f->focus != nullptr &&
                      f->focus != f;
       ++depth) {
    f = f->focus;
  }
  return isLive(f) ? f : nullptr;
}
HWND GetActiveWindow() { return isLive(zr::ui::activeWindowSlot()) ? zr::ui::activeWindowSlot() : nullptr; }
HWND SetActiveWindow(HWND w) {
  HWND before = GetActiveWindow();
  // A dead handle leaves the active window as it was, though the previous one is still returned.
  if (isLive(w)) zr::ui::activeWindowSlot() = w;
  return before;
}
BOOL SetForegroundWindow(HWND w) {
  if (!isLive(w)) return FALSE;
  zr::ui::activeWindowSlot() = w;
  return TRUE;
}
CWnd* AfxGetMainWnd() { return CWnd::GetMainWnd(); }

BOOL PeekMessage(MSG* msg, HWND w, UINT filterMin, UINT filterMax, UINT remove) {
  auto& q = postedQueue();
  for (auto it = q.begin(); it != q.end(); ++it) {
    // A null window takes messages for any window, and a 0, 0 filter takes every message.
    if (w != nullptr && it->hwnd != w) continue;
    if ((filterMin != 0 || filterMax != 0) &&
        (it->message < filterMin || it->message > filterMax)) {
      continue;
    }
    if (msg != nullptr) *msg = *it;
    // Returns right after erasing, so the invalidated iterator is not used again. Without
    // PM_REMOVE the message stays at its place in the queue.
    if (remove & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  return FALSE;
}
BOOL TranslateMessage(const MSG*) { return FALSE; }
LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  // Delivered synchronously, like SendMessage, to a window that may have been destroyed in the
  // meantime, in which case nothing happens.
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!isLive(dialog) || msg == nullptr) return FALSE;
  for (HWND w = msg->hwnd; w != nullptr; w = w->parent) {
    if (w == dialog) {
      // Delivers to the message's own window, not to the dialog, and does no keyboard navigation.
      SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
      return TRUE;
    }
  }
  return FALSE;
}

void CRect::UnionRect(const RECT* a, const RECT* b) {
  if (a == nullptr || b == nullptr) return;
  // Bounding box of both rectangles, whatever their sizes.
  left = std::min(a->left, b->left);
  top = std::min(a->top, b->top);
  right = std::max(a->right, b->right);
  bottom = std::max(a->bottom, b->bottom);
}

// Items are stored one after another, each followed by a NUL, so the item count is the count of
// NULs. For example, "ab\0\0c\0" holds "ab", "" and "c".
size_t ItemTexts::size() const { return static_cast<size_t>(std::count(packed_.begin(), packed_.end(), '\0')); }

size_t ItemTexts::start(size_t k) const {
  size_t at = 0;
  // For example, in "ab\0\0c\0", start(2) skips two terminators to offset 4. A k at or past the
  // count gives the string's length.
  for (size_t i = 0; i < k && at < packed_.size(); ++i) at = packed_.find('\0', at) + 1;
  return at;
}

std::string_view ItemTexts::operator[](size_t k) const {
  const size_t at = start(k);
  // An index past the last item reads as empty.
  if (at >= packed_.size()) return {};
  return std::string_view(packed_).substr(at, packed_.find('\0', at) - at);
}

void ItemTexts::set(size_t k, std::string_view text) {
  // A NUL would end the text there, as it ends a C string.
  text = text.substr(0, text.find('\0'));
  const size_t n = size();
  if (k >= n) {
    // Writing past the end pads with empty items. For example, with 3 items, set(5, "x") adds two
    // empty items and then "x".
    packed_.append(k - n, '\0');
    packed_.append(text);
    packed_.push_back('\0');
    return;
  }
  const size_t at = start(k);
  packed_.replace(at, packed_.find('\0', at) - at, text);
}

void ItemTexts::insertEmpty(size_t k) {
  // k equal to the count appends an empty item. A larger k does nothing.
  if (k <= size()) packed_.insert(start(k), 1, '\0');
}

void ItemTexts::erase(size_t k) {
  if (k >= size()) return;
  const size_t at = start(k);
  // Removes the text together with its terminator, so later items move down by one.
  packed_.erase(at, packed_.find('\0', at) - at + 1);
}

std::vector<std::string> ItemTexts::all() const {
  std::vector<std::string> texts;
  for (size_t at = 0; at < packed_.size(); at = packed_.find('\0', at) + 1)
    texts.emplace_back(packed_.data() + at, packed_.find('\0', at) - at);
  return texts;
}
