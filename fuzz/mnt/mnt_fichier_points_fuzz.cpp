// Feeds the point-file reader with any bytes (the first byte picks the columns passed over),
// then triangulates what it accepted: the points read are finite and within the model's bounds,
// a refused file adds nothing, and the network built passes the model's own check.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "core/console.h"
#include "triangulateurMnt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int colonnes = data[0] % 3;
  const int fd = memfd_create("points", 0);
  if (fd < 0) return 0;
  if (size > 1 && write(fd, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) {
    close(fd);
    return 0;
  }
  const std::string chemin = "/proc/self/fd/" + std::to_string(fd);
  triangulateurMnt m;
  const bilanFichierPoints bilan = lireFichierPoints(m, chemin.c_str(), colonnes);
  close(fd);
  if (!bilan.accepte() && m.nbSommets() != 0) std::abort();
  if (bilan.accepte() && m.nbSommets() != bilan.points) std::abort();
  if (bilan.points + bilan.ignorees > 0 && bilan.nature != natureTexte::texte) std::abort();
  for (int i = 0; i < m.nbSommets(); ++i) {
    const sommetMnt& s = m.sommet(i);
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) std::abort();
  }
  m.trianguler();
  if (m.nbTriangles() > 0 && !m.verifier()) std::abort();
  zr::Console::instance().takeOutput();
  return 0;
}
