// A journal the program adds to as it goes (the prompts asked, the time of each command line):
// each line reaches the file whole or not at all, and the first line that cannot be written
// stops the journal, said once on the command line; the run then ends with a failure.
#pragma once

#include <cstdio>
#include <string>

namespace zr {

class JournalFile {
 public:
  // `what` names the journal in the message ("journal des invites").
  explicit JournalFile(std::string what) : what_(std::move(what)) {}
  ~JournalFile() { close(); }
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // Takes `file` (opened to append, see zr::openForAppend), named `path` in the message; null
  // closes the journal. A failure said before is forgotten.
  void open(std::FILE* file, std::string path);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  // Adds `line` and a line end. When it cannot be written whole (a full disk, a file size limit
  // ...), what was written of it is taken back, the journal closes and failure() says why, on
  // the command line too: "*** journal des invites « P » : erreur d'écriture (plus de place sur
  // le disque) ; le journal s'arrête là".
  void add(const std::string& line);
  // Why the journal stopped; empty while it goes on.
  const std::string& failure() const { return failure_; }

 private:
  std::string what_, path_, failure_;
  std::FILE* file_ = nullptr;
};

}  // namespace zr
