// The point tables with the drawing's UNDO: the set pictured between calls, compared at the end
// of each outermost call, its former picture given to the undo step when it changed.
#include "Topo/Points/annulationTables.h"

#include <new>
#include <string>

#include "Topo/Points/imageTables.h"
#include "chaineOctets.h"
#include "db/dbdatabase.h"
#include "projetsTopo.h"

bool annulationTables::reprendre(AcDbDatabase* database, projetsTopo* ensemble) {
  if (database == nullptr || ensemble == nullptr) return false;
  bool repris = false;
  // One step crossed at a time, in the order UNDO or REDO crossed them.
  while (resbuf* chaine = database->takeUndoneData(kApplicationAnnulationTables)) {
    std::string flux;
    size_t debut = 0, longueur = 0;
    // A step's pictures come latest first: the last one is from before the step (after an UNDO),
    // or the one handed back below (after a REDO), which is what the tables were then.
    const bool lu = chaineEnOctets(chaine, flux) && derniereImage(flux, debut, longueur);
    acutRelRb(chaine);
    if (!lu) continue;
    // The tables as they are now go with the step, for its REDO (or its next UNDO).
    if (resbuf* actuelles = octetsEnChaine(imageTables(*ensemble)))
      database->handBackData(kApplicationAnnulationTables, actuelles);
    restaurerImage(*ensemble, flux, debut, longueur);
    if (connu(database, ensemble)) image_.assign(flux, debut, longueur);
    repris = true;
  }
  return repris;
}

void annulationTables::oublier() {
  if (appels_ == 0) valide_ = false;
}

void annulationTables::entrer(AcDbDatabase* database, projetsTopo* ensemble) {
  if (appels_++ > 0) return;
  // Short of memory, the call runs without its picture (its step then goes without the tables).
  try {
    reprendre(database, ensemble);
    if (database == nullptr || ensemble == nullptr || !database->undoRecording()) {
      // Changes made while nothing is recorded are no step's: pictured anew at the next call.
      valide_ = false;
      return;
    }
    if (connu(database, ensemble)) return;
    valide_ = false;
    image_ = imageTables(*ensemble);
    database_ = database;
    ensemble_ = ensemble;
    valide_ = true;
  } catch (const std::bad_alloc&) {
    valide_ = false;
  }
}

void annulationTables::sortir(AcDbDatabase* database, projetsTopo* ensemble) {
  if (--appels_ > 0) return;
  // The call may have changed the drawing or the set in use: the picture belongs to the one it
  // was taken of.
  if (!connu(database, ensemble) || !database->undoRecording()) {
    valide_ = false;
    return;
  }
  try {
    if (commeImage(*ensemble, image_)) return;
    std::string nouvelle = imageTables(*ensemble);
    if (resbuf* chaine = octetsEnChaine(image_)) database->addUndoData(kApplicationAnnulationTables, chaine);
    image_.swap(nouvelle);
  } catch (const std::bad_alloc&) {
    valide_ = false;
  }
}
