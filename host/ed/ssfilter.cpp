// Selection filters: parsing of filter lists into a tree of terms and testing of data lists.
#include "ed/ssfilter.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "core/text.h"
#include "ed/wcmatch.h"

namespace zr::ed {

// One node of the parsed filter tree. An Item node holds a group code, its operators and its own
// copy of the filter item. An And, Or, Xor or Not node holds its terms in children. An Apps node
// holds application name patterns.
struct SelectionFilter::Node {
  enum Kind { Item, And, Or, Xor, Not, Apps };
  Kind kind = And;
  int code = 0;
  std::vector<std::string> ops;  // relational operators, per coordinate for points
  resbuf* value = nullptr;       // owned copy of the filter item
  std::vector<std::string> apps;
  std::vector<Node> children;

  Node() = default;
  explicit Node(Kind k) : kind(k) {}
  // Move construction starts from default members, with value null, and then swaps. The source
  // therefore ends with a null value, and its destructor has nothing to release.
  Node(Node&& o) noexcept { *this = std::move(o); }
  // Assignment swaps instead of overwriting. This node's previous value passes to the source and
  // is released when the source is destroyed, so each copy stays owned by exactly one node.
  Node& operator=(Node&& o) noexcept {
    std::swap(kind, o.kind);
    std::swap(code, o.code);
    std::swap(ops, o.ops);
    std::swap(value, o.value);
    std::swap(apps, o.apps);
    std::swap(children, o.children);
    return *this;
  }
  ~Node() { acutRelRb(value); }
};

namespace {

using Node = SelectionFilter::Node;

// A null string upper-cases to empty.
std::string upper(const char* s) { return zr::text::toUpper(s != nullptr ? s : ""); }

int normalizeCode(int code) { return code == RTDXF0 ? 0 : code; }

bool isNumberKind(RbValueKind k) {
  return k == RbValueKind::Real || k == RbValueKind::Short || k == RbValueKind::Long ||
         k == RbValueKind::Int64;
}

// Short, Long and Int64 values are widened to double. Any other kind yields 0.
double numberOf(const resbuf* rb) {
  switch (acutRbValueKind(rb->restype)) {
    case RbValueKind::Real: return rb->resval.rreal;
    case RbValueKind::Short: return rb->resval.rint;
    case RbValueKind::Long: return rb->resval.rlong;
    case RbValueKind::Int64: return static_cast<double>(rb->resval.mnInt64);
    default: return 0;
  }
}

// Points fall into the numeric list, so each of their coordinates may use ordering and bit
// operators. Strings allow only equality, the three not-equal spellings and "*".
bool validOp(const std::string& op, RbValueKind kind) {
  static const char* const numeric[] = {"=", "!=", "/=", "<>", "<", "<=", ">", ">=", "*", "&", "&="};
  static const char* const text[] = {"=", "!=", "/=", "<>", "*"};
  if (kind == RbValueKind::String) {
    for (const char* o : text)
      if (op == o) return true;
    return false;
  }
  for (const char* o : numeric)
    if (op == o) return true;
  return false;
}

bool isNotEqual(const std::string& op) { return op == "!=" || op == "/=" || op == "<>"; }

bool compareNumbers(double a, const std::string& op, double b) {
  // The tolerance is relative to the filter value b. For b = 1000 it is 1e-7, so a = 1000.00000005
  // counts as equal. For |b| below 1 it is an absolute 1e-10.
  const bool equal = std::fabs(a - b) <= 1e-10 * std::max(1.0, std::fabs(b));
  if (op == "=") return equal;
  if (isNotEqual(op)) return !equal;
  // Ordering excludes tolerance-equal values, so "<" and "=" never hold together.
  if (op == "<") return a < b && !equal;
  if (op == "<=") return a < b || equal;
  if (op == ">") return a > b && !equal;
  if (op == ">=") return a > b || equal;
  if (op == "*") return true;
  // Bit tests round both sides to the nearest integer. For example, 6.4 and 2.6 become 6 and 3;
  // "&" holds because 6 & 3 = 2, and "&=" fails because 2 != 3.
  const long long ia = std::llround(a), ib = std::llround(b);
  if (op == "&") return (ia & ib) != 0;
  if (op == "&=") return (ia & ib) == ib;
  return false;
}

// The "positive" test of one entity value against the item (before "not equal" is applied).
// `stopped` is set when a long wild-card match gave up on the interrupt key: the answer then
// means nothing, and every caller gives up at once.
bool testValue(const Node& item, const resbuf* entity, const std::string& op, bool& stopped) {
  // The kind comes from the filter item. The entity group being compared has the same code, so its
  // union is read the same way.
  const RbValueKind kind = acutRbValueKind(item.value->restype);
  if (kind == RbValueKind::String) {
    const char* s = entity->resval.rstring != nullptr ? entity->resval.rstring : "";
    bool interrupted = false;
    const bool match = wcMatch(s, item.value->resval.rstring, /*ignoreCase=*/true, &interrupted);
    stopped = stopped || interrupted;
    // An interrupted match never counts as a match, even when wcMatch reported one.
    return match && !interrupted;
  }
  if (kind == RbValueKind::Point) {
    for (int i = 0; i < 3; ++i) {
      // Three operators apply to x, y and z in turn, and a single operator applies to all three.
      // No operator means "=". The `op` argument is not used here, which is why matchItem never
      // negates points.
      const std::string o = item.ops.size() == 3 ? item.ops[i] : item.ops.empty() ? "=" : item.ops.front();
      if (!compareNumbers(entity->resval.rpoint[i], o, item.value->resval.rpoint[i])) return false;
    }
    return true;
  }
  if (isNumberKind(kind)) return compareNumbers(numberOf(entity), op, numberOf(item.value));
  return false;
}

// The default of a group an entity data list leaves out, or null.
resbuf* defaultFor(int code) {
  static const double normal[3] = {0, 0, 1};
  switch (code) {
    case 62: return acutBuildList(62, 256, 0);
    case 6: return acutBuildList(6, "BYLAYER", 0);
    case 67: return acutBuildList(67, 0, 0);
    case 39: return acutBuildList(39, 0.0, 0);
    case 210: return acutBuildList(210, normal, 0);
    default: return nullptr;
  }
}

// The names of the entity's class and of the classes it derives from ("AcDbLine", "AcDbCurve",
// "AcDbEntity" ...), which a subclass marker (group 100) of a filter also matches.
using Classes = std::vector<std::string>;

// Only string items of group 100 use class names. Each name is wrapped in a stack resbuf that
// points into the string, so testValue can be reused; nothing is allocated or released. The first
// class that matches wins.
bool matchClass(const Node& item, const Classes* classes, const std::string& op, bool& stopped) {
  if (item.code != 100 || classes == nullptr || acutRbValueKind(item.value->restype) != RbValueKind::String)
    return false;
  for (const std::string& name : *classes) {
    resbuf marker{};
    marker.restype = 100;
    marker.resval.rstring = const_cast<char*>(name.c_str());
    if (testValue(item, &marker, op, stopped)) return true;
    if (stopped) return false;
  }
  return false;
}

bool matchItem(const Node& item, const resbuf* data, const Classes* classes, bool& stopped) {
  const std::string op = item.ops.empty() ? std::string("=") : item.ops.front();
  // A lone "*" passes even when the entity lacks the group. "*,*,*" on a point still goes through
  // the per-coordinate test, which needs a point group or a default.
  if (op == "*" && item.ops.size() <= 1) return true;
  // Extended-data codes are looked for past the -3 marker. The scan for any other code ends at
  // that marker.
  const bool inXdataRange = item.code >= 1000;
  // For points the per-coordinate operators decide; "not equal" on a point is a coordinate op.
  const bool negate = acutRbValueKind(item.value->restype) != RbValueKind::Point && isNotEqual(op);
  const std::string positive = negate ? "=" : op;
  // `found` records that some group carries the code; `any` records that one of them passed.
  bool found = false, any = false;
  for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == -3 && !inXdataRange) break;
    if (normalizeCode(rb->restype) != item.code) continue;
    found = true;
    if (testValue(item, rb, positive, stopped)) {
      any = true;
      break;
    }
    if (stopped) return false;
  }
  // Class names are tried only when no data group passed. A class match also counts as found, so
  // the default is then skipped.
  if (!any && matchClass(item, classes, positive, stopped)) found = any = true;
  // The default is used only when the code is absent. With no 62 group, (62 . 256) passes and (-4
  // . "!=") (62 . 1) passes. A missing code that has no default leaves `any` false, so a not-equal
  // test on it passes.
  if (!found && !stopped) {
    // The list is built fresh on each call and released right after the test.
    resbuf* def = defaultFor(item.code);
    if (def != nullptr) {
      any = testValue(item, def, positive, stopped);
      acutRelRb(def);
    }
  }
  if (stopped) return false;
  return negate ? !any : any;
}

