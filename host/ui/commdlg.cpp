// Message boxes, file dialogs, the colour dialog, pop-up menus and the clipboard, answered by
// the dialog driver.
#include "ui/commdlg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "compat/filechecks.h"
#include "core/console.h"
#include "ui/commdlginternal.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/internal.h"
#include "ui/userclipboard.h"
#include "ui/windowinternal.h"

using namespace zr::ui;
using zr::text::equalNoCase;

namespace {

// Every box shown, with its answer, in order, until clearMessageBoxes.
std::vector<MessageBoxRecord>& records() {
  static std::vector<MessageBoxRecord> all;
  return all;
}

// The word a script types, the label shown beside it, and the id MessageBox returns.
struct Answer {
  const char* word;
  const char* label;
  int id;
};

// The words a script answers with are French, as every prompt; the English words of the
// buttons are taken too.
std::vector<Answer> answersFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{"ok", "OK", IDOK}, {"annuler", "Annuler", IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{"abandonner", "Abandonner", IDABORT}, {"reessayer", "Réessayer", IDRETRY}, {"ignorer", "Ignorer", IDIGNORE}};
    case MB_YESNOCANCEL: return {{"oui", "Oui", IDYES}, {"non", "Non", IDNO}, {"annuler", "Annuler", IDCANCEL}};
    case MB_YESNO: return {{"oui", "Oui", IDYES}, {"non", "Non", IDNO}};
    case MB_RETRYCANCEL: return {{"reessayer", "Réessayer", IDRETRY}, {"annuler", "Annuler", IDCANCEL}};
    default: return {{"ok", "OK", IDOK}};
  }
}

// A box's caption and text as the output shows them.
std::string boxText(const std::string& caption, const std::string& text) {
  return "\n=== " + caption + " ===\n" + text + "\n";
}

// The French word of an English (or accented) answer; the word itself otherwise.
std::string motFrancais(const std::string& word) {
  static const std::pair<const char*, const char*> kAlias[] = {
      {"yes", "oui"},         {"no", "non"},          {"cancel", "annuler"},    {"abort", "abandonner"},
      {"retry", "reessayer"}, {"ignore", "ignorer"}, {"réessayer", "reessayer"}};
  for (const auto& [anglais, francais] : kAlias)
    if (equalNoCase(word, anglais)) return francais;
  return word;
}

class MessageBoxSession : public ModalSession {
 public:
  MessageBoxSession(std::string caption, std::string text, UINT type)
      : caption_(std::move(caption)), text_(std::move(text)), answers_(answersFor(type)) {}
  bool ended() const override { return answer_ != 0; }
  // Takes either "answer WORD" or the word alone. An unknown word leaves the box open and lists
  // the accepted words in the error.
  bool command(const std::vector<std::string>& words, std::string& error) override {
    std::string word = words[0];
    if (equalNoCase(word, "answer") && words.size() > 1) word = words[1];
    word = motFrancais(word);
    for (const Answer& a : answers_) {
      if (equalNoCase(word, a.word)) {
        answer_ = a.id;
        return true;
      }
    }
    error = "réponse attendue à « " + text_ + " » :";
    for (const Answer& a : answers_) error += std::string(" ") + a.word;
    return false;
  }
  // Once the output holds the box's caption and text, "show" gives its answers alone.
  std::string render() const override { return form(!said_); }
  std::string help() const override { return form(true); }
  void noteSaid() { said_ = true; }
  // With no answer the box gives what Escape gives: Cancel, else No, else OK.
  void endOfInput() override {
    answer_ = answers_.front().id;
    for (const Answer& a : answers_) {
      if (a.id == IDNO && answer_ != IDCANCEL) answer_ = IDNO;
      if (a.id == IDCANCEL) answer_ = IDCANCEL;
    }
  }
  std::string name() const override { return caption_ + " : " + text_; }
  int answer() const { return answer_; }

