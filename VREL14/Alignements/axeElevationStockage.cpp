// The vertical alignment's records (tagged binary file and resbuf chain), its drawing in a
// profile view and its debug line.
#include <cmath>

#include "CResbuf.h"
#include "axeElevation.h"
#include "core/resbuf.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "fichierTague.h"

namespace {

// First short of a piece's record in the current format (older records start with x1).
constexpr short kMarqueElement = 4677;
constexpr const char* kApplication = "ZUREREV4";

// Every one of the seven stored values must be finite for a piece to be kept.
bool fini(const elementAxeElevation& e) {
  const double valeurs[7] = {e.a, e.b, e.c, e.x1, e.z1, e.x2, e.z2};
  for (double v : valeurs) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Only straight and parabolic pieces with finite values are taken, whatever format they came from.
bool lisible(const elementAxeElevation& e) { return (e.type == ELEV_DROITE || e.type == ELEV_PARABOLE) && fini(e); }

// A piece from its marker-less values x1, x2, z1, z2: straight, its coefficients from its ends.
elementAxeElevation ancienFormat(const double v[4]) {
  // The stored order x1, x2, z1, z2 is passed as x1, z1, x2, z2; the coefficients come from
  // definirDroite.
  elementAxeElevation e;
  e.definirDroite(v[0], v[2], v[1], v[3]);
  return e;
}

// The values come in the order the writers put them: x1, x2, z1, z2, then a, b, c.
elementAxeElevation formatCourant(short type, const double v[7]) {
  elementAxeElevation e;
  e.type = type;
  e.x1 = v[0];
  e.x2 = v[1];
  e.z1 = v[2];
  e.z2 = v[3];
  e.a = v[4];
  e.b = v[5];
  e.c = v[6];
  return e;
}

}  // namespace

int axeElevation::SaveToFile(int fd) const {
  // The identifier is written twice to match the two reads of the loaders. A write that fails
  // returns 0 and leaves the file written up to that point.
  if (!ecrireIdent(fd, id) || !ecrireIdent(fd, id) || !ecrireChaine(fd, nom)) return 0;
  const int n = nbElements();
  if (!ecrireEntier(fd, &n)) return 0;
  for (const elementAxeElevation& e : elements) {
    // Each piece starts with the marker, so the loaders can tell it from a marker-less record.
    const short marque = kMarqueElement, type = e.type;
    if (!ecrireCourt(fd, &marque) || !ecrireCourt(fd, &type)) return 0;
    const double valeurs[7] = {e.x1, e.x2, e.z1, e.z2, e.a, e.b, e.c};
    for (const double& v : valeurs) {
      if (!ecrireReel(fd, &v)) return 0;
    }
  }
  return 1;
}

// Everything is read into locals and stored only once the whole record is read, so any failure
// returns 0 with the alignment unchanged.
int axeElevation::LoadFromFile(int fd) {
  identifiant idLu(-1);
  CString nomLu;
  int n = 0;
  if (!lireIdent(fd, idLu) || !lireIdent(fd, idLu) || !lireChaine(fd, nomLu)) return 0;
  // A negative count is refused before any piece is read.
  if (!lireEntier(fd, &n) || n < 0) return 0;
  // The count only bounds the loop: a count larger than the record stops at the first
  // missing piece.
  CArray<elementAxeElevation> lus;
  for (int i = 0; i < n; ++i) {
    short premier = 0;
    if (!lireCourt(fd, &premier)) return 0;
    elementAxeElevation e;
    if (premier == kMarqueElement) {
      short type = 0;
      double v[7];
      if (!lireCourt(fd, &type)) return 0;
      for (double& x : v) {
        if (!lireReel(fd, &x)) return 0;
      }
      e = formatCourant(type, v);
    } else {
      double v[4];
      for (double& x : v) {
        if (!lireReel(fd, &x)) return 0;
      }
      e = ancienFormat(v);
    }
    // One piece of unknown type or with a non-finite value rejects the whole record.
    if (!lisible(e)) return 0;
    lus.Add(e);
  }
  // The second identifier read is the one kept.
  id = idLu;
  nom = nomLu;
  elements.Copy(lus);
  return 1;
}

// The same layout as SaveToFile, in a resbuf chain: the identifier twice, the name, the count,
// then per piece the marker, the type and seven doubles.
int axeElevation::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addIdent(id) || !rb.addIdent(id) || !rb.addString(nom) || !rb.addInt(nbElements())) return 0;
  for (const elementAxeElevation& e : elements) {
    if (!rb.addShort(kMarqueElement) || !rb.addShort(e.type)) return 0;
    const double valeurs[7] = {e.x1, e.x2, e.z1, e.z2, e.a, e.b, e.c};
    for (double v : valeurs) {
      if (!rb.addDouble(v)) return 0;
    }
  }
  return 1;
}

