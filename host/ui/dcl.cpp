// The DCL parser and runtime.
#include "ui/dcl.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "compat/codepage.h"
#include "compat/filechecks.h"
#include "compat/paths.h"
#include "core/console.h"
#include "core/numeric.h"
#include "ui/dclinternal.h"
#include "ui/driver.h"
#include "ui/internal.h"

using namespace zr::ui;
using zr::text::equalNoCase;

// Parses DCL dialog text into trees of DclTile and runs dialogs built from them through the ads_*
// calls. A Lexer feeds a recursive-descent Parser that turns each "name : type { ... }" into a
// definition, cloning earlier file or built-in definitions as prototypes; ads_load_dialog keeps a
// file's definitions under a new id. ads_new_dialog clones a dialog definition, and prepare sets
// each tile's running state and key index; the dialog then joins the live set that every handle is
// checked against. ads_start_dialog drives a DclSession through runModal, where typed commands
// change tile values and activate runs actions, then snapshots and frees the dialog. List and
// image edits go through the globals g_list and g_image between their start and end calls.
struct DclTile {
  std::string type;
  std::vector<std::pair<std::string, std::string>> attrs;
  std::vector<std::unique_ptr<DclTile>> children;
  DclTile* parent = nullptr;
  // Set by prepare; live(dialog) is how a bare tile handle is checked.
  DclDialog* dialog = nullptr;
  // Running state.
  std::string value;
  std::vector<std::string> list;
  std::vector<DclImageOp> image;
  bool enabled = true;
  // Set by ads_action_tile; it takes precedence over the "action" attribute and the dialog's
  // default action.
  CLIENTFUNC action = nullptr;
  void* clientData = nullptr;

  // Linear search returning the first match. An absent attribute reads as empty, so absent and
  // empty look alike.
  std::string attr(const std::string& name) const {
    for (auto& [k, v] : attrs) {
      if (k == name) return v;
    }
    return {};
  }
  // Only "true" in any letter case counts; any other text, or none, is false.
  bool flag(const std::string& name) const { return equalNoCase(attr(name), "true"); }
  // Replaces in place and keeps order, so a repeated attribute in a body keeps its last value.
  void setAttr(const std::string& name, const std::string& v) {
    for (auto& [k, old] : attrs) {
      if (k == name) {
        old = v;
        return;
      }
    }
    attrs.emplace_back(name, v);
  }
  // Copies only the definition (type, attributes, children), so running state starts fresh. The
  // copy's own parent stays null for the caller or prepare to set.
  std::unique_ptr<DclTile> clone() const {
    auto t = std::make_unique<DclTile>();
    t->type = type;
    t->attrs = attrs;
    for (auto& c : children) {
      t->children.push_back(c->clone());
      t->children.back()->parent = t.get();
    }
    return t;
  }
};

struct DclDialog {
  std::unique_ptr<DclTile> root;
  std::string name;
  // Reset to 0 when its file is unloaded while it runs.
  int fileId = 0;
  CLIENTFUNC defaultAction = nullptr;
  bool done = false;
  bool running = false;
  // A dialog ended without an explicit status reports cancel.
  int status = DLGCANCEL;
  // Filled by prepare with emplace, so the first tile with a repeated key wins.
  std::map<std::string, DclTile*> keys;
};

