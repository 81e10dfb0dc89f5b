// The module's counter of change stamps.
#include "marqueModification.h"

#include <atomic>
#include <cstdint>

namespace {

// splitmix64's finaliser: a point of the 64-bit range drawn from a value.
uint64_t melanger(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

uint64_t marqueModification::suivante() {
  // Each module's copy of the counter starts from a point drawn from its own address: the stamps
  // of two modules (a profile changed by a test program and by the plug-in) are billions of
  // billions apart, and never meet.
  static std::atomic<uint64_t> compteur{melanger(reinterpret_cast<uintptr_t>(&compteur))};
  return ++compteur;
}