// Reads what SaveToXrecord writes, with the same all-or-nothing rule as LoadFromFile.
int axeElevation::LoadFromXrecord(CResbuf& rb) {
  identifiant idLu(-1);
  CString nomLu;
  int n = 0;
  if (!rb.getIdent(idLu) || !rb.getIdent(idLu) || !rb.getString(nomLu)) return 0;
  if (!rb.getInt(&n) || n < 0) return 0;
  CArray<elementAxeElevation> lus;
  for (int i = 0; i < n; ++i) {
    short premier = 0;
    if (!rb.getShort(&premier)) return 0;
    elementAxeElevation e;
    if (premier == kMarqueElement) {
      short type = 0;
      double v[7];
      if (!rb.getShort(&type)) return 0;
      for (double& x : v) {
        if (!rb.getDouble(&x)) return 0;
      }
      e = formatCourant(type, v);
    } else {
      double v[4];
      for (double& x : v) {
        if (!rb.getDouble(&x)) return 0;
      }
      e = ancienFormat(v);
    }
    if (!lisible(e)) return 0;
    lus.Add(e);
  }
  id = idLu;
  nom = nomLu;
  elements.Copy(lus);
  return 1;
}

// The same band as the free dessiner. In this extended data, the 1070 kind comes before the 1071
// identifier.
int axeElevation::dessiner(const AcGePoint3d& origine, double zReference, double echelleVerticale,
                           const identifiant& idAppelant, int couleur) const {
  const int n = nbElements();
  if (n == 0) return 0;
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(n + 3));
  auto sommet = [&](double x, double y) {
    polyligne->addVertexAt(polyligne->numVerts(), AcGePoint2d(x, y), 0.0, -1.0, -1.0);
  };
  const double x0 = origine.x, y0 = origine.y;
  sommet(x0, y0);
  sommet(x0 + elements[0].x1, y0 + (elements[0].z1 - zReference) * echelleVerticale);
  for (const elementAxeElevation& e : elements) sommet(x0 + e.x2, y0 + (e.z2 - zReference) * echelleVerticale);
  sommet(x0 + elements[n - 1].x2, y0);
  polyligne->setClosed(true);
  polyligne->setColorIndex(static_cast<uint16_t>(couleur));
  acdbRegApp(kApplication);
  const ads_point pointOrigine = {origine.x, origine.y, origine.z};
  resbuf* donnees = acutBuildList(1001, kApplication, 1070, 1, 1071, idAppelant.getValue(), 1011, pointOrigine, 1040,
                                  zReference, 1040, echelleVerticale, 1000, nom.GetString(), 0);
  polyligne->setXData(donnees);
  acutRelRb(donnees);
  if (addToModelSpace(polyligne) != Acad::eOk) {
    delete polyligne;
    return 0;
  }
  return 1;
}

// Prints a fixed message only; the pieces are not listed.
void axeElevation::dump() const { acutPrintf("\ndump axe elevation desactivé"); }
