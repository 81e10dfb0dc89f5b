// The guard around calls that reach the point tables: the undo state of the set in use, told
// where each call begins and ends.
#include "annulationTablesPoints.h"

#include "Topo/Points/annulationTables.h"
#include "Topo/Points/stockageTopo.h"
#include "projetsTopo.h"

annulationTablesPoints::annulationTablesPoints() { annulationDesTables().entrer(dessinDesTables(), tablesPoints); }

annulationTablesPoints::~annulationTablesPoints() { annulationDesTables().sortir(dessinDesTables(), tablesPoints); }
