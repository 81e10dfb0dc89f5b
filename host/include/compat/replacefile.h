// Writing a file in place of another without ever leaving a partial one: the content goes to a
// temporary file beside the target, which takes the target's place by a rename only once it is
// complete and on disk. Every file the system writes goes through it (drawings, terrain and
// project files, code libraries, point files, reports).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zr {

// A target among the installed files (while they are not the user's folder, zr::isInstalledFile)
// is refused: they are only ever read; so is a target that a symbolic link takes out of the
// folder it belongs to (zr::writeRefusal: the user's folder, or the folder the path names).
// The new file keeps the permissions of the file it replaces; a new file gets the usual mode
// (0666 less the umask), not the owner-only mode of temporary files. A symbolic link is
// followed: the file it names is replaced and the link stays. An existing file that is read-only
// (or that this user may not write) is refused, and so is a target that is no regular file.
//
// The temporary file is ".~zurerev-NAME-XXXXXX.zrtmp" in the target's folder, NAME the target's
// name cut to 64 bytes (so a name of any legal length can be saved), a prefix and a suffix no
// file of the user carries. It goes with the object when the object is dropped uncommitted, and
// with the program when SIGINT, SIGTERM or SIGHUP ends it while the file is open (a signal the
// program handles itself is passed on untouched). Such files of killed writers, and only they,
// are removed from the folder when a new one is made there.
class ReplacementFile {
 public:
  explicit ReplacementFile(std::string target);
  ~ReplacementFile();  // an uncommitted temporary file is removed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The stream of the temporary file ("wb"); null when it cannot be made (message() says why,
  // errno holds the system's reason).
  std::FILE* open();
  // The descriptor of the open stream (-1 when none), for writers that write by descriptor.
  int descriptor() const;
  // A write through descriptor() failed: errno gives the reason, which message() then holds;
  // commit() fails.
  void noteWriteFailure();
  // commit() keeps the file it replaces under `backup` (an older file or link there is
  // replaced). The backup goes through the checks of every write; when it cannot be kept (a
  // folder or a named pipe of that name, a link out of the folder ...) the file is saved all
  // the same and warning() says why.
  void keepPreviousAs(std::string backup) { backup_ = std::move(backup); }
  // Flushes, syncs and closes the stream, gives the file its mode and renames it over the
  // target (the folder synced after). False when any step fails, message() saying which: the
  // temporary file is then gone and the target as it was.
  bool commit();

  // The file replaced: the target with its symbolic links followed.
  const std::string& target() const { return target_; }
  // Why the last step failed, in French ("« plan.TRI » est en lecture seule : enregistrement
  // refusé", "erreur d'écriture du fichier « m.DAT » : plus de place sur le disque" ...).
  const std::string& message() const { return message_; }
  // What the last commit() did not do beside the save itself (the backup not kept, and why);
  // empty when nothing.
  const std::string& warning() const { return warning_; }

 private:
  void discard();
  // Keeps the file replaced under backup_; the reason when it cannot.
  std::string keepBackup();
  void fail(const char* what, const std::string& path, int errnum);

  std::string given_, target_, temp_, backup_, message_, warning_;
  std::FILE* file_ = nullptr;
  int slot_ = -1;          // place in the list of temporary files removed on a signal
  int writeErrno_ = 0;     // a write noted as failed
  int heldBackup_ = -1;    // the former backup, kept open to be freed after the save
  unsigned mode_ = 0;
};

// The whole content at once through a ReplacementFile; false when it cannot be written (with
// the reason in `message` when given).
bool replaceFileContent(const std::string& target, std::string_view bytes, std::string* message = nullptr);

}  // namespace zr
