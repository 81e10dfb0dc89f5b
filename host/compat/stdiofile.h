// CFile's open flags and CStdioFile: line-by-line text files as the plug-ins read and write them.
//
// On disk a text file holds the ANSI code page (Windows-1252) with CR LF line ends, as the system
// always wrote them; in memory lines are UTF-8 without their line end. Paths written the Windows
// way are mapped (compat/paths.h). A file opened with modeCreate is written beside its target and
// takes its place only when Close() succeeds: a failed write leaves the former file as it was.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "compat/cstring.h"
#include "compat/replacefile.h"
#include "compat/wintypes.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeCreate = 0x1000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
};

// Why a file could not be opened or written: the host's French message (the file's name and
// the system's reason, or "« plan.xyz » est en lecture seule : enregistrement refusé").
class CFileException {
 public:
  // Copies the message into `buffer` (cut to `size` - 1 bytes, always terminated); FALSE when
  // nothing failed.
  BOOL GetErrorMessage(char* buffer, UINT size) const;
  CString m_strFileName;
  CString m_strMessage;  // empty when nothing failed
};

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  // Closes the file (a file being written then takes its target's place when nothing failed).
  ~CStdioFile();
  CStdioFile(const CStdioFile&) = delete;
  CStdioFile& operator=(const CStdioFile&) = delete;

  // modeRead opens an existing regular file; modeCreate | modeWrite creates or replaces one
  // (zr::ReplacementFile: the replaced file's mode is kept, a link followed). typeText turns "\n"
  // into CR LF when writing and drops the CR of CR LF when reading. FALSE when the file cannot be
  // opened (when writing: its folder holds no room for the new file, or the target is no
  // regular file or may not be written); `error`, when given, then says why.
  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
  // The next line without its end; FALSE at the end of the file (nothing left to read), after a
  // read error, or when the file is not open for reading. A last line without a line end is
  // still a line.
  BOOL ReadString(CString& line);
  // Appends the text (UTF-8; characters outside the code page become '?'). FALSE when the file
  // is not open for writing or the write failed; every later Close() then fails too.
  BOOL WriteString(const char* text);
  // Ends the file. For a file being written: TRUE when every byte reached the disk and the file
  // replaced its target; otherwise the target is left as it was and FALSE. For a reader, FALSE
  // when a read failed (the lines read may then be incomplete). `error`, when given, says why a
  // write failed.
  BOOL Close(CFileException* error = nullptr);
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool writing_ = false;
  bool text_ = false;
  bool failed_ = false;
  std::unique_ptr<zr::ReplacementFile> replacement_;  // a writer's file until Close()
};
