// The installation folder of the survey points and the paths of its files; copies of texts.
#pragma once

#include "compat/cstring.h"

// A copy of the text in memory from malloc, which the caller frees; null for a null text or when
// no memory is left.
char* dupliquerChaine(const char* text);
// "C:\ZUREREV4.5", as the files of the module name it (the platform maps it when a file opens).
const char* repertoireInstallation();
// out = the folder, "\" and the relative path. 1.
int formerCheminInstallation(const char* relative, CString& out);
CString cheminInstallation(const char* relative);
// The same path copied into `buffer` when it fits with its terminator in `size` bytes: 1; else 0
// and the buffer is left as it was.
int copierCheminInstallation(const char* relative, char* buffer, int size);
