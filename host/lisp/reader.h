// The LISP reader: text of the command line or a script turned into values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lisp/value.h"

namespace zr::lisp {

// Reads every expression of `text` (";" starts a comment to the end of the line). Symbols are
// upper-cased; nil reads as nil; 'x reads as (QUOTE x); strings take the escapes \" \\ \n \r
// \t \e and \nnn (octal). An integer outside 32 bits reads as a real. Parentheses and quotes
// nest to any depth. False with a message ("parenthèse fermante manquante", "chaîne non
// terminée" ...) on malformed text.
bool readAll(std::string_view text, std::vector<Value>& out, std::string& error);
// The first expression of `text` (nil when there is none), as the read function gives it.
bool readFirst(std::string_view text, Value& out, std::string& error);

// How a text typed so far is left open: the parentheses not yet closed (outside strings and
// comments; a closing one too many counts for nothing) and whether a string is not yet ended.
struct Unfinished {
  int parentheses = 0;
  bool inString = false;
};
Unfinished unfinished(std::string_view text);
// Whether `text` is left open, so that a command line asks for the rest of the expression.
bool needsMoreInput(std::string_view text);

}  // namespace zr::lisp
