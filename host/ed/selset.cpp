// Selection sets and acedSSGet.
#include "ed/selset.h"
#include "ed/selectionlines.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "ed/answers.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/selsetinternal.h"
#include "ed/ssfilter.h"
#include "ed/ssmembers.h"

namespace zr::ed {

namespace {

using Name = EntityKey;
using Members = std::vector<Name>;

// Never destroyed: LISP values held by other statics release their sets at the program's end.
std::map<int64_t, SelectionMembers>& sets() {
  static auto* all = new std::map<int64_t, SelectionMembers>();
  return *all;
}
int64_t nextKey = 1;

SelectionMembers* find(const int64_t* ss) {
  if (ss == nullptr || ss[1] != ZR_SELECTION_SET_TAG) return nullptr;
  auto it = sets().find(ss[0]);
  return it != sets().end() ? &it->second : nullptr;
}

void newSet(SelectionMembers members, ads_name ss) {
  const int64_t key = nextKey++;
  sets()[key] = std::move(members);
  ss[0] = key;
  ss[1] = ZR_SELECTION_SET_TAG;
}

// The entities of the drawing as candidates, each tested against the filter. Candidates are
// main entities only: a vertex, attribute or sequence end given by name stands for its owner.
class Selector {
 public:
  Selector(EntityAccess* entities, const SelectionFilter& filter)
      : entities_(entities), filter_(filter) {}

  // The live main entity a name stands for; false for a name of no live entity.
  bool main(const Name& n, Name& out) const {
    ads_name m;
    if (entities_ == nullptr || !entities_->mainEntity(n.data(), m)) return false;
    out = {m[0], m[1]};
    return true;
  }

  // Whether a live main entity passes the filter. An interrupted match passes nothing, and
  // every later test gives up at once: interrupted() then says so.
  bool passes(const Name& n) const {
    if (entities_ == nullptr || interrupted_) return false;
    if (filter_.passesEverything()) return true;
    // A filter its type answers is answered without writing out the entity's data.
    std::string type;
    if (entities_->typeName(n.data(), type))
      if (const std::optional<bool> verdict = filter_.verdictByType(type.c_str())) return *verdict;
    resbuf* apps = filter_.needsExtendedData() ? acutBuildList(RTSTR, "*", 0) : nullptr;
    resbuf* data = entities_->entGet(n.data(), apps);
    acutRelRb(apps);
    if (data == nullptr) return false;
    std::vector<std::string> classes;
    if (filter_.needsClassNames()) classes = entities_->classNames(n.data());
    bool stopped = false;
    const bool ok = filter_.matches(data, &classes, &stopped);
    acutRelRb(data);
    if (stopped) interrupted_ = true;
    return ok && !stopped;
  }

  // Whether the interrupt key stopped the selection (between two entities, or in a filter's
  // match): what was found means nothing.
  bool interrupted() const { return interrupted_; }

  // Whether the interrupt key was pressed: looked at before each entity, so that a selection
  // over a large drawing stops at once (the break left for the caller to take).
  bool stopAsked() const {
    if (!interrupted_ && breakPending()) interrupted_ = true;
    return interrupted_;
  }

  // Names from elsewhere (a former selection, handles, an expression): their live main
  // entities that pass, each once.
  Members given(const Members& from) const {
    SelectionMembers out;
    for (const Name& n : from) {
      if (stopAsked()) break;
      Name m;
      if (main(n, m) && !out.contains(m) && passes(m)) out.add(m);
    }
    return out.list();
  }

  template <typename Pred>
  Members all(Pred pred) const {
    Members out;
    if (entities_ == nullptr) return out;
    ads_name e;
    Name cursor{};
    const int64_t* after = nullptr;
    while (!stopAsked() && entities_->next(after, e)) {
      cursor = {e[0], e[1]};
      after = cursor.data();
      if (pred(cursor) && passes(cursor)) out.push_back(cursor);
    }
    return out;
  }

  Members everything() const {
    return all([](const Name&) { return true; });
  }

  Members window(const double a[3], const double b[3], bool crossing) const {
    const double lo[2] = {std::min(a[0], b[0]), std::min(a[1], b[1])};
    const double hi[2] = {std::max(a[0], b[0]), std::max(a[1], b[1])};
    return all([&](const Name& n) {
      if (crossing) return entities_->crossesWindow(n.data(), lo, hi);
      double emin[3], emax[3];
      if (!entities_->extents(n.data(), emin, emax)) return false;
      return emin[0] >= lo[0] && emax[0] <= hi[0] && emin[1] >= lo[1] && emax[1] <= hi[1];
    });
  }

  Members last() const {
    ads_name e;
    if (entities_ == nullptr || !entities_->last(e)) return {};
    return given({{e[0], e[1]}});
  }

