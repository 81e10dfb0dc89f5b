// projetsTopo: the set of point tables of a drawing with its current table; the functions that
// make a set the one the survey points work on, and store it in and read it from the drawing.
#pragma once

#include "compat/afxtempl.h"
#include "listePointsDuDessin.h"
#include "rizizidiExport.h"

class AcDbDatabase;
class CResbuf;

// The name of the table of a new set.
#define RIZIZIDI_NOM_TABLE_DEFAUT "LEVE"

// After construction, reset and a successful load the set holds at least one table and `current`
// is a valid position. The members, in this order, are read directly by the plug-ins that link
// the survey points.
class RIZIZIDI_EXPORT projetsTopo {
 public:
  // reset().
  projetsTopo();
  // removeAll().
  ~projetsTopo();
  projetsTopo(const projetsTopo&) = delete;
  projetsTopo& operator=(const projetsTopo&) = delete;

  // removeAll(), then one empty table "LEVE", current.
  void reset();
  // Deletes every table; current becomes -1 (no current table until reset or a load).
  void removeAll();
  // Appends an empty table of that name; current does not change.
  void creerTablePoints(const char* name);
  // Removes table i, never the last one left; the current table stays current when it is not
  // the one removed, else the table before it (or the first) becomes current.
  void removeTablePoints(int i);
  // The current table; null when the set has none (after removeAll).
  listePointsDuDessin* currTable();

  // Appends current (90), the number of tables (90) and each table. 1; 0 with "\t*** ERREUR ***"
  // on the command line at the first node that cannot be appended.
  int SaveToXrecord(CResbuf& chain);
  // Reads a set written by SaveToXrecord from the start of the chain. 1 when the whole set was
  // read: it replaces the tables (a stored current position out of range becomes 0). An empty
  // chain (nothing stored) gives reset() and 0. A damaged chain gives 0 and leaves the tables as
  // they were: a node missing or of another kind, a negative count, an infinite or not-a-number
  // coordinate, or nodes left over once the announced tables and points are read.
  int LoadFromXrecord(CResbuf& chain);

  int32_t current;
  CArray<listePointsDuDessin*, listePointsDuDessin*> tables;
};

// Makes `set` the set every survey-point operation works on (tablesPoints), remembers whether
// it is stored when the drawing is saved (`save` not 0), and when `load` is not 0 reads it from
// the drawing's record "ZUREREV4_SPOT_DATA" (on layer "0" of `database`); the codes its points
// use that the code library lacks are taken into the library from the record
// "ZUREREV4_SPOT_CODES" beside it, and named on the command line. A drawing without record gives
// the one-table set of reset(). A record that cannot be read is reported on the command line; the
// set (or the library) keeps what it held and the record is left as it is in the drawing, until
// the next save moves it aside. The set stays the caller's; pass null to stop using it.
RIZIZIDI_EXPORT void setSrcInfosTopo(AcDbDatabase* database, projetsTopo* set, int save, int load);
// Replaces the records "ZUREREV4_SPOT_DATA" and "ZUREREV4_SPOT_CODES" of the working drawing by
// empty records.
RIZIZIDI_EXPORT void purgeInfosTopo();
// The set in use; null until setSrcInfosTopo gives one.
extern RIZIZIDI_EXPORT projetsTopo* tablesPoints;
