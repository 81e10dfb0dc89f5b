// The clothoid's two records: in the tagged binary file and in a resbuf chain.
#include "CResbuf.h"
#include "clothoide.h"
#include "fichierTague.h"

// Writes the start and end abscissas, A, the origin and the orientation as six doubles, in the
// order LoadFromFile reads them back, then the mirror flag as one byte. Returns 0 at the first
// failed write.
int clothoide::SaveToFile(int fd) const {
  const double valeurs[6] = {sDebut, sFin, A, origine.x, origine.y, orientation};
  for (const double& v : valeurs) {
    if (!ecrireReel(fd, &v)) return 0;
  }
  return ecrireBloc(fd, &miroir, 1);
}

int clothoide::LoadFromFile(int fd) {
  // Done before any field is read, because a read that fails partway leaves some fields already
  // overwritten.
  invaliderMatrices();
  double* champs[6] = {&sDebut, &sFin, &A, &origine.x, &origine.y, &orientation};
  for (double* champ : champs) {
    if (!lireReel(fd, champ)) return 0;
  }
  unsigned char octet = 0;
  if (!lireBloc(fd, &octet, 1)) return 0;
  // Any nonzero byte means mirrored, so the flag is always 0 or 1.
  miroir = octet != 0 ? 1 : 0;
  return 1;
}

// Same order and layout as the file record, so both records hold the same seven values.
int clothoide::SaveToXrecord(CResbuf& rb) const {
  const double valeurs[6] = {sDebut, sFin, A, origine.x, origine.y, orientation};
  for (double v : valeurs) {
    if (!rb.addDouble(v)) return 0;
  }
  return rb.addBinary(&miroir, 1);
}

int clothoide::LoadFromXrecord(CResbuf& rb) {
  invaliderMatrices();
  double* champs[6] = {&sDebut, &sFin, &A, &origine.x, &origine.y, &orientation};
  for (double* champ : champs) {
    if (!rb.getDouble(champ)) return 0;
  }
  unsigned char octet = 0;
  if (!rb.getBinary(&octet, 1)) return 0;
  miroir = octet != 0 ? 1 : 0;
  return 1;
}
