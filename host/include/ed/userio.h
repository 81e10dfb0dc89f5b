// User input at the command line: the acedGet* functions, acedInitGet with its control bits
// and keywords, entity picks, the file dialog, acedGrRead and acedUsrBrk. Answers come from the
// command-line stream (zr::Console) with the host's answer syntax:
//   point     "x,y" or "x,y,z", "@dx,dy[,dz]" relative to the last point, "@dist<angle" (degrees)
//   number    "12.5", "-3", "1e3"; an angle in degrees
//   keyword   case-insensitive, abbreviated by its capitals or by a unique prefix; "_Name" picks
//             the global (English) form
//   Enter     an empty line (RTNONE); Escape "*cancel*" or the end of input (RTCAN)
//   entity    a point (the nearest entity within the pick box) or a handle "#2F"
// A wrong answer is refused with the host's message and asked again (zr::Console::refuse: a
// script stops there instead, and the prompts that follow get Escape).
#pragma once

#include <cstddef>

#include "core/ads.h"
#include "core/resbuf.h"

// acedInitGet control bits.
constexpr int RSG_NONULL = 0x0001;    // Enter refused
constexpr int RSG_NOZERO = 0x0002;    // zero refused
constexpr int RSG_NONEG = 0x0004;     // negative values refused
constexpr int RSG_NOLIM = 0x0008;     // no drawing-limits check even when LIMCHECK is on
constexpr int RSG_GETZ = 0x0010;      // 3D point input
constexpr int RSG_DASH = 0x0020;      // rubber band drawn dashed
constexpr int RSG_2D = 0x0040;        // distances measured in the plan, Z ignored
constexpr int RSG_OTHER = 0x0080;     // any text accepted (returned as a keyword)
constexpr int RSG_DDISTFIRST = 0x0100;
constexpr int RSG_TRACKUCS = 0x0200;
constexpr int RSG_NOORTHOZ = 0x0400;
constexpr int RSG_NOOSNAP = 0x0800;
constexpr int RSG_NODDIST = 0x1000;

// Controls and keywords for the next input call only (its re-prompts included).
// `kwl` is a list of keywords separated by spaces, each "Name" or "Name,ABBR"; a "_" starts the
// list of global names matching the local ones in order. Returns RTNORM.
int acedInitGet(int val, const char* kwl);

// A point; `pt` (may be null) is the base point of the rubber band and of "@" input.
// RTNORM, RTNONE (Enter), RTCAN, RTKWORD.
int acedGetPoint(const ads_point pt, const char* prompt, ads_point result);
// The other corner of a rectangle from `pt` (required).
int acedGetCorner(const ads_point pt, const char* prompt, ads_point result);
// A distance: a number or a point (measured from `pt`, or from a first point then a second one).
int acedGetDist(const ads_point pt, const char* prompt, ads_real* result);
// An angle in radians measured from ANGBASE: a number of degrees or a point (from `pt`).
int acedGetAngle(const ads_point pt, const char* prompt, ads_real* result);
// An angle in radians measured from east (absolute), otherwise like acedGetAngle.
int acedGetOrient(const ads_point pt, const char* prompt, ads_real* result);
int acedGetReal(const char* prompt, ads_real* result);
// An integer between -32768 and 32767.
int acedGetInt(const char* prompt, int* result);
// A string: with `cronly` 0 the answer ends at its first blank. Enter gives "" with RTNORM.
// `result` holds at most 132 characters plus the terminator (the host's limit); longer answers
// are cut there.
int acedGetString(int cronly, const char* prompt, char* result);
int acedGetString(int cronly, const char* prompt, char* result, size_t bufLen);
// A keyword of the acedInitGet list (copied to `result`, at most 132 characters), or with
// RSG_OTHER any text. RTNORM, RTNONE, RTCAN.
int acedGetKword(const char* prompt, char* result);
// The keyword (or arbitrary text) of the last input call that returned RTKWORD (or RTERROR for
// typed text at an entity pick). RTNORM; RTERROR when there is none.
int acedGetInput(char* str);

