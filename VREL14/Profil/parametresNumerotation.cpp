// The numbering settings: defaults and their records in project files and drawing records.
#include "parametresNumerotation.h"

#include <cstring>

#include "CResbuf.h"
#include "fichierTague.h"

namespace {

// Zero-fills the 10-byte field before copying at most kLongueurPrefixe bytes, so a shorter text
// leaves zeros behind it.
void copierPrefixe(char (&champ)[10], const char* texte) {
  std::memset(champ, 0, sizeof champ);
  std::strncpy(champ, texte, kLongueurPrefixe);
}

// A field read from a file or a record always ends with a zero.
void terminer(char (&champ)[10]) { champ[kLongueurPrefixe] = '\0'; }

// Written after the four arc prefixes. When a stored record has this byte there, the clothoid
// prefixes, the first clothoid number and the arc flag follow it; any other byte is itself the
// arcsSepares flag, and those clothoid fields are absent.
constexpr unsigned char kMarqueDisposition = 255;

}  // namespace

// Defaults of a new settings set: sequential numbering from 1, separate arcs, marker width 15 and
// text height 2.
void parametresNumerotation::initialiser() {
  copierPrefixe(prefixeDebutArc, "OC");
  copierPrefixe(prefixeMilieuArc, "MC");
  copierPrefixe(prefixeFinArc, "FC");
  copierPrefixe(prefixeDebutClothoide, "CL");
  copierPrefixe(prefixeFinClothoide, "FCL");
  copierPrefixe(prefixeGeneral, "");
  numerotationSequentielle = 1;
  numeroDepart = 1;
  numeroPremierArc = 1;
  numeroPremiereClothoide = 1;
  origine = 0.0;
  largeurReperes = 15.0;
  tailleTextes = 2.0;
  arcsSepares = 1;
}

// The field order here is the one both readers expect. The marker is always written, so a saved
// record always carries the clothoid fields.
int parametresNumerotation::SaveToFile(int fd) const {
  // The record is packed: its reals and numbers go through aligned copies.
  const double largeur = largeurReperes, debut = origine, taille = tailleTextes;
  const unsigned char sequentielle = static_cast<unsigned char>(numerotationSequentielle);
  const unsigned char separes = static_cast<unsigned char>(arcsSepares);
  const int depart = numeroDepart, arc = numeroPremierArc, clothoide = numeroPremiereClothoide;
  return ecrireReel(fd, &largeur) && ecrireReel(fd, &debut) && ecrireOctet(fd, &sequentielle) &&
         ecrireReel(fd, &taille) && ecrireBloc(fd, prefixeDebutArc, 10) && ecrireBloc(fd, prefixeGeneral, 10) &&
         ecrireBloc(fd, prefixeMilieuArc, 10) && ecrireBloc(fd, prefixeFinArc, 10) &&
         ecrireOctet(fd, &kMarqueDisposition) && ecrireBloc(fd, prefixeDebutClothoide, 10) &&
         ecrireBloc(fd, prefixeFinClothoide, 10) && ecrireEntier(fd, &clothoide) && ecrireOctet(fd, &separes) &&
         ecrireEntier(fd, &depart) && ecrireEntier(fd, &arc);
}

