// What a work profile asks of its cross-section drawings: the surfaces to compute (the area where
// one line of a section lies above another) and the lines of the title block under each section.
// A line of a section is named by its source: kind 1 a terrain line of the profile (its
// identifier, its index among the profile's terrain lines), kind 2 a layer of the profile's
// cross-section type model (the model's identifier, the layer number).
#pragma once

#include <cstdint>

#include "compat/cstring.h"
#include "identifiant.h"

class CResbuf;

// One surface to compute: the area where the upper line lies above the lower one.
class elementACalculer {
 public:
  // An empty name and two new identifiers.
  elementACalculer() = default;

  // Records: name ('c' / 300), both identifiers ('e' / 91), both indexes ('i' / 90), both
  // source kinds (raw byte / 280).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  CString nom;
  identifiant idDessus;
  identifiant idDessous;
  int32_t indexDessus = 0;
  int32_t indexDessous = 0;
  uint8_t typeDessus = 0;
  uint8_t typeDessous = 0;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

// Value codes of a title-block line.
constexpr int16_t kCotationAltitudes = 100;
constexpr int16_t kCotationDistancesPartielles = 200;
constexpr int16_t kCotationDistancesCumulees = 300;

// One line of the title block.
class elementACoter {
 public:
  elementACoter() = default;

  // Records, current layout: marker -9999 ('e' / 90), identifier, decimals, text factor, "not
  // every point", slope variation, label, extension lines, code, index. The older layout (no
  // marker: identifier, label, extension lines, code, index) is read too; its four missing
  // fields keep their defaults. In a chain a 90 other than -9999 is followed by the label
  // directly. 0 at the first item missing or of another kind.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  CString libelle;
  identifiant idSource{-1};
  int16_t code = 0;
  int16_t index = 0;
  int16_t decimales = 2;
  double facteurTexte = 1.0;
  int16_t pasToutCoter = 0;
  double variationPente = 0.02;
  int16_t lignesRappel = 0;

 private:
  // The items after the identifier in the older layout (label, extension lines, code, index).
  template <class Lecteur>
  int lireFin(Lecteur& l);
  // The items after the marker in the current layout.
  template <class Lecteur>
  int lireCourant(Lecteur& l);
};
