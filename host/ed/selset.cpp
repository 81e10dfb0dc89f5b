// Selection sets and acedSSGet.
#include "ed/selset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "ed/answers.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/ssfilter.h"
#include "ed/sysvars.h"

namespace zr::ed {

namespace {

using Name = std::array<int64_t, 2>;
using Members = std::vector<Name>;

std::map<int64_t, Members>& sets() {
  static std::map<int64_t, Members> all;
  return all;
}
int64_t nextKey = 1;

Members* find(const int64_t* ss) {
  if (ss == nullptr || ss[1] != ZR_SELECTION_SET_TAG) return nullptr;
  auto it = sets().find(ss[0]);
  return it != sets().end() ? &it->second : nullptr;
}

void newSet(Members members, ads_name ss) {
  const int64_t key = nextKey++;
  sets()[key] = std::move(members);
  ss[0] = key;
  ss[1] = ZR_SELECTION_SET_TAG;
}

bool contains(const Members& m, const Name& n) { return std::find(m.begin(), m.end(), n) != m.end(); }

void addUnique(Members& m, const Name& n) {
  if (!contains(m, n)) m.push_back(n);
}

// The entities of the drawing as candidates, each tested against the filter.
class Selector {
 public:
  Selector(EntityAccess* entities, const SelectionFilter& filter)
      : entities_(entities), filter_(filter) {}

  bool passes(const Name& n) const {
    if (entities_ == nullptr) return false;
    resbuf* apps = filter_.needsExtendedData() ? acutBuildList(RTSTR, "*", 0) : nullptr;
    resbuf* data = entities_->entGet(n.data(), apps);
    acutRelRb(apps);
    if (data == nullptr) return false;
    std::vector<std::string> classes;
    if (filter_.needsClassNames()) classes = entities_->classNames(n.data());
    const bool ok = filter_.matches(data, &classes);
    acutRelRb(data);
    return ok;
  }

