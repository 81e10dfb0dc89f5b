// The in-process host for plug-in tests.
#include "ed/outputinternal.h"
#include "host_fixture.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "core/console.h"
#include "ed/output.h"
#include "lisp/interp.h"

#include "ui/commdlg.h"
#include "ui/commdlginternal.h"

// The dialog layer's record of message boxes, when it is built in.
namespace zr::ui {
// Declared weak so the fixture links even without the dialog layer; its address is then null, and
// messageBoxTexts tests that address before calling.
const std::vector<MessageBoxRecord>& messageBoxes() __attribute__((weak));
// Also weak; the constructor calls it only when its address is non-null.
void clearMessageBoxes() __attribute__((weak));
}  // namespace zr::ui

namespace zr::test {

HostSession::HostSession() {
  // The console is one shared instance, so answers, source, echo and output left by an earlier
  // session are reset here before the test starts.
  auto& console = zr::Console::instance();
  console.clearQueue();
  console.setSource(nullptr);
  console.setEcho(false);
  // The taken text is dropped, so output() starts empty for this session.
  console.takeOutput();
  zr::ed::alerts().clear();
  if (&zr::ui::clearMessageBoxes != nullptr) zr::ui::clearMessageBoxes();
  zr::app::setPluginDirectory(ZR_PLUGIN_DIR);
}

HostSession::~HostSession() {
  // Documents close before plug-ins unload, so plug-ins still loaded receive the unload-drawing
  // messages.
  acDocManagerPtr()->closeAll();
  zr::app::unloadAll();
  auto& console = zr::Console::instance();
  console.clearQueue();
  console.takeOutput();
  zr::ed::alerts().clear();
}

AcApDocument* HostSession::newDrawing() { return acDocManagerPtr()->newDocument(); }

AcApDocument* HostSession::openDrawing(const std::string& path) {
  std::string message;
  AcApDocument* doc = acDocManagerPtr()->openDocument(path, message);
  EXPECT_NE(doc, nullptr) << message;
  // EXPECT_NE records the failure without stopping the test; error_ keeps the loader's message for
  // lastError().
  if (doc == nullptr) error_ = message;
  return doc;
}

AcDbDatabase* HostSession::database() const {
  AcApDocument* doc = current();
  return doc != nullptr ? doc->database() : nullptr;
}

void HostSession::makeCurrent(AcApDocument* doc) { acDocManagerPtr()->activateDocument(doc); }

bool HostSession::load(const std::string& name) {
  // Cleared first so lastError() reflects only this call.
  error_.clear();
  return zr::app::loadApplication(name, error_) != nullptr;
}

bool HostSession::unload(const std::string& name) {
  error_.clear();
  return zr::app::unloadApplication(name, error_);
}

void HostSession::answer(const std::string& line) { zr::Console::instance().queue(line); }

void HostSession::answers(std::initializer_list<std::string> lines) {
  for (const auto& line : lines) answer(line);
}

size_t HostSession::pendingAnswers() const { return zr::Console::instance().queued(); }

bool HostSession::command(const std::string& line) {
  // Any status other than Ok counts as failure.
  return zr::app::runCommandLine(line, error_) == zr::app::LineStatus::Ok;
}

bool HostSession::commands(std::initializer_list<std::string> lines) {
  for (const auto& line : lines) {
    // Lines after the failing one are not run.
    if (!command(line)) return false;
  }
  return true;
}

bool HostSession::lisp(const std::string& expression, zr::lisp::Value& result) {
  error_.clear();
  return zr::lisp::evalText(expression, result, error_);
}

std::string HostSession::lispPrinted(const std::string& expression) {
  zr::lisp::Value v;
  // A failure becomes text, so tests can compare the result as a string in every case.
  if (!lisp(expression, v)) return "ERREUR: " + error_;
  return zr::lisp::printValue(v);
}

std::string HostSession::takeOutput() { return zr::Console::instance().takeOutput(); }
const std::string& HostSession::output() const { return zr::Console::instance().output(); }
std::vector<std::string> HostSession::alerts() const { return zr::ed::alerts(); }

std::vector<std::string> HostSession::messageBoxTexts() const {
  std::vector<std::string> texts;
  // Without the dialog layer there are no records: an empty list.
  if (&zr::ui::messageBoxes == nullptr) return texts;
  for (const auto& box : zr::ui::messageBoxes()) texts.push_back(box.text);
  return texts;
}

}  // namespace zr::test
