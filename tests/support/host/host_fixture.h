// The host started in-process for plug-in tests: documents, plug-ins loaded through the real
// loader from the build's lib folder, a queue of answers, captured command-line output, alerts
// and message boxes, and each document's recorded graphics and view.
//
//   zr::test::HostSession host;            // no document, no plug-in
//   host.newDrawing();
//   ASSERT_TRUE(host.load("Duzozu2000"));
//   host.answers({"0,0", "10,0"});
//   EXPECT_TRUE(host.command("MONCMD"));   // as typed at "Commande: "
//   EXPECT_EQ(host.lispPrinted("(pv_li '(0 0) '(1 1))"), "");
//   EXPECT_NE(host.output().find("..."), std::string::npos);
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/docman.h"
#include "app/loader.h"
#include "ed/edstate.h"
#include "lisp/value.h"

namespace zr::test {

class HostSession {
 public:
  HostSession();
  // Closes every document (unload-drawing messages), unloads every plug-in, clears the
  // answers, the output, alerts and message boxes.
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // A new empty drawing, made current (plug-ins already loaded get the load-drawing message).
  AcApDocument* newDrawing();
  // Opens a DXF file; null (and a test failure) when it cannot be read.
  AcApDocument* openDrawing(const std::string& path);
  AcApDocument* current() const { return acDocManagerPtr()->curDocument(); }
  AcDbDatabase* database() const;
  void makeCurrent(AcApDocument* doc);

  // Loads a plug-in of the build by name ("Rizizidi2000", "zrtest_plugin") or by path.
  // False (and the loader's message in lastError()) when it is refused.
  bool load(const std::string& name);
  bool unload(const std::string& name);

  // Answers to the next prompts, in order ("" is Enter, "*cancel*" Escape).
  void answer(const std::string& line);
  void answers(std::initializer_list<std::string> lines);
  size_t pendingAnswers() const;

  // Runs one command line as typed at "Commande: " (a command, NAME for a C:NAME function, a
  // host command or a LISP expression). False with lastError() when it fails.
  bool command(const std::string& line);
  // Runs command lines in order (a small script); stops at the first that fails (false).
  bool commands(std::initializer_list<std::string> lines);
  // Evaluates LISP; false with lastError() on a LISP error.
  bool lisp(const std::string& expression, zr::lisp::Value& result);
  // The printed value ("" for no value), or "ERREUR: message".
  std::string lispPrinted(const std::string& expression);

  // Command-line output since the last take.
  std::string takeOutput();
  const std::string& output() const;
  std::vector<std::string> alerts() const;
  std::vector<std::string> messageBoxTexts() const;
  const std::string& lastError() const { return error_; }
  // The current document's view and transient graphics (by viewport), as the editor records them.
  const zr::ed::EdDocState& view() const { return current()->edState(); }

 private:
  std::string error_;
};

}  // namespace zr::test
