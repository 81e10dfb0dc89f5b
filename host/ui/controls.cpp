// The control classes over the window models, and the default handling of control messages.
#include "core/wholenumberinternal.h"
#include "ui/controls.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "compat/codepage.h"
#include "core/wholenumber.h"
#include "ui/driver.h"
#include "ui/internal.h"
#include "ui/windowinternal.h"

using namespace zr::ui;

namespace zr::ui::detail {


// Parses with parseWholeNumber bounded to INT_MIN..INT_MAX, so the narrowing cast below cannot
// lose bits. On failure it returns false and leaves `value` untouched, e.g. "99999999999" fails
// rather than wrapping.
bool parseInt(std::string_view word, int& value) {
  int64_t v = 0;
  if (!zr::num::parseWholeNumber(word, INT_MIN, INT_MAX, v)) return false;
  value = static_cast<int>(v);
  return true;
}

// Decimal text of the value as std::to_string writes it, with a leading '-' for negatives.
std::string intText(long long value) { return std::to_string(value); }

// Resizes to the byte offset byteOffset gives for maxChars characters. A limit of 0 or below
// leaves the text whole, so 0 means no limit.
void truncateChars(std::string& text, int maxChars) {
  if (maxChars > 0) text.resize(zr::text::byteOffset(text, static_cast<size_t>(maxChars)));
}

// Gives each live window one wrapper object for its lifetime. The first call builds it by kind,
// attaches it and stores it in `w->permanent`, and every later call returns that same object. For
// example, a CheckBox and a GroupBox both get a CButton, and kinds not listed get a plain CWnd. A
// dead handle gives nullptr.
CWnd* permanentWrapper(HWND w) {
  if (!isLive(w)) return nullptr;
  if (w->permanent) return w->permanent.get();
  std::unique_ptr<CWnd> p;
  switch (w->kind) {
    case WndKind::Static:
    case WndKind::Picture: p = std::make_unique<CStatic>(); break;
    case WndKind::Edit: p = std::make_unique<CEdit>(); break;
    case WndKind::Button:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::GroupBox: p = std::make_unique<CButton>(); break;
    case WndKind::ComboBox: p = std::make_unique<CComboBox>(); break;
    case WndKind::ListBox: p = std::make_unique<CListBox>(); break;
    case WndKind::ListView: p = std::make_unique<CListCtrl>(); break;
    case WndKind::TreeView: p = std::make_unique<CTreeCtrl>(); break;
    case WndKind::Spin: p = std::make_unique<CSpinButtonCtrl>(); break;
    case WndKind::Progress: p = std::make_unique<CProgressCtrl>(); break;
    case WndKind::RichEdit: p = std::make_unique<CRichEditCtrl>(); break;
    case WndKind::WebBrowser: p = std::make_unique<CWebBrowser2>(); break;
    default: p = std::make_unique<CWnd>(); break;
  }
  // Attached before it is stored, so the wrapper's m_hWnd is already set when it is first handed
  // out.
  p->Attach(w);
  w->permanent = std::move(p);
  return w->permanent.get();
}

// Sends the focus notice each control kind uses. Edits and rich edits get EN_, combo boxes CBN_
// and list boxes LBN_ codes as commands; list and tree views get an NM_ code through notifyParent.
// Every other kind gets nothing.
static void focusNotify(HWND w, bool gained) {
  switch (w->kind) {
    case WndKind::Edit:
    case WndKind::RichEdit: notifyCommand(w, gained ? EN_SETFOCUS : EN_KILLFOCUS); break;
    case WndKind::ComboBox: notifyCommand(w, gained ? CBN_SETFOCUS : CBN_KILLFOCUS); break;
    case WndKind::ListBox: notifyCommand(w, gained ? LBN_SETFOCUS : LBN_KILLFOCUS); break;
    case WndKind::ListView:
    case WndKind::TreeView: {
      NMHDR hdr;
      hdr.code = gained ? NM_SETFOCUS : NM_KILLFOCUS;
      notifyParent(w, &hdr);
      break;
    }
    default: break;
  }
}

// Moves the keyboard focus to `to`, sending the kill and set notices. Dead handles and Main-kind
// windows are ignored, and a window with no parent is activated rather than focused.
void moveFocus(HWND to) {
  if (!isLive(to) || to->kind == WndKind::Main) return;
  if (to->parent == nullptr) {  // a top-level window is activated; its own focus stays
    SetActiveWindow(to);
    return;
  }
  // `to->parent` is non-null at this point, so `holder` is always the parent, whose `focus` field
  // records which child holds the focus.
  HWND holder = to->parent != nullptr ? to->parent : to;
  HWND old = holder->focus;
  // Setting the focus to the window that already has it sends no notifications at all.
  if (old == to) return;
  holder->focus = to;
  // A property page's focus is reached through its sheet.
  if (holder->parent != nullptr && holder->parent->kind == WndKind::Dialog) {
    holder->parent->focus = holder;
  }
  // The old window gets its kill notice before `to` gets its set notice. That handler can move the
  // focus or destroy windows, which is why both the liveness and the holder's focus are checked
  // again before the set notice.
  if (isLive(old)) focusNotify(old, false);
  // A kill-focus handler may have moved the focus elsewhere (back to a faulty field).
  if (isLive(to) && holder->focus == to) focusNotify(to, true);
}

}  // namespace zr::ui::detail

// ---------------------------------------------------------------------------------------------
// Shared item helpers.

namespace {

// True only for a live window and 0 <= index < items.size(). Every per-item accessor below uses it
// as its bounds check, so a bad index never reaches the vector.
bool inRange(HWND w, int index) {
  return isLive(w) && index >= 0 && index < static_cast<int>(w->items.size());
}

// Only combo and list boxes sort, each by its own style bit; every other kind keeps insertion
// order.
bool sorted(HWND w) {
  if (w->kind == WndKind::ComboBox) return (w->style & CBS_SORT) != 0;
  if (w->kind == WndKind::ListBox) return (w->style & LBS_SORT) != 0;
  return false;
}

// Case-insensitive order of the sorted list and combo boxes.
bool lessNoCase(std::string_view a, std::string_view b) { return zr::text::compareNoCase(a, b) < 0; }

// Appends the item, or in a sorted box places it after every item that does not sort above it, so
// equal texts keep the order they were added in. Example: items "a","C" plus "b": "b"<"a" is false
// so `at` becomes 1, then "b"<"C" holds case-insensitively, and "b" goes to index 1. Returns the
// new index, or CB_ERR for a dead window.
int addString(HWND w, zr::ui::Text text) {
  if (!isLive(w)) return CB_ERR;
  ListItem item;
  item.texts.emplace_back(text);
  size_t at = w->items.size();
  if (sorted(w)) {
    at = 0;
    while (at < w->items.size() && !lessNoCase(item.texts[0], w->items[at].texts[0])) ++at;
  }
  w->items.insert(w->items.begin() + static_cast<long>(at), std::move(item));
  // A selection at or after the insertion point moves up one, so it still names the same item.
  if (w->curSel >= static_cast<int>(at)) ++w->curSel;
  return static_cast<int>(at);
}

// Inserts without sorting. An index of -1 or past the end appends, e.g. index 7 in a 3-item box
// gives index 3.
int insertString(HWND w, int index, zr::ui::Text text) {
  if (!isLive(w)) return CB_ERR;
  if (index < 0 || index > static_cast<int>(w->items.size())) index = static_cast<int>(w->items.size());
  ListItem item;
  item.texts.emplace_back(text);
  w->items.insert(w->items.begin() + index, std::move(item));
  if (w->curSel >= index) ++w->curSel;
  return index;
}

// Deleting the selected item clears the selection, and a selection after it moves down one.
// Returns the number of items left, e.g. deleting one of 3 returns 2.
int deleteString(HWND w, int index) {
  if (!inRange(w, index)) return CB_ERR;
  w->items.erase(w->items.begin() + index);
  if (w->curSel == index) w->curSel = -1;
  else if (w->curSel > index) --w->curSel;
  return static_cast<int>(w->items.size());
}

// Case-insensitive search that starts after startAfter and wraps round, so each item is tried once
// and startAfter itself comes last. Example: n=4 and startAfter=2 tries 3, 0, 1, 2. A start below
// -1 or past the end begins at item 0. `exact` picks whole-text equality over a prefix match.
int findString(HWND w, int startAfter, zr::ui::Text text, bool exact) {
  if (!isLive(w) || w->items.empty()) return CB_ERR;
  int n = static_cast<int>(w->items.size());
  int start = (startAfter < -1 || startAfter >= n) ? -1 : startAfter;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const std::string_view t = w->items[i].texts[0];
    if (exact ? zr::text::equalNoCase(t, text) : zr::text::startsWithNoCase(t, text)) return i;
  }
  return CB_ERR;
}

