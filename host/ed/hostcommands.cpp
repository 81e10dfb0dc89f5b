// The host-command registry, acedCommand/acedCmd and the ZOOM command.
#include "ed/hostcommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <deque>
#include <map>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "ed/answers.h"
#include "ed/drawcommands.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/hostcommandsinternal.h"
#include "ed/selset.h"

namespace zr::ed {

namespace {

// Keys are what commandKey gives, so "_line", ".LINE" and "LINE" reach one entry.
std::map<std::string, HostCommandFactory>& registry() {
  static std::map<std::string, HostCommandFactory> r;
  return r;
}

// The one command in progress, driven either by acedCommand's answers or by runHostCommand's
// console loop; it is dropped as soon as an answer gives anything but kHostCommandMore.
std::unique_ptr<HostCommand> active;
// Arguments of the acedCommand call being run, for simple commands that pull them.
std::deque<HostAnswer>* pendingArgs = nullptr;

// Strips every leading '_', '.' and '-' and upper-cases the rest: "_.line" gives "LINE". Keywords
// go through it too, so "_Undo" reads as "UNDO".
std::string commandKey(const std::string& name) {
  size_t i = 0;
  while (i < name.size() && (name[i] == '_' || name[i] == '.' || name[i] == '-')) ++i;
  return zr::text::toUpper(std::string_view(name).substr(i));
}

// Only a non-empty line becomes a Text answer; an empty one keeps the default-constructed answer.
HostAnswer fromLine(const std::string& line) {
  HostAnswer a;
  if (!line.empty()) {
    a.kind = HostAnswer::Text;
    a.text = line;
  }
  return a;
}

// "#2F #30": the handles of an entity name or of a selection set's members; false when one has
// none (a name of no entity, a freed set).
bool handlesOf(const resbuf& rb, std::string& out) {
  // Members acedSSName cannot give are skipped. An entity without group 5, or any name when the
  // drawing cannot be read, fails the whole conversion; an empty set also gives false.
  std::vector<std::array<int64_t, 2>> names;
  if (rb.restype == RTENAME) {
    names.push_back({rb.resval.rlname[0], rb.resval.rlname[1]});
  } else {
    long n = 0;
    if (acedSSLength(rb.resval.rlname, &n) != RTNORM) return false;
    for (long i = 0; i < n; ++i) {
      ads_name e;
      if (acedSSName(rb.resval.rlname, i, e) == RTNORM) names.push_back({e[0], e[1]});
    }
  }
  EntityAccess* entities = currentEntities();
  for (const auto& n : names) {
    resbuf* data = entities != nullptr ? entities->entGet(n.data(), nullptr) : nullptr;
    const resbuf* handle = data;
    while (handle != nullptr && handle->restype != 5) handle = handle->rbnext;
    const bool found = handle != nullptr && handle->resval.rstring != nullptr;
    if (found) out += (out.empty() ? "#" : " #") + std::string(handle->resval.rstring);
    acutRelRb(data);
    if (!found) return false;
  }
  return !out.empty();
}

// Converts the arguments; false on a type acedCommand does not take.
bool fromChain(const resbuf* rb, std::deque<HostAnswer>& out) {
  for (; rb != nullptr; rb = rb->rbnext) {
    HostAnswer a;
    switch (rb->restype) {
      case RTSTR:
        // A null string counts as an empty line.
        a = fromLine(rb->resval.rstring != nullptr ? rb->resval.rstring : "");
        break;
      case RTPOINT:
      case RT3DPOINT:
        a.kind = HostAnswer::Point;
        std::copy(rb->resval.rpoint, rb->resval.rpoint + 3, a.point);
        // A 2D point is taken at z = 0.
        if (rb->restype == RTPOINT) a.point[2] = 0;
        break;
      case RTSHORT:
        a.kind = HostAnswer::Number;
        a.number = rb->resval.rint;
        break;
      case RTLONG:
        a.kind = HostAnswer::Number;
        a.number = rb->resval.rlong;
        break;
      case RTREAL:
      case RTANG:
        a.kind = HostAnswer::Number;
        a.number = rb->resval.rreal;
        break;
      case RTENAME:
      case RTPICKS:
        // An entity, or the members of a set, as their handles: what a selection prompt reads.
        a.kind = HostAnswer::Text;
        if (!handlesOf(*rb, a.text)) return false;
        break;
      // RTNONE passes on the default-constructed answer.
      case RTNONE:
        break;
      default:
        return false;
    }
    out.push_back(a);
  }
  return true;
}

// A lone backslash argument is the pause: that answer is read from the command line instead.
bool isPause(const HostAnswer& a) { return a.kind == HostAnswer::Text && a.text == "\\"; }

// Feeds one answer to the active command; a pause reads it from the command line.
int feed(HostAnswer a) {
  if (isPause(a)) {
    std::string line;
    // The active command's own prompt is shown; when no line can be read the command is dropped
    // and the call ends with RTCAN.
    if (!Console::instance().readLine(active->prompt(), line)) {
      active.reset();
      return RTCAN;
    }
    a = fromLine(line);
  }
  int st = active->answer(a);
  // An answer from a call is never asked again, so a refusal ends the command as an error.
  if (st == kHostCommandRefused) st = RTERROR;  // a call's answers are not asked again
  if (st != kHostCommandMore) active.reset();
  return st;
}

int startCommand(const std::string& name) {
  auto it = registry().find(commandKey(name));
  if (it == registry().end()) {
    Console::instance().write("\nCommande inconnue \"" + name + "\".");
    return RTERROR;
  }
  // A factory that gives no command makes the call fail.
  active = it->second();
  if (active == nullptr) return RTERROR;
  const int st = active->start();
  if (st != kHostCommandMore) active.reset();
  return st;
}

// pendingArgs exposes this same queue to HostCommandInput::next, so a simple command's body
// consumes its answers here and the loop only sees what it leaves. The first status other than
// RTNORM or kHostCommandMore stops the loop and is returned; otherwise RTNORM, even with a command
// still waiting. ("LINE", p1, p2, "") starts LINE, then feeds p1, p2 and an empty answer.
int runAnswers(std::deque<HostAnswer> args) {
  pendingArgs = &args;
  int status = RTNORM;
  while (!args.empty()) {
    HostAnswer a = std::move(args.front());
    args.pop_front();
    int st;
    if (active != nullptr) {
      st = feed(a);
    } else if (a.kind == HostAnswer::Enter) {
      // An empty answer with no command running is skipped.
      continue;  // Enter at the command prompt: nothing to repeat here
    } else if (a.kind != HostAnswer::Text) {
      // With no command running, only text can name the next command.
      st = RTERROR;
    } else {
      st = startCommand(a.text);
    }
    if (st != RTNORM && st != kHostCommandMore) {
      status = st;
      break;
    }
  }
  pendingArgs = nullptr;
  return status;
}

// The whole body runs within start(), pulling its answers through HostCommandInput; answer() is
// never meant to be reached and fails.
class SimpleCommand : public HostCommand {
 public:
  explicit SimpleCommand(std::function<int(HostCommandInput&)> body) : body_(std::move(body)) {}
  int start() override {
    HostCommandInput in;
    return body_(in);
  }
  int answer(const HostAnswer&) override { return RTERROR; }
  std::string prompt() const override { return ""; }

