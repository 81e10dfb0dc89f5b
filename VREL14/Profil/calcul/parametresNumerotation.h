// parametresNumerotation: how the stations of a profile are labelled (prefixes of the arc and
// clothoid stations, first numbers, chainage origin, marker width and text size). A packed record
// copied as a block; a drawing's data set holds the current one and every profile its own copy.
// The prefix fields hold their stored bytes (Windows-1252, at most 9 and a zero); lirePrefixe and
// ecrirePrefixe give and take them as text.
#pragma once

#include <cstdint>

#include "compat/cstring.h"

class CResbuf;

// Longest prefix, in bytes; the field keeps a terminating zero.
constexpr int kLongueurPrefixe = 9;
// The first numbers (ordinary stations, arcs, clothoids) lie within kNumeroMaxStations in
// magnitude, in the dialog and in the records: counted on from there, every station's number
// fits its label.
constexpr int kNumeroMaxStations = 1000000;

#pragma pack(push, 1)
struct parametresNumerotation {
  char prefixeDebutArc[10];
  char prefixeMilieuArc[10];
  char prefixeFinArc[10];
  char prefixeDebutClothoide[10];
  char prefixeFinClothoide[10];
  char prefixeGeneral[10];
  int8_t numerotationSequentielle;  // 1: prefixes and numbers; 0: chainages
  int32_t numeroDepart;
  int32_t numeroPremierArc;
  int32_t numeroPremiereClothoide;
  double origine;         // chainage of the start of the profile
  double largeurReperes;  // half-length of a plan marker
  double tailleTextes;
  int8_t arcsSepares;  // 1: arcs and clothoids have their own labels and counters

  parametresNumerotation() { initialiser(); }
  // "OC", "MC", "FC", "CL", "FCL", no general prefix, sequential, first numbers 1, origin 0,
  // markers 15, texts 2, arcs and clothoids apart.
  void initialiser();

  // A prefix field as text, and text (its first 9 characters) into a prefix field.
  static CString lirePrefixe(const char (&champ)[10]);
  static void ecrirePrefixe(char (&champ)[10], const char* texte);

  // Project file: 'd' marker width, 'd' origin, byte sequential, 'd' text size, four 'b' of 10
  // bytes (arc start, general, arc middle, arc end), byte 255, two 'b' of 10 (clothoid start and
  // end), 'i' first clothoid, byte arcs apart, 'i' first number, 'i' first arc. A byte other than
  // 255 after the arc end is the older layout: it is `arcsSepares`, the clothoid fields keep
  // their values, and the two first numbers follow.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  // The same order in a chain: 40 reals, 280 flags, 10-byte blobs, the mark 280 written as the
  // signed byte -1, 90 numbers. Readers refuse (0) a first number beyond
  // kNumeroMaxStations in magnitude and a real beyond kValeurMaxStockee; writers refuse the same.
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};
#pragma pack(pop)
static_assert(sizeof(parametresNumerotation) == 98, "parametresNumerotation is a 98-byte record");