// Copy of the item's first text, or an empty string for an index out of range.
std::string itemText(HWND w, int index) {
  return inRange(w, index) ? std::string(w->items[index].texts[0]) : std::string();
}

// Selects an item and copies its text into the combo's text. An index out of range, -1 included,
// clears the selection and returns CB_ERR. A box whose low two style bits are CBS_DROPDOWNLIST
// also loses its text; other combos keep their typed text.
int setComboSel(HWND w, int index) {
  if (!isLive(w)) return CB_ERR;
  if (!inRange(w, index)) {
    w->curSel = -1;
    if ((w->style & 0x3) == CBS_DROPDOWNLIST) w->text.clear();
    return CB_ERR;
  }
  w->curSel = index;
  w->text = w->items[index].texts[0];
  return index;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Statics and buttons.

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  // The bitmap handle is kept as an integer in imageId; the call returns the previous one.
  if (!isLive(m_hWnd)) return nullptr;
  auto old = reinterpret_cast<HBITMAP>(static_cast<intptr_t>(m_hWnd->imageId));
  m_hWnd->imageId = static_cast<int>(reinterpret_cast<intptr_t>(bitmap));
  return old;
}
HBITMAP CStatic::GetBitmap() const {
  return isLive(m_hWnd) ? reinterpret_cast<HBITMAP>(static_cast<intptr_t>(m_hWnd->imageId)) : nullptr;
}
// Icons and bitmaps share the one imageId slot, so setting an icon replaces any bitmap.
HICON CStatic::SetIcon(HICON icon) { return SetBitmap(icon); }
HICON CStatic::GetIcon() const { return GetBitmap(); }

int CButton::GetCheck() const { return isLive(m_hWnd) ? m_hWnd->check : 0; }
// On a button that is not three-state, BST_INDETERMINATE is shown as checked. The result is then
// clamped into 0..2, e.g. -1 becomes 0.
void CButton::SetCheck(int check) {
  if (!isLive(m_hWnd)) return;
  DWORD type = m_hWnd->style & BS_TYPEMASK;
  bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
  if (check == BST_INDETERMINATE && !threeState) check = BST_CHECKED;
  m_hWnd->check = std::clamp(check, 0, 2);
}
// The state reported is just the check value.
UINT CButton::GetState() const { return static_cast<UINT>(GetCheck()); }
// The pushed state is not modelled; the call is ignored.
void CButton::SetState(BOOL) {}
// The button style is the low 16 bits of the window style. SetButtonStyle replaces only those bits
// and keeps the high ones.
UINT CButton::GetButtonStyle() const { return isLive(m_hWnd) ? (m_hWnd->style & 0xFFFF) : 0; }
void CButton::SetButtonStyle(UINT style, BOOL) {
  if (isLive(m_hWnd)) m_hWnd->style = (m_hWnd->style & ~0xFFFFu) | (style & 0xFFFF);
}

// ---------------------------------------------------------------------------------------------
// Edits.

namespace {
// Sets the whole text after cutting it to limitText characters. With keepUndo, the previous text
// becomes the undo text first. The caret then sits at the end with nothing selected.
void replaceText(HWND w, std::string text, bool keepUndo) {
  detail::truncateChars(text, w->limitText);
  if (keepUndo) {
    w->undoText = w->text;
    w->canUndo = true;
  }
  w->text = std::move(text);
  w->selStart = w->selEnd = static_cast<int>(w->text.size());
}

// Replaces the selected range with `text`; the selection may run either way and is clamped to the
// text. Example: "hello" with selection 3..1 gives a=1, b=3 and "h" + text + "lo". The caret is
// then set after the inserted bytes, overriding the end-of-text caret replaceText left.
void replaceSelection(HWND w, zr::ui::Text text, bool canUndo) {
  int size = static_cast<int>(w->text.size());
  int a = std::clamp(std::min(w->selStart, w->selEnd), 0, size);
  int b = std::clamp(std::max(w->selStart, w->selEnd), 0, size);
  std::string next = w->text.substr(0, a) + std::string(text) + w->text.substr(b);
  replaceText(w, std::move(next), canUndo);
  w->selStart = w->selEnd = a + static_cast<int>(text.size());
}

// A start of -1 means no selection and puts the caret at the end. An end below 0 or past the text
// means the end of the text, and the start is clamped. Example: "abc" with (1, -1) selects 1..3.
void setSelection(HWND w, long start, long end) {
  long size = static_cast<long>(w->text.size());
  if (start == -1) {  // no selection
    w->selStart = w->selEnd = static_cast<int>(size);
    return;
  }
  if (end < 0 || end > size) end = size;
  w->selStart = static_cast<int>(std::clamp(start, 0L, size));
  w->selEnd = static_cast<int>(end);
}

// Lines of a multi-line text: split at "\r\n", "\r" or "\n".
std::vector<std::string> splitLines(const std::string& text) {
  // Starts with one empty line, so an empty text counts as one line, and a trailing break adds a
  // final empty line: "a\r\n" gives {"a", ""}.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // A "\r\n" pair is one break, not two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Copies at most maxLength bytes of line `index`, with no terminating NUL, and returns the count.
// Every line but the last carries a trailing '\r'. Example: "ab\ncd", index 0, maxLength 10 copies
// "ab\r" and returns 3. A bad index, null buffer or non-positive length gives 0.
int copyLine(HWND w, int index, char* buffer, int maxLength) {
  if (!isLive(w) || buffer == nullptr || maxLength <= 0) return 0;
  auto lines = splitLines(w->text);
  if (index < 0 || index >= static_cast<int>(lines.size())) return 0;
  std::string line = lines[index];
  if (index + 1 < static_cast<int>(lines.size())) line += '\r';
  int n = std::min<int>(static_cast<int>(line.size()), maxLength);
  std::memcpy(buffer, line.data(), static_cast<size_t>(n));
  return n;
}

// The texts are swapped, not discarded, so canUndo stays true and each further undo toggles
// between the two texts.
bool undo(HWND w) {
  if (!isLive(w) || !w->canUndo) return false;
  std::swap(w->text, w->undoText);  // a second undo redoes, as the edit control does
  w->selStart = w->selEnd = static_cast<int>(w->text.size());
  return true;
}
}  // namespace

// Selection rules are those of setSelection, e.g. start -1 drops the selection.
void CEdit::SetSel(int start, int end, BOOL) {
  if (isLive(m_hWnd)) setSelection(m_hWnd, start, end);
}
void CEdit::GetSel(int& start, int& end) const {
  start = isLive(m_hWnd) ? m_hWnd->selStart : 0;
  end = isLive(m_hWnd) ? m_hWnd->selEnd : 0;
}
// canUndo decides whether the text before the replacement can be restored by Undo.
void CEdit::ReplaceSel(zr::ui::Text text, BOOL canUndo) {
  if (isLive(m_hWnd)) replaceSelection(m_hWnd, text, canUndo != FALSE);
}
BOOL CEdit::Undo() { return undo(m_hWnd) ? TRUE : FALSE; }
BOOL CEdit::CanUndo() const { return isLive(m_hWnd) && m_hWnd->canUndo ? TRUE : FALSE; }
// Only drops the flag; undoText stays but is no longer reachable through Undo.
void CEdit::EmptyUndoBuffer() {
  if (isLive(m_hWnd)) m_hWnd->canUndo = false;
}
// Goes through SendMessage with EM_SETREADONLY; controlMessage's default handling sets or clears
// ES_READONLY and returns TRUE.
BOOL CEdit::SetReadOnly(BOOL readOnly) {
  return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)) != 0 ? TRUE : FALSE;
}
// The limit counts characters and applies at the next replacement; text already there is not cut.
// 0 means no limit.
void CEdit::SetLimitText(UINT max) {
  if (isLive(m_hWnd)) m_hWnd->limitText = static_cast<int>(max);
}
// Counts lines as splitLines does, so an empty edit has one line.
int CEdit::GetLineCount() const {
  return isLive(m_hWnd) ? static_cast<int>(splitLines(m_hWnd->text).size()) : 0;
}
int CEdit::GetLine(int index, char* buffer, int maxLength) const {
  return copyLine(m_hWnd, index, buffer, maxLength);
}