// An entity pick: the entity and the picked point. RTNORM; RTERROR when nothing is found there
// (ERRNO 7); RTNONE on Enter (ERRNO 52; refused with RSG_NONULL); RTCAN; RTKWORD; RTERROR for
// other text with RSG_OTHER (the text is kept for acedGetInput).
int acedEntSel(const char* prompt, ads_name ent, ads_point ptres);
// Like acedEntSel for an entity nested in a block reference; this host picks the top-level
// entity: `xformres` is the identity and `refstkres` null.
int acedNEntSel(const char* prompt, ads_name ent, ads_point ptres, ads_point xformres[4],
                resbuf** refstkres);

// acedGetFileD flags.
constexpr int ZR_FILED_NEW = 1;          // a file to create
constexpr int ZR_FILED_NOTYPEIT = 2;     // no "type it" choice
constexpr int ZR_FILED_ANYEXT = 4;       // any extension accepted
constexpr int ZR_FILED_NOOVERWRITE_WARN = 32;

// The host's file dialog, answered by a line: a file name (the default extension, the first of
// `ext` separated by ";", is added when it has none), "~" for the "type it" choice (result
// RTSHORT 1, unless flag 2), Enter for the default name. Names may be written the Windows way
// ("C:\ZUREREV4.5\biblio\spotblk1.dwg": looked for where zr::hostPath maps them). Without flag 1
// the file must exist; without flag 4 its extension must be one of `ext`. Drawings are DXF
// files here: where "dwg" is asked for (and "dxf" is not), a ".dwg" name exists when the ".dxf"
// beside it does, and a ".dxf" file chosen is given back under its ".dwg" name. The name goes
// to `result` as RTSTR, as typed otherwise (a malloc'ed string the caller releases, e.g. through
// acutRelRb of an acutNewRb node).
// RTNORM; RTCAN when cancelled; RTERROR on a bad argument.
int acedGetFileD(const char* title, const char* defawlt, const char* ext, int flags, resbuf* result);

// One input event: "*cancel*" or end of input is a key press of Escape (type 2, RTCAN
// returned); a point line is a pick (type 3), or with the prefix "~" a pointer move (type 5);
// a number is a key (type 2, its code); Enter is key 13; anything else is its first character
// as a key. RTNORM or RTCAN.
int acedGrRead(int track, int* type, resbuf* result);
// True once after the person asked to stop: zr::ed::requestBreak (the interrupt key), or a
// "*break*" line at the head of the queued answers (taken).
int acedUsrBrk();

// This host's own, for the loops that check an answer themselves and ask again: the answer the
// last input call gave is refused, `format` (printf-style, printed as acutPrintf does) saying
// why. A person answers again; a script cannot, and stops at that line: every prompt then gets
// Escape (RTCAN) and zurerev names the line. RTNORM; RTERROR when the format cannot be expanded.
int zrRefuseInput(const char* format, ...) __attribute__((format(printf, 1, 2)));
// This host's own: the command or function running gives up. It did not do what it was asked:
// no terrain model or profile to work on, nothing to do, every object refused, "Non" at a
// question before a write, a load or a write that failed. `format` (printf-style, printed as
// acutPrintf does) says why. The line fails: a script stops at it, zurerev naming the line
// ("fichier.scr:LIGNE: NAME abandonnée : message") and ending with status 1, every prompt after
// it getting Escape; at the command line the person types the next command. RTNORM; RTERROR
// when the format cannot be expanded (the give-up holds all the same).
int zrGiveUp(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a command that has said why already: what it said last since it started is the
// reason. Nothing when the person cancelled a prompt or a dialog of the command (Escape): that
// failure is their choice, and a script goes on. A plug-in's LISP row "C:NAME" returning RTERROR gave up so (communs'
// tableFonctionsLisp calls this).
void zrGiveUpAsSaid();
// This host's own: the line of the script that stopped at a refused line, after which every
// prompt is cancelled by the script rather than by the person; 0 when no script stopped.
int zrScriptStopLine();
// This host's own: 1 when the last prompt met the end of the input for good (a script or a pipe
// with no line left) rather than the person's Escape; 0 otherwise.
int zrInputEnded();