 private:
  // A partial form skips the caption and text: "[oui] Oui  [non] Non  ".
  std::string form(bool whole) const {
    std::string out = whole ? boxText(caption_, text_) : std::string("\n");
    for (const Answer& a : answers_) out += std::string("[") + a.word + "] " + a.label + "  ";
    return out + "\n";
  }
  bool said_ = false;  // the output holds the caption and text (a script's or a pipe's run)
  std::string caption_;
  std::string text_;
  std::vector<Answer> answers_;
  int answer_ = 0;
};

}  // namespace

// A box that runs takes its caption from the call or a fixed default. It disables the top-level
// window for its run and records its answer.
int MessageBox(HWND owner, zr::ui::Text text, zr::ui::Text caption, UINT type) {
  std::string cap = caption.empty() ? std::string("zurerev") : std::string(caption);
  // Answered by a script or a pipe, the box is shown in the output as it opens, in order with
  // what the command printed before and after it, unless the command has just said its text; at
  // the terminal the driver draws it.
  zr::Console& console = zr::Console::instance();
  const auto say = [&] {
    if (!console.justWrote(text)) console.write(boxText(cap, std::string(text)));
  };
  // A warning with only OK to answer, shown while a dialog runs a script's line: the dialog's
  // own check of what was typed.
  const UINT icon = type & MB_ICONMASK;
  if (answersFor(type).size() == 1 && (icon == MB_ICONEXCLAMATION || icon == MB_ICONSTOP) &&
      zr::ui::detail::takeDialogWarning(std::string(text))) {
    say();
    records().push_back(MessageBoxRecord{cap, std::string(text), type, IDOK});
    return IDOK;
  }
  // An owner that is not live falls back to the main window. Climbing to the root disables the
  // whole window tree while the box runs.
  HWND top = isLive(owner) ? owner : mainWindowHandle();
  while (top->parent != nullptr) top = top->parent;
  bool wasEnabled = top->enabled;
  ::EnableWindow(top, FALSE);
  MessageBoxSession session(cap, std::string(text), type);
  // Outside the terminal, the text is written now, so later renders show only the answers.
  if (!zr::ui::interactive()) {
    say();
    session.noteSaid();
  }
  runModal(session);
  // Re-enabled only when it was enabled before, so a window that was already disabled stays so.
  if (wasEnabled) ::EnableWindow(top, TRUE);
  records().push_back(MessageBoxRecord{cap, std::string(text), type, session.answer()});
  return session.answer();
}

// The active window owns the box and the default caption applies. The third parameter is ignored.
int AfxMessageBox(zr::ui::Text text, UINT type, UINT) {
  HWND active = GetActiveWindow();
  return MessageBox(active, text, {}, type);
}

namespace zr::ui {
const std::vector<MessageBoxRecord>& messageBoxes() { return records(); }
void clearMessageBoxes() { records().clear(); }
}  // namespace zr::ui

// ---------------------------------------------------------------------------------------------
// File dialogs.

namespace {

// With wantDir the entry must be a directory. Otherwise any entry counts, folders included.
bool exists(const std::string& path, bool wantDir) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return wantDir ? S_ISDIR(st.st_mode) : true;
}

