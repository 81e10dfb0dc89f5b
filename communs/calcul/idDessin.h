// A drawing object as an engine record keeps it: an opaque value that only the glue makes from
// a drawing id and turns back into one (idDessinHote.h); null refers to nothing. Engines copy,
// compare and test it, nothing more. A handle, which lasts across saves, is a plain uint64_t.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class idDessin {
 public:
  constexpr idDessin() = default;
  constexpr explicit idDessin(std::uintptr_t valeur) : valeur_(valeur) {}
  constexpr std::uintptr_t valeur() const { return valeur_; }
  constexpr bool isNull() const { return valeur_ == 0; }
  constexpr void setNull() { valeur_ = 0; }
  friend constexpr bool operator==(idDessin a, idDessin b) { return a.valeur_ == b.valeur_; }
  friend constexpr bool operator!=(idDessin a, idDessin b) { return a.valeur_ != b.valeur_; }
  friend bool operator<(idDessin a, idDessin b) { return std::less<std::uintptr_t>()(a.valeur_, b.valeur_); }

 private:
  std::uintptr_t valeur_ = 0;
};

using idsDessin = std::vector<idDessin>;
