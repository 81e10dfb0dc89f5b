// CFile, a file of bytes on disk, and CMemFile, the same in memory. Every operation says by its
// result whether it worked: nothing is thrown.
//
// Paths written the Windows way are mapped (compat/paths.h). A file opened with modeCreate is
// written beside its target and takes its place only when Close() succeeds, so a failed write
// leaves the former file as it was.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "compat/cstring.h"
#include "compat/replacefile.h"
#include "compat/wintypes.h"

// Why a file could not be opened or written: the host's French message, with the file's name
// ("« plan.xyz » est en lecture seule : enregistrement refusé", "erreur d'écriture du fichier
// « m.txt » : plus de place sur le disque" ...).
class CFileException {
 public:
  // Copies the message into `buffer` (cut to `size` - 1 bytes, always terminated); FALSE when
  // nothing failed.
  BOOL GetErrorMessage(char* buffer, UINT size) const;
  CString m_strFileName;
  CString m_strMessage;  // empty when nothing failed
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyWrite = 0x0020,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Closes the file (a file being written then takes its target's place when nothing failed).
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // modeRead (the default) opens an existing regular file; modeCreate | modeWrite creates or
  // replaces one (zr::ReplacementFile). Writing into an existing file in place is not offered:
  // modeWrite or modeReadWrite without modeCreate gives FALSE. FALSE when the file cannot be
  // opened (`error`, when given, then says why); a file already open is closed first.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
  // Copies up to `count` bytes at the position into `buffer` and moves past them; the number
  // copied, 0 at the end, when nothing is open for reading, or after a read error (Failed()).
  virtual UINT Read(void* buffer, UINT count);
  // Appends `count` bytes. FALSE when nothing is open for writing or the write failed; every
  // later Close() then fails too.
  virtual BOOL Write(const void* buffer, UINT count);
  // Moves the position of a file being read; the new position, or -1 when it cannot move there
  // (before the start, or a file being written).
  virtual LONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  LONGLONG SeekToEnd() { return Seek(0, end); }
  // Size in bytes of the file being read, or of what was written so far.
  virtual ULONGLONG GetLength() const;
  virtual ULONGLONG GetPosition() const;
  // Ends the file. A file being written: TRUE when every byte reached the disk and the file
  // replaced its target, otherwise the target is left as it was and FALSE. A reader: FALSE when
  // a read failed. TRUE when nothing was open.
  virtual BOOL Close();
  // Close(), and when it fails the reason in `error`.
  BOOL Close(CFileException* error);
  // The path given to Open, as given.
  CString GetFilePath() const { return path_; }
  bool Failed() const { return failed_; }

 protected:
  // Notes why opening or closing failed, and hands it to `error` when given.
  void noteFailure(const std::string& path, const std::string& message, CFileException* error = nullptr);
  bool failed_ = false;
  CString failurePath_, failureMessage_;

 private:
  std::FILE* file_ = nullptr;
  bool writing_ = false;
  ULONGLONG written_ = 0;
  CString path_;
  std::unique_ptr<zr::ReplacementFile> replacement_;  // a writer's file until Close()
};

// A file in memory: written, then read back from the start. It grows by `growBytes` at a time
// (1024 when 0 is given).
class CMemFile : public CFile {
 public:
  explicit CMemFile(UINT growBytes = 1024);
  // A memory file has no path: FALSE.
  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  // Writes at the position, growing the file as needed; FALSE only when memory ran out.
  BOOL Write(const void* buffer, UINT count) override;
  LONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override { return bytes_.size(); }
  ULONGLONG GetPosition() const override { return position_; }
  // Empties the file. TRUE.
  BOOL Close() override;
  using CFile::Close;

 private:
  std::vector<BYTE> bytes_;
  size_t position_ = 0;
  UINT grow_;
};
