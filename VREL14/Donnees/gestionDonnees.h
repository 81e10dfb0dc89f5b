// The data management dialog "Gestion des données" (166): every open drawing with the data set
// it uses, whether its survey and terrain data are saved into it, and the actions that reset a
// drawing's data, copy another drawing's data into it or make it use another drawing's data set.
#pragma once

#include "compat/cstring.h"

class gestionDonneesDessins;

// C:OPTIONSSAUVEGARDEDATA: the dialog over the module's data manager; when it closes the
// current document is activated again, so that changed flags and data sets take effect at once.
int lspOptionsSauvegardeData();

// Column c (0 to 6) of the dialog's row for record r: "Idx" (index of the data set), "Fichier"
// (the drawing's path, " *" after it when the drawing has no file yet), "MNT" (models),
// "Profils", "Topo" ("points (tables)"), "Sv MNT" and "Sv Topo" ("Oui" / "Non").
CString texteLigneDonnees(const gestionDonneesDessins& gestion, int r, int c);

// Registers the dialog's template for the module's resources (the dialog does it when built).
void enregistrerModeleGestionDonnees();
