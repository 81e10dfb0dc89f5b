// Contour lines drawn into the drawing: the engine's lines become entities on their layer,
// master lines labelled and broken under their labels.
#pragma once

#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "Analyse/Courbes/etiquettesCourbes.h"

class modeleTerrain;

// The receiver that draws: each line's entity (entiteCourbe.h) on the master or minor layer
// (created with the master or minor colour when absent), colour by layer; master lines
// labelled; with labels on the line and the line erased under them, the pieces outside the
// labels instead of the whole entity. The user break (through `suivi`) stops the tracing.
class recepteurDessin : public recepteurCourbes {
 public:
  recepteurDessin(mntTriangles& tin, parametresPlacementCourbes& p, int couleurSecondaire, int couleurMaitresse,
                  suiviCalcul& suivi);
  bool recevoir(const courbeNiveau& courbe) override;
  bool interrompu() override;

 private:
  AcDbObjectId calque(bool maitresse);

  mntTriangles& tin_;
  parametresPlacementCourbes& p_;
  int couleurs_[2];
  AcDbObjectId calques_[2];
  bool cherche_[2] = {false, false};
  std::vector<cadreEtiquette> cadres_;
  suiviCalcul& suivi_;
};

// Beyond this many lines, or this many labels, a drawing shows no more of them legibly: an A0 sheet
// is a million square millimetres, which leaves 10 mm² to each (a label of four figures 2.5 mm high
// takes that alone), where a legible contour map holds a few thousand of each.
constexpr int64_t kCourbesLisibles = 100000;
constexpr int64_t kEtiquettesLisibles = 100000;

// What the levels would draw: the polylines (a line broken under its labels counting its pieces)
// and the labels of the master lines, as the drawing places them. Counted by tracing only when a
// bound (half the crossings of the levels with the edges, the labels of the master lines) says
// either may pass its limit (over many levels, in place of the first bound, the lines of a sample
// of about 32 of them, master lines and others each scaled to all of their kind, coming within a
// quarter of it): below, both are 0. Where that sample's figures pass twice a limit, they are the
// answer, an estimate (`niveauxEstimes`: the levels sampled; 0 for a count). `gardees`: the lines
// of the levels traced to count, for the drawing to hand over rather than trace again. `refusee`:
// the tracing refused the levels (and said so), as the drawing would.
struct estimationCourbes {
  int64_t polylignes = 0;
  int64_t etiquettes = 0;
  bool refusee = false;
  size_t niveauxEstimes = 0;
  courbesGardees gardees = {};
};
estimationCourbes estimerCourbes(traceurCourbesNiveau& traceur, const std::vector<niveauCourbe>& niveaux,
                                 parametresPlacementCourbes& p);

// Draws the contour lines of the model with the record, in the model's contour colours, the
// progress on `suivi`, which also stops it. Lines beyond kCourbesLisibles or labels beyond
// kEtiquettesLisibles are first said with their counts ("\nEnviron N polylignes et M étiquettes à
// dessiner ...", " (estimation sur K des N niveaux)" after "dessiner" for an estimate) and the
// person asked "\nDessiner quand même ? Oui/Non <Non>: "; anything but Oui (Enter, Non, Escape, a
// script's end) draws nothing; a script's line that is neither stops the script there. The TIN is not changed (the labels move its current triangle). 1 when done; 0 when
// the record is refused (a failure of the command: a script stops there), the drawing declined,
// memory is short or the user broke (what was drawn stays).
int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p, suiviCalcul& suivi);
// The same without progress, stopped by the host's break key.
int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p);
