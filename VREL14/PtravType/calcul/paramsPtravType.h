// The two plain records that shape a cross section beyond its drawn outline: the layer record
// `paramsPtravType` (ditches, side slopes and berms where the section meets the ground) and the
// road parameter set `paramsPtravRoute` (that record followed by the carriageways, shoulders,
// central reserve and an identifier). Both are copied and stored as raw bytes: their layouts are
// file formats. Lengths in metres, falls and slopes as gradients (0.045 is 4.5 %).
#pragma once

#include <cstdint>

#include "bornesStockage.h"

#pragma pack(push, 1)

// One ditch: down h1 over a, bottom `largeur`, up h2 over b, then an optional berm.
struct paramsFosse {
  double largeur;
  double largeurMax;
  double h1;
  double h2;
  double a;
  double b;
  double largeurBerme;
  double penteBerme;
  double decalage;
  int32_t cotes;  // bit 0 left, bit 1 right

  paramsFosse();
  int getCotes() const { return cotes; }
  void setCotes(int c) { cotes = c; }
  void effacerCotes() { cotes = 0; }
};
static_assert(sizeof(paramsFosse) == 76, "paramsFosse is a 76-byte record");

// A slope: horizontal run dx for a height dy.
struct penteTalus {
  double dx;
  double dy;
};

struct paramsPtravType {
  int32_t modeExtremites;  // 0 whole section, 1 extend, 2 by slopes, 3 extend or cut
  int32_t fossesActives;
  paramsFosse fosseExtremites;
  paramsFosse fossePiedTalus;
  paramsFosse fosseCrete;
  penteTalus talusDeblaiGauche;
  penteTalus talusDeblaiDroite;
  penteTalus talusRemblaiGauche;
  penteTalus talusRemblaiDroite;
  uint8_t reserve[4];
  int32_t banquettesDeblai;
  int32_t banquettesRemblai;
  // The cut and fill berm blocks do not list their fields in the same order.
  double banqDeblaiPenteBase;
  double banqDeblaiLargeur;
  double banqDeblaiDx;
  double banqDeblaiDy;
  double banqDeblaiHauteur;
  double banqDeblaiHauteurMin;
  double banqRemblaiLargeur;
  double banqRemblaiHauteur;
  double banqRemblaiPenteBase;
  double banqRemblaiHauteurMin;
  double banqRemblaiDx;
  double banqRemblaiDy;

  paramsPtravType();
  // Whether every real of the record is finite (a record read back from a file or a drawing
  // with an infinite or not-a-number value is damaged data).
  bool valeursFinies() const;

};
static_assert(sizeof(paramsPtravType) == 408, "paramsPtravType is a 408-byte record");

// One carriageway side of a road set.
struct voieRoute {
  double largeur;
  double origine;  // offset of the pivot line of the cross fall
  double pente;    // signed cross fall, dz/dx with x to the right
  double surlargeur;
  double penteSurlargeurDeblai;
  double penteSurlargeurRemblai;
  double accotement;
  double penteAccotement;
};

struct paramsPtravRoute {
  paramsPtravType type;
  double decapage;
  voieRoute voieGauche;
  voieRoute voieDroite;
  double corpsChaussee;
  double tpcLargeurGauche;
  double tpcLargeurDroite;
  double tpcPenteGauche;
  double tpcPenteDroite;
  double diametreBuse;
  double epaisseurs[5];
  uint8_t reserve[4];
  int32_t id;  // the set's identifier, by which a profile's assignments name it

  // The road defaults and a new identifier.
  paramsPtravRoute();
  int getId() const { return id; }
  void setId(int valeur) { id = valeur; }
  // This set becomes the set at chainage pk between `a` at pkA and `b` at pkB: the 23 road
  // values (stripping to pipe diameter) linear in t = (pk - pkA) / (pkB - pkA), 0 when the two
  // chainages are equal, not clamped (beyond them the values extrapolate); the ditches, slopes
  // and berms copied from `a`; the layer thicknesses and the identifier kept.
  void interpoler(double pk, const paramsPtravRoute& a, double pkA, const paramsPtravRoute& b, double pkB);
  // The same road seen from the other direction: its left and right swapped (carriageways,
  // central reserve, side slopes, the ditches' sides), the signed cross falls changing sign; the
  // section is that of before, mirrored.
  void retourner();
  // Whether the parts that interpoler() copies from the set before (ditches, slopes and berms)
  // are the same in both sets: between two such sets the road is the same whichever set comes
  // first.
  bool memeRaccordement(const paramsPtravRoute& autre) const;
  // "Identifiant: %d", both carriageway widths and both cross falls (per cent), to the debug file.
  void dump(int niveau) const;
};
static_assert(sizeof(paramsPtravRoute) == 640, "paramsPtravRoute is a 640-byte record");

// The range of the stripping depth `decapage`: what dialog 156 accepts and what the check of the
// sets read back keeps.
constexpr double kDecapageMin = 0.0;
constexpr double kDecapageMax = kValeurMaxSaisie;

#pragma pack(pop)
