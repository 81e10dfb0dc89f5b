// The driver's commands on a dialog's controls (the notifications a click or a keystroke
// sends), the text form of a dialog, and the modal session of CDialog.
#include <algorithm>
#include <cstring>

#include "core/console.h"
#include "core/text.h"
#include "ui/controls.h"
#include "ui/dc.h"
#include "ui/driver.h"
#include "ui/internal.h"
#include "ui/windowinternal.h"

using namespace zr::ui;
using zr::text::equalNoCase;
using zr::text::startsWithNoCase;
using zr::ui::detail::parseInt;

namespace {

bool refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Refuses a command on a hidden or disabled control, as a user could not reach it.
bool usable(HWND c, std::string& error) {
  if (!c->visible) return refuse(error, "contrôle " + std::to_string(c->id) + " invisible");
  if (!c->enabled) return refuse(error, "contrôle " + std::to_string(c->id) + " désactivé");
  return true;
}

// Joins the words from `from` on, as typed text.
std::string rest(const std::vector<std::string>& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) {
    if (i > from) text += ' ';
    text += words[i];
  }
  return text;
}

// Mimics a mouse click. An automatic three-state box cycles 0, 1, 2, 0. An automatic two-state box
// toggles between 0 and 1. BS_CHECKBOX and BS_3STATE keep their state, leaving the change to the
// BN_CLICKED handler.
void clickButton(HWND b) {
  DWORD type = b->style & BS_TYPEMASK;
  if (b->kind == WndKind::CheckBox) {
    if (type == BS_AUTO3STATE) b->check = (b->check + 1) % 3;
    else if (type != BS_CHECKBOX && type != BS_3STATE) b->check = b->check == BST_CHECKED ? 0 : 1;
  } else if (b->kind == WndKind::RadioButton && type != BS_RADIOBUTTON) {
    // An automatic radio button checks itself and clears the others of its group.
    auto& sib = b->parent->children;
    auto self = std::find_if(sib.begin(), sib.end(), [b](auto& c) { return c.get() == b; });
    auto start = self;
    while (start != sib.begin() && !((*start)->style & WS_GROUP)) --start;
    for (auto it = start; it != sib.end(); ++it) {
      if (it != start && ((*it)->style & WS_GROUP)) break;
      if ((*it)->kind == WndKind::RadioButton) (*it)->check = BST_UNCHECKED;
    }
    b->check = BST_CHECKED;
  }
  notifyCommand(b, BN_CLICKED);
}

// Sends a list-view notification carrying the item and sub-item to the parent and returns the
// parent's answer.
LRESULT listNotify(HWND w, UINT code, int item, int sub = 0) {
  NMITEMACTIVATE nm;
  nm.hdr.code = code;
  nm.iItem = item;
  nm.iSubItem = sub;
  return notifyParent(w, &nm.hdr);
}

// The word must be a number within the item list; list items are never matched by their text here.
bool listIndex(HWND w, const std::string& word, int& index, std::string& error) {
  if (!parseInt(word, index) || index < 0 || index >= static_cast<int>(w->items.size())) {
    return refuse(error, "élément « " + word + " » hors de la liste " + std::to_string(w->id));
  }
  return true;
}

