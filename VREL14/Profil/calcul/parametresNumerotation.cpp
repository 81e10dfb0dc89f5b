// The numbering settings: defaults and their records in project files and drawing records.
#include "parametresNumerotation.h"

#include <cstring>
#include <string>

#include "bornesStockage.h"
#include "compat/codepage.h"
#include "supportStockage.h"

namespace {

// A field read from a file or a record always ends with a zero.
void terminer(char (&champ)[10]) { champ[kLongueurPrefixe] = '\0'; }

constexpr unsigned char kMarqueDisposition = 255;

// The values a record holds: first numbers whose stations are numbered without overflow, reals
// within the records' bound.
bool admis(int numero) { return numero >= -kNumeroMaxStations && numero <= kNumeroMaxStations; }
bool admis(double largeur, double origine, double taille) {
  return reelStockable(largeur) && reelStockable(origine) && reelStockable(taille);
}

}  // namespace

CString parametresNumerotation::lirePrefixe(const char (&champ)[10]) {
  return CString(zr::cp1252ToUtf8(std::string_view(champ, strnlen(champ, sizeof champ))));
}

void parametresNumerotation::ecrirePrefixe(char (&champ)[10], const char* texte) {
  // Windows-1252 has one byte per character: the first 9 bytes are the first 9 characters.
  const std::string octets = zr::utf8ToCp1252(texte != nullptr ? texte : "");
  std::memset(champ, 0, sizeof champ);
  std::memcpy(champ, octets.data(), octets.size() < kLongueurPrefixe ? octets.size() : kLongueurPrefixe);
}

void parametresNumerotation::initialiser() {
  ecrirePrefixe(prefixeDebutArc, "OC");
  ecrirePrefixe(prefixeMilieuArc, "MC");
  ecrirePrefixe(prefixeFinArc, "FC");
  ecrirePrefixe(prefixeDebutClothoide, "CL");
  ecrirePrefixe(prefixeFinClothoide, "FCL");
  ecrirePrefixe(prefixeGeneral, "");
  numerotationSequentielle = 1;
  numeroDepart = 1;
  numeroPremierArc = 1;
  numeroPremiereClothoide = 1;
  origine = 0.0;
  largeurReperes = 15.0;
  tailleTextes = 2.0;
  arcsSepares = 1;
}

template <class Ecrivain>
int parametresNumerotation::ecrire(Ecrivain& e) const {
  // The record is packed: its reals and numbers go through aligned copies.
  const double largeur = largeurReperes, debut = origine, taille = tailleTextes;
  const int depart = numeroDepart, arc = numeroPremierArc, clothoide = numeroPremiereClothoide;
  if (!admis(largeur, debut, taille) || !admis(depart) || !admis(arc) || !admis(clothoide)) return 0;
  return e.reel(largeur) && e.reel(debut) && e.octet(static_cast<unsigned char>(numerotationSequentielle)) &&
                 e.reel(taille) && e.bloc(prefixeDebutArc, 10) && e.bloc(prefixeGeneral, 10) &&
                 e.bloc(prefixeMilieuArc, 10) && e.bloc(prefixeFinArc, 10) && e.octet(kMarqueDisposition) &&
                 e.bloc(prefixeDebutClothoide, 10) && e.bloc(prefixeFinClothoide, 10) && e.entier(clothoide) &&
                 e.octet(static_cast<unsigned char>(arcsSepares)) && e.entier(depart) && e.entier(arc)
             ? 1
             : 0;
}

template <class Lecteur>
int parametresNumerotation::lire(Lecteur& l) {
  // Everything is read into copies first: a record refused leaves the settings as they were.
  double largeur = 0, debut = 0, taille = 0;
  unsigned char sequentielle = 0, marque = 0;
  char debutArc[10], general[10], milieuArc[10], finArc[10];
  char debutClothoide[10], finClothoide[10];
  std::memcpy(debutClothoide, prefixeDebutClothoide, sizeof debutClothoide);
  std::memcpy(finClothoide, prefixeFinClothoide, sizeof finClothoide);
  if (!l.reel(&largeur) || !l.reel(&debut) || !l.octet(&sequentielle) || !l.reel(&taille) ||
      !l.bloc(debutArc, 10) || !l.bloc(general, 10) || !l.bloc(milieuArc, 10) || !l.bloc(finArc, 10) ||
      !l.octet(&marque))
    return 0;
  // Without the mark the byte read is the older layout's "arcs apart" flag, and the clothoid
  // settings keep their values.
  unsigned char separes = marque;
  int clothoide = numeroPremiereClothoide;
  if (marque == kMarqueDisposition &&
      (!l.bloc(debutClothoide, 10) || !l.bloc(finClothoide, 10) || !l.entier(&clothoide) || !l.octet(&separes)))
    return 0;
  int depart = 0, arc = 0;
  if (!l.entier(&depart) || !l.entier(&arc)) return 0;
  if (!admis(largeur, debut, taille) || !admis(depart) || !admis(arc) || !admis(clothoide)) return 0;
  largeurReperes = largeur;
  origine = debut;
  tailleTextes = taille;
  numerotationSequentielle = static_cast<int8_t>(sequentielle);
  std::memcpy(prefixeDebutArc, debutArc, sizeof debutArc);
  std::memcpy(prefixeGeneral, general, sizeof general);
  std::memcpy(prefixeMilieuArc, milieuArc, sizeof milieuArc);
  std::memcpy(prefixeFinArc, finArc, sizeof finArc);
  std::memcpy(prefixeDebutClothoide, debutClothoide, sizeof debutClothoide);
  std::memcpy(prefixeFinClothoide, finClothoide, sizeof finClothoide);
  terminer(prefixeDebutArc);
  terminer(prefixeGeneral);
  terminer(prefixeMilieuArc);
  terminer(prefixeFinArc);
  terminer(prefixeDebutClothoide);
  terminer(prefixeFinClothoide);
  numeroPremiereClothoide = clothoide;
  arcsSepares = static_cast<int8_t>(separes);
  numeroDepart = depart;
  numeroPremierArc = arc;
  return 1;
}

ZR_SECTIONS_STOCKAGE(parametresNumerotation)
