// The lines a profile offers to its title blocks.
#include "Ptrav/calcul/lignesCotation.h"

#include "Alignements/calcul/axeElevation.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// Each source gets one candidate per code, in this order, so lignesOffertes yields three
// consecutive lines per terrain line and per layer.
constexpr int16_t kCodesOfferts[3] = {kCotationDistancesPartielles, kCotationDistancesCumulees, kCotationAltitudes};

// The candidate starts with the default settings and its information text as label, and is marked
// unavailable as soon as any title-block element already in the profile's study names it. The
// whole list of elements is scanned for each candidate.
ligneCotation candidat(uint8_t type, const identifiant& source, int16_t index, int16_t code, const CString& nom,
                       const profilTravail& profil) {
  ligneCotation l;
  l.typeSource = type;
  l.idSource = source;
  l.index = index;
  l.code = code;
  l.info = texteInfoCotation(code, nom);
  l.libelle = l.info;
  for (const elementACoter& e : etude(profil).getCotations())
    if (l.designe(e)) l.disponible = false;
  return l;
}

}  // namespace

bool ligneCotation::designe(const elementACoter& e) const {
  return e.idSource == idSource && e.index == index && e.code == code;
}

void ligneCotation::prendreReglages(const elementACoter& e) {
  libelle = e.libelle;
  decimales = e.decimales;
  facteurTexte = e.facteurTexte;
  variationPente = e.variationPente;
  pasToutCoter = e.pasToutCoter;
  // Any stored value other than 1 turns extension lines off, so the dialog only ever holds 0 or 1.
  lignesRappel = e.lignesRappel == 1 ? 1 : 0;
}

elementACoter ligneCotation::versElement() const {
  elementACoter e;
  e.libelle = libelle;
  e.idSource = idSource;
  e.index = index;
  e.code = code;
  e.decimales = decimales;
  e.facteurTexte = facteurTexte;
  e.pasToutCoter = pasToutCoter;
  e.variationPente = variationPente;
  // Writing back turns any nonzero value into 1, the only value prendreReglages reads as on.
  e.lignesRappel = lignesRappel != 0 ? 1 : 0;
  return e;
}

CString texteInfoCotation(int16_t code, const CString& nom) {
  switch (code) {
    case kCotationDistancesPartielles: return CString("Dist. Part. ") + nom;
    case kCotationDistancesCumulees: return CString("Dist. Cumulée ") + nom;
    case kCotationAltitudes: return CString("Altitude ") + nom;
    // The empty text for an unknown code is what lets ligneAbsente tell that case apart and fall
    // back to its own wording.
    default: return CString();
  }
}

std::vector<ligneCotation> lignesOffertes(const profilTravail& profil, const modelePtravType* modele) {
  std::vector<ligneCotation> lignes;
  for (int i = 0; i < profil.nbElevationsTn(); ++i) {
    const axeElevation* tn = profil.getElevationTn(i);
    for (const int16_t code : kCodesOfferts)
      lignes.push_back(
          candidat(kSourceTerrain, tn->getIdentifiant(), static_cast<int16_t>(i), code, tn->getNom(), profil));
  }
  // Without a type model, only the terrain lines are offered.
  if (modele == nullptr) return lignes;
  // All layer candidates share the model's identifier as source and differ only by the layer
  // index. Terrain candidates instead carry each line's own identifier.
  for (int i = 0; i < modele->getNbCouches(); ++i)
    for (const int16_t code : kCodesOfferts)
      lignes.push_back(
          candidat(kSourceCouche, modele->id, static_cast<int16_t>(i), code, modele->getNomCouche(i), profil));
  return lignes;
}

ligneCotation ligneAbsente(const elementACoter& e) {
  ligneCotation l;
  l.disponible = false;
  l.typeSource = kSourceAbsente;
  l.idSource = e.idSource;
  l.index = e.index;
  l.code = e.code;
  // This copies the element's label over the line, so a missing line still shows the label the
  // user chose.
  l.prendreReglages(e);
  CString info = texteInfoCotation(e.code, "(ligne absente du profil)");
  // For a known code the text reads, for example, "Altitude (ligne absente du profil)". An unknown
  // code gives the empty text, so the generic sentence is used instead.
  l.info = info.IsEmpty() ? CString("Ligne absente du profil") : info;
  return l;
}