// Selects exactly `wanted` in a list view, as clicks (with Ctrl for several) would.
void selectListItems(HWND w, const std::vector<int>& wanted) {
  // Items are deselected first and only then are the wanted ones selected, as a click would do. A
  // notification handler may destroy the list, so liveness is checked before each change.
  for (int i = 0; i < static_cast<int>(w->items.size()) && isLive(w); ++i) {
    bool on = std::find(wanted.begin(), wanted.end(), i) != wanted.end();
    if (!on) detail::setListItemState(w, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  }
  for (int i : wanted) {
    if (isLive(w)) detail::setListItemState(w, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

// Walks a slash-separated path level by level from the roots. Each part is taken as an index at
// its level when it parses as one in range, otherwise as an exact item text. For example
// "0/Options" picks the first root's child whose text is Options. Any unmatched part gives null.
HTREEITEM findTreePath(HWND w, const std::string& path) {
  HTREEITEM found = nullptr;
  const std::vector<HTREEITEM>* level = &w->roots;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    int index = 0;
    if (parseInt(part, index) && index >= 0 && index < static_cast<int>(level->size())) {
      found = (*level)[index];
    } else {
      for (HTREEITEM h : *level) {
        if (h->text == part) {
          found = h;
          break;
        }
      }
    }
    if (found == nullptr) return nullptr;
    level = &found->children;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return found;
}

}  // namespace

namespace zr::ui::detail {

// Returns an empty string on success or the error message. Focus moves to the control first, and a
// handler that destroys it ends the selection silently.
std::string userSelect(HWND w, const std::vector<std::string>& args) {
  std::string error;
  if (args.empty()) return "sélection attendue";
  moveFocus(w);
  if (!isLive(w)) return {};
  if (w->kind == WndKind::ComboBox) {
    std::string text = rest(args, 0);
    int index = -1;
    // A combo box item is found by index first, then by the first case-insensitive exact match,
    // then by the first case-insensitive prefix. For example, with items Rouge and Vert, "ver"
    // selects 1.
    if (!parseInt(text, index) || index < 0 || index >= static_cast<int>(w->items.size())) {
      index = -1;
      for (int i = 0; i < static_cast<int>(w->items.size()) && index < 0; ++i) {
        if (equalNoCase(w->items[i].texts[0], text)) index = i;
      }
      for (int i = 0; i < static_cast<int>(w->items.size()) && index < 0; ++i) {
        if (startsWithNoCase(w->items[i].texts[0], text)) index = i;
      }
    }
    if (index < 0) return "« " + text + " » n'est pas dans la liste " + std::to_string(w->id);
    w->curSel = index;
    w->text = w->items[index].texts[0];
    notifyCommand(w, CBN_SELCHANGE);
    return {};
  }
  if (w->kind == WndKind::ListBox) {
    bool multi = (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    std::vector<int> wanted;
    for (const std::string& a : args) {
      int index = -1;
      if (!parseInt(a, index) || index < 0 || index >= static_cast<int>(w->items.size())) {
        index = -1;
        for (int i = 0; i < static_cast<int>(w->items.size()) && index < 0; ++i) {
          // A single-selection list compares the whole joined text, so an item name may contain
          // spaces. A multiple-selection list takes each word as a separate item.
          if (equalNoCase(w->items[i].texts[0], multi ? a : rest(args, 0))) index = i;
        }
      }
      if (index < 0) return "« " + a + " » n'est pas dans la liste " + std::to_string(w->id);
      wanted.push_back(index);
      if (!multi) break;
    }
    // The item states are rewritten to match the selection exactly, with curSel on the last item
    // named.
    for (int i = 0; i < static_cast<int>(w->items.size()); ++i) {
      w->items[i].state = std::find(wanted.begin(), wanted.end(), i) != wanted.end() ? 1 : 0;
    }
    w->curSel = wanted.back();
    notifyCommand(w, LBN_SELCHANGE);
    return {};
  }
  if (w->kind == WndKind::ListView) {
    std::vector<int> wanted;
    bool allIndexes = std::all_of(args.begin(), args.end(), [](const std::string& a) {
      int v = 0;
      return parseInt(a, v);
    });
    // "-" or "aucun" alone clears the selection. Arguments that are all numbers name several
    // items. Any other text is joined and names one item.
    if (args.size() == 1 && (args[0] == "-" || equalNoCase(args[0], "aucun"))) {
      // a click beside the items: nothing selected
    } else if (allIndexes) {
      for (const std::string& a : args) {
        int index = 0;
        if (!listIndex(w, a, index, error)) return error;
        wanted.push_back(index);
      }
    } else {  // one item named by its text
      std::string text = rest(args, 0);
      for (int i = 0; i < static_cast<int>(w->items.size()) && wanted.empty(); ++i) {
        if (equalNoCase(w->items[i].texts[0], text)) wanted.push_back(i);
      }
      if (wanted.empty()) return "« " + text + " » n'est pas dans la liste " + std::to_string(w->id);
    }
    if ((w->style & LVS_SINGLESEL) && wanted.size() > 1) return "sélection simple seulement";
    selectListItems(w, wanted);
    // Item -1 in NM_CLICK stands for a click outside the items.
    if (isLive(w)) listNotify(w, NM_CLICK, wanted.empty() ? -1 : wanted.back());
    return {};
  }
  if (w->kind == WndKind::TreeView) {
    // The whole argument text is one tree path, so item names may contain spaces.
    HTREEITEM h = findTreePath(w, rest(args, 0));
    if (h == nullptr) return "« " + rest(args, 0) + " » n'est pas dans l'arbre " + std::to_string(w->id);
    selectTreeItem(w, h, TVC_BYMOUSE);
    return {};
  }
  return "le contrôle " + std::to_string(w->id) + " n'a pas de liste";
}

// Commands on the controls of dialog `dlg`; ok and cancel are the caller's.
bool controlCommand(HWND dlg, const std::vector<std::string>& words, std::string& error) {
  const std::string& verb = words[0];
  if (equalNoCase(verb, "menu")) {
    int id = 0;
    // Only a command present in the dialog's menu is sent. WM_COMMAND goes with notification code
    // 0, as a menu choice would send it.
    if (words.size() < 2 || !parseInt(words[1], id)) return refuse(error, "menu ID attendu");
    CMenu* menu = dlg->menu;
    if (menu == nullptr || menu->findCommand(static_cast<UINT>(id)) == nullptr) {
      return refuse(error, "pas de commande " + words[1] + " dans le menu");
    }
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
  }
  if (words.size() < 2) return refuse(error, "« " + verb + " » demande un identifiant de contrôle");
  int id = 0;
  if (!parseInt(words[1], id)) return refuse(error, "identifiant de contrôle attendu : " + words[1]);
  HWND c = findChild(dlg, id);
  if (c == nullptr) return refuse(error, "pas de contrôle " + words[1]);
  if (!usable(c, error)) return false;

  if (equalNoCase(verb, "focus")) {
    moveFocus(c);
    return true;
  }
  if (equalNoCase(verb, "set")) {
    std::string text = rest(words, 2);
    // A drop-down list without an edit field takes no free text, so set becomes a selection by
    // index or text.
    if (c->kind == WndKind::ComboBox && (c->style & 0x3) == CBS_DROPDOWNLIST) {
      std::string e = userSelect(c, {text});
      return e.empty() ? true : refuse(error, e);
    }
    bool editable = c->kind == WndKind::Edit || c->kind == WndKind::RichEdit || c->kind == WndKind::ComboBox;
    if (!editable) return refuse(error, "le contrôle " + words[1] + " ne prend pas de texte");
    if (c->style & ES_READONLY && c->kind != WndKind::ComboBox) {
      return refuse(error, "le champ " + words[1] + " est en lecture seule");
    }
    // An ES_NUMBER field refuses any character other than ASCII digits, and nothing is changed.
    if (c->kind == WndKind::Edit && (c->style & ES_NUMBER) &&
        text.find_first_not_of("0123456789") != std::string::npos) {
      return refuse(error, "le champ " + words[1] + " n'accepte que des chiffres");
    }
    moveFocus(c);
    // If a handler kept the focus elsewhere, for example by refusing the field being left, the
    // typing is dropped.
    if (!isLive(c) || c->parent->focus != c) return true;
    // The text is cut to the control's limit. The previous text is kept for undo, except in combo
    // boxes. The caret goes to the end, measured in bytes.
    detail::truncateChars(text, c->limitText);
    if (c->kind != WndKind::ComboBox) {
      c->undoText = c->text;
      c->canUndo = true;
    }
    c->text = text;
    // The console line of the typing is stored so checkedField can report where a field was
    // filled.
    c->typedAtLine = zr::Console::instance().sourceLine();
    c->selStart = c->selEnd = static_cast<int>(text.size());
    if (c->kind == WndKind::ComboBox) {
      c->curSel = -1;
      notifyCommand(c, CBN_EDITCHANGE);
    } else {
      notifyCommand(c, EN_UPDATE);
      notifyCommand(c, EN_CHANGE);
    }
    return true;
  }
  if (equalNoCase(verb, "check")) {
    if (c->kind == WndKind::ListView) {
      int item = 0, on = 0;
      // Checks in a list view take an item index and 0 or 1. The state image index 2 means checked
      // and 1 unchecked.
      if (words.size() < 4 || !listIndex(c, words[2], item, error) || !parseInt(words[3], on)) {
        return refuse(error, error.empty() ? "check ID ITEM 0|1 attendu" : error);
      }
      if (!(c->exStyle & LVS_EX_CHECKBOXES)) return refuse(error, "la liste " + words[1] + " n'a pas de cases");
      moveFocus(c);
      detail::setListItemState(c, item, INDEXTOSTATEIMAGEMASK(on ? 2 : 1), LVIS_STATEIMAGEMASK);
      return true;
    }
    int state = 0;
    // Button states are 0, 1 or 2. State 2 (indeterminate) is accepted only by three-state boxes.
    if (words.size() < 3 || !parseInt(words[2], state) || state < 0 || state > 2) {
      return refuse(error, "check ID 0|1|2 attendu");
    }
    if (c->kind != WndKind::CheckBox && c->kind != WndKind::RadioButton) {
      return refuse(error, "le contrôle " + words[1] + " n'est pas une case à cocher");
    }
    DWORD type = c->style & BS_TYPEMASK;
    if (state == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) {
      return refuse(error, "la case " + words[1] + " n'a que deux états");
    }
    // Asking for the state the box already has does nothing and sends no notification.
    if (c->check == state) return true;
    moveFocus(c);
    if (!isLive(c) || c->parent->focus != c) return true;
    bool automatic = type != BS_CHECKBOX && type != BS_3STATE && type != BS_RADIOBUTTON;
    // Checking a radio button goes through clickButton, so its group is cleared and BN_CLICKED is
    // sent. Unchecking one sets the state directly without a notification.
    if (c->kind == WndKind::RadioButton) {
      if (state == BST_CHECKED) clickButton(c);
      else c->check = state;
      return true;
    }
    // A manual box keeps its state, since its BN_CLICKED handler is expected to set it.
    if (automatic) c->check = state;
    notifyCommand(c, BN_CLICKED);
    return true;
  }
  if (equalNoCase(verb, "select")) {
    std::vector<std::string> args(words.begin() + 2, words.end());
    std::string e = userSelect(c, args);
    return e.empty() ? true : refuse(error, e);
  }
  if (equalNoCase(verb, "click") || equalNoCase(verb, "rclick") || equalNoCase(verb, "dblclick")) {
    bool dbl = equalNoCase(verb, "dblclick");
    bool right = equalNoCase(verb, "rclick");
    if (c->kind == WndKind::ListView || c->kind == WndKind::ListBox || c->kind == WndKind::TreeView ||
        c->kind == WndKind::ComboBox) {
      if (words.size() < 3) return refuse(error, verb + " ID ITEM attendu");
      std::vector<std::string> args(words.begin() + 2, words.end());
      // A list view click selects just that item, then sends NM_CLICK or NM_RCLICK, then NM_DBLCLK
      // for a double click. Each step stops if a handler destroyed the list.
      if (c->kind == WndKind::ListView) {
        int item = 0;
        if (!listIndex(c, words[2], item, error)) return false;
        moveFocus(c);
        if (!isLive(c)) return true;
        selectListItems(c, {item});
        if (!isLive(c)) return true;
        if (right) listNotify(c, NM_RCLICK, item);
        else listNotify(c, NM_CLICK, item);
        if (dbl && isLive(c)) listNotify(c, NM_DBLCLK, item);
        return true;
      }
      // Other list kinds select through userSelect. A double click then adds the notification
      // matching the control kind.
      std::string e = userSelect(c, args);
      if (!e.empty()) return refuse(error, e);
      if (!dbl || !isLive(c)) return true;
      if (c->kind == WndKind::ListBox) notifyCommand(c, LBN_DBLCLK);
      else if (c->kind == WndKind::ComboBox) notifyCommand(c, CBN_DBLCLK);
      else {
        NMHDR hdr;
        hdr.code = NM_DBLCLK;
        notifyParent(c, &hdr);
      }
      return true;
    }
    if (c->kind == WndKind::Static || c->kind == WndKind::Picture) {
      // A static control or picture reacts to clicks only with SS_NOTIFY.
      if (!(c->style & SS_NOTIFY)) return refuse(error, "le contrôle " + words[1] + " ne réagit pas aux clics");
      notifyCommand(c, dbl ? STN_DBLCLK : STN_CLICKED);
      return true;
    }
    if (c->kind == WndKind::Button || c->kind == WndKind::CheckBox || c->kind == WndKind::RadioButton) {
      moveFocus(c);
      // A handler that takes the focus back (a refused field) cancels the click.
      if (!isLive(c) || c->parent->focus != c) return true;
      clickButton(c);
      if (dbl && isLive(c)) notifyCommand(c, BN_DOUBLECLICKED);
      return true;
    }
    return refuse(error, "on ne clique pas sur le contrôle " + words[1]);
  }
  if (equalNoCase(verb, "column")) {
    int col = 0;
    if (c->kind != WndKind::ListView || words.size() < 3 || !parseInt(words[2], col) || col < 0 ||
        col >= static_cast<int>(c->columns.size())) {
      return refuse(error, "column ID COLONNE attendu sur une liste à colonnes");
    }
    // A column header click carries item -1 and the column index.
    NMLISTVIEW nm;
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iItem = -1;
    nm.iSubItem = col;
    notifyParent(c, &nm.hdr);
    return true;
  }
  if (equalNoCase(verb, "edit")) {
    int item = 0;
    if (c->kind != WndKind::ListView || words.size() < 3 || !listIndex(c, words[2], item, error)) {
      return refuse(error, error.empty() ? "edit ID ITEM texte attendu" : error);
    }
    if (!(c->style & LVS_EDITLABELS)) return refuse(error, "la liste " + words[1] + " ne se modifie pas");
    std::string text = rest(words, 3);
    NMLVDISPINFO info;
    info.hdr.code = LVN_BEGINLABELEDIT;
    info.item.iItem = item;
    info.item.lParam = c->items[item].data;
    std::string current(c->items[item].texts[0]);
    info.item.pszText = current.data();
    // A nonzero answer to LVN_BEGINLABELEDIT cancels the edit before any text is offered.
    if (notifyParent(c, &info.hdr) != 0) return true;  // the dialog refused the edit
    if (!isLive(c) || item >= static_cast<int>(c->items.size())) return true;
    NMLVDISPINFO end;
    end.hdr.code = LVN_ENDLABELEDIT;
    end.item.mask = LVIF_TEXT;
    end.item.iItem = item;
    end.item.lParam = c->items[item].data;
    end.item.pszText = text.data();
    end.item.cchTextMax = static_cast<int>(text.size()) + 1;
    // The new text is stored only if the parent answers LVN_ENDLABELEDIT with nonzero and the item
    // still exists.
    if (notifyParent(c, &end.hdr) != 0 && isLive(c) && item < static_cast<int>(c->items.size())) {
      c->items[item].texts.set(0, text);
    }
    return true;
  }
  if (equalNoCase(verb, "spin")) {
    int delta = 0;
    if (c->kind != WndKind::Spin || words.size() < 3 || !parseInt(words[2], delta)) {
      return refuse(error, "spin ID DELTA attendu sur un compteur");
    }
    NMUPDOWN nm;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = c->pos;
    nm.iDelta = delta;
    // The parent may veto the change by answering nonzero, or alter iDelta, which is read back
    // below.
    if (notifyParent(c, &nm.hdr) != 0 || !isLive(c)) return true;  // the dialog refused it
    // The bounds may be stored in either order. For example, pos 5, delta 3 and bounds 6..0 give
    // clamp(8, 0, 6) = 6.
    int lo = std::min(c->lower, c->upper), hi = std::max(c->lower, c->upper);
    c->pos = std::clamp(c->pos + nm.iDelta, lo, hi);
    // With UDS_SETBUDDYINT the new position is written into the buddy field as if typed, and
    // EN_CHANGE is sent.
    if (isLive(c->buddy) && (c->style & UDS_SETBUDDYINT)) {
      c->buddy->text = std::to_string(c->pos);
      notifyCommand(c->buddy, EN_CHANGE);
    }
    return true;
  }
  return refuse(error, "commande inconnue : " + verb + " (« ? » donne la liste)");
}

std::string controlHelp() {
  return "\nCommandes du dialogue :\n"
         "  set ID texte | check ID 0|1|2 | check ID ELEMENT 0|1 | select ID index|texte\n"
         "  click ID [ELEMENT] | dblclick ID ELEMENT | rclick ID ELEMENT | column ID COLONNE\n"
         "  edit ID ELEMENT texte | spin ID DELTA | focus ID | menu ID | ok | cancel | show\n";
}

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
std::string quotedLabel(const std::string& s) { return quoted(shownLabel(s)); }

// The lines of a multi-line text ("\r\n", "\r" or "\n" between them).
std::vector<std::string> textLines(const std::string& text) {
  // Each \r\n, \r or \n ends a line, so "a\r\nb" gives a and b. A trailing break leaves an empty
  // last line, so "a\n" gives a and an empty string.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// 1 shows as checked, 2 as indeterminate, and any other value as unchecked.
std::string checkMark(int state) { return state == 1 ? "[x]" : state == 2 ? "[?]" : "[ ]"; }

// Appends one line per control, or one per item or text line for list and multi-line kinds. Hidden
// controls and everything inside them are skipped.
void renderControl(HWND c, std::string& out, const std::string& indent) {
  if (!c->visible) return;
  std::string head = indent;
  if (c->id == IDC_STATIC) {
    head += "[-] ";
  } else {
    head += '[';
    head += std::to_string(c->id);
    head += "] ";
  }
  std::string off = c->enabled ? "" : " (désactivé)";
  // Colours a dialog chose for the control (red warnings, coloured fields).
  auto rgb = [](COLORREF k) {
    return std::to_string(GetRValue(k)) + "," + std::to_string(GetGValue(k)) + "," + std::to_string(GetBValue(k));
  };
  // Black text and a white background count as defaults and are not shown.
  if (c->textColor != 0) off += " (couleur " + rgb(c->textColor) + ")";
  if (c->backColor != RGB(255, 255, 255)) off += " (fond " + rgb(c->backColor) + ")";
  switch (c->kind) {
    case WndKind::Static:
      out += head + "texte " + ((c->style & SS_NOPREFIX) ? quoted(c->text) : quotedLabel(c->text)) + off + "\n";
      break;
    case WndKind::Picture:
      out += head + "image " + std::to_string(c->imageId) + off + "\n";
      break;
    case WndKind::GroupBox:
      out += indent + "--- " + shownLabel(c->text) + " ---" + off + "\n";
      break;
    case WndKind::Edit: {
      std::string flags = (c->style & ES_READONLY) ? " (lecture seule)" : "";
      if (c->style & ES_MULTILINE) {
        out += head + "champ" + flags + off + ":\n";
        for (const std::string& line : textLines(c->text)) out += indent + "    | " + line + "\n";
      } else {
        out += head + "champ " + quoted(c->text) + flags + off + "\n";
      }
      break;
    }
    case WndKind::Button: {
      bool def = (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      out += head + "bouton " + quotedLabel(c->text) + (def ? " (défaut)" : "") + off + "\n";
      break;
    }
    case WndKind::CheckBox:
      out += head + "case " + checkMark(c->check) + " " + quotedLabel(c->text) + off + "\n";
      break;
    case WndKind::RadioButton:
      out += head + "option " + (c->check == 1 ? "(o) " : "( ) ") + quotedLabel(c->text) + off + "\n";
      break;
    case WndKind::ComboBox: {
      out += head + "liste déroulante " + quoted(c->text) + off + ":";
      for (size_t i = 0; i < c->items.size(); ++i) {
        out += (i == 0 ? " " : " | ") + std::to_string(i) + (static_cast<int>(i) == c->curSel ? "*" : "") +
               " " + std::string(c->items[i].texts[0]);
      }
      out += "\n";
      break;
    }
    case WndKind::ListBox:
      out += head + "liste" + off + ":\n";
      for (size_t i = 0; i < c->items.size(); ++i) {
        bool sel = c->items[i].state != 0 || static_cast<int>(i) == c->curSel;
        out += indent + "    " + (sel ? "*" : " ") + std::to_string(i) + " " + std::string(c->items[i].texts[0]) + "\n";
      }
      break;
    case WndKind::ListView: {
      out += head + "tableau" + off + ":\n";
      bool checks = (c->exStyle & LVS_EX_CHECKBOXES) != 0;
      // At least one column is assumed, so a list view without columns still shows its item texts.
      size_t ncols = std::max<size_t>(c->columns.size(), 1);
      std::vector<size_t> widths(ncols, 0);
      // Columns line up by characters: "Dénivelé" is 8 wide, not its 10 bytes.
      for (size_t k = 0; k < c->columns.size(); ++k) widths[k] = zr::text::charCount(c->columns[k].title);
      for (auto& item : c->items) {
        for (size_t k = 0; k < ncols && k < item.texts.size(); ++k) {
          widths[k] = std::max(widths[k], zr::text::charCount(item.texts[k]));
        }
      }
      auto cell = [&](const std::string& t, size_t k) {
        bool right = k < c->columns.size() && c->columns[k].fmt == LVCFMT_RIGHT;
        const size_t n = zr::text::charCount(t);
        std::string pad(widths[k] > n ? widths[k] - n : 0, ' ');
        // Right-aligned columns are padded on the left and the others on the right, up to the
        // widest cell in that column.
        return right ? pad + t : t + pad;
      };
      std::string prefix = indent + "    ";
      if (!c->columns.empty() && (c->style & LVS_TYPEMASK) == LVS_REPORT && !(c->style & LVS_NOCOLUMNHEADER)) {
        // The three spaces stand for the selection mark, a one-digit index and its space. The four
        // extra spaces cover a check mark and its space.
        std::string line = prefix + "   " + (checks ? "    " : "");
        for (size_t k = 0; k < ncols; ++k) line += (k ? " | " : "") + cell(c->columns[k].title, k);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
      }
      for (size_t i = 0; i < c->items.size(); ++i) {
        const ListItem& item = c->items[i];
        std::string line = prefix + ((item.state & LVIS_SELECTED) ? "*" : " ") + std::to_string(i) + " ";
        // Bits 12 and up of the item state hold the state image index, and 2 means checked.
        if (checks) line += checkMark(((item.state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0) + " ";
        // Outside report mode only the first text of each item is shown.
        size_t shown = (c->style & LVS_TYPEMASK) == LVS_REPORT ? ncols : 1;
        for (size_t k = 0; k < shown; ++k) {
          line += (k ? " | " : "") + cell(k < item.texts.size() ? std::string(item.texts[k]) : std::string(), k);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
      }
      break;
    }
    case WndKind::TreeView: {
      out += head + "arbre" + off + ":\n";
      struct Walk {
        // Each depth level indents the item by two spaces, and the selected item is marked with *.
        static void node(HWND w, HTREEITEM h, int depth, std::string& o, const std::string& ind) {
          o += ind + "    " + (w->treeSel == h ? "*" : " ") + std::string(static_cast<size_t>(depth) * 2, ' ') +
               h->text + "\n";
          for (HTREEITEM ch : h->children) node(w, ch, depth + 1, o, ind);
        }
      };
      for (HTREEITEM r : c->roots) Walk::node(c, r, 0, out, indent);
      break;
    }
    case WndKind::Spin:
      out += head + "compteur " + std::to_string(c->pos) + " (" + std::to_string(c->lower) + ".." +
             std::to_string(c->upper) + ")" + off + "\n";
      break;
    case WndKind::Progress:
      out += head + "progression " + std::to_string(c->pos) + " (" + std::to_string(c->lower) + ".." +
             std::to_string(c->upper) + ")" + off + "\n";
      break;
    case WndKind::RichEdit:
      out += head + "texte enrichi" + off + ":\n";
      for (const std::string& line : textLines(c->text)) out += indent + "    | " + line + "\n";
      break;
    case WndKind::WebBrowser:
      out += head + "page " + (c->url.empty() ? "(vide)" : c->url) + off + "\n";
      break;
    // A nested dialog shows its controls inline at the same indent, with no heading.
    case WndKind::Dialog:
      for (auto& g : c->children) renderControl(g.get(), out, indent);
      break;
    default:
      break;
  }
}

}  // namespace

// Removes the mnemonic ampersands. "&Save" gives Save, "A && B" gives A & B, and a lone & at the
// end is dropped.
std::string shownLabel(std::string_view label) {
  std::string shown;
  shown.reserve(label.size());
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] != '&') {
      shown += label[i];
    } else if (i + 1 < label.size() && label[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

std::string renderWindow(HWND w) {
  if (!isLive(w)) return {};
  // This title line is the part SheetSession cuts away when it shows a page inside its sheet.
  std::string out = "\n=== " + w->text + " ===\n";
  if (w->menu != nullptr) {
    out += "menu:";
    struct Walk {
      // Popups are flattened into one line. Separators are left out, and each command is shown
      // with its ID, the one the menu command accepts.
      static void menu(const CMenu* m, std::string& o) {
        for (const auto& it : m->items()) {
          if (it.flags & MF_SEPARATOR) continue;
          if ((it.flags & MF_POPUP) && it.popup != nullptr) menu(it.popup, o);
          else o += " [" + std::to_string(it.id) + "] " + shownLabel(it.text);
        }
      }
    };
    Walk::menu(w->menu, out);
    out += "\n";
  }
  for (auto& c : w->children) renderControl(c.get(), out, "");
  return out;
}

namespace {

class DialogSession : public ModalSession {
 public:
  DialogSession(HWND w, std::string name, bool (*ended)(void*), void* ctx, void (*cancel)(void*))
      : w_(w), name_(std::move(name)), ended_(ended), ctx_(ctx), cancel_(cancel) {}
  // The caller's callback, given ctx_, decides when the dialog has ended; destroying the window
  // ends it too.
  bool ended() const override { return !isLive(w_) || ended_(ctx_); }
  bool command(const std::vector<std::string>& words, std::string& error) override {
    const std::string& verb = words[0];
    bool ok = true;
    if (equalNoCase(verb, "ok")) {
      // Enter: the default button is pressed (the focus moves to it first).
      HWND def = nullptr;
      // The loop keeps the last button with the default style. Without one, the child with ID IDOK
      // is used. With no such child, IDOK is sent straight to the dialog.
      for (auto& c : w_->children) {
        if (c->kind == WndKind::Button && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) def = c.get();
      }
      if (def == nullptr) def = findChild(w_, IDOK);
      if (def != nullptr && (!def->visible || !def->enabled)) {
        error = "le bouton " + std::to_string(def->id) + " est désactivé";
        ok = false;
      } else if (def != nullptr) {
        // The default button is pressed through the click command, so focus moves first and a
        // refusing handler can cancel it.
        ok = controlCommand(w_, {"click", std::to_string(def->id)}, error);
      } else {
        SendMessage(w_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }
    } else if (equalNoCase(verb, "cancel") || equalNoCase(verb, "close")) {
      SendMessage(w_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    } else {
      ok = controlCommand(w_, words, error);
    }
    paintPending(w_);
    return ok;
  }
  std::string render() const override { return renderWindow(w_); }
  std::string help() const override { return controlHelp(); }
  // End of input hands control back to the caller's cancel callback.
  void endOfInput() override { cancel_(ctx_); }
  std::string name() const override { return name_; }
  bool isDialog() const override { return true; }
  // The field the check left the focus in, when it takes text.
  std::string checkedField(int& line) const override {
    line = 0;
    HWND f = isLive(w_) ? w_->focus : nullptr;
    if (!isLive(f) || (f->kind != WndKind::Edit && f->kind != WndKind::RichEdit && f->kind != WndKind::ComboBox))
      return {};
    line = f->typedAtLine;
    return fieldName(f);
  }

 private:
  HWND w_;
  std::string name_;
  bool (*ended_)(void*);
  void* ctx_;
  void (*cancel_)(void*);
};

}  // namespace

// Names a field by the nearest nonempty static text before it among its siblings, with trailing
// colons and blanks removed and cut to 40 characters. Without such a text the name is Champ. For
// example, label "&Nom :" and ID 1001 give "Nom (1001)".
std::string fieldName(HWND w) {
  std::string label;
  if (w->parent != nullptr) {
    const auto& siblings = w->parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [w](const auto& c) { return c.get() == w; });
    while (it != siblings.begin()) {
      --it;
      if ((*it)->kind != WndKind::Static || (*it)->text.empty()) continue;
      label = shownLabel((*it)->text);
      break;
    }
  }
  while (!label.empty() && (label.back() == ':' || label.back() == ' ' || label.back() == '\t')) label.pop_back();
  return (label.empty() ? std::string("Champ") : zr::text::shortened(label, 40)) + " (" + std::to_string(w->id) + ")";
}

void runDialogSession(HWND w, const std::string& name, bool (*ended)(void*), void* ctx,
                      void (*cancel)(void*)) {
  // Pending painting is done before the session starts, so the first render shows the dialog as
  // its setup left it.
  paintPending(w);
  DialogSession session(w, name, ended, ctx, cancel);
  runModal(session);
}

}  // namespace zr::ui::detail