namespace {

using Definitions = std::map<std::string, std::unique_ptr<DclTile>>;

// Type names the parser accepts without any definition.
const std::set<std::string>& baseKinds() {
  static const std::set<std::string> kinds{
      "dialog", "row", "column", "boxed_row", "boxed_column", "radio_row", "radio_column",
      "boxed_radio_row", "boxed_radio_column", "text", "text_part", "paragraph", "concatenation",
      "edit_box", "button", "image_button", "image", "toggle", "radio_button", "list_box",
      "popup_list", "slider", "spacer"};
  return kinds;
}

// ---------------------------------------------------------------------------------------------
// Tokens and parser.

struct Token {
  enum Kind { End, Name, String, Number, Punct } kind = End;
  std::string text;
  int line = 1;
};

class Lexer {
 public:
  explicit Lexer(const std::string& text) : s_(text) {}
  // Returns false only on an error. At the end of input it leaves an End token and returns true.
  bool next(Token& t, std::string& error) {
    skipBlanks();
    t = Token();
    t.line = line_;
    if (i_ >= s_.size()) return true;
    char c = s_[i_];
    if (c == '"') {
      ++i_;
      t.kind = Token::String;
      while (i_ < s_.size() && s_[i_] != '"') {
        char ch = s_[i_++];
        if (ch == '\n') ++line_;
        if (ch == '\\' && i_ < s_.size()) {
          char e = s_[i_++];
          ch = e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        t.text += ch;
      }
      if (i_ >= s_.size()) {
        error = "ligne " + std::to_string(t.line) + " : chaîne non terminée";
        return false;
      }
      ++i_;
      return true;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '@') {
      t.kind = Token::Name;
      while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '@')) {
        t.text += s_[i_++];
      }
      return true;
    }
    // Digits, dots and minus signs in any order form one token whose text is kept as is; numbers
    // are only read later, by numberAttr.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
      t.kind = Token::Number;
      while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' || s_[i_] == '-')) {
        t.text += s_[i_++];
      }
      return true;
    }
    if (std::strchr(":{}=;", c) != nullptr) {
      t.kind = Token::Punct;
      t.text = std::string(1, c);
      ++i_;
      return true;
    }
    error = "ligne " + std::to_string(line_) + " : caractère inattendu « " + std::string(1, c) + " »";
    return false;
  }

 private:
  void skipBlanks() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c == '\n') {
        ++line_;
        ++i_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++i_;
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
        i_ += 2;
        // An unterminated block comment eats the rest of the text; i_ may then pass the end, which
        // next reads as end of input.
        while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) {
          if (s_[i_] == '\n') ++line_;
          ++i_;
        }
        i_ += 2;
      } else {
        break;
      }
    }
  }
  // A reference to the caller's text, which must outlive the Lexer.
  const std::string& s_;
  size_t i_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  Parser(const std::string& text, Definitions& defs, const Definitions* builtins)
      : lex_(text), defs_(defs), builtins_(builtins) {}

  // A later definition with the same name replaces the earlier one in defs_. Dialog names are
  // listed in order of appearance, repeats included.
  bool parseFile(std::vector<std::string>& dialogs, std::string& error) {
    if (!advance(error)) return false;
    while (tok_.kind != Token::End) {
      if (tok_.kind == Token::Name && tok_.text == "@include") {
        // The host's own prototypes are built in; included files add nothing here.
        if (!advance(error) || !expect(Token::String, "", error)) return false;
        continue;
      }
      if (tok_.kind != Token::Name) return fail("nom de définition attendu", error);
      std::string name = tok_.text;
      if (!advance(error) || !expectPunct(":", error)) return false;
      if (tok_.kind != Token::Name) return fail("type de tuile attendu après « : »", error);
      std::unique_ptr<DclTile> tile;
      if (!instantiate(tok_.text, tile, error)) return false;
      if (!advance(error) || !expectPunct("{", error) || !parseBody(*tile, error)) return false;
      // Checks the type after cloning, so a definition based on another dialog definition also
      // counts as a dialog.
      if (tile->type == "dialog") dialogs.push_back(name);
      defs_[name] = std::move(tile);
    }
    return true;
  }

 private:
  bool advance(std::string& error) { return lex_.next(tok_, error); }
  bool fail(const std::string& what, std::string& error) {
    error = "ligne " + std::to_string(tok_.line) + " : " + what +
            (tok_.kind == Token::End ? " (fin du fichier)" : ", trouvé « " + tok_.text + " »");
    return false;
  }
  bool expect(Token::Kind kind, const std::string& text, std::string& error) {
    // An empty text accepts any token of the given kind.
    if (tok_.kind != kind || (!text.empty() && tok_.text != text)) {
      return fail(text.empty() ? "valeur attendue" : "« " + text + " » attendu", error);
    }
    return advance(error);
  }
  bool expectPunct(const std::string& p, std::string& error) { return expect(Token::Punct, p, error); }

  // File definitions shadow built-ins, so a file may redefine ok_button. Only definitions already
  // parsed are found, so a prototype must come before its use.
  const DclTile* prototype(const std::string& name) const {
    auto it = defs_.find(name);
    if (it != defs_.end()) return it->second.get();
    if (builtins_ != nullptr) {
      auto b = builtins_->find(name);
      if (b != builtins_->end()) return b->second.get();
    }
    return nullptr;
  }

  bool instantiate(const std::string& typeName, std::unique_ptr<DclTile>& tile, std::string& error) {
    // The body that follows then overrides the clone's attributes through setAttr and appends
    // children after the prototype's.
    if (const DclTile* proto = prototype(typeName)) {
      tile = proto->clone();
      return true;
    }
    if (baseKinds().count(typeName) == 0) {
      error = "ligne " + std::to_string(tok_.line) + " : type de tuile inconnu « " + typeName + " »";
      return false;
    }
    tile = std::make_unique<DclTile>();
    tile->type = typeName;
    return true;
  }

  // The inside of "{ ... }" after the opening brace, up to and with the closing one.
  bool parseBody(DclTile& tile, std::string& error) {
    // Caps nesting at 64 levels so recursion stays bounded.
    if (++depth_ > 64) return fail("tuiles imbriquées trop profondément", error);
    while (!(tok_.kind == Token::Punct && tok_.text == "}")) {
      if (tok_.kind == Token::End) return fail("« } » attendu", error);
      // ": type { ... }" declares an unnamed child tile.
      if (tok_.kind == Token::Punct && tok_.text == ":") {
        if (!advance(error)) return false;
        if (tok_.kind != Token::Name) return fail("type de tuile attendu après « : »", error);
        std::unique_ptr<DclTile> child;
        if (!instantiate(tok_.text, child, error)) return false;
        if (!advance(error) || !expectPunct("{", error) || !parseBody(*child, error)) return false;
        child->parent = &tile;
        tile.children.push_back(std::move(child));
        continue;
      }
      if (tok_.kind != Token::Name) return fail("attribut ou tuile attendu", error);
      std::string name = tok_.text;
      if (!advance(error)) return false;
      // "name;" adds a child that is a copy of a definition or base kind, as in "ok_cancel;".
      if (tok_.kind == Token::Punct && tok_.text == ";") {
        std::unique_ptr<DclTile> child;
        if (!instantiate(name, child, error)) return false;
        child->parent = &tile;
        tile.children.push_back(std::move(child));
        if (!advance(error)) return false;
        continue;
      }
      // "name = value;" where the value may be a string, a number or a bare name such as true.
      if (!expectPunct("=", error)) return false;
      if (tok_.kind != Token::String && tok_.kind != Token::Number && tok_.kind != Token::Name) {
        return fail("valeur de l'attribut « " + name + " » attendue", error);
      }
      tile.setAttr(name, tok_.text);
      if (!advance(error) || !expectPunct(";", error)) return false;
    }
    --depth_;
    return advance(error);
  }

  Lexer lex_;
  Token tok_;
  Definitions& defs_;
  const Definitions* builtins_;
  int depth_ = 0;
};

