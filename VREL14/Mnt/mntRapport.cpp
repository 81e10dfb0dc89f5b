// Reports of the terrain kernel, sent through the host's editor.
#include "mntRapport.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "ed/graphics.h"
#include "ed/output.h"

void mntAfficher(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copie;
  va_copy(copie, args);
  int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  if (n > 0) {
    std::string texte(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(texte.data(), texte.size(), format, args);
    texte.resize(static_cast<size_t>(n));
    acutPrintf("%s", texte.c_str());
  }
  va_end(args);
}

void mntEchec(const char* message) { acdbFail(message); }

void mntAlerte(const char* message) { acedAlert(message); }

void mntProgressionDebut(const char* libelle, int minimum, int maximum) {
  acedSetStatusBarProgressMeter(libelle, minimum, maximum);
}

void mntProgressionPosition(int position) { acedSetStatusBarProgressMeterPos(position); }

void mntProgressionFin() { acedRestoreStatusBar(); }

bool mntTracerVecteur(const double* a, const double* b, int couleur, int surbrillance) {
  const ads_point de = {a[0], a[1], a[2]}, vers = {b[0], b[1], b[2]};
  return acedGrDraw(de, vers, couleur, surbrillance) == RTNORM;
}
