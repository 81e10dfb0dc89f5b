// The profile list and its records.
#include "listeProfils.h"

#include <utility>

#include "CResbuf.h"
#include "ed/output.h"
#include "fichierTague.h"

void listeProfils::supprimerTout() {
  indiceCourant = -1;
  for (int i = 0; i < profils.GetSize(); ++i) delete profils[i];
  profils.RemoveAll();
}

void listeProfils::echanger(listeProfils& autre) {
  CArray<profilTravail*, profilTravail*> tampon;
  tampon.Copy(profils);
  profils.Copy(autre.profils);
  autre.profils.Copy(tampon);
  std::swap(indiceCourant, autre.indiceCourant);
}

namespace {

int refuserProfils(int n) {
  acutPrintf("\n%d profils en long : non lisibles dans cette version.", n);
  return 0;
}

}  // namespace

int listeProfils::SaveToFile(int fd) const {
  const int n = nbProfils();
  if (n > 0) return 0;
  return ecrireEntier(fd, &indiceCourant) && ecrireEntier(fd, &n);
}

int listeProfils::LoadFromFile(int fd) {
  supprimerTout();
  int courant = -1, n = 0;
  if (!lireEntier(fd, &courant) || !lireEntier(fd, &n)) return 0;
  if (n != 0) return refuserProfils(n);
  indiceCourant = courant;
  return 1;
}

int listeProfils::SaveToXrecord(CResbuf& rb) const {
  const int n = nbProfils();
  if (n > 0) return 0;
  return rb.addInt(indiceCourant) && rb.addInt(n);
}

int listeProfils::LoadFromXrecord(CResbuf& rb) {
  supprimerTout();
  int courant = -1, n = 0;
  if (!rb.getInt(&courant) || !rb.getInt(&n)) return 0;
  if (n != 0) return refuserProfils(n);
  indiceCourant = courant;
  return 1;
}
