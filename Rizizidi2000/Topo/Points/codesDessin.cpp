// The definitions of the codes a drawing's points use, in their record of the drawing.
#include "codesDessin.h"

#include <set>

#include "CResbuf.h"
#include "blocsPoints.h"
#include "projetsTopo.h"
#include "Topo/Codes/tableCodification.h"

namespace {

// The layout of the record; another one is not read (it is kept aside, untouched).
constexpr int kDisposition = 1;
// The ranges lireDefinition accepts: altitude decimals 0..8, layer colours 0..256.
constexpr int kDecimalesMaximum = 8;
constexpr int kCouleurMaximum = 256;

int ecrireDefinition(const definitionCode& d, CResbuf& chain) {
  // Fields go in the order lireDefinition reads them; `&&` stops at the first failed append,
  // leaving the chain partly extended.
  int ok = chain.addInt(d.code) && chain.addString(d.libelle) && chain.addString(d.cheminBloc) &&
           chain.addDouble(d.echelleBloc) && chain.addInt(d.precisionAltitudes);
  for (int k = 0; ok && k < kNombreCalquesCode; ++k)
    ok = chain.addString(d.nomsCalques[k]) && chain.addInt(d.couleursCalques[k]);
  return ok;
}

bool lireDefinition(CResbuf& chain, definitionCode& d) {
  // Any missing node or value out of range rejects the definition; the negated scale test also
  // rejects a NaN scale.
  if (!chain.getInt(&d.code) || !codeValide(d.code) || !chain.getString(d.libelle) || !chain.getString(d.cheminBloc) ||
      !chain.getDouble(&d.echelleBloc) || !(d.echelleBloc > 0.0) || !chain.getInt(&d.precisionAltitudes) ||
      d.precisionAltitudes < 0 || d.precisionAltitudes > kDecimalesMaximum) {
    return false;
  }
  for (int k = 0; k < kNombreCalquesCode; ++k) {
    int& couleur = d.couleursCalques[k];
    if (!chain.getString(d.nomsCalques[k]) || !chain.getInt(&couleur) || couleur < 0 || couleur > kCouleurMaximum)
      return false;
  }
  return true;
}

}  // namespace

int ecrireCodesDessin(projetsTopo& set, tableCodification* codes, CResbuf& chain) {
  // The set gives each used code once, in increasing order, which is the order the definitions are
  // written in.
  std::set<int> utilises;
  for (listePointsDuDessin* table : set.tables) {
    if (table == nullptr) continue;
    // Copied out first: the packed record's members are not aligned for a reference.
    for (const pointDuDessin& p : table->points) utilises.insert(int{p.code});
  }
  std::vector<const definitionCode*> gardees;
  for (int code : utilises) {
    // Without a library every code is skipped, so only the layout and a count of 0 are written.
    const int i = codes != nullptr ? codes->indexDuCode(code) : -1;
    // Pointers into the library's array; nothing changes that array before they are read just
    // below.
    if (i >= 0) gardees.push_back(&codes->codes[i]);
  }
  if (!chain.addInt(kDisposition) || !chain.addInt(static_cast<int>(gardees.size()))) return 0;
  for (const definitionCode* d : gardees)
    if (!ecrireDefinition(*d, chain)) return 0;
  return 1;
}

int lireCodesDessin(CResbuf& chain, std::vector<definitionCode>& lus) {
  chain.rewind();
  int disposition = 0, nombre = 0;
  if (!chain.getInt(&disposition) || disposition != kDisposition || !chain.getInt(&nombre) || nombre < 0) return 0;
  // Read aside: a chain damaged half way changes nothing.
  std::vector<definitionCode> lecture;
  for (int k = 0; k < nombre; ++k) {
    definitionCode d;
    if (!lireDefinition(chain, d)) return 0;
    lecture.push_back(d);
  }
  // A node left after the last definition means the chain is not one written by ecrireCodesDessin,
  // so nothing is kept.
  if (chain.getCursor() != nullptr) return 0;
  lus = std::move(lecture);
  return 1;
}

std::vector<int> reprendreCodesDessin(const std::vector<definitionCode>& lus, tableCodification& codes) {
  std::vector<int> ajoutes;
  for (const definitionCode& d : lus) {
    // A code already in the library keeps its definition; a code repeated in `lus` is added once,
    // the second copy finding the first.
    if (codes.indexDuCode(d.code) >= 0) continue;
    codes.codes.Add(d);
    ajoutes.push_back(d.code);
  }
  return ajoutes;
}
