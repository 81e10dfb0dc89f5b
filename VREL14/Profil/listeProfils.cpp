// The profile list and its records.
#include "listeProfils.h"

#include <utility>

#include "ed/output.h"
#include "supportStockage.h"

// The list owns its profiles: each is deleted before the array is emptied, and the index goes back
// to -1 so that it never points past the empty array.
void listeProfils::supprimerTout() {
  indiceCourant = -1;
  for (int i = 0; i < profils.GetSize(); ++i) delete profils[i];
  profils.RemoveAll();
}

// Swaps through a temporary copy of the pointers, so ownership moves with them and no profile is
// deleted.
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

template <class Ecrivain>
int listeProfils::ecrire(Ecrivain& e) const {
  const int n = nbProfils();
  if (n > 0) return 0;
  return e.entier(indiceCourant) && e.entier(n) ? 1 : 0;
}

template <class Lecteur>
int listeProfils::lire(Lecteur& l) {
  // The list is emptied first, so a refused or failed read leaves it empty with index -1. Any
  // count other than 0, negative ones included, is refused after the message.
  supprimerTout();
  int courant = -1, n = 0;
  if (!l.entier(&courant) || !l.entier(&n)) return 0;
  if (n != 0) return refuserProfils(n);
  indiceCourant = courant;
  return 1;
}

int listeProfils::SaveToFile(int fd) const {
  ecrivainFichier e(fd);
  return ecrire(e);
}

int listeProfils::LoadFromFile(int fd) {
  lecteurFichier l(fd);
  return lire(l);
}

int listeProfils::SaveToXrecord(CResbuf& rb) const {
  ecrivainChaine e(rb);
  return ecrire(e);
}

int listeProfils::LoadFromXrecord(CResbuf& rb) {
  lecteurChaine l(rb);
  return lire(l);
}
