// The host's command-line stream: where answers to prompts come from (a queue of lines given
// ahead by a test, then a script or a terminal) and where command-line output goes.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/journalfile.h"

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
  // The line last read cannot be taken, for `reason`. A source that can give another one (a
  // person) does nothing; one that cannot (a script) stops there: from then on every prompt
  // gets Escape, and stoppedAt() names the line.
  virtual void stop(std::string_view reason) { (void)reason; }
  // The line (from 1) at which the source stopped; 0 while it goes on.
  virtual int stoppedAt() const { return 0; }
  // The number (from 1) of the line last read, for a source that counts its lines; 0 otherwise.
  virtual int lineRead() const { return 0; }
  // stop() naming an earlier line (from 1) rather than the last one read: the line that gave
  // what is refused only now.
  virtual void stopAt(int line, std::string_view reason) {
    (void)line;
    stop(reason);
  }
};

class Console {
 public:
  static Console& instance();

  // How the interrupt key is taken (the editor's: true once after Ctrl+C asked a stop that no
  // one took); null for none. A prompt read from a source that ends for good (a script, a pipe)
  // while such a stop waits is the line it interrupted: the source stops there ("NAME
  // interrompue par Ctrl+C") and the prompt gets Escape, so that a command stopped part way does
  // not take the lines after it as its answers.
  void setInterruptTaker(bool (*take)()) { takeInterrupt_ = take; }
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
  // Whether the last read met the end of the input for good (a script or a pipe with no line
  // left), rather than giving a line or the person's Escape.
  bool lastReadEnded() const { return lastReadEnded_; }
  static bool isCancel(std::string_view line);

  // The answer just given is refused (`message` says why; the caller has shown it) and its
  // prompt asks again: the one place every refusal goes through. A person answers again; a
  // script stops at that line ("réponse refusée: " and the message).
  void refuse(std::string_view message);
  // The same for an answer given at an earlier line of the source (`line` from lineRead(), 0 for
  // the line last read): a value typed into a dialog field and checked only at "ok".
  void refuseAt(int line, std::string_view message);
  // The number of the source's line last read (a script's), 0 when it does not count them.
  int sourceLine() const { return source_ != nullptr ? source_->lineRead() : 0; }
  // A line of the source that does not fit where it was read (a dialog line the dialog has no
  // control for): the source stops there for `reason`, as for a refused answer.
  void stopSource(std::string_view reason);
  // The last read met the end of the input for good at a prompt whose answer a write waits on
  // (a file to write, a drawing's name to save it under): a script stops there, its run ending
  // with "fin des données pendant « NAME » : annulé, rien n'est écrit", NAME the command or
  // function asking. Nothing otherwise (an answer, an Escape, Ctrl+D at a terminal).
  void stopAtUnansweredWrite();
  // The command or function running gave up: it did not do what it was asked (nothing to work
  // on, nothing to do, every object refused, "Non" at a question before a write, a load or a
  // write that failed), `message` saying why (the caller has shown it; empty: what the command
  // said last since it started). The one place every give-up goes through: the line fails, and a
  // script stops at it, its run ending with "NAME abandonnée : message" (the message alone when
  // it starts with the name), NAME the command or function running.
  void giveUp(std::string_view message);
  // Whether the command or function running was cancelled while it ran (a prompt got Escape or
  // the end of the input, a dialog was cancelled): a failure it then returns is that choice, not a
  // give-up.
  bool cancelled() const;
  // The first answer refused since clearRefusals() (trimmed; "réponse incorrecte" for a message
  // of blanks), empty when none; and how many were refused.
  const std::string& refusal() const { return refusal_; }
  int refusals() const { return refusals_; }
  // The first give-up since clearRefusals(), as a script's stop names it; empty when none.
  const std::string& abandonment() const { return abandonment_; }
  void clearRefusals();
  // The line of the source at which it stopped (a script at a refused line); 0 while it goes on.
  int stoppedAt() const { return source_ != nullptr ? source_->stoppedAt() : 0; }

  // Command-line output: kept for whoever reads it (tests) and echoed to stdout when asked. While
  // it is echoed, only its last kEchoedKept bytes at least are kept: a session of thousands of
  // commands does not hold all it printed, and the program reads only its last lines.
  void write(std::string_view text);
  // The same on a line of its own: a line end first when the last output left a line open
  // (a message printed without its line end, say, before "*Annuler*").
  void writeOnOwnLine(std::string_view text);
  // Whether what was written last ends with `text`, blanks and line ends around both aside: a
  // message just said (a refusal on the command line), which a message box about to show it need
  // not say again.
  bool justWrote(std::string_view text) const;
  std::string takeOutput();
  const std::string& output() const { return output_; }
  // The bytes written so far (taken or dropped ones counted): a mark for outputSince.
  size_t written() const { return dropped_ + output_.size(); }
  // What was written after `mark` and is still kept.
  std::string_view outputSince(size_t mark) const;
  static constexpr size_t kEchoedKept = size_t(1) << 20;
  void setEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }
  // Whether answers read from the queue or a script are echoed after their prompt.
  void setEchoAnswers(bool echo) { echoAnswers_ = echo; }

  // The prompt journal: while a journal is open, every prompt read while a command or LISP
  // function runs is appended to it as one line "NAME<TAB>prompt", the prompt as the command
  // line shows it (its last line), so that what commands really ask can be checked against what
  // HELP says they ask; each start of a command or function is a line "NAME<TAB>" (one that
  // asks nothing ran too), and each end a line "NAME<TAB><TAB><TAB>fin", or
  // "NAME<TAB><TAB><TAB>interrompu" when, while it ran, a prompt got Escape or the end of the
  // input, a dialog was cancelled or the script stopped at a refused answer (a prompt never holds
  // a tab). Askers nest: the innermost one is named; a dialog's own lines are not prompts (an
  // empty name), while what its buttons ask is. Each dialog a command or function opens is a line
  // "NAME<TAB><TAB>caption" (its tabs made blanks), so that HELP's description can be held to it
  // too. Off unless given: the console takes the stream (opened to append by the program, through
  // the host's checks of every write), named `path` in its messages, and closes it when another
  // comes; null stops the journal. A line that cannot be written stops it, said once
  // (zr::JournalFile); journalFailure() then says why.
  void setJournal(std::FILE* journal, std::string path = {});
  const std::string& journalFailure() const { return journal_.failure(); }
  void enterAsker(std::string name);
  void noteDialog(std::string_view caption);
  void leaveAsker();
  // Every asker running now was interrupted (Escape, a dialog cancelled ...): said at its end.
  void noteInterrupted();

 private:
  std::deque<std::string> queue_;
  LineSource* source_ = nullptr;
  std::string output_;
  size_t dropped_ = 0;  // bytes written before output_'s first
  // Appends to output_, dropping its beginning past kEchoedKept while echoed.
  void keep(std::string_view text);
  bool lineStart_ = true;  // the last output ended a line (an answer typed ends it too)
  bool echo_ = false;
  bool echoAnswers_ = false;
  bool inputEnded_ = false;
  bool lastReadEnded_ = false;
  struct Asker {
    std::string name;
    bool interrupted = false;
    size_t outputMark = 0;  // written() when it started
  };
  std::vector<Asker> askers_;
  const Asker* innermostNamed() const;
  JournalFile journal_{"journal des invites"};
  void noteAsked();
  Input readInput(std::string_view prompt, std::string& line);
  std::string refusal_;
  int refusals_ = 0;
  std::string abandonment_;
  bool (*takeInterrupt_)() = nullptr;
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
