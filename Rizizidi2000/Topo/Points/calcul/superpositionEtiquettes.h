// Moving labels apart, computed apart from the drawing: every label of a point block may keep its
// place or take one of eight places around its block's insertion point; the place with the least
// area in common with the other labels wins, label after label, pass after pass, until a pass no
// longer lowers the total. Texts are obstacles that never move. The records are those the
// drawing side (`superpositionEtiquettesDessin.h`) gathers in its scratch files.
#pragma once

#include <bit>
#include <cstdint>
#include <span>

#include "suiviCalcul.h"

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

constexpr uint8_t kSupportTexte = 1;
constexpr uint8_t kSupportBloc = 2;

// The box [x, x + largeur] x [y, y + hauteur] of a label, out of its packed record.
struct boiteEtiquette {
  double x, y, largeur, hauteur;
};
inline boiteEtiquette boiteDe(const enregEtiquette& e) { return {e.coin[0], e.coin[1], e.largeur, e.hauteur}; }

// Area of the intersection of two boxes; 0 when apart or touching.
double surfaceIntersection(const boiteEtiquette& a, const boiteEtiquette& b);

// Lower-left corner of place i (0 above, then clockwise to 7 above left) for a label of the
// given width and height around its owner: the insertion point, spaced by 0.55 times the
// owner's larger scale.
void positionCandidate(int i, const enregSupport& support, double largeur, double hauteur, double& x, double& y);

constexpr int kPassesSuperpositionMax = 50;

struct bilanSuperpositions {
  int passes = 0;                // passes made
  double surfaceCommune = 0.0;   // total of the last pass
  bool interrompu = false;       // stopped by the user: every label back at its place (said)
};

// Improves the places of the labels in memory. Nothing happens (and nothing is said) without
// owners or labels; otherwise "Verification des superpositions" is said, then for every movable
// label (one whose owner is a block reference) a progress line and after every pass its total.
// A pass takes the owners in index order and each owner's labels in order; a label moves to the
// first of its eight places whose area in common with all other labels (texts, labels of the
// same block and of other blocks) is strictly below that of the place it has, and is marked
// moved (`deplace`). The passes end after one whose total is 0 or not lower than the one before,
// or after 50. Labels whose owner index names no owner stay and still count as obstacles; a
// place that is not a finite point is never taken.
bilanSuperpositions placerEtiquettes(std::span<const enregSupport> supports, std::span<enregEtiquette> etiquettes,
                                     suiviCalcul& suivi, messagesCalcul& messages);
