// The lines a work profile offers to its title blocks (three per terrain line and per layer of its
// cross-section type model: partial distances, cumulative distances, altitudes) and the line
// records the title-block dialog works on.
#pragma once

#include <cstdint>
#include <vector>

#include "compat/cstring.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "identifiant.h"

class modelePtravType;
class profilTravail;

// Source kinds of a line of the section.
constexpr uint8_t kSourceTerrain = 1;  // a terrain line of the profile
constexpr uint8_t kSourceCouche = 2;   // a layer of the profile's type model
// A title-block line whose source the profile no longer offers (a removed terrain model, a
// changed type model): kept as it was, shown apart.
constexpr uint8_t kSourceAbsente = 0;

// One line of the dialog: a candidate the profile offers, or a chosen line of the title block.
struct ligneCotation {
  identifiant id;           // the dialog's own key for the line
  bool disponible = true;   // not among the chosen lines
  CString info;             // "Dist. Part. %s" and its kin, with the source's name
  CString libelle;          // written at the head of the title-block line
  uint8_t typeSource = kSourceAbsente;
  identifiant idSource{-1};
  int16_t index = 0;
  int16_t code = 0;
  int16_t lignesRappel = 0;
  int16_t decimales = 2;
  double facteurTexte = 1.0;
  double variationPente = 0.02;
  int16_t pasToutCoter = 0;

  // Whether the element names this line: same source identifier, index and code.
  bool designe(const elementACoter& e) const;
  // The element's label and settings (extension lines only when its flag is 1).
  void prendreReglages(const elementACoter& e);
  // The title-block line this line stands for.
  elementACoter versElement() const;
};

// "Dist. Part. %s", "Dist. Cumulée %s" or "Altitude %s" for a code, with the name; "" for a code
// that is none of them.
CString texteInfoCotation(int16_t code, const CString& nom);

// Every line the profile offers, in order: for each terrain line the codes 200, 300, 100, then for
// each layer of the model (when given) the same. Each gets the default settings, its information
// text as label, and is available unless the profile already has a title-block line naming it.
std::vector<ligneCotation> lignesOffertes(const profilTravail& profil, const modelePtravType* modele);

// A title-block line that matches no offered line, kept as a line of its own: its information text
// says the source is missing.
ligneCotation ligneAbsente(const elementACoter& e);
