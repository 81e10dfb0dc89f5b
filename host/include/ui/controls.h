// The control classes of the dialog layer (static, edit, buttons, combo and list boxes, list and
// tree views, spin, progress bar, rich edit, web browser, menus) over the window models.
#pragma once

#include <string>
#include <string_view>

#include "ui/window.h"

constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;
constexpr int LB_ERR = -1;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// List views.
constexpr UINT LVCF_FMT = 0x1;
constexpr UINT LVCF_WIDTH = 0x2;
constexpr UINT LVCF_TEXT = 0x4;
constexpr UINT LVCF_SUBITEM = 0x8;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_IMAGE = 0x2;
constexpr UINT LVIF_PARAM = 0x4;
constexpr UINT LVIF_STATE = 0x8;
constexpr UINT LVIS_FOCUSED = 0x1;
constexpr UINT LVIS_SELECTED = 0x2;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
constexpr UINT LVNI_ALL = 0x0;
constexpr UINT LVNI_FOCUSED = 0x1;
constexpr UINT LVNI_SELECTED = 0x2;
constexpr UINT LVFI_PARAM = 0x1;
constexpr UINT LVFI_STRING = 0x2;
constexpr UINT LVFI_PARTIAL = 0x8;
constexpr DWORD LVSICF_NOINVALIDATEALL = 0x1;
constexpr DWORD LVSICF_NOSCROLL = 0x2;
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};
using LV_ITEM = LVITEM;
struct LVCOLUMN {
  UINT mask = 0;
  int fmt = 0;
  int cx = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iSubItem = 0;
};
using LV_COLUMN = LVCOLUMN;
struct LVFINDINFO {
  UINT flags = 0;
  const char* psz = nullptr;
  LPARAM lParam = 0;
};
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
};
using NM_LISTVIEW = NMLISTVIEW;
using LPNMLISTVIEW = NMLISTVIEW*;
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
  UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};
using LV_DISPINFO = NMLVDISPINFO;
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// Tree views.
constexpr UINT TVIF_TEXT = 0x1;
constexpr UINT TVIF_PARAM = 0x4;
constexpr UINT TVIF_STATE = 0x8;
constexpr UINT TVIF_HANDLE = 0x10;
constexpr UINT TVIF_CHILDREN = 0x40;
constexpr UINT TVGN_ROOT = 0x0;
constexpr UINT TVGN_NEXT = 0x1;
constexpr UINT TVGN_PREVIOUS = 0x2;
constexpr UINT TVGN_PARENT = 0x3;
constexpr UINT TVGN_CHILD = 0x4;
constexpr UINT TVGN_CARET = 0x9;
constexpr UINT TVE_COLLAPSE = 0x1;
constexpr UINT TVE_EXPAND = 0x2;
constexpr UINT TVE_TOGGLE = 0x3;
constexpr UINT TVC_UNKNOWN = 0x0;
constexpr UINT TVC_BYMOUSE = 0x1;
constexpr UINT TVC_BYKEYBOARD = 0x2;
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0xFFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0xFFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0xFFFD)))

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};
struct TVINSERTSTRUCT {
  HTREEITEM hParent = nullptr;
  HTREEITEM hInsertAfter = nullptr;
  TVITEM item;
};
struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};
using NM_TREEVIEW = NMTREEVIEW;
using LPNMTREEVIEW = NMTREEVIEW*;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

class CStatic : public CWnd {
 public:
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
};

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL highlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
};

class CEdit : public CWnd {
 public:
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  void ReplaceSel(zr::ui::Text text, BOOL canUndo = FALSE);
  BOOL Undo();
  BOOL CanUndo() const;
  void EmptyUndoBuffer();
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void SetLimitText(UINT max);
  void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
  int GetLineCount() const;
  int GetLine(int index, char* buffer, int maxLength) const;
};

class CComboBox : public CWnd {
 public:
  int AddString(zr::ui::Text text);
  int InsertString(int index, zr::ui::Text text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, char* buffer) const;
  void GetLBText(int index, std::string& text) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int FindString(int startAfter, zr::ui::Text text) const;
  int FindStringExact(int startAfter, zr::ui::Text text) const;
  int SelectString(int startAfter, zr::ui::Text text);
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const;
};

class CListBox : public CWnd {
 public:
  int AddString(zr::ui::Text text);
  int InsertString(int index, zr::ui::Text text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int maxItems, int* indexes) const;
  int GetText(int index, char* buffer) const;
  void GetText(int index, std::string& text) const;
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int FindString(int startAfter, zr::ui::Text text) const;
  int FindStringExact(int startAfter, zr::ui::Text text) const;
  int SelectString(int startAfter, zr::ui::Text text);
  int GetTopIndex() const;
  int SetTopIndex(int index);
};

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const;
};