// Parsed once on first use. Built-ins see only each other, in text order, so ok_only can use
// ok_button defined above it.
const Definitions& builtins() {
  static const Definitions defs = [] {
    Definitions d;
    static const std::string text = R"(
      ok_button : button { key = "accept"; label = "OK"; is_default = true; }
      cancel_button : button { key = "cancel"; label = "Annuler"; is_cancel = true; }
      help_button : button { key = "help"; label = "Aide"; }
      ok_only : row { ok_button; }
      ok_cancel : row { ok_button; cancel_button; }
      ok_cancel_help : row { ok_button; cancel_button; help_button; }
      spacer_0 : spacer { width = 0; height = 0; }
      spacer_1 : spacer { width = 1; height = 1; }
      errtile : text { key = "error"; }
    )";
    std::vector<std::string> dialogs;
    std::string error;
    // The text is fixed, so its dialog list and error message are dropped.
    Parser(text, d, nullptr).parseFile(dialogs, error);
    return d;
  }();
  return defs;
}

// ---------------------------------------------------------------------------------------------
// Loaded files and running dialogs.

struct DclFile {
  Definitions defs;
};

std::map<int, DclFile>& files() {
  static std::map<int, DclFile> all;
  return all;
}
// Ids start at 1 and grow by one per load, so an unloaded id is not handed out again.
int& nextFileId() {
  static int id = 1;
  return id;
}
// Every handle passed in is checked against this set before it is dereferenced.
std::set<DclDialog*>& liveDialogs() {
  static std::set<DclDialog*> all;
  return all;
}
DclSnapshot& snapshot() {
  static DclSnapshot s;
  return s;
}
DclLispAction& lispHook() {
  static DclLispAction hook;
  return hook;
}

// The one pending list edit between ads_start_list and ads_end_list; a new start replaces it.
struct ListEdit {
  DclTile* tile = nullptr;
  short operation = 0;
  short index = 0;
  std::vector<std::string> items;
} g_list;
// Target of ads_fill_image and ads_vector_image until ads_end_image.
DclTile* g_image = nullptr;

bool live(ads_hdlg d) { return d != nullptr && liveDialogs().count(d) != 0; }

DclTile* tileOf(ads_hdlg d, const char* key) {
  if (!live(d) || key == nullptr) return nullptr;
  auto it = d->keys.find(key);
  return it == d->keys.end() ? nullptr : it->second;
}

