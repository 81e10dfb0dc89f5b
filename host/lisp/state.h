// The LISP layer's state shared by the evaluator and the plug-in interface (private header).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lisp/interp.h"

namespace zr::lisp::detail {

struct Defined {
  const void* app = nullptr;
  int code = 0;
};

// A function defined in LISP (defun, lambda): parameters, local variables and body.
struct UserFunction {
  std::vector<std::string> params;
  std::vector<std::string> locals;
  ItemList body;
};

struct DocumentContext {
  std::map<std::string, Defined, std::less<>> defined;
  std::map<std::string, UserFunction, std::less<>> userFunctions;
  std::map<std::string, Value, std::less<>> variables;
};

// One call of a plug-in's function: its arguments and the result it sets.
struct Frame {
  int code = 0;
  const void* app = nullptr;
  resbuf* args = nullptr;
  Value result;
  bool resultSet = false;
};

struct State {
  std::map<const void*, DocumentContext> documents;
  const void* document = nullptr;
  const void* app = nullptr;
  Invoker invoker = nullptr;
  std::map<std::pair<const void*, int>, int (*)()> directFunctions;
  std::map<std::string, Builtin, std::less<>> builtins;
  std::vector<Frame*> frames;
  int depth = 0;

  DocumentContext& context() { return documents[document]; }
};

State& state();
// Calls a plug-in's function defined as `d` with the given arguments.
bool callDefined(const Defined& d, const std::vector<Value>& args, Value& result, std::string& error);
// Calls a function given as a value: a symbol naming one, or a lambda list.
bool callValue(const Value& function, const std::vector<Value>& args, Value& result, std::string& error);

// The built-ins of each family, registered when the state is made.
void registerListBuiltins();
void registerNumberBuiltins();
void registerStringBuiltins();
void registerEvalBuiltins();

// Whether the interrupt key was pressed, asked now rather than after some thousand steps: for a
// built-in whose one step is long (a string of megabytes built). True (the break taken) with the
// error "fonction annulée".
bool breakAsked(std::string& error);

// The value of a number written beyond the doubles' range: infinite for a large exponent, zero
// for a small one, with its sign.
double beyondDoubles(std::string_view written);

}  // namespace zr::lisp::detail