 private:
  std::function<int(HostCommandInput&)> body_;
};

// ZOOM: a window by two corners, Previous, Extents/All, Centre with a height, or a scale
// factor ("2", "0.5x").
class ZoomCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    EdDocState& st = currentDocState();
    double p[3];
    switch (state_) {
      case State::Option: {
        if (a.kind == HostAnswer::Enter) return RTNORM;
        // A point, or text that parses as one, at the option prompt is the first corner of a
        // window.
        if (a.kind == HostAnswer::Point || (a.kind == HostAnswer::Text && a.asPoint(p))) {
          a.asPoint(corner_);
          state_ = State::OtherCorner;
          return kHostCommandMore;
        }
        const std::string kw = a.keyword();
        if (kw == "W" || kw == "F" || kw == "WINDOW") {
          state_ = State::FirstCorner;
          return kHostCommandMore;
        }
        if (kw == "P" || kw == "PREVIOUS") return previous(st);
        // "T" and "F" are the initials of the prompt's "Tout" and "Fenêtre".
        if (kw == "E" || kw == "EXTENTS" || kw == "A" || kw == "ALL" || kw == "T") return extents(st);
        if (kw == "C" || kw == "CENTER") {
          state_ = State::Center;
          return kHostCommandMore;
        }
        // A typed factor may end in X: "0.5x" is upper-cased to "0.5X", stripped to 0.5, and
        // VIEWSIZE is divided by it, so 10 becomes 20.
        std::string factor = a.kind == HostAnswer::Number ? "" : kw;
        if (!factor.empty() && factor.back() == 'X') factor.pop_back();
        double n = a.number;
        if (a.kind == HostAnswer::Number || parseNumber(factor, n)) {
          // A zero or negative factor is refused without touching the view.
          if (n <= 0) return RTERROR;
          push(st);
          st.viewSize /= n;
          return RTNORM;
        }
        return RTERROR;
      }
      case State::FirstCorner:
        if (!a.asPoint(corner_)) return RTERROR;
        state_ = State::OtherCorner;
        return kHostCommandMore;
      case State::OtherCorner:
        if (!a.asPoint(p)) return RTERROR;
        return window(st, corner_, p);
      case State::Center:
        if (!a.asPoint(corner_)) return RTERROR;
        state_ = State::Height;
        return kHostCommandMore;
      case State::Height: {
        double h = st.viewSize;
        // Enter keeps the current VIEWSIZE as the height.
        if (a.kind != HostAnswer::Enter && (!a.asNumber(h) || h <= 0)) return RTERROR;
        push(st);
        std::copy(corner_, corner_ + 3, st.viewCenter);
        st.viewSize = h;
        return RTNORM;
      }
    }
    return RTERROR;
  }
  std::string prompt() const override {
    switch (state_) {
      case State::Option: return "\nZoom [Tout/Centre/Etendu/Précédent/Fenêtre] ou facteur : ";
      case State::FirstCorner: return "\nPremier coin : ";
      case State::OtherCorner: return "\nAutre coin : ";
      case State::Center: return "\nCentre : ";
      case State::Height: return "\nHauteur : ";
    }
    return "";
  }