// Reads in the save's order. The reals and the sequential flag are stored once the four arc
// prefixes and the marker byte are read; the prefixes themselves are read straight into their
// fields and then ended with a zero.
int parametresNumerotation::LoadFromFile(int fd) {
  double largeur = 0, debut = 0, taille = 0;
  unsigned char sequentielle = 0, marque = 0;
  if (!lireReel(fd, &largeur) || !lireReel(fd, &debut) || !lireOctet(fd, &sequentielle) || !lireReel(fd, &taille) ||
      !lireBloc(fd, prefixeDebutArc, 10) || !lireBloc(fd, prefixeGeneral, 10) || !lireBloc(fd, prefixeMilieuArc, 10) ||
      !lireBloc(fd, prefixeFinArc, 10) || !lireOctet(fd, &marque))
    return 0;
  largeurReperes = largeur;
  origine = debut;
  tailleTextes = taille;
  numerotationSequentielle = static_cast<int8_t>(sequentielle);
  terminer(prefixeDebutArc);
  terminer(prefixeGeneral);
  terminer(prefixeMilieuArc);
  terminer(prefixeFinArc);
  unsigned char separes = marque;
  int clothoide = numeroPremiereClothoide;
  // Example: a marker byte of 1 means there is no clothoid block, so arcsSepares becomes 1, the
  // clothoid prefixes stay as they were, and numeroPremiereClothoide keeps its value through
  // clothoide.
  if (marque == kMarqueDisposition) {
    if (!lireBloc(fd, prefixeDebutClothoide, 10) || !lireBloc(fd, prefixeFinClothoide, 10) ||
        !lireEntier(fd, &clothoide) || !lireOctet(fd, &separes))
      return 0;
    terminer(prefixeDebutClothoide);
    terminer(prefixeFinClothoide);
  }
  int depart = 0, arc = 0;
  if (!lireEntier(fd, &depart) || !lireEntier(fd, &arc)) return 0;
  // The numbers are stored only after the last two integers are read, so a failure there leaves
  // them unchanged.
  numeroPremiereClothoide = clothoide;
  arcsSepares = static_cast<int8_t>(separes);
  numeroDepart = depart;
  numeroPremierArc = arc;
  return 1;
}

int parametresNumerotation::SaveToXrecord(CResbuf& rb) const {
  return rb.addDouble(largeurReperes) && rb.addDouble(origine) && rb.addChar(numerotationSequentielle) &&
         rb.addDouble(tailleTextes) && rb.addBinary(prefixeDebutArc, 10) && rb.addBinary(prefixeGeneral, 10) &&
         rb.addBinary(prefixeMilieuArc, 10) && rb.addBinary(prefixeFinArc, 10) &&
         rb.addChar(static_cast<char>(kMarqueDisposition)) && rb.addBinary(prefixeDebutClothoide, 10) &&
         rb.addBinary(prefixeFinClothoide, 10) && rb.addInt(numeroPremiereClothoide) && rb.addChar(arcsSepares) &&
         rb.addInt(numeroDepart) && rb.addInt(numeroPremierArc);
}

// Same layout as the file record, read through the record's typed getters.
int parametresNumerotation::LoadFromXrecord(CResbuf& rb) {
  double largeur = 0, debut = 0, taille = 0;
  char sequentielle = 0, marque = 0;
  if (!rb.getDouble(&largeur) || !rb.getDouble(&debut) || !rb.getChar(&sequentielle) || !rb.getDouble(&taille) ||
      !rb.getBinary(prefixeDebutArc, 10) || !rb.getBinary(prefixeGeneral, 10) || !rb.getBinary(prefixeMilieuArc, 10) ||
      !rb.getBinary(prefixeFinArc, 10) || !rb.getChar(&marque))
    return 0;
  largeurReperes = largeur;
  origine = debut;
  tailleTextes = taille;
  numerotationSequentielle = sequentielle;
  terminer(prefixeDebutArc);
  terminer(prefixeGeneral);
  terminer(prefixeMilieuArc);
  terminer(prefixeFinArc);
  char separes = marque;
  int clothoide = numeroPremiereClothoide;
  // char may be signed, in which case the stored 255 reads as -1; the cast makes the comparison
  // hold either way.
  if (static_cast<unsigned char>(marque) == kMarqueDisposition) {
    if (!rb.getBinary(prefixeDebutClothoide, 10) || !rb.getBinary(prefixeFinClothoide, 10) ||
        !rb.getInt(&clothoide) || !rb.getChar(&separes))
      return 0;
    terminer(prefixeDebutClothoide);
    terminer(prefixeFinClothoide);
  }
  int depart = 0, arc = 0;
  if (!rb.getInt(&depart) || !rb.getInt(&arc)) return 0;
  numeroPremiereClothoide = clothoide;
  arcsSepares = separes;
  numeroDepart = depart;
  numeroPremierArc = arc;
  return 1;
}