// A numeric attribute, read without regard to the locale; 0 when absent or not a number.
double numberAttr(const DclTile* t, const char* name) {
  std::string text = t->attr(name);
  double v = 0;
  // The whole text must parse, so "3.5" gives 3.5 while "3.5px" or "" give 0.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "nan" and "inf" read as numbers: a file's size or limit that is no finite number is absent.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(v) ? v : 0.0;
}

bool isRadioCluster(const DclTile* t) {
  return t->type == "radio_row" || t->type == "radio_column" || t->type == "boxed_radio_row" ||
         t->type == "boxed_radio_column";
}

// Newline-separated items: "a\nb\n" gives "a", "b" and "", while an empty text gives none.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      items.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  items.push_back(cur);
  return items;
}

void prepare(DclDialog* d, DclTile* t) {
  t->dialog = d;
  t->value = t->attr("value");
  t->list = splitList(t->attr("list"));
  // Only "false" in any case disables a tile; absent means enabled.
  t->enabled = !equalNoCase(t->attr("is_enabled"), "false");
  std::string key = t->attr("key");
  if (!key.empty()) d->keys.emplace(key, t);
  for (auto& c : t->children) {
    c->parent = t;
    prepare(d, c.get());
  }
  // Runs after the children are prepared so their values are set; when several buttons hold "1",
  // the last one's key wins.
  if (isRadioCluster(t) && t->value.empty()) {
    for (auto& c : t->children) {
      if (c->type == "radio_button" && c->value == "1") t->value = c->attr("key");
    }
  }
}

