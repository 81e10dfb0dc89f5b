// Memory allocation whose failures are logged to the message file, the message-file logger,
// and the small resbuf chain searches of the utility library.
#pragma once

#include "core/resbuf.h"

// 1e-12: the zero test of lengths and distances.
double tolerance1e12();
// A malloc copy of the text; null (and "Out of memory" on the command line) when it fails.
// Defined beside the command-line output (ligneCommande.cpp), which needs the host.
char* dupString(const char* text);
// malloc(size); a failure (a negative size included) logs "\nMemoire insuffisante !" and
// "\t Demande=%5d octets" and gives null.
void* allocMem(int size);
// realloc(ptr, size); a failure (a negative size included) logs the request line then
// "\tMemoire insuffisante !" and gives null, the old block still allocated and unchanged.
void* reallocMem(void* ptr, int size);
// free(ptr); a null pointer logs " ==> ERREUR LIBERATION".
void freeMem(void* ptr);
// acutRelRb(chain) and its result; a null chain logs "==> RB ERREUR !" and gives 0.
int relRbChecked(resbuf* chain);
// The environment variable naming the message file (a "MESSAGES.MSG" of one's choice); without
// it nothing is logged.
constexpr const char* kVariableMessages = "ZUREREV_MESSAGES";
// Appends the text unchanged to the file ZUREREV_MESSAGES names (opened and closed for each
// text, through the host's checks of every write: never an installed file, never through a link
// leading out of its folder, never a named pipe); 0 when no file is named or it cannot be
// opened, else the result of closing it.
int logMessage(const char* text);

// First node with that code; null when none.
resbuf* findRbCode(resbuf* chain, int code);
const resbuf* findRbCode(const resbuf* chain, int code);
// The head when it has the code; else the node before the first that has it; the last node when
// none has it; null for a null chain.
resbuf* findRbBeforeCode(resbuf* chain, int code);
resbuf* lastRb(resbuf* chain);