// All 1001 names after the -3 marker are gathered. Every pattern must match at least one of them.
// A data list without -3 gathers none and fails. Any interruption stops the whole test.
bool matchApps(const Node& node, const resbuf* data, bool& stopped) {
  const resbuf* rb = data;
  while (rb != nullptr && rb->restype != -3) rb = rb->rbnext;
  std::vector<const char*> present;
  for (; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring != nullptr) present.push_back(rb->resval.rstring);
  for (const std::string& app : node.apps) {
    bool ok = false;
    for (const char* p : present) {
      bool interrupted = false;
      if (wcMatch(p, app.c_str(), /*ignoreCase=*/true, &interrupted)) ok = true;
      if (interrupted) {
        stopped = true;
        return false;
      }
    }
    if (!ok) return false;
  }
  return true;
}

// Once `stopped`, every term gives false without looking further: a NOT never turns an
// interrupted match into a selected entity.
bool evaluate(const Node& node, const resbuf* data, const Classes* classes, bool& stopped) {
  switch (node.kind) {
    case Node::Item: return matchItem(node, data, classes, stopped);
    case Node::Apps: return matchApps(node, data, stopped);
    case Node::And:
      for (const Node& c : node.children)
        if (!evaluate(c, data, classes, stopped)) return false;
      // An empty And, the root of an empty filter, is true.
      return !stopped;
    case Node::Or:
      for (const Node& c : node.children)
        if (evaluate(c, data, classes, stopped)) return !stopped;
      return false;
    case Node::Xor: {
      // The parser guarantees exactly two terms for Xor and one for Not.
      const bool first = evaluate(node.children[0], data, classes, stopped);
      if (stopped) return false;
      const bool second = evaluate(node.children[1], data, classes, stopped);
      return !stopped && first != second;
    }
    case Node::Not: {
      const bool inner = evaluate(node.children[0], data, classes, stopped);
      return !stopped && !inner;
    }
  }
  return false;
}

