// Feeds the triangulation with point sets made to be degenerate: each 2 input bytes give a
// point on a 256 x 256 lattice at survey coordinates (so collinear, cocircular and repeated
// points are frequent), the lattice step picked by the first byte. The network must come out
// consistent, with every point a vertex or merged, and a few more points inserted one by one
// must keep it so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/console.h"
#include "triangulateurMnt.h"

namespace {

// Every link mutual, every triangle with three distinct corners.
bool liensSains(const mntTriangles& m) {
  for (int e = 0; e < m.nbSegments(); ++e) {
    const segmentMnt& s = m.segment(e);
    if (s.p1 < 0 || s.p2 >= m.nbSommets() || s.p1 >= s.p2 || s.tri1 < 0 || s.tri1 >= m.nbTriangles() ||
        s.tri2 < -1 || s.tri2 >= m.nbTriangles())
      return false;
    for (int t : {s.tri1, s.tri2})
      if (t >= 0 && m.cote(t, 0) != e && m.cote(t, 1) != e && m.cote(t, 2) != e) return false;
  }
  for (int t = 0; t < m.nbTriangles(); ++t) {
    for (int k = 0; k < 3; ++k) {
      const int e = m.cote(t, k);
      if (e < 0 || e >= m.nbSegments() || (m.segment(e).tri1 != t && m.segment(e).tri2 != t))
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const double pas = 0.001 * (1 + data[0] % 64);
  std::vector<double> xy;
  for (size_t i = 1; i + 1 < size && xy.size() < 4000; i += 2) {
    xy.push_back(600000.0 + pas * data[i]);
    xy.push_back(5200000.0 + pas * data[i + 1]);
  }
  const int n = static_cast<int>(xy.size() / 2);
  const int enPlus = n / 4;  // the last quarter is inserted one by one afterwards
  triangulateurMnt m;
  for (int i = 0; i < n - enPlus; ++i) m.ajouterSommet(xy[2 * i], xy[2 * i + 1], 0.0);
  m.trianguler();
  if (!liensSains(m)) std::abort();
  int relies = 0;
  std::vector<bool> vu(static_cast<size_t>(m.nbSommets()), false);
  for (int e = 0; e < m.nbSegments(); ++e) {
    for (int v : {m.segment(e).p1, m.segment(e).p2}) {
      relies += !vu[static_cast<size_t>(v)];
      vu[static_cast<size_t>(v)] = true;
    }
  }
  if (m.nbTriangles() > 0 && relies + m.dernierNombreDoublons() != m.nbSommets()) std::abort();
  if (m.nbTriangles() > 0) {
    m.preparerInsertion(68);
    for (int i = n - enPlus; i < n; ++i) {
      const int v = m.ajouterSommet(xy[2 * i], xy[2 * i + 1], 0.0);
      m.insererPoint(v);
      if (!liensSains(m)) std::abort();
    }
  }
  zr::Console::instance().takeOutput();
  return 0;
}
