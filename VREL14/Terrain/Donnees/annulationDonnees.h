// The data set going back with the drawing's UNDO. Around each call of a plug-in function,
// inside the undo group the call opens, the current data set's profile list, numbering settings
// and cross-section types are pictured before the body runs; when the body changed them, the
// picture joins the drawing's undo step (AcDbDatabase::addUndoData). When UNDO takes that step
// back, the host sets the picture aside, and the next call of a plug-in function (or the next
// save) puts it back into the data set before anything else. The terrain models and point
// tables are not pictured: UNDO leaves them as they are.
#pragma once

#include "core/resbuf.h"

class AcDbDatabase;
struct donneesModule;

// The name the pictures go under in the drawing's undo log.
constexpr const char* kApplicationAnnulation = "ZUREREV4_VREL_ANNULATION";

// The pictured parts of a data set in one chain (null when a part cannot be written whole),
// and the chain read back into them (false, nothing changed, when it cannot be read whole).
resbuf* photographierDonnees(const donneesModule& donnees);
bool restaurerDonnees(donneesModule& donnees, resbuf* chaine);
// Whether two chains hold the same groups and values.
bool memesChaines(const resbuf* a, const resbuf* b);

// The picture of the current data set for the call about to run; a call made while another
// runs (through LISP) pictures nothing: the outermost call's picture covers it.
class annulationDonnees {
 public:
  // Puts back what an UNDO took back since the last call, then pictures the current data set.
  annulationDonnees();
  // When the call changed the pictured data of the same drawing, the picture joins its undo step.
  ~annulationDonnees();
  annulationDonnees(const annulationDonnees&) = delete;
  annulationDonnees& operator=(const annulationDonnees&) = delete;

 private:
  AcDbDatabase* database_ = nullptr;
  const void* profils_ = nullptr;
  resbuf* avant_ = nullptr;
};

// What an UNDO of the drawing took back from this data set, put back now; true when something
// was.
bool reprendreDonneesAnnulees(donneesModule& donnees);
