// CString operations that need more than one line.
#include "compat/cstring.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/text.h"

namespace {
// A null set matches nothing, and NUL is excluded because strchr would otherwise find the set's
// own terminator and treat '\0' as a member.
bool inSet(char c, const char* set) { return set && c != '\0' && std::strchr(set, c) != nullptr; }
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

// A null argument compares as the empty string, as in CompareNoCase and _strcmpi below.
int CString::Compare(const char* t) const { return std::strcmp(s_.c_str(), t ? t : ""); }

int CString::CompareNoCase(const char* t) const { return zr::text::compareNoCase(s_, t ? t : ""); }

int _strcmpi(const char* a, const char* b) { return zr::text::compareNoCase(a ? a : "", b ? b : ""); }
int _stricmp(const char* a, const char* b) { return _strcmpi(a, b); }

// Formats in two passes: the first vsnprintf call only measures, on a va_copy because that call
// uses up the list it is given. A negative count (a format error) leaves the string empty.
void CString::FormatV(const char* format, va_list args) {
  if (!format) { s_.clear(); return; }
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) { s_.clear(); return; }
  // One extra byte holds the terminator vsnprintf writes; the resize then drops it, so that the
  // length is exactly n.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  s_ = std::move(out);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Formats into a temporary so the current text is kept and only the new part is added.
void CString::AppendFormat(const char* format, ...) {
  CString tail;
  va_list args;
  va_start(args, format);
  tail.FormatV(format, args);
  va_end(args);
  s_ += tail.s_;
}

// Counts are clamped to 0..length, so "abc".Left(5) gives "abc" and Left(-1) gives "".
CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(s_.substr(0, count));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(s_.substr(s_.size() - count));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// Both the start and the count are clamped: "abcdef".Mid(4, 10) gets first 4 and count clamp(10,
// 0, 2) = 2, so it gives "ef"; a start past the end gives "".
CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(s_.substr(first, count));
}

// A start equal to the length returns -1 here, while the substring search below allows it.
int CString::Find(char c, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t at = s_.find(c, start);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  // Allows start == length, so an empty substring is found at the end.
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t at = s_.find(sub, start);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char c) const {
  size_t at = s_.rfind(c);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* chars) const {
  if (!chars) return -1;
  size_t at = s_.find_first_of(chars);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper() {
  s_ = zr::text::toUpper(s_);
  return *this;
}

CString& CString::MakeLower() {
  s_ = zr::text::toLower(s_);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(s_.begin(), s_.end());
  return *this;
}

// isBlank casts to unsigned char so that bytes above 0x7F are not passed to isspace as negative
// values.
CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < s_.size() && isBlank(s_[i])) ++i;
  s_.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = s_.size();
  while (n > 0 && isBlank(s_[n - 1])) --n;
  s_.resize(n);
  return *this;
}

// The right side is trimmed first and then the left; the result is the same either way.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(const char* chars) {
  size_t i = 0;
  while (i < s_.size() && inSet(s_[i], chars)) ++i;
  s_.erase(0, i);
  return *this;
}

CString& CString::TrimRight(const char* chars) {
  size_t n = s_.size();
  while (n > 0 && inSet(s_[n - 1], chars)) --n;
  s_.resize(n);
  return *this;
}

CString& CString::Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::TrimLeft(char c) {
  // A one-character set; for '\0' the set is empty, so nothing is trimmed.
  const char set[2] = {c, '\0'};
  return TrimLeft(set);
}

CString& CString::TrimRight(char c) {
  const char set[2] = {c, '\0'};
  return TrimRight(set);
}

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  std::string with = to ? to : "";
  size_t len = std::strlen(from);
  int count = 0;
  // The search resumes after the inserted text, so a replacement containing `from` is not scanned
  // again. With "aa", replacing "a" by "aa" gives "aaaa" and a count of 2.
  for (size_t at = s_.find(from); at != std::string::npos; at = s_.find(from, at + with.size())) {
    s_.replace(at, len, with);
    ++count;
  }
  return count;
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : s_) {
    if (c == from) { c = to; ++count; }
  }
  return count;
}

// Returns how many characters were removed, found as the drop in length.
int CString::Remove(char c) {
  size_t before = s_.size();
  s_.erase(std::remove(s_.begin(), s_.end(), c), s_.end());
  return static_cast<int>(before - s_.size());
}

// The index is clamped into the string; a null text inserts nothing. Returns the new length.
int CString::Insert(int index, const char* t) {
  index = std::clamp(index, 0, GetLength());
  if (t) s_.insert(static_cast<size_t>(index), t);
  return GetLength();
}

int CString::Delete(int index, int count) {
  // An out-of-range index or a count of zero or less changes nothing; a count past the end erases
  // up to the end.
  if (index < 0 || index >= GetLength() || count <= 0) return GetLength();
  s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

CString CString::SpanIncluding(const char* chars) const {
  size_t n = 0;
  while (n < s_.size() && inSet(s_[n], chars)) ++n;
  return CString(s_.substr(0, n));
}

CString CString::SpanExcluding(const char* chars) const {
  size_t n = 0;
  while (n < s_.size() && !inSet(s_[n], chars)) ++n;
  return CString(s_.substr(0, n));
}

// Skips leading separators, returns the next token and moves start past the separator that ended
// it. With "a,,b" and ",", the token is "a" (start 2), then "b" (start 4), then "" with start -1,
// which ends the loop.
CString CString::Tokenize(const char* separators, int& start) const {
  if (start < 0) return CString();
  size_t i = static_cast<size_t>(start);
  while (i < s_.size() && inSet(s_[i], separators)) ++i;
  if (i >= s_.size()) { start = -1; return CString(); }
  size_t j = i;
  while (j < s_.size() && !inSet(s_[j], separators)) ++j;
  start = static_cast<int>(j < s_.size() ? j + 1 : j);
  return CString(s_.substr(i, j - i));
}

// Grows the string to at least minLength but never shrinks it; the pointer stays valid only until
// the string changes.
char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength));
  return s_.data();
}

char* CString::GetBufferSetLength(int length) {
  s_.resize(static_cast<size_t>(length > 0 ? length : 0));
  return s_.data();
}

// With a negative length the text is cut at its first NUL; a length longer than the string is
// ignored.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    s_.resize(std::strlen(s_.c_str()));
  } else if (static_cast<size_t>(newLength) <= s_.size()) {
    s_.resize(static_cast<size_t>(newLength));
  }
}
