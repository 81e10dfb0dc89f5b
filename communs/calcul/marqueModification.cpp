// The plug-in's counter of change stamps.
#include "marqueModification.h"

#include <atomic>

uint64_t marqueModification::suivante() {
  static std::atomic<uint64_t> compteur{0};
  return ++compteur;
}