 private:
  enum class State { Option, FirstCorner, OtherCorner, Center, Height };

  // Saves three numbers per view; previous takes them back in reverse order: size, then y, then x.
  static void push(EdDocState& st) {
    st.zoomHistory.insert(st.zoomHistory.end(), {st.viewCenter[0], st.viewCenter[1], st.viewSize});
  }
  static int window(EdDocState& st, const double a[3], const double b[3]) {
    const double w = std::fabs(b[0] - a[0]), h = std::fabs(b[1] - a[1]);
    // A window of no width and no height is refused; one of zero width alone is sized by its
    // height.
    if (w == 0 && h == 0) return RTERROR;
    push(st);
    st.viewCenter[0] = 0.5 * (a[0] + b[0]);
    st.viewCenter[1] = 0.5 * (a[1] + b[1]);
    st.viewCenter[2] = 0;
    // The view keeps the screen's proportions and shows the whole window; VIEWSIZE is the
    // view's extent along the screen's shorter side.
    const double sw = std::max(1, st.screenWidth), sh = std::max(1, st.screenHeight);
    // On a 1024x768 screen a 20x10 window gives max(10, 20*768/1024 = 15) = 15, so the full width
    // fits.
    st.viewSize = sw >= sh ? std::max(h, w * sh / sw) : std::max(w, h * sw / sh);
    return RTNORM;
  }
  static int previous(EdDocState& st) {
    // Fewer than three saved numbers means no earlier view: the message is written and the command
    // still succeeds.
    if (st.zoomHistory.size() < 3) {
      Console::instance().write("\nPas de vue précédente.");
      return RTNORM;
    }
    st.viewSize = st.zoomHistory.back();
    st.zoomHistory.pop_back();
    st.viewCenter[1] = st.zoomHistory.back();
    st.zoomHistory.pop_back();
    st.viewCenter[0] = st.zoomHistory.back();
    st.zoomHistory.pop_back();
    return RTNORM;
  }
  static int extents(EdDocState& st) {
    EntityAccess* entities = st.entities;
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool any = false;
    ads_name e;
    int64_t cursor[2];
    const int64_t* after = nullptr;
    while (entities != nullptr && entities->next(after, e)) {
      // The entity is copied into cursor because `after` must keep pointing at it for the next
      // call while e is overwritten.
      cursor[0] = e[0];
      cursor[1] = e[1];
      after = cursor;
      double a[3], b[3];
      // Entities without extents are left out of the box.
      if (!entities->extents(e, a, b)) continue;
      for (int i = 0; i < 3; ++i) {
        lo[i] = any ? std::min(lo[i], a[i]) : a[i];
        hi[i] = any ? std::max(hi[i], b[i]) : b[i];
      }
      any = true;
    }
    // An empty drawing, or one whose entities have no extents, leaves the view as it is.
    if (!any) return RTNORM;
    // Extents reduced to one point in plan cannot make a window, so only the centre moves there
    // and the size stays.
    if (hi[0] == lo[0] && hi[1] == lo[1]) {
      push(st);
      st.viewCenter[0] = lo[0];
      st.viewCenter[1] = lo[1];
      return RTNORM;
    }
    return window(st, lo, hi);
  }

  State state_ = State::Option;
  double corner_[3] = {0, 0, 0};
};

}  // namespace

