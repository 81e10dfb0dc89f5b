// What each undo step of a drawing was, as the command line names it ("LINE", an expression),
// for UNDO's message. Kept beside the undo log by the number of steps the log held once the step
// was made: a step made outside a command line, or a log emptied, leaves no name (UNDO then just
// says it took a step back).
#pragma once

#include <string>

class AcDbDatabase;

namespace zr::ed {

// After a command line that made a step: `label` names the step that brought the log to its
// current size.
void noteUndoStep(const AcDbDatabase* db, const std::string& label);
// The name of the step undo() would take back, or "".
std::string lastUndoLabel(const AcDbDatabase* db);
// Forgets a drawing's names (closed).
void forgetUndoLabels(const AcDbDatabase* db);

}  // namespace zr::ed