// Groups nest at most this deep: parsing, testing and freeing a filter recurse once per level.
constexpr int kMaxFilterNesting = 100;

// A recursive-descent parser over the flat filter list. rb_ is one cursor shared by every
// recursion level. The flags are written through references into the SelectionFilter. `error`
// keeps the message of the failure that stopped parsing.
class Parser {
 public:
  Parser(const resbuf* rb, bool& needsXdata, bool& needsClasses)
      : rb_(rb), needsXdata_(needsXdata), needsClasses_(needsClasses) {}

  // Terms until the end of the list or the closing operator `close` (consumed).
  bool terms(Node& group, const std::string& close, int depth = 0) {
    while (rb_ != nullptr) {
      if (rb_->restype == -4) {
        const std::string op = upper(rb_->resval.rstring);
        if (!close.empty() && op == close) {
          rb_ = rb_->rbnext;
          return checkArity(group, close);
        }
        if (op == "<AND" || op == "<OR" || op == "<XOR" || op == "<NOT") {
          // Top-level groups are parsed at depth 1, so groups at depths 1 to 100 are accepted.
          // Opening a group at depth 100 fails.
          if (depth == kMaxFilterNesting)
            return fail("groupes imbriqués sur plus de " + std::to_string(kMaxFilterNesting) + " niveaux");
          rb_ = rb_->rbnext;
          const std::string name = op.substr(1);
          Node sub(name == "AND" ? Node::And : name == "OR" ? Node::Or : name == "XOR" ? Node::Xor : Node::Not);
          if (!terms(sub, name + ">", depth + 1)) return false;
          group.children.push_back(std::move(sub));
          continue;
        }
        // A closer that does not match the open group, such as "OR>" inside "<AND", fails here.
        if (op == "AND>" || op == "OR>" || op == "XOR>" || op == "NOT>")
          return fail("opérateur " + op + " sans ouverture");
        // Any other -4 string is taken as a relational operator for the following item. Its
        // spelling is checked by item().
        rb_ = rb_->rbnext;
        if (rb_ == nullptr || rb_->restype == -4 || rb_->restype == -3)
          return fail("opérateur " + op + " sans valeur");
        if (!item(group, op)) return false;
        continue;
      }
      if (rb_->restype == -3) {
        needsXdata_ = true;
        Node apps(Node::Apps);
        // Application names run up to the first node that is not 1001, and parsing resumes at that
        // node. A null name becomes an empty pattern.
        for (rb_ = rb_->rbnext; rb_ != nullptr && rb_->restype == 1001; rb_ = rb_->rbnext)
          apps.apps.emplace_back(rb_->resval.rstring != nullptr ? rb_->resval.rstring : "");
        if (apps.apps.empty()) return fail("-3 sans application");
        group.children.push_back(std::move(apps));
        continue;
      }
      if (!item(group, "")) return false;
    }
    // The list ended while a group was still open.
    if (!close.empty()) return fail(close + " manquant");
    return true;
  }

  std::string error;

