// The host's command-line stream.
#include "core/console.h"

#include <algorithm>
#include <cstdio>

#include "core/text.h"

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

bool Console::isCancel(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return zr::text::equalNoCase(line, "*cancel*");
}

void Console::setJournal(std::FILE* journal, std::string path) { journal_.open(journal, std::move(path)); }

// The innermost named asker, "C:" left out (a command typed as NAME is the function "C:NAME");
// null when none is named.
const Console::Asker* Console::innermostNamed() const {
  for (auto it = askers_.rbegin(); it != askers_.rend(); ++it)
    if (!it->name.empty()) return &*it;
  return nullptr;
}

static std::string commandName(std::string name) {
  if (name.size() > 2 && (name[0] == 'C' || name[0] == 'c') && name[1] == ':') name.erase(0, 2);
  return name;
}

void Console::stopAtUnansweredWrite() {
  if (!lastReadEnded_ || source_ == nullptr) return;
  const Asker* asker = innermostNamed();
  const std::string name = asker != nullptr ? commandName(asker->name) : std::string();
  source_->stop("fin des données pendant « " + (name.empty() ? std::string("la commande") : name) +
                " » : annulé, rien n'est écrit");
}

void Console::enterAsker(std::string name) {
  if (!name.empty()) journal_.add(name + "\t");
  askers_.push_back({std::move(name), false, written()});
}

void Console::leaveAsker() {
  if (askers_.empty()) return;
  const Asker& a = askers_.back();
  if (!a.name.empty()) journal_.add(a.name + "\t\t\t" + (a.interrupted ? "interrompu" : "fin"));
  askers_.pop_back();
}

void Console::noteInterrupted() {
  for (Asker& a : askers_) a.interrupted = true;
}

void Console::noteDialog(std::string_view caption) {
  if (!journal_.isOpen() || askers_.empty() || askers_.back().name.empty()) return;
  std::string shown(caption);
  for (char& c : shown)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  journal_.add(askers_.back().name + "\t\t" + shown);
}

// The prompt just shown (the output's last line) under the innermost asker's name.
void Console::noteAsked() {
  if (!journal_.isOpen() || askers_.empty() || askers_.back().name.empty()) return;
  const size_t start = output_.rfind('\n');
  std::string shown = output_.substr(start == std::string::npos ? 0 : start + 1);
  for (char& c : shown)
    if (c == '\t' || c == '\r') c = ' ';
  if (shown.find_first_not_of(' ') == std::string::npos) return;
  journal_.add(askers_.back().name + "\t" + shown);
}

Console::Input Console::read(std::string_view prompt, std::string& line) {
  const Input input = readInput(prompt, line);
  if (input != Input::Line) noteInterrupted();
  return input;
}

Console::Input Console::readInput(std::string_view prompt, std::string& line) {
  lastReadEnded_ = false;
  if (stoppedAt() > 0) {
    // A script stopped at a refused line answers nothing more: the command in progress is
    // cancelled as by Escape.
    queue_.clear();
    line.clear();
    return Input::Cancel;
  }
  if (!queue_.empty()) {
    write(prompt);
    noteAsked();
    line = std::move(queue_.front());
    queue_.pop_front();
    stripLineEnd(line);
    if (echoAnswers_) write(line + "\n");
    return isCancel(line) ? Input::Cancel : Input::Line;
  }
  if (source_ == nullptr) {
    write(prompt);
    noteAsked();
    inputEnded_ = lastReadEnded_ = true;
    return Input::End;
  }
  if (takeInterrupt_ != nullptr && source_->endIsFinal() && takeInterrupt_()) {
    write(prompt);
    const Asker* asker = innermostNamed();
    noteInterrupted();
    source_->stop((asker != nullptr ? commandName(asker->name) : std::string("la ligne")) + " interrompue par Ctrl+C");
    line.clear();
    return Input::Cancel;
  }
  // An interactive source shows the prompt itself (line editing needs it); it is still kept.
  keep(prompt);
  noteAsked();
  lineStart_ = true;  // the answer typed, or the end of input, ends the prompt's line
  if (!source_->readLine(prompt, line)) {
    inputEnded_ = lastReadEnded_ = source_->endIsFinal();
    return Input::End;
  }
  stripLineEnd(line);
  return isCancel(line) ? Input::Cancel : Input::Line;
}

