// Text, number, path and debug-file utilities of the common library.
#include "texteUtil.h"

#include <cerrno>
#include <cstdarg>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compat/filechecks.h"
#include "compat/io.h"
#include "memoire.h"

namespace {
// Every char* that replicate, formatLabelReal and getSupportFilePath return points here, so each
// call overwrites the text an earlier call returned; a caller copies it before the next call.
char g_texteCommun[kTailleTexteCommun];

// Copies text into the shared buffer when it fits; else the buffer holds "".
char* versTexteCommun(const std::string& text) {
  // The limit leaves room for the terminating NUL: 259 characters fit exactly, and 260 or more
  // give "".
  if (text.size() >= sizeof g_texteCommun) {
    g_texteCommun[0] = '\0';
  } else {
    std::memcpy(g_texteCommun, text.c_str(), text.size() + 1);
  }
  return g_texteCommun;
}

bool estSeparateur(char c, const CString& separators) {
  return c != '\0' && separators.Find(c) >= 0;
}
}  // namespace

void formatPK(double x, CString& out, int decimals, int mode) {
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  if (mode == 0) {
    out.Format("%.*f", decimals, x);
    return;
  }
  // Round the metres as they will be shown, then split off the kilometre, so that 999.9996
  // reads 1+000.000 rather than 0+1000.000.
  char rounded[64];
  // The kilometre split works from the printed |x| rather than x, so that it uses the value the
  // metres will show: 999.9996 at 3 decimals prints "1000.000", so a = 1000, km = 1 and m = 0.
  std::snprintf(rounded, sizeof rounded, "%.*f", decimals, std::fabs(x));
  double a = std::strtod(rounded, nullptr);
  double kmReal = std::floor(a / 1000.0);
  // a / 1000 can round up to the next integer when a sits just below a multiple of 1000; stepping
  // back keeps kmReal * 1000 at or below a.
  if (kmReal * 1000.0 > a) kmReal -= 1.0;
  double m = a - kmReal * 1000.0;
  if (m < 0) m = 0;
  long long km = static_cast<long long>(kmReal);
  // The sign is dropped when the rounded value is zero, so -0.0004 at 3 decimals gives "0+000.000"
  // and not "-0+000.000".
  const char* sign = (x < 0 && a != 0.0) ? "-" : "";
  // Metres on three digits, as chainages are read (1+005.20): the width counts the point.
  int width = decimals > 0 ? 4 + decimals : 3;
  switch (mode) {
    case 1: out.Format("PK %s%lld+%0*.*f", sign, km, width, decimals, m); break;
    case 2: out.Format("%s%lld+%0*.*f", sign, km, width, decimals, m); break;
    default: out.Format("%s%lld %0*.*f", sign, km, width, decimals, m); break;
  }
}

char* replicate(char c, int count) {
  // The upper bound keeps count and the NUL written at g_texteCommun[count] inside the 260-byte
  // buffer.
  if (count < 0 || count > 255) {
    std::snprintf(g_texteCommun, sizeof g_texteCommun, "caractere :%c  Nombre:%d", c, count);
    logMessage("\nErreur sur replicate !!");
    logMessage(g_texteCommun);
    g_texteCommun[0] = '\0';
    return g_texteCommun;
  }
  std::memset(g_texteCommun, c, static_cast<size_t>(count));
  g_texteCommun[count] = '\0';
  return g_texteCommun;
}

char* trimSpacesCopy(char* dest, const char* text) {
  if (!text) text = "";
  const char* b = text;
  while (*b == ' ') ++b;
  const char* e = b + std::strlen(b);
  while (e > b && e[-1] == ' ') --e;
  size_t n = static_cast<size_t>(e - b);
  // memmove rather than memcpy lets dest be text itself, for a trim in place.
  std::memmove(dest, b, n);
  dest[n] = '\0';
  return dest;
}

void splitTokens(const char* text, const CString& separators, CStringArray& out) {
  out.RemoveAll();
  // out stays empty for a null text or one starting with "*".
  if (!text || text[0] == '*') return;
  const char* p = text;
  while (*p) {
    if (*p == '"') {
      // Everything up to the next quote is one token, separators included: with ",", a,"b c",d
      // gives a, b c and d.
      const char* start = ++p;
      while (*p && *p != '"') ++p;
      if (p > start) out.Add(CString(start, static_cast<int>(p - start)));
      // An unclosed quote takes the rest of the text as its token.
      if (!*p) return;
      ++p;
    } else if (estSeparateur(*p, separators)) {
      ++p;
    } else {
      const char* start = p;
      while (*p && !estSeparateur(*p, separators)) ++p;
      // A run of separators is skipped one character at a time, so it yields no empty token.
      out.Add(CString(start, static_cast<int>(p - start)));
    }
  }
}

