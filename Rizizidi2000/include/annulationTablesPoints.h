// The point tables going back with the drawing's UNDO. Every call of a command or LISP function
// that may read or change the tables in use (tablesPoints) runs inside one of these: the survey
// points' own, and those of the plug-ins that link against them and reach the tables.
//
// The set in use is known between calls by its picture, the bytes of its tables (their names,
// their points and each point's block, the current table). When the outermost call ends, inside
// the undo group it ran in, the set is compared with its picture; when it changed, the picture
// from before the call joins the drawing's undo step (AcDbDatabase::addUndoData, which keeps
// every state a step is given) and the set is pictured anew. When UNDO or REDO crosses steps, the
// host sets their pictures aside; the next call (or the next save) puts them back one step at a
// time, handing the host the tables as they were before each (for the REDO or the UNDO of that
// step), so that the tables are again what they were with the drawing they went with. Nothing is kept when the drawing records no
// undo, and a call that changed nothing keeps nothing.
#pragma once

#include "rizizidiExport.h"

class RIZIZIDI_EXPORT annulationTablesPoints {
 public:
  // Puts back what an UNDO took back from the drawing of the set in use; pictures the set when
  // it is not known yet. A call made while another runs does nothing: the outermost call covers it.
  annulationTablesPoints();
  // The picture from before the call joins the undo step when the set changed.
  ~annulationTablesPoints();
  annulationTablesPoints(const annulationTablesPoints&) = delete;
  annulationTablesPoints& operator=(const annulationTablesPoints&) = delete;
};
