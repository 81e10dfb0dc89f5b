// Hooks of the editor for the rest of the host (the program, its drivers and tests).
#pragma once

#include <functional>
#include <string_view>

#include "core/ads.h"
#include "core/resbuf.h"

namespace zr::ed {

// Called with the message each time an answer is refused and asked again (a script driver
// uses it to stop on a wrong answer).
using RefusedAnswerHandler = std::function<void(std::string_view message)>;
void setRefusedAnswerHandler(RefusedAnswerHandler handler);

// The next acedUsrBrk answers true (the terminal's interrupt key, or a test).
void requestBreak();

// Forgets pending acedInitGet controls, the last keyword and a pending break.
void resetInput();

// Interprets an entity pick: "#handle" or a point (the nearest entity within the pick box).
// Fills the entity and the picked point; false when nothing is found.
bool pickEntity(const char* answer, ads_name ent, double pt[3]);

// Sets a system variable, read-only ones included (the host's own updates: DWGNAME, ERRNO ...).
// Same checks of type as acedSetVar; RTNORM or RTERROR. The shortcuts ignore a refusal.
int setSysVarInternal(const char* sym, const resbuf* val);
void setSysVarInt(const char* sym, int value);
void setSysVarString(const char* sym, const char* value);

}  // namespace zr::ed
