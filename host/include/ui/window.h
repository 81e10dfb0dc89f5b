// Windows as models: the state of every dialog and control (HWND__), the CWnd wrapper that
// plug-in code holds, and the message maps that route commands and notifications to handlers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compat/cstring.h"
#include "ui/wintypes.h"

class CWnd;
class CCmdTarget;
class CMenu;
class CDC;

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
using LPNMHDR = NMHDR*;

// The kinds of window the layer models.
enum class WndKind {
  Main, Dialog, Static, Picture, Edit, Button, CheckBox, RadioButton, GroupBox, ComboBox, ListBox,
  ListView, TreeView, Spin, Progress, RichEdit, WebBrowser
};

// One recorded drawing operation of a device context (see dc.h).
struct DrawOp {
  enum Kind { MoveTo, LineTo, Rectangle, FillRect, Ellipse, Text, Polyline } kind = MoveTo;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  COLORREF pen = 0;        // colour of the pen selected when drawn
  int penWidth = 1;
  int penStyle = 0;        // PS_SOLID, PS_DASH, PS_DOT ... of that pen
  COLORREF brush = 0;      // fill colour (FillRect, and shapes drawn with a solid brush)
  bool hollow = true;      // shapes drawn with the null brush are not filled
  std::string text;
  std::vector<POINT> points;
};

// The texts of a list item (the item's, then its sub-items') one after the other in one string,
// each ended by a NUL: a list of many rows holds one block a row rather than one a column.
class ItemTexts {
 public:
  size_t size() const;
  bool empty() const { return packed_.empty(); }
  // The k-th text (empty past the last); valid until the texts change.
  std::string_view operator[](size_t k) const;
  // Sets the k-th text, empty texts added before it as needed.
  void set(size_t k, std::string_view text);
  void emplace_back(std::string_view text) { set(size(), text); }
  // An empty text before the k-th (k <= size()); the k-th taken out (k < size()).
  void insertEmpty(size_t k);
  void erase(size_t k);
  std::vector<std::string> all() const;

 private:
  // Where the k-th text starts (packed_.size() past the last).
  size_t start(size_t k) const;
  std::string packed_;
};

struct ListItem {
  ItemTexts texts;  // [0] the item, then the sub-items
  LPARAM data = 0;
  UINT state = 0;                  // LVIS_* bits and the state image index
};
struct ListColumn {
  std::string title;
  int fmt = 0;
  int width = 0;
};

struct _TREEITEM {
  std::string text;
  LPARAM data = 0;
  HTREEITEM parent = nullptr;
  std::vector<HTREEITEM> children;
  bool expanded = false;
};

// The state of one window. Created and owned by the layer; plug-in code reaches it through
// CWnd objects. A destroyed window is removed from the live set, so stale handles fail safely.
struct HWND__ {
  WndKind kind = WndKind::Static;
  int id = 0;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;      // list views: LVS_EX_* bits
  bool enabled = true;
  bool visible = true;
  CRect rect;             // in the parent's client coordinates
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<std::unique_ptr<HWND__>> children;
  CWnd* object = nullptr;                   // the C++ object that receives this window's messages
  std::vector<CWnd*> attached;              // every wrapper whose m_hWnd is this window
  std::unique_ptr<CWnd> permanent;          // the wrapper GetDlgItem hands out
  CMenu* menu = nullptr;
  HWND focus = nullptr;                     // dialogs: the control that has the focus
  // Edits and rich edits.
  std::string undoText;
  int typedAtLine = 0;  // edits and combo boxes: the script line that typed the text, 0 if none
  bool canUndo = false;
  int limitText = 0;
  int selStart = 0, selEnd = 0;
  // Buttons: BST_* state.
  int check = 0;
  // Combo boxes, list boxes and list views.
  std::vector<ListItem> items;
  std::vector<ListColumn> columns;
  int curSel = -1;
  int topIndex = 0;
  // Tree views.
  std::vector<std::unique_ptr<_TREEITEM>> treeNodes;
  std::vector<HTREEITEM> roots;
  HTREEITEM treeSel = nullptr;
  // Spins and progress bars.
  int lower = 0, upper = 100, pos = 0, stepSize = 10;
  HWND buddy = nullptr;
  // Web browser.
  std::string url;
  // Pictures and previews.
  int imageId = 0;
  std::vector<DrawOp> drawing;
  bool invalid = false;
  bool redraw = true;
  // Colours the control was last painted with, as its dialog's control colour handler chose
  // them (black on white without a handler).
  COLORREF textColor = 0;
  COLORREF backColor = 0xFFFFFF;
};

