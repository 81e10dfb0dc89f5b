// The command line of the module's common code: texts written to it, and the string copy that
// reports there when memory is short.
#include "ligneCommande.h"

#include <cstdlib>
#include <cstring>

#include "ed/output.h"
#include "memoire.h"

void printCommandLine(const char* text) {
  if (text) acutPrintf("%s", text);
}

// Beside the command line it reports to, so that the allocation wrappers stay free of the host.
char* dupString(const char* text) {
  if (!text) text = "";
  size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(n));
  if (!copy) {
    printCommandLine("Out of memory");
    return nullptr;
  }
  std::memcpy(copy, text, n);
  return copy;
}
