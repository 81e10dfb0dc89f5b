// Moving the labels of point blocks (their visible attributes) apart: every label may keep its
// place or take one of eight places around its block's insertion point; the place with the
// least area in common with the other labels wins, label after label, pass after pass, until a
// pass no longer lowers the total. Texts of the selection are obstacles that never move. The
// labels are gathered into two scratch files, loaded, improved in memory, and only the labels
// that moved are written back to the drawing.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/ads.h"
#include "core/resbuf.h"

static_assert(std::endian::native == std::endian::little, "the scratch records are little-endian");

#pragma pack(push, 1)
// A text or block reference that carries at least one label.
struct enregSupport {
  int32_t nom[2];      // entity name
  double position[3];  // insertion point (group 10)
  double echelleX;     // group 41: X scale (width factor of a text)
  double echelleY;     // group 42: Y scale (none for a text)
  double rotation;     // group 50, 0 when absent
  int32_t index;       // its position among the owners
  uint8_t genre;       // kSupportTexte or kSupportBloc
};
// One label: an attribute, or the text itself, with its box [x, x + largeur] x [y, y + hauteur].
struct enregEtiquette {
  int32_t support;     // index of its owner
  int32_t nom[2];      // entity name
  double coin[3];      // lower-left corner of the box
  double largeur;
  double hauteur;
  uint8_t reserve;     // 0 once loaded
  uint8_t deplace;     // 1 when the label got a better place
};
#pragma pack(pop)
static_assert(sizeof(enregSupport) == 61, "owner record of 61 bytes");
static_assert(sizeof(enregEtiquette) == 54, "label record of 54 bytes");

// The box [x, x + largeur] x [y, y + hauteur] of a label, out of its packed record.
struct boiteEtiquette {
  double x, y, largeur, hauteur;
};
inline boiteEtiquette boiteDe(const enregEtiquette& e) { return {e.coin[0], e.coin[1], e.largeur, e.hauteur}; }

constexpr uint8_t kSupportTexte = 1;
constexpr uint8_t kSupportBloc = 2;

// The work of one call: the scratch files are removed and the arrays freed when it ends.
class superpositionEtiquettes {
 public:
  superpositionEtiquettes() = default;
  ~superpositionEtiquettes();
  superpositionEtiquettes(const superpositionEtiquettes&) = delete;
  superpositionEtiquettes& operator=(const superpositionEtiquettes&) = delete;

  // Creates the owner file then the label file, each named on the command line; false (said)
  // when one cannot be made.
  bool ouvrirFichiers();
  // Writes the records of the texts and block references of the selection, in set order.
  void collecter(const ads_name selection);
  // Loads the two files and improves the places in memory, at most 50 passes.
  void verifierSuperpositions();
  // Moves the labels that got a better place in the drawing.
  void appliquer();

  // The area label k has in common with every other label.
  double surfaceCommune(int k) const;
  // Tries the eight places of label k of owner l, keeps the best strictly better one; its area in
  // common.
  double meilleurePosition(int l, int k);
  // Lower-left corner of place i (0 above, then clockwise to 7 above left) of label k of owner l.
  void positionCandidate(int i, int l, int k, double& x, double& y) const;
  // Area of the intersection of two boxes; 0 when apart or touching.
  static double surfaceIntersection(const boiteEtiquette& a, const boiteEtiquette& b);

  int nombreSupports() const { return nombreSupports_; }
  int nombreEtiquettes() const { return nombreEtiquettes_; }
  const enregEtiquette& etiquette(int k) const { return etiquettes_[k]; }

 private:
  bool chargerFichiers();
  void ecrireTexte(const resbuf* definition, const ads_name nom, int32_t& index);
  void ecrireBloc(const resbuf* definition, const ads_name nom, int32_t& index);
  // Writes the move of label k to the drawing (its alignment point too when it has one).
  void deplacer(int k);

  FILE* fichierEtiquettes_ = nullptr;
  FILE* fichierSupports_ = nullptr;
  std::string nomSupports_;
  std::string nomEtiquettes_;
  std::unique_ptr<enregSupport[]> supports_;
  std::unique_ptr<enregEtiquette[]> etiquettes_;
  // The corners as read from the drawing: a moved label is shifted by its move.
  std::unique_ptr<double[]> coinsInitiaux_;
  // The labels whose owner is known, owner after owner.
  std::unique_ptr<int[]> ordre_;
  int valides_ = 0;
  int nombreSupports_ = 0;
  int nombreEtiquettes_ = 0;
};