// Copies at most maxLength-1 bytes plus the terminator: "hello" with maxLength 4 gives "hel".
void copyOut(const std::string& text, char* out, int maxLength) {
  if (out == nullptr || maxLength <= 0) return;
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(maxLength - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Depth-first, parent before children, returning the first tile that matches.
DclTile* findTile(DclTile* t, bool (*pred)(const DclTile*)) {
  if (pred(t)) return t;
  for (auto& c : t->children) {
    if (DclTile* f = findTile(c.get(), pred)) return f;
  }
  return nullptr;
}

// Runs a tile's action as a user's act on it would.
void activate(DclDialog* d, DclTile* t, int reason) {
  // A copy, so packet.value stays the value at activation even if the action changes t->value.
  std::string value = t->value;
  ads_callback_packet packet;
  packet.dialog = d;
  packet.tile = t;
  packet.value = value.data();
  packet.client_data = t->clientData;
  packet.reason = reason;
  CLIENTFUNC action = t->action;
  // A radio button without an action of its own uses its cluster's.
  if (action == nullptr && t->type == "radio_button" && t->parent != nullptr && isRadioCluster(t->parent)) {
    action = t->parent->action;
  }
  bool ran = false;
  // Tries the tile's own callback first, then the hook for an "action" attribute, then the
  // dialog's default action; only one of them runs.
  if (action != nullptr) {
    action(&packet);
    ran = true;
  } else if (!t->attr("action").empty() && lispHook()) {
    lispHook()(d, t->attr("action"), t->attr("key"), value, reason);
    ran = true;
  } else if (d->defaultAction != nullptr) {
    d->defaultAction(&packet);
    ran = true;
  }
  // The action may have ended the dialog or freed it, in which case the close rules below are
  // skipped.
  if (!live(d) || d->done) return;
  // The cancel button always closes; the OK button closes when nothing handles it.
  if (t->flag("is_cancel")) {
    d->done = true;
    d->status = DLGCANCEL;
  } else if (!ran && (t->flag("is_default") || t->attr("key") == "accept")) {
    d->done = true;
    d->status = DLGOK;
  }
}

// ---------------------------------------------------------------------------------------------
// The driver session of a DCL dialog.

std::string label(const DclTile* t) { return t->attr("label"); }

void renderTile(const DclTile* t, std::string& out) {
  std::string key = t->attr("key");
  std::string head = key.empty() ? "" : "[" + key + "] ";
  std::string off = t->enabled ? "" : " (désactivé)";
  const std::string& k = t->type;
  // Containers print only their children, under their label when one is set; the dialog's label is
  // the title that render prints.
  if (k == "row" || k == "column" || k == "dialog" || k == "concatenation" || k == "paragraph" || isRadioCluster(t) ||
      k == "boxed_row" || k == "boxed_column") {
    if (k != "dialog" && !label(t).empty()) out += "--- " + label(t) + " ---\n";
    for (auto& c : t->children) renderTile(c.get(), out);
    return;
  }
  if (k == "spacer") return;
  if (k == "text" || k == "text_part") {
    // The value is shown in preference to the label. A text with neither and no key prints
    // nothing.
    std::string shown = t->value.empty() ? label(t) : t->value;
    if (!shown.empty() || !key.empty()) out += head + "texte \"" + shown + "\"\n";
  } else if (k == "edit_box") {
    out += head + "champ \"" + label(t) + "\" = \"" + t->value + "\"" + off + "\n";
  } else if (k == "button") {
    out += head + "bouton \"" + label(t) + "\"" + off + "\n";
  } else if (k == "image_button" || k == "image") {
    out += head + (k == "image" ? "image" : "bouton image");
    if (!t->image.empty()) out += " couleur " + std::to_string(t->image.back().color);
    out += off + "\n";
  } else if (k == "toggle") {
    out += head + "case " + (t->value == "1" ? "[x] " : "[ ] ") + "\"" + label(t) + "\"" + off + "\n";
  } else if (k == "radio_button") {
    // Inside a cluster, a button is on when the cluster's value is its key.
    bool on = t->parent != nullptr && isRadioCluster(t->parent) ? t->parent->value == key : t->value == "1";
    out += head + "option " + (on ? "(o) " : "( ) ") + "\"" + label(t) + "\"" + off + "\n";
  } else if (k == "list_box" || k == "popup_list") {
    out += head + (k == "list_box" ? "liste" : "liste déroulante") + " \"" + label(t) + "\"" + off + ":\n";
    std::istringstream sel(t->value);
    std::set<int> selected;
    // Reads the selected indexes from the value, so "0 2" stars items 0 and 2.
    for (int i; sel >> i;) selected.insert(i);
    for (size_t i = 0; i < t->list.size(); ++i) {
      out += std::string("    ") + (selected.count(static_cast<int>(i)) ? "*" : " ") + std::to_string(i) + " " +
             t->list[i] + "\n";
    }
  } else if (k == "slider") {
    out += head + "curseur " + t->value + off + "\n";
  }
}

class DclSession : public ModalSession {
 public:
  explicit DclSession(DclDialog* d) : d_(d) {}
  bool ended() const override { return !live(d_) || d_->done; }
  // words[0] is read unchecked, so at least one word must be passed. On refusal it returns false
  // with the reason in error.
  bool command(const std::vector<std::string>& words, std::string& error) override {
    const std::string& verb = words[0];
    if (equalNoCase(verb, "ok") || equalNoCase(verb, "cancel")) {
      bool ok = equalNoCase(verb, "ok");
      DclTile* t = findTile(d_->root.get(), ok ? [](const DclTile* x) { return x->flag("is_default"); }
                                               : [](const DclTile* x) { return x->flag("is_cancel"); });
      // Falls back to the keys "accept" or "cancel". With no such tile, or a disabled one, the
      // dialog closes directly with that status.
      if (t == nullptr) t = tileOf(d_, ok ? "accept" : "cancel");
      if (t != nullptr && t->enabled) {
        activate(d_, t, CBR_SELECT);
      } else {
        d_->done = true;
        d_->status = ok ? DLGOK : DLGCANCEL;
      }
      return true;
    }
    if (words.size() < 2) return refuse(error, "« " + verb + " » demande la clé d'une tuile");
    DclTile* t = tileOf(d_, words[1].c_str());
    if (t == nullptr) return refuse(error, "pas de tuile « " + words[1] + " »");
    if (!t->enabled) return refuse(error, "tuile « " + words[1] + " » désactivée");
    std::string text;
    // Words from the third on are joined with single spaces, so runs of spaces collapse.
    for (size_t i = 2; i < words.size(); ++i) text += (i > 2 ? " " : "") + words[i];
    const std::string& k = t->type;
    if (equalNoCase(verb, "set")) {
      if (k != "edit_box" && k != "slider") return refuse(error, "la tuile « " + words[1] + " » ne prend pas de texte");
      int limit = zr::num::clampedInteger(numberAttr(t, "edit_limit"), 0, 0x7FFFFFFF, 0);
      // A missing or non-positive edit_limit gives 132; with edit_limit 3, "set k abcdef" stores
      // "abc".
      if (limit <= 0) limit = 132;
      if (static_cast<int>(text.size()) > limit) text.resize(static_cast<size_t>(limit));
      t->value = text;
      // Setting text reports CBR_LOST_FOCUS, as leaving the field would.
      activate(d_, t, CBR_LOST_FOCUS);
      return true;
    }
    if (equalNoCase(verb, "check")) {
      if (k != "toggle") return refuse(error, "la tuile « " + words[1] + " » n'est pas une case");
      if (text != "0" && text != "1") return refuse(error, "check CLÉ 0|1 attendu");
      t->value = text;
      activate(d_, t, CBR_SELECT);
      return true;
    }
    if (equalNoCase(verb, "select") || equalNoCase(verb, "dblclick")) {
      if (k != "list_box" && k != "popup_list") return refuse(error, "la tuile « " + words[1] + " » n'est pas une liste");
      std::vector<int> picked;
      for (size_t i = 2; i < words.size(); ++i) {
        int index = -1;
        if (!detail::parseInt(words[i], index) || index < 0 || index >= static_cast<int>(t->list.size())) {
          return refuse(error, "élément « " + words[i] + " » hors de la liste « " + words[1] + " »");
        }
        picked.push_back(index);
      }
      // More than one index needs multiple_select; "select k 0 2" then stores "0 2".
      if (picked.empty() || (picked.size() > 1 && !t->flag("multiple_select"))) {
        return refuse(error, "indice d'élément attendu");
      }
      std::string v;
      for (int p : picked) v += (v.empty() ? "" : " ") + std::to_string(p);
      t->value = v;
      activate(d_, t, equalNoCase(verb, "dblclick") ? CBR_DOUBLE_CLICK : CBR_SELECT);
      return true;
    }
    if (equalNoCase(verb, "click")) {
      if (k == "toggle") {
        t->value = t->value == "1" ? "0" : "1";
      } else if (k == "radio_button") {
        // In a cluster the cluster's value and every sibling follow; outside one, only this button
        // is set to "1".
        if (t->parent != nullptr && isRadioCluster(t->parent)) {
          t->parent->value = t->attr("key");
          for (auto& s : t->parent->children) {
            if (s->type == "radio_button") s->value = s.get() == t ? "1" : "0";
          }
        }
        t->value = "1";
      } else if (k != "button" && k != "image_button") {
        return refuse(error, "on ne clique pas sur la tuile « " + words[1] + " »");
      }
      activate(d_, t, CBR_SELECT);
      return true;
    }
    return refuse(error, "commande inconnue : " + verb + " (« ? » donne la liste)");
  }
  std::string render() const override {
    std::string out = "\n=== " + label(d_->root.get()) + " ===\n";
    renderTile(d_->root.get(), out);
    return out;
  }
  std::string help() const override {
    return "\nCommandes (tuiles par clé) : set CLÉ texte | check CLÉ 0|1 | select CLÉ i [j ...] |\n"
           "  dblclick CLÉ i | click CLÉ | ok | cancel | show\n";
  }
  // Running out of input cancels the dialog.
  void endOfInput() override {
    d_->done = true;
    d_->status = DLGCANCEL;
  }
  std::string name() const override { return d_->name; }
  bool isDialog() const override { return true; }

 private:
  static bool refuse(std::string& error, std::string message) {
    error = std::move(message);
    return false;
  }
  DclDialog* d_;
};

// Taken before the dialog is freed, so lastDclDialog can still report its final values, lists and
// images by key.
void takeSnapshot(DclDialog* d) {
  DclSnapshot s;
  s.name = d->name;
  s.status = d->status;
  for (auto& [key, t] : d->keys) {
    s.values[key] = t->value;
    if (!t->list.empty()) s.lists[key] = t->list;
    if (!t->image.empty()) s.images[key] = t->image;
  }
  snapshot() = std::move(s);
}

bool readFile(const std::string& path, std::string& text) {
  if (!zr::isRegularFile(path)) return false;  // never waiting on a named pipe
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

}  // namespace

namespace zr::ui {
const DclSnapshot& lastDclDialog() { return snapshot(); }
void setDclLispAction(DclLispAction hook) { lispHook() = std::move(hook); }
bool parseDcl(const std::string& text, std::vector<std::string>& dialogs, std::string& error) {
  Definitions defs;
  return Parser(text, defs, &builtins()).parseFile(dialogs, error);
}
}  // namespace zr::ui

int ads_load_dialog(const char* file, int* dclId) {
  if (file == nullptr || dclId == nullptr) return RTERROR;
  // Paths written the Windows way ("C:\\ZUREREV4.5\\VREL\\x.dcl") name files of this system.
  std::string name = zr::hostPath(file);
  // The extension is added only when the part after the last slash has no dot: "dlg" becomes
  // "dlg.dcl".
  std::string base = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  if (base.find('.') == std::string::npos) name += ".dcl";
  std::string text;
  bool found = readFile(name, text);
  // A bare name not found as given is tried in the support directory.
  if (!found && name.find('/') == std::string::npos) {
    found = readFile(std::string(ZR_SUPPORT_DIR) + "/" + name, text);
  }
  if (!found) return RTERROR;
  // Files written on the original platform are in the ANSI code page.
  if (!zr::text::isValidUtf8(text)) text = zr::cp1252ToUtf8(text);
  DclFile loaded;
  std::vector<std::string> dialogs;
  std::string error;
  // A parse error is printed and nothing is stored.
  if (!Parser(text, loaded.defs, &builtins()).parseFile(dialogs, error)) {
    zr::Console::instance().write("\n" + name + " : " + error + "\n");
    return RTERROR;
  }
  int id = nextFileId()++;
  files()[id] = std::move(loaded);
  *dclId = id;
  return RTNORM;
}

int ads_unload_dialog(int dclId) {
  auto it = files().find(dclId);
  if (it == files().end()) return RTERROR;
  std::vector<DclDialog*> doomed;
  for (DclDialog* d : liveDialogs()) {
    // Collected first, because erasing from the live set while walking it would break the walk.
    if (d->fileId == dclId) doomed.push_back(d);
  }
  for (DclDialog* d : doomed) {
    if (d->running) {
      // Unloaded from its own action: it ends now and is freed when ads_start_dialog returns.
      d->done = true;
      d->status = DLGCANCEL;
      d->fileId = 0;
      continue;
    }
    liveDialogs().erase(d);
    delete d;
  }
  files().erase(it);
  return RTNORM;
}

int ads_new_dialog(const char* name, int dclId, CLIENTFUNC defaultAction, ads_hdlg* dialog) {
  // Cleared first, so every failure leaves a null handle.
  if (dialog != nullptr) *dialog = nullptr;
  auto f = files().find(dclId);
  if (name == nullptr || dialog == nullptr || f == files().end()) return RTERROR;
  auto def = f->second.defs.find(name);
  // The name must be a dialog definition in that file.
  if (def == f->second.defs.end() || def->second->type != "dialog") return RTERROR;
  auto* d = new DclDialog;
  d->root = def->second->clone();
  d->name = name;
  d->fileId = dclId;
  d->defaultAction = defaultAction;
  prepare(d, d->root.get());
  liveDialogs().insert(d);
  *dialog = d;
  return RTNORM;
}

int ads_start_dialog(ads_hdlg dialog, int* status) {
  // A dialog already running cannot be started again from its own actions.
  if (!live(dialog) || dialog->running) return RTERROR;
  dialog->running = true;
  DclSession session(dialog);
  runModal(session);
  // Pending list or image edits aimed at this dialog are dropped, since its tiles are freed below.
  if (g_list.tile != nullptr && g_list.tile->dialog == dialog) g_list = ListEdit();
  if (g_image != nullptr && g_image->dialog == dialog) g_image = nullptr;
  if (status != nullptr) *status = dialog->status;
  takeSnapshot(dialog);
  liveDialogs().erase(dialog);
  delete dialog;
  return RTNORM;
}

int ads_done_dialog(ads_hdlg dialog, int status) {
  if (!live(dialog)) return RTERROR;
  // Only marks the dialog; the running session stops at its next ended() check.
  dialog->done = true;
  dialog->status = status;
  return RTNORM;
}

int ads_term_dialog() {
  // Marks every live dialog, running or not, with DLGALLDONE.
  for (DclDialog* d : liveDialogs()) {
    d->done = true;
    d->status = DLGALLDONE;
  }
  return RTNORM;
}

int ads_set_tile(ads_hdlg dialog, const char* key, const char* value) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr || value == nullptr) return RTERROR;
  // Setting a cluster selects the button with that key: "b" marks b "1" and its sibling buttons
  // "0", then the cluster's value becomes "b" below.
  if (isRadioCluster(t)) {
    for (auto& c : t->children) {
      if (c->type == "radio_button") c->value = c->attr("key") == value ? "1" : "0";
    }
  } else if (t->type == "radio_button" && t->parent != nullptr && isRadioCluster(t->parent)) {
    if (std::string(value) == "1") {
      t->parent->value = key;
      for (auto& s : t->parent->children) {
        if (s->type == "radio_button") s->value = s.get() == t ? "1" : "0";
      }
      return RTNORM;
    }
    // Any value but "1" deselects it, clearing the cluster's choice if it was this button.
    if (t->parent->value == key) t->parent->value.clear();
  }
  t->value = value;
  return RTNORM;
}

