// A record's chain as plain bytes, and its fingerprint.
#include "photoEnregistrement.h"

#include <cstring>

#include "CResbuf.h"

namespace {

// Turns a record's resbuf chain into a flat byte string, node by node, and hashes it.
// ecrireParLots runs the record's writer on a CResbuf that passes its nodes out in batches of
// kLotNoeuds. empreinteEnregistrement encodes each node with encoderNoeud and folds the bytes into
// an FNV-1a 64 hash. The hash runs over the byte stream in node order, so where the batches split
// does not change it. kSansTexte is the length written for a null text, so a null text and a text
// of zero length encode differently.
constexpr uint32_t kSansTexte = ~uint32_t(0);
// Nodes written between two passes of the receiver.
constexpr int kLotNoeuds = 4096;

// Bytes are copied as they lie in memory, so the encoding follows the machine's byte order and
// type sizes.
void ajouter(std::string& s, const void* p, size_t n) { s.append(static_cast<const char*>(p), n); }

}  // namespace

void encoderNoeud(std::string& s, const resbuf& r) {
  ajouter(s, &r.restype, sizeof r.restype);
  const ads_u_val& v = r.resval;
  switch (acutRbValueKind(r.restype)) {
    case RbValueKind::None: break;
    case RbValueKind::Real: ajouter(s, &v.rreal, sizeof v.rreal); break;
    case RbValueKind::Point: ajouter(s, v.rpoint, sizeof v.rpoint); break;
    case RbValueKind::Short: ajouter(s, &v.rint, sizeof v.rint); break;
    case RbValueKind::Long: ajouter(s, &v.rlong, sizeof v.rlong); break;
    case RbValueKind::Int64: ajouter(s, &v.mnInt64, sizeof v.mnInt64); break;
    case RbValueKind::Name: ajouter(s, v.rlname, sizeof v.rlname); break;
    case RbValueKind::String: {
      const uint32_t n = v.rstring != nullptr ? static_cast<uint32_t>(std::strlen(v.rstring)) : kSansTexte;
      ajouter(s, &n, sizeof n);
      if (v.rstring != nullptr) ajouter(s, v.rstring, n);
      break;
    }
    case RbValueKind::Binary: {
      const short n = v.rbinary.clen > 0 && v.rbinary.buf != nullptr ? v.rbinary.clen : short(0);
      ajouter(s, &v.rbinary.clen, sizeof v.rbinary.clen);
      if (n > 0) ajouter(s, v.rbinary.buf, static_cast<size_t>(n));
      break;
    }
  }
}

bool ecrireParLots(const ecrivainEnregistrement& ecrire, const std::function<bool(const resbuf&)>& recevoir) {
  CResbuf chaine;
  chaine.drainInto(recevoir, kLotNoeuds);
  // The drain is finished even when the writer failed, and the result needs both to succeed.
  const bool ecrit = ecrire(chaine) != 0;
  return chaine.finishDrain() && ecrit;
}

bool empreinteEnregistrement(const ecrivainEnregistrement& ecrire, uint64_t* empreinte) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a 64: offset basis and prime
  std::string octets;
  const bool fait = ecrireParLots(ecrire, [&](const resbuf& lot) {
    for (const resbuf* r = &lot; r != nullptr; r = r->rbnext) {
      octets.clear();
      encoderNoeud(octets, *r);
      for (const char c : octets) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
      }
    }
    return true;
  });
  if (fait && empreinte != nullptr) *empreinte = h;
  return fait;
}
