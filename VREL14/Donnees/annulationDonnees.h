// The data set going back with the drawing's UNDO: its profile list, numbering settings and
// cross-section types. Each of these records (every profile on its own, the list's order and
// current index, the numbering settings, the types table) is known between calls by its picture,
// a compact copy of its drawing record. At the end of each outermost call of a plug-in function,
// inside the undo group the call opened, each record that may have changed is written again and
// compared with its picture as it is written, without keeping what is written: a profile only
// when its change stamp (profilTravail::modifications, raised by every modifier) is no
// longer the one it had when pictured, the small records (the list's order, the numbering
// settings, the types table) always. A call that changed nothing keeps nothing, and pays for no
// profile it did not hand to a modifier. A call of a function declared to leave the records as they are
// (terrain models, their drawing, listings) costs nothing: its records are neither known nor compared,
// unless it calls one that may change them. The pictures of the records the call changed (or deleted) join
// the drawing's undo step (AcDbDatabase::addUndoData), and the records are pictured again as they
// are now. When UNDO or REDO crosses steps, the host sets their pictures aside, and the next call
// of a plug-in function (or the next save) puts them back into the data set before anything else,
// one step at a time, handing the host the records as they were before each (for the REDO or the
// next UNDO of that step). The pictures of a step go with it
// when the drawing's log forgets it. The terrain models are not pictured: UNDO leaves them as they
// are. The point tables go back through the survey points' guard (annulationTablesPoints.h),
// which the module frame holds around each call beside this one.
#pragma once

#include <cstdint>
#include <memory>

class listeProfils;
struct donneesModule;

// The name the pictures go under in the drawing's undo log.
constexpr const char* kApplicationAnnulation = "ZUREREV4_VREL_ANNULATION";

// What the pictures cost since the module loaded (for tests and benchmarks).
struct compteursAnnulation {
  int64_t photos = 0;       // records pictured: known again, or first known
  int64_t octetsPhotos = 0;  // bytes of those pictures
  int64_t photosEtapes = 0;  // pictures given to undo steps
  int64_t octetsEtapes = 0;  // bytes given to undo steps
  int64_t etapes = 0;        // undo steps given pictures
  int64_t comparaisons = 0;  // outermost calls whose records were compared at their end
  int64_t profilsCompares = 0;  // profiles written again to be compared (their stamp had changed)
};
const compteursAnnulation& compteursAnnulationDonnees();

// The picture of the current data set for the call about to run; a call made while another
// runs (through LISP) pictures nothing: the outermost call's picture covers it.
class annulationDonnees {
 public:
  // Puts back what an UNDO took back since the last call; pictures the current data set when its
  // records are not known yet (the first call on it, or after it was read again). `fonction`
  // names the function called; `sansChangement` says it is declared to leave the records as they
  // are: nothing is pictured for its call. A debug build pictures them all the same and stops the
  // program, naming the function, when the call changed them; it also compares the profiles whose
  // stamp says untouched, and stops the program when one changed.
  explicit annulationDonnees(const char* fonction = "", bool sansChangement = false);
  // The pictures of the records the call changed in the same data set join the undo step.
  ~annulationDonnees();
  annulationDonnees(const annulationDonnees&) = delete;
  annulationDonnees& operator=(const annulationDonnees&) = delete;

 private:
  struct verification;
  std::unique_ptr<verification> verification_;
};

// What an UNDO of the drawing took back from this data set, put back now; true when something
// was. Nothing changes when the pictures cannot be read whole.
bool reprendreDonneesAnnulees(donneesModule& donnees);
// The data set was read again outside a call: its records are pictured anew at the next call.
void oublierEtatConnuDonnees();
// The data set of that profile list is freed: its pictures are forgotten.
void oublierDonneesLiberees(const listeProfils* profils);