  // The nearest entity in the pick box, or every entity there with `every`.
  Members at(const double pt[3], bool every) const {
    Members out;
    if (entities_ == nullptr) return out;
    if (every) {
      const double box = pickBoxSize();
      return all([&](const Name& n) {
        double d;
        return entities_->distanceTo(n.data(), pt, &d) && d <= box;
      });
    }
    // The nearest of those that pass the filter.
    ads_name e;
    if (nearestEntity(pt, e, [this](const int64_t* n) { return passes({n[0], n[1]}); })) out.push_back({e[0], e[1]});
    return out;
  }

 private:
  EntityAccess* entities_;
  const SelectionFilter& filter_;
  mutable bool interrupted_ = false;
};

std::string lower(std::string_view s) { return zr::text::toLower(s); }

constexpr const char* kPrompt = "\nChoix des objets : ";
constexpr const char* kInvalid = "\n*Choix incorrect*";
// What a selection line may be, said after a line that is none of them ("ALL" for "Tout").
constexpr const char* kForms =
    "\nAttendu : un point, Tout (ou _all) pour tout choisir, F x1,y1 x2,y2 (fenêtre), "
    "C x1,y1 x2,y2 (capture), D (dernier), P (précédent), R (retirer) puis A (ajouter), "
    "une poignée #2F ou une expression LISP donnant une entité ou un jeu de sélection "
    "((entlast)); une ligne vide termine.";

// Reads a corner from the tokens, or asks for it.
int corner(std::istringstream& tokens, const char* prompt, double out[3]) {
  std::string t;
  const double* base = currentDocState().lastPoint;
  if (tokens >> t) return parsePoint(t, base, 0.0, out) ? RTNORM : RTERROR;
  std::string line;
  if (!Console::instance().readLine(prompt, line)) return RTCAN;
  return parsePoint(line, base, 0.0, out) ? RTNORM : RTERROR;
}

// One line of the person's selection, added to (or, after R, removed from) `result`. Done for
// an empty line, Cancelled on Escape at a corner asked for, More otherwise (a line that is no
// selection says what one is).
enum class LineStep { More, Done, Cancelled };
LineStep selectionLine(const Selector& sel, const std::string& line, bool every, bool& removing,
                       SelectionMembers& result) {
  std::istringstream tokens(line);
  std::string head;
  if (!(tokens >> head)) return LineStep::Done;  // an empty line ends the selection
  const std::string kw = lower(head);
  Members found;
  bool known = true;
  std::string why;
  if (kw == "tout" || kw == "_all") {
    found = sel.everything();
  } else if (kw == "f" || kw == "_w" || kw == "c" || kw == "_c") {
    double a[3], b[3];
    int st = corner(tokens, "\nPremier coin : ", a);
    if (st == RTNORM) st = corner(tokens, "\nAutre coin : ", b);
    if (st == RTCAN) return LineStep::Cancelled;
    if (st != RTNORM) known = false;
    else found = sel.window(a, b, kw == "c" || kw == "_c");
  } else if (kw == "d" || kw == "_l") {
    found = sel.last();
  } else if (kw == "p" || kw == "_p") {
    found = sel.given(currentDocState().previousSelection);
  } else if (kw == "r" || kw == "_r") {
    removing = true;
    return LineStep::More;
  } else if (kw == "a" || kw == "_a") {
    removing = false;
    return LineStep::More;
  } else if (head.front() == '(') {
    Members named;
    known = evaluateEntityExpression(line, named, why);
    found = sel.given(named);
  } else if (head.front() == '#') {
    std::string h = head;
    Members named;
    do {
      ads_name e;
      double pt[3];
      if (h.front() != '#' || !pickEntity(h.c_str(), e, pt)) {
        known = false;
        break;
      }
      named.push_back({e[0], e[1]});
    } while (tokens >> h);
    found = sel.given(named);
  } else {
    double pt[3];
    if (parsePoint(line, currentDocState().lastPoint, 0.0, pt)) found = sel.at(pt, every);
    else known = false;
  }
  if (sel.interrupted()) return LineStep::Cancelled;
  if (!known) {
    Console::instance().write(kInvalid);
    Console::instance().write(why.empty() ? std::string(kForms) : "\n" + why);
    Console::instance().refuse(kInvalid);
    return LineStep::More;
  }
  // What the line changed: an entity already in the set is not found again, one not in it is
  // not removed.
  size_t changed = 0;
  for (const Name& n : found) changed += (removing ? result.remove(n) : result.add(n)) ? 1 : 0;
  char msg[64];
  std::snprintf(msg, sizeof msg, removing ? "\n%zu retiré(s)" : "\n%zu trouvé(s)", changed);
  Console::instance().write(msg);
  return LineStep::More;
}

// The person's selection, line by line.
int interactive(const Selector& sel, bool single, bool every, SelectionMembers& result) {
  bool removing = false;
  while (true) {
    std::string line;
    if (!Console::instance().readLine(kPrompt, line)) {
      Console::instance().writeOnOwnLine("*Annuler*\n");
      return RTCAN;
    }
    const LineStep step = selectionLine(sel, line, every, removing, result);
    if (step == LineStep::Done) return RTNORM;
    if (step == LineStep::Cancelled) return RTCAN;
    if (single && !result.empty()) return RTNORM;
  }
}

}  // namespace

size_t liveSelectionSets() { return sets().size(); }

SelectionByLines::SelectionByLines() : members_(std::make_unique<SelectionMembers>()) {}
SelectionByLines::~SelectionByLines() = default;

SelectionByLines::Step SelectionByLines::take(const std::string& line) {
  const SelectionFilter none;
  const Selector sel(currentEntities(), none);
  switch (selectionLine(sel, line, /*every=*/false, removing_, *members_)) {
    case LineStep::Done: break;
    case LineStep::Cancelled: return Step::Cancelled;
    case LineStep::More: return Step::More;
  }
  currentDocState().previousSelection = members_->list();
  return Step::Done;
}

std::vector<SelectionByLines::Name> SelectionByLines::members() const { return members_->list(); }

}  // namespace zr::ed

