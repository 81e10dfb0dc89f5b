// Plausibility of stored counts.
#include "comptesStockes.h"

#include "CResbuf.h"
#include "octetsRestants.h"

bool comptePlausible(const CResbuf& rb, int n, int noeudsParElement) {
  if (n < 0) return false;
  // The product is taken in long long so that a large n times the node count cannot overflow int.
  const long long besoin = static_cast<long long>(n) * noeudsParElement;
  long long vus = 0;
  // Counting stops once the required number of nodes has been reached.
  rb.lookAhead([&](const resbuf&) { return ++vus < besoin; });
  return vus >= besoin;
}

bool comptePlausibleFichier(int fd, int n, long octetsParElement) {
  if (n < 0) return false;
  const long long reste = octetsRestants(fd);
  // A negative result means the remaining size is unknown, and every count is then refused.
  if (reste < 0) return false;
  return static_cast<long long>(n) * octetsParElement <= reste;
}
