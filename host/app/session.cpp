// The host's command line and host commands.
#include "app/session.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>

#include "app/cmdstack.h"
#include "app/docman.h"
#include "app/loader.h"
#include "db/dbdatabase.h"
#include "ed/answers.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/hostcommands.h"
#include "lisp/interp.h"
#include "lisp/reader.h"
#include "ui/driver.h"

namespace zr::app {
namespace {

std::deque<std::string>& pending() {
  static std::deque<std::string> p;
  return p;
}

// The answers of a host command started by acedCommand, while it runs.
zr::ed::HostCommandInput* commandInput = nullptr;
// The message of the last answer the editor refused (wrong kind) during the current line.
std::string refusedAnswer;
// The script being run: a refused answer ends its input, so the prompt gets Escape.
ScriptSource* runningScript = nullptr;

// Shortest exact text of a number, whatever the locale.
std::string numberText(double x) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

std::string formatAnswer(const zr::ed::HostAnswer& a) {
  switch (a.kind) {
    case zr::ed::HostAnswer::Enter: return "";
    case zr::ed::HostAnswer::Text: return a.text;
    case zr::ed::HostAnswer::Point:
      return numberText(a.point[0]) + "," + numberText(a.point[1]) + "," + numberText(a.point[2]);
    case zr::ed::HostAnswer::Number: return numberText(a.number);
  }
  return "";
}

void print(const std::string& text) { zr::Console::instance().write(text); }
// A new line, then `text` (written apart: "\n" + text trips a false -Wrestrict of g++ 12 at -O3).
void printLine(const std::string& text) {
  zr::Console::instance().write("\n");
  zr::Console::instance().write(text);
}

// An answer for a host command: words typed after its name first, then the console.
bool ask(const std::string& prompt, std::string& answer) {
  if (commandInput != nullptr) {
    zr::ed::HostAnswer a;
    if (commandInput->next(prompt.c_str(), a) != RTNORM) return false;
    answer = formatAnswer(a);
    return true;
  }
  if (!pending().empty()) {
    answer = pending().front();
    pending().pop_front();
    return true;
  }
  return zr::Console::instance().readLine(prompt, answer);
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The command name without its "_" and "." prefixes.
std::string bareName(const std::string& typed) {
  std::string name = upper(typed);
  while (!name.empty() && (name.front() == '_' || name.front() == '.')) name.erase(0, 1);
  return name;
}

AcApDocument* current(std::string& error) {
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  if (doc == nullptr) error = "aucun dessin ouvert";
  return doc;
}

bool cmdNew(std::string&) {
  acDocManagerPtr()->newDocument();
  return true;
}

bool cmdOpen(std::string& error) {
  std::string path;
  if (!ask("\nNom du dessin à ouvrir: ", path) || trim(path).empty()) {
    error = "aucun nom de dessin";
    return false;
  }
  std::string message;
  if (acDocManagerPtr()->openDocument(trim(path), message) == nullptr) {
    error = message;
    return false;
  }
  return true;
}

bool cmdSaveAs(std::string& error) {
  std::string path;
  if (!ask("\nEnregistrer le dessin sous: ", path) || trim(path).empty()) {
    error = "aucun nom de fichier";
    return false;
  }
  return saveCurrentAs(trim(path), error);
}

bool cmdSave(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  if (!doc->isNamed()) return cmdSaveAs(error);
  return saveCurrentAs(doc->fileName(), error);
}

bool cmdClose(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  // A plug-in's command or function may hold objects of the drawing open.
  if (isRunning(nullptr)) {
    error = "impossible de fermer le dessin pendant une commande d'application";
    return false;
  }
  acDocManagerPtr()->closeDocument(doc);
  return true;
}

bool cmdUndo(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  std::string answer;
  if (!ask("\nNombre d'opérations à annuler <1>: ", answer)) return true;  // Escape
  answer = trim(answer);
  double count = 1;
  if (!answer.empty() && (!zr::ed::parseNumber(answer, count) || count < 1 || count != static_cast<int>(count))) {
    error = "nombre entier positif attendu: \"" + answer + "\"";
    return false;
  }
  for (int k = 0; k < static_cast<int>(count); ++k) {
    const Acad::ErrorStatus es = doc->database()->undo();
    if (es == Acad::eNothingToUndo) {
      print("\nRien à annuler.");
      break;
    }
    if (es != Acad::eOk) {
      error = std::string("annulation impossible (") + acadErrorStatusText(es) + ")";
      return false;
    }
    print("\nAnnulé.");
  }
  return true;
}

bool cmdZoom(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  std::string answer;
  if (!ask("\nPremier coin ou [Précédent/Etendu]: ", answer)) return true;
  answer = upper(trim(answer));
  if (answer == "P" || answer == "PRECEDENT" || answer == "PRÉCÉDENT" || answer == "_P") {
    if (!doc->zoomPrevious()) print("\nAucune vue précédente.");
    return true;
  }
  double p1[3], p2[3];
  const double origin[3] = {0, 0, 0};
  if (answer == "E" || answer == "ETENDU" || answer == "_E") {
    doc->database()->updateExt();
    const AcGePoint3d lo = doc->database()->extmin(), hi = doc->database()->extmax();
    p1[0] = lo.x; p1[1] = lo.y; p1[2] = 0;
    p2[0] = hi.x; p2[1] = hi.y; p2[2] = 0;
    if (p2[0] < p1[0] || p2[1] < p1[1]) return true;  // an empty drawing
    doc->zoomWindow(p1, p2);
    return true;
  }
  if (!zr::ed::parsePoint(answer, origin, 0.0, p1)) {
    error = "point ou option attendu: \"" + answer + "\"";
    return false;
  }
  if (!ask("\nAutre coin: ", answer)) return true;
  if (!zr::ed::parsePoint(trim(answer), p1, 0.0, p2)) {
    error = "point attendu: \"" + trim(answer) + "\"";
    return false;
  }
  const double lo[3] = {std::min(p1[0], p2[0]), std::min(p1[1], p2[1]), 0};
  const double hi[3] = {std::max(p1[0], p2[0]), std::max(p1[1], p2[1]), 0};
  doc->zoomWindow(lo, hi);
  return true;
}

bool cmdRedraw(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  doc->edState().graphics.clear();
  return true;
}

// There is no window: the transient graphics of the current viewport are reported as counts of
// vectors by colour.
bool cmdGraphismes(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  const zr::ed::EdDocState& st = doc->edState();
  std::map<int, size_t> parCouleur;
  size_t total = 0;
  if (auto it = st.graphics.find(st.currentViewport); it != st.graphics.end()) {
    for (const zr::ed::TransientVector& v : it->second) ++parCouleur[v.color];
    total = it->second.size();
  }
  print("\n" + std::to_string(total) + " vecteurs temporaires");
  for (const auto& [couleur, n] : parCouleur)
    print("\n  couleur " + std::to_string(couleur) + " : " + std::to_string(n));
  return true;
}

bool cmdArxLoad(std::string& error) {
  std::string name;
  if (!ask("\nApplication à charger: ", name) || trim(name).empty()) return true;
  std::string message;
  if (loadApplication(trim(name), message) == nullptr) {
    error = message;
    return false;
  }
  print("\nApplication " + trim(name) + " chargée.");
  return true;
}

bool cmdArxUnload(std::string& error) {
  std::string name;
  if (!ask("\nApplication à décharger: ", name) || trim(name).empty()) return true;
  std::string message;
  if (!unloadApplication(trim(name), message)) {
    error = message;
    return false;
  }
  print("\nApplication " + trim(name) + " déchargée.");
  return true;
}

bool cmdDrawings(std::string&) {
  int index = 1;
  AcApDocument* cur = acDocManagerPtr()->curDocument();
  for (AcApDocument* doc : acDocManagerPtr()->documents()) {
    printLine(std::to_string(index++) + (doc == cur ? " * " : "   ") + doc->fileName());
  }
  if (index == 1) print("\nAucun dessin ouvert.");
  return true;
}

bool cmdDrawing(std::string& error) {
  std::string answer;
  if (!ask("\nNuméro ou nom du dessin à rendre courant: ", answer)) return true;
  answer = trim(answer);
  const auto docs = acDocManagerPtr()->documents();
  double number = 0;
  AcApDocument* target = nullptr;
  if (zr::ed::parseNumber(answer, number) && number >= 1 && number <= docs.size() && number == static_cast<int>(number)) {
    target = docs[static_cast<size_t>(number) - 1];
  } else {
    for (AcApDocument* doc : docs) {
      if (upper(doc->docTitle()) == upper(answer) || upper(doc->fileName()) == upper(answer)) target = doc;
    }
  }
  if (target == nullptr) {
    error = "aucun dessin \"" + answer + "\"";
    return false;
  }
  acDocManagerPtr()->activateDocument(target);
  return true;
}

bool cmdHelp(std::string&);

struct HostCommand {
  const char* name;
  bool (*run)(std::string& error);
  const char* help;
};

const HostCommand kHostCommands[] = {
    {"NEW", cmdNew, "nouveau dessin"},
    {"OPEN", cmdOpen, "ouvre un dessin DXF"},
    {"SAVE", cmdSave, "enregistre le dessin courant"},
    {"SAVEAS", cmdSaveAs, "enregistre le dessin courant sous un autre nom"},
    {"CLOSE", cmdClose, "ferme le dessin courant"},
    {"QUIT", nullptr, "quitte zurerev sans enregistrer"},
    {"UNDO", cmdUndo, "annule les dernières commandes"},
    {"ZOOM", cmdZoom, "fenêtre, précédent ou étendu"},
    {"REDRAW", cmdRedraw, "efface les graphismes temporaires"},
    {"GRAPHISMES", cmdGraphismes, "compte les graphismes temporaires par couleur"},
    {"ARXLOAD", cmdArxLoad, "charge une application"},
    {"ARXUNLOAD", cmdArxUnload, "décharge une application"},
    {"DESSINS", cmdDrawings, "liste les dessins ouverts"},
    {"DESSIN", cmdDrawing, "rend courant un autre dessin"},
    {"HELP", cmdHelp, "cette aide"},
};

bool cmdHelp(std::string&) {
  print("\nCommandes de l'hôte:");
  for (const auto& c : kHostCommands) print(std::string("\n  ") + c.name + " - " + c.help);
  const auto commands = commandNames();
  if (!commands.empty()) {
    print("\nCommandes des applications:");
    for (const auto& name : commands) print("\n  " + name);
  }
  const auto functions = zr::lisp::definedFunctionNames();
  if (!functions.empty()) {
    print("\nFonctions LISP des applications (C:NOM se tape NOM):");
    for (const auto& name : functions) print("\n  " + name);
  }
  print("\nFonctions LISP de l'hôte:");
  std::string line = "\n ";
  for (const auto& name : zr::lisp::builtinNames()) {
    if (line.size() + name.size() > 78) {
      print(line);
      line = "\n ";
    }
    line += " " + name;
  }
  print(line);
  print("\nUne expression LISP se tape entre parenthèses: (+ 1 2)");
  return true;
}

bool inputError(std::string& error) {
  if (refusedAnswer.empty()) return false;
  error = "réponse refusée: " + refusedAnswer;
  refusedAnswer.clear();
  return true;
}

// Once: the host commands join the editor's registry (for acedCommand), the editor's own
// commands are registered, and refused answers are reported to the command line.
void initialise() {
  static bool done = false;
  if (done) return;
  done = true;
  zr::ed::registerEditorCommands();
  zr::ed::setRefusedAnswerHandler([](std::string_view message) {
    refusedAnswer = trim(std::string(message));
    if (refusedAnswer.empty()) refusedAnswer = "réponse incorrecte";
    if (runningScript != nullptr) runningScript->stop();
  });
  for (const auto& c : kHostCommands) {
    // The editor keeps its own UNDO and ZOOM for acedCommand (_UNDO _BEGIN ...).
    const std::string name = c.name;
    if (c.run == nullptr || name == "HELP" || name == "UNDO" || name == "ZOOM") continue;
    auto run = c.run;
    zr::ed::registerSimpleHostCommand(c.name, [run](zr::ed::HostCommandInput& in) {
      zr::ed::HostCommandInput* outer = commandInput;
      commandInput = &in;
      std::string error;
      const bool ok = run(error);
      commandInput = outer;
      if (!ok) print("\n*** " + error);
      return ok ? RTNORM : RTERROR;
    });
  }
}

LineStatus runLisp(std::string text, std::string& error) {
  while (zr::lisp::needsMoreInput(text)) {
    std::string more;
    if (!zr::Console::instance().readLine("", more)) break;
    text += "\n" + more;
  }
  zr::lisp::Value result;
  if (text.front() == '!') text = text.substr(1);
  if (!zr::lisp::evalText(text, result, error)) {
    print("\n; erreur: " + error);
    return LineStatus::Failed;
  }
  if (inputError(error)) return LineStatus::Failed;
  if (result.kind != zr::lisp::Kind::Void) printLine(zr::lisp::printValue(result));
  return LineStatus::Ok;
}

LineStatus runNamed(const std::string& word, std::string& error) {
  bool known = false;
  if (runHostCommand(word, error, known)) return inputError(error) ? LineStatus::Failed : LineStatus::Ok;
  if (known) {
    if (error == "QUIT") return LineStatus::Quit;
    print("\n*** " + error);
    return LineStatus::Failed;
  }
  if (runCommand(word.c_str())) return inputError(error) ? LineStatus::Failed : LineStatus::Ok;
  if (zr::ed::isHostCommand(word.c_str())) {
    for (const auto& answer : pending()) zr::Console::instance().queue(answer);
    pending().clear();
    const int status = zr::ed::runHostCommand(word.c_str());
    if (inputError(error)) return LineStatus::Failed;
    if (status == RTERROR) {
      error = "la commande " + upper(word) + " a échoué";
      return LineStatus::Failed;
    }
    return LineStatus::Ok;
  }
  const std::string lispName = "C:" + bareName(word);
  if (zr::lisp::isDefinedFunction(lispName)) {
    zr::lisp::Value result;
    if (!zr::lisp::callFunction(lispName, {}, result, error)) {
      print("\n; erreur: " + error);
      return LineStatus::Failed;
    }
    if (inputError(error)) return LineStatus::Failed;
    if (result.kind != zr::lisp::Kind::Void) printLine(zr::lisp::printValue(result));
    return LineStatus::Ok;
  }
  error = "commande inconnue \"" + upper(word) + "\"";
  print("\nCommande inconnue \"" + upper(word) + "\". Tapez HELP pour la liste des commandes.");
  return LineStatus::Failed;
}

}  // namespace

bool ScriptSource::open(const std::string& path, std::string& message) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = "impossible de lire le script " + path;
    return false;
  }
  path_ = path;
  lines_.clear();
  std::string line;
  while (std::getline(in, line)) lines_.push_back(line);
  next_ = 0;
  return true;
}

