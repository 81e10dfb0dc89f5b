// Integer work lists of the terrain code: a stack that can refuse values it already holds
// (so it also serves as a small set), and a fixed ring of 32 places.
#pragma once

#include <cstdint>

// A stack of integer indexes (triangles or edges still to examine), sized by its owner with
// `allouer` for the largest number of values the task needs. Pushing past that capacity grows
// the array (doubling) rather than writing out of bounds; popping an empty stack returns -1
// and changes nothing. The destructor frees the array.
class pileEntiers {
 public:
  pileEntiers() = default;
  ~pileEntiers();
  pileEntiers(const pileEntiers&) = delete;
  pileEntiers& operator=(const pileEntiers&) = delete;

  // Frees the array held and allocates n zeroed places; capacity n (0 when the allocation
  // failed, the array then null). The count is kept, clamped to the new capacity.
  void allouer(int n);
  // Frees the array; count 0.
  void liberer();
  // Count 0; the array stays allocated.
  void vider() { top = 0; }
  // Pushes v unless `doublons` is 0 and v is already held. Returns 1 when v is held
  // afterwards, 0 when the array could not grow (nothing pushed).
  int empiler(int v, int doublons);
  // The value on top, removed; -1 when the stack is empty.
  int depiler();
  // 1 when v is among the values held (linear search).
  int contient(int v) const;
  int estVide() const { return top == 0; }
  int getNombre() const { return top; }
  int32_t* getDonnees() { return items; }
  int getCapacite() const { return capacite; }

 private:
  int32_t* items = nullptr;
  int top = 0;
  int capacite = 1000;  // nothing is allocated before the first `allouer` or push
};

// A ring of 32 integer places; `vide` marks an empty place. Once full, each new value
// replaces the place after the one replaced last.
class anneauEntiers {
 public:
  explicit anneauEntiers(int vide);
  ~anneauEntiers();
  anneauEntiers(const anneauEntiers&) = delete;
  anneauEntiers& operator=(const anneauEntiers&) = delete;

  void ajouter(int v);
  // Place 0, and the reading cursor on it.
  int premier();
  // The next place, or `vide` once past the last.
  int suivant();
  // The number of places not holding `vide`.
  int nombre() const;

 private:
  int taille = 32;
  int prochain = 0;
  int vide;
  int curseur = 0;
  int32_t* items;
};