bool Console::readLine(std::string_view prompt, std::string& line) { return read(prompt, line) == Input::Line; }

// A message without the blanks and line ends around it.
static std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

void Console::refuse(std::string_view message) { refuseAt(0, message); }

void Console::refuseAt(int line, std::string_view message) {
  const std::string why = trimmed(message).empty() ? std::string("réponse incorrecte") : std::string(trimmed(message));
  if (refusals_++ == 0) refusal_ = why;
  if (source_ == nullptr) return;
  noteInterrupted();
  if (line > 0) source_->stopAt(line, "réponse refusée: " + why);
  else source_->stop("réponse refusée: " + why);
}

// The last line holding more than blanks in `text`, trimmed; an alert ("** ... **") spread over
// lines is taken whole, its lines joined by a blank.
static std::string lastSaidLine(std::string_view text) {
  std::string said;
  while (!text.empty()) {
    const size_t start = text.find_last_of('\n');
    const std::string_view line = trimmed(start == std::string_view::npos ? text : text.substr(start + 1));
    if (!line.empty()) said = said.empty() ? std::string(line) : std::string(line) + " " + said;
    const bool alertOpen = said.size() > 2 && said.ends_with("**") && !said.starts_with("**");
    if (!said.empty() && !alertOpen) break;
    if (start == std::string_view::npos) break;
    text = text.substr(0, start);
  }
  return said;
}

bool Console::cancelled() const {
  const Asker* asker = innermostNamed();
  return asker != nullptr && asker->interrupted;
}

void Console::giveUp(std::string_view message) {
  // A script stopped already (the end of its data at a question, a refused answer, Ctrl+C) keeps
  // the reason it stopped for.
  if (source_ != nullptr && source_->stoppedAt() != 0) return;
  const Asker* asker = innermostNamed();
  const std::string name = asker != nullptr ? commandName(asker->name) : std::string();
  std::string why(trimmed(message));
  if (why.empty() && asker != nullptr) why = lastSaidLine(outputSince(asker->outputMark));
  std::string reason = why;
  if (!name.empty() && !zr::text::startsWithNoCase(why, name))
    reason = name + (why.find("abandonn") != std::string::npos ? std::string()
                                                                : std::string(" abandonnée")) +
             (why.empty() ? std::string() : " : " + why);
  else if (reason.empty())
    reason = "commande abandonnée";
  noteInterrupted();
  if (abandonment_.empty()) abandonment_ = reason;
  if (source_ != nullptr) source_->stop(reason);
}

void Console::stopSource(std::string_view reason) {
  if (source_ == nullptr) return;
  noteInterrupted();
  source_->stop(reason);
}

void Console::clearRefusals() {
  refusal_.clear();
  abandonment_.clear();
  refusals_ = 0;
}

void Console::keep(std::string_view text) {
  output_ += text;
  // Dropped by halves, so that a byte is moved once or twice on average.
  if (!echo_ || output_.size() <= 2 * kEchoedKept) return;
  const size_t drop = output_.size() - kEchoedKept;
  output_.erase(0, drop);
  dropped_ += drop;
}

std::string_view Console::outputSince(size_t mark) const {
  const std::string_view kept(output_);
  return mark <= dropped_ ? kept : kept.substr(std::min(mark - dropped_, kept.size()));
}

void Console::write(std::string_view text) {
  keep(text);
  if (!text.empty()) lineStart_ = text.back() == '\n';
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void Console::writeOnOwnLine(std::string_view text) {
  if (!lineStart_) write("\n");
  write(text);
}

bool Console::justWrote(std::string_view text) const {
  const std::string_view said = trimmed(text), out = trimmed(output_);
  return !said.empty() && out.ends_with(said);
}

std::string Console::takeOutput() {
  std::string out;
  out.swap(output_);
  dropped_ += out.size();
  return out;
}

}  // namespace zr