using namespace zr::ed;

int acedSSGet(const char* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  if (ss == nullptr) return RTERROR;
  SelectionFilter f;
  std::string error;
  if (!f.parse(filter, &error)) {
    zr::Console::instance().write("\nFiltre de sélection incorrect : " + error);
    return RTERROR;
  }
  const Selector sel(currentEntities(), f);
  std::string mode = str != nullptr ? str : "";
  if (!mode.empty() && mode.front() == '_') mode.erase(0, 1);
  mode = zr::text::toUpper(mode);
  const auto* p1 = static_cast<const double*>(pt1);
  const auto* p2 = static_cast<const double*>(pt2);
  SelectionMembers result;
  if (p1 != nullptr && (str == nullptr || mode == ":E")) {
    result = SelectionMembers(sel.at(p1, mode == ":E"));
  } else if (str == nullptr || mode == ":S" || mode == ":E" || mode == ":E:S" || mode == ":S:E") {
    const int st = interactive(sel, mode.find(":S") != std::string::npos,
                               mode.find(":E") != std::string::npos, result);
    if (st != RTNORM) return st;
  } else if (mode == "X") {
    result = SelectionMembers(sel.everything());
  } else if (mode == "W" || mode == "C") {
    if (p1 == nullptr || p2 == nullptr) return RTERROR;
    result = SelectionMembers(sel.window(p1, p2, mode == "C"));
  } else if (mode == "L") {
    result = SelectionMembers(sel.last());
  } else if (mode == "P") {
    result = SelectionMembers(sel.given(currentDocState().previousSelection));
  } else if (mode == "I") {
    result = SelectionMembers(sel.given(currentDocState().pickfirst));
  } else {
    return RTERROR;
  }
  // A filter interrupted part way gives no selection at all: cancelled, the break left to take.
  if (sel.interrupted()) return RTCAN;
  if (result.empty()) return RTERROR;
  currentDocState().previousSelection = result.list();
  newSet(std::move(result), ss);
  return RTNORM;
}

int acedSSLength(const ads_name ss, long* len) {
  const SelectionMembers* m = find(ss);
  if (m == nullptr || len == nullptr) return RTERROR;
  *len = static_cast<long>(m->size());
  return RTNORM;
}

int acedSSLength(const ads_name ss, int* len) {
  long n = 0;
  const int st = acedSSLength(ss, &n);
  if (st == RTNORM && len != nullptr) *len = static_cast<int>(n);
  return st;
}

int acedSSName(const ads_name ss, long i, ads_name entres) {
  SelectionMembers* m = find(ss);
  if (m == nullptr || entres == nullptr || i < 0) return RTERROR;
  const EntityKey* n = m->at(static_cast<size_t>(i));
  if (n == nullptr) return RTERROR;
  entres[0] = (*n)[0];
  entres[1] = (*n)[1];
  return RTNORM;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
  if (result == nullptr) return RTERROR;
  if (sname == nullptr) {
    SelectionMembers m;
    if (ename != nullptr) m.add({ename[0], ename[1]});
    newSet(std::move(m), result);
    return RTNORM;
  }
  SelectionMembers* m = find(sname);
  if (m == nullptr || ename == nullptr) return RTERROR;
  m->add({ename[0], ename[1]});
  result[0] = sname[0];
  result[1] = sname[1];
  return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss) {
  SelectionMembers* m = find(ss);
  if (m == nullptr || ename == nullptr) return RTERROR;
  return m->remove({ename[0], ename[1]}) ? RTNORM : RTERROR;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
  const SelectionMembers* m = find(ss);
  if (m == nullptr || ename == nullptr) return RTERROR;
  return m->contains({ename[0], ename[1]}) ? RTNORM : RTERROR;
}

int acedSSFree(const ads_name ss) {
  if (find(ss) == nullptr) return RTERROR;
  sets().erase(ss[0]);
  return RTNORM;
}
