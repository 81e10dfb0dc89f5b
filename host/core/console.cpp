// The host's command-line stream.
#include "core/console.h"

#include <cstdio>

namespace zr {

Console& Console::instance() {
  static Console console;
  return console;
}

void Console::queue(std::string line) { queue_.push_back(std::move(line)); }

void Console::clearQueue() { queue_.clear(); }

static void stripLineEnd(std::string& line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
}

bool Console::readLine(std::string_view prompt, std::string& line) {
  if (!queue_.empty()) {
    write(prompt);
    line = std::move(queue_.front());
    queue_.pop_front();
    stripLineEnd(line);
    if (echoAnswers_) write(line + "\n");
    return true;
  }
  if (source_ == nullptr) {
    write(prompt);
    return false;
  }
  // An interactive source shows the prompt itself (line editing needs it); it is still kept.
  output_ += prompt;
  if (!source_->readLine(prompt, line)) return false;
  stripLineEnd(line);
  return true;
}

void Console::write(std::string_view text) {
  output_ += text;
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

std::string Console::takeOutput() {
  std::string out;
  out.swap(output_);
  return out;
}

}  // namespace zr
