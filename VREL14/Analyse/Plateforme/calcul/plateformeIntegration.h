// The earthworks merged into the reference terrain, on the kernel's TINs: the project (the
// platform and its slope faces as one TIN) built into the terrain so that the result is one
// terrain model of the finished site. The command's side (plateformeIntegrationDessin.cpp) runs it
// on the drawing's terrain model and shows the gaps it reports.
#pragma once

#include <vector>

#include "ge/gepnt3d.h"
#include "suiviCalcul.h"
#include "triangulateurMnt.h"

// Two stops of the project's outline built into the terrain that no terrain edge joins: the
// outline is taken without that side.
struct lacuneContour {
  AcGePoint3d debut;
  AcGePoint3d fin;
};

// Told of the gaps of one loop of the outline as soon as they are found, with the terrain as it
// stands then (the loop's stops inserted, nothing removed yet), so that the caller can show where
// the chain breaks.
class recepteurIntegration {
 public:
  virtual ~recepteurIntegration() = default;
  virtual void lacunes(const mntTriangles& terrain, const std::vector<lacuneContour>& lacunes) = 0;
};

struct resultatIntegration {
  // False when the merge failed or was stopped: the terrain is then as it was.
  bool reussi = true;
  bool interrompu = false;  // the progress seam asked to stop
  int boucles = 0;          // loops of the project's outline
  std::vector<lacuneContour> lacunes;  // every gap found, loop after loop
  // What failed, as the command line says it ("le contour du projet n'a pas pu être tracé" ...);
  // null when the merge succeeded or was stopped.
  const char* etapeEchouee = nullptr;
};

// Merges `projet` into `terrain`. The outline's loops are built into the terrain as chains of
// edges (where it runs past the terrain's border, where it lies on it), the terrain's vertices on
// them are given to the project (so `projet` changes too), the terrain's triangles under the
// project are removed and the project's triangles copied in, sharing the outline's vertices.
// Refused, the terrain put back from a copy: an outline that cannot be traced or has a loop of
// fewer than three vertices, a project whose faces fold over one another, a loop that cannot be
// built in, a terrain edge left across the project's border, a triangle that cannot be copied.
// Messages as the command line shows them go to `messages` ("\nIntégration du contour %d" and the
// triangles' progress with several loops, "\nFin intégration" with one); `suivi` gets one step per
// loop and one for the triangles, and is asked before each whether to stop.
resultatIntegration integrerProjetDansTerrain(triangulateurMnt& terrain, triangulateurMnt& projet, suiviCalcul& suivi,
                                              messagesCalcul& messages, recepteurIntegration* recepteur = nullptr);