int ads_get_tile(ads_hdlg dialog, const char* key, char* value, int maxLength) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr || value == nullptr || maxLength <= 0) return RTERROR;
  copyOut(t->value, value, maxLength);
  return RTNORM;
}

int ads_get_attr(ads_hdlg dialog, const char* key, const char* attr, char* value, int maxLength) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr) return RTERROR;
  return ads_get_attr_string(t, attr, value, maxLength);
}

int ads_get_attr_string(ads_htile tile, const char* attr, char* value, int maxLength) {
  if (tile == nullptr || attr == nullptr || value == nullptr || maxLength <= 0) return RTERROR;
  // The tile counts only while its dialog is still live.
  if (!live(tile->dialog)) return RTERROR;
  copyOut(tile->attr(attr), value, maxLength);
  return RTNORM;
}

int ads_action_tile(ads_hdlg dialog, const char* key, CLIENTFUNC action) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr) return RTERROR;
  t->action = action;
  return RTNORM;
}

int ads_mode_tile(ads_hdlg dialog, const char* key, short mode) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr) return RTERROR;
  // Any other mode leaves the tile as it is and still succeeds.
  if (mode == MODE_ENABLE) t->enabled = true;
  else if (mode == MODE_DISABLE) t->enabled = false;
  else if (mode == MODE_FLIP) t->enabled = !t->enabled;
  return RTNORM;
}

