// Inside the survey-points plug-in: the set of point tables in use as the commands reach it, and
// its storage in the drawing at save time.
#pragma once

class AcDbDatabase;
class annulationTables;
class listePointsDuDessin;
class projetsTopo;

// The record of a drawing that holds its point tables, in the extension dictionary of layer "0".
#define RIZIZIDI_CLE_DONNEES_TOPO "ZUREREV4_SPOT_DATA"

// The set in use, or null after saying on the command line that there is none (no drawing made
// current by the plug-in that holds the point tables).
projetsTopo* projetsEnCours();
// The current table of the set in use, or null after saying why there is none.
listePointsDuDessin* tableEnCours();
// The drawing the set in use goes with (the one it was given for, the working drawing when none
// was named); null without a set.
AcDbDatabase* dessinDesTables();

// Called when the host saves the working drawing: stores the set in use in its record (what an
// UNDO took back from it put back first, the points whose block was erased taken out, said; an
// UNDO of the save gives them back), and the
// definitions of the codes its points use in theirs ("ZUREREV4_SPOT_CODES", codesDessin.h); two
// empty records when the set is not to be saved in this drawing. Nothing without a set; a record
// that could not be read when the set was loaded is first moved aside, untouched, under
// "<key>_ILLISIBLE" (or "..._ILLISIBLE_2" ... when taken) and the user told; a record that cannot
// be written whole leaves the former one. Each refusal is said on the command line.
void sauverTablesPoints();
// The points whose block was erased from the drawing leave their tables, said table by table:
// the tables saved are the points the drawing shows.
void retirerPointsEffaces(projetsTopo& set);
// The drawing closes (null: the plug-in is unloaded, every drawing): what was noted about its
// record is forgotten.
void oublierDessinTopo(AcDbDatabase* database);
// The undo state of the set in use (annulationTables.h): the set's pictures that go with the
// drawing's undo steps.
annulationTables& annulationDesTables();
