// The host's LISP evaluator and function registry: what the command line and scripts run,
// and what the application layer uses to serve plug-ins' LISP functions.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lisp/value.h"

namespace zr::lisp {

// A built-in function: evaluated arguments in, result out; false with `error` on failure.
using Builtin = bool (*)(std::vector<Value>& args, Value& result, std::string& error);
// Sends the invoke message to the application `app` for its function code `code`.
using Invoker = int (*)(const void* app, int code);

// Reads and evaluates every expression of `text`; `result` is the last value. False with the
// message on a read or evaluation error (the command line prints "; erreur: " + message).
bool evalText(std::string_view text, Value& result, std::string& error);
bool eval(const Value& expression, Value& result, std::string& error);
// Calls the function `name` (built-in, defun'd or defined by a plug-in) on evaluated arguments.
bool callFunction(std::string_view name, const std::vector<Value>& args, Value& result,
                  std::string& error);

// The error of an evaluation that needs more memory than there is: the allocation that failed
// is given back, the evaluation stops there and the program goes on.
inline constexpr const char* kOutOfMemory = "mémoire insuffisante";
// The most bytes one string built by LISP (strcat) may take; a longer one is refused with
// kOutOfMemory before it is allocated. 0 puts back the default: a quarter of the memory the
// program may take (its address-space or data limit, else the machine's memory).
void setStringCeiling(size_t bytes);
size_t stringCeiling();
// The most memory the program may hold when LISP makes a string of a mebibyte or more (its
// resident size with the new string counted): beyond it the string is refused with
// kOutOfMemory, so that strings kept side by side, each below the string ceiling, cannot take
// the machine's memory either. 0 puts back the default: half the memory the program may take.
void setMemoryCeiling(size_t bytes);
size_t memoryCeiling();
// Whether a string of `bytes` may be made now, under both ceilings.
bool stringFits(size_t bytes);
// Whether a list of `items` items may be made now, under the same ceilings (each item counting
// its place, sizeof(Value)): a list is bounded as a string is.
bool listFits(size_t items);
// Whether an evaluation runs: what runs out of memory in it is an error of the evaluation
// (kOutOfMemory), so that a copy of a value that would pass the ceilings fails there.
bool evaluating();

// The check of the interrupt key (Ctrl+C): asked every few thousand evaluation steps; when it
// answers true, the evaluation stops with the error "fonction annulée". Null: never asked.
void setBreakCheck(bool (*check)());

// Whether `name` is a function of the current document (a plug-in's or a defun) or a built-in.
bool isFunction(std::string_view name);
// Whether `name` is defined by a plug-in or a defun in the current document (not a built-in).
bool isDefinedFunction(std::string_view name);
// Names of the functions defined in the current document (plug-ins' and defuns), sorted.
std::vector<std::string> definedFunctionNames();
// Those that the application `app` defined, or with null those defined in LISP (defun), sorted.
std::vector<std::string> functionNamesOf(const void* app);
std::vector<std::string> builtinNames();

void registerBuiltin(std::string_view name, Builtin function);
struct BuiltinEntry {
  const char* name;
  Builtin function;
};
void registerBuiltins(std::initializer_list<BuiltinEntry> entries);

// The document whose functions and variables are in use (any stable key; null for none).
void setCurrentDocument(const void* document);
const void* currentDocument();
// Forgets a closed document's functions and variables.
void dropDocument(const void* document);
// The application whose message is being handled: acedDefun defines functions for it.
void setCurrentApp(const void* app);
const void* currentApp();
// Whether a function of `app` (any application when null) is being called.
bool isAppCalled(const void* app);
// Removes every function of `app` from every document (after it is unloaded).
void forgetApp(const void* app);
void setInvoker(Invoker invoker);

// Variables of the current document.
void setVariable(std::string_view name, Value value);
bool getVariable(std::string_view name, Value& value);

}  // namespace zr::lisp