int ads_client_data_tile(ads_hdlg dialog, const char* key, void* data) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr) return RTERROR;
  t->clientData = data;
  return RTNORM;
}

int ads_start_list(ads_hdlg dialog, const char* key, short operation, short index) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr || (t->type != "list_box" && t->type != "popup_list")) return RTERROR;
  if (operation != LIST_NEW && operation != LIST_APPEND && operation != LIST_CHANGE) return RTERROR;
  // LIST_CHANGE needs an index inside the current list.
  if (operation == LIST_CHANGE && (index < 0 || index >= static_cast<short>(t->list.size()))) return RTERROR;
  g_list = ListEdit{t, operation, index, {}};
  return RTNORM;
}

int ads_add_list(const char* item) {
  if (g_list.tile == nullptr || item == nullptr || !live(g_list.tile->dialog)) return RTERROR;
  g_list.items.emplace_back(item);
  return RTNORM;
}

int ads_end_list() {
  if (g_list.tile == nullptr || !live(g_list.tile->dialog)) {
    g_list = ListEdit();
    return RTERROR;
  }
  DclTile* t = g_list.tile;
  // LIST_NEW replaces the items and clears the selection, since old indexes no longer apply.
  if (g_list.operation == LIST_NEW) {
    t->list = g_list.items;
    t->value.clear();
  } else if (g_list.operation == LIST_APPEND) {
    t->list.insert(t->list.end(), g_list.items.begin(), g_list.items.end());
  } else {
    // LIST_CHANGE replaces the items from `index` on, one for one, within the list.
    for (size_t i = 0; i < g_list.items.size() && g_list.index + i < t->list.size(); ++i) {
      t->list[g_list.index + i] = g_list.items[i];
    }
  }
  // Reset whether or not anything changed, so the next ads_add_list fails until a new start.
  g_list = ListEdit();
  return RTNORM;
}

