// Wild-card matching of strings as the host does it (acutWcMatch and selection filters).
//   #  one digit            @  one letter            .  one character neither letter nor digit
//   *  any sequence (empty included)                 ?  any one character
//   ~  at the start of a pattern: anything but the rest of the pattern
//   [abc] [a-z]  one of the characters; [~abc] one character not among them
//   `  takes the next character literally           ,  separates alternative patterns
// Characters are UTF-8 code points; "?" and sets take a whole code point.
#pragma once

#include "core/ads.h"

// RTNORM when `string` matches `pattern` (case-sensitive), RTERROR otherwise or on null input.
int acutWcMatch(const char* string, const char* pattern);

namespace zr::ed {
// The same match; `ignoreCase` compares letters (accented ones included) without regard to case.
// Takes at most (length of string) x (length of pattern) steps, whatever the stars. A long match
// gives up when the interrupt key is pressed (requestBreak, left for the caller to take):
// false then, and `*interrupted` (when given) says so.
bool wcMatch(const char* string, const char* pattern, bool ignoreCase, bool* interrupted = nullptr);
}  // namespace zr::ed
