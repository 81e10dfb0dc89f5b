// The acedGet* input functions, acedInitGet, entity picks, the file dialog and the input-event
// functions, answered from the command-line stream.
#include "ed/outputinternal.h"
#include "ed/sysvarsinternal.h"
#include "ed/userio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "compat/filechecks.h"
#include "compat/paths.h"
#include "core/console.h"
#include "core/numeric.h"
#include "core/text.h"
#include "ed/answers.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "ed/useriointernal.h"

namespace zr::ed {

namespace {

// The acedInitGet settings; takeInit hands them to the next input call, so they govern one request
// only.
struct InitState {
  int bits = 0;
  std::vector<Keyword> keywords;
};

// Waits for the next input call.
InitState pendingInit;
// The last keyword's global name or arbitrary text, for acedGetInput; hasLastInput tells none from
// an empty one.
std::string lastInputText;
bool hasLastInput = false;
// Set by the interrupt key's signal handler too: an atomic without locks is safe there.
std::atomic<bool> breakRequested{false};
// Checked at compile time, so a platform where the flag would need a lock fails to build.
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr const char* kMsgNoNull = "\nUne réponse est requise.";
constexpr const char* kMsgNoZero = "\nLa valeur doit être différente de zéro.";
constexpr const char* kMsgNoNeg = "\nLa valeur doit être positive.";
constexpr const char* kMsgNoZeroNoNeg = "\nLa valeur doit être positive et différente de zéro.";
constexpr const char* kMsgKeyword = "\nOption de mot-clé incorrecte.";
constexpr const char* kMsgLimits = "\n**Hors limites";
constexpr const char* kMsgSecondPoint = "\nDeuxième point : ";

// The moved-from value is reset explicitly, so a second call without a new acedInitGet gets no
// bits and no keywords.
InitState takeInit() {
  InitState s = std::move(pendingInit);
  pendingInit = InitState{};
  return s;
}

// Every prompt that asks again after a wrong answer says why and goes through here.
void refuse(const char* message) {
  // Shown on the console, then reported to it as a refused answer.
  Console::instance().write(message);
  Console::instance().refuse(message);
}

// The refusal text mentions keywords only when some were set.
const char* withKeywords(const InitState& init, const char* plain, const char* keyword) {
  return init.keywords.empty() ? plain : keyword;
}

void rememberInput(std::string_view text) {
  lastInputText.assign(text);
  hasLastInput = true;
}

// One answer line with the common handling: Escape, Enter (refused with RSG_NONULL) and
// keywords. RTNORM leaves the text to interpret in `line`.
int readAnswer(const InitState& init, const char* prompt, std::string& line, bool keywords = true) {
  while (true) {
    // A read that fails (Escape, end of input) is a cancel.
    if (!Console::instance().readLine(prompt != nullptr ? prompt : "", line)) {
      Console::instance().writeOnOwnLine("*Annuler*\n");
      return RTCAN;
    }
    // Enter is refused and asked again under RSG_NONULL, otherwise RTNONE.
    if (line.empty()) {
      if (init.bits & RSG_NONULL) {
        refuse(kMsgNoNull);
        continue;
      }
      return RTNONE;
    }
    if (keywords) {
      // The keyword's global name, not the typed text, becomes the last input.
      if (const Keyword* kw = matchKeyword(init.keywords, line)) {
        rememberInput(kw->global);
        return RTKWORD;
      }
    }
    return RTNORM;
  }
}

// The message refusing `value` under the zero and negative bits, or null when it is accepted.
const char* checkSign(const InitState& init, double value) {
  // With RSG_NOZERO and RSG_NONEG, -3 gets the combined message; with RSG_NOZERO alone, -3 passes.
  const bool noZero = init.bits & RSG_NOZERO, noNeg = init.bits & RSG_NONEG;
  if ((noZero && value == 0) || (noNeg && value < 0))
    return noZero && noNeg ? kMsgNoZeroNoNeg : (noZero ? kMsgNoZero : kMsgNoNeg);
  return nullptr;
}

bool insideLimits(const InitState& init, const double p[3]) {
  // No check under RSG_NOLIM, with LIMCHECK 0, or when the limits cannot be read; only x and y are
  // compared, bounds included: with limits (0,0)-(420,297), (420,10) passes and (421,10) is
  // refused.
  if ((init.bits & RSG_NOLIM) || sysVarInt("LIMCHECK") == 0) return true;
  resbuf lo{}, hi{};
  if (acedGetVar("LIMMIN", &lo) != RTNORM || acedGetVar("LIMMAX", &hi) != RTNORM) return true;
  return p[0] >= lo.resval.rpoint[0] && p[0] <= hi.resval.rpoint[0] &&
         p[1] >= lo.resval.rpoint[1] && p[1] <= hi.resval.rpoint[1];
}

// The current document's last point, base for relative input in later prompts.
void setLastPoint(const double p[3]) {
  std::copy(p, p + 3, currentDocState().lastPoint);
}

const double* relativeBase(const double* base) {
  return base != nullptr ? base : currentDocState().lastPoint;
}

// A typed point, checked against the limits; RTNORM, RTNONE, RTCAN, RTKWORD.
int getPointWith(const InitState& init, const double* base, const char* prompt, double out[3]) {
  const char* msg = withKeywords(init, "\nPoint requis.", "\nPoint ou option de mot-clé requis.");
  std::string line;
  while (true) {
    const int st = readAnswer(init, prompt, line);
    if (st != RTNORM) return st;
    double p[3];
    // The base and ELEVATION go to parsePoint for relative and two-coordinate input.
    if (!parsePoint(line, relativeBase(base), sysVarReal("ELEVATION"), p)) {
      // Under RSG_OTHER unparseable text is handed back as RTKWORD, kept for acedGetInput.
      if (init.bits & RSG_OTHER) {
        rememberInput(line);
        return RTKWORD;
      }
      refuse(msg);
      continue;
    }
    if (!insideLimits(init, p)) {
      refuse(kMsgLimits);
      continue;
    }
    std::copy(p, p + 3, out);
    // An accepted point becomes the document's last point.
    setLastPoint(p);
    return RTNORM;
  }
}

double distanceBetween(const double a[3], const double b[3], bool plan) {
  // Plan distance drops z: from (0,0,0) to (3,4,12) it is 5 in plan, 13 in 3D.
  const double dx = b[0] - a[0], dy = b[1] - a[1], dz = plan ? 0.0 : b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double normalizeAngle(double a) {
  // fmod keeps the sign, so -π/2 becomes 3π/2 once 2π is added.
  a = std::fmod(a, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  // A tiny negative angle plus 2π can round to exactly 2π; it becomes 0.
  if (a >= 2 * M_PI) a = 0;
  return a;
}

// A distance (kind 0) or an angle (kind 1 relative to ANGBASE, kind 2 absolute).
int getScalar(const double* base, const char* prompt, double* result, int kind) {
  const InitState init = takeInit();
  const char* msg =
      kind == 0 ? withKeywords(init, "\nNécessite une distance numérique ou un deuxième point.",
                               "\nNécessite une distance, un deuxième point ou une option de mot-clé.")
                : withKeywords(init, "\nNécessite un angle numérique ou un deuxième point.",
                               "\nNécessite un angle, un deuxième point ou une option de mot-clé.");
  // Read once per call, in the radians atan2 works in.
  const double angBase = sysVarReal("ANGBASE");
  std::string line;
  while (true) {
    const int st = readAnswer(init, prompt, line);
    if (st != RTNORM) return st;
    double value, p1[3], p2[3];
    // A typed angle is taken in degrees measured from ANGBASE, so the absolute kind adds ANGBASE;
    // with ANGBASE π/2, typing 0 to acedGetOrient gives π/2.
    if (parseNumber(line, value)) {
      if (kind != 0) {
        value = value * M_PI / 180.0;
        value = normalizeAngle(kind == 2 ? value + angBase : value);
      }
    } else if (parsePoint(line, relativeBase(base), sysVarReal("ELEVATION"), p2)) {
      if (base != nullptr) {
        std::copy(base, base + 3, p1);
      } else {
        std::copy(p2, p2 + 3, p1);
        setLastPoint(p1);
        // The second point has no keywords and accepts Enter, which then refuses the whole answer
        // and asks again from the start.
        InitState second;
        second.bits = init.bits & ~RSG_NONULL;
        const int st2 = getPointWith(second, p1, kMsgSecondPoint, p2);
        if (st2 == RTCAN) return RTCAN;
        if (st2 != RTNORM) {
          refuse(msg);
          continue;
        }
      }
      setLastPoint(p2);
      if (kind == 0) {
        value = distanceBetween(p1, p2, (init.bits & RSG_2D) != 0);
      } else {
        // Points give an absolute angle; the relative kind subtracts ANGBASE: along +x with
        // ANGBASE π/2, acedGetAngle gives 3π/2.
        value = std::atan2(p2[1] - p1[1], p2[0] - p1[0]);
        value = normalizeAngle(kind == 2 ? value : value - angBase);
      }
    } else {
      if (init.bits & RSG_OTHER) {
        rememberInput(line);
        return RTKWORD;
      }
      refuse(msg);
      continue;
    }
    // Checked after conversion; a normalized angle is never negative.
    if (const char* signMsg = checkSign(init, value)) {
      refuse(signMsg);
      continue;
    }
    *result = value;
    return RTNORM;
  }
}

void copyText(std::string_view text, char* out, size_t bufLen) {
  if (out == nullptr || bufLen == 0) return;
  // At most bufLen - 1 characters and always a terminator: with 133, 132 characters.
  const size_t n = std::min(text.size(), bufLen - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

constexpr size_t kHostStringLimit = 133;  // 132 characters and the terminator

EntityExpressionEvaluator& expressionEvaluator() {
  // A function-local static is built on first use, so no other global's order matters.
  static EntityExpressionEvaluator evaluator;  // set while the libraries load: no order issue
  return evaluator;
}

}  // namespace

// Points into lastInputText: valid until the next remembered input or resetInput.
const char* lastInput() { return hasLastInput ? lastInputText.c_str() : nullptr; }

void refuseAnswer(std::string_view message) { refuse(std::string(message).c_str()); }

void requestBreak() { breakRequested = true; }

// exchange reads and clears in one step, so a break set by the signal handler in between is not
// lost.
bool takeRequestedBreak() { return breakRequested.exchange(false); }

// Only looks; the request stays pending.
bool breakPending() { return breakRequested.load(); }

void clearBreak() { breakRequested = false; }

void resetInput() {
  pendingInit = InitState{};
  lastInputText.clear();
  hasLastInput = false;
  breakRequested = false;
}

double pickBoxSize() {
  const EdDocState& st = currentDocState();
  // The size of a pixel in drawing units, from the smaller screen side (at least 1): viewSize 100
  // on 800 x 600 gives 1/6, so PICKBOX 3 gives 0.5.
  const double pixel = st.viewSize / std::max(1, std::min(st.screenWidth, st.screenHeight));
  return std::max(1, sysVarInt("PICKBOX")) * pixel;
}

// Walks every entity; only one strictly nearer than the best so far and within the pick box
// replaces it, so on a tie the first met stays.
bool nearestEntity(const double pt[3], ads_name ent, const std::function<bool(const int64_t*)>& accept) {
  EntityAccess* entities = currentEntities();
  if (entities == nullptr) return false;
  const double box = pickBoxSize();
  bool found = false;
  double best = 0;
  ads_name e;
  std::array<int64_t, 2> cursor{};
  const int64_t* after = nullptr;
  while (entities->next(after, e)) {
    // The cursor copies the name because next() writes e while reading after.
    cursor = {e[0], e[1]};
    after = cursor.data();
    double d;
    if (!entities->distanceTo(e, pt, &d) || d > box || (found && d >= best)) continue;
    // The filter is asked only for entities that would become the best.
    if (accept && !accept(e)) continue;
    found = true;
    best = d;
    ent[0] = e[0];
    ent[1] = e[1];
  }
  return found;
}

void setEntityExpressionEvaluator(EntityExpressionEvaluator evaluator) {
  expressionEvaluator() = std::move(evaluator);
}

bool evaluateEntityExpression(std::string_view text, std::vector<std::array<int64_t, 2>>& entities,
                              std::string& error) {
  entities.clear();
  // Without an installed evaluator every expression fails with that message.
  if (!expressionEvaluator()) {
    error = "expression LISP impossible ici";
    return false;
  }
  return expressionEvaluator()(text, entities, error);
}

namespace {

// An entity given by name (a handle, an expression): itself if it is live, at its middle.
bool namedEntity(const int64_t name[2], ads_name ent, double pt[3]) {
  EntityAccess* entities = currentEntities();
  ads_name owner;
  if (entities == nullptr || !entities->mainEntity(name, owner)) return false;  // no live entity
  ent[0] = name[0];
  ent[1] = name[1];
  // The point picked is the middle of what was named.
  double lo[3], hi[3];
  if (entities->extents(ent, lo, hi))
    for (int i = 0; i < 3; ++i) pt[i] = 0.5 * (lo[i] + hi[i]);
  else
    std::fill(pt, pt + 3, 0.0);
  return true;
}

}  // namespace

// Three forms: an expression must give exactly one entity, "#" starts a handle, anything else is a
// point matched to the nearest entity in the pick box.
bool pickEntity(const char* answer, ads_name ent, double pt[3]) {
  std::string_view text(answer);
  EntityAccess* entities = currentEntities();
  if (!text.empty() && text.front() == '(') {
    std::vector<std::array<int64_t, 2>> found;
    std::string error;
    return evaluateEntityExpression(text, found, error) && found.size() == 1 &&
           namedEntity(found[0].data(), ent, pt);
  }
  if (!text.empty() && text.front() == '#') {
    ads_name h;
    return entities != nullptr && entities->byHandle(std::string(text.substr(1)).c_str(), h) &&
           namedEntity(h, ent, pt);
  }
  if (!parsePoint(text, currentDocState().lastPoint, sysVarReal("ELEVATION"), pt)) return false;
  return nearestEntity(pt, ent);
}

}  // namespace zr::ed

using namespace zr::ed;

// Replaces any setting not yet used; the keyword list is parsed here.
int acedInitGet(int val, const char* kwl) {
  pendingInit.bits = val;
  pendingInit.keywords = parseKeywords(kwl);
  return RTNORM;
}

int acedGetPoint(const ads_point pt, const char* prompt, ads_point result) {
  const InitState init = takeInit();
  return getPointWith(init, pt, prompt, result);
}

// A base point is required; the corner takes the base's z unless RSG_GETZ.
int acedGetCorner(const ads_point pt, const char* prompt, ads_point result) {
  if (pt == nullptr) return RTERROR;
  const InitState init = takeInit();
  const int st = getPointWith(init, pt, prompt, result);
  if (st == RTNORM && !(init.bits & RSG_GETZ)) result[2] = pt[2];
  return st;
}

int acedGetDist(const ads_point pt, const char* prompt, ads_real* result) {
  return getScalar(pt, prompt, result, 0);
}

int acedGetAngle(const ads_point pt, const char* prompt, ads_real* result) {
  return getScalar(pt, prompt, result, 1);
}

int acedGetOrient(const ads_point pt, const char* prompt, ads_real* result) {
  return getScalar(pt, prompt, result, 2);
}

int acedGetReal(const char* prompt, ads_real* result) {
  const InitState init = takeInit();
  const char* msg = withKeywords(init, "\nNécessite une valeur numérique.",
                                 "\nNécessite une valeur numérique ou une option de mot-clé.");
  std::string line;
  while (true) {
    const int st = readAnswer(init, prompt, line);
    if (st != RTNORM) return st;
    double v;
    if (!parseNumber(line, v)) {
      if (init.bits & RSG_OTHER) {
        rememberInput(line);
        return RTKWORD;
      }
      refuse(msg);
      continue;
    }
    if (const char* signMsg = checkSign(init, v)) {
      refuse(signMsg);
      continue;
    }
    *result = v;
    return RTNORM;
  }
}

int acedGetInt(const char* prompt, int* result) {
  const InitState init = takeInit();
  const char* msg = withKeywords(init, "\nNécessite un entier compris entre -32768 et 32767.",
                                 "\nNécessite un entier ou une option de mot-clé.");
  std::string line;
  while (true) {
    const int st = readAnswer(init, prompt, line);
    if (st != RTNORM) return st;
    double v;
    // Integral values outside 16 bits, or written with '.', 'e' or 'E', are refused: "40000",
    // "5.0" and "1e2" all fail.
    if (!parseNumber(line, v) || v != std::floor(v) || v < -32768 || v > 32767 ||
        line.find_first_of(".eE") != std::string::npos) {
      if (init.bits & RSG_OTHER) {
        rememberInput(line);
        return RTKWORD;
      }
      refuse(msg);
      continue;
    }
    if (const char* signMsg = checkSign(init, v)) {
      refuse(signMsg);
      continue;
    }
    *result = static_cast<int>(v);
    return RTNORM;
  }
}

int acedGetString(int cronly, const char* prompt, char* result, size_t bufLen) {
  // Pending settings are consumed though unused, so they do not reach a later call.
  takeInit();
  std::string line;
  if (!zr::Console::instance().readLine(prompt != nullptr ? prompt : "", line)) {
    zr::Console::instance().writeOnOwnLine("*Annuler*\n");
    return RTCAN;
  }
  // Without cronly a blank ends the answer, as the space bar does at the command line.
  if (!cronly) line = line.substr(0, line.find(' '));
  copyText(line, result, bufLen);
  return RTNORM;
}

int acedGetString(int cronly, const char* prompt, char* result) {
  // The buffer is assumed to hold 133 bytes.
  return acedGetString(cronly, prompt, result, kHostStringLimit);
}

int acedGetKword(const char* prompt, char* result) {
  const InitState init = takeInit();
  std::string line;
  while (true) {
    const int st = readAnswer(init, prompt, line);
    // A matched keyword is returned by its global name.
    if (st == RTKWORD) {
      copyText(lastInputText, result, kHostStringLimit);
      return RTNORM;
    }
    if (st != RTNORM) return st;
    // Under RSG_OTHER any text is accepted as the answer.
    if (init.bits & RSG_OTHER) {
      rememberInput(line);
      copyText(line, result, kHostStringLimit);
      return RTNORM;
    }
    refuse(kMsgKeyword);
  }
}

int zrRefuseInput(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  const bool ok = formatText(format, args, text);
  va_end(args);
  // A format that fails shows nothing.
  if (!ok) return RTERROR;
  refuse(text.c_str());
  return RTNORM;
}

int zrGiveUp(const char* format, ...) {
  std::string text;
  va_list args;
  va_start(args, format);
  // Unlike zrRefuseInput, the text is written and given up with even when formatting fails; only
  // the result tells.
  const bool ok = formatText(format, args, text);
  va_end(args);
  zr::Console::instance().write(text);
  zr::Console::instance().giveUp(text);
  return ok ? RTNORM : RTERROR;
}

void zrGiveUpAsSaid() {
  // A command that fails once the person cancelled a prompt or a dialog did as asked.
  if (!zr::Console::instance().cancelled()) zr::Console::instance().giveUp({});
}

int zrScriptStopLine() { return zr::Console::instance().stoppedAt(); }

int zrInputEnded() { return zr::Console::instance().lastReadEnded() ? 1 : 0; }

int acedGetInput(char* str) {
  // RTERROR until some keyword or arbitrary text has been remembered.
  if (!hasLastInput) return RTERROR;
  copyText(lastInputText, str, kHostStringLimit);
  return RTNORM;
}

int acedEntSel(const char* prompt, ads_name ent, ads_point ptres) {
  const InitState init = takeInit();
  const char* forms = withKeywords(
      init,
      "\nPoint ou entité requis : un point (x,y), une poignée (#2F) ou une expression LISP donnant "
      "une entité ((entlast)).",
      "\nPoint, entité ou option de mot-clé requis : un point (x,y), une poignée (#2F), une "
      "expression LISP donnant une entité ((entlast)) ou une option.");
  std::string line;
  while (true) {
    const int st = readAnswer(init, prompt, line);
    if (st == RTNONE) {
      // Enter ends the loops that pick one entity after another.
      setSysVarInt("ERRNO", 52);
      return RTNONE;
    }
    if (st != RTNORM) return st;
    double pt[3];
    ads_name e;
    // readAnswer returns RTNORM only for a non-empty line, so front() has a character.
    if (line.front() == '(') {
      // Evaluated once (an expression may ask or draw); one that gives no entity is asked again.
      std::vector<std::array<int64_t, 2>> found;
      std::string why;
      if (!evaluateEntityExpression(line, found, why) || found.size() != 1) {
        // The evaluator's own error text wins; otherwise the count is given.
        if (why.empty()) why = "l'expression donne " + std::to_string(found.size()) + " entités au lieu d'une";
        refuse(("\n" + why + forms).c_str());
        continue;
      }
      if (!namedEntity(found[0].data(), e, pt)) {
        // A named entity that is not live ends the request with ERRNO 7, without asking again.
        setSysVarInt("ERRNO", 7);
        return RTERROR;
      }
    } else {
      // The point parsed here only decides the form; pickEntity parses again with ELEVATION and
      // fills pt.
      const bool isPick = line.front() == '#' || parsePoint(line, currentDocState().lastPoint, 0.0, pt);
      if (!isPick) {
        if (init.bits & RSG_OTHER) {
          rememberInput(line);
          // Unlike the other input functions, arbitrary text under RSG_OTHER ends as RTERROR, kept
          // for acedGetInput.
          return RTERROR;
        }
        refuse(forms);
        continue;
      }
      if (!pickEntity(line.c_str(), e, pt)) {
        setSysVarInt("ERRNO", 7);
        return RTERROR;
      }
    }
    ent[0] = e[0];
    ent[1] = e[1];
    std::copy(pt, pt + 3, ptres);
    setLastPoint(pt);
    return RTNORM;
  }
}

int acedNEntSel(const char* prompt, ads_name ent, ads_point ptres, ads_point xformres[4],
                resbuf** refstkres) {
  const int st = acedEntSel(prompt, ent, ptres);
  if (st == RTNORM) {
    // Rows 0 to 2 the identity, row 3 (the displacement) zero, and no reference stack: the entity
    // as picked.
    if (xformres != nullptr)
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) xformres[r][c] = (r == c) ? 1.0 : 0.0;
    if (refstkres != nullptr) *refstkres = nullptr;
  }
  return st;
}

namespace {

// Splits on ';', drops leading dots and spaces and skips empty and "*" items: "dwg;.dxf; *" gives
// dwg and dxf.
std::vector<std::string> splitExtensions(const char* ext) {
  std::vector<std::string> out;
  if (ext == nullptr) return out;
  std::string all(ext), item;
  for (char c : all + ";") {
    if (c != ';') {
      item += c;
      continue;
    }
    while (!item.empty() && (item.front() == '.' || item.front() == ' ')) item.erase(0, 1);
    if (!item.empty() && item != "*") out.push_back(item);
    item.clear();
  }
  return out;
}

// The extension of a file name written either way ("C:\a.b\c" has none), without its dot.
std::string extensionOf(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  const size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a folder: "C:\a.b\c" has no extension, "plan.dxf" gives
  // "dxf".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return name.substr(dot + 1);
}

bool isRegularFile(const std::string& path) {
  // The error_code overload does not throw; any error counts as not a file.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool hasExtension(const std::vector<std::string>& exts, std::string_view ext) {
  return std::any_of(exts.begin(), exts.end(), [&](const std::string& e) { return zr::text::equalNoCase(e, ext); });
}

// Whether the file named exists, the name written the Windows way or this system's. Drawings are
// DXF files here: a ".dwg" name stands for the ".dxf" of the same name beside it.
bool fileNamedExists(const std::string& name, const std::string& ext) {
  if (isRegularFile(zr::hostPath(name))) return true;
  if (!zr::text::equalNoCase(ext, "dwg")) return false;
  // The stem keeps its dot: "plan.dwg" looks for "plan.dxf" and "plan.DXF".
  const std::string stem = name.substr(0, name.size() - ext.size());
  return isRegularFile(zr::hostPath(stem + "dxf")) || isRegularFile(zr::hostPath(stem + "DXF"));
}

}  // namespace

int acedGetFileD(const char* title, const char* defawlt, const char* ext, int flags, resbuf* result) {
  takeInit();
  if (result == nullptr) return RTERROR;
  const std::vector<std::string> exts = splitExtensions(ext);
  std::string prompt = "\n";
  prompt += title != nullptr ? title : "";
  // The default is shown in angle brackets; Enter takes it.
  if (defawlt != nullptr && *defawlt != '\0') prompt += std::string(" <") + defawlt + ">";
  prompt += " : ";
  std::string line;
  while (true) {
    if (!zr::Console::instance().readLine(prompt, line)) {
      zr::Console::instance().writeOnOwnLine("*Annuler*\n");
      // A script that ends where a file to write is asked stops, naming the command.
      if (flags & ZR_FILED_NEW) zr::Console::instance().stopAtUnansweredWrite();
      return RTCAN;
    }
    // "~" asks for the dialog: RTSHORT 1 is returned unless ZR_FILED_NOTYPEIT.
    if (line == "~" && !(flags & ZR_FILED_NOTYPEIT)) {
      result->restype = RTSHORT;
      result->resval.rint = 1;
      return RTNORM;
    }
    if (isDialogCommandLine(line)) {
      refuse((std::string("\n") + kDialogLineNotAFile).c_str());
      continue;
    }
    if (line.empty()) {
      // Enter with no default cancels.
      if (defawlt == nullptr || *defawlt == '\0') {
        zr::Console::instance().writeOnOwnLine("*Annuler*\n");
        return RTCAN;
      }
      line = defawlt;
    }
    std::string fileExt = extensionOf(line);
    if (fileExt.empty() && !exts.empty()) {
      // A name without extension takes the first listed: "plan" with "dwg;dxf" becomes "plan.dwg".
      line += "." + exts.front();
      fileExt = exts.front();
    }
    // A drawing asked for as a DWG is a DXF here: the DXF chosen is named as the DWG it stands for,
    // the name the plug-ins keep and read it by.
    if (zr::text::equalNoCase(fileExt, "dxf") && hasExtension(exts, "dwg") && !hasExtension(exts, "dxf")) {
      line.replace(line.size() - fileExt.size(), fileExt.size(), "dwg");
      fileExt = "dwg";
    }
    // Compared without case; skipped under ZR_FILED_ANYEXT or with no list.
    if (!(flags & ZR_FILED_ANYEXT) && !exts.empty() && !hasExtension(exts, fileExt)) {
      refuse("\nExtension de fichier incorrecte.");
      continue;
    }
    if (!(flags & ZR_FILED_NEW) && !fileNamedExists(line, fileExt)) {
      // A folder or a named pipe is said as what it is, not as missing.
      std::string why;
      // When the check's message does not begin with "impossible", that message is shown;
      // otherwise the file is reported as not found.
      const bool there = !zr::isRegularFile(zr::hostPath(line), &why) && why.rfind("impossible", 0) != 0;
      refuse((there ? "\n" + why + " : un fichier est attendu." : "\nFichier introuvable : " + line).c_str());
      continue;
    }
    // The malloc'ed copy is left to the caller.
    char* copy = static_cast<char*>(std::malloc(line.size() + 1));
    if (copy == nullptr) return RTERROR;
    std::memcpy(copy, line.c_str(), line.size() + 1);
    result->restype = RTSTR;
    result->resval.rstring = copy;
    return RTNORM;
  }
}

int acedGrRead(int track, int* type, resbuf* result) {
  if (type == nullptr || result == nullptr) return RTERROR;
  std::string line;
  if (!zr::Console::instance().readLine("", line)) {
    *type = 2;
    result->restype = RTSHORT;
    result->resval.rint = 27;
    return RTCAN;
  }
  std::string_view text(line);
  // "~" marks a pointer move whatever the tracking bits: a script can only say it that way.
  (void)track;
  const bool move = !text.empty() && text.front() == '~';
  if (move) text.remove_prefix(1);
  double p[3];
  // A point is a click (type 3), or a pointer move (type 5) after "~".
  if (parsePoint(text, currentDocState().lastPoint, 0.0, p)) {
    *type = move ? 5 : 3;
    result->restype = RT3DPOINT;
    std::copy(p, p + 3, result->resval.rpoint);
    return RTNORM;
  }
  double code;
  *type = 2;
  result->restype = RTSHORT;
  // Otherwise a keyboard event: Enter gives 13, a number converting to an integer gives itself
  // ("65" is 65), anything else its first character's code ("Abc" is 65).
  if (text.empty()) result->resval.rint = 13;
  else if (parseNumber(text, code) && zr::num::toInteger(code, result->resval.rint)) {
  }
  else result->resval.rint = static_cast<unsigned char>(text.front());
  return RTNORM;
}

int acedUsrBrk() {
  // The flag is cleared as it is read, so each break is reported once.
  bool b = breakRequested.exchange(false);
  // A script or test asks for the break with a queued "*break*" line, taken here.
  const std::string* next = zr::Console::instance().peekQueued();
  // Matched without case; the line is consumed so it is not read as an answer.
  if (next != nullptr && zr::text::equalNoCase(*next, "*break*")) {
    std::string line;
    zr::Console::instance().readLine("", line);
    b = true;
  }
  return b ? 1 : 0;
}
