// The host's command line and host commands.
#include "app/cmdstackinternal.h"
#include "app/session.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>

#include "app/cmdstack.h"
#include "app/docman.h"
#include "app/filekind.h"
#include "app/loader.h"
#include "compat/filechecks.h"
#include "compat/paths.h"
#include "compat/pathsinternal.h"
#include "core/journalfile.h"
#include "core/numeric.h"
#include "core/syserror.h"
#include "core/text.h"
#include "db/dbdatabase.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxffile.h"
#include "ed/answers.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/graphics.h"
#include "ed/graphicsinternal.h"
#include "ed/hostcommands.h"
#include "ed/hostcommandsinternal.h"
#include "ed/undolabels.h"
#include "lisp/interp.h"
#include "lisp/reader.h"
#include "ui/commdlg.h"
#include "ui/driver.h"

namespace zr::app {
namespace {

std::deque<std::string>& pending() {
  static std::deque<std::string> p;
  return p;
}

// The answers of a host command started by acedCommand, while it runs.
zr::ed::HostCommandInput* commandInput = nullptr;
// The last command run at "Commande: ": Enter there runs it again.
std::string lastCommand;
// The change count (AcDbDatabase::zrChangeCount) of each open drawing when it was last unchanged:
// at the end of the line that opened or made it, or right after its last save, so that what the
// save itself wrote (the applications' data, written when they are told of the save) is no change
// to ask about. Any change after that, in the same line or a later one, is.
std::map<const AcApDocument*, uint64_t> unchangedAt;

// True when the drawing changed since it was opened or last saved.
bool isChanged(const AcApDocument* doc) {
  const auto it = unchangedAt.find(doc);
  return it != unchangedAt.end() && it->second != doc->database()->zrChangeCount();
}

// A number of bytes from the environment variable `name`, in bytes or with K, M or G ("64M");
// false when it is not set or not such a number.
bool readByteCount(const char* name, size_t& bytes) {
  const char* text = std::getenv(name);
  if (text == nullptr) return false;
  const std::string_view t(text);
  uint64_t n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (ec != std::errc()) return false;
  const std::string_view unit = t.substr(static_cast<size_t>(end - t.data()));
  const int shift = unit.empty() ? 0 : unit == "K" ? 10 : unit == "M" ? 20 : unit == "G" ? 30 : -1;
  if (shift < 0 || n > (SIZE_MAX >> shift)) return false;
  bytes = static_cast<size_t>(n << shift);
  return true;
}

// ZUREREV_MEMOIRE_ANNULATION: the most each drawing's undo history may hold (0: nothing),
// AcDbDatabase::kUndoBytesMax unless set.
size_t undoCeiling() {
  static const size_t ceiling = [] {
    size_t bytes = AcDbDatabase::kUndoBytesMax;
    readByteCount("ZUREREV_MEMOIRE_ANNULATION", bytes);
    return bytes;
  }();
  return ceiling;
}

// A drawing the command line meets for the first time: unchanged as it is, its history bounded.
void adopt(AcApDocument* doc) {
  if (!unchangedAt.try_emplace(doc, doc->database()->zrChangeCount()).second) return;
  if (undoCeiling() != AcDbDatabase::kUndoBytesMax)
    doc->database()->setUndoLimits(AcDbDatabase::kUndoStepsMax, undoCeiling());
}

// Leaving was confirmed by QUIT: the command loop ends after the line.
bool quitting = false;
// The time journal (openTimeJournal), or null.
zr::JournalFile timeJournal("journal des temps");

// The program's processor time (user and system, every thread) and peak resident memory.
struct Usage {
  double processorSeconds = 0;
  double peakMo = 0;
};
Usage usageNow() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  Usage u;
  u.processorSeconds = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                       static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  u.peakMo = static_cast<double>(r.ru_maxrss) / 1024.0;
  return u;
}

// The command line run last: what it was, whether it opened a dialog and the last line it wrote
// (why a dialog line after it finds no dialog).
struct PreviousLine {
  std::string text;
  bool openedDialog = false;
  std::string lastSaid;
} previousLine;

// The last line of `output` that holds more than blanks, trimmed.
std::string lastLineOf(std::string_view output) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!output.empty() && blank(output.back())) output.remove_suffix(1);
  const size_t start = output.rfind('\n');
  std::string_view line = start == std::string_view::npos ? output : output.substr(start + 1);
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  return std::string(line);
}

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