// ---------------------------------------------------------------------------------------------
// Combo boxes and list boxes.

int CComboBox::AddString(zr::ui::Text t) { return addString(m_hWnd, t); }
int CComboBox::InsertString(int i, zr::ui::Text t) { return insertString(m_hWnd, i, t); }
int CComboBox::DeleteString(UINT i) { return deleteString(m_hWnd, static_cast<int>(i)); }
// Clears items and selection; only a drop-down list also loses its shown text, as in setComboSel.
void CComboBox::ResetContent() {
  if (!isLive(m_hWnd)) return;
  m_hWnd->items.clear();
  m_hWnd->curSel = -1;
  if ((m_hWnd->style & 0x3) == CBS_DROPDOWNLIST) m_hWnd->text.clear();
}
int CComboBox::GetCount() const { return isLive(m_hWnd) ? static_cast<int>(m_hWnd->items.size()) : CB_ERR; }
int CComboBox::GetCurSel() const { return isLive(m_hWnd) ? m_hWnd->curSel : CB_ERR; }
int CComboBox::SetCurSel(int i) { return setComboSel(m_hWnd, i); }
// Writes the text plus a NUL, so the buffer must hold GetLBTextLen(i) + 1 bytes; nothing here
// limits the copy. Returns the length without the NUL.
int CComboBox::GetLBText(int i, char* buffer) const {
  if (!inRange(m_hWnd, i) || buffer == nullptr) return CB_ERR;
  const std::string_view t = m_hWnd->items[i].texts[0];
  std::memcpy(buffer, t.data(), t.size());
  buffer[t.size()] = '\0';
  return static_cast<int>(t.size());
}
void CComboBox::GetLBText(int i, std::string& text) const { text = itemText(m_hWnd, i); }
void CComboBox::GetLBText(int i, CString& text) const { text = CString(itemText(m_hWnd, i)); }
int CComboBox::GetLBTextLen(int i) const {
  return inRange(m_hWnd, i) ? static_cast<int>(m_hWnd->items[i].texts[0].size()) : CB_ERR;
}
// Stores a caller value on the item; it moves with the item when others are inserted or deleted.
int CComboBox::SetItemData(int i, DWORD_PTR data) {
  if (!inRange(m_hWnd, i)) return CB_ERR;
  m_hWnd->items[i].data = static_cast<LPARAM>(data);
  return 0;
}
// A bad index returns CB_ERR cast to DWORD_PTR, which looks the same as a stored value equal to
// it.
DWORD_PTR CComboBox::GetItemData(int i) const {
  return inRange(m_hWnd, i) ? static_cast<DWORD_PTR>(m_hWnd->items[i].data)
                            : static_cast<DWORD_PTR>(CB_ERR);
}
// Both searches are case-insensitive and wrap round as in findString; FindString matches a prefix,
// FindStringExact the whole text.
int CComboBox::FindString(int s, zr::ui::Text t) const { return findString(m_hWnd, s, t, false); }
int CComboBox::FindStringExact(int s, zr::ui::Text t) const { return findString(m_hWnd, s, t, true); }
// Selects the first prefix match after `s`. With no match the selection is left as it was and
// CB_ERR is returned.
int CComboBox::SelectString(int s, zr::ui::Text t) {
  int i = FindString(s, t);
  return i == CB_ERR ? CB_ERR : SetCurSel(i);
}
// The dropped width is kept in the window's `lower` field and returned as given.
int CComboBox::SetDroppedWidth(UINT width) {
  if (!isLive(m_hWnd)) return CB_ERR;
  m_hWnd->lower = static_cast<int>(width);
  return static_cast<int>(width);
}
int CComboBox::GetDroppedWidth() const { return isLive(m_hWnd) ? m_hWnd->lower : CB_ERR; }