// "a.dwg" gives ".", "/a.dwg" gives "/", and "d/e/a.dwg" gives "d/e".
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Driven by script lines. "file PATH" or "set PATH" rejoins the remaining words with single
// spaces, "ok" takes the proposed name, "filter N" picks a 1-based filter, and "cancel" ends with
// no path. The path is then checked against the dialog flags before it is accepted.
class FileSession : public ModalSession {
 public:
  FileSession(bool open, std::string title, std::string initial, std::string defExt,
              std::vector<std::pair<std::string, std::string>> filters, DWORD flags)
      : open_(open), title_(std::move(title)), initial_(std::move(initial)), defExt_(std::move(defExt)),
        filters_(std::move(filters)), flags_(flags) {}
  bool ended() const override { return done_; }
  bool command(const std::vector<std::string>& words, std::string& error) override {
    const std::string& verb = words[0];
    if (equalNoCase(verb, "cancel")) {
      done_ = true;
      return true;
    }
    std::string path;
    // "set 1122 -1" is a line meant for a dialog with controls, never a file named "1122 -1".
    if (equalNoCase(verb, "set") && words.size() >= 3 && !words[1].empty() &&
        words[1].find_first_not_of("0123456789") == std::string::npos) {
      error = "ce dialogue de fichiers n'a pas de contrôle " + words[1] + " : file CHEMIN, ok ou cancel attendu";
      return false;
    }
    if (equalNoCase(verb, "file") || equalNoCase(verb, "set")) {
      // Words are rejoined with single spaces, so a path with spaces can be typed unquoted.
      for (size_t i = 1; i < words.size(); ++i) path += (i > 1 ? " " : "") + words[i];
    } else if (equalNoCase(verb, "ok")) {
      path = initial_;
    } else if (equalNoCase(verb, "filter") && words.size() > 1) {
      int index = 0;
      if (!detail::parseInt(words[1], index) || index < 1 || index > static_cast<int>(filters_.size())) {
        error = "filtre 1 à " + std::to_string(filters_.size()) + " attendu";
        return false;
      }
      filterIndex_ = index;
      return true;
    } else {
      error = "file CHEMIN, ok ou cancel attendu";
      return false;
    }
    if (path.empty()) {
      error = "aucun fichier indiqué";
      return false;
    }
    // The default extension is added when the name part has no dot: "plans/a" becomes
    // "plans/a.dwg" with "dwg". A dot only in a folder name, as in "v1.2/a", still gets it.
    if (!defExt_.empty() && nameOf(path).find('.') == std::string::npos) path += "." + defExt_;
    if ((flags_ & OFN_PATHMUSTEXIST) && !exists(folderOf(path), true)) {
      error = "dossier introuvable : " + folderOf(path);
      return false;
    }
    if ((flags_ & OFN_FILEMUSTEXIST) && !exists(path, false)) {
      error = "fichier introuvable : " + path;
      return false;
    }
    // A file to open is a regular file: a folder or a named pipe is said as what it is.
    if (open_ && exists(path, false) && !zr::isRegularFile(path, &error)) return false;
    if (!open_ && (flags_ & OFN_OVERWRITEPROMPT) && exists(path, false)) {
      std::string question = nameOf(path) + " existe déjà.\nVoulez-vous le remplacer ?";
      // A refusal returns true but leaves done_ unset, so the dialog stays open for another name
      // while the console is told to give up.
      if (::MessageBox(nullptr, question, title_, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        // The dialog stays open for another name; the command gave up all the same: a script,
        // which cannot choose again, stops there.
        const std::string why = nameOf(path) + " n'est pas remplacé : rien n'est écrit.";
        zr::Console::instance().write("\n" + why);
        zr::Console::instance().giveUp(why);
        return true;
      }
    }
    path_ = path;
    done_ = true;
    return true;
  }
  // The filter in use is marked with " *".
  std::string render() const override {
    std::string out = "\n=== " + title_ + " ===\n";
    if (!initial_.empty()) out += "nom proposé : " + initial_ + "\n";
    if (!defExt_.empty()) out += "extension par défaut : " + defExt_ + "\n";
    for (size_t i = 0; i < filters_.size(); ++i) {
      out += (static_cast<int>(i) + 1 == filterIndex_ ? " *" : "  ") + std::to_string(i + 1) + " " +
             filters_[i].first + " (" + filters_[i].second + ")\n";
    }
    return out;
  }
  std::string help() const override {
    return "\nfile CHEMIN | ok (nom proposé) | filter N | cancel\n";
  }
  // Ends with no path, so runFileDialog returns FALSE.
  void endOfInput() override { done_ = true; }
  std::string name() const override { return title_; }
  const std::string& path() const { return path_; }
  int filterIndex() const { return filterIndex_; }
  void setFilterIndex(int i) { filterIndex_ = i; }

 private:
  bool open_;
  std::string title_;
  std::string initial_;
  std::string defExt_;
  std::vector<std::pair<std::string, std::string>> filters_;
  DWORD flags_;
  std::string path_;
  bool done_ = false;
  int filterIndex_ = 1;
};

// Pairs of a "\0"-separated filter list ended by an empty text.
std::vector<std::pair<std::string, std::string>> nulFilters(const char* p) {
  std::vector<std::pair<std::string, std::string>> out;
  if (p == nullptr) return out;
  while (*p != '\0') {
    std::string label = p;
    p += label.size() + 1;
    if (*p == '\0') break;
    std::string pattern = p;
    p += pattern.size() + 1;
    out.emplace_back(label, pattern);
  }
  return out;
}

// The caller's lpstrFile gives the proposed name, and a preset filter index carries over. After a
// choice, offsets are set from the path: for "d/a.dwg", nFileOffset is 2 and nFileExtension is 4,
// the index after the dot. For "d.x/a", the dot falls before the name, so nFileExtension is 5, the
// terminating NUL.
BOOL runFileDialog(OPENFILENAME* ofn, bool open) {
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) return FALSE;
  std::string title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : (open ? "Ouvrir" : "Enregistrer sous");
  FileSession session(open, title, ofn->lpstrFile, ofn->lpstrDefExt != nullptr ? ofn->lpstrDefExt : "",
                      nulFilters(ofn->lpstrFilter), ofn->Flags);
  if (ofn->nFilterIndex > 0) session.setFilterIndex(static_cast<int>(ofn->nFilterIndex));
  runModal(session);
  const std::string& path = session.path();
  if (path.empty()) return FALSE;
  // A path longer than the caller's buffer is refused rather than cut.
  if (path.size() + 1 > ofn->nMaxFile) return FALSE;
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  size_t slash = path.find_last_of('/');
  ofn->nFileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = path.find_last_of('.');
  ofn->nFileExtension =
      static_cast<WORD>(dot == std::string::npos || dot < ofn->nFileOffset ? path.size() : dot + 1);
  ofn->nFilterIndex = static_cast<DWORD>(session.filterIndex());
  // The file title is cut to fit its buffer and always terminated.
  if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
    std::string name = nameOf(path);
    size_t n = std::min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, name.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  return TRUE;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) { return runFileDialog(ofn, true); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return runFileDialog(ofn, false); }

