// The host's side of the computation seam: progress on the status-bar meter, the break key as
// the user's stop, messages on the command line.
#pragma once

#include "suiviCalcul.h"

// Progress on the host's status-bar meter (the terminal's progress line), the break key (a
// script's "*break*" line) polled at each call. The meter is restored when the stage ends or the
// object goes.
class suiviCalculHote final : public suiviCalcul {
 public:
  suiviCalculHote() = default;
  suiviCalculHote(const suiviCalculHote&) = delete;
  suiviCalculHote& operator=(const suiviCalculHote&) = delete;
  ~suiviCalculHote() override;

  void debut(const char* libelle, int64_t total) override;
  void avancer(int64_t fait) override;
  bool interrompu() override;
  void fin() override;

 private:
  int64_t total_ = 0;
  int pourcent_ = -1;
  bool actif_ = false;
  bool interrompu_ = false;
};

// Messages printed with acutPrintf as they come.
class messagesCalculHote final : public messagesCalcul {
 public:
  void message(const std::string& texte) override;
};
