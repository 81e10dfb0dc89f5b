// The bodies of the survey commands that open the point dialogs, draw the grid of the chosen
// regions and place host points at the survey points.
#pragma once

// CARROYAGE: dialog 128, then the grid of every chosen region, each read through a closed copy
// (an open region is closed by a straight side); a region that does not open is skipped.
void commandeCarroyage();
// VCODIFICATION: dialog 115 on the module's code library, then the library written to its file.
void commandeVcodification();
// COORDSXYZ: dialog 114 on a new XYZ list with a code library of its own, read from the default
// code file and never written: codes added while the dialog runs do not reach the module's.
void commandeCoordsXYZ();
// IMPORTPOINTS, EXPORTPOINTS, TABLEXYZ, MAJPOINTS: dialog 125 on the current table with the
// buttons of its mode mask.
void commandeImportPoints();
void commandeExportPoints();
void commandeTableXYZ();
void commandeMajPoints();
// PTSEN3D: a host point at every point of the current table whose altitude lies in
// [-1e8, 1e8[; "\n %d points placés" with their number.
void commandePtsEn3d();
