// The LISP built-ins on lists, types and output.
#include <string>

#include "core/console.h"
#include "lisp/args.h"
#include "lisp/state.h"

namespace zr::lisp::detail {
namespace {

// Takes the evaluated arguments as they are, with no arity check: the evaluator hands over either
// its own argument vector or a copy, so moving them out is allowed.
bool fnList(Args& a, Value& r, std::string&) {
  r = Value::list(std::move(a));
  return true;
}

// car and cdr and their compositions: "CADDR" takes the cdr twice, then the car.
bool walk(const char* path, const Value& start, Value& r, std::string& e) {
  // Counts the path's letters by hand; the loop below reads them from the last to the first, since
  // the letter nearest the R is applied first.
  size_t n = 0;
  while (path[n] != '\0') ++n;
  Value v = start;
  // Counts down without going below zero: for (cadr '(1 2 3)), path "AD" takes the 'D' to (2 3),
  // then the 'A' to 2.
  for (size_t k = n; k-- > 0;) {
    if (!needList(v, e)) return false;
    // Once the walk reaches nil, every further car or cdr is nil too, so it stops there; a
    // non-list fails in needList first.
    if (v.isNil()) break;
    v = path[k] == 'A' ? v.items.front() : rest(v);
  }
  r = std::move(v);
  return true;
}

// Builtin is a plain function pointer, so each path is a template argument and not a capture,
// giving every name its own function.
template <const char* Path>
bool fnWalk(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  return walk(Path, a[0], r, e);
}

// Template arguments need arrays with static storage, so the paths are named arrays here rather
// than literals at the point of use.
constexpr char kA[] = "A", kD[] = "D", kAA[] = "AA", kAD[] = "AD", kDA[] = "DA", kDD[] = "DD", kAAA[] = "AAA",
               kAAD[] = "AAD", kADA[] = "ADA", kADD[] = "ADD", kDAA[] = "DAA", kDAD[] = "DAD", kDDA[] = "DDA",
               kDDD[] = "DDD";

bool fnNth(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e)) return false;
  // Rejects a negative index here, before the cast to size_t would turn it into a huge value.
  if (a[0].kind != Kind::Int || a[0].i < 0) return badType("fixnump:", a[0], e);
  if (!needList(a[1], e)) return false;
  const auto n = static_cast<size_t>(a[0].i);
  // An index past the proper items gives nil, not an error: (nth 5 '(a b)) is nil.
  r = n < a[1].properSize() ? a[1].items[n] : Value::nil();
  return true;
}

bool fnCons(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e)) return false;
  r = Value::cons(std::move(a[0]), std::move(a[1]));
  return true;
}

bool fnLength(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needProperList(a[0], e)) return false;
  // A dotted list is refused by needProperList, so its tail is never counted.
  r = Value::wideInteger(static_cast<int64_t>(a[0].items.size()));
  return true;
}

bool fnAppend(Args& a, Value& r, std::string& e) {
  // All arguments are checked and their sizes summed before anything is allocated, so a failure
  // builds nothing; with no arguments the result is the empty list.
  size_t total = 0;
  for (const auto& v : a) {
    if (!needProperList(v, e)) return false;
    total += v.items.size();
  }
  // Bounded as a string is: the list is refused before it is made.
  if (!listFits(total)) {
    e = kOutOfMemory;
    return false;
  }
  std::vector<Value> items;
  items.reserve(total);
  for (const auto& v : a) items.insert(items.end(), v.items.begin(), v.items.end());
  r = Value::list(std::move(items));
  return true;
}

bool fnReverse(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needProperList(a[0], e)) return false;
  std::vector<Value> items = a[0].items.toVector();
  r = Value::list(std::vector<Value>(items.rbegin(), items.rend()));
  return true;
}

bool fnLast(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  // Gives the last item itself, and nil for nil.
  r = a[0].isNil() ? Value::nil() : a[0].items.back();
  return true;
}

bool fnAssoc(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needList(a[1], e)) return false;
  r = Value::nil();
  for (const auto& item : a[1].items) {
    // Items that are not lists are skipped; the first pair whose key equals the first argument is
    // returned whole.
    if (item.kind == Kind::List && valuesEqual(item.items.front(), a[0])) {
      r = item;
      break;
    }
  }
  return true;
}

// (member x list): the list from the first item equal to x on (sharing its items), or nil.
bool fnMember(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needList(a[1], e)) return false;
  r = Value::nil();
  const Value& list = a[1];
  // Bounded by properSize, so a dotted tail is never compared with x.
  for (size_t k = 0; k < list.properSize(); ++k) {
    if (!valuesEqual(list.items[k], a[0])) continue;
    r.kind = Kind::List;
    r.items = list.items.rest(k);
    r.dotted = list.dotted;
    break;
  }
  return true;
}

