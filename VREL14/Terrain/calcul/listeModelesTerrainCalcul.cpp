// The model list's first model, lookups, deletions and exchange.
#include "Terrain/calcul/listeModelesTerrain.h"

#include <string>
#include <utility>

#include "Terrain/calcul/modeleTerrain.h"
#include "bornesStockage.h"

// The list starts with one model of its own, so indiceCourant is 0; the list owns that model, and
// the destructor deletes it through supprimerTout.
listeModelesTerrain::listeModelesTerrain() { indiceCourant = ajouter(new modeleTerrain(kCapaciteModele)); }

void listeModelesTerrain::supprimer(int i) {
  if (i < 0 || i >= modeles.GetSize()) return;
  // The model is deleted before RemoveAt, which only drops the pointer from the array.
  delete modeles[i];
  modeles.RemoveAt(i);
}

void listeModelesTerrain::supprimerTout() {
  // Each model is deleted before the array is emptied; indiceCourant is kept even though no model
  // is left.
  for (int i = 0; i < modeles.GetSize(); ++i) delete modeles[i];
  modeles.RemoveAll();
}

modeleTerrain* listeModelesTerrain::trouverParId(const identifiant& id) const {
  for (int i = 0; i < modeles.GetSize(); ++i)
    if (modeles.GetAt(i)->id() == id) return modeles.GetAt(i);
  return nullptr;
}

void listeModelesTerrain::echanger(listeModelesTerrain& autre) {
  // Only pointers move between the two arrays, through the buffer: no model is copied or deleted,
  // and each list now owns the other's models.
  CArray<modeleTerrain*, modeleTerrain*> tampon;
  tampon.Copy(modeles);
  modeles.Copy(autre.modeles);
  autre.modeles.Copy(tampon);
  std::swap(indiceCourant, autre.indiceCourant);
}

const modeleTerrain* listeModelesTerrain::modeleNomme(const CString& nom, const modeleTerrain* sauf) const {
  for (int i = 0; i < modeles.GetSize(); ++i)
    if (modeles.GetAt(i) != sauf && modeles.GetAt(i)->nom() == nom) return modeles.GetAt(i);
  return nullptr;
}

CString listeModelesTerrain::nomLibre(const CString& voulu) const {
  if (modeleNomme(voulu) == nullptr) return voulu;
  for (int k = 2;; ++k) {
    const std::string suffixe = " (" + std::to_string(k) + ")";
    // The wanted name cut so that the suffix stays within what the records keep.
    std::string base = voulu.GetString();
    // The name is shortened one whole UTF-8 character at a time until name and suffix fit. For
    // example, with a name ending in "é" (0xC3 0xA9), the inner loop pops 0xA9 and the pop_back
    // after it pops 0xC3. If the name runs out, the suffix alone is tried.
    while (!base.empty() && !nomStockable(CString((base + suffixe).c_str()))) {
      // Its last character off, continuation bytes and all.
      while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
      if (!base.empty()) base.pop_back();
    }
    const CString nom((base + suffixe).c_str());
    if (modeleNomme(nom) == nullptr) return nom;
  }
}