namespace {
// Multiple- and extended-selection boxes keep selection in each item's state; single-selection
// boxes use curSel.
bool multiSel(HWND w) { return (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
}  // namespace

int CListBox::AddString(zr::ui::Text t) { return addString(m_hWnd, t); }
int CListBox::InsertString(int i, zr::ui::Text t) { return insertString(m_hWnd, i, t); }
int CListBox::DeleteString(UINT i) { return deleteString(m_hWnd, static_cast<int>(i)); }
// Item states go with the items, so no selection survives.
void CListBox::ResetContent() {
  if (!isLive(m_hWnd)) return;
  m_hWnd->items.clear();
  m_hWnd->curSel = -1;
}
int CListBox::GetCount() const { return isLive(m_hWnd) ? static_cast<int>(m_hWnd->items.size()) : LB_ERR; }
int CListBox::GetCurSel() const {
  if (!isLive(m_hWnd)) return LB_ERR;
  return m_hWnd->curSel;
}
// Single-selection boxes only; multi-selection boxes get LB_ERR and no change. All item states are
// cleared, then item i is marked and made current. An index out of range, -1 included, leaves
// nothing selected and returns LB_ERR.
int CListBox::SetCurSel(int i) {
  if (!isLive(m_hWnd) || multiSel(m_hWnd)) return LB_ERR;
  for (auto& item : m_hWnd->items) item.state = 0;
  if (!inRange(m_hWnd, i)) {
    m_hWnd->curSel = -1;
    return i == -1 ? LB_ERR : LB_ERR;
  }
  m_hWnd->curSel = i;
  m_hWnd->items[i].state = 1;
  return i;
}
// In multi-selection boxes this reads the item's own state; otherwise it reports whether the item
// is curSel.
int CListBox::GetSel(int i) const {
  if (!inRange(m_hWnd, i)) return LB_ERR;
  return multiSel(m_hWnd) ? (m_hWnd->items[i].state != 0 ? 1 : 0) : (m_hWnd->curSel == i ? 1 : 0);
}
// Multi-selection boxes only. Index -1 sets or clears every item and leaves the caret where it
// was. Any other index changes that one item and makes it the caret in curSel.
int CListBox::SetSel(int i, BOOL select) {
  if (!isLive(m_hWnd) || !multiSel(m_hWnd)) return LB_ERR;
  if (i == -1) {
    for (auto& item : m_hWnd->items) item.state = select ? 1 : 0;
    return 0;
  }
  if (!inRange(m_hWnd, i)) return LB_ERR;
  m_hWnd->items[i].state = select ? 1 : 0;
  m_hWnd->curSel = i;  // the caret
  return 0;
}
// Counts items with a non-zero state; single-selection boxes give LB_ERR.
int CListBox::GetSelCount() const {
  if (!isLive(m_hWnd) || !multiSel(m_hWnd)) return LB_ERR;
  return static_cast<int>(std::count_if(m_hWnd->items.begin(), m_hWnd->items.end(),
                                        [](const ListItem& it) { return it.state != 0; }));
}
// Writes selected indexes in ascending order, stopping at maxItems, and returns how many it wrote.
// Example: states 1,0,1,1 with maxItems 2 write {0, 2} and return 2.
int CListBox::GetSelItems(int maxItems, int* indexes) const {
  if (!isLive(m_hWnd) || !multiSel(m_hWnd) || indexes == nullptr) return LB_ERR;
  int n = 0;
  for (int i = 0; i < static_cast<int>(m_hWnd->items.size()) && n < maxItems; ++i) {
    if (m_hWnd->items[i].state != 0) indexes[n++] = i;
  }
  return n;
}
// Same buffer rule as CComboBox::GetLBText: it needs GetTextLen(i) + 1 bytes.
int CListBox::GetText(int i, char* buffer) const {
  if (!inRange(m_hWnd, i) || buffer == nullptr) return LB_ERR;
  const std::string_view t = m_hWnd->items[i].texts[0];
  std::memcpy(buffer, t.data(), t.size());
  buffer[t.size()] = '\0';
  return static_cast<int>(t.size());
}
void CListBox::GetText(int i, std::string& text) const { text = itemText(m_hWnd, i); }
void CListBox::GetText(int i, CString& text) const { text = CString(itemText(m_hWnd, i)); }
int CListBox::GetTextLen(int i) const {
  return inRange(m_hWnd, i) ? static_cast<int>(m_hWnd->items[i].texts[0].size()) : LB_ERR;
}
int CListBox::SetItemData(int i, DWORD_PTR data) {
  if (!inRange(m_hWnd, i)) return LB_ERR;
  m_hWnd->items[i].data = static_cast<LPARAM>(data);
  return 0;
}
DWORD_PTR CListBox::GetItemData(int i) const {
  return inRange(m_hWnd, i) ? static_cast<DWORD_PTR>(m_hWnd->items[i].data)
                            : static_cast<DWORD_PTR>(LB_ERR);
}
int CListBox::FindString(int s, zr::ui::Text t) const { return findString(m_hWnd, s, t, false); }
int CListBox::FindStringExact(int s, zr::ui::Text t) const { return findString(m_hWnd, s, t, true); }
// On a multi-selection box the match is found but SetCurSel refuses it, so this returns LB_ERR.
int CListBox::SelectString(int s, zr::ui::Text t) {
  int i = FindString(s, t);
  return i == LB_ERR ? LB_ERR : SetCurSel(i);
}
int CListBox::GetTopIndex() const { return isLive(m_hWnd) ? m_hWnd->topIndex : LB_ERR; }
// Only records the index; nothing scrolls or is repainted here.
int CListBox::SetTopIndex(int i) {
  if (!inRange(m_hWnd, i)) return LB_ERR;
  m_hWnd->topIndex = i;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// List views.

namespace zr::ui::detail {
// Applies `state` under `mask` and, when the value changes, sends LVN_ITEMCHANGED with the old and
// new state and the item's data. Example: old 0, mask and state LVIS_SELECTED gives next =
// LVIS_SELECTED. An unchanged state returns true with no notice. In an LVS_SINGLESEL list, a
// selection first clears every other selected item through the recursive call, each with its own
// notice.
bool setListItemState(HWND w, int index, UINT state, UINT mask) {
  if (!inRange(w, index)) return false;
  ListItem& item = w->items[index];
  UINT old = item.state;
  UINT next = (old & ~mask) | (state & mask);
  if (next == old) return true;
  // A single-selection list keeps one selected item.
  if ((mask & LVIS_SELECTED) && (next & LVIS_SELECTED) && (w->style & LVS_SINGLESEL)) {
    for (int i = 0; i < static_cast<int>(w->items.size()); ++i) {
      if (i != index && (w->items[i].state & LVIS_SELECTED)) {
        setListItemState(w, i, 0, LVIS_SELECTED);
      }
    }
  }
  // The deselect notices run parent handlers that can remove items or the window, so both are
  // checked again before writing. `next` and `old` still come from the state read before those
  // notices.
  if (!isLive(w) || !inRange(w, index)) return false;
  w->items[index].state = next;
  NMLISTVIEW nm;
  nm.hdr.code = LVN_ITEMCHANGED;
  nm.iItem = index;
  nm.uNewState = next;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = w->items[index].data;
  notifyParent(w, &nm.hdr);
  return true;
}
}  // namespace zr::ui::detail

CListCtrl::~CListCtrl() = default;

// Replaces the whole extended style and returns the old one. Turning check boxes on gives state
// image 1 (unticked) to each item that has no state image yet; items that already have one keep
// it.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  if (!isLive(m_hWnd)) return 0;
  DWORD old = m_hWnd->exStyle;
  m_hWnd->exStyle = exStyle;
  // Check boxes appear as the state image 1 (unticked) on every item.
  if ((exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
    for (auto& item : m_hWnd->items) {
      if ((item.state & LVIS_STATEIMAGEMASK) == 0) item.state |= INDEXTOSTATEIMAGEMASK(1);
    }
  }
  return old;
}
DWORD CListCtrl::GetExtendedStyle() const { return isLive(m_hWnd) ? m_hWnd->exStyle : 0; }

// The column index is clamped into 0..count, and a negative width is stored as 0. Items whose
// texts reach index `col` get an empty sub-item there, shifting later ones right. Example:
// {"a","b"} with a column inserted at 1 becomes {"a","","b"}. At column 0 item texts do not move,
// because slot 0 stays the item's own text. The last argument is ignored.
int CListCtrl::InsertColumn(int col, zr::ui::Text heading, int format, int width, int) {
  if (!isLive(m_hWnd)) return -1;
  auto& cols = m_hWnd->columns;
  col = std::clamp(col, 0, static_cast<int>(cols.size()));
  cols.insert(cols.begin() + col, ListColumn{std::string(heading), format, width < 0 ? 0 : width});
  // Existing items get an empty sub-item for a column inserted before theirs.
  for (auto& item : m_hWnd->items) {
    if (col > 0 && col <= static_cast<int>(item.texts.size())) item.texts.insertEmpty(static_cast<size_t>(col));
  }
  return col;
}
// Takes only the LVCOLUMN fields its mask names; unset ones become "", LVCFMT_LEFT and width 0.
int CListCtrl::InsertColumn(int col, const LVCOLUMN* c) {
  if (c == nullptr) return -1;
  return InsertColumn(col, (c->mask & LVCF_TEXT) && c->pszText ? c->pszText : "",
                      (c->mask & LVCF_FMT) ? c->fmt : LVCFMT_LEFT,
                      (c->mask & LVCF_WIDTH) ? c->cx : 0);
}
// Removing column 0 drops only the heading, and items keep their slot-0 text. Removing another
// column also removes that sub-item from each item that has it.
BOOL CListCtrl::DeleteColumn(int col) {
  if (!isLive(m_hWnd) || col < 0 || col >= static_cast<int>(m_hWnd->columns.size())) return FALSE;
  m_hWnd->columns.erase(m_hWnd->columns.begin() + col);
  for (auto& item : m_hWnd->items) {
    if (col < static_cast<int>(item.texts.size()) && col > 0) item.texts.erase(static_cast<size_t>(col));
  }
  return TRUE;
}
int CListCtrl::GetColumnWidth(int col) const {
  if (!isLive(m_hWnd) || col < 0 || col >= static_cast<int>(m_hWnd->columns.size())) return 0;
  return m_hWnd->columns[col].width;
}
BOOL CListCtrl::SetColumnWidth(int col, int width) {
  if (!isLive(m_hWnd) || col < 0 || col >= static_cast<int>(m_hWnd->columns.size())) return FALSE;
  // A negative width means automatic sizing: the longest text times 7 plus 12. Example: 10
  // characters give 82. Only LVSCW_AUTOSIZE_USEHEADER counts the heading; any other negative value
  // counts item texts alone.
  if (width < 0) {  // automatic: the longest text at 7 pixels a character, plus margins
    size_t longest = width == LVSCW_AUTOSIZE_USEHEADER ? m_hWnd->columns[col].title.size() : 0;
    for (auto& item : m_hWnd->items) {
      if (col < static_cast<int>(item.texts.size())) longest = std::max(longest, item.texts[col].size());
    }
    width = static_cast<int>(longest) * 7 + 12;
  }
  m_hWnd->columns[col].width = width;
  return TRUE;
}
// The header wrapper is a member attached to the list's own window, re-attached whenever the
// handle differs, so its GetItemCount reads the list's columns.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  if (!isLive(m_hWnd)) return nullptr;
  // The header shares the list's window: its client width is the list's.
  if (header_.m_hWnd != m_hWnd) {
    header_.Detach();
    header_.Attach(m_hWnd);
  }
  return &header_;
}
// Column count of the window it is attached to, or -1 when that window is dead.
int CHeaderCtrl::GetItemCount() const {
  return isLive(m_hWnd) ? static_cast<int>(m_hWnd->columns.size()) : -1;
}

int CListCtrl::InsertItem(int index, zr::ui::Text text) {
  return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}
// iImage is forwarded but ignored, since the full InsertItem leaves that parameter unnamed.
int CListCtrl::InsertItem(const LVITEM* item) {
  if (item == nullptr) return -1;
  return InsertItem(item->mask, item->iItem,
                    (item->mask & LVIF_TEXT) && item->pszText ? item->pszText : "", item->state,
                    item->stateMask, item->iImage, item->lParam);
}
// The index is clamped into 0..count, so -1 inserts first and a large index appends. With check
// boxes on, a new item starts at state image 1 before any masked state is applied over it. No
// LVN_ITEMCHANGED is sent for inserted items.
int CListCtrl::InsertItem(UINT mask, int index, zr::ui::Text text, UINT state,
                          UINT stateMask, int, LPARAM data) {
  if (!isLive(m_hWnd)) return -1;
  auto& items = m_hWnd->items;
  index = std::clamp(index, 0, static_cast<int>(items.size()));
  ListItem item;
  item.texts.emplace_back((mask & LVIF_TEXT) ? std::string(text) : std::string());
  if (mask & LVIF_PARAM) item.data = data;
  if (m_hWnd->exStyle & LVS_EX_CHECKBOXES) item.state = INDEXTOSTATEIMAGEMASK(1);
  if (mask & LVIF_STATE) item.state = (item.state & ~stateMask) | (state & stateMask);
  items.insert(items.begin() + index, std::move(item));
  return index;
}
// Applies each part its mask names. The state goes through setListItemState, so it notifies and
// keeps single selection. Returns TRUE once the item exists, even if the text part is refused.
BOOL CListCtrl::SetItem(const LVITEM* item) {
  if (item == nullptr || !inRange(m_hWnd, item->iItem)) return FALSE;
  if (item->mask & LVIF_TEXT) SetItemText(item->iItem, item->iSubItem, item->pszText ? item->pszText : "");
  if (item->mask & LVIF_PARAM) m_hWnd->items[item->iItem].data = item->lParam;
  if (item->mask & LVIF_STATE) detail::setListItemState(m_hWnd, item->iItem, item->state, item->stateMask);
  return TRUE;
}
// Fills only masked fields; the state is masked by stateMask, and the text is copied truncated and
// NUL-terminated.
BOOL CListCtrl::GetItem(LVITEM* item) const {
  if (item == nullptr || !inRange(m_hWnd, item->iItem)) return FALSE;
  const ListItem& it = m_hWnd->items[item->iItem];
  if (item->mask & LVIF_PARAM) item->lParam = it.data;
  if (item->mask & LVIF_STATE) item->state = it.state & item->stateMask;
  if ((item->mask & LVIF_TEXT) && item->pszText != nullptr && item->cchTextMax > 0) {
    GetItemText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
  }
  return TRUE;
}
// Deletion sends no notice and does not touch the other items' states.
BOOL CListCtrl::DeleteItem(int index) {
  if (!inRange(m_hWnd, index)) return FALSE;
  m_hWnd->items.erase(m_hWnd->items.begin() + index);
  return TRUE;
}
BOOL CListCtrl::DeleteAllItems() {
  if (!isLive(m_hWnd)) return FALSE;
  m_hWnd->items.clear();
  return TRUE;
}
int CListCtrl::GetItemCount() const { return isLive(m_hWnd) ? static_cast<int>(m_hWnd->items.size()) : 0; }
// Only reserves capacity; the item count is unchanged.
BOOL CListCtrl::SetItemCount(int count) {
  if (!isLive(m_hWnd) || count < 0) return FALSE;
  m_hWnd->items.reserve(static_cast<size_t>(count));
  return TRUE;
}
BOOL CListCtrl::SetItemText(int index, int sub, zr::ui::Text text) {
  if (!inRange(m_hWnd, index) || sub < 0) return FALSE;
  // Sub-item 0 is always allowed; others must be below the column count, counted as at least 1.
  // Example: with 3 columns, sub-item 3 is refused.
  if (sub > 0 && sub >= static_cast<int>(std::max<size_t>(m_hWnd->columns.size(), 1))) return FALSE;
  m_hWnd->items[index].texts.set(static_cast<size_t>(sub), std::string_view(text));
  return TRUE;
}
std::string CListCtrl::GetItemText(int index, int sub) const {
  // An item out of range or a negative sub-item gives an empty string.
  if (!inRange(m_hWnd, index) || sub < 0) return {};
  const auto& texts = m_hWnd->items[index].texts;
  return std::string(texts[static_cast<size_t>(sub)]);
}
// Copies at most maxLength - 1 bytes and always NUL-terminates. Example: "abcdef" with maxLength 4
// gives "abc" and returns 3.
int CListCtrl::GetItemText(int index, int sub, char* buffer, int maxLength) const {
  if (buffer == nullptr || maxLength <= 0) return 0;
  std::string t = GetItemText(index, sub);
  int n = std::min<int>(static_cast<int>(t.size()), maxLength - 1);
  std::memcpy(buffer, t.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  if (!inRange(m_hWnd, index)) return FALSE;
  m_hWnd->items[index].data = static_cast<LPARAM>(data);
  return TRUE;
}
DWORD_PTR CListCtrl::GetItemData(int index) const {
  return inRange(m_hWnd, index) ? static_cast<DWORD_PTR>(m_hWnd->items[index].data) : 0;
}
// -1 applies to every item, re-reading the count on each pass because notices can change it. That
// case returns TRUE whatever each item gave.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  if (!isLive(m_hWnd)) return FALSE;
  if (index == -1) {  // every item
    for (int i = 0; i < GetItemCount(); ++i) detail::setListItemState(m_hWnd, i, state, mask);
    return TRUE;
  }
  return detail::setListItemState(m_hWnd, index, state, mask) ? TRUE : FALSE;
}
UINT CListCtrl::GetItemState(int index, UINT mask) const {
  return inRange(m_hWnd, index) ? (m_hWnd->items[index].state & mask) : 0;
}
// The state image index sits in bits 12..15; 2 means ticked and 1 unticked. Example:
// INDEXTOSTATEIMAGEMASK(2) >> 12 is 2, minus 1 is 1, giving TRUE. An item with no state image
// gives 0 - 1 in unsigned arithmetic, which is not 1, so FALSE.
BOOL CListCtrl::GetCheck(int index) const {
  return ((GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1 ? TRUE : FALSE;
}
// Goes through SetItemState, so the change is notified, and index -1 ticks or unticks every item.
BOOL CListCtrl::SetCheck(int index, BOOL check) {
  return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
UINT CListCtrl::GetSelectedCount() const {
  if (!isLive(m_hWnd)) return 0;
  return static_cast<UINT>(std::count_if(m_hWnd->items.begin(), m_hWnd->items.end(),
                                         [](const ListItem& it) { return (it.state & LVIS_SELECTED) != 0; }));
}
// A position stores index + 1, so item 0 is not mistaken for the null end marker.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  int i = GetNextItem(-1, LVNI_SELECTED);
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(i) + 1);
}
// Returns the item `pos` names and moves `pos` to the next selected item after it, or to nullptr.
// Example: items 0 and 3 selected: pos 1 returns 0 and becomes 4, then returns 3 and becomes null.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  int i = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
  int next = GetNextItem(i, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next) + 1);
  return i;
}
// Scans forward from start + 1, so -1 starts at item 0, for the first item holding every wanted
// state bit. Flags naming neither bit match the very next item.
int CListCtrl::GetNextItem(int start, int flags) const {
  if (!isLive(m_hWnd)) return -1;
  UINT want = 0;
  if (flags & LVNI_SELECTED) want |= LVIS_SELECTED;
  if (flags & LVNI_FOCUSED) want |= LVIS_FOCUSED;
  for (int i = start + 1; i < static_cast<int>(m_hWnd->items.size()); ++i) {
    if ((m_hWnd->items[i].state & want) == want) return i;
  }
  return -1;
}
// Searches forward after `start` without wrapping. Each item is tried against the data value
// first, then against its text, case-insensitively and as a prefix when LVFI_PARTIAL is set.
int CListCtrl::FindItem(const LVFINDINFO* info, int start) const {
  if (!isLive(m_hWnd) || info == nullptr) return -1;
  for (int i = start + 1; i < static_cast<int>(m_hWnd->items.size()); ++i) {
    const ListItem& it = m_hWnd->items[i];
    if ((info->flags & LVFI_PARAM) && it.data == info->lParam) return i;
    if ((info->flags & LVFI_STRING) && info->psz != nullptr) {
      bool match = (info->flags & LVFI_PARTIAL) ? zr::text::startsWithNoCase(it.texts[0], info->psz)
                                                : zr::text::equalNoCase(it.texts[0], info->psz);
      if (match) return i;
    }
  }
  return -1;
}
// A stable sort on each item's data through the callback, so items it calls equal keep their
// order. Selection and other states travel with their items.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  if (!isLive(m_hWnd) || compare == nullptr) return FALSE;
  std::stable_sort(m_hWnd->items.begin(), m_hWnd->items.end(),
                   [&](const ListItem& a, const ListItem& b) {
                     return compare(a.data, b.data, static_cast<LPARAM>(data)) < 0;
                   });
  return TRUE;
}
int CListCtrl::GetCountPerPage() const {
  // Rows per page are estimated as (height - 20) / 16, at least 1; a height of 100 gives 5.
  return isLive(m_hWnd) ? std::max(1, (m_hWnd->rect.Height() - 20) / 16) : 0;
}

