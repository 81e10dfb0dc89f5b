// Commands and LISP functions of the survey points whose work this version does not do yet:
// each says so and changes nothing.
#pragma once

// "\n<name> : fonction non disponible dans cette version."
void annoncerNonDisponible(const char* name);
