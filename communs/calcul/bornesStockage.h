// The bounds of what the module's records store, shared by their readers, their writers and the
// prompts and dialogs that fill them: a value or a name that a reader would refuse is refused
// where it is typed, so that no command puts into the data what a save cannot write back.
#pragma once

#include <cmath>

#include "compat/cstring.h"
#include "fichierTague.h"

// Largest magnitude of a stored coordinate, distance, altitude or size: far beyond any survey,
// and low enough that what is computed from it (products, sums, extrapolations) stays finite.
constexpr double kValeurMaxStockee = 1e15;
// Whether a stored real is finite, within kValeurMaxStockee and not subnormal (below 2.2e-308 in
// magnitude but 0: no measure or computation of the module gives one, damaged data does).
inline bool reelStockable(double v) {
  return std::isfinite(v) && std::fabs(v) <= kValeurMaxStockee && std::fpclassify(v) != FP_SUBNORMAL;
}

// Largest magnitude of a value typed into a dialog of cross-section sizes (widths, depths,
// falls in percent, slope steps): a section is built from products and sums of a few of them,
// which stay far within kValeurMaxStockee.
constexpr double kValeurMaxSaisie = 1e6;

// Longest stored name, in characters: the project file keeps one byte per character.
constexpr int kLongueurMaxNomStocke = kLongueurMaxChaine;
// The number of characters of a UTF-8 text.
int nombreCaracteresUtf8(const char* texte);
// Whether a name is short enough to be stored.
inline bool nomStockable(const CString& nom) { return nombreCaracteresUtf8(nom.GetString()) <= kLongueurMaxNomStocke; }
// A name made from another (a copy, a prefix added) cut to its first kLongueurMaxNomStocke
// characters.
CString nomStockableCoupe(const CString& nom);
