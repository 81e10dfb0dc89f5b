// The host's progress meter, break key and command line behind the computation seam.
#include "suiviCalculHote.h"

#include "ed/output.h"
#include "ed/userio.h"

suiviCalculHote::~suiviCalculHote() { fin(); }

// An open stage is ended first, which restores the bar. A total of 0 or less makes avancer do
// nothing.
void suiviCalculHote::debut(const char* libelle, int64_t total) {
  fin();
  total_ = total > 0 ? total : 0;
  pourcent_ = -1;
  actif_ = true;
  acedSetStatusBarProgressMeter(libelle ? libelle : "", 0, 100);
}

void suiviCalculHote::avancer(int64_t fait) {
  if (!actif_ || total_ <= 0) return;
  if (fait < 0) fait = 0;
  if (fait > total_) fait = total_;
  // 250 done of 1000 gives 25. The meter moves only when the percentage changes, and pourcent_ at
  // -1 makes the first call move it.
  const int pourcent = static_cast<int>(fait * 100 / total_);
  if (pourcent == pourcent_) return;
  pourcent_ = pourcent;
  acedSetStatusBarProgressMeterPos(pourcent);
}

// Once the break is seen the answer stays true; debut does not reset it.
bool suiviCalculHote::interrompu() {
  if (interrompu_) return true;
  interrompu_ = acedUsrBrk() != 0;
  return interrompu_;
}

void suiviCalculHote::fin() {
  if (!actif_) return;
  actif_ = false;
  acedRestoreStatusBar();
}

void messagesCalculHote::message(const std::string& texte) { acutPrintf("%s", texte.c_str()); }
