// Selection filters: a filter list (group codes and values, -4 operators, -3 application
// names) tested against entity data lists as acdbEntGetX gives them.
//   - items side by side must all hold; strings match as wild-card patterns, without regard
//     to case; a group the entity lacks takes its default (62 colour 256, 6 "BYLAYER",
//     67 space 0, 39 thickness 0, 210 normal (0,0,1)); an entity with several groups of a code
//     (polyline vertices) matches when one of them does
//   - (-4 . "<OR") ... (-4 . "OR>"), "<AND" "AND>", "<XOR" "XOR>" (exactly two operands),
//     "<NOT" "NOT>" (exactly one) group terms, nested up to 100 levels
//   - (-4 . "op") before an item tests it with op: "=", "!=", "/=", "<>", "<", "<=", ">", ">=",
//     "*" (anything), "&" (some bit in common), "&=" (all bits of the value set); for points
//     one op per coordinate separated by commas (">,>,*"), or one op for every coordinate;
//     strings take only "=", the three "not equal" forms and "*"
//   - (-3 (1001 . "APP")...) requires extended data of every application named (wild cards)
//   - a subclass marker (100 . "AcDbCurve") matches the entity's class and every class it derives
//     from, as well as the markers of its data list: lines, arcs, circles, polylines and splines
//     are all curves
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/resbuf.h"

namespace zr::ed {

class SelectionFilter {
 public:
  SelectionFilter();
  ~SelectionFilter();
  SelectionFilter(const SelectionFilter&) = delete;
  SelectionFilter& operator=(const SelectionFilter&) = delete;

  // Reads a filter list (null: everything passes). False for a malformed list (unbalanced or
  // unknown operator, wrong operand count, operator not valid for the value's type);
  // `error` then says what is wrong.
  bool parse(const resbuf* filter, std::string* error = nullptr);
  // Whether an entity's data list passes (never after a failed parse). `classes`: the names of
  // the entity's class and of its ancestors, which subclass markers (group 100) also match. A
  // long wild-card match gives up when the interrupt key is pressed (requestBreak, left for the
  // caller to take): false then, and `*interrupted` (when given) says so, the answer meaning
  // nothing (a "<NOT" never turns it into a match).
  bool matches(const resbuf* data, const std::vector<std::string>* classes = nullptr, bool* interrupted = nullptr) const;
  // Whether the filter looks at extended data (the data list must then include it).
  bool needsExtendedData() const { return needsXdata_; }
  // Whether every entity passes (no filter, or an empty list): its data need not be read.
  bool passesEverything() const;
  // What the filter says of an entity of that DXF type ("LINE") whatever its other groups, from
  // the entity types named beside the other terms ((0 . "LINE,ARC") or (-4 . "!=") (0 . "TEXT")):
  // false when one is not matched, true when they all are and the filter holds nothing else;
  // nothing when its data must be read to know.
  std::optional<bool> verdictByType(const char* type) const;
  // Whether the filter looks at subclass markers (the entity's classes should then be given).
  bool needsClassNames() const { return needsClasses_; }

  struct Node;

 private:
  std::unique_ptr<Node> root_;
  bool needsXdata_ = false;
  bool needsClasses_ = false;
  bool valid_ = true;
};

}  // namespace zr::ed
