// What each undo step of a drawing was, as the command line names it ("LINE", an expression),
// for the messages of UNDO and REDO. Kept beside the undo log by the number of steps the log held
// once the step was made: a step made outside a command line, or a log emptied, leaves no name
// (UNDO then just says it took a step back). The names of the steps undone stay while REDO can
// bring them back, with how many steps each UNDO took back: REDO brings back those of the last.
#pragma once

#include <cstddef>
#include <string>

class AcDbDatabase;

namespace zr::ed {

// After a command line that made a step: `label` names the step that brought the log to its
// current size.
void noteUndoStep(const AcDbDatabase* db, const std::string& label);
// The name of the step undo() would take back, or "".
std::string lastUndoLabel(const AcDbDatabase* db);
// After undo() took a step back for UNDO: the first of that UNDO, or another.
void noteUndone(const AcDbDatabase* db, bool firstOfUndo);
// How many steps REDO brings back: those of the last UNDO still undone (steps undone otherwise
// count as one UNDO); 0 when redo() has none.
size_t stepsToRedo(const AcDbDatabase* db);
// After redo() brought a step back.
void noteRedone(const AcDbDatabase* db);
// The name of the step redo() would bring back, or "".
std::string nextRedoLabel(const AcDbDatabase* db);
// Forgets a drawing's names (closed).
void forgetUndoLabels(const AcDbDatabase* db);

}  // namespace zr::ed
