// The LISP reader: text of the command line or a script turned into values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lisp/value.h"

namespace zr::lisp {

// Reads every expression of `text` (";" starts a comment to the end of the line). Symbols are
// upper-cased; nil reads as nil; 'x reads as (QUOTE x); strings take the escapes \" \\ \n \r
// \t \e and \nnn (octal). An integer outside 32 bits reads as a real. False with a message
// ("parenthèse fermante manquante", "chaîne non terminée" ...) on malformed text.
bool readAll(std::string_view text, std::vector<Value>& out, std::string& error);

// Whether `text` opens more parentheses than it closes (outside strings and comments), so
// that a command line can ask for the rest of the expression.
bool needsMoreInput(std::string_view text);

}  // namespace zr::lisp
