// Text, number, path and debug-file utilities: chainage texts, tokens, number recognition, the
// support-file path, the shared 260-character result buffer and the debug dump files.
#pragma once

#include <string>

#include "compat/cstring.h"

// Size of the module's shared text buffer (getSupportFilePath, replicate, formatLabelReal).
constexpr int kTailleTexteCommun = 260;

// Writes a text on the command line (with the host: texteUtilHote.cpp, outside the calculation
// library).
void printCommandLine(const char* text);

// Chainage text of x with `decimals` decimals. Mode 0: "%.Nf". Mode 1 "PK %d+%.Nf", mode 2
// "%d+%.Nf", other modes "%d %.Nf" of the kilometre and the metres, the metres written on three
// digits ("1+005.20"). The metres are rounded to
// the decimals before the kilometre is split (999.9996, 3 decimals: "1+000.000"), and a negative
// chainage keeps its sign before the kilometre ("PK -1+234.50").
void formatPK(double x, CString& out, int decimals, int mode);
// `count` copies of c in the shared buffer; outside 0..255 "" and two texts are logged to the
// message file (logMessage).
char* replicate(char c, int count);
// Copies text without leading and trailing " " into dest (which must hold strlen(text) + 1).
char* trimSpacesCopy(char* dest, const char* text);
// Splits text at the separator characters into out (emptied first): a text starting with "*"
// gives nothing; "..." quotes a token (quotes dropped, empty quoted tokens dropped); no empty
// tokens.
void splitTokens(const char* text, const CString& separators, CStringArray& out);
// NUL 5, sign 3, "." 1, digit 2, "E" 4, other 6.
int numberCharClass(char c);
// Decimal numbers of the form [sign] digits [. [digits] [E [sign] digits]]: 12, -5, +3.25,
// 1.5E-3, 1.E4 are numbers; "", .5, 5., 1E3, 1,5, 1.5e3 are not.
bool isNumberString(const char* text);
// When isNumberString accepts text: out = its value (locale-independent), true.
bool stringToDouble(const char* text, double* out);
CString prefixCrLf(const char* text);
// The printf-style text of `format` and its values, whatever its length (CString::Format's text;
// a CString takes it as it is).
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "%s%.2f" of label and value in the shared buffer ("" when it would not fit).
char* formatLabelReal(const char* label, double value);

// Folder from "MORVAINE" (else "C:\ZUREREV4.5\VREL"), trailing "\" removed, "\" and name, in the
// shared buffer. A path that does not fit gives "" (which opens nothing).
char* getSupportFilePath(const char* name);
// The next 4 bytes of fd as an int32 without moving the position; -1 when fewer than 4 came.
int peekInt32(int fd);

// The environment variable naming the debug file (a "DEBUGINFO.MSG" of one's choice); without
// it no dump is written.
constexpr const char* kVariableDebug = "ZUREREV_DEBUGINFO";
// Appends "\n", indent spaces and text to the file ZUREREV_DEBUGINFO names, through the host's
// checks of every write (never an installed file, a link leading out of its folder or a named
// pipe); nothing when no file is named or it cannot be opened.
void logDebugInfo(int indent, const CString& text);
// logDebugInfo(0, "\n" + text).
void logDebugText(const char* text);
// Appends the first 8 bytes as " %2X" each, as one text, to the message file (logMessage).
void logHexBytes(const unsigned char* bytes);
int getErrno();
