// Plausibility of stored counts.
#include "comptesStockes.h"

#include "CResbuf.h"
#include "compat/io.h"

bool comptePlausible(const CResbuf& rb, int n, int noeudsParElement) {
  if (n < 0) return false;
  const long long besoin = static_cast<long long>(n) * noeudsParElement;
  long long vus = 0;
  // The callback returns false once besoin nodes have been counted, so a large count costs at most
  // besoin visits; for n = 0, besoin is 0 and the test below passes.
  rb.lookAhead([&](const resbuf&) { return ++vus < besoin; });
  return vus >= besoin;
}

bool comptePlausibleFichier(int fd, int n, long octetsParElement) {
  if (n < 0) return false;
  const long ici = _tell(fd);
  if (ici < 0) return false;
  const long fin = _lseek(fd, 0, SEEK_END);
  _lseek(fd, ici, SEEK_SET);
  if (fin < ici) return false;
  // For example, 10 items of 16 bytes need 160 bytes between the restored position and the end of
  // the file.
  return static_cast<long long>(n) * octetsParElement <= fin - ici;
}
