// Dialog 111 "Axe en plan": the profiles whose plan alignments are listed, the HTML listing shown
// in the dialog and saved as a file.
#pragma once

class listeProfils;

// C:OUTAXEPLAN: the dialog on the drawing's profile list, modal.
void dialogueListingAxes(listeProfils& profils);