int numberCharClass(char c) {
  if (c == '\0') return 5;
  if (c == '+' || c == '-') return 3;
  if (c == '.') return 1;
  if (c >= '0' && c <= '9') return 2;
  if (c == 'E') return 4;
  return 6;
}

bool isNumberString(const char* text) {
  if (!text) return false;
  constexpr int kRefus = -1;
  // Columns: ".", digit, sign, "E" (classes 1 to 4); other classes reject.
  static constexpr int kTransitions[10][4] = {
      {9, 8, 1, kRefus},      {kRefus, 2, kRefus, kRefus}, {3, 2, kRefus, kRefus},      {kRefus, 4, kRefus, 5},
      {kRefus, 4, kRefus, 5}, {kRefus, 7, 6, kRefus},      {kRefus, 7, kRefus, kRefus}, {kRefus, 7, kRefus, kRefus},
      {3, 2, kRefus, kRefus}, {kRefus, 9, kRefus, kRefus}};
  int state = 0;
  for (const char* p = text; *p; ++p) {
    int cls = numberCharClass(*p);
    // Only ".", digits, signs and "E" can move the machine, so "e", "," and spaces reject the text
    // at once.
    if (cls < 1 || cls > 4) return false;
    state = kTransitions[state][cls - 1];
    if (state == kRefus) return false;
  }
  // The accepting states are digits with no point (8 or 2), digits after the point (4) and
  // exponent digits (7). "-1.5E-3" goes 0→1→2→3→4→5→6→7 and is accepted; "5." stops in 3 and ".5"
  // in 9, so both are refused.
  return state == 2 || state == 4 || state == 7 || state == 8;
}

bool stringToDouble(const char* text, double* out) {
  if (!isNumberString(text)) return false;
  // from_chars refuses a leading "+", which isNumberString allows, so it is skipped here; a "-" is
  // passed on.
  const char* b = text[0] == '+' ? text + 1 : text;
  const char* e = text + std::strlen(text);
  double v = 0;
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc::result_out_of_range) {
    v = std::strtod(text, nullptr);  // overflow: the run-time's HUGE_VAL, as atof gives
  } else if (r.ec != std::errc() || r.ptr != e) {
    return false;
  }
  *out = v;
  return true;
}

CString prefixCrLf(const char* text) { return CString("\r\n") + (text ? text : ""); }

std::string formatText(const char* format, ...) {
  CString texte;
  va_list valeurs;
  va_start(valeurs, format);
  texte.FormatV(format, valeurs);
  va_end(valeurs);
  return texte.str();
}

char* formatLabelReal(const char* label, double value) {
  char buf[512];
  // The buffer is larger than the shared one: a text of 260 characters or more gives "" rather
  // than a cut text.
  int n = std::snprintf(buf, sizeof buf, "%s%.2f", label ? label : "", value);
  if (n < 0 || n >= kTailleTexteCommun) return versTexteCommun("");
  return versTexteCommun(buf);
}

char* getSupportFilePath(const char* name) {
  const char* env = std::getenv("MORVAINE");
  std::string folder = env ? env : "C:\\ZUREREV4.5\\VREL";
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  std::string path = folder + "\\" + (name ? name : "");
  return versTexteCommun(path);
}

int peekInt32(int fd) {
  // The position is put back after the read so the caller's next read starts where it would have;
  // when _tell fails it is not restored.
  long pos = _tell(fd);
  int32_t v = 0;
  int n = _read(fd, &v, 4);
  if (pos >= 0) _lseek(fd, pos, SEEK_SET);
  // A stored -1 reads the same as a short read.
  return n == 4 ? v : -1;
}

void logDebugInfo(int indent, const CString& text) {
  // Written only when asked: a damaged record leaves nothing in the user's working folder.
  const char* fichier = std::getenv(kVariableDebug);
  if (fichier == nullptr || *fichier == '\0') return;
  std::FILE* f = zr::openForAppend(fichier);
  if (!f) return;
  std::fputc('\n', f);
  for (int i = 0; i < indent; ++i) std::fputc(' ', f);
  std::fputs(text.GetString(), f);
  // The file is opened and closed on each call, so each line is on disk once the call returns.
  std::fclose(f);
}

void logDebugText(const char* text) { logDebugInfo(0, CString("\n") + (text ? text : "")); }

void logHexBytes(const unsigned char* bytes) {
  // bytes must point to at least 8 readable bytes.
  if (!bytes) return;
  char line[8 * 4 + 1];
  int at = 0;
  for (int i = 0; i < 8; ++i) at += std::snprintf(line + at, sizeof line - at, " %2X", bytes[i]);
  logMessage(line);
}

int getErrno() { return errno; }
