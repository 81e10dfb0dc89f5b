// Selection sets: acedSSGet with its modes and filter lists, and the functions that read and
// change a set. A set's name is {key, ZR_SELECTION_SET_TAG}; it lives until acedSSFree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ads.h"
#include "core/resbuf.h"

constexpr int64_t ZR_SELECTION_SET_TAG = 0x5353;

// Makes a selection set of the entities of the current drawing that pass `filter` (see
// ed/ssfilter.h; null: no filter):
//   null   the person selects, one item per line, ended by an empty line (prompt
//          "\nChoix des objets : "): "tout"/"_all", "f x1,y1 x2,y2"/"_w ..." (window: wholly
//          inside), "c x1,y1 x2,y2"/"_c ..." (crossing), "d"/"_l" (last), "p"/"_p" (previous),
//          "r"/"_r" then "a"/"_a" (remove / add again), handles "#2F", or a point (the nearest
//          entity in the pick box). With `pt1` given (and `str` null) the entity at that point.
//   "X"    every entity of the drawing;  "W"/"C" the window/crossing from `pt1` to `pt2`;
//   "L"    the last entity;  "P" the previous selection;  "I" the implied (pick-first) one;
//   ":S"   interactive, ends after the first item that selects something;
//   ":E"   interactive, a point takes every entity in the pick box; with `pt1` given, every
//          entity in the pick box at that point, without asking.
// A leading "_" on the mode is accepted. RTNORM with a new set in `ss`; RTERROR when nothing
// is selected, the mode is unknown, a point it needs is missing or the filter is malformed;
// RTCAN on Escape.
int acedSSGet(const char* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
// The number of entities. RTNORM; RTERROR for a name that is not a live set.
int acedSSLength(const ads_name ss, long* len);
int acedSSLength(const ads_name ss, int* len);
// The entity at index `i` (from 0). RTNORM; RTERROR out of range or for a bad set.
int acedSSName(const ads_name ss, long i, ads_name entres);
// Null `ename` and `sname`: a new empty set in `result`. `ename` alone: a new set holding it.
// Both: adds the entity to `sname` (no duplicate), `result` = `sname`. RTNORM; RTERROR for a
// bad set or a null `ename` with a set.
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
// Removes the entity. RTNORM; RTERROR when it is not in the set.
int acedSSDel(const ads_name ename, const ads_name ss);
// RTNORM when the entity is in the set, RTERROR otherwise.
int acedSSMemb(const ads_name ename, const ads_name ss);
// Releases the set. RTNORM; RTERROR when it is not a live set.
int acedSSFree(const ads_name ss);