  template <typename Pred>
  Members all(Pred pred) const {
    Members out;
    if (entities_ == nullptr) return out;
    ads_name e;
    Name cursor{};
    const int64_t* after = nullptr;
    while (entities_->next(after, e)) {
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
    Members out;
    ads_name e;
    if (entities_ != nullptr && entities_->last(e) && passes({e[0], e[1]})) out.push_back({e[0], e[1]});
    return out;
  }

  Members filtered(const Members& from) const {
    Members out;
    for (const Name& n : from)
      if (passes(n)) out.push_back(n);
    return out;
  }

  // The nearest entity in the pick box, or every entity there with `every`.
  Members at(const double pt[3], bool every) const {
    Members out;
    if (entities_ == nullptr) return out;
    const EdDocState& st = currentDocState();
    const double pixel = st.viewSize / std::max(1, std::min(st.screenWidth, st.screenHeight));
    const double box = std::max(1, sysVarInt("PICKBOX")) * pixel;
    double best = 0;
    for (const Name& n : everything()) {
      double d;
      if (!entities_->distanceTo(n.data(), pt, &d) || d > box) continue;
      if (every) {
        out.push_back(n);
      } else if (out.empty() || d < best) {
        out.assign(1, n);
        best = d;
      }
    }
    return out;
  }

 private:
  EntityAccess* entities_;
  const SelectionFilter& filter_;
};

std::string lower(std::string_view s) { return zr::text::toLower(s); }

constexpr const char* kPrompt = "\nChoix des objets : ";
constexpr const char* kInvalid = "\n*Choix incorrect*";

// Reads a corner from the tokens, or asks for it.
int corner(std::istringstream& tokens, const char* prompt, double out[3]) {
  std::string t;
  const double* base = currentDocState().lastPoint;
  if (tokens >> t) return parsePoint(t, base, 0.0, out) ? RTNORM : RTERROR;
  std::string line;
  if (!Console::instance().readLine(prompt, line)) return RTCAN;
  return parsePoint(line, base, 0.0, out) ? RTNORM : RTERROR;
}

// The person's selection, line by line.
int interactive(const Selector& sel, bool single, bool every, Members& result) {
  bool removing = false;
  while (true) {
    std::string line;
    if (!Console::instance().readLine(kPrompt, line)) {
      Console::instance().write("*Annuler*\n");
      return RTCAN;
    }
    std::istringstream tokens(line);
    std::string head;
    if (!(tokens >> head)) return RTNORM;  // an empty line ends the selection
    const std::string kw = lower(head);
    Members found;
    bool known = true;
    if (kw == "tout" || kw == "_all") {
      found = sel.everything();
    } else if (kw == "f" || kw == "_w" || kw == "c" || kw == "_c") {
      double a[3], b[3];
      int st = corner(tokens, "\nPremier coin : ", a);
      if (st == RTNORM) st = corner(tokens, "\nAutre coin : ", b);
      if (st == RTCAN) return RTCAN;
      if (st != RTNORM) known = false;
      else found = sel.window(a, b, kw == "c" || kw == "_c");
    } else if (kw == "d" || kw == "_l") {
      found = sel.last();
    } else if (kw == "p" || kw == "_p") {
      found = sel.filtered(currentDocState().previousSelection);
    } else if (kw == "r" || kw == "_r") {
      removing = true;
      continue;
    } else if (kw == "a" || kw == "_a") {
      removing = false;
      continue;
    } else if (head.front() == '#') {
      std::string h = head;
      do {
        ads_name e;
        double pt[3];
        if (h.front() != '#' || !pickEntity(h.c_str(), e, pt)) {
          known = false;
          break;
        }
        if (sel.passes({e[0], e[1]})) found.push_back({e[0], e[1]});
      } while (tokens >> h);
    } else {
      double pt[3];
      if (parsePoint(line, currentDocState().lastPoint, 0.0, pt)) found = sel.at(pt, every);
      else known = false;
    }
    if (!known) {
      Console::instance().write(kInvalid);
      continue;
    }
    size_t added = 0;
    for (const Name& n : found) {
      if (removing) {
        result.erase(std::remove(result.begin(), result.end(), n), result.end());
      } else if (!contains(result, n)) {
        result.push_back(n);
        ++added;
      }
    }
    char msg[64];
    std::snprintf(msg, sizeof msg, removing ? "\n%zu retiré(s)" : "\n%zu trouvé(s)",
                  removing ? found.size() : added);
    Console::instance().write(msg);
    if (single && !result.empty()) return RTNORM;
  }
}

}  // namespace

size_t liveSelectionSets() { return sets().size(); }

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
  Members result;
  if (p1 != nullptr && (str == nullptr || mode == ":E")) {
    result = sel.at(p1, mode == ":E");
  } else if (str == nullptr || mode == ":S" || mode == ":E" || mode == ":E:S" || mode == ":S:E") {
    const int st = interactive(sel, mode.find(":S") != std::string::npos,
                               mode.find(":E") != std::string::npos, result);
    if (st != RTNORM) return st;
  } else if (mode == "X") {
    result = sel.everything();
  } else if (mode == "W" || mode == "C") {
    if (p1 == nullptr || p2 == nullptr) return RTERROR;
    result = sel.window(p1, p2, mode == "C");
  } else if (mode == "L") {
    result = sel.last();
  } else if (mode == "P") {
    result = sel.filtered(currentDocState().previousSelection);
  } else if (mode == "I") {
    result = sel.filtered(currentDocState().pickfirst);
  } else {
    return RTERROR;
  }
  if (result.empty()) return RTERROR;
  currentDocState().previousSelection = result;
  newSet(std::move(result), ss);
  return RTNORM;
}

int acedSSLength(const ads_name ss, long* len) {
  const Members* m = find(ss);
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
  const Members* m = find(ss);
  if (m == nullptr || entres == nullptr || i < 0 || static_cast<size_t>(i) >= m->size()) return RTERROR;
  entres[0] = (*m)[static_cast<size_t>(i)][0];
  entres[1] = (*m)[static_cast<size_t>(i)][1];
  return RTNORM;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
  if (result == nullptr) return RTERROR;
  if (sname == nullptr) {
    Members m;
    if (ename != nullptr) m.push_back({ename[0], ename[1]});
    newSet(std::move(m), result);
    return RTNORM;
  }
  Members* m = find(sname);
  if (m == nullptr || ename == nullptr) return RTERROR;
  addUnique(*m, {ename[0], ename[1]});
  result[0] = sname[0];
  result[1] = sname[1];
  return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss) {
  Members* m = find(ss);
  if (m == nullptr || ename == nullptr) return RTERROR;
  const auto it = std::find(m->begin(), m->end(), Name{ename[0], ename[1]});
  if (it == m->end()) return RTERROR;
  m->erase(it);
  return RTNORM;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
  const Members* m = find(ss);
  if (m == nullptr || ename == nullptr) return RTERROR;
  return contains(*m, {ename[0], ename[1]}) ? RTNORM : RTERROR;
}

int acedSSFree(const ads_name ss) {
  if (find(ss) == nullptr) return RTERROR;
  sets().erase(ss[0]);
  return RTNORM;
}