// ---------------------------------------------------------------------------------------------
// Message maps: a table from (message, notification code, control id) to a member handler,
// chained to the base class's table. Written as the plug-ins write them:
//   class CMyDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//     ON_BN_CLICKED(1387, OnTous)
//     ON_NOTIFY(NM_CLICK, 1007, OnClickList)
//   END_MESSAGE_MAP()
// Handlers are named without class or "&" (the macros qualify them).
namespace zr::ui {
struct MessageEntry {
  UINT message = 0;  // WM_COMMAND, WM_NOTIFY, WM_PAINT or a user message
  UINT code = 0;     // notification code
  int idFirst = 0, idLast = 0;
  void (*command)(CCmdTarget*) = nullptr;
  void (*commandId)(CCmdTarget*, UINT) = nullptr;
  void (*notify)(CCmdTarget*, NMHDR*, LRESULT*) = nullptr;
  LRESULT (*message_)(CCmdTarget*, WPARAM, LPARAM) = nullptr;
};
struct MessageMap {
  const MessageMap* base = nullptr;
  std::vector<MessageEntry> entries;
};
}  // namespace zr::ui

#define DECLARE_MESSAGE_MAP()                                  \
 public:                                                       \
  static const zr::ui::MessageMap* messageMapOf();             \
  const zr::ui::MessageMap* GetMessageMap() const override;   \
                                                               \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const zr::ui::MessageMap* theClass::GetMessageMap() const { return messageMapOf(); } \
  const zr::ui::MessageMap* theClass::messageMapOf() {                               \
    using ThisClass = theClass;                                                      \
    static const zr::ui::MessageMap map{baseClass::messageMapOf(), {
#define END_MESSAGE_MAP() \
  }};                     \
  return &map;            \
  }

#define ZR_ON_CMD(msgCode, id, fn)                                                       \
  zr::ui::MessageEntry{WM_COMMAND, (msgCode), (id), (id),                                \
                       [](CCmdTarget* t) { static_cast<ThisClass*>(t)->fn(); }, nullptr, \
                       nullptr, nullptr},
#define ON_COMMAND(id, fn) ZR_ON_CMD(0, id, fn)
#define ON_BN_CLICKED(id, fn) ZR_ON_CMD(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ZR_ON_CMD(BN_DOUBLECLICKED, id, fn)
#define ON_STN_CLICKED(id, fn) ZR_ON_CMD(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ZR_ON_CMD(STN_DBLCLK, id, fn)
#define ON_EN_CHANGE(id, fn) ZR_ON_CMD(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ZR_ON_CMD(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ZR_ON_CMD(EN_SETFOCUS, id, fn)
#define ON_EN_UPDATE(id, fn) ZR_ON_CMD(EN_UPDATE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ZR_ON_CMD(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ZR_ON_CMD(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ZR_ON_CMD(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ZR_ON_CMD(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ZR_ON_CMD(LBN_DBLCLK, id, fn)
#define ON_CONTROL(code, id, fn) ZR_ON_CMD(code, id, fn)
#define ON_COMMAND_RANGE(idFirst, idLast, fn)                                            \
  zr::ui::MessageEntry{WM_COMMAND, 0, (idFirst), (idLast), nullptr,                      \
                       [](CCmdTarget* t, UINT i) { static_cast<ThisClass*>(t)->fn(i); }, \
                       nullptr, nullptr},
#define ON_CONTROL_RANGE(code, idFirst, idLast, fn)                                      \
  zr::ui::MessageEntry{WM_COMMAND, (code), (idFirst), (idLast), nullptr,                 \
                       [](CCmdTarget* t, UINT i) { static_cast<ThisClass*>(t)->fn(i); }, \
                       nullptr, nullptr},
#define ON_NOTIFY(notifyCode, id, fn)                                                 \
  zr::ui::MessageEntry{WM_NOTIFY, (notifyCode), (id), (id), nullptr, nullptr,         \
                       [](CCmdTarget* t, NMHDR* h, LRESULT* r) {                      \
                         static_cast<ThisClass*>(t)->fn(h, r);                        \
                       },                                                             \
                       nullptr},
#define ON_WM_PAINT()                                                                       \
  zr::ui::MessageEntry{WM_PAINT, 0, 0, 0, [](CCmdTarget* t) { static_cast<ThisClass*>(t)->OnPaint(); }, \
                       nullptr, nullptr, nullptr},
// OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) -> HBRUSH, for the three control colour
// messages.
#define ZR_ON_CTLCOLOR(msg, kind)                                                          \
  zr::ui::MessageEntry{(msg), 0, 0, 0, nullptr, nullptr, nullptr,                          \
                       [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                  \
                         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(t)->OnCtlColor( \
                             reinterpret_cast<CDC*>(w), CWnd::FromHandle(reinterpret_cast<HWND>(l)), (kind))); \
                       }},
#define ON_WM_CTLCOLOR()                                 \
  ZR_ON_CTLCOLOR(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)         \
  ZR_ON_CTLCOLOR(WM_CTLCOLORBTN, CTLCOLOR_BTN)           \
  ZR_ON_CTLCOLOR(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
#define ON_MESSAGE(msg, fn)                                                     \
  zr::ui::MessageEntry{(msg), 0, 0, 0, nullptr, nullptr, nullptr,               \
                       [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {       \
                         return static_cast<ThisClass*>(t)->fn(w, l);           \
                       }},

class CObject {
 public:
  virtual ~CObject() = default;
};

class CCmdTarget : public CObject {
 public:
  static const zr::ui::MessageMap* messageMapOf();
  virtual const zr::ui::MessageMap* GetMessageMap() const;
  // Finds the handler of (message, code, id) along the chain of maps; runs it and returns true.
  bool dispatch(UINT message, UINT code, int id, NMHDR* hdr, LRESULT* result, WPARAM wp = 0,
                LPARAM lp = 0);
};

// The wrapper of a window. Operations on a wrapper without a live window do nothing and
// return the failure value of the call (FALSE, 0, -1 or an empty text).
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  explicit CWnd(HWND w) { Attach(w); }
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  BOOL Attach(HWND w);
  HWND Detach();
  static CWnd* FromHandle(HWND w);
  // The wrapper of the main window.
  static CWnd* GetMainWnd();
  // The window a dialog created for `parent` is owned by: the top-level window of `parent`,
  // or the main window when `parent` is null.
  static CWnd* GetSafeOwner(CWnd* parent = nullptr);

  BOOL IsWindow() const;
  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  DWORD GetStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

  void SetWindowText(zr::ui::Text text);
  void GetWindowText(std::string& text) const;
  void GetWindowText(CString& text) const;
  std::string GetWindowText() const;
  int GetWindowText(char* buffer, int maxCount) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, zr::ui::Text text);
  int GetDlgItemText(int id, std::string& text) const;
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;

  BOOL EnableWindow(BOOL enable = TRUE);  // returns whether it was disabled before
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int cmd);               // returns whether it was visible before
  BOOL IsWindowVisible() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();
  void BringWindowToTop() {}
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPRECT) const {}
  void ClientToScreen(LPRECT) const {}
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow();
  void SetRedraw(BOOL redraw = TRUE);
  CDC* GetDC();
  int ReleaseDC(CDC* dc);
  BOOL SetMenu(CMenu* menu);
  CMenu* GetMenu() const;

  LRESULT SendMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0);
  BOOL PostMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0);
  int MessageBox(zr::ui::Text text, zr::ui::Text caption = {}, UINT type = MB_OK);
  virtual BOOL DestroyWindow();

  // Message handling, overridable by the dialog classes. The defaults route through the message map.
  virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
  virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
  virtual void OnPaint();
  virtual LRESULT WindowProc(UINT message, WPARAM wp, LPARAM lp);
  // The default control colours (black text, the white background brush): what a control
  // colour handler returns for the controls it leaves alone.
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
};

// Window functions as the plug-ins call them on handles.
BOOL IsWindow(HWND w);
BOOL EnableWindow(HWND w, BOOL enable);
BOOL IsWindowEnabled(HWND w);
BOOL ShowWindow(HWND w, int cmd);
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendMessage(HWND w, UINT message, WPARAM wp = 0, LPARAM lp = 0);
inline LRESULT SendMessageA(HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessage(w, m, wp, lp); }
BOOL PostMessage(HWND w, UINT message, WPARAM wp = 0, LPARAM lp = 0);
HWND SetFocus(HWND w);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND w);
BOOL SetForegroundWindow(HWND w);
CWnd* AfxGetMainWnd();

// A posted message, for the message pump of long computations.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL PeekMessage(MSG* msg, HWND w, UINT filterMin, UINT filterMax, UINT remove);
inline BOOL PeekMessageA(MSG* m, HWND w, UINT a, UINT b, UINT r) { return PeekMessage(m, w, a, b, r); }
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
inline LRESULT DispatchMessageA(const MSG* m) { return DispatchMessage(m); }
BOOL IsDialogMessage(HWND dialog, MSG* msg);
inline BOOL IsDialogMessageA(HWND d, MSG* m) { return IsDialogMessage(d, m); }