// ---------------------------------------------------------------------------------------------
// Tree views.

namespace {
// Linear search over the nodes this window owns, so a handle from another tree or one already
// deleted is refused without being dereferenced.
bool hasNode(HWND w, HTREEITEM item) {
  if (!isLive(w) || item == nullptr) return false;
  for (auto& n : w->treeNodes) {
    if (n.get() == item) return true;
  }
  return false;
}
// Top-level nodes, those with a null parent, live in `roots`; the others live in their parent's
// `children`.
std::vector<HTREEITEM>& siblingsOf(HWND w, HTREEITEM parent) {
  return parent == nullptr ? w->roots : parent->children;
}
// The old and new handles go out with their data, 0 standing for no item.
void sendSelChanged(HWND w, HTREEITEM old, HTREEITEM now, UINT action) {
  NMTREEVIEW nm;
  nm.hdr.code = TVN_SELCHANGED;
  nm.action = action;
  nm.itemOld.hItem = old;
  nm.itemOld.lParam = old != nullptr ? old->data : 0;
  nm.itemNew.hItem = now;
  nm.itemNew.lParam = now != nullptr ? now->data : 0;
  notifyParent(w, &nm.hdr);
}
}  // namespace

namespace zr::ui::detail {
// Changes the selection and notifies only on a real change; nullptr clears it.
void selectTreeItem(HWND w, HTREEITEM item, UINT action) {
  if (!isLive(w) || w->treeSel == item) return;
  HTREEITEM old = w->treeSel;
  w->treeSel = item;
  sendSelChanged(w, old, item, action);
}
}  // namespace zr::ui::detail

