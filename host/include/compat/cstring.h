// CString and the string/word arrays: the text and array classes of the dialog library, kept
// as UTF-8 byte strings so that the plug-in code reads as written against the original classes.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compat/wintypes.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : s_(text ? text : "") {}
  CString(const char* text, int length) : s_(text ? std::string(text, length > 0 ? length : 0) : "") {}
  CString(char c, int count = 1) : s_(count > 0 ? count : 0, c) {}
  CString(std::string text) : s_(std::move(text)) {}
  CString(std::string_view text) : s_(text) {}

  // Byte length (UTF-8 bytes, not characters).
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  operator const char*() const { return s_.c_str(); }
  const char* GetString() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  std::string& str() { return s_; }

  // Out-of-range indices give 0 rather than reading outside the text.
  char GetAt(int i) const { return i >= 0 && i < GetLength() ? s_[i] : '\0'; }
  char operator[](int i) const { return GetAt(i); }
  void SetAt(int i, char c) { if (i >= 0 && i < GetLength()) s_[i] = c; }

  CString& operator=(const char* text) { s_ = text ? text : ""; return *this; }
  CString& operator=(char c) { s_.assign(1, c); return *this; }
  CString& operator+=(const CString& t) { s_ += t.s_; return *this; }
  CString& operator+=(const char* t) { if (t) s_ += t; return *this; }
  CString& operator+=(char c) { s_ += c; return *this; }
  void Append(const char* t) { *this += t; }
  void AppendChar(char c) { s_ += c; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.s_ + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.s_); }
  friend CString operator+(const CString& a, char b) { return CString(a.s_ + b); }
  friend CString operator+(char a, const CString& b) { return CString(a + b.s_); }
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator==(const CString& a, const char* b) { return a.s_ == (b ? b : ""); }
  friend bool operator==(const char* a, const CString& b) { return b == a; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }

  int Compare(const char* t) const;
  // Comparison without regard to case, accented letters included (zr::text::compareNoCase).
  int CompareNoCase(const char* t) const;

  // printf-style formatting; the result replaces the text.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  // Index of the first match at or after `start`, -1 when none.
  int Find(char c, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* chars) const;
  // Case changes of letters, accented ones included; the byte length stays the same.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  // Without argument: white space; otherwise the characters of the set (or the one char).
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim(const char* chars);
  CString& TrimLeft(const char* chars);
  CString& TrimRight(const char* chars);
  CString& TrimLeft(char c);
  CString& TrimRight(char c);
  int Replace(const char* from, const char* to);
  int Replace(char from, char to);
  int Remove(char c);
  int Insert(int index, const char* t);
  int Delete(int index, int count = 1);
  CString SpanIncluding(const char* chars) const;
  CString SpanExcluding(const char* chars) const;
  CString Tokenize(const char* separators, int& start) const;

  // A writable buffer of at least `minLength` bytes plus the terminator; ReleaseBuffer takes the
  // text up to its first zero byte (or `newLength` bytes when given).
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::string s_;
};

// The run-time library's comparison without regard to case, as CString::CompareNoCase; a null
// text is empty.
int _strcmpi(const char* a, const char* b);
int _stricmp(const char* a, const char* b);

// CStringArray, CWordArray, CDWordArray: growable arrays with the index-based interface of the
// dialog library. Out-of-range reads give an empty value; out-of-range writes are ignored.
template <typename T>
class ZrSimpleArray {
 public:
  int GetSize() const { return static_cast<int>(v_.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return v_.empty(); }
  void SetSize(int n) { v_.resize(n > 0 ? n : 0); }
  void RemoveAll() { v_.clear(); }
  int Add(const T& x) { v_.push_back(x); return GetSize() - 1; }
  const T& GetAt(int i) const { return valid(i) ? v_[i] : empty_; }
  T& ElementAt(int i) { return valid(i) ? v_[i] : scratch(); }
  void SetAt(int i, const T& x) { if (valid(i)) v_[i] = x; }
  void SetAtGrow(int i, const T& x) { if (i < 0) return; if (i >= GetSize()) v_.resize(i + 1); v_[i] = x; }
  const T& operator[](int i) const { return GetAt(i); }
  T& operator[](int i) { return ElementAt(i); }
  void InsertAt(int i, const T& x, int count = 1) {
    if (i < 0 || count <= 0) return;
    if (i > GetSize()) v_.resize(i);
    v_.insert(v_.begin() + i, count, x);
  }
  void RemoveAt(int i, int count = 1) {
    if (!valid(i) || count <= 0) return;
    int end = i + count > GetSize() ? GetSize() : i + count;
    v_.erase(v_.begin() + i, v_.begin() + end);
  }
  void Copy(const ZrSimpleArray& other) { v_ = other.v_; }
  int Append(const ZrSimpleArray& other) { int at = GetSize(); v_.insert(v_.end(), other.v_.begin(), other.v_.end()); return at; }
  T* GetData() { return v_.data(); }
  const T* GetData() const { return v_.data(); }
  typename std::vector<T>::iterator begin() { return v_.begin(); }
  typename std::vector<T>::iterator end() { return v_.end(); }
  typename std::vector<T>::const_iterator begin() const { return v_.begin(); }
  typename std::vector<T>::const_iterator end() const { return v_.end(); }

 private:
  bool valid(int i) const { return i >= 0 && i < GetSize(); }
  T& scratch() { scratch_ = T(); return scratch_; }
  std::vector<T> v_;
  T empty_{};
  T scratch_{};
};

class CStringArray : public ZrSimpleArray<CString> {};
class CWordArray : public ZrSimpleArray<WORD> {};
class CDWordArray : public ZrSimpleArray<DWORD> {};
class CByteArray : public ZrSimpleArray<BYTE> {};
class CUIntArray : public ZrSimpleArray<UINT> {};
