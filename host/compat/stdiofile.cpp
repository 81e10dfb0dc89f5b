// Text files read and written line by line, replaced safely when written.
#include "compat/stdiofile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "compat/codepage.h"
#include "compat/filechecks.h"
#include "compat/paths.h"
#include "core/syserror.h"

CStdioFile::~CStdioFile() { Close(); }

BOOL CStdioFile::Open(const char* path, UINT flags, CFileException* error) {
  Close();
  if (path == nullptr || *path == '\0') {
    noteFailure("", "nom de fichier vide", error);
    return FALSE;
  }
  text_ = (flags & typeText) != 0;
  failed_ = false;
  writing_ = (flags & (modeWrite | modeCreate)) != 0;
  const std::string target = writing_ ? zr::hostWritePath(path) : zr::hostPath(path);
  chemin_ = target;
  if (!writing_) {
    std::string why;
    file_ = zr::openStreamForReading(target, &why);
    if (file_ == nullptr) {
      noteFailure(target, why, error);
      return FALSE;
    }
    return TRUE;
  }
  // The new content goes to a file of its own beside the target, which takes the target's place
  // in Close(): a reader never sees half a file and a failure keeps the former one.
  replacement_ = std::make_unique<zr::ReplacementFile>(target);
  file_ = replacement_->open();
  if (file_ == nullptr) {
    noteFailure(target, replacement_->message(), error);
    replacement_.reset();
  }
  return file_ != nullptr ? TRUE : FALSE;
}

BOOL CStdioFile::ReadString(CString& line) {
  if (file_ == nullptr || writing_) return FALSE;
  std::string bytes;
  int c;
  bool any = false;
  while ((c = std::fgetc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    bytes.push_back(static_cast<char>(c));
  }
  if (std::ferror(file_)) failed_ = true;
  if (!any) return FALSE;
  if (text_ && !bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  line = CString(zr::cp1252ToUtf8(bytes));
  return TRUE;
}

BOOL CStdioFile::WriteString(const char* text) {
  if (file_ == nullptr || !writing_ || failed_) return FALSE;
  std::string bytes = zr::utf8ToCp1252(text != nullptr ? text : "");
  if (text_) {
    std::string crlf;
    crlf.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
      if (c == '\n') crlf.push_back('\r');
      crlf.push_back(c);
    }
    bytes.swap(crlf);
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    replacement_->noteWriteFailure();
  }
  return failed_ ? FALSE : TRUE;
}

BOOL CStdioFile::Close() {
  if (file_ == nullptr) return TRUE;
  if (!writing_) {
    std::fclose(file_);
    file_ = nullptr;
    if (failed_) noteFailure(chemin_, "erreur de lecture du fichier « " + chemin_ + " »");
    return failed_ ? FALSE : TRUE;
  }
  // Without a commit the unfinished file goes with the replacement.
  const bool ok = replacement_->commit();
  if (!ok) noteFailure(chemin_, replacement_->message());
  file_ = nullptr;
  replacement_.reset();
  return ok ? TRUE : FALSE;
}