// An answer for a host command: words typed after its name first, then the console. False on
// Escape (a "*cancel*" line, Ctrl+D at a terminal) and at the end of input.
bool ask(const std::string& prompt, std::string& answer) {
  if (commandInput != nullptr) {
    zr::ed::HostAnswer a;
    if (commandInput->next(prompt.c_str(), a) != RTNORM) return false;
    answer = formatAnswer(a);
    return !zr::Console::isCancel(answer);
  }
  if (!pending().empty()) {
    answer = pending().front();
    pending().pop_front();
    return !zr::Console::isCancel(answer);
  }
  return zr::Console::instance().readLine(prompt, answer);
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string upper(const std::string& s) { return zr::text::toUpper(s); }

// Escape at a host command's prompt cancels the command: no failure.
bool cancelled() {
  zr::Console::instance().writeOnOwnLine("*Annuler*");
  return true;
}

// An answer refused by a host command: said at once, and the line fails (a script stops).
void refuse(const std::string& message) {
  print("\n" + message);
  zr::Console::instance().refuse(message);
}

// One of the keywords of `list` ("Oui Non Annuler"; Enter takes the first), asked until one is
// given; empty on Escape.
std::string askKeyword(const std::string& prompt, const char* list) {
  const std::vector<zr::ed::Keyword> keywords = zr::ed::parseKeywords(list);
  for (;;) {
    std::string answer;
    if (!ask(prompt, answer)) return "";
    answer = trim(answer);
    if (answer.empty()) return keywords.front().local;
    if (const zr::ed::Keyword* kw = zr::ed::matchKeyword(keywords, answer)) return kw->local;
    refuse("Option de mot-clé incorrecte.");
  }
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
  if (!ask("\nNom du dessin à ouvrir: ", path)) return cancelled();
  path = trim(path);
  if (path.empty()) {
    error = "aucun nom de dessin";
    return false;
  }
  if (zr::ed::isDialogCommandLine(path)) {
    refuse(zr::ed::kDialogLineNotAFile);
    return true;
  }
  return openDrawing(path, error);
}

// Whether a name given for a drawing names a folder: one ending with "/", ".", ".." or an
// existing folder.
bool namesFolder(const std::string& name) {
  const std::filesystem::path p(name);
  const std::string last = p.filename().string();
  std::error_code ec;
  return last.empty() || last == "." || last == ".." || std::filesystem::is_directory(p, ec);
}

// Drawings are written as DXF: a name without extension gets ".dxf" (a ".dwg" name stands for
// the ".dxf" beside it, see saveTo).
std::string drawingFileName(const std::string& name) {
  std::filesystem::path p(name);
  const std::string ext = p.extension().string();
  if (ext.empty() || ext == ".") return name + (ext.empty() ? ".dxf" : "dxf");
  return name;  // a ".dwg" name is saveTo's
}

// Said when a ".dwg" name stands for the ".dxf" file beside it.
void sayDxfFor(const std::string& asked, const std::string& file, const char* what) {
  if (file == asked) return;
  print("\n" + zr::text::shortened(asked, 200) + " : zurerev " + what + " le DXF, soit " + zr::text::shortened(file, 200));
}

enum class Saved { Done, Cancelled, Failed };

// Saves the current drawing under `asked` (save message to every plug-in first; a ".dwg" name in
// the ".dxf" beside it, as it is read, which is said). Over the file
// of a drawing read incomplete, the person is asked first when `mayAsk` and no script runs;
// otherwise the writer refuses, saying why.
Saved saveTo(const std::string& asked, std::string& error, bool mayAsk) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return Saved::Failed;
  const std::string path = zr::dxf::dxfPathFor(asked);
  AcDbDatabase* db = doc->database();
  const bool scripted = dynamic_cast<ScriptSource*>(zr::Console::instance().source()) != nullptr;
  if (mayAsk && !scripted && zr::dxf::savingOverLeftOut(db, path)) {
    const std::string choice = askKeyword("\nLe dessin a été lu incomplet (" + db->zrLeftOut() + ") et " + path +
                                              " les contient encore : l'enregistrer quand même sur ce fichier ? "
                                              "[Non/Oui] <Non>: ",
                                          "Non Oui");
    if (choice != "Oui") {
      cancelled();
      return Saved::Cancelled;
    }
    db->zrAllowSaveOverOriginal();
  }
  std::string message;
  if (!acDocManagerPtr()->saveDocument(doc, path, message)) {
    error = message;
    return Saved::Failed;
  }
  sayDxfFor(asked, path, "écrit");
  adopt(doc);
  unchangedAt[doc] = db->zrChangeCount();
  print("\nDessin enregistré: " + std::string(doc->fileName()));
  if (const std::string form = zr::dxf::formatChange(db); !form.empty()) print("\nDessin " + form);
  if (const std::string added = zr::dxf::applicationAdditions(db); !added.empty()) print("\n" + added);
  return Saved::Done;
}

