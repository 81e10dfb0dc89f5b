// The host's command-line stream: where answers to prompts come from (a queue of lines given
// ahead by a test, then a script or a terminal) and where command-line output goes.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace zr {

// A supplier of answer lines: a script file, a terminal, or anything else that reads lines.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Reads the next line after showing `prompt` where that makes sense. False at end of input.
  virtual bool readLine(std::string_view prompt, std::string& line) = 0;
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

  // The next answer line, "\r" and "\n" stripped. False at end of input, which callers treat
  // as Escape. The prompt goes to the output first, as the host shows it.
  bool readLine(std::string_view prompt, std::string& line);

  // Command-line output: kept for whoever reads it (tests) and echoed to stdout when asked.
  void write(std::string_view text);
  std::string takeOutput();
  const std::string& output() const { return output_; }
  void setEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }
  // Whether answers read from the queue or a script are echoed after their prompt.
  void setEchoAnswers(bool echo) { echoAnswers_ = echo; }

 private:
  std::deque<std::string> queue_;
  LineSource* source_ = nullptr;
  std::string output_;
  bool echo_ = false;
  bool echoAnswers_ = false;
};

}  // namespace zr