HTREEITEM CTreeCtrl::InsertItem(zr::ui::Text text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}
// Only mask, text and lParam are forwarded; the image and state fields are not.
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* ins) {
  if (ins == nullptr) return nullptr;
  return InsertItem(ins->item.mask, ins->item.pszText ? ins->item.pszText : "", 0, 0, 0, 0,
                    ins->item.lParam, ins->hParent, ins->hInsertAfter);
}
// TVI_ROOT or nullptr as parent means top level, and an unknown parent fails. `treeNodes` owns the
// node, while sibling lists hold raw handles. Placement: TVI_FIRST goes to the front; TVI_SORT
// goes before the first sibling whose text is greater by plain byte comparison ("c" lands between
// "b" and "d"); a known sibling puts it just after that sibling; anything else appends.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, zr::ui::Text text, int, int, UINT, UINT,
                                LPARAM data, HTREEITEM parent, HTREEITEM after) {
  if (!isLive(m_hWnd)) return nullptr;
  if (parent == TVI_ROOT) parent = nullptr;
  if (parent != nullptr && !hasNode(m_hWnd, parent)) return nullptr;
  auto node = std::make_unique<_TREEITEM>();
  node->text = (mask & TVIF_TEXT) ? std::string(text) : std::string();
  if (mask & TVIF_PARAM) node->data = data;
  node->parent = parent;
  HTREEITEM h = node.get();
  m_hWnd->treeNodes.push_back(std::move(node));
  auto& sib = siblingsOf(m_hWnd, parent);
  auto at = sib.end();
  if (after == TVI_FIRST) {
    at = sib.begin();
  } else if (after == TVI_SORT) {
    at = std::find_if(sib.begin(), sib.end(), [&](HTREEITEM s) { return h->text < s->text; });
  } else if (after != TVI_LAST && after != nullptr) {
    auto it = std::find(sib.begin(), sib.end(), after);
    if (it != sib.end()) at = it + 1;
  }
  sib.insert(at, h);
  return h;
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  if (item == TVI_ROOT) return DeleteAllItems();
  if (!hasNode(m_hWnd, item)) return FALSE;
  HWND w = m_hWnd;
  // The selection moves off a deleted item: to its next sibling, else the previous, else the
  // parent, as the tree control does.
  bool selectionInside = false;
  // Walks from the selection up through its ancestors, so a selection anywhere under the deleted
  // item counts.
  for (HTREEITEM s = w->treeSel; s != nullptr; s = s->parent) {
    if (s == item) selectionInside = true;
  }
  if (selectionInside) {
    HTREEITEM next = GetNextSiblingItem(item);
    if (next == nullptr) next = GetPrevSiblingItem(item);
    if (next == nullptr) next = item->parent;
    detail::selectTreeItem(w, next, TVC_UNKNOWN);
    // The selection notice runs parent code that may already have deleted the item; in that case
    // the work is done.
    if (!hasNode(w, item)) return TRUE;
  }
  // Gathers the item and all its descendants breadth-first. The list grows while it is walked,
  // hence the index rather than an iterator. The item is then unlinked from its siblings and every
  // gathered node freed.
  std::vector<HTREEITEM> doomed{item};
  for (size_t i = 0; i < doomed.size(); ++i) {
    for (HTREEITEM c : doomed[i]->children) doomed.push_back(c);
  }
  std::erase(siblingsOf(w, item->parent), item);
  std::erase_if(w->treeNodes, [&](const std::unique_ptr<_TREEITEM>& n) {
    return std::find(doomed.begin(), doomed.end(), n.get()) != doomed.end();
  });
  return TRUE;
}
// Clears everything without a selection notice.
BOOL CTreeCtrl::DeleteAllItems() {
  if (!isLive(m_hWnd)) return FALSE;
  m_hWnd->treeSel = nullptr;
  m_hWnd->roots.clear();
  m_hWnd->treeNodes.clear();
  return TRUE;
}
// Counts every node, nested ones included.
UINT CTreeCtrl::GetCount() const { return isLive(m_hWnd) ? static_cast<UINT>(m_hWnd->treeNodes.size()) : 0; }
HTREEITEM CTreeCtrl::GetRootItem() const {
  return isLive(m_hWnd) && !m_hWnd->roots.empty() ? m_hWnd->roots.front() : nullptr;
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  return hasNode(m_hWnd, item) ? item->parent : nullptr;
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  // nullptr or TVI_ROOT asks for the first top-level item.
  if (item == TVI_ROOT || item == nullptr) return GetRootItem();
  return hasNode(m_hWnd, item) && !item->children.empty() ? item->children.front() : nullptr;
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  if (!hasNode(m_hWnd, item)) return nullptr;
  auto& sib = siblingsOf(m_hWnd, item->parent);
  auto it = std::find(sib.begin(), sib.end(), item);
  // The last sibling, or a handle missing from its parent's list, gives nullptr.
  return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
  if (!hasNode(m_hWnd, item)) return nullptr;
  auto& sib = siblingsOf(m_hWnd, item->parent);
  auto it = std::find(sib.begin(), sib.end(), item);
  return (it == sib.end() || it == sib.begin()) ? nullptr : *(it - 1);
}
// Maps the TVGN codes handled here to the methods above; any other code gives nullptr.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(item);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(item);
    case TVGN_PARENT: return GetParentItem(item);
    case TVGN_CHILD: return GetChildItem(item);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
  }
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  return hasNode(m_hWnd, item) && !item->children.empty() ? TRUE : FALSE;
}
std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
  return hasNode(m_hWnd, item) ? item->text : std::string();
}
BOOL CTreeCtrl::SetItemText(HTREEITEM item, zr::ui::Text text) {
  if (!hasNode(m_hWnd, item)) return FALSE;
  item->text = std::string(text);
  return TRUE;
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  return hasNode(m_hWnd, item) ? static_cast<DWORD_PTR>(item->data) : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  if (!hasNode(m_hWnd, item)) return FALSE;
  item->data = static_cast<LPARAM>(data);
  return TRUE;
}
HTREEITEM CTreeCtrl::GetSelectedItem() const {
  return isLive(m_hWnd) ? m_hWnd->treeSel : nullptr;
}
// A foreign handle is refused; nullptr clears the selection. Re-selecting the current item returns
// TRUE without a notice.
BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  if (!isLive(m_hWnd) || (item != nullptr && !hasNode(m_hWnd, item))) return FALSE;
  detail::selectTreeItem(m_hWnd, item, TVC_UNKNOWN);
  return TRUE;
}
// Only records the expanded flag, with no notice. Unknown codes change nothing but still return
// TRUE.
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  if (!hasNode(m_hWnd, item)) return FALSE;
  if (code == TVE_EXPAND) item->expanded = true;
  else if (code == TVE_COLLAPSE) item->expanded = false;
  else if (code == TVE_TOGGLE) item->expanded = !item->expanded;
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Spins and progress bars.