bool ScriptSource::readLine(std::string_view prompt, std::string& line) {
  while (!stopped_ && next_ < lines_.size()) {
    const std::string& raw = lines_[next_++];
    const std::string t = trim(raw);
    if (!t.empty() && t.front() == ';') continue;  // a comment
    line = raw;
    if (zr::Console::instance().echo()) {
      std::string shown = std::string(prompt) + line + "\n";
      std::fwrite(shown.data(), 1, shown.size(), stdout);
      std::fflush(stdout);
    }
    return true;
  }
  return false;
}

std::string ScriptSource::where() const { return path_ + ":" + std::to_string(next_); }

std::vector<std::string> hostCommandNames() {
  std::vector<std::string> names;
  for (const auto& c : kHostCommands) names.push_back(c.name);
  return names;
}

bool runHostCommand(const std::string& typed, std::string& error, bool& known) {
  const std::string name = bareName(typed);
  known = false;
  for (const auto& c : kHostCommands) {
    if (name != c.name) continue;
    known = true;
    if (c.run == nullptr) {  // QUIT
      error = "QUIT";
      return false;
    }
    return c.run(error);
  }
  return false;
}

bool saveCurrentAs(const std::string& path, std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  std::string message;
  if (!acDocManagerPtr()->saveDocument(doc, path, message)) {
    error = message;
    return false;
  }
  print("\nDessin enregistré: " + std::string(doc->fileName()));
  return true;
}

