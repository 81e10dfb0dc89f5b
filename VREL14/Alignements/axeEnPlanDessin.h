// The horizontal alignment and the drawing: built from picked entities (one at a time, or
// interactively with temporary vectors) and drawn as entities on the layer "Axe en plan". The
// alignment itself (`Alignements/calcul/axeEnPlan.h`) holds the elements and the computations;
// these functions pick, prompt and draw.
#pragma once

#include "Alignements/calcul/axeEnPlan.h"
#include "core/ads.h"

// What one picked entity gave: its kind ("Droite", "Arc", "Clothoïde", "Polyligne"; null when it
// is none of them), the number of elements added, their length, and how many of them run over
// the alignment (elementChevauche once added).
struct priseAxe {
  const char* genre = nullptr;
  int ajoutes = 0;
  double longueur = 0.0;
  int chevauchements = 0;
  bool auDebut = false;  // the elements went before the alignment's start (else after its end)
  // Joints where two straight elements meet at an angle with no curve between them, and the
  // first one's point and deviation (grads).
  int anglesVifs = 0;
  AcGePoint2d premierAngle;
  double deviationGrades = 0.0;
};

// Joins the picked entity: a LINE, an ARC or a clothoid polyline as one element; any other
// lightweight polyline segment by segment from vertex 0 (a closed one ends with the segment back
// to vertex 0), each segment joined at the end where the previous one went, segments of no
// length skipped, stopping at the first that touches neither end. `ajoutes` (when given)
// receives the number of elements added. 1 when the entity joined whole; 0 otherwise (what
// joined before a refusal stays).
int ajouterDepuisEntite(axeEnPlan& axe, const ads_name entite, int* ajoutes = nullptr);
int ajouterDepuisEntite(axeEnPlan& axe, const ads_name entite, priseAxe& p);
// The interactive builder: the entities picked are joined one after the other and the alignment
// shown as temporary vectors; each entity taken is told (kind, length, layer), with a warning
// when it lies on the clothoid annotation layer, runs over the alignment or meets a straight at
// an angle without a curve; a refused pick says what it found. "Supprimer" takes back the whole
// entity taken last in this run (every segment of a polyline) and says what it took back; with
// none left it asks for the end element to remove. The total length is told at the end. 1 when the person quits with "Quitter", 0 on a cancel or when the question
// about the current alignment is not answered. `refus` (when given) receives the number of
// picked entities refused whole or in part.
int construireInteractif(axeEnPlan& axe, int* refus = nullptr);
// Temporary vectors of the whole alignment in that colour, sampled within 0.01; the former
// temporary graphics are removed (also when the alignment is empty).
void redessinerAxe(const axeEnPlan& axe, int couleur);
// The entities of every element on the layer "Axe en plan" (created with colour 7), in one
// anonymous group. An empty alignment draws nothing and alerts. 1 when every element was drawn.
int dessinerAxe(const axeEnPlan& axe);
