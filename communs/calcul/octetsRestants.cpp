// Bytes left in a file after its current position.
#include "octetsRestants.h"

#include "compat/io.h"

long long octetsRestants(int fd) {
  const long ici = _tell(fd);
  if (ici < 0) return -1;
  const long fin = _lseek(fd, 0, SEEK_END);
  _lseek(fd, ici, SEEK_SET);
  return fin < ici ? -1 : static_cast<long long>(fin) - ici;
}
