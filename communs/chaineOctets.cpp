// Bytes kept in a drawing's log as a chain of binary chunks.
#include "chaineOctets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kOctetsMorceau = 32000;
}  // namespace

resbuf* octetsEnChaine(const std::string& octets) {
  resbuf* tete = nullptr;
  resbuf** lien = &tete;
  // Each pass takes the next chunk of at most 32,000 bytes: 70,000 bytes give three nodes holding
  // 32,000, 32,000 and 6,000 bytes, and no bytes give null.
  for (size_t debut = 0; debut < octets.size(); debut += kOctetsMorceau) {
    const size_t n = std::min(kOctetsMorceau, octets.size() - debut);
    resbuf* r = acutNewRb(310);
    if (r == nullptr) {
      acutRelRb(tete);
      return nullptr;
    }
    *lien = r;
    lien = &r->rbnext;
    r->resval.rbinary.buf = static_cast<char*>(std::malloc(n));
    if (r->resval.rbinary.buf == nullptr) {
      acutRelRb(tete);
      return nullptr;
    }
    // A chunk's length is at most 32,000, so it fits the short.
    r->resval.rbinary.clen = static_cast<short>(n);
    std::memcpy(r->resval.rbinary.buf, octets.data() + debut, n);
  }
  return tete;
}

bool chaineEnOctets(const resbuf* chaine, std::string& octets) {
  for (const resbuf* r = chaine; r != nullptr; r = r->rbnext) {
    // The bytes of the nodes before the failing one stay appended to octets.
    if (acutRbValueKind(r->restype) != RbValueKind::Binary) return false;
    if (r->resval.rbinary.clen > 0 && r->resval.rbinary.buf != nullptr)
      octets.append(r->resval.rbinary.buf, static_cast<size_t>(r->resval.rbinary.clen));
  }
  return true;
}
