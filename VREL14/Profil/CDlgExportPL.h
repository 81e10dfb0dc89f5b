// Dialog 110 "Exportation vers Profil en Long": the profiles to export, the ".PL" file, the text
// size, the vertical scale and the layers to show; "Exporter" writes the file.
#pragma once

class listeProfils;

// C:EXPORTTOPL: the dialog on the drawing's profile list, modal.
void dialogueExportPL(listeProfils& profils);