int ads_start_image(ads_hdlg dialog, const char* key) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr || (t->type != "image" && t->type != "image_button")) return RTERROR;
  // Existing image ops are kept, and new ones append after them.
  g_image = t;
  return RTNORM;
}

int ads_fill_image(int x, int y, int width, int height, int color) {
  if (g_image == nullptr || !live(g_image->dialog)) return RTERROR;
  // The rendered text shows only the colour of the last op.
  g_image->image.push_back(DclImageOp{true, x, y, width, height, color});
  return RTNORM;
}

int ads_vector_image(int x1, int y1, int x2, int y2, int color) {
  if (g_image == nullptr || !live(g_image->dialog)) return RTERROR;
  g_image->image.push_back(DclImageOp{false, x1, y1, x2, y2, color});
  return RTNORM;
}

int ads_end_image() {
  bool ok = g_image != nullptr;
  // Fails only when no image was started.
  g_image = nullptr;
  return ok ? RTNORM : RTERROR;
}

int ads_dimensions_tile(ads_hdlg dialog, const char* key, short* width, short* height) {
  DclTile* t = tileOf(dialog, key);
  if (t == nullptr || width == nullptr || height == nullptr) return RTERROR;
  double w = numberAttr(t, "width");
  double h = numberAttr(t, "height");
  // Missing or non-positive sizes default to 10 by 1, which gives 80 by 16.
  if (w <= 0) w = 10;
  if (h <= 0) h = 1;
  *width = zr::num::clampedInteger<short>(w * 8, 1, 4000, 80);
  *height = zr::num::clampedInteger<short>(h * 16, 1, 4000, 16);
  return RTNORM;
}
