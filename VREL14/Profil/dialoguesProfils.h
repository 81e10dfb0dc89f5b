// The templates of the profile dialogs: "Numérotation" (128, parametresNumerotation::editer) and
// "Profils" (129, listeProfils::dialogueProfils).
#pragma once

// Registers both templates for the module's resources (the dialogs do it when they are built).
void enregistrerModelesDialoguesProfils();