class CListCtrl : public CWnd {
 public:
  ~CListCtrl() override;
  DWORD SetExtendedStyle(DWORD exStyle);
  DWORD GetExtendedStyle() const;
  int InsertColumn(int col, zr::ui::Text heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  int InsertColumn(int col, const LVCOLUMN* column);
  BOOL DeleteColumn(int col);
  int GetColumnWidth(int col) const;
  BOOL SetColumnWidth(int col, int width);
  CHeaderCtrl* GetHeaderCtrl();

  int InsertItem(int index, zr::ui::Text text);
  int InsertItem(const LVITEM* item);
  int InsertItem(UINT mask, int index, zr::ui::Text text, UINT state, UINT stateMask,
                 int image, LPARAM data);
  BOOL SetItem(const LVITEM* item);
  BOOL GetItem(LVITEM* item) const;
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  // Announces how many items will be inserted (room is reserved; the items still come one by one).
  BOOL SetItemCount(int count);
  BOOL SetItemCountEx(int count, DWORD = LVSICF_NOINVALIDATEALL) { return SetItemCount(count); }
  BOOL SetItemText(int index, int subItem, zr::ui::Text text);
  std::string GetItemText(int index, int subItem) const;
  int GetItemText(int index, int subItem, char* buffer, int maxLength) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const;
  BOOL GetCheck(int index) const;
  BOOL SetCheck(int index, BOOL check = TRUE);
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  int GetNextItem(int start, int flags) const;
  int FindItem(const LVFINDINFO* info, int start = -1) const;
  // Sorts the items with `compare` (item data of two items, `data`; negative when the first
  // goes before). The sort is stable, so equal items keep their order.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
  BOOL EnsureVisible(int, BOOL) { return TRUE; }
  BOOL Update(int) { return TRUE; }
  BOOL RedrawItems(int, int) { return TRUE; }
  int GetTopIndex() const { return 0; }
  int GetCountPerPage() const;

 private:
  CHeaderCtrl header_;
};

class CTreeCtrl : public CWnd {
 public:
  HTREEITEM InsertItem(zr::ui::Text text, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(const TVINSERTSTRUCT* insert);
  HTREEITEM InsertItem(UINT mask, zr::ui::Text text, int image, int selectedImage,
                       UINT state, UINT stateMask, LPARAM data, HTREEITEM parent,
                       HTREEITEM after);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  UINT GetCount() const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  BOOL ItemHasChildren(HTREEITEM item) const;
  std::string GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, zr::ui::Text text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  HTREEITEM GetSelectedItem() const;
  // Selects `item` (null clears), sending TVN_SELCHANGED to the dialog when it changes.
  BOOL SelectItem(HTREEITEM item);
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL EnsureVisible(HTREEITEM) { return TRUE; }
};

class CSpinButtonCtrl : public CWnd {
 public:
  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  int SetBase(int) { return 10; }
};

class CProgressCtrl : public CWnd {
 public:
  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
  int OffsetPos(int delta);
  int SetStep(int step);
  int StepIt();
};

constexpr UINT SF_TEXT = 0x1;
constexpr UINT SF_RTF = 0x2;
constexpr UINT SFF_SELECTION = 0x8000;
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
struct EDITSTREAM {
  DWORD_PTR dwCookie = 0;
  DWORD dwError = 0;
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};

class CRichEditCtrl : public CWnd {
 public:
  // Replaces the text (or the selection with SFF_SELECTION) with the bytes the callback gives
  // until it gives none or fails; returns the number of bytes read. Bytes that are not valid
  // UTF-8 are taken as Windows-1252.
  long StreamIn(int format, EDITSTREAM& stream);
  void SetSel(long start, long end);
  void GetSel(long& start, long& end) const;
  void ReplaceSel(zr::ui::Text text, BOOL canUndo = FALSE);
  int GetLineCount() const;
  // Copies line `index` with its end-of-paragraph "\r" (not terminated) into `buffer`, at most
  // `maxLength` characters; returns the number copied, 0 for a line out of range.
  int GetLine(int index, char* buffer, int maxLength) const;
  long GetTextLength() const;
  void LimitText(long max = 0);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  BOOL Undo();
  BOOL CanUndo() const;
  void EmptyUndoBuffer();
  COLORREF SetBackgroundColor(BOOL, COLORREF c) { return c; }
};

// The rich-edit support of the dialog library: nothing to load here, so TRUE at once.
BOOL AfxInitRichEdit();
// Enables hosting controls such as the web browser in dialogs: always possible here.
void AfxEnableControlContainer();

// The web browser control as a stand-in: it remembers the address it was sent to.
class CWebBrowser2 : public CWnd {
 public:
  void Navigate(zr::ui::Text url, const void* flags = nullptr, const void* target = nullptr,
                const void* postData = nullptr, const void* headers = nullptr);
  std::string GetLocationURL() const;
};

// Menus: a dialog's menu bar and pop-up menus.
constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_DISABLED = 0x2;
constexpr UINT MF_CHECKED = 0x8;
constexpr UINT MF_UNCHECKED = 0x0;
constexpr UINT MF_POPUP = 0x10;
constexpr UINT MF_BYPOSITION = 0x400;
constexpr UINT MF_SEPARATOR = 0x800;
constexpr UINT TPM_LEFTALIGN = 0x0;
constexpr UINT TPM_RIGHTBUTTON = 0x2;
constexpr UINT TPM_NONOTIFY = 0x80;
constexpr UINT TPM_RETURNCMD = 0x100;

class CMenu : public CObject {
 public:
  struct Item {
    UINT id = 0;
    UINT flags = 0;
    std::string text;
    CMenu* popup = nullptr;  // owned by this menu when set through AppendMenu(MF_POPUP)
  };
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  ~CMenu() override;
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, zr::ui::Text text = {});
  UINT EnableMenuItem(UINT item, UINT enable);
  UINT CheckMenuItem(UINT item, UINT check);
  int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
  UINT GetMenuItemID(int pos) const;
  CMenu* GetSubMenu(int pos) const;
  const std::vector<Item>& items() const { return items_; }
  // Shows the menu and waits for a choice from the driver ("dlg menu ID" or "dlg cancel").
  // With TPM_RETURNCMD returns the chosen id (0 when none); otherwise sends the command to
  // `owner` and returns whether one was chosen.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT = nullptr);
  // The enabled item with that command id, searching sub-menus; null when none.
  const Item* findCommand(UINT id) const;

 private:
  Item* locate(UINT item, UINT flags);
  std::vector<Item> items_;
  bool created_ = false;
};
