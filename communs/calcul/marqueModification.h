// marqueModification: a record's change stamp, raised by the record's modifiers, so that whoever
// keeps something derived from the record (UNDO's picture of it) knows by one comparison whether
// the record may have changed since. A record made, copied or changed takes a value no record had
// before, so two equal stamps mean the same record, untouched in between. Each module that links
// this (the plug-in, a test program) counts from its own point of the 64-bit range: stamps are
// compared for equality only, never ordered.
#pragma once

#include <cstdint>

class marqueModification {
 public:
  marqueModification() : valeur_(suivante()) {}
  // A copy is another record: a stamp of its own.
  marqueModification(const marqueModification&) : valeur_(suivante()) {}
  marqueModification& operator=(const marqueModification&) {
    noter();
    return *this;
  }
  // The record changed, or may change (a modifier was handed out): a new stamp.
  void noter() { valeur_ = suivante(); }
  uint64_t valeur() const { return valeur_; }

 private:
  static uint64_t suivante();
  uint64_t valeur_;
};
