// The seam between a long computation and whoever runs it: progress and the user's break on one
// side, messages on the other. Engines take these interfaces and never call the host themselves,
// so that they compile, test and benchmark without a drawing; the command that runs an engine
// gives it the host's implementations (`suiviCalculHote.h`), a test gives recorders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Progress and cancel of one computation. Engines call `avancer` and `interrompu` from their
// loops (every few hundred items at most, not per item of a hot loop); implementations keep
// them cheap.
class suiviCalcul {
 public:
  virtual ~suiviCalcul() = default;
  // A stage begins: `libelle` says what is being done ("Triangulation"), `total` how many steps
  // it holds (0 when unknown).
  virtual void debut(const char* libelle, int64_t total) {
    (void)libelle;
    (void)total;
  }
  // `fait` steps of the stage are done (0 <= fait <= total).
  virtual void avancer(int64_t fait) { (void)fait; }
  // True when the user asked to stop: the engine stops at the next safe point and says so by its
  // result (the data it works on is left as it was, or as its contract says).
  virtual bool interrompu() { return false; }
  // The stage is over (done or stopped).
  virtual void fin() {}
};

// Messages of a computation for the user, in the system's French; each text is whole (the host's
// implementation prints it on the command line as given, leading "\n" included).
class messagesCalcul {
 public:
  virtual ~messagesCalcul() = default;
  virtual void message(const std::string& texte) = 0;
};

// No progress, never stopped.
class suiviCalculMuet final : public suiviCalcul {};

// Keeps the messages (tests; engines whose caller shows them later).
class messagesCalculRecueillis final : public messagesCalcul {
 public:
  void message(const std::string& texte) override { textes.push_back(texte); }
  std::vector<std::string> textes;
};

// Drops the messages.
class messagesCalculMuets final : public messagesCalcul {
 public:
  void message(const std::string&) override {}
};

// One shared dropper, the default of engines whose caller may not want their messages.
inline messagesCalcul& aucunMessage() {
  static messagesCalculMuets muets;
  return muets;
}
