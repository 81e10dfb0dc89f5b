// Feeds the storage-section readers of the TIN layers: the first byte picks the tagged file
// (the rest is the file's content) or the resbuf chain (the rest edits a valid chain: node
// values overwritten, the chain cut). An accepted load is then checked and repaired, which must
// stay within the arrays.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CResbuf.h"
#include "core/console.h"
#include "triangulateurMnt.h"

namespace {

int chargerFichier(triangulateurMnt& m, const uint8_t* data, size_t size) {
  int fd = memfd_create("mnt_sections", 0);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  lseek(fd, 0, SEEK_SET);
  int ok = m.LoadFromFile(fd);
  close(fd);
  return ok;
}

// A small valid network to start the chain edits from.
void modeleGraine(triangulateurMnt& m) {
  const double points[][3] = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {4, 6, 5}, {7, 2, 6}};
  for (const auto& p : points) m.ajouterSommet(p[0], p[1], p[2]);
  m.trianguler();
}

int chargerChaine(triangulateurMnt& m, const uint8_t* data, size_t size) {
  triangulateurMnt graine;
  modeleGraine(graine);
  CResbuf rb;
  graine.SaveToXrecord(rb);
  const int noeuds = rb.count();
  // Each edit: 2 bytes of node index, 4 bytes of value; an index past the end cuts the chain.
  for (size_t i = 0; i + 6 <= size; i += 6) {
    uint16_t n;
    int32_t v;
    std::memcpy(&n, data + i, 2);
    std::memcpy(&v, data + i + 2, 4);
    int k = n % (noeuds + 8);
    resbuf* r = rb.getAt(k < noeuds ? k : (k - noeuds) % noeuds);
    if (!r) continue;
    if (k >= noeuds) {
      acutRelRb(r->rbnext);
      r->rbnext = nullptr;
      break;
    }
    if (r->restype == 90 || r->restype == 92) r->resval.rlong = v;
    if (r->restype == 310 && r->resval.rbinary.clen > 0)
      r->resval.rbinary.buf[static_cast<unsigned>(v) % r->resval.rbinary.clen] = static_cast<char>(v >> 8);
  }
  rb.rewind();
  return m.LoadFromXrecord(rb);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  triangulateurMnt m;
  int ok = (data[0] & 1) ? chargerChaine(m, data + 1, size - 1) : chargerFichier(m, data + 1, size - 1);
  if (ok) {
    m.verifier();
    double p[3] = {5, 5, 0};
    m.localiserTriangle(p);
  }
  zr::Console::instance().takeOutput();
  return 0;
}
