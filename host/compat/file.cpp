// Files of bytes on disk and in memory.
#include "compat/file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "compat/filechecks.h"
#include "compat/paths.h"
#include "core/syserror.h"

// Copies at most size - 1 bytes of the message and always ends the buffer with '\0'; a message of
// 10 characters into a buffer of size 4 gives its first 3 characters. An empty message is still
// written as "" but gives FALSE.
BOOL CFileException::GetErrorMessage(char* buffer, UINT size) const {
  if (buffer == nullptr || size == 0) return FALSE;
  const size_t n = std::min<size_t>(static_cast<size_t>(m_strMessage.GetLength()), size - 1);
  std::memcpy(buffer, m_strMessage.GetString(), n);
  buffer[n] = '\0';
  return m_strMessage.IsEmpty() ? FALSE : TRUE;
}

// Keeps the path and message on the object, so that Close(CFileException*) can report a failure
// that Close() noted earlier; a given exception gets the same two strings.
void CFile::noteFailure(const std::string& path, const std::string& message, CFileException* error) {
  failurePath_ = CString(path.c_str());
  failureMessage_ = CString(message.c_str());
  if (error == nullptr) return;
  error->m_strFileName = failurePath_;
  error->m_strMessage = failureMessage_;
}

// The message is emptied first so that an earlier failure is not reported again; when Close()
// fails without noting a message, a generic read or write error is used.
BOOL CFile::Close(CFileException* error) {
  failureMessage_.Empty();
  const BOOL ok = Close();
  if (!ok && error != nullptr) {
    error->m_strFileName = failurePath_;
    error->m_strMessage = failureMessage_.IsEmpty() ? CString("erreur d'écriture ou de lecture") : failureMessage_;
  }
  return ok;
}

CFile::~CFile() { CFile::Close(); }

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  // Closing first commits any write still pending on this object before its state is reset.
  CFile::Close();
  failed_ = false;
  written_ = 0;
  if (path == nullptr || *path == '\0') {
    noteFailure("", "nom de fichier vide", error);
    return FALSE;
  }
  // Only modeCreate writes, through a replacement of the file at the mapped write path; write
  // flags without it are refused, since a file is never changed in place.
  const bool creer = (flags & modeCreate) != 0;
  const std::string target = creer ? zr::hostWritePath(path) : zr::hostPath(path);
  if (!creer && (flags & (modeWrite | modeReadWrite)) != 0) {
    noteFailure(target, "« " + target + " » : écriture en place non offerte", error);
    return FALSE;
  }
  path_ = path;
  writing_ = creer;
  if (!writing_) {
    std::string why;
    file_ = zr::openStreamForReading(target, &why);
    if (file_ == nullptr) {
      noteFailure(target, why, error);
      return FALSE;
    }
    return TRUE;
  }
  // The replacement owns the written stream; on failure it is dropped, so file_ stays null and
  // Close() returns TRUE at once.
  replacement_ = std::make_unique<zr::ReplacementFile>(target);
  file_ = replacement_->open();
  if (file_ == nullptr) {
    noteFailure(target, replacement_->message(), error);
    replacement_.reset();
  }
  return file_ != nullptr ? TRUE : FALSE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (file_ == nullptr || writing_ || buffer == nullptr || count == 0) return 0;
  const size_t n = std::fread(buffer, 1, count, file_);
  // A stream error is remembered so that Close() returns FALSE and notes a read error.
  if (std::ferror(file_)) failed_ = true;
  return static_cast<UINT>(n);
}

BOOL CFile::Write(const void* buffer, UINT count) {
  // After one failed write every later Write returns FALSE; written_ stands for both length and
  // position while writing.
  if (file_ == nullptr || !writing_ || failed_) return FALSE;
  if (count == 0) return TRUE;
  if (buffer == nullptr || std::fwrite(buffer, 1, count, file_) != count) {
    failed_ = true;
    replacement_->noteWriteFailure();
    return FALSE;
  }
  written_ += count;
  return TRUE;
}

LONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (file_ == nullptr || writing_) return -1;
  const int origine = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  // The offset is narrowed to long; any origin other than current or end counts from the start.
  if (std::fseek(file_, static_cast<long>(offset), origine) != 0) return -1;
  return static_cast<LONGLONG>(std::ftell(file_));
}

ULONGLONG CFile::GetLength() const {
  if (file_ == nullptr) return 0;
  if (writing_) return written_;
  struct stat st {};
  // While reading the length comes from fstat on the stream's descriptor, 0 when that fails.
  return ::fstat(::fileno(file_), &st) == 0 ? static_cast<ULONGLONG>(st.st_size) : 0;
}

ULONGLONG CFile::GetPosition() const {
  if (file_ == nullptr) return 0;
  if (writing_) return written_;
  const long p = std::ftell(file_);
  return p < 0 ? 0 : static_cast<ULONGLONG>(p);
}

BOOL CFile::Close() {
  if (file_ == nullptr) return TRUE;
  if (!writing_) {
    std::fclose(file_);
    file_ = nullptr;
    if (failed_) noteFailure(path_.GetString(), "erreur de lecture du fichier « " + std::string(path_.GetString()) + " »");
    return failed_ ? FALSE : TRUE;
  }
  // Without a commit the unfinished file goes with the replacement.
  const bool ok = replacement_->commit();
  if (!ok) noteFailure(path_.GetString(), replacement_->message());
  file_ = nullptr;
  replacement_.reset();
  return ok ? TRUE : FALSE;
}

// A growth step of 0 becomes 1024 bytes.
CMemFile::CMemFile(UINT growBytes) : grow_(growBytes == 0 ? 1024 : growBytes) {}

BOOL CMemFile::Open(const char*, UINT, CFileException* error) {
  noteFailure("", "un fichier en mémoire n'a pas de chemin", error);
  return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  // A position at or past the end reads nothing; otherwise the count is cut to the bytes left.
  if (buffer == nullptr || position_ >= bytes_.size()) return 0;
  const size_t n = std::min<size_t>(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return static_cast<UINT>(n);
}

BOOL CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return TRUE;
  if (buffer == nullptr) return FALSE;
  const size_t fin = position_ + count;
  if (fin > bytes_.size()) {
    if (fin > bytes_.capacity()) {
      // Grows by whole steps, as the file's growth setting asks.
      const size_t pas = grow_;
      // Rounds the new end up to a whole step: with a step of 1024 and an end of 1500 this asks
      // for 2048, but never less than 1.5 times the present capacity, so many small writes stay
      // cheap.
      const size_t voulu = (fin + pas - 1) / pas * pas;
      try {
        bytes_.reserve(std::max(voulu, bytes_.capacity() + bytes_.capacity() / 2));
      } catch (const std::bad_alloc&) {
        failed_ = true;
        return FALSE;
      } catch (const std::length_error&) {
        failed_ = true;
        return FALSE;
      }
    }
    // resize fills any gap between the old size and position_ with zeros.
    bytes_.resize(fin);
  }
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ = fin;
  return TRUE;
}

LONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  const LONGLONG base = from == current ? static_cast<LONGLONG>(position_)
                        : from == end   ? static_cast<LONGLONG>(bytes_.size())
                                        : 0;
  // A result below 0 or past the largest LONGLONG gives -1 and leaves the position as it was: at
  // position 10, offset -20 from current fails.
  if ((offset < 0 && base + offset < 0) || (offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset)) {
    return -1;
  }
  // Past the end is allowed: a write there fills the gap with zeros.
  position_ = static_cast<size_t>(base + offset);
  return base + offset;
}

BOOL CMemFile::Close() {
  // Closing drops the bytes and their memory; the file can be written again from position 0.
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
  failed_ = false;
  return TRUE;
}
