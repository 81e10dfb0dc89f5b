// The host's command-line stream: where answers to prompts come from (a queue of lines given
// ahead by a test, then a script or a terminal) and where command-line output goes.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// A supplier of answer lines: a script file, a terminal, or anything else that reads lines.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Reads the next line after showing `prompt` where that makes sense. False at end of input.
  virtual bool readLine(std::string_view prompt, std::string& line) = 0;
  // Whether a false readLine means the input is over for good (a file or a pipe at its end),
  // rather than one end-of-input key at a terminal (Ctrl+D), after which lines may still come.
  virtual bool endIsFinal() const { return true; }
};

class Console {
 public:
  static Console& instance();

  // Lines queued here are answered first, in order, before the source is asked.
  void queue(std::string line);
  void clearQueue();
  size_t queued() const { return queue_.size(); }
  // The first queued line without taking it; null when the queue is empty.
  const std::string* peekQueued() const { return queue_.empty() ? nullptr : &queue_.front(); }
  // The source consulted when the queue is empty; null means end of input.
  void setSource(LineSource* source) { source_ = source; }
  LineSource* source() const { return source_; }

  enum class Input { Line, Cancel, End };
  // The next answer line, "\r" and "\n" stripped. The prompt goes to the output first, as the
  // host shows it. A line "*cancel*" (any case, blanks around) is Escape: Cancel. End at the
  // end of input: a script or a pipe at its end, Ctrl+D at a terminal.
  Input read(std::string_view prompt, std::string& line);
  // read() == Input::Line, for callers to which Escape and the end of input are alike.
  bool readLine(std::string_view prompt, std::string& line);
  // Whether the last End was the end of the input for good (no source, a script or a pipe at
  // its end) rather than Ctrl+D at a terminal.
  bool inputEnded() const { return inputEnded_; }
  static bool isCancel(std::string_view line);

  // Command-line output: kept for whoever reads it (tests) and echoed to stdout when asked.
  void write(std::string_view text);
  std::string takeOutput();
  const std::string& output() const { return output_; }
  void setEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }
  // Whether answers read from the queue or a script are echoed after their prompt.
  void setEchoAnswers(bool echo) { echoAnswers_ = echo; }

  // The prompt journal: while a journal is open, every prompt read while a command or LISP
  // function runs is appended to it as one line "NAME<TAB>prompt", the prompt as the command
  // line shows it (its last line), so that what commands really ask can be checked against what
  // HELP says they ask. Askers nest: the innermost one is named; a dialog's lines are not
  // prompts (an empty name). Off unless opened.
  bool openJournal(const std::string& path);
  void enterAsker(std::string name) { askers_.push_back(std::move(name)); }
  void leaveAsker() {
    if (!askers_.empty()) askers_.pop_back();
  }

 private:
  std::deque<std::string> queue_;
  LineSource* source_ = nullptr;
  std::string output_;
  bool echo_ = false;
  bool echoAnswers_ = false;
  bool inputEnded_ = false;
  std::vector<std::string> askers_;
  std::FILE* journal_ = nullptr;
  void noteAsked();
};

// A command or function asking at the command line for as long as the object lives.
class AskerScope {
 public:
  explicit AskerScope(std::string name) { Console::instance().enterAsker(std::move(name)); }
  ~AskerScope() { Console::instance().leaveAsker(); }
  AskerScope(const AskerScope&) = delete;
  AskerScope& operator=(const AskerScope&) = delete;
};

}  // namespace zr
