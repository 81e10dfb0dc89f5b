// The point tables with the drawing's UNDO: the set in use pictured between calls, compared at
// the end of each outermost call, its former picture given to the undo step when it changed.
#include "annulationTablesPoints.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "Topo/Points/annulationTables.h"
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

// A picture as a chain of chunks for the drawing's log (null when memory is short).
constexpr size_t kOctetsMorceau = 32000;
resbuf* enChaine(const std::string& image) {
  resbuf* tete = nullptr;
  resbuf** lien = &tete;
  for (size_t debut = 0; debut < image.size(); debut += kOctetsMorceau) {
    const size_t n = std::min(kOctetsMorceau, image.size() - debut);
    resbuf* r = acutNewRb(310);
    if (r == nullptr) {
      acutRelRb(tete);
      return nullptr;
    }
    *lien = r;
    lien = &r->rbnext;
    r->resval.rbinary.buf = static_cast<char*>(std::malloc(n));
    if (r->resval.rbinary.buf == nullptr) {
      acutRelRb(tete);
      return nullptr;
    }
    r->resval.rbinary.clen = static_cast<short>(n);
    std::memcpy(r->resval.rbinary.buf, image.data() + debut, n);
  }
  return tete;
}

// The chunks of the steps taken back, one after another; false when a node is no chunk.
bool lireChaine(const resbuf* chaine, std::string& flux) {
  for (const resbuf* r = chaine; r != nullptr; r = r->rbnext) {
    if (acutRbValueKind(r->restype) != RbValueKind::Binary) return false;
    if (r->resval.rbinary.clen > 0 && r->resval.rbinary.buf != nullptr)
      flux.append(r->resval.rbinary.buf, static_cast<size_t>(r->resval.rbinary.clen));
  }
  return true;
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
    const bool lu = lireChaine(chaine, flux) && derniereImage(flux, debut, longueur);
    acutRelRb(chaine);
    if (!lu) continue;
    // The tables as they are now go with the step, for its REDO (or its next UNDO).
    if (resbuf* actuelles = enChaine(imageTables(*ensemble)))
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
    if (resbuf* chaine = enChaine(connu.image)) database->addUndoData(kApplicationAnnulationTables, chaine);
    connu.image.swap(nouvelle);
  } catch (const std::bad_alloc&) {
    connu.valide = false;
  }
}
