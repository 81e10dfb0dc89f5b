// Integer stack and ring of the terrain code.
#include "pileEntiers.h"

#include <cstdlib>
#include <cstring>

// Keeps two integer work lists in malloc'd arrays: pileEntiers pushes and pops at `top` and grows
// by realloc when full, while anneauEntiers fills its 32 places in order and then overwrites them
// in turn. With no array yet, a push reallocates a null pointer to the kept capacity (1000 by
// default, 16 when it is 0). If the ring's allocation fails its size becomes 0, and each call then
// returns `vide` or does nothing.
pileEntiers::~pileEntiers() { liberer(); }

void pileEntiers::allouer(int n) {
  std::free(items);
  items = nullptr;
  capacite = 0;
  if (n > 0) {
    items = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n), sizeof(int32_t)));
    if (items) capacite = n;
  }
  if (top > capacite) top = capacite;
}

void pileEntiers::liberer() {
  std::free(items);
  items = nullptr;
  top = 0;
}

int pileEntiers::empiler(int v, int doublons) {
  if (!doublons && contient(v)) return 1;
  if (!items || top >= capacite) {
    // Grow instead of writing past the array.
    int base = items ? capacite : 0;
    // Example: after allouer(8), a ninth push doubles the array to 16; after liberer, the next
    // push regrows it to 8.
    int n = base > 0 ? base * 2 : (capacite > 0 ? capacite : 16);
    auto* p = static_cast<int32_t*>(std::realloc(items, static_cast<size_t>(n) * sizeof(int32_t)));
    if (!p) return 0;
    items = p;
    capacite = n;
  }
  items[top++] = v;
  return 1;
}

int pileEntiers::depiler() {
  if (top <= 0) return -1;
  return items[--top];
}

int pileEntiers::contient(int v) const {
  for (int i = 0; i < top; ++i)
    if (items[i] == v) return 1;
  return 0;
}

anneauEntiers::anneauEntiers(int v) : vide(v) {
  items = static_cast<int32_t*>(std::malloc(32 * sizeof(int32_t)));
  if (!items) taille = 0;
  for (int i = 0; i < taille; ++i) items[i] = vide;
}

anneauEntiers::~anneauEntiers() { std::free(items); }

void anneauEntiers::ajouter(int v) {
  for (int i = 0; i < taille; ++i) {
    if (items[i] == vide) {
      items[i] = v;
      prochain = i;
      return;
    }
    if (items[i] == v) return;
  }
  if (taille == 0) return;
  // After place 31 is filled last, prochain is 31, so the 33rd distinct value replaces place 31
  // and the following ones start again at place 0.
  items[prochain] = v;
  prochain = (prochain + 1) % taille;
}

int anneauEntiers::premier() {
  curseur = 0;
  return taille > 0 ? items[0] : vide;
}

int anneauEntiers::suivant() {
  ++curseur;
  return curseur < taille ? items[curseur] : vide;
}

int anneauEntiers::nombre() const {
  int n = 0;
  for (int i = 0; i < taille; ++i)
    if (items[i] != vide) ++n;
  return n;
}
