// CStdioFile: line-by-line text files as the plug-ins read and write them.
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
#include "compat/file.h"
#include "compat/replacefile.h"
#include "compat/wintypes.h"

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  // Closes the file (a file being written then takes its target's place when nothing failed).
  ~CStdioFile() override;
  CStdioFile(const CStdioFile&) = delete;
  CStdioFile& operator=(const CStdioFile&) = delete;

  // modeRead opens an existing regular file; modeCreate | modeWrite creates or replaces one
  // (zr::ReplacementFile: the replaced file's mode is kept, a link followed). typeText turns "\n"
  // into CR LF when writing and drops the CR of CR LF when reading. FALSE when the file cannot be
  // opened (when writing: its folder holds no room for the new file, or the target is no
  // regular file or may not be written); `error`, when given, then says why.
  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
  // The next line without its end; FALSE at the end of the file (nothing left to read), after a
  // read error, or when the file is not open for reading. A last line without a line end is
  // still a line.
  BOOL ReadString(CString& line);
  // Appends the text (UTF-8; characters outside the code page become '?'). FALSE when the file
  // is not open for writing or the write failed; every later Close() then fails too.
  BOOL WriteString(const char* text);
  // Ends the file. For a file being written: TRUE when every byte reached the disk and the file
  // replaced its target; otherwise the target is left as it was and FALSE. For a reader, FALSE
  // when a read failed (the lines read may then be incomplete). Close(CFileException*) says why.
  BOOL Close() override;
  using CFile::Close;
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string chemin_;  // the mapped path, for messages
  bool writing_ = false;
  bool text_ = false;
  bool failed_ = false;
  std::unique_ptr<zr::ReplacementFile> replacement_;  // a writer's file until Close()
};