 private:
  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }

  // This runs only when a group closes. The root is never checked, so an empty filter is allowed.
  bool checkArity(const Node& group, const std::string& close) {
    if (group.kind == Node::Not && group.children.size() != 1)
      return fail("<NOT demande un seul terme");
    if (group.kind == Node::Xor && group.children.size() != 2)
      return fail("<XOR demande deux termes");
    if ((group.kind == Node::And || group.kind == Node::Or) && group.children.empty())
      return fail("groupe vide avant " + close);
    return true;
  }

  bool item(Node& group, const std::string& op) {
    Node n(Node::Item);
    n.code = normalizeCode(rb_->restype);
    const RbValueKind kind = acutRbValueKind(rb_->restype);
    // Only kinds that carry a string, a number or a point can be compared.
    if (kind == RbValueKind::None || kind == RbValueKind::Binary || kind == RbValueKind::Name)
      return fail("code de groupe " + std::to_string(n.code) + " non filtrable");
    if (kind == RbValueKind::String && rb_->resval.rstring == nullptr)
      return fail("chaîne absente");
    if (!op.empty()) {
      std::stringstream ss(op);
      std::string o;
      while (std::getline(ss, o, ',')) n.ops.push_back(o);
      if (n.ops.size() != 1 && !(kind == RbValueKind::Point && n.ops.size() == 3))
        return fail("opérateur " + op + " incorrect");
      for (const std::string& o2 : n.ops)
        if (!validOp(o2, kind)) return fail("opérateur " + op + " incorrect pour ce type");
    }
    // The tree owns this copy, and ~Node releases it.
    n.value = acutCopyRb(rb_);
    if (n.value == nullptr) return fail("mémoire insuffisante");
    if (n.code >= 1000) needsXdata_ = true;
    if (n.code == 100) needsClasses_ = true;
    group.children.push_back(std::move(n));
    rb_ = rb_->rbnext;
    return true;
  }

  const resbuf* rb_;
  bool& needsXdata_;
  bool& needsClasses_;
};

}  // namespace

SelectionFilter::SelectionFilter() = default;
SelectionFilter::~SelectionFilter() = default;

// Both flags are reset, and parsing goes into a fresh root. A failure therefore leaves no partial
// tree and sets valid_ false, so matches() rejects everything until a later parse succeeds. A null
// filter yields an empty And that passes everything.
bool SelectionFilter::parse(const resbuf* filter, std::string* error) {
  needsXdata_ = false;
  needsClasses_ = false;
  auto root = std::make_unique<Node>(Node::And);
  Parser parser(filter, needsXdata_, needsClasses_);
  if (!parser.terms(*root, "")) {
    if (error != nullptr) *error = parser.error;
    root_.reset();
    valid_ = false;
    return false;
  }
  root_ = std::move(root);
  valid_ = true;
  return true;
}

bool SelectionFilter::passesEverything() const {
  // root_ is null only before any parse; valid_ starts true, so such a filter passes everything.
  return valid_ && (root_ == nullptr || (root_->kind == Node::And && root_->children.empty()));
}

// Only top-level group 0 string items with "=" or a not-equal operator decide. For example, (0 .
// "LINE,ARC") with "ARC" gives true. (-4 . "!=") (0 . "TEXT") with "TEXT" gives false. An added (8
// . "WALLS") turns an otherwise true answer into nullopt.
std::optional<bool> SelectionFilter::verdictByType(const char* type) const {
  if (!valid_ || root_ == nullptr || root_->kind != Node::And || root_->children.empty() || type == nullptr)
    return std::nullopt;
  bool others = false;
  for (const Node& item : root_->children) {
    const std::string op = item.ops.empty() ? std::string("=") : item.ops.front();
    if (item.kind != Node::Item || item.code != 0 || acutRbValueKind(item.value->restype) != RbValueKind::String ||
        (op != "=" && !isNotEqual(op))) {
      others = true;
      continue;
    }
    // A data list holds its type once, as group 0: the item's test on it, as matches makes it.
    bool interrupted = false;
    const bool match = wcMatch(type, item.value->resval.rstring, /*ignoreCase=*/true, &interrupted);
    if (interrupted) return std::nullopt;
    // For "=", a miss means false. For not-equal, a hit means false.
    if (match == isNotEqual(op)) return false;
  }
  return others ? std::nullopt : std::optional<bool>(true);
}

bool SelectionFilter::matches(const resbuf* data, const std::vector<std::string>* classes, bool* interrupted) const {
  bool stopped = false;
  // A never-parsed filter, whose root is null, passes every list.
  const bool ok = valid_ && (root_ == nullptr || evaluate(*root_, data, classes, stopped));
  if (interrupted != nullptr) *interrupted = stopped;
  return ok && !stopped;
}

}  // namespace zr::ed
