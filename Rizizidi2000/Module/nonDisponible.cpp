// The message of the functions this version does not offer yet.
#include "nonDisponible.h"

#include "ed/output.h"

void annoncerNonDisponible(const char* name) {
  acutPrintf("\n%s : fonction non disponible dans cette version.", name != nullptr ? name : "");
}