namespace {
// With UDS_SETBUDDYINT, writes the decimal position straight into the buddy's text field instead
// of sending it a message.
void updateBuddy(HWND spin) {
  if (!isLive(spin) || !isLive(spin->buddy) || !(spin->style & UDS_SETBUDDYINT)) return;
  spin->buddy->text = std::to_string(spin->pos);
}
}  // namespace

void CSpinButtonCtrl::SetRange(short lower, short upper) { SetRange32(lower, upper); }
// Setting the range does not move the position; the next SetPos clamps it.
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  if (!isLive(m_hWnd)) return;
  m_hWnd->lower = lower;
  m_hWnd->upper = upper;
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  lower = isLive(m_hWnd) ? m_hWnd->lower : 0;
  upper = isLive(m_hWnd) ? m_hWnd->upper : 0;
}
// Clamps into the range whichever bound is larger: lower 10 and upper 0 give 0..10, so SetPos(15)
// stores 10. Updates the buddy and returns the old position.
int CSpinButtonCtrl::SetPos(int pos) {
  if (!isLive(m_hWnd)) return 0;
  int old = m_hWnd->pos;
  int lo = std::min(m_hWnd->lower, m_hWnd->upper), hi = std::max(m_hWnd->lower, m_hWnd->upper);
  m_hWnd->pos = std::clamp(pos, lo, hi);
  updateBuddy(m_hWnd);
  return old;
}
int CSpinButtonCtrl::GetPos() const { return isLive(m_hWnd) ? m_hWnd->pos : 0; }
// Only the handle is stored; the previous buddy is returned through CWnd::FromHandle.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  if (!isLive(m_hWnd)) return nullptr;
  CWnd* old = CWnd::FromHandle(m_hWnd->buddy);
  m_hWnd->buddy = buddy != nullptr ? buddy->m_hWnd : nullptr;
  return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
  return isLive(m_hWnd) ? CWnd::FromHandle(m_hWnd->buddy) : nullptr;
}

// Progress bar changes go through messages, so a window's handler sees them; controlMessage gives
// the default effect.
void CProgressCtrl::SetRange(short lower, short upper) {
  SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
}
void CProgressCtrl::SetRange32(int lower, int upper) {
  SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}
void CProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = isLive(m_hWnd) ? m_hWnd->lower : 0;
  upper = isLive(m_hWnd) ? m_hWnd->upper : 0;
}
int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
int CProgressCtrl::GetPos() const { return isLive(m_hWnd) ? m_hWnd->pos : 0; }
int CProgressCtrl::OffsetPos(int delta) {
  return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
}
int CProgressCtrl::SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }

// ---------------------------------------------------------------------------------------------
// Rich edits and the web browser.


long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
  // Pulls bytes from the callback in 4096-byte chunks until it reports 0 bytes or an error. An
  // error is stored in dwError and stops reading, keeping what was read. Bytes that are not valid
  // UTF-8 are read as cp1252 and converted. The result replaces the selection with SFF_SELECTION,
  // otherwise the whole text, and neither can be undone. Returns the byte count after conversion.
  if (!isLive(m_hWnd) || stream.pfnCallback == nullptr) return 0;
  std::string bytes;
  BYTE buffer[4096];
  for (;;) {
    LONG done = 0;
    DWORD error = stream.pfnCallback(stream.dwCookie, buffer, sizeof buffer, &done);
    if (error != 0) {
      stream.dwError = error;
      break;
    }
    if (done <= 0) break;
    // A reported count larger than the buffer is capped at the buffer size.
    bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(std::min<LONG>(done, sizeof buffer)));
  }
  if (!zr::text::isValidUtf8(bytes)) bytes = zr::cp1252ToUtf8(bytes);
  if (format & SFF_SELECTION) replaceSelection(m_hWnd, bytes, false);
  else replaceText(m_hWnd, bytes, false);
  return static_cast<long>(bytes.size());
}
void CRichEditCtrl::SetSel(long start, long end) {
  if (isLive(m_hWnd)) setSelection(m_hWnd, start, end);
}
void CRichEditCtrl::GetSel(long& start, long& end) const {
  start = isLive(m_hWnd) ? m_hWnd->selStart : 0;
  end = isLive(m_hWnd) ? m_hWnd->selEnd : 0;
}
void CRichEditCtrl::ReplaceSel(zr::ui::Text text, BOOL canUndo) {
  if (isLive(m_hWnd)) replaceSelection(m_hWnd, text, canUndo != FALSE);
}
int CRichEditCtrl::GetLineCount() const {
  return isLive(m_hWnd) ? static_cast<int>(splitLines(m_hWnd->text).size()) : 0;
}
int CRichEditCtrl::GetLine(int index, char* buffer, int maxLength) const {
  return copyLine(m_hWnd, index, buffer, maxLength);
}
// Length in bytes of the stored text.
long CRichEditCtrl::GetTextLength() const { return isLive(m_hWnd) ? static_cast<long>(m_hWnd->text.size()) : 0; }
void CRichEditCtrl::LimitText(long max) {
  if (isLive(m_hWnd)) m_hWnd->limitText = static_cast<int>(max);
}
BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
  return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)) != 0 ? TRUE : FALSE;
}
BOOL CRichEditCtrl::Undo() { return undo(m_hWnd) ? TRUE : FALSE; }
BOOL CRichEditCtrl::CanUndo() const { return isLive(m_hWnd) && m_hWnd->canUndo ? TRUE : FALSE; }
void CRichEditCtrl::EmptyUndoBuffer() {
  if (isLive(m_hWnd)) m_hWnd->canUndo = false;
}

