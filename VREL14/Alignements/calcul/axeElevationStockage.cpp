// The vertical alignment's records, in the tagged binary file and in a resbuf chain: one list
// of fields for both, the older format of pieces included.
#include <cmath>

#include "axeElevation.h"
#include "supportStockage.h"
#include "tolerancesAlignements.h"

namespace {

// First short of a piece's record in the current format (an older record has another short
// there, then x1, x2, z1, z2 alone).
constexpr short kMarqueElement = 4677;
// The least a piece takes: the older format, a short and four doubles.
constexpr long kOctetsElementMin = 3 + 4 * 9;
constexpr int kNoeudsElementMin = 1 + 4;

bool lisible(const elementAxeElevation& e) {
  const double valeurs[7] = {e.a, e.b, e.c, e.x1, e.z1, e.x2, e.z2};
  for (double v : valeurs) {
    if (!std::isfinite(v) || std::fabs(v) > valeurMaxAlignement()) return false;
  }
  return e.type == ELEV_DROITE || e.type == ELEV_PARABOLE;
}

template <class Lecteur>
bool lireReels(Lecteur& l, double* v, int n) {
  for (int i = 0; i < n; ++i) {
    if (!l.reel(&v[i])) return false;
  }
  return true;
}

template <class Lecteur>
bool lirePiece(Lecteur& l, elementAxeElevation& e) {
  short premier = 0;
  if (!l.court(&premier)) return false;
  if (premier != kMarqueElement) {
    // A straight piece, its coefficients from its ends.
    double v[4];
    if (!lireReels(l, v, 4)) return false;
    e.definirDroite(v[0], v[2], v[1], v[3]);
    return lisible(e);
  }
  short type = 0;
  double v[7];
  if (!l.court(&type) || !lireReels(l, v, 7)) return false;
  e.type = type;
  e.x1 = v[0];
  e.x2 = v[1];
  e.z1 = v[2];
  e.z2 = v[3];
  e.a = v[4];
  e.b = v[5];
  e.c = v[6];
  return lisible(e);
}

}  // namespace

bool axeElevation::stockable() const {
  for (const elementAxeElevation& piece : elements)
    if (!lisible(piece)) return false;
  return true;
}

template <class Ecrivain>
int axeElevation::ecrire(Ecrivain& e) const {
  // What the reader would refuse is not written.
  if (!stockable()) return 0;
  if (!e.ident(id) || !e.ident(id) || !e.chaine(nom) || !e.entier(nbElements())) return 0;
  for (const elementAxeElevation& piece : elements) {
    if (!e.court(kMarqueElement) || !e.court(piece.type)) return 0;
    const double valeurs[7] = {piece.x1, piece.x2, piece.z1, piece.z2, piece.a, piece.b, piece.c};
    for (double v : valeurs) {
      if (!e.reel(v)) return 0;
    }
  }
  return 1;
}

template <class Lecteur>
int axeElevation::lire(Lecteur& l) {
  identifiant idLu(-1);
  CString nomLu;
  int n = 0;
  // The identifier twice: the second one holds.
  if (!l.ident(idLu) || !l.ident(idLu) || !l.chaine(nomLu)) return 0;
  if (!l.entier(&n) || !l.plausible(n, kOctetsElementMin, kNoeudsElementMin)) return 0;
  CArray<elementAxeElevation> lus;
  for (int i = 0; i < n; ++i) {
    elementAxeElevation e;
    if (!lirePiece(l, e)) return 0;
    lus.Add(e);
  }
  id = idLu;
  nom = nomLu;
  elements.Copy(lus);
  return 1;
}

ZR_SECTIONS_STOCKAGE(axeElevation)
