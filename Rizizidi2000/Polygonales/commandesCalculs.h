// The survey computation commands of the survey points: CORRPOLFERMEE, CORRPOLOUVERTE and
// IMPORTGSI, each running its dialog; and the dialog templates they use.
#pragma once

void commandeCorrPolFermee();
void commandeCorrPolOuverte();
void commandeImportGsi();

// Registers the templates of dialogs 101, 102, 104, 106, 107 and 124 under the module's resource
// handle (forgotten with the module's other templates).
void enregistrerModelesCalculs();
