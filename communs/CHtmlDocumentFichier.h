// The HTML listing page written to its file. The page itself (`CHtmlDocument.h`) builds the text.
#pragma once

#include "CHtmlDocument.h"

// Writes the page to a new temporary file "_KRVN..." of the temporary folder (created safely,
// its name left in fileName) when asked or when no name is set, else to fileName. The page is
// written beside its destination first and moved in place only when complete. On failure a
// message box says "Erreur création de fichier html", nothing is left at the destination (a
// temporary destination's name is cleared) and 0 is returned; 1 when written.
int ecrirePageHtml(CHtmlDocument& document);