bool HostAnswer::asPoint(double out[3]) const {
  if (kind == Point) {
    std::copy(point, point + 3, out);
    return true;
  }
  // Text is parsed with LASTPOINT as the reference point.
  return kind == Text && parsePoint(text, currentDocState().lastPoint, 0.0, out);
}

bool HostAnswer::asNumber(double& out) const {
  if (kind == Number) {
    out = number;
    return true;
  }
  return kind == Text && parseNumber(text, out);
}

std::string HostAnswer::keyword() const {
  if (kind != Text) return {};
  return commandKey(text);
}

// Takes the next argument of the acedCommand call running, if one is left; with none, or at a
// pause, the line comes from the command line, and a line that cannot be read gives RTCAN.
int HostCommandInput::next(const char* prompt, HostAnswer& answer) {
  if (pendingArgs != nullptr && !pendingArgs->empty()) {
    answer = pendingArgs->front();
    pendingArgs->pop_front();
    if (!isPause(answer)) return RTNORM;
  }
  std::string line;
  if (!Console::instance().readLine(prompt != nullptr ? prompt : "", line))
    return RTCAN;
  answer = fromLine(line);
  return RTNORM;
}

void registerHostCommand(const char* name, HostCommandFactory factory) {
  if (name == nullptr) return;
  // Registering a name again replaces the previous factory.
  registry()[commandKey(name)] = std::move(factory);
}

void unregisterHostCommand(const char* name) {
  if (name != nullptr) registry().erase(commandKey(name));
}

bool isHostCommand(const char* name) {
  return name != nullptr && registry().count(commandKey(name)) != 0;
}

void registerSimpleHostCommand(const char* name, std::function<int(HostCommandInput&)> body) {
  registerHostCommand(name, [body]() { return std::make_unique<SimpleCommand>(body); });
}

int runHostCommand(const char* name) {
  if (name == nullptr) return RTERROR;
  // Any command left over is dropped so that this one starts clean.
  active.reset();
  int st = startCommand(name);
  while (st == kHostCommandMore && active != nullptr) {
    std::string line;
    if (!Console::instance().readLine(active->prompt(), line)) {
      active.reset();
      Console::instance().writeOnOwnLine("*Annuler*\n");
      return RTCAN;
    }
    st = active->answer(fromLine(line));
    // Interactively a refused answer keeps the command and asks the same prompt again.
    if (st == kHostCommandRefused) st = kHostCommandMore;  // asked again
    else if (st != kHostCommandMore) active.reset();
  }
  return st == kHostCommandMore ? RTNORM : st;
}

bool hostCommandActive() { return active != nullptr; }

void cancelHostCommand() { active.reset(); }

void registerEditorCommands() {
  registerHostCommand("ZOOM", [] { return std::make_unique<ZoomCommand>(); });
  registerDrawingCommands();
}

}  // namespace zr::ed

// One argument of a type acedCommand does not take fails the call before any command starts.
int acedCmd(const resbuf* rbp) {
  std::deque<zr::ed::HostAnswer> args;
  if (!zr::ed::fromChain(rbp, args)) return RTERROR;
  return zr::ed::runAnswers(std::move(args));
}

// Reads type and value pairs until a type of 0 or RTNONE.
int acedCommand(int rtype, ...) {
  // Collects the pairs into a chain, then runs it as acedCmd does.
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf** link = &head;
  bool ok = true;
  for (int type = rtype; type != 0 && type != RTNONE && ok; type = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(type);
    if (rb == nullptr) {
      ok = false;
      break;
    }
    *link = rb;
    link = &rb->rbnext;
    switch (type) {
      case RTSTR:
        ok = acutSetRbString(rb, va_arg(ap, const char*));
        break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        if (p == nullptr) {
          ok = false;
          break;
        }
        // An RTPOINT argument supplies two coordinates; fromChain sets its z to 0.
        std::copy(p, p + (type == RTPOINT ? 2 : 3), rb->resval.rpoint);
        break;
      }
      case RTSHORT:
        rb->resval.rint = static_cast<short>(va_arg(ap, int));
        break;
      case RTLONG:
        // An RTLONG value is read from the variadic arguments as an int.
        rb->resval.rlong = static_cast<int32_t>(va_arg(ap, int));
        break;
      case RTREAL:
      case RTANG:
        rb->resval.rreal = va_arg(ap, double);
        break;
      default:
        ok = false;  // a type acedCommand does not take: the arguments cannot be read on
    }
  }
  va_end(ap);
  const int st = ok ? acedCmd(head) : RTERROR;
  // The chain is released whether or not it could be run, including one left part-built by a bad
  // argument.
  acutRelRb(head);
  return st;
}