// (subst new old tree): the tree with every part equal to `old` replaced by `new`, at any depth.
// Lists are rebuilt bottom-up on a stack of their own; an unchanged list keeps its items.
bool fnSubst(Args& a, Value& r, std::string& e) {
  // When the whole tree equals old, it returns the replacement; any other non-list comes back as
  // it is.
  if (!arity(a, 3, 3, e)) return false;
  const Value& replacement = a[0];
  const Value& old = a[1];
  if (valuesEqual(a[2], old)) {
    r = replacement;
    return true;
  }
  if (a[2].kind != Kind::List) {
    r = a[2];
    return true;
  }
  // One frame per list being rebuilt: next is the index of the next child, items the rebuilt
  // children, changed whether any of them differs.
  struct Open {
    explicit Open(const Value* l) : list(l) {}
    const Value* list;
    size_t next = 0;
    std::vector<Value> items;
    bool changed = false;
  };
  std::vector<Open> open;
  open.emplace_back(&a[2]);
  for (;;) {
    // Taken again on each pass because emplace_back may move the frames; that is why every branch
    // ends with continue.
    Open& top = open.back();
    if (top.next < top.list->items.size()) {
      const Value& item = top.list->items[top.next++];
      if (valuesEqual(item, old)) {
        top.items.push_back(replacement);
        top.changed = true;
      } else if (item.kind == Kind::List) {
        open.emplace_back(&item);
      } else {
        top.items.push_back(item);
      }
      continue;
    }
    // For (subst 'x 'a '(a (b a))): the inner frame builds (b x) and is marked changed, which
    // passes to the outer frame, so the result is (x (b x)).
    Value done;
    if (top.changed) {
      done.kind = Kind::List;
      done.items = std::move(top.items);
      done.dotted = top.list->dotted;
    } else {
      done = *top.list;
    }
    const bool changed = top.changed;
    open.pop_back();
    if (open.empty()) {
      r = std::move(done);
      return true;
    }
    open.back().items.push_back(std::move(done));
    // Marks a parent as changed when any child changed, so an unchanged list is copied whole
    // instead of rebuilt.
    open.back().changed = open.back().changed || changed;
  }
}

bool fnListp(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  r = a[0].isList() ? Value::t() : Value::nil();
  return true;
}

bool fnAtom(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  // T for every value whose kind is not List.
  r = a[0].kind == Kind::List ? Value::nil() : Value::t();
  return true;
}

bool fnNot(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  // Also registered as NULL.
  r = a[0].isNil() ? Value::t() : Value::nil();
  return true;
}

bool fnEqual(Args& a, Value& r, std::string& e) {
  // Also registered as EQ; the optional third argument is a numeric tolerance passed to
  // valuesEqual.
  if (!arity(a, 2, 3, e)) return false;
  double fuzz = 0.0;
  if (a.size() == 3) {
    if (!a[2].isNumber()) return badType("numberp:", a[2], e);
    fuzz = a[2].number();
  }
  r = valuesEqual(a[0], a[1], fuzz) ? Value::t() : Value::nil();
  return true;
}

bool fnType(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  // Indexed by the Kind's integer value, so the order must match the enum; an empty name gives
  // nil.
  const char* names[] = {"", "SYM", "INT", "REAL", "STR", "SYM", "LIST", "ENAME", "PICKSET", ""};
  const char* n = names[static_cast<int>(a[0].kind)];
  r = *n == '\0' ? Value::nil() : Value::sym(n);
  return true;
}

bool fnPrinc(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 1, e)) return false;
  // With no argument nothing is written and the result is the void value.
  if (a.empty()) { r = Value::voidValue(); return true; }
  zr::Console::instance().write(princValue(a[0]));
  r = a[0];
  return true;
}

bool fnPrin1(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 1, e)) return false;
  if (a.empty()) { r = Value::voidValue(); return true; }
  zr::Console::instance().write(printValue(a[0]));
  r = a[0];
  return true;
}

bool fnPrint(Args& a, Value& r, std::string& e) {
  // Writes a newline before the value and a space after it, and returns the value.
  if (!arity(a, 0, 1, e)) return false;
  if (a.empty()) { r = Value::voidValue(); return true; }
  // Written apart: "\n" + text trips a false -Wrestrict of g++ 12 at -O3.
  zr::Console::instance().write("\n");
  zr::Console::instance().write(printValue(a[0]));
  zr::Console::instance().write(" ");
  r = a[0];
  return true;
}

bool fnPrompt(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  zr::Console::instance().write(a[0].s);
  // Writes the string as it is and returns nil.
  r = Value::nil();
  return true;
}

bool fnTerpri(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 0, e)) return false;
  zr::Console::instance().write("\n");
  r = Value::nil();
  return true;
}

}  // namespace

// Called once when the interpreter state is first made.
void registerListBuiltins() {
  registerBuiltins({
      {"LIST", fnList},       {"CAR", fnWalk<kA>},     {"CDR", fnWalk<kD>},     {"CAAR", fnWalk<kAA>},
      {"CADR", fnWalk<kAD>},  {"CDAR", fnWalk<kDA>},   {"CDDR", fnWalk<kDD>},   {"CAAAR", fnWalk<kAAA>},
      {"CAADR", fnWalk<kAAD>}, {"CADAR", fnWalk<kADA>}, {"CADDR", fnWalk<kADD>}, {"CDAAR", fnWalk<kDAA>},
      {"CDADR", fnWalk<kDAD>}, {"CDDAR", fnWalk<kDDA>}, {"CDDDR", fnWalk<kDDD>}, {"NTH", fnNth},
      {"CONS", fnCons},       {"LENGTH", fnLength},    {"APPEND", fnAppend},    {"REVERSE", fnReverse},
      {"LAST", fnLast},       {"ASSOC", fnAssoc},      {"MEMBER", fnMember},    {"SUBST", fnSubst},
      {"LISTP", fnListp},     {"ATOM", fnAtom},        {"NOT", fnNot},          {"NULL", fnNot},
      {"EQUAL", fnEqual},     {"EQ", fnEqual},         {"TYPE", fnType},        {"PRINC", fnPrinc},
      {"PRIN1", fnPrin1},     {"PRINT", fnPrint},      {"PROMPT", fnPrompt},    {"TERPRI", fnTerpri},
  });
}

}  // namespace zr::lisp::detail
