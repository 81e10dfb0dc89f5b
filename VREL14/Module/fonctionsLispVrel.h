// The terrain plug-in's LISP function table.
#pragma once

#include "tableFonctionsLisp.h"

// Rows of the table (function codes 0 to 118).
constexpr int kNombreFonctionsVrel = 119;

const tableFonctionsLisp& fonctionsLispVrel();
