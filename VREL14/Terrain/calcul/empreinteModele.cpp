// The fingerprint of a terrain model's network.
#include "Terrain/calcul/empreinteModele.h"

#include <cstring>

#include "Terrain/calcul/modeleTerrain.h"

namespace {

// Words mixed one by one (a multiply-xorshift per word): a few milliseconds for a network of a
// hundred thousand vertices.
class melangeur {
 public:
  void mot(uint64_t v) {
    h_ ^= v;
    h_ *= 0xff51afd7ed558ccdULL;
    h_ ^= h_ >> 29;
  }
  // Each index passes through uint32_t so a negative value keeps its 32 bits without sign
  // extension: a = -1, b = 2 gives the word 0xFFFFFFFF00000002.
  void paire(int32_t a, int32_t b) { mot(uint64_t(uint32_t(a)) << 32 | uint32_t(b)); }
  // The double's bit pattern is mixed rather than its value, so 0.0 and -0.0 give different
  // fingerprints.
  void reel(double x) {
    uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    mot(u);
  }
  uint64_t valeur() const { return h_; }

 private:
  uint64_t h_ = 0x9E3779B97F4A7C15ULL;
};

}  // namespace

uint64_t empreinteModele(const modeleTerrain& mnt) {
  melangeur m;
  m.mot(static_cast<uint64_t>(mnt.id().getValue()));
  const CString& nom = mnt.nom();
  // Mixing the length ahead of the characters, and each count ahead of its list, fixes where one
  // part ends, so bytes moved from the name into the vertices cannot give the same word stream.
  m.mot(static_cast<uint64_t>(nom.GetLength()));
  for (const char c : nom.str()) m.mot(static_cast<unsigned char>(c));
  m.mot(static_cast<uint64_t>(mnt.tin().nbSommets()));
  for (int i = 0; i < mnt.tin().nbSommets(); ++i) {
    m.reel(mnt.tin().sommet(i).x);
    m.reel(mnt.tin().sommet(i).y);
    m.reel(mnt.tin().sommet(i).z);
  }
  m.mot(static_cast<uint64_t>(mnt.tin().nbSegments()));
  for (int e = 0; e < mnt.tin().nbSegments(); ++e) {
    m.paire(mnt.tin().segment(e).p1, mnt.tin().segment(e).p2);
    m.paire(mnt.tin().segment(e).tri1, mnt.tin().segment(e).tri2);
  }
  m.mot(static_cast<uint64_t>(mnt.tin().nbTriangles()));
  for (int t = 0; t < mnt.tin().nbTriangles(); ++t) {
    m.paire(mnt.tin().triangle(t).s1, mnt.tin().triangle(t).s2);
    // The visibility flag shares a word with the third side.
    m.paire(mnt.tin().triangle(t).s3, mnt.tin().triangle(t).visible);
  }
  return m.valeur();
}
