// The profile dialogs: "Numérotation" (128) on numbering settings and "Profils" (129) on the
// profile list.
#pragma once

class listeProfils;
class parametresNumerotation;

// Dialog 128 "Numérotation" on these settings; true on OK (the settings then hold what the
// dialog shows), false on Cancel (nothing changes).
bool editerNumerotation(parametresNumerotation& parametres);
// C:DLGPROFILS: dialog 129 "Profils" on this list (choose the current profile, delete the
// others); "\nPas de profils à gérer" in an alert when the list is empty.
void dialogueProfils(listeProfils& profils);

// Registers both templates for the module's resources (the dialogs do it when they are built).
void enregistrerModelesDialoguesProfils();
