// The number a person typed into a dialog's field, read as the C library's atof reads it.
#pragma once

// The number at the start of the text (blanks, a sign, digits, a point, an exponent), read
// without the locale; 0 when the text starts with no number. Never infinite nor NaN (an overflow
// gives 0 too).
double valeurSaisie(const char* texte);
