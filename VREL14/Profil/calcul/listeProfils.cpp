// The profile list: lookups, additions and removals, and its records.
#include "listeProfils.h"

#include <memory>
#include <string>
#include <utility>

#include "compat/codepage.h"
#include "profilTravail.h"
#include "supportStockage.h"

namespace {

// Least room a stored profile takes: type, identifier, name block, an empty assignment, the
// count of ground lines, an unnamed project line, an empty alignment, no station and the older
// numbering layout, two counts, an empty computed set. In bytes of a file, then in chain nodes.
constexpr long kOctetsProfil = 5 + 6 + 27 + 11 + 5 + 25 + 5 + (5 + 83) + 5 + 5 + 87;
constexpr int kNoeudsProfil = 1 + 1 + 2 + 2 + 1 + 4 + 1 + (1 + 15) + 1 + 1 + 11;

}  // namespace

profilTravail* listeProfils::trouverParId(const identifiant& id) const {
  for (profilTravail* p : profils)
    if (p->getId() == id) return p;
  return nullptr;
}

profilTravail* listeProfils::trouverParNom(const char* nom) const {
  // The name as a profile would keep it: its first 25 characters.
  std::string octets = zr::utf8ToCp1252(nom != nullptr ? nom : "");
  constexpr size_t kLongueur = kOctetsNomProfil - 1;
  if (octets.size() > kLongueur) octets.resize(kLongueur);
  const CString garde(zr::cp1252ToUtf8(octets));
  for (profilTravail* p : profils)
    if (p->getNom() == garde) return p;
  return nullptr;
}

int listeProfils::ajouterProfil(const char* nom, int type, const parametresNumerotation& numerotation) {
  indiceCourant = profils.Add(new profilTravail(nom, type, numerotation));
  return indiceCourant;
}

void listeProfils::supprimerProfil(int i) {
  if (i < 0 || i >= nbProfils()) return;
  delete profils[i];
  profils.RemoveAt(i);
  if (i < indiceCourant) --indiceCourant;
}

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

template <class Lecteur>
int listeProfils::lire(Lecteur& l) {
  listeProfils lue;
  int n = 0;
  if (!l.entier(&lue.indiceCourant) || !l.entier(&n) || !l.plausible(n, kOctetsProfil, kNoeudsProfil)) return 0;
  for (int i = 0; i < n; ++i) {
    auto profil = std::make_unique<profilTravail>();
    if (!l.objet(*profil)) return 0;
    lue.profils.Add(profil.release());
  }
  echanger(lue);
  return 1;
}

int listeProfils::SaveToFile(int fd, messagesCalcul* messages) const {
  ecrivainFichier e(fd);
  if (!e.entier(indiceCourant) || !e.entier(nbProfils())) return 0;
  for (const profilTravail* p : profils)
    if (!p->SaveToFile(fd, messages)) return 0;
  return 1;
}

ZR_LECTURES_STOCKAGE(listeProfils)

int listeProfils::SaveToXrecord(CResbuf& rb, messagesCalcul* messages) const {
  ecrivainChaine e(rb);
  if (!e.entier(indiceCourant) || !e.entier(nbProfils())) return 0;
  for (const profilTravail* p : profils)
    if (!p->SaveToXrecord(rb, messages)) return 0;
  return 1;
}

