// The point tables with the drawing's UNDO: the set in use pictured between calls, compared at
// the end of each outermost call, its former picture given to the undo step when it changed.
#include "annulationTablesPoints.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "Topo/Points/annulationTables.h"
#include "chaineOctets.h"
#include "Topo/Points/imageTables.h"
#include "Topo/Points/stockageTopo.h"
#include "db/dbdatabase.h"
#include "projetsTopo.h"

namespace {

// The set in use as last pictured, with the drawing it goes with.
struct etatConnu {
  bool valide = false;
  AcDbDatabase* database = nullptr;
  const projetsTopo* ensemble = nullptr;
  std::string image;
};
etatConnu connu;

// Calls under way: one made by another (through LISP) is covered by the outermost one.
int appelsEnCours = 0;

bool estConnu(const AcDbDatabase* database, const projetsTopo* ensemble) {
  return connu.valide && connu.database == database && connu.ensemble == ensemble;
}

}  // namespace

bool reprendreTablesAnnulees() {
  AcDbDatabase* database = dessinDesTables();
  projetsTopo* ensemble = tablesPoints;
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
    if (estConnu(database, ensemble)) connu.image.assign(flux, debut, longueur);
    repris = true;
  }
  return repris;
}

void oublierTablesConnues() {
  if (appelsEnCours == 0) connu.valide = false;
}

annulationTablesPoints::annulationTablesPoints() {
  if (appelsEnCours++ > 0) return;
  exterieur_ = true;
  // Short of memory, the call runs without its picture (its step then goes without the tables).
  try {
    reprendreTablesAnnulees();
    AcDbDatabase* database = dessinDesTables();
    projetsTopo* ensemble = tablesPoints;
    if (database == nullptr || ensemble == nullptr || !database->undoRecording()) {
      // Changes made while nothing is recorded are no step's: pictured anew at the next call.
      connu.valide = false;
      return;
    }
    if (estConnu(database, ensemble)) return;
    connu.valide = false;
    connu.image = imageTables(*ensemble);
    connu.database = database;
    connu.ensemble = ensemble;
    connu.valide = true;
  } catch (const std::bad_alloc&) {
    connu.valide = false;
  }
}

annulationTablesPoints::~annulationTablesPoints() {
  --appelsEnCours;
  if (!exterieur_) return;
  // The call may have changed the drawing or the set in use: the picture belongs to the one it
  // was taken of.
  AcDbDatabase* database = dessinDesTables();
  projetsTopo* ensemble = tablesPoints;
  if (!estConnu(database, ensemble) || !database->undoRecording()) {
    connu.valide = false;
    return;
  }
  try {
    if (commeImage(*ensemble, connu.image)) return;
    std::string nouvelle = imageTables(*ensemble);
    if (resbuf* chaine = octetsEnChaine(connu.image)) database->addUndoData(kApplicationAnnulationTables, chaine);
    connu.image.swap(nouvelle);
  } catch (const std::bad_alloc&) {
    connu.valide = false;
  }
}
