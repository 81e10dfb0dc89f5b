// Texts padded on the left to a width counted in characters, as the point files line up their
// columns: a name with an accent takes as much room as one without.
#pragma once

#include "compat/cstring.h"

// The number of characters of a UTF-8 text.
int nombreCaracteres(const char* texte);
// `texte` after as many blanks as it takes to reach `largeur` characters; a longer text is kept
// whole.
CString alignerADroite(const char* texte, int largeur);
