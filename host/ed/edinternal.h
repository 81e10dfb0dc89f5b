// Hooks of the editor for the rest of the host (the program, its drivers and tests).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ads.h"
#include "core/resbuf.h"

namespace zr::ed {

// Writes `message` and refuses the answer on the command-line stream (zr::Console::refuse: a
// script stops there): what a host command does with an answer it refuses.
void refuseAnswer(std::string_view message);
// What a host command's answer() returns for an answer it refused with refuseAnswer: the prompt
// is asked again at the command line; under acedCommand the command ends with RTERROR.
constexpr int kHostCommandRefused = 2;

// The next acedUsrBrk answers true (the terminal's interrupt key, or a test). Safe in a signal
// handler.
void requestBreak();
// Takes a break asked by requestBreak (not a scripted "*break*" line): true once. What the LISP
// evaluator asks between steps.
bool takeRequestedBreak();
// Whether a break asked by requestBreak waits to be taken (it stays there): for long loops below
// the one that takes it, so that they give up early.
bool breakPending();
// Forgets a break nobody took (the program waits for the person again: it was meant for the
// work that has ended).
void clearBreak();

// Forgets pending acedInitGet controls, the last keyword and a pending break.
void resetInput();

// Interprets an entity pick: "#handle", a LISP expression giving an entity name (see
// evaluateEntityExpression) or a point (the nearest entity within the pick box). Fills the
// entity and the picked point; false when nothing is found.
bool pickEntity(const char* answer, ads_name ent, double pt[3]);

// The side of the pick box in drawing units: PICKBOX pixels at the current view's scale.
double pickBoxSize();
// The main entity of the current drawing nearest to `pt` in plan within the pick box, among
// those `accept` takes (every one when empty); at equal distance the first in drawing order.
// False when none is in the box.
bool nearestEntity(const double pt[3], ads_name ent,
                   const std::function<bool(const int64_t*)>& accept = {});

// LISP typed where entities are asked for: "(entlast)" at an entity prompt, "(ssget \"X\")"
// at a selection prompt. The application layer installs the evaluator; it gives the entity
// names an expression stands for (one for an entity name, the members of a selection set), or
// false with the reason (a LISP error, a value of another kind).
using EntityExpressionEvaluator = std::function<bool(
    std::string_view text, std::vector<std::array<int64_t, 2>>& entities, std::string& error)>;
void setEntityExpressionEvaluator(EntityExpressionEvaluator evaluator);
// False with a message when no evaluator is installed.
bool evaluateEntityExpression(std::string_view text, std::vector<std::array<int64_t, 2>>& entities,
                              std::string& error);

// Sets a system variable, read-only ones included (the host's own updates: DWGNAME, ERRNO ...).
// Same checks of type as acedSetVar; RTNORM or RTERROR. The shortcuts ignore a refusal.
int setSysVarInternal(const char* sym, const resbuf* val);
void setSysVarInt(const char* sym, int value);
void setSysVarString(const char* sym, const char* value);

}  // namespace zr::ed
