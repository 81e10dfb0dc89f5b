// The prompts of the survey points that ask for a point code or a point number, typed or read
// from a picked point block, and the module-wide settings they and the LISP functions keep.
#pragma once

// Every code, where a code filter is returned.
constexpr int kTousLesCodes = -9999;

// How the two prompts ask: 0 the person types the value, 1 picks a point block. Each prompt's
// keyword switches it, and the new way stays for the next prompt.
extern int modeDesignation;
// The last code given to demanderCode, its default.
extern int dernierCode;
// The colour of the last crosses of c:vcode (1 to 7, then 1 again).
extern int couleurVcode;

// The module-wide settings back to their values at loading: typing, code 1, colour 0, block
// scale 1.0, the drawing-points list unsorted.
void reinitialiserReglagesTopo();

// A code, typed ("S" picks a block instead, "T" all codes, Enter the last code) or read from the
// "CODE" attribute of a picked block ("C" types instead, "T" all codes). 1 with the code
// (kTousLesCodes for every code); 0 when the person cancels or the answer fails (a pick that
// finds nothing): a prompt never asks for ever.
int demanderCode(int* code);
// A point number above 0, typed ("S" picks a block) or read from the "NUMPT" attribute of a
// picked block, or typed at the pick ("N" types instead). 1 with the number; 0 as demanderCode.
int demanderNumero(const char* invite, int* numero);