// Before the drawing is saved under a name the person gave: true unless that name is another
// file already there (not the drawing's own file) and the person answers "Non" to « NOM existe
// déjà. Voulez-vous le remplacer ? » (a script answers on its next line); then nothing is
// written and the command gives up.
bool replacingAccepted(AcApDocument* doc, const std::string& asked) {
  const std::string path = zr::hostWritePath(zr::dxf::dxfPathFor(asked));
  std::error_code err;
  if (!std::filesystem::exists(path, err) || std::filesystem::is_directory(path, err)) return true;
  if (doc->isNamed() && zr::dxf::isSameFile(path, doc->fileName())) return true;
  const std::string question = std::filesystem::path(path).filename().string() + " existe déjà.\nVoulez-vous le remplacer ?";
  if (::MessageBox(nullptr, question, "Enregistrer le dessin sous", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) return true;
  const std::string why = zr::text::shortened(path, 200) + " n'est pas remplacé : rien n'est écrit.";
  print("\n" + why);
  zr::Console::instance().giveUp(why);
  return false;
}

// Saves the current drawing under a name asked for, its own name proposed (Enter takes it).
Saved saveAsked(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return Saved::Failed;
  const std::string proposed = doc->fileName();
  std::string path;
  for (;;) {
    if (!ask("\nEnregistrer le dessin sous <" + proposed + ">: ", path)) {
      cancelled();
      // A script that ends here stops, naming the command left unanswered.
      zr::Console::instance().stopAtUnansweredWrite();
      return Saved::Cancelled;
    }
    path = trim(path);
    if (zr::ed::isDialogCommandLine(path)) {
      refuse(zr::ed::kDialogLineNotAFile);
      return Saved::Cancelled;
    }
    // A folder is no drawing's name ("/" would give "/.dxf", "." "..dxf"): asked again.
    if (path.empty() || !namesFolder(path)) break;
    refuse("« " + zr::text::shortened(path, 200) + " » est un dossier : un nom de dessin est attendu.");
  }
  const std::string target = path.empty() ? proposed : drawingFileName(path);
  if (!replacingAccepted(doc, target)) return Saved::Cancelled;
  return saveTo(target, error, /*mayAsk=*/true);
}

Saved saveCurrent(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return Saved::Failed;
  if (!doc->isNamed()) return saveAsked(error);
  return saveTo(doc->fileName(), error, /*mayAsk=*/true);
}

bool cmdSaveAs(std::string& error) { return saveAsked(error) != Saved::Failed; }
bool cmdSave(std::string& error) { return saveCurrent(error) != Saved::Failed; }

// Before a changed drawing is let go of: asks whether to save it, and saves it (made current)
// on Oui. True when it may go (saved, or Non); false when the person cancels (Annuler, Escape)
// or the save fails (`error` then says why).
bool savedOrGivenUp(AcApDocument* doc, std::string& error) {
  const std::string choice = askKeyword(
      "\nEnregistrer les modifications de " + std::string(doc->docTitle()) + " ? [Oui/Non/Annuler] <Oui>: ",
      "Oui Non Annuler");
  if (choice.empty()) return !cancelled();
  if (choice == "Annuler") return false;
  if (choice == "Non") return true;
  if (doc != acDocManagerPtr()->curDocument()) acDocManagerPtr()->activateDocument(doc);
  return saveCurrent(error) == Saved::Done;
}

// Before leaving: for each drawing changed since it was opened or saved, asks whether to save
// it. False when the person cancels (Annuler, Escape) or a save fails (`error` then says why).
bool confirmLeaving(std::string& error) {
  for (AcApDocument* doc : acDocManagerPtr()->documents()) {
    if (isChanged(doc) && !savedOrGivenUp(doc, error)) return false;
  }
  return true;
}

bool cmdQuit(std::string& error) {
  if (confirmLeaving(error)) quitting = true;
  return error.empty();
}

bool cmdClose(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  // A plug-in's command or function may hold objects of the drawing open.
  if (isRunning(nullptr)) {
    error = "impossible de fermer le dessin pendant une commande d'application";
    return false;
  }
  // A changed drawing is closed once saved or given up, as when leaving; Annuler keeps it open.
  if (isChanged(doc) && !savedOrGivenUp(doc, error)) return error.empty();
  acDocManagerPtr()->closeDocument(doc);
  unchangedAt.erase(doc);
  return true;
}

// UNDO meets a step that held more than the history may: it cannot go back past it.
std::string stoppedByBound(const std::string& what, size_t bound) {
  const bool mega = bound >= (size_t(1) << 20);
  const std::string amount = std::to_string(mega ? bound >> 20 : bound >> 10) + (mega ? " Mo" : " Ko");
  return "\nImpossible d'annuler plus loin : " + (what.empty() ? std::string("l'opération") : "« " + what + " »") +
         " dépassait la mémoire de l'historique d'annulation (" + amount + ").";
}

bool cmdUndo(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  int steps = 1;
  for (;;) {
    std::string answer;
    if (!ask("\nNombre d'opérations à annuler <1>: ", answer)) return cancelled();
    answer = trim(answer);
    double count = 1;
    if (answer.empty() || (zr::ed::parseNumber(answer, count) && count >= 1 && zr::num::toInteger(count, steps) &&
                           count == steps))
      break;
    refuse("Nombre entier positif attendu.");
  }
  for (int k = 0; k < steps; ++k) {
    const std::string what = zr::ed::lastUndoLabel(doc->database());
    const Acad::ErrorStatus es = doc->database()->undo();
    if (es == Acad::eNothingToUndo) {
      const std::string why = doc->database()->undoStoppedByBound() ? stoppedByBound(what, doc->database()->undoBytesMax())
                                                                     : std::string("\nRien à annuler.");
      print(why);
      // Nothing taken back at all: the command gave up.
      if (k == 0) zr::Console::instance().giveUp(why);
      break;
    }
    if (es != Acad::eOk) {
      error = std::string("annulation impossible (") + acadErrorStatusText(es) + ")";
      return false;
    }
    zr::ed::noteUndone(doc->database(), k == 0);
    print(what.empty() ? std::string("\nAnnulé.") : "\nAnnulé : " + what);
    // What the step could not take back, as the application that made it said.
    for (const std::string& note : doc->database()->zrTakeUndoneNotes()) print("\n" + note);
  }
  return true;
}

// REDO takes back the last UNDO, whole, while nothing changed since.
bool cmdRedo(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  AcDbDatabase* db = doc->database();
  const size_t steps = zr::ed::stepsToRedo(db);
  if (steps == 0) {
    const std::string why = db->redoStoppedByBound() ? "\nImpossible de rétablir : l'opération dépassait la mémoire "
                                                       "de l'historique d'annulation."
                                                     : "\nRien à rétablir.";
    print(why);
    zr::Console::instance().giveUp(why);
    return true;
  }
  for (size_t k = 0; k < steps; ++k) {
    const std::string what = zr::ed::nextRedoLabel(db);
    const Acad::ErrorStatus es = db->redo();
    if (es == Acad::eNothingToUndo) {
      if (db->redoStoppedByBound())
        print("\nImpossible de rétablir plus loin : l'opération dépassait la mémoire de l'historique d'annulation.");
      break;
    }
    if (es != Acad::eOk) {
      error = std::string("rétablissement impossible (") + acadErrorStatusText(es) + ")";
      return false;
    }
    zr::ed::noteRedone(db);
    print(what.empty() ? std::string("\nRétabli.") : "\nRétabli : " + what);
  }
  return true;
}

bool cmdZoom(std::string& error) {
  AcApDocument* doc = current(error);
  if (doc == nullptr) return false;
  const std::vector<zr::ed::Keyword> keywords = zr::ed::parseKeywords("Précédent Etendu _Previous Extents");
  std::string answer, option;
  double p1[3], p2[3];
  const double origin[3] = {0, 0, 0};
  for (;;) {
    if (!ask("\nPremier coin ou [Précédent/Etendu]: ", answer)) return cancelled();
    answer = trim(answer);
    if (answer.empty()) return true;  // no window given: the view stays
    if (const zr::ed::Keyword* kw = zr::ed::matchKeyword(keywords, answer)) {
      option = kw->global;
      break;
    }
    if (zr::text::equalNoCase(answer, "PRECEDENT")) {  // typed without its accents
      option = "Previous";
      break;
    }
    if (zr::ed::parsePoint(answer, origin, 0.0, p1)) break;
    refuse("Point ou option attendu (Précédent, Etendu).");
  }
  if (option == "Previous") {
    if (!doc->zoomPrevious()) print("\nAucune vue précédente.");
    return true;
  }
  if (option == "Extents") {
    doc->database()->updateExt();
    const AcGePoint3d lo = doc->database()->extmin(), hi = doc->database()->extmax();
    p1[0] = lo.x; p1[1] = lo.y; p1[2] = 0;
    p2[0] = hi.x; p2[1] = hi.y; p2[2] = 0;
    if (p2[0] < p1[0] || p2[1] < p1[1]) return true;  // an empty drawing
    doc->zoomWindow(p1, p2);
    return true;
  }
  for (;;) {
    if (!ask("\nAutre coin: ", answer)) return cancelled();
    if (zr::ed::parsePoint(trim(answer), p1, 0.0, p2)) break;
    refuse("Point attendu.");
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
  if (!zr::ed::hasScreen()) {
    print("\n0 vecteurs temporaires : pas d'écran, rien n'est affiché");
    return true;
  }
  const zr::ed::EdDocState& st = doc->edState();
  auto it = st.graphics.find(st.currentViewport);
  if (it == st.graphics.end()) {
    print("\n0 vecteurs temporaires");
    return true;
  }
  const zr::ed::TransientGraphics& g = it->second;
  print("\n" + std::to_string(g.drawn()) + " vecteurs temporaires");
  for (const auto& [couleur, n] : g.drawnByColour())
    print("\n  couleur " + std::to_string(couleur) + " : " + std::to_string(n));
  if (g.size() < g.drawn())
    print("\n  " + std::to_string(g.size()) + " gardés à l'écran (les autres n'y montrent rien de plus)");
  if (g.refused() != 0)
    print("\n  " + std::to_string(g.refused()) + " refusés : l'écran ne peut en montrer davantage");
  return true;
}

bool cmdArxLoad(std::string& error) {
  std::string name;
  if (!ask("\nApplication à charger: ", name)) return cancelled();
  if (trim(name).empty()) return true;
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
  if (!ask("\nApplication à décharger: ", name)) return cancelled();
  if (trim(name).empty()) return true;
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

bool cmdDrawing(std::string&) {
  for (;;) {
    std::string answer;
    if (!ask("\nNuméro ou nom du dessin à rendre courant: ", answer)) return cancelled();
    answer = trim(answer);
    if (answer.empty()) return true;  // Enter: the current drawing stays
    const auto docs = acDocManagerPtr()->documents();
    double number = 0;
    AcApDocument* target = nullptr;
    if (zr::ed::parseNumber(answer, number) && number >= 1 && number <= docs.size() && number == static_cast<int>(number)) {
      target = docs[static_cast<size_t>(number) - 1];
    } else {
      for (AcApDocument* doc : docs) {
        if (zr::text::equalNoCase(doc->docTitle(), answer) || zr::text::equalNoCase(doc->fileName(), answer)) target = doc;
      }
    }
    if (target != nullptr) {
      acDocManagerPtr()->activateDocument(target);
      return true;
    }
    refuse("Aucun dessin \"" + zr::text::shortened(answer) + "\" : DESSINS les liste.");
  }
}

bool cmdHelp(std::string&);

struct HostCommand {
  const char* name;
  bool (*run)(std::string& error);
  const char* help;
  const char* prompts;  // in order, separated by "|"; "" when it asks nothing
};

const HostCommand kHostCommands[] = {
    {"NEW", cmdNew, "nouveau dessin", ""},
    {"OPEN", cmdOpen, "ouvre un dessin DXF (un nom .dwg : le .dxf du même nom)", "Nom du dessin à ouvrir:"},
    {"SAVE", cmdSave, "enregistre le dessin courant (un nouveau dessin : sous le nom demandé)",
     "Enregistrer le dessin sous <…>: (un nouveau dessin seulement)"},
    {"SAVEAS", cmdSaveAs, "enregistre le dessin courant sous un autre nom (.dxf ajouté ; un nom .dwg : le .dxf du même nom)",
     "Enregistrer le dessin sous <…>:"},
    {"CLOSE", cmdClose, "ferme le dessin courant (demande s'il faut l'enregistrer s'il a été modifié)",
     "Enregistrer les modifications de … ? [Oui/Non/Annuler] <Oui>: (dessin modifié)|"
     "Enregistrer le dessin sous <…>: (Oui, un nouveau dessin)"},
    {"QUIT", cmdQuit, "quitte zurerev (demande s'il faut enregistrer les dessins modifiés)",
     "Enregistrer les modifications de … ? [Oui/Non/Annuler] <Oui>: (par dessin modifié)"},
    {"UNDO", cmdUndo, "annule les dernières commandes (les 500 dernières au plus) et dit lesquelles", "Nombre d'opérations à annuler <1>:"},
    {"REDO", cmdRedo, "rétablit ce que la dernière commande UNDO a annulé, tant que rien n'a changé depuis", ""},
    {"ZOOM", cmdZoom, "fenêtre, précédent ou étendu", "Premier coin ou [Précédent/Etendu]:|Autre coin: (après un premier coin)"},
    {"REDRAW", cmdRedraw, "efface les graphismes temporaires", ""},
    {"GRAPHISMES", cmdGraphismes, "compte les graphismes temporaires par couleur", ""},
    {"ARXLOAD", cmdArxLoad, "charge une application", "Application à charger:"},
    {"ARXUNLOAD", cmdArxUnload, "décharge une application", "Application à décharger:"},
    {"DESSINS", cmdDrawings, "liste les dessins ouverts", ""},
    {"DESSIN", cmdDrawing, "rend courant un autre dessin", "Numéro ou nom du dessin à rendre courant:"},
    {"HELP", cmdHelp, "cette aide ; HELP NOM dit ce que fait NOM et ce qu'il demande", ""},
};

// The editor's commands (drawing, editing, layers), typed or run by (command ...) and acedCommand.
struct EditorCommandHelp {
  const char* name;
  const char* help;
  const char* prompts;
};
const EditorCommandHelp kEditorCommands[] = {
    {"LINE", "dessine des lignes de point en point (Enter termine)",
     "Spécifiez le premier point :|Spécifiez le point suivant ou [Annuler] :|"
     "Spécifiez le point suivant ou [Clore/Annuler] : (dès le deuxième segment)"},
    {"PLINE", "dessine une polyligne de côtés droits et d'arcs tangents (Enter termine)",
     "Spécifiez le point de départ :|Spécifiez le point suivant ou [Arc/Clore/ANnuler] :|"
     "Spécifiez l'extrémité de l'arc ou [Ligne/Clore/ANnuler] : (après Arc)"},
    {"ARC", "dessine l'arc passant par trois points",
     "Spécifiez le point de départ de l'arc :|Spécifiez le deuxième point de l'arc :|Spécifiez l'extrémité de l'arc :"},
    {"CIRCLE", "dessine un cercle par son centre et son rayon",
     "Spécifiez le centre du cercle :|Spécifiez le rayon du cercle : (le premier cercle ; un nombre ou un point)|"
     "Spécifiez le rayon du cercle <…> : (ensuite : le dernier rayon)"},
    {"POINT", "dessine une entité point", "Spécifiez un point :"},
    {"TEXT", "écrit un texte d'une ligne",
     "Spécifiez le point de départ du texte :|Spécifiez la hauteur <…> : (TEXTSIZE)|"
     "Spécifiez l'angle de rotation du texte <0> : (en degrés)|Entrez le texte :"},
    {"ERASE", "efface les objets choisis", "Choix des objets : (jusqu'à une ligne vide)"},
    {"MOVE", "déplace les objets choisis",
     "Choix des objets :|Spécifiez le point de base :|Spécifiez le deuxième point <le point de base comme déplacement> :"},
    {"COPY", "copie les objets choisis, une copie par deuxième point",
     "Choix des objets :|Spécifiez le point de base :|Spécifiez le deuxième point <le point de base comme déplacement> :|"
     "Spécifiez le deuxième point ou <fin> :"},
    {"LAYER", "crée, rend courant, active, gèle, verrouille ou colore des calques (Enter termine)",
     "Entrez une option [Créer/Définir/Nouveau/ACtiver/INactiver/COuleur/LIbérer/Geler/Verrouiller/DÉverrouiller] :|"
     "Numéro de couleur : (option COuleur)|Nom(s) de calque :"},
    {"PFACE", "crée un maillage polyface par ses sommets puis ses faces",
     "Position du sommet … : (Enter après le dernier)|Face …, sommet … : (Enter termine la face, puis le maillage)"},
};

// "  Invites, dans l'ordre : « a » ; « b »." or that it asks nothing.
std::string promptsLine(const std::vector<std::string>& prompts) {
  if (prompts.empty()) return "\n    Aucune invite sur la ligne de commande (boîte de dialogue ou arguments).";
  std::string line = "\n    Invites, dans l'ordre :";
  for (size_t i = 0; i < prompts.size(); ++i) line += (i == 0 ? " « " : " ; « ") + prompts[i] + " »";
  return line + ".";
}

std::vector<std::string> splitPrompts(const char* text) {
  std::vector<std::string> out;
  std::string one;
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
    if (*c != '|') {
      one += *c;
      continue;
    }
    out.push_back(one);
    one.clear();
  }
  if (!one.empty()) out.push_back(one);
  return out;
}

// Names after an indented title line, as many on a line as fit in 80 columns; those `app`
// declared unavailable carry a "*".
void printNames(const std::string& title, const std::vector<std::string>& names, const Application* app = nullptr) {
  if (names.empty()) return;
  print("\n" + title);
  std::string line = "\n ";
  for (const auto& listed : names) {
    const std::string name = app != nullptr && isDeclaredUnavailable(*app, listed) ? listed + "*" : listed;
    if (line.size() + name.size() > 78) {
      print(line);
      line = "\n ";
    }
    line += " " + name;
  }
  print(line);
}

bool sameName(const std::string& a, const std::string& b) { return zr::text::equalNoCase(a, b); }

// What a plug-in's command or LISP function says of itself: declared unavailable or not.
std::string availability(const Application& app, const std::string& name) {
  return isDeclaredUnavailable(app, name)
             ? " ; non disponible dans cette version (elle le dit et ne change rien)"
             : " ; disponible";
}

// HELP NAME: every thing the name stands for at the command line or in LISP.
void describe(const std::string& typed) {
  const std::string name = bareName(typed);
  const std::string shown = zr::text::shortened(typed);
  std::vector<std::string> found;
  for (const auto& c : kHostCommands)
    if (name == c.name)
      found.push_back("commande de l'hôte zurerev : " + std::string(c.help) + "." + promptsLine(splitPrompts(c.prompts)));
  for (const auto& c : kEditorCommands)
    if (found.empty() && name == c.name)
      found.push_back("commande de l'hôte zurerev, aussi pour (command ...) : " + std::string(c.help) + "." +
                      promptsLine(splitPrompts(c.prompts)));
  if (found.empty() && zr::ed::isHostCommand(name.c_str()))
    found.push_back("commande de l'hôte, pour (command ...) et acedCommand.");
  // What the plug-in said of it: its line and its prompts.
  auto described = [](const Application& app, const std::string& listed) {
    const Application::Description* d = descriptionOf(app, listed);
    if (d == nullptr) return std::string(".");
    return ".\n    " + d->subsystem + " : " + d->text + "." + (d->promptsListed ? promptsLine(d->prompts) : std::string());
  };
  for (const Application* app : applications()) {
    for (const std::string& cmd : commandNamesOf(app))
      if (sameName(cmd, name))
        found.push_back("commande de l'application " + app->name + availability(*app, cmd) + described(*app, cmd));
    for (const std::string& fn : zr::lisp::functionNamesOf(app)) {
      const bool asCommand = fn.size() > 2 && sameName(fn.substr(0, 2), "C:") && sameName(fn.substr(2), name);
      if (!asCommand && !sameName(fn, typed)) continue;
      std::string what = "fonction LISP " + fn + " de l'application " + app->name;
      if (asCommand) what += ", qui se tape " + name + " comme une commande";
      found.push_back(what + availability(*app, fn) + described(*app, fn));
    }
  }
  for (const std::string& fn : zr::lisp::functionNamesOf(nullptr)) {
    if (sameName(fn, typed) || sameName(fn, "C:" + name)) found.push_back("fonction LISP " + fn + " définie par defun.");
  }
  // What a host function's use needs to know beyond its name.
  static const std::pair<const char*, const char*> kBuiltinNotes[] = {
      {"WCMATCH",
       " Son temps va jusqu'au produit des longueurs du texte et du motif (un texte de 131 072 caractères "
       "contre un motif de 65 538 : une quinzaine de secondes) ; Ctrl+C l'arrête (« fonction annulée »), "
       "comme les filtres de ssget."},
  };
  for (const std::string& fn : zr::lisp::builtinNames()) {
    if (!sameName(fn, typed)) continue;
    std::string what = "fonction LISP de l'hôte : (" + zr::text::toLower(fn) + " ...).";
    for (const auto& [builtin, note] : kBuiltinNotes)
      if (sameName(fn, builtin)) what += note;
    found.push_back(what);
  }
  if (found.empty()) {
    print("\n" + shown + " : nom inconnu (ni commande ni fonction LISP). Tapez HELP pour la liste.");
    return;
  }
  for (const std::string& what : found) print("\n" + shown + " : " + what);
}

bool cmdHelp(std::string&) {
  // HELP NAME describes NAME; HELP alone lists everything.
  if (!pending().empty()) {
    std::istringstream words(pending().front());
    pending().pop_front();
    for (std::string word; words >> word;) describe(word);
    return true;
  }
  print("\nCommandes de l'hôte:");
  for (const auto& c : kHostCommands) print(std::string("\n  ") + c.name + " - " + c.help);
  print("\nCommandes de dessin et d'édition de l'hôte (aussi pour (command ...)):");
  for (const auto& c : kEditorCommands) print(std::string("\n  ") + c.name + " - " + c.help);
  // The plug-ins' commands and functions by subsystem, in the order the plug-ins described them
  // (C:NOM shown as NOM, the name typed); those they did not describe after, by plug-in.
  std::vector<std::string> subsystems;
  std::map<std::string, std::vector<std::string>> lines;
  for (const Application* app : applications()) {
    std::vector<std::string> names = commandNamesOf(app);
    for (const std::string& fn : zr::lisp::functionNamesOf(app)) names.push_back(fn);
    std::vector<std::string> undescribed;
    for (const std::string& listed : names) {
      const Application::Description* d = descriptionOf(*app, listed);
      if (d == nullptr) {
        undescribed.push_back(listed);
        continue;
      }
      if (lines.count(d->subsystem) == 0) subsystems.push_back(d->subsystem);
      const bool asCommand = listed.size() > 2 && sameName(listed.substr(0, 2), "C:");
      const std::string shownName = (asCommand ? upper(listed.substr(2)) : listed) + (isDeclaredUnavailable(*app, listed) ? "*" : "");
      lines[d->subsystem].push_back("\n  " + shownName + " - " + d->text);
    }
    printNames("Application " + app->name + ", sans description :", undescribed, app);
  }
  for (const std::string& sub : subsystems) {
    print("\n" + sub + " :");
    for (const std::string& line : lines[sub]) print(line);
  }
  printNames("Fonctions LISP définies par defun:", zr::lisp::functionNamesOf(nullptr));
  printNames("Fonctions LISP de l'hôte:", zr::lisp::builtinNames());
  print("\n* : non disponible dans cette version (le dit et ne change rien).");
  print("\nHELP NOM dit ce qu'est NOM. Une expression LISP se tape entre parenthèses: (+ 1 2)");
  return true;
}

// An answer refused during the line fails it, and so does a command giving up.
bool inputError(std::string& error) {
  auto& console = zr::Console::instance();
  if (console.refusal().empty() && console.abandonment().empty()) return false;
  error = console.refusal().empty() ? console.abandonment() : "réponse refusée: " + console.refusal();
  console.clearRefusals();
  return true;
}

// ZUREREV_MEMOIRE_LISP: the most one LISP string may take.
void readStringCeiling() {
  size_t bytes = 0;
  if (readByteCount("ZUREREV_MEMOIRE_LISP", bytes) && bytes > 0) zr::lisp::setStringCeiling(bytes);
}


// Once: the host commands join the editor's registry (for acedCommand) and the editor's own
// commands are registered.
void initialise() {
  static bool done = false;
  if (done) return;
  done = true;
  readStringCeiling();
  zr::Console::instance().setInterruptTaker(zr::ed::takeRequestedBreak);
  zr::ed::registerEditorCommands();
  for (const auto& c : kHostCommands) {
    // The editor keeps its own UNDO and ZOOM for acedCommand (_UNDO _BEGIN ...).
    const std::string name = c.name;
    if (name == "QUIT" || name == "HELP" || name == "UNDO" || name == "REDO" || name == "ZOOM") continue;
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
  auto& console = zr::Console::instance();
  // An expression on several lines: each further line is asked with what is left open,
  // "((_> " for two parentheses, "\"_> " inside a string.
  for (auto open = zr::lisp::unfinished(text); open.parentheses > 0 || open.inString; open = zr::lisp::unfinished(text)) {
    const std::string marks = open.inString ? std::string("\"") : std::string(std::min(open.parentheses, 20), '(');
    std::string more;
    const auto input = console.read("\n" + marks + "_> ", more);
    if (input == zr::Console::Input::Line) {
      text += "\n" + more;
      continue;
    }
    if (input == zr::Console::Input::Cancel || !console.inputEnded()) {
      cancelled();
      return LineStatus::Ok;
    }
    break;  // a script ending inside the expression: the reader says what is missing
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
  const bool done = runHostCommand(word, error, known);
  if (known) lastCommand = word;
  if (done) {
    if (inputError(error)) return LineStatus::Failed;
    return quitting ? LineStatus::Quit : LineStatus::Ok;
  }
  if (known) {
    print("\n*** " + error);
    return LineStatus::Failed;
  }
  if (zr::app::hasCommand(word.c_str())) lastCommand = word;
  if (runCommand(word.c_str())) return inputError(error) ? LineStatus::Failed : LineStatus::Ok;
  if (zr::ed::isHostCommand(word.c_str())) {
    lastCommand = word;
    for (const auto& answer : pending()) zr::Console::instance().queue(answer);
    pending().clear();
    const zr::AskerScope asking(upper(word));
    const int status = zr::ed::runHostCommand(word.c_str());
    if (inputError(error)) return LineStatus::Failed;
    if (status == RTERROR) {
      error = "la commande " + zr::text::shortened(upper(word)) + " a échoué";
      return LineStatus::Failed;
    }
    return LineStatus::Ok;
  }
  const std::string lispName = "C:" + bareName(word);
  if (zr::lisp::isDefinedFunction(lispName)) {
    lastCommand = word;
    zr::lisp::Value result;
    if (!zr::lisp::callFunction(lispName, {}, result, error)) {
      print("\n; erreur: " + error);
      return LineStatus::Failed;
    }
    if (inputError(error)) return LineStatus::Failed;
    if (result.kind != zr::lisp::Kind::Void) printLine(zr::lisp::printValue(result));
    return LineStatus::Ok;
  }
  if (bareName(word) == "DLG") {
    // A dialog line with no dialog open: most likely the line before was to open one and did not.
    error = "aucun dialogue n'est ouvert pour cette ligne";
    if (!previousLine.text.empty() && !previousLine.openedDialog) {
      error += " : la ligne précédente (« " + zr::text::shortened(previousLine.text) + " ») n'en a pas ouvert";
      if (!previousLine.lastSaid.empty()) error += ", elle a dit « " + zr::text::shortened(previousLine.lastSaid) + " »";
    }
    print("\n" + error + ".");
    return LineStatus::Failed;
  }
  const std::string shown = zr::text::shortened(upper(word));
  error = "commande inconnue \"" + shown + "\"";
  print("\nCommande inconnue \"" + shown + "\". Tapez HELP pour la liste des commandes.");
  return LineStatus::Failed;
}

// Runs the line, noted in the time journal when one is open.
LineStatus runTimedLine(const std::string& line, std::string& failure) {
  if (!timeJournal.isOpen()) return runCommandLine(line, failure);
  const Usage before = usageNow();
  const auto start = std::chrono::steady_clock::now();
  const LineStatus status = runCommandLine(line, failure);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const Usage after = usageNow();
  std::string shown = zr::text::shortened(trim(line), 200);
  std::replace(shown.begin(), shown.end(), '\t', ' ');
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  char mesures[96];
  std::snprintf(mesures, sizeof mesures, "%.6f\t%.6f\t%.1f\t", after.processorSeconds - before.processorSeconds, elapsed,
                after.peakMo);
  timeJournal.add(mesures + shown);
  return status;
}

}  // namespace

bool ScriptSource::open(const std::string& path, std::string& message) {
  const std::string shown = zr::text::shortened(path, 200);
  path_ = path;
  lines_.clear();
  next_ = 0;
  // Not waiting on a named pipe without writer: what is no regular file is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    message = "impossible de lire le script " + shown + " : " + zr::systemErrorText(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    message = "le script " + shown + (S_ISDIR(st.st_mode) ? " est un dossier" : " n'est pas un fichier ordinaire") +
              " : rien n'est exécuté";
    ::close(fd);
    return false;
  }
  // Lines end with LF, CR LF or a lone CR. A script is text: a NUL byte or a line longer than
  // kMaxScriptLine refuses it whole, before anything runs.
  std::string line;
  bool afterCr = false;
  std::vector<char> buf(size_t(1) << 16);
  auto refuse = [&](const std::string& why) {
    message = shown + ":" + std::to_string(lines_.size() + 1) + ": " + why + " : rien n'est exécuté";
    lines_.clear();
    ::close(fd);
    return false;
  };
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      message = "lecture du script " + shown + " impossible : " + zr::systemErrorText(errno);
      lines_.clear();
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    std::string_view piece(buf.data(), static_cast<size_t>(n));
    while (!piece.empty()) {
      if (afterCr && piece.front() == '\n') piece.remove_prefix(1);
      afterCr = false;
      const size_t end = piece.find_first_of(std::string_view("\n\r\0", 3));
      const std::string_view text = piece.substr(0, end);
      if (line.size() + text.size() > kMaxScriptLine)
        return refuse("ligne de plus de " + std::to_string(kMaxScriptLine >> 20) + " Mio");
      line.append(text);
      if (end == std::string_view::npos) break;
      if (piece[end] == '\0') return refuse("caractère nul dans la ligne (ce n'est pas un texte)");
      afterCr = piece[end] == '\r';
      lines_.push_back(std::move(line));
      line.clear();
      piece.remove_prefix(end + 1);
    }
  }
  ::close(fd);
  if (!line.empty()) lines_.push_back(std::move(line));
  // A byte order mark written by an editor is no part of the first line.
  if (!lines_.empty() && lines_.front().rfind("\xEF\xBB\xBF", 0) == 0) lines_.front().erase(0, 3);
  return true;
}

bool ScriptSource::readLine(std::string_view prompt, std::string& line) {
  while (stoppedAt_ == 0 && next_ < lines_.size()) {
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

void ScriptSource::stop(std::string_view reason) { stopAt(0, reason); }

void ScriptSource::stopAt(int line, std::string_view reason) {
  if (stoppedAt_ != 0) return;  // the first refused line is the one named
  stoppedAt_ = line > 0 && static_cast<size_t>(line) <= next_ ? line : static_cast<int>(std::max<size_t>(next_, 1));
  reason_ = reason;
}

std::string ScriptSource::where() const {
  return path_ + ":" + std::to_string(stoppedAt_ != 0 ? static_cast<size_t>(stoppedAt_) : next_);
}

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
    const zr::AskerScope asking(c.name);
    return c.run(error);
  }
  return false;
}

const std::string& timeJournalFailure() { return timeJournal.failure(); }

bool openTimeJournal(const std::string& path, std::string* why) {
  // Added to as any file is written: never an installed file, a link leading out of its folder
  // or a named pipe.
  std::FILE* file = zr::openForAppend(path, why);
  timeJournal.open(file, path);
  return file != nullptr;
}

bool saveCurrentAs(const std::string& path, std::string& error) {
  // A drawing may be replaced, as a command-line tool's output option replaces its output; a file
  // of any other content (the survey file just read) never is.
  const std::string target = zr::hostWritePath(zr::dxf::dxfPathFor(path));
  std::error_code err;
  if (std::filesystem::is_regular_file(target, err) && !isDxfDrawing(target)) {
    error = "--save-as " + zr::text::shortened(path, 200) + " : ce fichier existe et n'est pas un dessin DXF ; il n'est " +
            "pas remplacé, rien n'est écrit";
    return false;
  }
  return saveTo(path, error, /*mayAsk=*/false) == Saved::Done;
}

AcApDocument* findOpenDrawing(const std::string& path) {
  const std::filesystem::path full = zr::resolvedPath(path);
  for (AcApDocument* doc : acDocManagerPtr()->documents()) {
    if (!doc->isNamed()) continue;
    if (std::filesystem::path(doc->fileName()) == full) return doc;
    std::error_code same;
    if (std::filesystem::equivalent(doc->fileName(), path, same) && !same) return doc;  // a link, another spelling
  }
  return nullptr;
}

bool openDrawing(const std::string& asked, std::string& error) {
  const std::string path = zr::dxf::dxfPathFor(asked);
  if (AcApDocument* open = findOpenDrawing(path)) {
    if (open != acDocManagerPtr()->curDocument()) acDocManagerPtr()->activateDocument(open);
    print("\nLe dessin " + std::string(open->fileName()) + " est déjà ouvert : il est le dessin courant.");
    return true;
  }
  std::string message;
  if (acDocManagerPtr()->openDocument(path, message) == nullptr) {
    error = message;
    return false;
  }
  sayDxfFor(asked, path, "lit");
  return true;
}

LineStatus runCommandLine(const std::string& raw, std::string& error) {
  initialise();
  error.clear();
  zr::Console::instance().clearRefusals();
  pending().clear();
  const std::string line = trim(raw);
  if (line.empty()) return LineStatus::Ok;
  // One command line is one undo step of the drawing it started in.
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  const std::string firstWord = bareName(line.substr(0, line.find_first_of(" \t")));
  const bool isUndo = firstWord == "UNDO" || firstWord == "REDO";
  const int depth = doc != nullptr ? doc->undoMarkDepth() : 0;
  // A line that adds or takes back undo steps of a drawing changed it.
  std::map<const AcApDocument*, size_t> stepsBefore;
  std::map<const AcApDocument*, const AcDbDatabase*> databases;
  for (AcApDocument* d : acDocManagerPtr()->documents()) {
    stepsBefore[d] = d->database()->undoStepNumber();
    databases[d] = d->database();
    adopt(d);  // opened before any line
  }
  if (doc != nullptr && !isUndo) doc->startUndoMark();
  const size_t dialogsBefore = zr::ui::modalSessionsOpened();
  const size_t outputBefore = zr::Console::instance().written();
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
  previousLine.text = line;
  previousLine.openedDialog = zr::ui::modalSessionsOpened() != dialogsBefore;
  previousLine.lastSaid = lastLineOf(zr::Console::instance().outputSince(outputBefore));
  const auto docs = acDocManagerPtr()->documents();
  if (doc != nullptr && !isUndo && std::find(docs.begin(), docs.end(), doc) != docs.end()) {
    while (doc->undoMarkDepth() > depth) doc->endUndoMark();
  }
  // What UNDO names when it takes the line back: the command, or the expression.
  if (doc != nullptr && !isUndo && std::find(docs.begin(), docs.end(), doc) != docs.end() &&
      stepsBefore[doc] < doc->database()->undoStepNumber()) {
    const bool lisp = line.front() == '(' || line.front() == '!';
    zr::ed::noteUndoStep(doc->database(), lisp ? zr::text::shortened(line) : bareName(line.substr(0, line.find_first_of(" \t"))));
  }
  for (const auto& [d, database] : databases)  // closed drawings are forgotten
    if (std::find(docs.begin(), docs.end(), d) == docs.end()) zr::ed::forgetUndoLabels(database);
  // Drawings opened or made by the line start unchanged; closed ones are forgotten.
  for (auto it = unchangedAt.begin(); it != unchangedAt.end();)
    it = std::find(docs.begin(), docs.end(), it->first) != docs.end() ? std::next(it) : unchangedAt.erase(it);
  for (AcApDocument* d : docs) adopt(d);
  return status;
}

bool runCommandLoop(bool stopOnError, std::string& error, ScriptSource* script) {
  auto& console = zr::Console::instance();
  initialise();
  quitting = false;
  for (;;) {
    // A script stopped at a refused line, whatever the command did with the Escape it got.
    if (script != nullptr && script->stoppedAt() != 0) {
      error = script->where() + ": " + script->reason();
      return false;
    }
    std::string line;
    const zr::Console::Input input = console.read("\nCommande: ", line);
    if (input == zr::Console::Input::Cancel) {
      cancelled();
      continue;
    }
    if (input == zr::Console::Input::End) {
      if (console.inputEnded()) return true;  // a script or a pipe at its end
      // Ctrl+D at the terminal leaves, once the changed drawings are saved or given up.
      std::string failure;
      if (confirmLeaving(failure)) return true;
      if (!failure.empty()) print("\n*** " + failure);
      continue;
    }
    if (trim(line).empty()) {
      if (lastCommand.empty()) continue;
      line = lastCommand;  // Enter repeats the last command
    }
    std::string failure;
    zr::ui::clearDriverFailures();
    LineStatus status = runTimedLine(line, failure);
    // A dialog line that did not fit the waiting dialog fails the line like a refused answer.
    if (status != LineStatus::Failed && !zr::ui::driverFailures().empty()) {
      status = LineStatus::Failed;
      failure = zr::ui::driverFailures().front();
    }
    // Ctrl+C that nothing took stopped the line part way (a selection gives up, the break left
    // for its caller): the script stops there, and the break is not left for a later line.
    if (script != nullptr && zr::ed::takeRequestedBreak()) {
      const std::string typed = trim(line);
      const bool lisp = !typed.empty() && (typed.front() == '(' || typed.front() == '!');
      script->stop((lisp ? std::string("l'expression") : upper(bareName(typed.substr(0, typed.find_first_of(" \t"))))) +
                   " interrompue par Ctrl+C");
    }
    if (script != nullptr && script->stoppedAt() != 0) continue;  // named at the loop's head
    if (status == LineStatus::Quit) return true;
    if (status == LineStatus::Failed && stopOnError) {
      error = (script != nullptr ? script->where() + ": " : std::string()) + failure;
      return false;
    }
  }
}

}  // namespace zr::app
