// Logged allocation wrappers, the message file and resbuf chain searches.
#include "memoire.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compat/filechecks.h"

namespace {
// The buffer is shared by allocMem and reallocMem. snprintf cuts a longer message to 119
// characters.
char g_messageMemoire[120];
}

double tolerance1e12() { return 1e-12; }

void* allocMem(int size) {
  // A negative size never reaches malloc and is logged as a failure. malloc(0) may return null,
  // and that is logged as well.
  void* p = size >= 0 ? std::malloc(static_cast<size_t>(size)) : nullptr;
  if (!p) {
    logMessage("\nMemoire insuffisante !");
    std::snprintf(g_messageMemoire, sizeof g_messageMemoire, "\t Demande=%5d octets", size);
    logMessage(g_messageMemoire);
  }
  return p;
}

void* reallocMem(void* ptr, int size) {
  // When realloc fails, the old block stays allocated and still belongs to the caller. A negative
  // size leaves ptr untouched too.
  void* p = size >= 0 ? std::realloc(ptr, static_cast<size_t>(size)) : nullptr;
  if (!p) {
    std::snprintf(g_messageMemoire, sizeof g_messageMemoire,
                  "\n Demande de reallocation de =%5d octets (ptr=%ld)", size,
                  static_cast<long>(reinterpret_cast<intptr_t>(ptr)));
    logMessage(g_messageMemoire);
    logMessage("\tMemoire insuffisante !");
  }
  return p;
}

void freeMem(void* ptr) {
  // A null pointer is logged and not passed to free.
  if (!ptr) {
    logMessage(" ==> ERREUR LIBERATION");
    return;
  }
  std::free(ptr);
}

int relRbChecked(resbuf* chain) {
  if (!chain) {
    logMessage("==> RB ERREUR !");
    return 0;
  }
  return acutRelRb(chain);
}

int logMessage(const char* text) {
  // Written only when asked: nothing lands in the user's working folder otherwise.
  const char* fichier = std::getenv(kVariableMessages);
  // When the variable is unset or empty, nothing is written and 0 is returned, the same as a
  // successful write.
  if (fichier == nullptr || *fichier == '\0') return 0;
  // Each call opens, appends and closes the file, so no handle is kept between messages. The
  // result is fclose's.
  std::FILE* f = zr::openForAppend(fichier);
  if (!f) return 0;
  if (text) std::fputs(text, f);
  return std::fclose(f);
}

resbuf* findRbCode(resbuf* chain, int code) {
  for (resbuf* p = chain; p; p = p->rbnext) {
    if (p->restype == code) return p;
  }
  return nullptr;
}

const resbuf* findRbCode(const resbuf* chain, int code) {
  // The const overload reuses the search, which modifies nothing.
  return findRbCode(const_cast<resbuf*>(chain), code);
}

resbuf* findRbBeforeCode(resbuf* chain, int code) {
  if (!chain) return nullptr;
  if (chain->restype == code) return chain;
  resbuf* p = chain;
  while (p->rbnext && p->rbnext->restype != code) p = p->rbnext;
  return p;
}

resbuf* lastRb(resbuf* chain) {
  // A null chain gives null.
  if (!chain) return nullptr;
  while (chain->rbnext) chain = chain->rbnext;
  return chain;
}