LineStatus runCommandLine(const std::string& raw, std::string& error) {
  initialise();
  error.clear();
  refusedAnswer.clear();
  pending().clear();
  const std::string line = trim(raw);
  if (line.empty()) return LineStatus::Ok;
  // One command line is one undo step of the drawing it started in.
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  const bool isUndo = bareName(line.substr(0, line.find_first_of(" \t"))) == "UNDO";
  const int depth = doc != nullptr ? doc->undoMarkDepth() : 0;
  if (doc != nullptr && !isUndo) doc->startUndoMark();
  LineStatus status;
  if (line.front() == '(' || line.front() == '!') {
    status = runLisp(line, error);
  } else {
    const size_t space = line.find_first_of(" \t");
    if (space != std::string::npos) {
      // Words after a command name answer its first prompts.
      std::string rest = trim(line.substr(space));
      if (!rest.empty()) pending().push_back(rest);
    }
    status = runNamed(line.substr(0, space), error);
  }
  pending().clear();
  const auto docs = acDocManagerPtr()->documents();
  if (doc != nullptr && !isUndo && std::find(docs.begin(), docs.end(), doc) != docs.end()) {
    while (doc->undoMarkDepth() > depth) doc->endUndoMark();
  }
  return status;
}

bool runCommandLoop(bool stopOnError, std::string& error, ScriptSource* script) {
  auto& console = zr::Console::instance();
  initialise();
  runningScript = script;
  struct Reset {
    ~Reset() { runningScript = nullptr; }
  } reset;
  for (;;) {
    std::string line;
    if (!console.readLine("\nCommande: ", line)) return true;
    std::string failure;
    zr::ui::clearDriverFailures();
    LineStatus status = runCommandLine(line, failure);
    // A dialog line that did not fit the waiting dialog fails the line like a refused answer.
    if (status != LineStatus::Failed && !zr::ui::driverFailures().empty()) {
      status = LineStatus::Failed;
      failure = zr::ui::driverFailures().front();
    }
    if (status == LineStatus::Quit) return true;
    if (status == LineStatus::Failed) {
      if (stopOnError) {
        error = (script != nullptr ? script->where() + ": " : std::string()) + failure;
        return false;
      }
    }
  }
}

}  // namespace zr::app
