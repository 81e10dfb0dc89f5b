// Inside the survey-points plug-in: what the drawing's UNDO took back from the point tables, put
// back outside a call (at a save), and what is known of the set forgotten when it is read again.
#pragma once

// The name the pictures of the point tables go under in the drawing's undo log.
constexpr const char* kApplicationAnnulationTables = "ZUREREV4_SPOT_ANNULATION";

// What an UNDO took back from the drawing of the set in use, put back into the set now; true when
// something was. The set stays as it is when the pictures cannot be read whole.
bool reprendreTablesAnnulees();
// The set in use was given or read again: outside a call, its picture is taken anew at the next
// call (a change made inside a call is the call's, and goes into its step).
void oublierTablesConnues();