// Bar-separated filters ("A|*.a|B|*.b||") become NUL-separated, and a final NUL is added so
// nulFilters finds the end.
CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd*)
    : open_(openFileDialog != FALSE),
      defaultExt_(defaultExt != nullptr ? defaultExt : ""),
      initialName_(fileName != nullptr ? fileName : "") {
  if (filter != nullptr) {
    filterPairs_ = filter;
    for (char& c : filterPairs_) {
      if (c == '|') c = '\0';
    }
    filterPairs_.push_back('\0');
  }
  m_ofn.Flags = flags;
  m_ofn.nFilterIndex = 1;
}

// The initial name is cut to 4095 bytes. The filter index is copied back even on cancel, and path_
// is set only on OK.
INT_PTR CFileDialog::DoModal() {
  std::vector<char> buffer(4096, '\0');
  std::strncpy(buffer.data(), initialName_.c_str(), buffer.size() - 1);
  OPENFILENAME ofn = m_ofn;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
  ofn.lpstrFilter = filterPairs_.empty() ? m_ofn.lpstrFilter : filterPairs_.c_str();
  BOOL ok = runFileDialog(&ofn, open_);
  m_ofn.nFilterIndex = ofn.nFilterIndex;
  if (!ok) return IDCANCEL;
  path_ = buffer.data();
  return IDOK;
}
std::string CFileDialog::GetFileName() const { return nameOf(path_); }
// "a.tar.gz" gives "gz" here and "a.tar" as its title.
std::string CFileDialog::GetFileExt() const {
  std::string name = nameOf(path_);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
std::string CFileDialog::GetFileTitle() const {
  std::string name = nameOf(path_);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
std::string CFileDialog::GetFolderPath() const { return folderOf(path_); }

// ---------------------------------------------------------------------------------------------
// The colour dialog.

namespace {
// With byLayer, colours 0 to 256 are allowed, otherwise 1 to 255. "ok" is refused while the
// current colour is out of range, as an out-of-range initial value would be. result_ is -1 while
// open, 1 after OK, and 0 after cancel or end of input.
class ColorSession : public ModalSession {
 public:
  ColorSession(int initial, bool byLayer) : color_(initial), byLayer_(byLayer) {}
  bool ended() const override { return result_ >= 0; }
  bool command(const std::vector<std::string>& words, std::string& error) override {
    const std::string& verb = words[0];
    if (equalNoCase(verb, "ok")) {
      if (!valid(color_)) {
        error = "choisissez d'abord une couleur";
        return false;
      }
      result_ = 1;
      return true;
    }
    if (equalNoCase(verb, "cancel")) {
      result_ = 0;
      return true;
    }
    if (equalNoCase(verb, "color") && words.size() > 1) {
      int c = -1;
      // The by-layer and by-block names map to 256 and 0 even without byLayer, and valid() then
      // refuses them.
      if (equalNoCase(words[1], "ducalque") || equalNoCase(words[1], "bylayer")) c = 256;
      else if (equalNoCase(words[1], "dubloc") || equalNoCase(words[1], "byblock")) c = 0;
      else if (!detail::parseInt(words[1], c)) c = -1;
      if (!valid(c)) {
        error = byLayer_ ? "couleur 0 à 256 attendue" : "couleur 1 à 255 attendue";
        return false;
      }
      color_ = c;
      return true;
    }
    error = "color N, ok ou cancel attendu";
    return false;
  }
  std::string render() const override {
    return "\n=== Sélectionner une couleur ===\ncouleur " + std::to_string(color_) + "\n";
  }
  std::string help() const override {
    return byLayer_ ? "\ncolor N (0 DUBLOC à 256 DUCALQUE) | ok | cancel\n" : "\ncolor N (1 à 255) | ok | cancel\n";
  }
  void endOfInput() override { result_ = 0; }
  std::string name() const override { return "Sélectionner une couleur"; }
  int result() const { return result_; }
  int color() const { return color_; }

 private:
  bool valid(int c) const { return byLayer_ ? (c >= 0 && c <= 256) : (c >= 1 && c <= 255); }
  int color_;
  bool byLayer_;
  int result_ = -1;
};
}  // namespace

namespace zr::ui {
// `chosen` is written only on OK.
int colorDialog(int initial, bool allowByLayer, int& chosen) {
  ColorSession session(initial, allowByLayer);
  runModal(session);
  if (session.result() != 1) return 0;
  chosen = session.color();
  return 1;
}
}  // namespace zr::ui

// ---------------------------------------------------------------------------------------------
// Pop-up menus.

namespace {
// Holds a reference to the menu, so the menu must outlive the session, as it does within
// TrackPopupMenu. Only ids that findCommand finds are accepted. Separators and commands are
// listed, and submenu entries are not.
class MenuSession : public ModalSession {
 public:
  explicit MenuSession(const CMenu& menu) : menu_(menu) {}
  bool ended() const override { return done_; }
  bool command(const std::vector<std::string>& words, std::string& error) override {
    if (equalNoCase(words[0], "cancel")) {
      done_ = true;
      return true;
    }
    int id = 0;
    if (equalNoCase(words[0], "menu") && words.size() > 1 && detail::parseInt(words[1], id) &&
        menu_.findCommand(static_cast<UINT>(id)) != nullptr) {
      chosen_ = static_cast<UINT>(id);
      done_ = true;
      return true;
    }
    error = "menu ID (une commande active du menu) ou cancel attendu";
    return false;
  }
  std::string render() const override {
    std::string out = "\n=== menu ===\n";
    for (const auto& it : menu_.items()) {
      if (it.flags & MF_SEPARATOR) out += "  ----\n";
      else if (!(it.flags & MF_POPUP))
        out += "  [" + std::to_string(it.id) + "] " + detail::shownLabel(it.text) + ((it.flags & MF_GRAYED) ? " (désactivé)" : "") + "\n";
    }
    return out;
  }
  std::string help() const override { return "\nmenu ID | cancel\n"; }
  void endOfInput() override { done_ = true; }
  std::string name() const override { return "menu"; }
  UINT chosen() const { return chosen_; }

 private:
  const CMenu& menu_;
  bool done_ = false;
  UINT chosen_ = 0;
};
}  // namespace

// With TPM_RETURNCMD, the chosen id is returned (0 on cancel) and nothing is sent. Otherwise a
// chosen id goes to the owner as WM_COMMAND unless TPM_NONOTIFY is set.
BOOL CMenu::TrackPopupMenu(UINT flags, int, int, CWnd* owner, LPCRECT) {
  MenuSession session(*this);
  runModal(session);
  UINT id = session.chosen();
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  if (id != 0 && owner != nullptr && !(flags & TPM_NONOTIFY)) {
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
  }
  return id != 0 ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// Global memory and the clipboard.

struct GlobalBlock {
  std::vector<char> bytes;
  int locks = 0;
};

// The flags are ignored, and the block is zero-filled.
HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  auto* b = new GlobalBlock;
  b->bytes.assign(bytes, '\0');
  return b;
}
void* GlobalLock(HGLOBAL b) {
  if (b == nullptr) return nullptr;
  ++b->locks;
  return b->bytes.data();
}
// Returns TRUE while locks remain, and FALSE at zero or for a null block.
BOOL GlobalUnlock(HGLOBAL b) {
  if (b == nullptr || b->locks == 0) return FALSE;
  --b->locks;
  return b->locks > 0 ? TRUE : FALSE;
}
HGLOBAL GlobalFree(HGLOBAL b) {
  delete b;
  return nullptr;
}
size_t GlobalSize(HGLOBAL b) { return b != nullptr ? b->bytes.size() : 0; }

namespace {
// A single process-wide clipboard. While locked, it cannot be opened.
struct Clipboard {
  bool open = false;
  bool locked = false;
  bool changed = false;  // a text was put on it since it was opened
  HGLOBAL text = nullptr;
};
Clipboard& clipboard() {
  static Clipboard c;
  return c;
}
}  // namespace

BOOL OpenClipboard(HWND) {
  Clipboard& c = clipboard();
  if (c.open || c.locked) return FALSE;
  c.open = true;
  c.changed = false;
  return TRUE;
}
// The text goes to the user's clipboard only when SetClipboardData put one there since opening.
BOOL CloseClipboard() {
  Clipboard& c = clipboard();
  if (!c.open) return FALSE;
  c.open = false;
  // The text also goes to the user's clipboard, for other programs (the copy here stays for
  // pasting in this program's dialogs).
  if (c.changed && c.text != nullptr) zr::ui::handClipboardToUser(c.text->bytes.data());
  c.changed = false;
  return TRUE;
}
BOOL EmptyClipboard() {
  Clipboard& c = clipboard();
  if (!c.open) return FALSE;
  GlobalFree(c.text);
  c.text = nullptr;
  return TRUE;
}
// Only CF_TEXT is taken. The clipboard takes ownership of the block and frees the previous one
// unless it is the same block.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = clipboard();
  if (!c.open || format != CF_TEXT || data == nullptr) return nullptr;
  auto* block = static_cast<HGLOBAL>(data);
  // The text must be terminated inside its block.
  if (std::find(block->bytes.begin(), block->bytes.end(), '\0') == block->bytes.end()) return nullptr;
  if (c.text != block) GlobalFree(c.text);
  c.text = block;
  c.changed = true;
  return data;
}
HANDLE GetClipboardData(UINT format) {
  Clipboard& c = clipboard();
  if (!c.open || format != CF_TEXT) return nullptr;
  return c.text;
}
// Answers whether or not the clipboard is open.
BOOL IsClipboardFormatAvailable(UINT format) {
  return format == CF_TEXT && clipboard().text != nullptr ? TRUE : FALSE;
}

namespace zr::ui {
std::string clipboardText() {
  HGLOBAL t = clipboard().text;
  return t != nullptr ? std::string(t->bytes.data()) : std::string();
}
// size+1 zero-filled bytes keep the text terminated. This neither needs the clipboard open nor
// hands the text to the user.
void setClipboardText(zr::ui::Text text) {
  Clipboard& c = clipboard();
  GlobalFree(c.text);
  c.text = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(c.text->bytes.data(), text.data(), text.size());
}
void setClipboardLocked(bool locked) { clipboard().locked = locked; }
}  // namespace zr::ui
