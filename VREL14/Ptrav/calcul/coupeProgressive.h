// coupeProgressive: the terrain section of one station cut from its axis outwards only as far as
// it is needed. Each side's walk across the model stops at the first crossing beyond the offset
// asked and is kept there: going on later appends the vertices a walk to the model's border in one
// go would have given, in the same order and to the last bit (the walk's line is the same and each
// step depends only on where the last one stopped; the starts are located in the same order).
//
// The section's `portee` says how far it is whole, so that what reads it knows when to ask for
// more (elementPtrav.h).
#pragma once

#include <memory>
#include <vector>

#include "Terrain/calcul/decoupeurMnt.h"

class elementPtrav;
class mntTriangles;

class coupeProgressive {
 public:
  // Empties e's shape and starts both walks from its axis point (x, y) across `rotation`, the left
  // one first, over the cutter's model; then cuts each side as far as `portee` (an infinite one: to
  // the border). A side whose start is off the model stays empty and counts as cut whole.
  void commencer(decoupeurMnt& decoupeur, elementPtrav& e, double portee);
  // e's shape made to reach beyond `portee` on both sides, or to the model's border; e must be the
  // section this walk began and the cutter one over the same, unchanged, model.
  void prolonger(decoupeurMnt& decoupeur, elementPtrav& e, double portee);
  // The first and last offsets the whole section e (with segments) would have: those of its shape
  // for a side cut to the border, else where the walk will end, the nearest crossing of its line
  // with the model's border beyond the last vertex kept.
  void extremites(const mntTriangles& tin, const elementPtrav& e, double* gauche, double* droite) const;

 private:
  // One side's walk and the last vertex it kept (its distance from the axis and its altitude).
  struct marche {
    elementChemin chemin{};
    pointCoupe point{};
    int triangle = -1, segment = -1, sommet = -1, etat = kMarcheFinie;
    long long pasRestants = 0;
    double dPrec = 0.0, zPrec = 0.0;
    bool finie = true;
  };
  void demarrer(decoupeurMnt& decoupeur, const elementPtrav& e, bool gauche, marche& m);
  // Walks until the last vertex lies beyond `portee` or the walk ends; the new segments appended
  // to e's shape on that side.
  void avancer(decoupeurMnt& decoupeur, elementPtrav& e, bool gauche, marche& m, double portee);
  double bord(const mntTriangles& tin, double x, double y, const marche& m) const;
  void majPortee(elementPtrav& e) const;

  marche gauche_, droite_;
};

// The terrain sections of a computed set still cut only part of their way, list by list (the
// terrain lists come first in the set): the cutter over each list's model and the walks of each
// station. The models must stay as they are while it lives: the framing that follows the
// computation takes every section to the half width drawn, then lets it go.
struct coupesTerrainEnCours {
  std::vector<std::unique_ptr<decoupeurMnt>> decoupeurs;
  std::vector<std::vector<coupeProgressive>> coupes;

  // Section e (of terrain list `liste` at `station`) made to reach beyond `portee`; nothing for a
  // list or station it does not hold.
  void prolonger(int liste, int station, elementPtrav& e, double portee);
};
