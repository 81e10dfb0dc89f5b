// The host's LISP interface for plug-ins: functions defined per document (acedDefun ...),
// their arguments and results (acedGetArgs, acedRet*), and calls into LISP (acedInvoke).
#pragma once

#include "core/ads.h"
#include "core/resbuf.h"

// Defines the LISP function `name` (case-insensitive; "C:NAME" also acts as the command NAME)
// in the current document for the application whose message is being handled, under the
// function code `funcode` reported by acedGetFunCode when it is called. RTNORM, or RTERROR
// for a null or empty name or when no application is being served.
int acedDefun(const char* name, int funcode);
// Removes the definition of `name` made by the calling application with that code from the
// current document. RTNORM, or RTERROR when no such definition exists.
int acedUndef(const char* name, int funcode);
// The function code of the LISP function being called; RTERROR outside a call.
int acedGetFunCode();
// The arguments of the LISP function being called, or null when it was given none. The host
// owns the chain and frees it when the call ends: the caller must not release it.
resbuf* acedGetArgs();
// Registers `function` to be called directly for the calling application's function code
// `funcode` instead of sending it the invoke message. RTNORM, RTERROR outside an application.
int acedRegFunc(int (*function)(), int funcode);

// The result of the LISP function being called. A function that sets none returns nil.
// Each returns RTNORM, or RTERROR outside a call (and for a malformed list).
int acedRetVoid();  // no value: the command line prints nothing
int acedRetNil();
int acedRetT();
int acedRetInt(int value);
int acedRetReal(ads_real value);
int acedRetStr(const char* text);
int acedRetPoint(const ads_point point);  // a 3D point
int acedRetName(const ads_name name, int type);  // type RTENAME or RTPICKS
// The chain's values become the items of the list returned (RTLB ... RTLE inside it make
// sublists, RTDOTE a dotted pair): (RTSHORT 1, RTSTR "a") returns (1 "a"). Null returns nil.
int acedRetList(const resbuf* chain);
// The first value of the chain (a point, a list between RTLB and RTLE, an atom).
int acedRetVal(const resbuf* value);

// Calls a LISP function: the chain's first item is its name (RTSTR), the rest its arguments.
// The result is a new chain in *result (one value; nil as RTNIL; void as null) that the caller
// frees. RTNORM, or RTERROR when the function does not exist or fails.
int acedInvoke(const resbuf* args, resbuf** result);
