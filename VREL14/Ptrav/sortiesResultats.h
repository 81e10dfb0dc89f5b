// The results table of a computed set sent to the clipboard, for a spreadsheet.
#pragma once

#include "Ptrav/calcul/ensemblePtravCalcules.h"

// The table of the file export (ensemblePtravCalcules::exporterResultats) on the clipboard as CF_TEXT
// with bare "\n" line ends; false, the clipboard as it was, when it cannot be opened or take
// the text.
bool copierResultatsPtrav(const ensemblePtravCalcules& ensemble, const CArray<elementACalculer>& aCalculer,
                          const listePointsCotes* stations = nullptr);