// Nothing needs initialising; it always reports success.
BOOL AfxInitRichEdit() { return TRUE; }
void AfxEnableControlContainer() {}

// Records the URL and marks the window invalid; the four extra arguments are ignored.
void CWebBrowser2::Navigate(zr::ui::Text url, const void*, const void*, const void*, const void*) {
  if (!isLive(m_hWnd)) return;
  m_hWnd->url = std::string(url);
  m_hWnd->invalid = true;
}
std::string CWebBrowser2::GetLocationURL() const { return isLive(m_hWnd) ? m_hWnd->url : std::string(); }

// ---------------------------------------------------------------------------------------------
// Default handling of control messages.

namespace zr::ui::detail {

// Default handling of control messages: updates the window model and returns the reply. Messages
// not listed return 0.
LRESULT controlMessage(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_SETTEXT:
      // A null lParam gives an empty text. Edits and rich edits lose undo, since the old text is
      // not kept.
      w->text = lp != 0 ? reinterpret_cast<const char*>(lp) : "";
      if (w->kind == WndKind::Edit || w->kind == WndKind::RichEdit) w->canUndo = false;
      return TRUE;
    case WM_PAINT:
      return 0;
    case WM_SETREDRAW:
      w->redraw = wp != 0;
      return 0;
    case EM_UNDO:
      return undo(w) ? TRUE : FALSE;
    case EM_SETSEL:
      // wp and lp are read as signed ints, so -1 passed through WPARAM stays -1 and means no
      // selection.
      setSelection(w, static_cast<long>(static_cast<int>(wp)), static_cast<long>(static_cast<int>(lp)));
      return 0;
    case EM_REPLACESEL:
      // A non-zero wp makes the replacement undoable.
      replaceSelection(w, lp != 0 ? reinterpret_cast<const char*>(lp) : "", wp != 0);
      return 0;
    case EM_LIMITTEXT:
      w->limitText = static_cast<int>(wp);
      return 0;
    case EM_SETREADONLY:
      if (wp != 0) w->style |= ES_READONLY;
      else w->style &= ~ES_READONLY;
      return TRUE;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(splitLines(w->text).size());
    case PBM_SETRANGE: {
      // Returns the previous range packed as MAKELPARAM(lower, upper).
      int old = MAKELPARAM(w->lower, w->upper);
      // Two unsigned 16-bit bounds, as the progress bar reads them.
      w->lower = LOWORD(static_cast<uintptr_t>(lp));
      w->upper = HIWORD(static_cast<uintptr_t>(lp));
      // The position is pulled into the new range.
      w->pos = std::clamp(w->pos, std::min(w->lower, w->upper), std::max(w->lower, w->upper));
      return old;
    }
    case PBM_SETRANGE32:
      w->lower = static_cast<int>(wp);
      w->upper = static_cast<int>(lp);
      w->pos = std::clamp(w->pos, std::min(w->lower, w->upper), std::max(w->lower, w->upper));
      return 0;
    case PBM_SETPOS: {
      int old = w->pos;
      w->pos = std::clamp(static_cast<int>(wp), std::min(w->lower, w->upper), std::max(w->lower, w->upper));
      return old;
    }
    case PBM_DELTAPOS: {
      int old = w->pos;
      // The delta is added, then clamped: range 0..100, position 95 and delta 10 give 100. Returns
      // the old position.
      w->pos = std::clamp(old + static_cast<int>(wp), std::min(w->lower, w->upper), std::max(w->lower, w->upper));
      return old;
    }
    case PBM_SETSTEP: {
      int old = w->stepSize;
      w->stepSize = static_cast<int>(wp);
      return old;
    }
    case PBM_STEPIT: {
      int old = w->pos;
      int next = old + w->stepSize;
      // Past the end the bar starts again from the beginning.
      int span = w->upper - w->lower;
      // Example: range 0..100, step 30, position 90: next is 120, which wraps to 0 + 120 % 100 =
      // 20. Stepping -30 from 10 gives -20, which wraps to 100 - 20 % 100 = 80.
      if (span > 0 && next > w->upper) next = w->lower + (next - w->lower) % span;
      if (span > 0 && next < w->lower) next = w->upper - (w->lower - next) % span;
      w->pos = next;
      return old;
    }
    case PBM_GETPOS:
      return w->pos;
    default:
      return 0;
  }
}

}  // namespace zr::ui::detail

// ---------------------------------------------------------------------------------------------
// Menus.

CMenu::~CMenu() { DestroyMenu(); }
// A menu has no handle here; creation only sets `created_`.
BOOL CMenu::CreateMenu() {
  created_ = true;
  return TRUE;
}
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }
// Deletes every popup attached by pointer, so this menu owns its popups, and the destructor does
// the same. Returns whether it had been created.
BOOL CMenu::DestroyMenu() {
  for (Item& item : items_) {
    if (item.flags & MF_POPUP) delete item.popup;
  }
  items_.clear();
  bool was = created_;
  created_ = false;
  return was ? TRUE : FALSE;
}
// With MF_POPUP, idOrPopup carries a CMenu pointer that this menu then owns and deletes in
// DestroyMenu. Appending also marks the menu created.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, zr::ui::Text text) {
  Item item;
  item.flags = flags;
  item.text = std::string(text);
  if (flags & MF_POPUP) item.popup = reinterpret_cast<CMenu*>(idOrPopup);
  else item.id = static_cast<UINT>(idOrPopup);
  items_.push_back(std::move(item));
  created_ = true;
  return TRUE;
}
// By position, looks only in this menu's own list. By command, searches depth-first through popups
// and takes the first match; separators and popup entries never match an id.
CMenu::Item* CMenu::locate(UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) {
    return item < items_.size() ? &items_[item] : nullptr;
  }
  for (Item& it : items_) {
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) return &it;
    if ((it.flags & MF_POPUP) && it.popup != nullptr) {
      if (Item* sub = it.popup->locate(item, flags)) return sub;
    }
  }
  return nullptr;
}
// The flags also pick the lookup, MF_BYPOSITION or by command. Returns the previous gray and
// disabled bits, or (UINT)-1 when no item is found. MF_ENABLED is 0, so passing it clears both
// bits.
UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  Item* it = locate(item, enable);
  if (it == nullptr) return static_cast<UINT>(-1);
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}
// Same lookup as EnableMenuItem; returns the old MF_CHECKED bit or (UINT)-1.
UINT CMenu::CheckMenuItem(UINT item, UINT check) {
  Item* it = locate(item, check);
  if (it == nullptr) return static_cast<UINT>(-1);
  UINT old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}
// A popup entry or a position out of range gives (UINT)-1.
UINT CMenu::GetMenuItemID(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(items_.size())) return static_cast<UINT>(-1);
  return (items_[pos].flags & MF_POPUP) ? static_cast<UINT>(-1) : items_[pos].id;
}
CMenu* CMenu::GetSubMenu(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(items_.size())) return nullptr;
  return (items_[pos].flags & MF_POPUP) ? items_[pos].popup : nullptr;
}
// Finds an enabled command by id, depth-first through popups; separators and grayed or disabled
// commands are skipped, so a disabled command is not found. A grayed popup entry is still searched
// inside.
const CMenu::Item* CMenu::findCommand(UINT id) const {
  for (const Item& it : items_) {
    if ((it.flags & MF_POPUP) && it.popup != nullptr) {
      if (const Item* sub = it.popup->findCommand(id)) return sub;
    } else if (!(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) && it.id == id) {
      return &it;
    }
  }
  return nullptr;
}
