// Common dialogs and shell services of the host: message boxes, file dialogs, the colour
// dialog, and the clipboard. Their answers come from the dialog driver (driver.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/window.h"

// Message boxes. The caption defaults to the program's name.
int MessageBox(HWND owner, zr::ui::Text text, zr::ui::Text caption, UINT type);
inline int MessageBoxA(HWND o, zr::ui::Text t, zr::ui::Text c, UINT ty) {
  return MessageBox(o, t, c, ty);
}
int AfxMessageBox(zr::ui::Text text, UINT type = MB_OK, UINT helpId = 0);

// File dialogs.
constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_NOVALIDATE = 0x100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_CREATEPROMPT = 0x2000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x10000;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  const char* lpstrFilter = nullptr;  // pairs of "\0"-ended texts, ended by an empty text
  char* lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;             // 1-based
  char* lpstrFile = nullptr;          // in: initial name; out: the chosen path
  DWORD nMaxFile = 0;
  char* lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  const char* lpstrDefExt = nullptr;
};
using OPENFILENAMEA = OPENFILENAME;
using LPOPENFILENAME = OPENFILENAME*;
// FALSE on cancel, and when the chosen path does not fit the caller's buffer.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
inline BOOL GetOpenFileNameA(OPENFILENAME* o) { return GetOpenFileName(o); }
inline BOOL GetSaveFileNameA(OPENFILENAME* o) { return GetSaveFileName(o); }

class CFileDialog : public CWnd {
 public:
  // `filter` is the dialog library's form "Text|*.txt|All|*.*||".
  CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr,
              const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
              const char* filter = nullptr, CWnd* parent = nullptr);
  virtual INT_PTR DoModal();
  std::string GetPathName() const { return path_; }
  std::string GetFileName() const;
  std::string GetFileExt() const;
  std::string GetFileTitle() const;
  std::string GetFolderPath() const;

  OPENFILENAME m_ofn;

 private:
  bool open_;
  std::string defaultExt_;
  std::string initialName_;
  std::string filterPairs_;  // "\0"-separated, as OPENFILENAME wants it
  std::string path_;
};

// Global memory blocks, as the clipboard takes them.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;
using HANDLE = void*;
constexpr UINT GMEM_FIXED = 0x0;
constexpr UINT GMEM_MOVEABLE = 0x2;
constexpr UINT GMEM_ZEROINIT = 0x40;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success
size_t GlobalSize(HGLOBAL block);

constexpr UINT CF_TEXT = 1;
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes ownership of `data` (a global block holding a terminated text) when it succeeds.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
