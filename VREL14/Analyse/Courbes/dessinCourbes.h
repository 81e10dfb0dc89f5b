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

// Beyond this many labels a drawing shows no more of them legibly (a sheet holds a few
// thousand): the count is announced before the drawing starts.
constexpr int64_t kEtiquettesLisibles = 100000;

// About how many labels the master lines of those levels take: each line's length over the
// spacing (one for a line shorter than it).
int64_t estimerEtiquettes(traceurCourbesNiveau& traceur, const std::vector<niveauCourbe>& niveaux, double espacement);

// Draws the contour lines of the model with the record, in the model's contour colours, the
// progress on `suivi`, which also stops it; a label count beyond kEtiquettesLisibles is
// announced first. The TIN is not changed (the labels move its current triangle). 1 when done;
// 0 when the record is refused, memory is short or the user broke (what was drawn stays).
int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p, suiviCalcul& suivi);
// The same without progress, stopped by the host's break key.
int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p);
